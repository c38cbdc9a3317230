/*
 * Fits a game of two hole cards and five table cards into the board game base class, supplying the
 * card count, the display type and the ratings as overrides. ShowBestHand reads the cards from the
 * model, has GetBestHand pick the best five of the seven and hands on the resulting text.
 * RateShownHand goes through the same GetBestHand, so a shown hand and the player's own text are
 * rated alike.
 */
#include "CGameHoldem.h"

#include "CGameModel.h"

#include <algorithm>
#include <iterator>

using namespace GameDefines;

namespace {

constexpr quint8 kHoleCards = 2;

} // namespace

CGameHoldem::CGameHoldem(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameBoard(parent, controller, model)
{
    SetGameCards(kHoleCards);
}

GameDefines::CardDisplayType CGameHoldem::GetDefaultCardDisplayType()
{
    return CDT_TWO_CARDS;
}

quint8 CGameHoldem::HoleCards() const
{
    return kHoleCards;
}

quint32 CGameHoldem::GetBestHand(quint8 c0, quint8 c1, quint8 c2, quint8 c3, quint8 c4, quint8 c5, quint8 c6,
                                 CHandEvaluator::HandStrength* out)
{
    return CHandEvaluator::GetBestHighHandOfSeven(c0, c1, c2, c3, c4, c5, c6, out);
}

void CGameHoldem::ShowBestHand(quint8 seat)
{
    if (!BeginBestHand(seat))
        return;
    CGameModel* m = m_pGameModel;
    CTranslationItem message;
    if (m->HasPlayerState(seat, PS_IN_HAND)) {
        // Hole cards first, then the board; a face-down card counts as unknown.
        const quint8 cards[7] = {m->GetPlayerCard(seat, 0), m->GetPlayerCard(seat, 1), m->GetTableCard(0),
                                 m->GetTableCard(1),        m->GetTableCard(2),        m->GetTableCard(3),
                                 m->GetTableCard(4)};
        const int known = int(std::count_if(std::begin(cards), std::end(cards), IsKnownCard));
        // With five known cards only one of the 21 subsets can be rated, with six there are six.
        // Marks wait for all seven, because a later card can still change the best five. Two known
        // cards get the unfinished-hand text; 0, 1, 3 or 4 leave the message empty.
        if (known >= 5) {
            CHandEvaluator::HandStrength best;
            const quint32 value =
                GetBestHand(cards[0], cards[1], cards[2], cards[3], cards[4], cards[5], cards[6], &best);
            message = CHandEvaluator::GetHighStrengthTranslation(value);
            if (known == 7)
                MarkBestCards(seat, best);
        } else if (known == 2) {
            CHandEvaluator::HandStrength unfinished;
            CHandEvaluator::GetUnfinishedHighHandStrength(&unfinished, cards[0], cards[1], CGameModel::NoCard,
                                                          CGameModel::NoCard);
            message = CHandEvaluator::GetUnfinishedHighHandTranslation(&unfinished);
        }
    }
    SetMyHandMessage(message);
}

quint32 CGameHoldem::RateShownHand(const quint8* hole, const quint8 (&board)[5])
{
    return GetBestHand(hole[0], hole[1], board[0], board[1], board[2], board[3], board[4], nullptr);
}
