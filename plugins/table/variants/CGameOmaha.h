#pragma once

#include "CGameBoard.h"
#include "CHandEvaluator.h"

// Omaha, high and high-low: four hole cards and the hold'em board. A hand is
// exactly two hole cards and three board cards; the player's own text and
// the shown-cards line always name the high hand.
class CGameOmaha : public CGameBoard
{
public:
    CGameOmaha(QObject* parent, CTableDialogController* controller, CGameModel* model);

    GameDefines::CardDisplayType GetDefaultCardDisplayType() override;

    // The player's own hand-strength text and, once the river is out, the
    // marks on the cards of his best hand.
    void ShowBestHand(quint8 seat) override;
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

protected:
    quint8 HoleCards() const override;
    quint32 RateShownHand(const quint8* hole, const quint8 (&board)[5]) override;
};
