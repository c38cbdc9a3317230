#pragma once

#include "CMainInfoQueue.h"
#include "CQMLGameListModelFactory.h"
#include "TableListRecords.h"
#include "TableMainInfo.h"

#include <QQueue>

#include <memory>

class CQMLTableItem;

// The QML lobby's list of ring-game tables (kind 1) or beams (kind 4): rows
// made and changed by "TDE5"/"TDE6" between "LDEL" and "LEND", their main
// information asked for with "RTD5" and taken from "TD5R" into the cache.
class CQMLGameListTables : public CQMLGameListModelFactory
{
    Q_OBJECT

public:
    CQMLGameListTables();
    ~CQMLGameListTables() override;

    void CreateModel() override;
    CQMLListModel* GetModel() override;
    bool ProcessListCachingPacket(QByteArray packet) override;
    void SetListType(bool mixed) override;
    QString GetListName() override;
    void UpdateTimer() override;

    void RequestTableMainInfo();
    bool ProcessTableChangedPacketV5(QByteArray packet);
    bool ProcessTableChangedPacketV6(QByteArray packet);
    bool ProcessTableMainInfoPacket(QByteArray packet);
    bool UpdateTable(_TABLE_LIST_ITEM_TDE6* pRecord);
    bool AddNewTable(_TABLE_LIST_ITEM_TDE6* pRecord);
    bool RemoveTable(quint32 id);
    static _TABLE_LIST_ITEM_TDE6* ConvertV5toV6(const _TABLE_LIST_ITEM_TDE5* pV5, _TABLE_LIST_ITEM_TDE6* pV6);

    const QQueue<quint32>& Queue() const { return m_queueMainInfoRequest.Ids(); }

private:
    bool ProcessChangeRecord(const QByteArray& packet);
    CQMLTableItem* FindTable(quint32 id) const;
    // Debug line: how many rows are complete (see ListTransferProbe).
    void LogShownRows(bool transferEnded);

    CMainInfoQueue m_queueMainInfoRequest;
    // Held from a transfer's start to its end: its rows look their tables up
    // in one read of the cache instead of a query each.
    std::unique_ptr<TableMainInfo::CReadAhead> m_pReadAhead;
    int m_iLoggedShown[2] = {-1, -1};
};
