#pragma once

#include "CGameFactory.h"
#include "CHandEvaluator.h"

// Omaha, high and high-low: four hole cards and the hold'em board. A hand is
// exactly two hole cards and three board cards; the player's own text and
// the shown-cards line always name the high hand.
class CGameOmaha : public CGameFactory
{
public:
    CGameOmaha(QObject* parent, CTableDialogController* controller, CGameModel* model);

    void PlayerCardsChanged(quint8 seat) override;
    void PlayerExchangedCards(quint8 seat, quint8 count) override;
    GameDefines::CardDisplayType GetDefaultCardDisplayType() override;
    bool CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values) override;
    bool CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values) override;
    bool ProcessCustomDealCards(const QByteArray& packet) override;
    bool PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high) override;
    void UpdateWinningCards() override;

    // The player's own hand-strength text and, once the river is out, the
    // marks on the cards of his best hand.
    void ShowBestHand(quint8 seat);
    // The best of the 60 hands of two hole cards (pairs in the order (h0,h1),
    // (h0,h2) ... (h2,h3)) and three board cards (in the order (b0,b1,b2) ...
    // (b2,b3,b4)); a later hand wins only when strictly higher. Cards above
    // 51 are never rated. out, when given, always gets the value and, when it
    // is not 0, the five cards as rated (two hole cards first).
    quint32 GetBestHighHand(quint8 h0, quint8 h1, quint8 h2, quint8 h3, quint8 b0, quint8 b1, quint8 b2, quint8 b3,
                            quint8 b4, CHandEvaluator::HandStrength* out);
    // The same search for the best eight-or-better low.
    quint32 GetBestLowHand(quint8 h0, quint8 h1, quint8 h2, quint8 h3, quint8 b0, quint8 b1, quint8 b2, quint8 b3,
                           quint8 b4, CHandEvaluator::HandStrength* out);
};
