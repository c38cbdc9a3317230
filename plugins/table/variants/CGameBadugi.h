#pragma once

#include "CGameFactory.h"
#include "CHandEvaluator.h"

#include <functional>

// Badugi: four cards and three draws; the base of the draw games. Deals the
// down cards, books each seat's exchange per draw, keeps the dealer message
// of the draws that remain and my card selection for them, offers stand pat
// and change cards in the draw rounds, and rates and names badugi hands.
class CGameBadugi : public CGameFactory
{
public:
    CGameBadugi(QObject* parent, CTableDialogController* controller, CGameModel* model);

    void GameStateChanged() override;
    void PlayerCardsChanged(quint8 seat) override;
    void PlayerExchangedCards(quint8 seat, quint8 count) override;
    GameDefines::CardDisplayType GetDefaultCardDisplayType() override;
    bool SetCustomPreActionButtons(GameDefines::ActionButtonsStruct& buttons) override;
    bool CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values) override;
    bool CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values) override;
    bool ProcessCustomDealCards(const QByteArray& packet) override;
    bool PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high) override;
    void UpdateWinningCards() override;
    // The dealer message of the draws left and my card selection for them.
    virtual void UpdateRemainingDraws();
    // My hand-strength text and, in the last betting round, my winning cards.
    virtual void ShowBestHand(quint8 seat);

    // Card c has bit k set for every other card k of its suit or its rank.
    static const quint64 ulCardsMatching[52];

    // The best badugi of four cards (category 11 to 14, each used slot 12
    // minus the ace-low value, highest card first); 0, writing nothing, for a
    // card above 51 (none or face down) or a card given twice. The record,
    // when given, gets the value and the set's cards, highest first.
    static quint32 GetBestHand(quint8 c0, quint8 c1, quint8 c2, quint8 c3, CHandEvaluator::HandStrength* strength);
    // "HANDSTRENGTH_BADUGI" naming the set's cards; an empty item for a null
    // record or a value that is not a badugi.
    static CTranslationItem GetBestHandTranslation(const CHandEvaluator::HandStrength* strength);

protected:
    // The draw games' line of a move: a shown hand of `count` cards with the
    // hand's texts as given, an empty line for the moves without a text, and
    // false (the engine's own line) for the others.
    bool AddDrawMoveLine(GameDefines::MoveType move, quint8 seat, const quint32* values, int count,
                         const CTranslationItem& hand, const QString& historyHand);
    // The draw games' chat lines: the down cards of `count` cards, and the
    // winner's summary line, whose shown cards (255 past `count`) `rate`
    // may reorder and names: it fills the hand's text and returns the
    // history's rating. False for the engine's own lines.
    bool AddDrawChatLine(GameDefines::ChatMessageType type, quint8 seat, const quint32* values, int count,
                         const std::function<QString(quint8*, CTranslationItem&)>& rate);
};
