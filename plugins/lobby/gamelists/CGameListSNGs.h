#pragma once

#include "CMainInfoQueue.h"
#include "CGameListModelFactory.h"
#include "TournamentListRecords.h"

#include <QHash>
#include <QList>
#include <QQueue>

// The list of sit-and-gos (kind 2): rows made, changed and removed by the
// "SAG5"/"SAG6" records between "LDEL" and "LEND", their main information
// asked for by main-information id with "RSG5" and taken from "SGD5"/"SGD6"
// into the cache. Several sit-and-gos can share one main-information id: a
// hash from it to their row ids hands each reply record to all of them.
class CGameListSNGs : public CGameListModelFactory
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 6;

    CGameListSNGs();
    ~CGameListSNGs() override;

    void CreateModel() override;
    CListModel* GetModel() override;
    bool ProcessListCachingPacket(QByteArray payload) override;
    QString GetListName() override;
    void UpdateTimer() override;

    void RequestSNGMainInfo();
    bool ProcessSNGChangedPacket(QByteArray payload);
    bool ProcessSNGMainInfoPacketV5(QByteArray payload);
    bool ProcessSNGMainInfoPacketV6(QByteArray payload);
    bool UpdateSNG(_SNG_LIST_ITEM_SAG5* pRecord);
    bool AddNewSNG(_SNG_LIST_ITEM_SAG5* pRecord);
    bool RemoveSNG(unsigned int id);

    const QQueue<quint32>& Queue() const { return m_qMainInfo.Ids(); }
    const QHash<quint32, QList<quint32>>& MainInfoMap() const { return m_hMainInfo; }

protected:
    void ListCleared() override;

private:
    bool ProcessMainInfoReply(const QByteArray& payload);

    CMainInfoQueue m_qMainInfo;
    // Main-information id to the ids of the rows made for it, in order;
    // emptied with the list.
    QHash<quint32, QList<quint32>> m_hMainInfo;
};
