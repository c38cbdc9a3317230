/*
 * Rates hands that must take exactly two of four hole cards and three of five board cards. One
 * exhaustive search, BestOfTwoAndThree, serves both the high and the low hand and differs only in
 * the rating function it is given. ShowBestHand reads the cards from the model and chooses between
 * a text for the hole cards alone and the full search, whose five cards it also marks.
 * RateShownHand runs the same high search but needs only the value.
 */
#include "CGameOmaha.h"

#include "CGameModel.h"

#include <algorithm>
#include <iterator>

using namespace GameDefines;

namespace {

constexpr int kOmahaHoleCards = 4;

using Rating = quint32 (*)(unsigned char, unsigned char, unsigned char, unsigned char, unsigned char,
                           CHandEvaluator::HandStrength*);

// Adapts GetHighHandStrength to the Rating signature: its extra last argument is fixed here, as a
// plain function pointer cannot carry it.
quint32 RateHigh(unsigned char c1, unsigned char c2, unsigned char c3, unsigned char c4, unsigned char c5,
                 CHandEvaluator::HandStrength* strength)
{
    return CHandEvaluator::GetHighHandStrength(c1, c2, c3, c4, c5, strength, true);
}

// Two of the four hole cards with three of the five board cards, in the
// order the hands are compared; the first of the highest value wins.
quint32 BestOfTwoAndThree(Rating rate, const quint8 (&hole)[4], const quint8 (&board)[5],
                          CHandEvaluator::HandStrength* out)
{
    // Six hole pairs times ten board triples give 60 candidates, starting with h0, h1, b0, b1, b2.
    // Each inner index starts one past the outer one, so no card is used twice and no combination
    // repeats. The loop order decides which of several equal hands is reported.
    CGameFactory::SBestHand best;
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            for (int a = 0; a < 5; ++a) {
                for (int b = a + 1; b < 5; ++b) {
                    for (int c = b + 1; c < 5; ++c) {
                        const quint8 five[5] = {hole[i], hole[j], board[a], board[b], board[c]};
                        best.Offer(rate(five[0], five[1], five[2], five[3], five[4], nullptr), five);
                    }
                }
            }
        }
    }
    return best.Result(out);
}

} // namespace

CGameOmaha::CGameOmaha(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameBoard(parent, controller, model)
{
    SetGameCards(kOmahaHoleCards);
}

GameDefines::CardDisplayType CGameOmaha::GetDefaultCardDisplayType()
{
    return CDT_FOUR_CARDS;
}

quint8 CGameOmaha::HoleCards() const
{
    return kOmahaHoleCards;
}

quint32 CGameOmaha::GetBestHighHand(quint8 h0, quint8 h1, quint8 h2, quint8 h3, quint8 b0, quint8 b1, quint8 b2,
                                    quint8 b3, quint8 b4, CHandEvaluator::HandStrength* out)
{
    return BestOfTwoAndThree(RateHigh, {h0, h1, h2, h3}, {b0, b1, b2, b3, b4}, out);
}

quint32 CGameOmaha::GetBestLowHand(quint8 h0, quint8 h1, quint8 h2, quint8 h3, quint8 b0, quint8 b1, quint8 b2,
                                   quint8 b3, quint8 b4, CHandEvaluator::HandStrength* out)
{
    // GetLowHandStrength already has the Rating signature, so it goes in without a wrapper. The
    // braced lists become temporary arrays that live until the call returns.
    return BestOfTwoAndThree(CHandEvaluator::GetLowHandStrength, {h0, h1, h2, h3}, {b0, b1, b2, b3, b4}, out);
}

void CGameOmaha::ShowBestHand(quint8 seat)
{
    if (!BeginBestHand(seat))
        return;
    CGameModel* m = m_pGameModel;
    CTranslationItem message;
    if (m->HasPlayerState(seat, PS_IN_HAND)) {
        const quint8 hole[4] = {m->GetPlayerCard(seat, 0), m->GetPlayerCard(seat, 1), m->GetPlayerCard(seat, 2),
                                m->GetPlayerCard(seat, 3)};
        const quint8 board[5] = {m->GetTableCard(0), m->GetTableCard(1), m->GetTableCard(2), m->GetTableCard(3),
                                 m->GetTableCard(4)};
        // A face-down card counts as unknown.
        const int known = int(std::count_if(std::begin(hole), std::end(hole), IsKnownCard) +
                              std::count_if(std::begin(board), std::end(board), IsKnownCard));
        // The count alone is not enough: four known board cards beside four face-down hole cards
        // also give 4, hence the check of the hole cards themselves.
        if (known == kOmahaHoleCards && std::all_of(std::begin(hole), std::end(hole), IsKnownCard)) {
            // The best pair of two different hole cards, or the highest card.
            CHandEvaluator::HandStrength kept;
            // Tries all 12 ordered pairs, so each two cards are rated in both orders. The first
            // comparison reads a default-constructed kept, so the search depends on the start
            // value that HandStrength gives ulStrength. Among equal strengths the earlier pair
            // stays.
            for (int i = 0; i < kOmahaHoleCards; ++i) {
                for (int j = 0; j < kOmahaHoleCards; ++j) {
                    if (i == j)
                        continue;
                    CHandEvaluator::HandStrength rated;
                    CHandEvaluator::GetUnfinishedHighHandStrength(&rated, hole[i], hole[j], CGameModel::NoCard,
                                                                  CGameModel::NoCard);
                    if (rated.ulStrength > kept.ulStrength)
                        kept = rated;
                }
            }
            message = CHandEvaluator::GetUnfinishedHighHandTranslation(&kept);
        } else if (known == kOmahaHoleCards + 5) {
            // Nine known cards mean that nothing is missing from any of the 60 candidates, so the
            // five cards in best are final and can be marked. Counts between 4 and 9 leave the
            // message empty.
            CHandEvaluator::HandStrength best;
            const quint32 value = GetBestHighHand(hole[0], hole[1], hole[2], hole[3], board[0], board[1], board[2],
                                                  board[3], board[4], &best);
            message = CHandEvaluator::GetHighStrengthTranslation(value);
            MarkBestCards(seat, best);
        }
    }
    SetMyHandMessage(message);
}

quint32 CGameOmaha::RateShownHand(const quint8* hole, const quint8 (&board)[5])
{
    return GetBestHighHand(hole[0], hole[1], hole[2], hole[3], board[0], board[1], board[2], board[3], board[4],
                           nullptr);
}
