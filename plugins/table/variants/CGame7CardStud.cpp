/*
 * Runs the deals and first-round pre-actions of seven card stud. In ProcessCustomDealCards a
 * street places its card and picks a chat type and a game state; the shared tail then writes the
 * line, sets the state and refreshes. Down cards and full card sets skip that tail and just finish
 * the deal.
 */
#include "CGame7CardStud.h"

#include "CDealer.h"
#include "CGameModel.h"

using namespace GameDefines;

CGame7CardStud::CGame7CardStud(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameSevenCards(parent, controller, model)
{}

bool CGame7CardStud::ProcessCustomDealCards(const QByteArray& packet)
{
    SDealPacket deal;
    if (!BeginDeal(packet, &deal))
        return false;

    CGameModel* m = m_pGameModel;
    quint32 values[DealerValueCount] = {};
    ChatMessageType chat = CMT_DEALING_DOWN_CARDS;
    GameState state = GS_ROUND_1;
    switch (deal.type) {
    case DT_DOWN_CARDS:
        DealDownCards(deal, 3);
        FinishDeal(deal);
        return true;
    case DT_FLOP:
        // Slots 0 to 2 hold the down cards deal, so the streets fill slots 3 to 6 in order.
        DealStreet(deal, 3);
        chat = CMT_DEALING_4TH_STREET;
        state = GS_ROUND_2;
        break;
    case DT_TURN:
        DealStreet(deal, 4);
        chat = CMT_DEALING_5TH_STREET;
        state = GS_ROUND_3;
        break;
    case DT_RIVER:
        DealStreet(deal, 5);
        chat = CMT_DEALING_6TH_STREET;
        state = GS_ROUND_4;
        break;
    case DT_SEVENTH_STREET:
        SpeakAction(CDealer::AS_DEAL_RIVER);
        DealStreet(deal, 6);
        chat = CMT_DEALING_7TH_STREET;
        state = GS_ROUND_5;
        break;
    case DT_COMMUNITY_CARD: {
        // Only the middle table card; the others stay as they are.
        DealCardStruct flight;
        flight.seat = CGameModel::NoSeat;
        for (quint8 i = 0; i < CGameModel::MaxTableCards; ++i) {
            // Before and after start out equal, so the flight differs in the community slot alone.
            flight.cardsBefore[i] = m->GetTableCard(i);
            flight.cardsAfter[i] = m->GetTableCard(i);
        }
        const quint8 card = deal.cards[0];
        flight.cardsAfter[CommunityCard] = card;
        m->SetTableCard(CommunityCard, card);
        EmitDealFlight(&CTableDialogController::emit_MoveCardsToTable, flight);
        values[0] = card;
        chat = CMT_DEALING_COMMUNITY;
        state = GS_ROUND_5;
        break;
    }
    case DT_SET_STUD_CARDS:
        SetAllCards(deal);
        FinishDeal(deal);
        return true;
    default: return false;
    }
    CreateDealerChatMessage(chat, MySeat(), values);
    // Set before GameStateChanged, which would otherwise refresh for the previous round.
    m->SetGameState(state);
    GameStateChanged();
    FinishDeal(deal);
    return true;
}

bool CGame7CardStud::SetCustomPreActionButtons(GameDefines::ActionButtonsStruct& buttons)
{
    const CGameModel* m = m_pGameModel;
    if (!m || m->GetGameState() != GS_ROUND_1)
        return false;
    // No pre-action before the bring-in.
    if (m->GetCurrentBetsCount() == 0)
        return true;
    const quint32 bringIn = m->GetBringIn();
    // Once the single bet is no longer the bare bring-in, the choice goes back to the caller.
    if (m->GetCurrentBetsCount() != 1 || m->GetCurrentBet(0) != bringIn)
        return false;
    buttons.type1 = ABT_PRE_FOLD;
    buttons.type3 = ABT_PRE_CALL;
    buttons.value3 = bringIn;
    // A stack that the bring-in uses up cannot complete: with a bring-in of 5, a stack of 5 stops
    // at fold and call, while 6 goes on to the larger options.
    if (m->GetPlayerMoney(MySeat()) <= bringIn)
        return true;
    buttons.type4 = ABT_PRE_CALL_ANY;
    buttons.type5 = ABT_PRE_COMPLETE;
    buttons.value5 = m->GetStakesLow();
    buttons.type6 = ABT_PRE_COMPLETE_RAISE_ANY;
    return true;
}

bool CGame7CardStud::PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high)
{
    // Unlike the choice game, this declines, leaving the winning speech to the caller.
    Q_UNUSED(seat)
    Q_UNUSED(cards)
    Q_UNUSED(high)
    return false;
}
