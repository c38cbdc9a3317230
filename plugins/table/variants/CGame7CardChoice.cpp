/*
 * Drives a stud table on which two of four down cards are picked and then shown.
 * ProcessCustomDealCards leads the hand: the down cards switch on the four-card display and my
 * selection, and the reveal switches to seven cards and ends selecting. In between,
 * AllowToClickCard gates the clicks and NewCardSelected redraws the marks. Selection, marks and
 * cards live in the game model; the dialog is signalled after the model is written and may be
 * absent. TableInfoReceivedCustom restores the choosing mode from the game state alone.
 */
#include "CGame7CardChoice.h"

#include "CDealer.h"
#include "CGameModel.h"
#include "CPlayerModel.h"
#include "DealerTexts.h"
#include "GameCards.h"
#include "PlayerActions.h"

using namespace GameDefines;

namespace {

constexpr quint8 kChoiceCards = 4;
constexpr quint8 kSelectedCards = 2;

// Indexes the table without a range check, so callers must test IsKnownCard first. Ranks are
// compared just for equality here, so it makes no difference that the ace counts low.
quint8 RankOf(quint8 card)
{
    return GameCards::ucCardValuesAceLow[card];
}

} // namespace

CGame7CardChoice::CGame7CardChoice(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameSevenCards(parent, controller, model)
{}

quint8 CGame7CardChoice::GetNeededSelectedCardsCount()
{
    // The count is 2 during card choice; in another state, or without a model, it is 0.
    return m_pGameModel && m_pGameModel->GetGameState() == GS_CARD_CHOICE ? kSelectedCards : 0;
}

void CGame7CardChoice::SetCardDisplay(CardDisplayType type)
{
    // The model is written before the signal, so a listener that reads it back finds the new type.
    // Callers must have checked that the model exists.
    m_pGameModel->SetCardDisplayType(type);
    if (Dialog())
        Dialog()->emit_CardDisplayTypeChanged();
}

void CGame7CardChoice::SetSelection(quint8 seat, bool enabled, bool announce)
{
    // An unchanged mode is normally silent. With announce set the signal goes out anyway, which
    // the reveal uses for seats whose selection was already off.
    if (m_pGameModel->IsPlayerCardSelectionEnabled(seat) == enabled && !announce)
        return;
    m_pGameModel->SetPlayerCardSelectionEnabled(seat, enabled);
    if (Dialog())
        Dialog()->emit_UpdatePlayerCardSelectionMode(seat);
}

void CGame7CardChoice::TableInfoReceivedCustom()
{
    CGameModel* m = m_pGameModel;
    if (!m)
        return;
    const bool choosing = m->GetGameState() == GS_CARD_CHOICE;
    if (choosing)
        SetCardDisplay(CDT_FOUR_CARDS);
    // The cap keeps the loop within the seats the model can hold, whatever count the table
    // reports.
    const quint8 seatCount = qMin<quint8>(m->GetSeatCount(), CGameModel::MaxSeats);
    for (quint8 seat = 0; seat < seatCount; ++seat)
        SetSelection(seat, choosing && IsMySeat(seat) && m->HasPlayerState(seat, PS_IN_HAND), false);
}

int CGame7CardChoice::MySelectedCards(quint8* lastCard) const
{
    const quint8 me = MySeat();
    const int held = qMin(m_pGameModel->GetPlayerCardCount(me), int(CGameModel::MaxPlayerCards));
    int selected = 0;
    // With two cards selected, lastCard ends up as the one in the higher slot. With none selected
    // it is not written, which is why callers preset it to NoCard.
    for (quint8 slot = 0; slot < held; ++slot) {
        if (m_pGameModel->IsPlayerCardSelected(me, slot)) {
            ++selected;
            *lastCard = m_pGameModel->GetPlayerCard(me, slot);
        }
    }
    return selected;
}

bool CGame7CardChoice::AllowToClickCard(quint8 seat, quint8 card)
{
    CGameModel* m = m_pGameModel;
    if (!m || !IsMySeat(seat) || card >= CGameModel::MaxPlayerCards)
        return false;
    // A selected card may always be let go.
    if (m->IsPlayerCardSelected(seat, card))
        return true;
    // With no cards held there are no ranks to compare, so the click passes.
    if (m->GetPlayerCardCount(seat) == 0)
        return true;
    quint8 selectedCard = CGameModel::NoCard;
    const int selected = MySelectedCards(&selectedCard);
    if (selected == 0)
        return true;
    // Reached for an unselected card only, so a third pick is refused while letting go of one of
    // the two still works. With exactly one selected, the rank test below decides: after a nine,
    // another nine is refused and a king accepted.
    if (selected >= kSelectedCards)
        return false;
    const quint8 clicked = m->GetPlayerCard(seat, card);
    // An unknown card has no rank to compare, and RankOf must not be called with it.
    if (!IsKnownCard(selectedCard) || !IsKnownCard(clicked))
        return false;
    // Two cards of one rank can never be chosen together.
    return RankOf(selectedCard) != RankOf(clicked);
}

void CGame7CardChoice::NewCardSelected()
{
    CGameModel* m = m_pGameModel;
    const quint8 me = MySeat();
    if (!m || me == CGameModel::NoSeat)
        return;
    quint8 selectedCard = CGameModel::NoCard;
    const int selected = MySelectedCards(&selectedCard);
    const int held = qMin(m->GetPlayerCardCount(me), int(CGameModel::MaxPlayerCards));
    // Marks are rebuilt from nothing on each change. Without this pass, going back from two
    // selected cards to one would leave cards marked that can be chosen again.
    for (quint8 slot = 0; slot < held; ++slot)
        m->SetPlayerCardMarked(me, slot, false);
    // Marked: the cards that can no longer be chosen.
    for (quint8 slot = 0; slot < held && selected > 0; ++slot) {
        if (m->IsPlayerCardSelected(me, slot))
            continue;
        const quint8 card = m->GetPlayerCard(me, slot);
        // Holding 9, 9, K, 4 with one nine selected marks the other nine. Adding the king brings
        // the count to 2, and then both unselected cards, the nine and the 4, are marked.
        if (selected >= kSelectedCards ||
            (selected == 1 && IsKnownCard(card) && IsKnownCard(selectedCard) && RankOf(card) == RankOf(selectedCard)))
            m->SetPlayerCardMarked(me, slot, true);
    }
    if (Dialog())
        Dialog()->emit_SelectedCardCountChanged(quint8(m->GetCurrentSelectedCardsCount(me)));
}

bool CGame7CardChoice::SetCustomPreActionButtons(GameDefines::ActionButtonsStruct& buttons)
{
    const CGameModel* m = m_pGameModel;
    if (!m)
        return false;
    // While cards are being chosen, the offer is limited to folding and showing cards. Returning
    // true tells the caller that the buttons are settled here.
    if (m->GetGameState() == GS_CARD_CHOICE) {
        buttons.type1 = ABT_PRE_FOLD;
        buttons.type5 = ABT_PRE_SHOW_CARDS;
        return true;
    }
    if (m->GetGameState() != GS_ROUND_1 || m->GetCurrentBetsCount() != 1)
        return false;
    // The standard set, but no fold while the first bet stands alone.
    PlayerActions::AddStandardPreActions(*m, buttons);
    // Must follow the standard set, which could otherwise put a fold back into this slot.
    buttons.type1 = ABT_NONE;
    return true;
}

bool CGame7CardChoice::ProcessCustomDealCards(const QByteArray& packet)
{
    SDealPacket deal;
    if (!BeginDeal(packet, &deal))
        return false;

    CGameModel* m = m_pGameModel;
    // Stays all zero except for the community card, which passes its card in the first value.
    quint32 values[DealerValueCount] = {};
    const quint8 seatCount = DealSeatCount();
    switch (deal.type) {
    case DT_DOWN_CARDS:
        // Four cards to choose from; only I choose mine.
        SetCardDisplay(CDT_FOUR_CARDS);
        // Seats other than mine are switched off explicitly, so no selection carries over from an
        // earlier hand.
        for (quint8 seat = 0; seat < seatCount; ++seat)
            SetSelection(seat, IsMySeat(seat), false);
        DealDownCards(deal, kChoiceCards);
        break;
    case DT_TURN:
    case DT_RIVER:
    case DT_SEVENTH_STREET: {
        const bool seventh = deal.type == DT_SEVENTH_STREET;
        if (seventh)
            SpeakAction(CDealer::AS_DEAL_RIVER);
        // Slots 0 to 3 belong to the four down cards, so the later streets fill 4, 5 and 6. The
        // slot then also picks the chat line: DT_RIVER gives slot 5 and with it the 6th street
        // line.
        const quint8 slot = deal.type == DT_TURN ? 4 : deal.type == DT_RIVER ? 5 : 6;
        DealStreet(deal, slot);
        CreateDealerChatMessage(slot == 4 ? CMT_DEALING_5TH_STREET : slot == 5 ? CMT_DEALING_6TH_STREET
                                                                               : CMT_DEALING_7TH_STREET,
                                MySeat(), values);
        // The state is set before GameStateChanged so that the refresh works with the new round.
        m->SetGameState(slot == 4 ? GS_ROUND_2 : slot == 5 ? GS_ROUND_4 : GS_ROUND_5);
        GameStateChanged();
        break;
    }
    case DT_COMMUNITY_CARD: {
        const quint8 card = deal.cards[0];
        DealCardStruct flight;
        flight.seat = CGameModel::NoSeat;
        // Writes the community card and clears the other table slots in the same pass.
        for (quint8 i = 0; i < CGameModel::MaxTableCards; ++i)
            m->SetTableCard(i, i == CommunityCard ? card : CGameModel::NoCard);
        flight.cardsAfter[CommunityCard] = card;
        EmitDealFlight(&CTableDialogController::emit_MoveCardsToTable, flight);
        values[0] = card;
        CreateDealerChatMessage(CMT_DEALING_COMMUNITY, MySeat(), values);
        m->SetGameState(GS_ROUND_5);
        GameStateChanged();
        break;
    }
    case DT_SET_STUD_CARDS: SetAllCards(deal); break;
    case DT_REVEAL_SELECTED: {
        SetCardDisplay(CDT_SEVEN_CARDS);
        const quint8 me = MySeat();
        for (quint8 seat = 0; seat < seatCount; ++seat) {
            // Seated but out of the hand, my own four cards stay as I hold them.
            if (seat != me || m->HasPlayerState(seat, PS_IN_HAND)) {
                // The packet's cards replace the first four slots, so the revealed cards land in
                // the model here.
                for (quint8 slot = 0; slot < kChoiceCards; ++slot)
                    m->SetPlayerCard(seat, slot, deal.SeatCard(seat, slot));
            }
            if (Dialog())
                Dialog()->emit_UpdatePlayerCards(seat);
            SetSelection(seat, false, true);
        }
        // Has to come after the loop: the reveal line reads slots 2 and 3 of each seat back from
        // the model.
        CreateDealerChatMessage(CMT_REVEALING_SELECTED_CARDS, CGameModel::NoSeat, values);
        break;
    }
    // An unlisted type changes nothing here but still reaches FinishDeal and counts as handled.
    default: break;
    }
    FinishDeal(deal);
    return true;
}

bool CGame7CardChoice::CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values)
{
    const QString pkrt = QStringLiteral("PKRT");
    const bool seated = MySeat() != CGameModel::NoSeat;
    CTranslationItem item;
    // The cases below fill the #msg# placeholder and may widen the text around it; those that
    // break share the AddDealerLine call at the end. Returning false means no line was added here.
    item.SetText(QStringLiteral("#msg#"));
    QString history;
    switch (type) {
    case CMT_DEALING_DOWN_CARDS: {
        item.SetPlaceholder(QStringLiteral("#msg#"), QStringLiteral("CHAT_DEALINGDOWNCARDS"), pkrt);
        history = QStringLiteral("** Dealing down cards **");
        // 255 stands for no card and pads the list to the ten entries the card formatters take.
        const quint8 c[10] = {MyCard(0), MyCard(1), MyCard(2), MyCard(3), 255, 255, 255, 255, 255, 255};
        // Without a seat, or with one of my four cards missing, the chat shows the bare heading.
        if (seated && c[0] != 255 && c[1] != 255 && c[2] != 255 && c[3] != 255) {
            item.SetText(QStringLiteral("#msg# #dealto# #name# [ #cards# ]"));
            SetOwnCardsText(&item, c);
        }
        if (seated && c[3] != 255)
            history += QLatin1String("\nDealt to #name# [ ") +
                       CHandEvaluator::GetHistoryCards(c[0], c[1], c[2], c[3], 255, 255, 255, 255, 255, 255) +
                       QLatin1String(" ]");
        break;
    }
    case CMT_DEALING_4TH_STREET: {
        // No deal of this game sends it; the history lists every seat as in stud.
        item.SetPlaceholder(QStringLiteral("#msg#"), QStringLiteral("CHAT_DEALING4THSTREET"), pkrt);
        history = QStringLiteral("** Dealing 4th Street **");
        for (quint8 s = 0; m_pGameModel && s < DealSeatCount(); ++s) {
            const quint8 card = m_pGameModel->GetPlayerCard(s, 3);
            if (card == CGameModel::NoCard)
                continue;
            // An empty seat yields no player, and the name then falls back to an empty string.
            const CPlayerModel* player = m_pGameModel->IsPlayerSitting(s) ? m_pGameModel->GetPlayer(s) : nullptr;
            history += QLatin1String("\nDealt to ") + DealerTexts::HistoryName(player ? player->GetNickname() : QString()) +
                       QLatin1String(" [ ") +
                       CHandEvaluator::GetHistoryCards(card, 255, 255, 255, 255, 255, 255, 255, 255, 255) +
                       QLatin1String(" ]");
        }
        const quint8 mine = MyCard(3);
        if (seated && mine != CGameModel::NoCard) {
            item.SetText(QStringLiteral("#msg# #dealto# #name# [ #cards# ]"));
            SetOwnCardsText(&item, {mine, 255, 255, 255, 255, 255, 255, 255, 255, 255});
        }
        break;
    }
    // The helper adds its own line, so this returns at once instead of reaching the shared
    // AddDealerLine call.
    case CMT_DEALING_7TH_STREET: AddSeventhStreetLine(seat, QStringLiteral(" ")); return true;
    case CMT_REVEALING_SELECTED_CARDS: {
        item.SetPlaceholder(QStringLiteral("#msg#"), QStringLiteral("CHAT_REVEALINGSELECTEDCARDS"), pkrt);
        history = QStringLiteral("** Revealing selected cards **");
        QString text = QStringLiteral("#msg#");
        for (quint8 s = 0; m_pGameModel && s < DealSeatCount(); ++s) {
            const quint8 c2 = m_pGameModel->GetPlayerCard(s, 2);
            const quint8 c3 = m_pGameModel->GetPlayerCard(s, 3);
            // The line names two cards per player, so a seat lacking either one is left out.
            if (c2 == CGameModel::NoCard || c3 == CGameModel::NoCard)
                continue;
            const CPlayerModel* player = m_pGameModel->IsPlayerSitting(s) ? m_pGameModel->GetPlayer(s) : nullptr;
            const QString name = player ? player->GetNickname() : QString();
            CTranslationItem reveals;
            reveals.SetTranslationKey(QStringLiteral("CHAT_REVEALS"), pkrt);
            reveals.SetPlaceholder(QStringLiteral("#cards#"),
                                   CHandEvaluator::GetChatCardsShort(c2, c3, 255, 255, 255, 255, 255, 255, 255, 255));
            reveals.SetOutsidePlaceholder(QStringLiteral("#name#"), name);
            // The seat number keeps the placeholders apart within one item: seat 3 gets #ply3#, on
            // a text line of its own.
            const QString placeholder = QStringLiteral("#ply%1#").arg(s);
            text += QLatin1Char('\n') + placeholder;
            item.SetPlaceholder(placeholder, reveals);
            history += QLatin1String("\n") + DealerTexts::HistoryName(name) + QLatin1String(" reveals [ ") +
                       CHandEvaluator::GetHistoryCards(c2, c3, 255, 255, 255, 255, 255, 255, 255, 255) +
                       QLatin1String(" ]");
        }
        item.SetText(text);
        break;
    }
    case CMT_WINS:
    case CMT_DEALING_FLOP:
    case CMT_DEALING_TURN:
    case CMT_DEALING_RIVER:
    case CMT_GAME_STARTS:
    case CMT_GAME_STARTS_SOON: return false;
    default:
        // 8, 9, 11 and the types above 43 as in stud; the engine's own from 12 to 43.
        if (int(type) >= 12 && int(type) <= 43)
            return false;
        return CGameSevenCards::CreateCustomDealerChatMessage(type, seat, values);
    }
    AddDealerLine(CT_DEALER_NORMAL, seat, item, history);
    return true;
}

bool CGame7CardChoice::CreateCustomTableMessageForGameState(GameDefines::GameState state)
{
    // Other states are declined, leaving the table message untouched.
    if (state != GS_VOID_GAME || !m_pGameModel)
        return false;
    m_pGameModel->SetTableMessage(QStringLiteral("CHAT_DEALT_VOID_GAME"), QStringLiteral("PKRT"));
    return true;
}

bool CGame7CardChoice::PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high)
{
    Q_UNUSED(seat)
    Q_UNUSED(cards)
    Q_UNUSED(high)
    // No winning sentence is spoken at this game's tables.
    return true;
}
