/*
 * Carries out the parts of a deal that the games share and writes the dealer lines for them.
 * BeginDeal checks the packet and the model, and the dealing helpers after it use the model
 * untested, so it must succeed first. Cards go into the model before their flight is signalled,
 * and the game state is stored before GameStateChanged is called. FinishDeal then closes the deal
 * with the move id, the changed hands and the seat to act. The best-hand helpers follow the same
 * pattern: BeginBestHand clears the marks, MarkBestCards sets them and SetMyHandMessage publishes
 * the text.
 */
#include "CConfig.h"
#include "CDealer.h"
#include "CGameFactory.h"
#include "CSettings.h"
#include "EngineLog.h"
#include "EnginePackets.h"
#include "GamePackets.h"
#include "Tags.h"

#include <algorithm>
#include <iterator>

using namespace GameDefines;

bool CGameFactory::BeginDeal(const QByteArray& packet, SDealPacket* deal)
{
    if (EnginePackets::TagAt(packet, EnginePackets::InnerTagOffset) != KvTag("DCDS") || !m_pGameModel)
        return false;
    if (!GamePackets::ReadDealCards(packet, *deal))
        return false;
    // Reached only for a packet that was read in full, so a rejected one leaves the player's
    // pre-action alone.
    m_bPreActionsAllowed = false;
    m_ePreAction = ABT_PRE_NONE;
    return true;
}

quint8 CGameFactory::DealSeatCount() const
{
    // Capped because the flight arrays hold MaxSeats records; without a model there are no seats
    // to loop over.
    return m_pGameModel ? qMin<quint8>(m_pGameModel->GetSeatCount(), CGameModel::MaxSeats) : 0;
}

void CGameFactory::DealCircuit(const SDealPacket& deal, DealCardStruct* flights, quint8 slot, int index)
{
    const quint8 seatCount = DealSeatCount();
    // With first seat 4 and six seats, i runs from 4 to 9 and the seats come out as 4, 5, 0, 1, 2,
    // 3. With no seats the body never runs, so the remainder is never taken by zero.
    for (int i = deal.firstSeat; i < deal.firstSeat + seatCount; ++i) {
        const quint8 seat = quint8(i % seatCount);
        const quint8 card = deal.SeatCard(seat, index);
        // Stored even when it is no card, which empties the slot of a seat that is not dealt in.
        m_pGameModel->SetPlayerCard(seat, slot, card);
        flights[seat].cardsAfter[slot] = card;
        if (card == CGameModel::NoCard)
            continue;
        EmitDealFlight(&CTableDialogController::emit_MoveCardsToPlayer, flights[seat]);
        // Updated after the flight, so the next card of this seat starts from the cards that
        // already lie there.
        flights[seat].cardsBefore[slot] = card;
    }
}

void CGameFactory::DealDownCards(const SDealPacket& deal, quint8 slotCount)
{
    SpeakAction(CDealer::AS_DEAL_DOWN);
    // Kept across the circuits: each record collects its seat's cards, so the second flight
    // already shows the first card.
    DealCardStruct flights[CGameModel::MaxSeats];
    for (quint8 seat = 0; seat < CGameModel::MaxSeats; ++seat)
        flights[seat].seat = seat;
    // Round the table once per card: every seat's first card, then the second ...
    for (quint8 slot = 0; slot < slotCount; ++slot)
        DealCircuit(deal, flights, slot, slot);
    quint32 values[DealerValueCount] = {};
    // The line reads my cards from the model, so the circuits have to be finished by now.
    CreateDealerChatMessage(CMT_DEALING_DOWN_CARDS, MySeat(), values);
    m_pGameModel->SetGameState(GS_ROUND_1);
    GameStateChanged();
}

