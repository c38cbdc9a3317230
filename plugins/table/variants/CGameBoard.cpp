/*
 * Turns deal packets into hole cards and board cards for games with a shared board, and writes
 * their dealer lines. ProcessCustomDealCards passes the work to the deal helpers of the base and
 * ends each accepted deal with FinishDeal. The number of hole cards and the rating of a shown hand
 * come from the derived game through virtual calls.
 */
#include "CGameBoard.h"

#include "CGameModel.h"

using namespace GameDefines;

CGameBoard::CGameBoard(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameFactory(parent, controller, model)
{}

void CGameBoard::PlayerCardsChanged(quint8 seat)
{
    if (IsMySeat(seat))
        ShowBestHand(seat);
}

// These games have no draws, so an exchange changes nothing.
void CGameBoard::PlayerExchangedCards(quint8 seat, quint8 count)
{
    Q_UNUSED(seat)
    Q_UNUSED(count)
}

bool CGameBoard::ProcessCustomDealCards(const QByteArray& packet)
{
    SDealPacket deal;
    if (!BeginDeal(packet, &deal))
        return false;

    CGameModel* m = m_pGameModel;
    const quint8 holeCards = HoleCards();
    switch (deal.type) {
    case DT_DOWN_CARDS: DealDownCards(deal, holeCards); break;
    case DT_FLOP:
    case DT_TURN:
    case DT_RIVER: DealBoardCards(deal); break;
    case DT_SET_HOLE_CARDS:
        // Replaces the hole cards in place, without flights, voice, chat line or a change of the
        // game state.
        for (quint8 seat = 0; seat < DealSeatCount(); ++seat) {
            for (quint8 slot = 0; slot < holeCards; ++slot)
                m->SetPlayerCard(seat, slot, deal.SeatCard(seat, slot));
            if (Dialog())
                Dialog()->emit_UpdatePlayerCards(seat);
        }
        break;
    // Leaves before FinishDeal, so the move id and the seat to act stay as they were; BeginDeal
    // has already dropped the pre-action.
    default: return false;
    }
    FinishDeal(deal);
    return true;
}

bool CGameBoard::CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values)
{
    if (move == MT_SHOW || move == MT_SHOW_SHUFFLED) {
        quint8 shown[10] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        for (int i = 0; i < HoleCards(); ++i)
            shown[i] = CardOfValue(values, i);
        quint8 board[5] = {255, 255, 255, 255, 255};
        // Without a model the board stays at 255, and the hand is rated from the hole cards alone.
        for (quint8 i = 0; m_pGameModel && i < 5; ++i)
            board[i] = m_pGameModel->GetTableCard(i);
        AddShowsLine(seat, RateShownHand(shown, board), shown);
        return true;
    }
    return AddMoveWithoutTextLine(move, seat);
}

bool CGameBoard::CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values)
{
    if (type == CMT_DEALING_DOWN_CARDS) {
        AddDownCardsLine(seat, HoleCards());
        return true;
    }
    return CreateBoardDealerChatMessage(type, seat, values);
}

bool CGameBoard::PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high)
{
    Q_UNUSED(seat)
    Q_UNUSED(cards)
    Q_UNUSED(high)
    return false;
}

void CGameBoard::UpdateWinningCards() {}
