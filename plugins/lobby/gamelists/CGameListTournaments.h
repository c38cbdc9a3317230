#pragma once

#include "CMainInfoQueue.h"
#include "CGameListModelFactory.h"
#include "TournamentListRecords.h"

#include <QQueue>

// The list of scheduled tournaments (kind 3): rows made, changed and removed
// by the "TRN5"/"TRN6" records between "LDEL" and "LEND", their main
// information asked for with "RTR5" and taken from "TRD5"/"TRD6" into the
// cache.
class CGameListTournaments : public CGameListModelFactory
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 7;

    CGameListTournaments();
    ~CGameListTournaments() override;

    void CreateModel() override;
    CListModel* GetModel() override;
    bool ProcessListCachingPacket(QByteArray payload) override;
    QString GetListName() override;
    CTranslationItem GetInfoString(unsigned int id) override;
    void UpdateTimer() override;

    void RequestTournamentMainInfo();
    bool ProcessTournamentChangedPacket(QByteArray payload);
    bool ProcessTournamentMainInfoPacketV5(QByteArray payload);
    bool ProcessTournamentMainInfoPacketV6(QByteArray payload);
    bool UpdateTournament(_TOURNAMENT_LIST_ITEM_TRN5* pRecord);
    bool AddNewTournament(_TOURNAMENT_LIST_ITEM_TRN5* pRecord);
    bool RemoveTournament(unsigned int id);

    const QQueue<quint32>& Queue() const { return m_qMainInfo.Ids(); }

private:
    bool ProcessMainInfoReply(const QByteArray& payload);

    CMainInfoQueue m_qMainInfo;
};
