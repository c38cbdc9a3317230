#include "CGameHoldem.h"

#include "CConfig.h"
#include "CDealer.h"
#include "CGameModel.h"
#include "CSettings.h"
#include "CWireReader.h"
#include "EngineLog.h"
#include "Tags.h"

#include <algorithm>
#include <iterator>

using namespace GameDefines;

namespace {

constexpr int kSeatCardBytes = 7;

// The fields of a deal packet the game classes read.
struct SDeal
{
    quint32 moveId = 0;
    quint16 type = 0;
    quint8 firstSeat = 0;
    quint8 nextSeat = 0;
    quint8 cards[CGameModel::MaxSeats * kSeatCardBytes] = {};

    quint8 SeatCard(quint8 seat, int slot) const { return cards[seat * kSeatCardBytes + slot]; }
};

// False, with one log line, for a packet shorter than the deal's fields.
bool ReadDeal(const QByteArray& packet, SDeal* deal)
{
    CWireReader reader(packet);
    reader.Skip(16);
    deal->moveId = reader.ReadU32();
    deal->type = reader.ReadU16();
    deal->firstSeat = reader.ReadU8();
    deal->nextSeat = reader.ReadU8();
    reader.Skip(1);
    for (quint8& card : deal->cards)
        card = reader.ReadU8();
    if (!reader.IsOk()) {
        qCWarning(lcTableEngine) << "DCDS packet of" << packet.size() << "bytes dropped: shorter than its fields";
        return false;
    }
    return true;
}

bool IsHoldemDeal(quint16 type)
{
    return type == DT_DOWN_CARDS || type == DT_FLOP || type == DT_TURN || type == DT_RIVER || type == DT_SET_HOLE_CARDS;
}

// A card named by the low byte of a value; no card without values.
quint8 CardIn(const quint32* values, int i)
{
    return values ? quint8(values[i] & 0xFF) : CGameModel::NoCard;
}

bool Known(quint8 card)
{
    return card <= 51;
}

// The moves whose line is empty here, as the engine's own line for them is.
bool IsMoveWithoutText(int move)
{
    return move == 9 || move == 13 || move == 14 || move == 19 || (move >= 31 && move <= 100) ||
           (move >= 104 && move <= 199) || move >= 202;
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
    CWireReader tagReader(packet);
    tagReader.Skip(8);
    SDeal deal;
    if (tagReader.ReadTag() != KvTag("DCDS") || !tagReader.IsOk() || !m_pGameModel || !ReadDeal(packet, &deal))
        return false;

    m_bPreActionsAllowed = false;
    m_ePreAction = ABT_PRE_NONE;
    if (!IsHoldemDeal(deal.type))
        return false;

    CGameModel* m = m_pGameModel;
    QWidget* widget = Dialog() ? Dialog()->GetWidget() : nullptr;
    const quint8 seatCount = qMin<quint8>(m->GetSeatCount(), CGameModel::MaxSeats);
    const quint8 mySeat = MySeat();
    quint32 values[DealerValueCount] = {};

    switch (deal.type) {
    case DT_DOWN_CARDS: {
        CDealer::GetInstance()->PlayActionSpeech(CDealer::AS_DEAL_DOWN, widget);
        DealCardStruct flights[CGameModel::MaxSeats];
        for (quint8 seat = 0; seat < CGameModel::MaxSeats; ++seat)
            flights[seat].seat = seat;
        // First every seat's first card, going round from the first seat, then the second cards.
        for (int slot = 0; slot < 2; ++slot) {
            for (int i = deal.firstSeat; i < deal.firstSeat + seatCount; ++i) {
                const quint8 seat = quint8(i % seatCount);
                const quint8 card = deal.SeatCard(seat, slot);
                flights[seat].cardsAfter[slot] = card;
                m->SetPlayerCard(seat, quint8(slot), card);
                if (card == CGameModel::NoCard)
                    continue;
                EmitDealFlight(&CTableDialogController::emit_MoveCardsToPlayer, flights[seat]);
                flights[seat].cardsBefore[slot] = card;
            }
        }
        CreateDealerChatMessage(CMT_DEALING_DOWN_CARDS, mySeat, values);
        m->SetGameState(GS_ROUND_1);
        GameStateChanged();
        break;
    }
    case DT_FLOP: {
        CDealer::GetInstance()->PlayActionSpeech(CDealer::AS_DEAL_FLOP, widget);
        DealCardStruct flight;
        for (quint8 k = 0; k < 3; ++k) {
            const quint8 card = deal.cards[k];
            m->SetTableCard(k, card);
            flight.cardsAfter[k] = card;
            EmitDealFlight(&CTableDialogController::emit_MoveCardsToTable, flight);
            flight.cardsBefore[k] = card;
            values[k] = card;
        }
        m->SetTableCard(3, CGameModel::NoCard);
        m->SetTableCard(4, CGameModel::NoCard);
        CreateDealerChatMessage(CMT_DEALING_FLOP, CGameModel::NoSeat, values);
        m->SetGameState(GS_ROUND_2);
        GameStateChanged();
        break;
    }
    case DT_TURN:
    case DT_RIVER: {
        const bool turn = deal.type == DT_TURN;
        const quint8 position = turn ? 3 : 4;
        CDealer::GetInstance()->PlayActionSpeech(turn ? CDealer::AS_DEAL_TURN : CDealer::AS_DEAL_RIVER, widget);
        DealCardStruct flight;
        for (quint8 k = 0; k < position; ++k) {
            flight.cardsBefore[k] = m->GetTableCard(k);
            flight.cardsAfter[k] = m->GetTableCard(k);
        }
        const quint8 card = deal.cards[0];
        flight.cardsAfter[position] = card;
        m->SetTableCard(position, card);
        if (turn)
            m->SetTableCard(4, CGameModel::NoCard);
        EmitDealFlight(&CTableDialogController::emit_MoveCardsToTable, flight);
        values[0] = card;
        CreateDealerChatMessage(turn ? CMT_DEALING_TURN : CMT_DEALING_RIVER, CGameModel::NoSeat, values);
        m->SetGameState(turn ? GS_ROUND_3 : GS_ROUND_4);
        GameStateChanged();
        break;
    }
    case DT_SET_HOLE_CARDS:
        for (quint8 seat = 0; seat < seatCount; ++seat) {
            m->SetPlayerCard(seat, 0, deal.SeatCard(seat, 0));
            m->SetPlayerCard(seat, 1, deal.SeatCard(seat, 1));
            if (Dialog())
                Dialog()->emit_UpdatePlayerCards(seat);
        }
        break;
    }

    m->SetMoveID(deal.moveId);
    for (quint8 seat = 0; seat < seatCount; ++seat) {
        if (m->GetPlayerCard(seat, 0) != CGameModel::NoCard)
            PlayerCardsChanged(seat);
    }
    const quint8 next = deal.nextSeat;
    if (next != mySeat || next == CGameModel::NoSeat)
        SetCurrentPlayer(next, 0);
    if (next != mySeat) {
        m_bPreActionsAllowed = true;
        SetPreActionButtons();
    }
    return true;
}

quint32 CGameHoldem::GetBestHand(quint8 c0, quint8 c1, quint8 c2, quint8 c3, quint8 c4, quint8 c5, quint8 c6,
                                 CHandEvaluator::HandStrength* out)
{
    return CHandEvaluator::GetBestHighHandOfSeven(c0, c1, c2, c3, c4, c5, c6, out);
}

void CGameHoldem::ShowBestHand(quint8 seat)
{
    CGameModel* m = m_pGameModel;
    if (!m || !IsMySeat(seat) || !CConfig::GetInstance()->GetMyBestHand() ||
        !CSettings::GetInstance()->GetShowBestHand())
        return;

    for (quint8 slot = 0; slot < CGameModel::MaxPlayerCards; ++slot)
        m->SetPlayerCardIsWinning(seat, slot, false);
    for (quint8 index = 0; index < CGameModel::MaxTableCards; ++index)
        m->SetTableCardIsWinning(index, false);

    CTranslationItem message;
    if (m->HasPlayerState(seat, PS_IN_HAND)) {
        // Hole cards first, then the board; a face-down card counts as unknown.
        const quint8 cards[7] = {m->GetPlayerCard(seat, 0), m->GetPlayerCard(seat, 1), m->GetTableCard(0),
                                 m->GetTableCard(1),        m->GetTableCard(2),        m->GetTableCard(3),
                                 m->GetTableCard(4)};
        const int known = int(std::count_if(std::begin(cards), std::end(cards), Known));
        if (known >= 5) {
            CHandEvaluator::HandStrength best;
            const quint32 value =
                GetBestHand(cards[0], cards[1], cards[2], cards[3], cards[4], cards[5], cards[6], &best);
            message = CHandEvaluator::GetHighStrengthTranslation(value);
            if (known == 7) {
                m->SetPlayerUseWinningCardDisplay(seat, true);
                const auto inBest = [&best](quint8 card) {
                    return std::find(std::begin(best.ucCards), std::end(best.ucCards), card) != std::end(best.ucCards);
                };
                for (quint8 slot = 0; slot < 2; ++slot)
                    m->SetPlayerCardIsWinning(seat, slot, inBest(cards[slot]));
                for (quint8 index = 0; index < CGameModel::MaxTableCards; ++index)
                    m->SetTableCardIsWinning(index, inBest(cards[2 + index]));
            }
        } else if (known == 2) {
            CHandEvaluator::HandStrength unfinished;
            CHandEvaluator::GetUnfinishedHighHandStrength(&unfinished, cards[0], cards[1], CGameModel::NoCard,
                                                          CGameModel::NoCard);
            message = CHandEvaluator::GetUnfinishedHighHandTranslation(&unfinished);
        }
    }
    m->SetMyHandStrengthMessage(message);
    if (Dialog())
        Dialog()->emit_MyHandStrengthMessageChanged();
}

bool CGameHoldem::CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values)
{
    CTranslationItem item;
    QString history;
    ChatType chatType = CT_DEALER_DETAIL;
    if (move == MT_SHOW || move == MT_SHOW_SHUFFLED) {
        const quint8 c0 = CardIn(values, 0);
        const quint8 c1 = CardIn(values, 1);
        const CGameModel* m = m_pGameModel;
        const quint32 best = GetBestHand(
            c0, c1, m ? m->GetTableCard(0) : CGameModel::NoCard, m ? m->GetTableCard(1) : CGameModel::NoCard,
            m ? m->GetTableCard(2) : CGameModel::NoCard, m ? m->GetTableCard(3) : CGameModel::NoCard,
            m ? m->GetTableCard(4) : CGameModel::NoCard, nullptr);
        item.SetTranslationKey(QStringLiteral("SHOWS"), QStringLiteral("PKRT"));
        item.SetPlaceholder(QStringLiteral("#hand#"), CHandEvaluator::GetHighStrengthTranslation(best));
        item.SetPlaceholder(QStringLiteral("#cards#"),
                            CHandEvaluator::GetChatCardsShort(c0, c1, 255, 255, 255, 255, 255, 255, 255, 255));
        history = QStringLiteral("#name# shows [ #cards# ] #hand#");
        history.replace(QLatin1String("#cards#"),
                        CHandEvaluator::GetHistoryCards(c0, c1, 255, 255, 255, 255, 255, 255, 255, 255));
        history.replace(QLatin1String("#hand#"), CHandEvaluator::GetHistoryHighStrength(best));
        chatType = CT_DEALER_NORMAL;
    } else if (!IsMoveWithoutText(move)) {
        return false;
    }
    AddDealerLine(chatType, seat, item, history);
    return true;
}

