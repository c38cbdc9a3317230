#include "CGameOmaha.h"

#include "CGameModel.h"

#include <algorithm>
#include <iterator>

using namespace GameDefines;

namespace {

constexpr int kHoleCards = 4;

using Rating = quint32 (*)(unsigned char, unsigned char, unsigned char, unsigned char, unsigned char,
                           CHandEvaluator::HandStrength*);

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
    : CGameFactory(parent, controller, model)
{
    SetGameCards(kHoleCards);
}

void CGameOmaha::PlayerCardsChanged(quint8 seat)
{
    if (IsMySeat(seat))
        ShowBestHand(seat);
}

void CGameOmaha::PlayerExchangedCards(quint8 seat, quint8 count)
{
    Q_UNUSED(seat)
    Q_UNUSED(count)
}

GameDefines::CardDisplayType CGameOmaha::GetDefaultCardDisplayType()
{
    return CDT_FOUR_CARDS;
}

bool CGameOmaha::ProcessCustomDealCards(const QByteArray& packet)
{
    SDealPacket deal;
    if (!BeginDeal(packet, &deal))
        return false;

    CGameModel* m = m_pGameModel;
    switch (deal.type) {
    case DT_DOWN_CARDS: DealDownCards(deal, kHoleCards); break;
    case DT_FLOP:
    case DT_TURN:
    case DT_RIVER: DealBoardCards(deal); break;
    case DT_SET_HOLE_CARDS:
        for (quint8 seat = 0; seat < DealSeatCount(); ++seat) {
            for (quint8 slot = 0; slot < kHoleCards; ++slot)
                m->SetPlayerCard(seat, slot, deal.SeatCard(seat, slot));
            if (Dialog())
                Dialog()->emit_UpdatePlayerCards(seat);
        }
        break;
    default: return false;
    }
    FinishDeal(deal);
    return true;
}

quint32 CGameOmaha::GetBestHighHand(quint8 h0, quint8 h1, quint8 h2, quint8 h3, quint8 b0, quint8 b1, quint8 b2,
                                    quint8 b3, quint8 b4, CHandEvaluator::HandStrength* out)
{
    return BestOfTwoAndThree(RateHigh, {h0, h1, h2, h3}, {b0, b1, b2, b3, b4}, out);
}

quint32 CGameOmaha::GetBestLowHand(quint8 h0, quint8 h1, quint8 h2, quint8 h3, quint8 b0, quint8 b1, quint8 b2,
                                   quint8 b3, quint8 b4, CHandEvaluator::HandStrength* out)
{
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
        if (known == kHoleCards && std::all_of(std::begin(hole), std::end(hole), IsKnownCard)) {
            // The best pair of two different hole cards, or the highest card.
            CHandEvaluator::HandStrength kept;
            for (int i = 0; i < kHoleCards; ++i) {
                for (int j = 0; j < kHoleCards; ++j) {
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
        } else if (known == kHoleCards + 5) {
            CHandEvaluator::HandStrength best;
            const quint32 value = GetBestHighHand(hole[0], hole[1], hole[2], hole[3], board[0], board[1], board[2],
                                                  board[3], board[4], &best);
            message = CHandEvaluator::GetHighStrengthTranslation(value);
            MarkBestCards(seat, best);
        }
    }
    SetMyHandMessage(message);
}

bool CGameOmaha::CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values)
{
    if (move == MT_SHOW || move == MT_SHOW_SHUFFLED) {
        quint8 shown[10] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        for (int i = 0; i < kHoleCards; ++i)
            shown[i] = CardOfValue(values, i);
        quint8 board[5] = {255, 255, 255, 255, 255};
        for (quint8 i = 0; m_pGameModel && i < 5; ++i)
            board[i] = m_pGameModel->GetTableCard(i);
        const quint32 best = GetBestHighHand(shown[0], shown[1], shown[2], shown[3], board[0], board[1], board[2],
                                             board[3], board[4], nullptr);
        AddShowsLine(seat, best, shown);
        return true;
    }
    if (!IsMoveWithoutText(move))
        return false;
    AddDealerLine(CT_DEALER_DETAIL, seat, CTranslationItem(), QString());
    return true;
}

bool CGameOmaha::CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values)
{
    if (type == CMT_DEALING_DOWN_CARDS) {
        AddDownCardsLine(seat, kHoleCards);
        return true;
    }
    return CreateBoardDealerChatMessage(type, seat, values);
}

bool CGameOmaha::PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high)
{
    Q_UNUSED(seat)
    Q_UNUSED(cards)
    Q_UNUSED(high)
    return false;
}

void CGameOmaha::UpdateWinningCards() {}
