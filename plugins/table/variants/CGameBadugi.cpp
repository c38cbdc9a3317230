/*
 * Runs a game of four down cards and three draws on top of the shared deal helpers. A deal packet
 * puts the cards into the model, moves the state to the first betting round and calls
 * GameStateChanged, which recomputes the draw message and my card selection. Exchanges are booked
 * in the model per draw, and UpdateRemainingDraws reads those counts back, so a booking has to
 * come before the refresh. Hands are rated by GetBestHand for my own text, the line of a shown
 * hand and the winner's line. The two AddDraw helpers take the card count and the hand's texts or
 * a rating callback, so they are not tied to four cards.
 */
#include "CGameBadugi.h"

#include "CDealer.h"
#include "CGameModel.h"
#include "GlobalsMoney.h"

using namespace GameDefines;

namespace {

// The draw (0 to 2) an exchange in this state belongs to; -1 for none.
int DrawIndex(GameState state)
{
    // A betting round counts with the draw that follows it, so an exchange reported while the
    // state is still GS_ROUND_1 is booked under draw 0, just as in GS_DRAW_1.
    switch (state) {
    case GS_ROUND_1:
    case GS_DRAW_1: return 0;
    case GS_ROUND_2:
    case GS_DRAW_2: return 1;
    case GS_ROUND_3:
    case GS_DRAW_3: return 2;
    default: return -1;
    }
}

// 1 to 3: that draw is the next one; 4: all done; 0: no draw game state.
int DrawStep(GameState state)
{
    // GS_ROUND_4 is kept apart from the default because 4 yields the text that no draw remains,
    // while 0 yields an empty message.
    switch (state) {
    case GS_ROUND_1:
    case GS_DRAW_1: return 1;
    case GS_ROUND_2:
    case GS_DRAW_2: return 2;
    case GS_ROUND_3:
    case GS_DRAW_3: return 3;
    case GS_ROUND_4: return 4;
    default: return 0;
    }
}

} // namespace