void CGameFactory::FinishDeal(const SDealPacket& deal)
{
    m_pGameModel->SetMoveID(deal.moveId);
    const quint8 seatCount = DealSeatCount();
    for (quint8 seat = 0; seat < seatCount; ++seat) {
        // Seats with an empty first slot hold no hand and are passed over.
        if (m_pGameModel->GetPlayerCard(seat, 0) != CGameModel::NoCard)
            PlayerCardsChanged(seat);
    }
    const quint8 next = deal.nextSeat;
    const quint8 mySeat = MySeat();
    // My own real seat is the one case left out. When neither side names a seat the values are
    // equal, and the second test still makes the call.
    if (next != mySeat || next == CGameModel::NoSeat)
        SetCurrentPlayer(next, 0);
    // Pre-actions are for waiting players, so they stay off when the next seat is mine.
    if (next != mySeat) {
        m_bPreActionsAllowed = true;
        SetPreActionButtons();
    }
}

void CGameFactory::DealBoardCards(const SDealPacket& deal)
{
    CGameModel* m = m_pGameModel;
    quint32 values[DealerValueCount] = {};
    if (deal.type == DT_FLOP) {
        SpeakAction(CDealer::AS_DEAL_FLOP);
        DealCardStruct flight;
        for (quint8 k = 0; k < 3; ++k) {
            const quint8 card = deal.cards[k];
            m->SetTableCard(k, card);
            // The record is filled one card ahead of the table: the second flight has card 0
            // before it and cards 0 and 1 after it.
            flight.cardsAfter[k] = card;
            EmitDealFlight(&CTableDialogController::emit_MoveCardsToTable, flight);
            flight.cardsBefore[k] = card;
            values[k] = card;
        }
        // Clears the turn and river places, which may still hold cards from an earlier hand.
        m->SetTableCard(3, CGameModel::NoCard);
        m->SetTableCard(4, CGameModel::NoCard);
        CreateDealerChatMessage(CMT_DEALING_FLOP, CGameModel::NoSeat, values);
        m->SetGameState(GS_ROUND_2);
        GameStateChanged();
        return;
    }
    // Whatever is not the turn is treated as the river here, so a caller must pass board deals
    // only.
    const bool turn = deal.type == DT_TURN;
    const quint8 position = turn ? 3 : 4;
    SpeakAction(turn ? CDealer::AS_DEAL_TURN : CDealer::AS_DEAL_RIVER);
    DealCardStruct flight;
    // Cards already on the board go into both halves, so that the new card is the only difference.
    // For the turn these are places 0 to 2, for the river 0 to 3.
    for (quint8 k = 0; k < position; ++k) {
        flight.cardsBefore[k] = m->GetTableCard(k);
        flight.cardsAfter[k] = m->GetTableCard(k);
    }
    const quint8 card = deal.cards[0];
    flight.cardsAfter[position] = card;
    m->SetTableCard(position, card);
    // A turn leaves no river card behind; the place is emptied before the flight is signalled.
    if (turn)
        m->SetTableCard(4, CGameModel::NoCard);
    EmitDealFlight(&CTableDialogController::emit_MoveCardsToTable, flight);
    values[0] = card;
    CreateDealerChatMessage(turn ? CMT_DEALING_TURN : CMT_DEALING_RIVER, CGameModel::NoSeat, values);
    m->SetGameState(turn ? GS_ROUND_3 : GS_ROUND_4);
    GameStateChanged();
}

bool CGameFactory::CreateBoardDealerChatMessage(ChatMessageType type, quint8 seat, quint32* values)
{
    const QString pkrt = QStringLiteral("PKRT");
    CTranslationItem item;
    QString history;
    switch (type) {
    case CMT_DEALING_FLOP: {
        const quint8 cards[3] = {CardOfValue(values, 0), CardOfValue(values, 1), CardOfValue(values, 2)};
        item.SetTranslationKey(QStringLiteral("CHAT_DEALINGFLOP"), pkrt);
        item.SetPlaceholder(QStringLiteral("#card#"), CHandEvaluator::GetChatCardShort(cards[0]));
        item.SetPlaceholder(QStringLiteral("#card2#"), CHandEvaluator::GetChatCardShort(cards[1]));
        item.SetPlaceholder(QStringLiteral("#card3#"), CHandEvaluator::GetChatCardShort(cards[2]));
        history = QLatin1String("** Dealing Flop ** [ ") +
                  CHandEvaluator::GetHistoryCards(cards[0], cards[1], cards[2], 255, 255, 255, 255, 255, 255, 255) +
                  QLatin1String(" ]");
        break;
    }
    case CMT_DEALING_TURN:
    case CMT_DEALING_RIVER: {
        const quint8 card = CardOfValue(values, 0);
        const bool turn = type == CMT_DEALING_TURN;
        item.SetTranslationKey(turn ? QStringLiteral("CHAT_DEALINGTURN") : QStringLiteral("CHAT_DEALINGRIVER"), pkrt);
        item.SetPlaceholder(QStringLiteral("#card#"), CHandEvaluator::GetChatCardShort(card));
        history = (turn ? QLatin1String("** Dealing Turn ** [ ") : QLatin1String("** Dealing River ** [ ")) +
                  CHandEvaluator::GetHistoryCards(card, 255, 255, 255, 255, 255, 255, 255, 255, 255) +
                  QLatin1String(" ]");
        break;
    }
    // Nothing has been written at this point, so the caller can still produce a line of its own.
    default: return false;
    }
    AddDealerLine(CT_DEALER_NORMAL, seat, item, history);
    return true;
}

