#pragma once

#include "CMainInfoQueue.h"
#include "CGameListModelFactory.h"
#include "ListSelectionStruct.h"
#include "TableListRecords.h"
#include "TableMainInfo.h"

#include <QQueue>

#include <memory>

// The list of ring-game tables (kind 1) and of beams (kind 4): rows made and
// changed by the "TDE5"/"TDE6" records between "LDEL" and "LEND", their main
// information asked for with "RTD5" and taken from "TD5R" into the cache.
class CGameListTables : public CGameListModelFactory
{
    Q_OBJECT

public:
    explicit CGameListTables(LobbyGameList::ListType type);
    ~CGameListTables() override;

    void CreateModel() override;
    CListModel* GetModel() override;
    bool ProcessListCachingPacket(QByteArray payload) override;
    void SetListType(bool mixed) override;
    QString GetListName() override;
    void UpdateTimer() override;

    void RequestTableMainInfo();
    bool ProcessTableChangedPacketV5(QByteArray payload);
    bool ProcessTableChangedPacketV6(QByteArray payload);
    bool ProcessTableMainInfoPacket(QByteArray payload);
    bool UpdateTable(_TABLE_LIST_ITEM_TDE6* pRecord);
    bool AddNewTable(_TABLE_LIST_ITEM_TDE6* pRecord);
    // A closed table leaves with the others of its wave (see QueueRemoval).
    bool RemoveTable(unsigned int id);

    LobbyGameList::ListType GetListKind() const { return m_eListType; }
    const QQueue<quint32>& Queue() const { return m_qMainInfo.Ids(); }

private:
    // Debug lines: each row a reply filled, with its name and blinds as the
    // list shows them, and (count) how many rows are complete: at the end
    // of a transfer, and after a reply once nothing more was asked for.
    void LogShownRows(const QList<_LL_TABLE_MAIN_INFO>& records, bool transferEnded, bool count) const;

    bool ProcessChangeRecord(const QByteArray& payload);

    CMainInfoQueue m_qMainInfo;
    // From "LDEL" to "LEND": the rows of a transfer look their tables up in
    // one read of the cache.
    std::unique_ptr<TableMainInfo::CReadAhead> m_pReadAhead;
    // The rows shown and listed of the last line that said so.
    mutable int m_iLoggedShown[2] = {-1, -1};
    LobbyGameList::ListType m_eListType;
};