CGameBadugi::CGameBadugi(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameFactory(parent, controller, model)
{
    // Virtual calls made from here stop at this class, so a derived game has to set its own card
    // count and display in its own constructor.
    SetGameCards(4);
    GameStateChanged();
}

void CGameBadugi::GameStateChanged()
{
    CGameInterface::GameStateChanged();
    UpdateRemainingDraws();
}

void CGameBadugi::PlayerCardsChanged(quint8 seat)
{
    if (IsMySeat(seat))
        ShowBestHand(seat);
}

void CGameBadugi::PlayerExchangedCards(quint8 seat, quint8 count)
{
    CGameModel* m = m_pGameModel;
    if (!m)
        return;
    // Outside the draw states the count is not booked, but the refresh and the signal below still
    // run.
    const int draw = DrawIndex(m->GetGameState());
    if (draw >= 0)
        m->SetPlayerExchangeCardCount(seat, quint8(draw), count);
    // Must follow the booking: the step is derived from the stored count, and before it the draw
    // would still count as open.
    UpdateRemainingDraws();
    if (Dialog())
        Dialog()->emit_ExchangeCardCountChanged(seat);
    if (IsMySeat(seat))
        m_bPreActionsAllowed = false;
    SetPreActionButtons();
}

GameDefines::CardDisplayType CGameBadugi::GetDefaultCardDisplayType()
{
    return CDT_FOUR_CARDS;
}

bool CGameBadugi::SetCustomPreActionButtons(GameDefines::ActionButtonsStruct& buttons)
{
    if (!m_pGameModel)
        return false;
    const GameState state = m_pGameModel->GetGameState();
    // Pre-actions are offered in the draw states only; in the betting rounds the false return
    // leaves the buttons untouched.
    if (state != GS_DRAW_1 && state != GS_DRAW_2 && state != GS_DRAW_3)
        return false;
    buttons.type3 = ABT_PRE_STAND_PAT;
    buttons.type5 = ABT_PRE_CHANGE_CARDS;
    return true;
}

void CGameBadugi::UpdateRemainingDraws()
{
    CGameModel* m = m_pGameModel;
    if (!m)
        return;
    const quint8 mySeat = MySeat();
    // For example, GS_DRAW_2 gives step 2; once my count for draw 1 is booked it becomes 3 and the
    // text changes to the last draw. The value 255 marks a draw without a booking, so standing pat
    // with a count of 0 also moves the step on. After the third exchange the step is 4, which
    // closes the selection.
    int step = DrawStep(m->GetGameState());
    // My exchange for the draw at hand is booked: that draw is done.
    if (step >= 1 && step <= 3 && mySeat != CGameModel::NoSeat &&
        m->GetPlayerExchangeCardCount(mySeat, quint8(step - 1)) != 255)
        ++step;

    const QString core = QStringLiteral("CORE");
    CTranslationItem message;
    switch (step) {
    case 1:
    case 2:
        message.SetTranslationKey(QStringLiteral("REMAINING_DRAWS"), core);
        // Step 1 leaves three draws and step 2 leaves two; the last one has a key of its own
        // without a number.
        message.SetPlaceholder(QStringLiteral("#count#"), QVariant(step == 1 ? 3 : 2));
        break;
    case 3: message.SetTranslationKey(QStringLiteral("REMAINING_DRAW"), core); break;
    case 4: message.SetTranslationKey(QStringLiteral("NO_REMAINING_DRAW"), core); break;
    default: break;
    }

    const bool drawOpen = step >= 1 && step <= 3;
    const quint8 seatCount = qMin<quint8>(m->GetSeatCount(), CGameModel::MaxSeats);
    for (quint8 seat = 0; seat < seatCount; ++seat) {
        // False for every seat but mine, so a selection left on at another seat is switched off by
        // the same loop.
        const bool wanted = drawOpen && seat == mySeat && m->HasPlayerState(seat, PS_IN_HAND);
        // Unchanged seats are skipped, so the dialog is told about real changes only.
        if (m->IsPlayerCardSelectionEnabled(seat) == wanted)
            continue;
        m->SetPlayerCardSelectionEnabled(seat, wanted);
        if (Dialog())
            Dialog()->emit_UpdatePlayerCardSelectionMode(seat);
    }
    // Set even when the item is empty, which removes the text of an earlier draw.
    m->SetDealerMessage(message);
    if (Dialog())
        Dialog()->emit_DealerMessageChanged();
}

bool CGameBadugi::ProcessCustomDealCards(const QByteArray& packet)
{
    SDealPacket deal;
    if (!BeginDeal(packet, &deal))
        return false;
    CGameModel* m = m_pGameModel;
    const quint8 seatCount = DealSeatCount();
    const quint8 mySeat = MySeat();

    // Other deal types move no cards here, yet the move id and the seat to act below are still
    // taken from the packet.
    if (deal.type == DT_DOWN_CARDS) {
        SpeakAction(CDealer::AS_DEAL_DOWN);
        DealCardStruct flights[CGameModel::MaxSeats];
        for (quint8 seat = 0; seat < CGameModel::MaxSeats; ++seat)
            flights[seat].seat = seat;
        // One card per seat and round, going round from the first seat.
        const quint8 places = qMin<quint8>(m->GetMaxPlayerCards(), SDealPacket::SeatBytes);
        // Bounded by the model's card count and by the bytes a seat has in the packet, so neither
        // is exceeded.
        for (quint8 slot = 0; slot < places; ++slot)
            DealCircuit(deal, flights, slot, slot);
        for (quint8 seat = 0; seat < seatCount; ++seat) {
            // A seat whose first byte is no card was dealt nothing and needs no update.
            if (deal.SeatCard(seat, 0) != CGameModel::NoCard)
                PlayerCardsChanged(seat);
        }
        quint32 values[DealerValueCount] = {};
        // Comes after the circuits because the line reads my cards back from the model.
        CreateDealerChatMessage(CMT_DEALING_DOWN_CARDS, mySeat, values);
        // The state has to be stored before GameStateChanged, since UpdateRemainingDraws reads it
        // from the model.
        m->SetGameState(GS_ROUND_1);
        GameStateChanged();
    }

    m->SetMoveID(deal.moveId);
    const quint8 next = deal.nextSeat;
    if (next != mySeat || next == CGameModel::NoSeat)
        SetCurrentPlayer(next, 0);
    if (next != mySeat) {
        m_bPreActionsAllowed = true;
        SetPreActionButtons();
    }
    return true;
}

bool CGameBadugi::PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high)
{
    Q_UNUSED(seat)
    Q_UNUSED(cards)
    Q_UNUSED(high)
    return true;
}

void CGameBadugi::UpdateWinningCards() {}

void CGameBadugi::ShowBestHand(quint8 seat)
{
    if (!BeginBestHand(seat))
        return;
    CGameModel* m = m_pGameModel;
    CTranslationItem message;
    const quint8 c[4] = {m->GetPlayerCard(seat, 0), m->GetPlayerCard(seat, 1), m->GetPlayerCard(seat, 2),
                         m->GetPlayerCard(seat, 3)};
    // One missing card is enough to leave the message empty; it is set all the same, so an
    // outdated text disappears.
    const bool complete = std::find(std::begin(c), std::end(c), CGameModel::NoCard) == std::end(c);
    if (m->HasPlayerState(seat, PS_IN_HAND) && complete) {
        CHandEvaluator::HandStrength best;
        // GetBestHand writes nothing for face-down or repeated cards; the zero then yields an
        // empty text and no marks.
        best.ulStrength = 0;
        GetBestHand(c[0], c[1], c[2], c[3], &best);
        message = GetBestHandTranslation(&best);
        // Only the set's cards are written into the record; the rest stay 255.
        if (m->GetGameState() == GS_ROUND_4 && best.ulStrength != 0)
            MarkBestCards(seat, best);
    }
    SetMyHandMessage(message);
}

