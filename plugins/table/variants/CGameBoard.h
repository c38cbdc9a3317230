#pragma once

#include "CGameFactory.h"

// What hold'em and omaha share: hole cards dealt down, then the board as
// flop, turn and river; the dealer lines of the deal and of a shown hand.
// A game adds its number of hole cards, its card display, its best-hand
// search and its own best-hand text.
class CGameBoard : public CGameFactory
{
public:
    CGameBoard(QObject* parent, CTableDialogController* controller, CGameModel* model);

    void PlayerCardsChanged(quint8 seat) override;
    void PlayerExchangedCards(quint8 seat, quint8 count) override;
    bool CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values) override;
    bool CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values) override;
    bool ProcessCustomDealCards(const QByteArray& packet) override;
    bool PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high) override;
    void UpdateWinningCards() override;

    // The player's own hand-strength text and the marks on his best cards.
    virtual void ShowBestHand(quint8 seat) = 0;

protected:
    virtual quint8 HoleCards() const = 0;
    // The high hand named in the line of a player who shows his HoleCards()
    // cards, with the board as it stands (255 where no card lies).
    virtual quint32 RateShownHand(const quint8* hole, const quint8 (&board)[5]) = 0;
};
