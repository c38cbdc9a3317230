#pragma once

#include "CMainInfoQueue.h"
#include "CQMLGameListModelFactory.h"
#include "TournamentListRecords.h"

#include <QQueue>

class CQMLTournamentItem;

// The QML lobby's list of scheduled tournaments (kind 3): rows made and
// changed by "TRN5"/"TRN6" between "LDEL" and "LEND", their main
// information asked for with "RTR5" and taken from "TRD5"/"TRD6" into the
// cache.
class CQMLGameListTournaments : public CQMLGameListModelFactory
{
    Q_OBJECT

public:
    CQMLGameListTournaments();
    ~CQMLGameListTournaments() override;

    void CreateModel() override;
    CQMLListModel* GetModel() override;
    bool ProcessListCachingPacket(QByteArray packet) override;
    QString GetListName() override;
    CTranslationItem GetInfoString(quint32 id) override;
    void UpdateTimer() override;

    void RequestTournamentMainInfo();
    bool ProcessTournamentChangedPacket(QByteArray packet);
    bool ProcessTournamentMainInfoPacketV5(QByteArray packet);
    bool ProcessTournamentMainInfoPacketV6(QByteArray packet);
    bool UpdateTournament(_TOURNAMENT_LIST_ITEM_TRN5* pRecord);
    bool AddNewTournament(_TOURNAMENT_LIST_ITEM_TRN5* pRecord);
    bool RemoveTournament(quint32 id);

    const QQueue<quint32>& Queue() const { return m_queueMainInfoRequest.Ids(); }

private:
    bool ProcessReply(const QByteArray& packet);
    CQMLTournamentItem* FindTournament(quint32 id) const;

    CMainInfoQueue m_queueMainInfoRequest;
};