void CGameFactory::AddDownCardsLine(quint8 seat, quint8 holeCards, DownCardsForm form)
{
    const bool board = form == DCF_BOARD_GAME;
    CTranslationItem item;
    item.SetText(QStringLiteral("#msg#"));
    item.SetPlaceholder(QStringLiteral("#msg#"), QStringLiteral("CHAT_DEALINGDOWNCARDS"), QStringLiteral("PKRT"));
    QString history = QStringLiteral("** Dealing down cards **");
    const quint8 mySeat = MySeat();
    quint8 own[10] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    bool known = mySeat != CGameModel::NoSeat && m_pGameModel;
    for (quint8 slot = 0; known && slot < holeCards; ++slot) {
        own[slot] = m_pGameModel->GetPlayerCard(mySeat, slot);
        known = IsKnownCard(own[slot]);
    }
    if (known) {
        // Replaces the pattern set above; the #msg# placeholder filled there is used by the new
        // pattern too.
        item.SetText(board ? QStringLiteral("#msg# #dealto# [ #cards# ]") : QStringLiteral("#msg# #dealto# #cards#"));
        item.SetPlaceholder(QStringLiteral("#dealto#"), QStringLiteral("DEALTTO"), QStringLiteral("CORE"));
        item.SetPlaceholder(QStringLiteral("#cards#"),
                            CHandEvaluator::GetChatCardsShort(own[0], own[1], own[2], own[3], own[4], own[5], own[6],
                                                              own[7], own[8], own[9]));
        history += (board ? QLatin1String("\nDealt to #name# [ ") : QLatin1String("\nDealt to [ ")) +
                   CHandEvaluator::GetHistoryCards(own[0], own[1], own[2], own[3], own[4], own[5], own[6], own[7],
                                                   own[8], own[9]) +
                   QLatin1String(" ]");
    }
    AddDealerLine(CT_DEALER_NORMAL, seat, item, history);
}

void CGameFactory::AddShowsLine(quint8 seat, quint32 best, const quint8* cards)
{
    AddShowsLine(seat, CHandEvaluator::GetHighStrengthTranslation(best), CHandEvaluator::GetHistoryHighStrength(best),
                 cards);
}

void CGameFactory::AddShowsLine(quint8 seat, const CTranslationItem& hand, const QString& historyHand, const quint8* c)
{
    CTranslationItem item;
    item.SetTranslationKey(QStringLiteral("SHOWS"), QStringLiteral("PKRT"));
    item.SetPlaceholder(QStringLiteral("#hand#"), hand);
    item.SetPlaceholder(QStringLiteral("#cards#"),
                        CHandEvaluator::GetChatCardsShort(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]));
    QString history = QStringLiteral("#name# shows [ #cards# ] #hand#");
    // The cards go in as history text here, while the chat item above gets its own short form of
    // the same cards.
    history.replace(QLatin1String("#cards#"),
                    CHandEvaluator::GetHistoryCards(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]));
    history.replace(QLatin1String("#hand#"), historyHand);
    AddDealerLine(CT_DEALER_NORMAL, seat, item, history);
}

