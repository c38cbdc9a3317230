#pragma once

#include "CListItemInterface.h"
#include "CListModelInterface.h"
#include "TrnLobbyPackets.h"

#include <QByteArray>

// One seat of the chosen table: seat number, nickname, chips.
class CTournamentTablePlayerItem : public CListItemInterface
{
public:
    CTournamentTablePlayerItem(quint32 id, quint8 seat, const QString& nickname, quint32 chips);
    ~CTournamentTablePlayerItem() override;
};

// The players of one table ("TrnTablePlayers"), rebuilt whole by "TTPL".
class CTournamentTablePlayerList : public CListModelInterface
{
public:
    CTournamentTablePlayerList();
    ~CTournamentTablePlayerList() override;

    void CreateModel() override;
    // "TTPL": read, true; anything else: false.
    bool ProcessListCachingPacket(const QByteArray& payload);
    void ProcessTournamentTablePlayerList(const QByteArray& payload);
    void Reset();
};
