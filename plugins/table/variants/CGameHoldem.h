#pragma once

#include "CGameFactory.h"
#include "CHandEvaluator.h"

// Hold'em: two hole cards and five table cards, the flop, the turn and the
// river. Turns the deal packets into cards, flights, dealer voice, chat and
// history lines, keeps the player's own best-hand text and marks, and writes
// the line of a player who shows his cards.
class CGameHoldem : public CGameFactory
{
public:
    CGameHoldem(QObject* parent, CTableDialogController* controller, CGameModel* model);

    void PlayerCardsChanged(quint8 seat) override;
    void PlayerExchangedCards(quint8 seat, quint8 count) override;
    GameDefines::CardDisplayType GetDefaultCardDisplayType() override;
    bool CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values) override;
    bool CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values) override;
    bool ProcessCustomDealCards(const QByteArray& packet) override;
    bool PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high) override;
    void UpdateWinningCards() override;

    // The player's own hand-strength text and, once all seven cards are
    // known, the marks on the cards of his best hand.
    void ShowBestHand(quint8 seat);
    // The best high hand of the five-card subsets of the seven cards; cards
    // above 51 (none, face down) are never rated. See
    // CHandEvaluator::GetBestHighHandOfSeven for the order of ties.
    quint32 GetBestHand(quint8 c0, quint8 c1, quint8 c2, quint8 c3, quint8 c4, quint8 c5, quint8 c6,
                        CHandEvaluator::HandStrength* out);
};