bool CGameFactory::AddMoveWithoutTextLine(int move, quint8 seat)
{
    // The ranges leave gaps on purpose of the result: 100 is without text, 101 to 103 are not, 104
    // to 199 are again, 200 and 201 are not, and everything from 202 on is.
    const bool withoutText = move == 9 || move == 13 || move == 14 || move == 19 || (move >= 31 && move <= 100) ||
                             (move >= 104 && move <= 199) || move >= 202;
    if (withoutText)
        AddDealerLine(CT_DEALER_DETAIL, seat, CTranslationItem(), QString());
    return withoutText;
}

quint8 CGameFactory::CardOfValue(const quint32* values, int index)
{
    // Only the low byte names the card, so a value of 0x0105 reads as card 5.
    return values ? quint8(values[index] & 0xFF) : CGameModel::NoCard;
}

void CGameFactory::SBestHand::Offer(quint32 rated, const quint8 (&five)[5])
{
    // The value starts at 0, so a rating of 0 is never kept and an equal rating leaves the first
    // hand in place.
    if (rated <= value)
        return;
    value = rated;
    std::copy(std::begin(five), std::end(five), std::begin(cards));
}

quint32 CGameFactory::SBestHand::Result(CHandEvaluator::HandStrength* out) const
{
    if (out) {
        // Without a hand the caller's cards stay as they were, and only the strength is set to 0.
        if (value != 0)
            std::copy(std::begin(cards), std::end(cards), std::begin(out->ucCards));
        out->ulStrength = value;
    }
    return value;
}

bool CGameFactory::BeginBestHand(quint8 seat)
{
    CGameModel* m = m_pGameModel;
    if (!m || !IsMySeat(seat) || !CConfig::GetInstance()->GetMyBestHand() ||
        !CSettings::GetInstance()->GetShowBestHand())
        return false;
    // Clears every slot and table place, not just those in use, so no mark of an earlier best hand
    // survives.
    for (quint8 slot = 0; slot < CGameModel::MaxPlayerCards; ++slot)
        m->SetPlayerCardIsWinning(seat, slot, false);
    for (quint8 index = 0; index < CGameModel::MaxTableCards; ++index)
        m->SetTableCardIsWinning(index, false);
    return true;
}

void CGameFactory::MarkBestCards(quint8 seat, const CHandEvaluator::HandStrength& best)
{
    CGameModel* m = m_pGameModel;
    // Each card of the best hand marks one place only: a card the server
    // sent both in the hand and on the board is not marked twice.
    quint8 unmarked[sizeof best.ucCards / sizeof best.ucCards[0]];
    // Works on a copy because each match is struck out, while the caller's record must stay whole.
    std::copy(std::begin(best.ucCards), std::end(best.ucCards), std::begin(unmarked));
    const auto inBest = [&unmarked](quint8 card) {
        // Tested first, since an empty slot holds 255 and would otherwise match a 255 among the
        // best cards, either unused or struck out.
        if (!IsKnownCard(card))
            return false;
        quint8* found = std::find(std::begin(unmarked), std::end(unmarked), card);
        if (found == std::end(unmarked))
            return false;
        *found = CGameModel::NoCard;
        return true;
    };
    m->SetPlayerUseWinningCardDisplay(seat, true);
    // The hand is searched before the table, so a card present in both places is marked in the
    // hand. Each place is written either way, true or false.
    for (quint8 slot = 0; slot < CGameModel::MaxPlayerCards; ++slot)
        m->SetPlayerCardIsWinning(seat, slot, inBest(m->GetPlayerCard(seat, slot)));
    for (quint8 index = 0; index < CGameModel::MaxTableCards; ++index)
        m->SetTableCardIsWinning(index, inBest(m->GetTableCard(index)));
}

void CGameFactory::SetMyHandMessage(const CTranslationItem& message)
{
    // The model is used untested, so call this only after BeginBestHand has returned true. An
    // empty message is passed on too and clears the text.
    m_pGameModel->SetMyHandStrengthMessage(message);
    if (Dialog())
        Dialog()->emit_MyHandStrengthMessageChanged();
}