bool CGameHoldem::CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values)
{
    const QString pkrt = QStringLiteral("PKRT");
    CTranslationItem item;
    QString history;
    switch (type) {
    case CMT_DEALING_DOWN_CARDS: {
        item.SetText(QStringLiteral("#msg#"));
        item.SetPlaceholder(QStringLiteral("#msg#"), QStringLiteral("CHAT_DEALINGDOWNCARDS"), pkrt);
        history = QStringLiteral("** Dealing down cards **");
        const quint8 mySeat = MySeat();
        const quint8 c0 = m_pGameModel ? m_pGameModel->GetPlayerCard(mySeat, 0) : CGameModel::NoCard;
        const quint8 c1 = m_pGameModel ? m_pGameModel->GetPlayerCard(mySeat, 1) : CGameModel::NoCard;
        if (mySeat != CGameModel::NoSeat && Known(c0) && Known(c1)) {
            item.SetText(QStringLiteral("#msg# #dealto# [ #cards# ]"));
            item.SetPlaceholder(QStringLiteral("#dealto#"), QStringLiteral("DEALTTO"), QStringLiteral("CORE"));
            item.SetPlaceholder(QStringLiteral("#cards#"),
                                CHandEvaluator::GetChatCardsShort(c0, c1, 255, 255, 255, 255, 255, 255, 255, 255));
            history += QLatin1String("\nDealt to #name# [ ") +
                       CHandEvaluator::GetHistoryCards(c0, c1, 255, 255, 255, 255, 255, 255, 255, 255) +
                       QLatin1String(" ]");
        }
        break;
    }
    case CMT_DEALING_FLOP: {
        const quint8 cards[3] = {CardIn(values, 0), CardIn(values, 1), CardIn(values, 2)};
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
        const quint8 card = CardIn(values, 0);
        const bool turn = type == CMT_DEALING_TURN;
        item.SetTranslationKey(turn ? QStringLiteral("CHAT_DEALINGTURN") : QStringLiteral("CHAT_DEALINGRIVER"), pkrt);
        item.SetPlaceholder(QStringLiteral("#card#"), CHandEvaluator::GetChatCardShort(card));
        history = (turn ? QLatin1String("** Dealing Turn ** [ ") : QLatin1String("** Dealing River ** [ ")) +
                  CHandEvaluator::GetHistoryCards(card, 255, 255, 255, 255, 255, 255, 255, 255, 255) +
                  QLatin1String(" ]");
        break;
    }
    default: return false;
    }
    AddDealerLine(CT_DEALER_NORMAL, seat, item, history);
    return true;
}

bool CGameHoldem::PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high)
{
    Q_UNUSED(seat)
    Q_UNUSED(cards)
    Q_UNUSED(high)
    return false;
}

void CGameHoldem::UpdateWinningCards() {}
