#pragma once

#include "CGameBoard.h"
#include "CHandEvaluator.h"

// Hold'em: two hole cards and five table cards, the flop, the turn and the
// river. The deal and its lines are the board games'; this class keeps the
// player's own best-hand text and marks and rates a shown hand.
class CGameHoldem : public CGameBoard
{
public:
    CGameHoldem(QObject* parent, CTableDialogController* controller, CGameModel* model);

    GameDefines::CardDisplayType GetDefaultCardDisplayType() override;

    // The player's own hand-strength text and, once all seven cards are
    // known, the marks on the cards of his best hand.
    void ShowBestHand(quint8 seat) override;
    // The best high hand of the five-card subsets of the seven cards; cards
    // above 51 (none, face down) are never rated. See
    // CHandEvaluator::GetBestHighHandOfSeven for the order of ties.
    quint32 GetBestHand(quint8 c0, quint8 c1, quint8 c2, quint8 c3, quint8 c4, quint8 c5, quint8 c6,
                        CHandEvaluator::HandStrength* out);

protected:
    quint8 HoleCards() const override;
    quint32 RateShownHand(const quint8* hole, const quint8 (&board)[5]) override;
};