bool CGameBadugi::CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values)
{
    CTranslationItem hand;
    QString historyHand;
    if (move == MT_SHOW || move == MT_SHOW_SHUFFLED) {
        CHandEvaluator::HandStrength best;
        GetBestHand(CardOfValue(values, 0), CardOfValue(values, 1), CardOfValue(values, 2), CardOfValue(values, 3),
                    &best);
        hand = GetBestHandTranslation(&best);
        historyHand = CHandEvaluator::GetHistoryHighStrength(best.ulStrength);
    }
    // The texts are used for the two show moves only, so they may stay empty for any other move.
    return AddDrawMoveLine(move, seat, values, 4, hand, historyHand);
}

bool CGameBadugi::CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values)
{
    return AddDrawChatLine(type, seat, values, 4, [](quint8* c, CTranslationItem& hand) {
        CHandEvaluator::HandStrength best;
        GetBestHand(c[0], c[1], c[2], c[3], &best);
        hand = GetBestHandTranslation(&best);
        return CHandEvaluator::GetHistoryHighStrength(best.ulStrength);
    });
}

bool CGameBadugi::AddDrawChatLine(GameDefines::ChatMessageType type, quint8 seat, const quint32* values, int count,
                                  const std::function<QString(quint8*, CTranslationItem&)>& rate)
{
    // This type needs only the count, as the cards come from the model and not from the values.
    if (type == CMT_DEALING_DOWN_CARDS) {
        AddDownCardsLine(seat, static_cast<quint8>(count), DCF_DRAW_GAME);
        return true;
    }
    if (type != CMT_WINS || !m_pGameModel)
        return false;

    // The values hold the amount at 0, the pot at 1 and the cards from 3 on. Without values the
    // line names an amount of 0 and the main pot.
    const quint32 amount = values ? values[0] : 0;
    const quint32 pot = values ? values[1] : 0;
    const GlobalDefines::MoneyType money = m_pGameModel->GetMoneyType();
    const QString pkrt = QStringLiteral("PKRT");
    CTranslationItem item;
    item.SetTranslationKey(QStringLiteral("CHAT_WINS"), pkrt);
    item.SetPlaceholder(QStringLiteral("#c#"), QString());
    item.SetPlaceholder(QStringLiteral("#money#"), Globals::MoneyToString(money, amount, true));
    item.SetPlaceholder(QStringLiteral("#winType#"), QString());
    QString history = QLatin1String("#name# wins ") + Globals::MoneyToHistoryString(money, amount) + QLatin1Char(' ');
    if (pot != 0) {
        item.SetPlaceholder(QStringLiteral("#pot#"), QStringLiteral("CHAT_SIDEPOT"), pkrt);
        history += QLatin1String("from side pot");
    } else {
        item.SetPlaceholder(QStringLiteral("#pot#"), QStringLiteral("CHAT_MAINPOT"), pkrt);
        history += QLatin1String("from main pot");
    }

    CTranslationItem handPart;
    // The first card decides whether a hand was shown: with 255 there, neither line gets cards or
    // a rating.
    if (values && values[3] <= 51) {
        quint8 c[10] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        // With a count of 4, values 3 to 6 fill c[0] to c[3] and the other six places stay 255.
        for (int i = 0; i < count && i < 10; ++i)
            c[i] = CardOfValue(values, 3 + i);
        CTranslationItem hand;
        // Has to run before the card lists are built, because the callback may reorder the array
        // they print.
        const QString rating = rate(c, hand);
        if (!rating.isEmpty())
            history += QLatin1String(" with ") + rating;
        history += QLatin1String(" [ ") +
                   CHandEvaluator::GetHistoryCards(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]) +
                   QLatin1String(" ]");
        // A hand without a text drops its cards from the chat line, while the history above lists
        // them anyway.
        if (!hand.GetTranslatedText().isEmpty()) {
            handPart.SetTranslationKey(QStringLiteral("CHAT_WITHHAND"), pkrt);
            handPart.SetPlaceholder(QStringLiteral("#hand#"), hand);
            handPart.SetPlaceholder(
                QStringLiteral("#cards#"),
                CHandEvaluator::GetChatCardsShort(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]));
        }
    }
    item.SetPlaceholder(QStringLiteral("#hand#"), handPart);
    item.SetPlaceholder(QStringLiteral("#kicker#"), QString());
    AddDealerLine(CT_DEALER_SUMMARY, seat, item, history);
    return true;
}

bool CGameBadugi::AddDrawMoveLine(GameDefines::MoveType move, quint8 seat, const quint32* values, int count,
                                  const CTranslationItem& hand, const QString& historyHand)
{
    if (move == MT_SHOW || move == MT_SHOW_SHUFFLED) {
        quint8 c[10] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        // A move carries its cards from value 0 on, unlike the winner's values, which start them
        // at 3.
        for (int i = 0; i < count && i < 10; ++i)
            c[i] = CardOfValue(values, i);
        AddShowsLine(seat, hand, historyHand, c);
        return true;
    }
    return AddMoveWithoutTextLine(move, seat);
}
