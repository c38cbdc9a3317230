#pragma once

#include "CGameBadugi.h"

// Deuce-to-seven triple draw: five cards, the draws of badugi. The client
// rates no five-card hand while it is played: no hand text, and the shows
// line names none. The winner's line names the hand as a lowball player
// does: an unpaired hand by its ranks, highest first ("7, 5, 4, 3, 2"),
// anything else by its high name ("a pair of threes").
class CGame2To7 : public CGameBadugi
{
public:
    CGame2To7(QObject* parent, CTableDialogController* controller, CGameModel* model);

    void PlayerCardsChanged(quint8 seat) override;
    GameDefines::CardDisplayType GetDefaultCardDisplayType() override;
    bool CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values) override;
    bool CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values) override;
    void ShowBestHand(quint8 seat) override;
};
