#include "CGameHoldem.h"

#include "CGameModel.h"

#include <algorithm>
#include <iterator>

using namespace GameDefines;

namespace {

bool IsHoldemDeal(quint16 type)
{
    return type == DT_DOWN_CARDS || type == DT_FLOP || type == DT_TURN || type == DT_RIVER || type == DT_SET_HOLE_CARDS;
}

} // namespace

CGameHoldem::CGameHoldem(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameFactory(parent, controller, model)
{
    SetGameCards(2);
}

void CGameHoldem::PlayerCardsChanged(quint8 seat)
{
    if (IsMySeat(seat))
        ShowBestHand(seat);
}

void CGameHoldem::PlayerExchangedCards(quint8 seat, quint8 count)
{
    Q_UNUSED(seat)
    Q_UNUSED(count)
}

GameDefines::CardDisplayType CGameHoldem::GetDefaultCardDisplayType()
{
    return CDT_TWO_CARDS;
}

bool CGameHoldem::ProcessCustomDealCards(const QByteArray& packet)
{
    SDealPacket deal;
    if (!BeginDeal(packet, &deal) || !IsHoldemDeal(deal.type))
        return false;

    CGameModel* m = m_pGameModel;
    switch (deal.type) {
    case DT_DOWN_CARDS: DealDownCards(deal, 2); break;
    case DT_FLOP:
    case DT_TURN:
    case DT_RIVER: DealBoardCards(deal); break;
    case DT_SET_HOLE_CARDS:
        for (quint8 seat = 0; seat < DealSeatCount(); ++seat) {
            m->SetPlayerCard(seat, 0, deal.SeatCard(seat, 0));
            m->SetPlayerCard(seat, 1, deal.SeatCard(seat, 1));
            if (Dialog())
                Dialog()->emit_UpdatePlayerCards(seat);
        }
        break;
    }
    FinishDeal(deal);
    return true;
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

bool CGameHoldem::CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values)
{
    if (move == MT_SHOW || move == MT_SHOW_SHUFFLED) {
        const quint8 c0 = CardOfValue(values, 0);
        const quint8 c1 = CardOfValue(values, 1);
        const CGameModel* m = m_pGameModel;
        const quint32 best = GetBestHand(
            c0, c1, m ? m->GetTableCard(0) : CGameModel::NoCard, m ? m->GetTableCard(1) : CGameModel::NoCard,
            m ? m->GetTableCard(2) : CGameModel::NoCard, m ? m->GetTableCard(3) : CGameModel::NoCard,
            m ? m->GetTableCard(4) : CGameModel::NoCard, nullptr);
        const quint8 shown[10] = {c0, c1, 255, 255, 255, 255, 255, 255, 255, 255};
        AddShowsLine(seat, best, shown);
        return true;
    }
    if (!IsMoveWithoutText(move))
        return false;
    AddDealerLine(CT_DEALER_DETAIL, seat, CTranslationItem(), QString());
    return true;
}

bool CGameHoldem::CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values)
{
    if (type == CMT_DEALING_DOWN_CARDS) {
        AddDownCardsLine(seat, 2);
        return true;
    }
    return CreateBoardDealerChatMessage(type, seat, values);
}

bool CGameHoldem::PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high)
{
    Q_UNUSED(seat)
    Q_UNUSED(cards)
    Q_UNUSED(high)
    return false;
}

void CGameHoldem::UpdateWinningCards() {}
