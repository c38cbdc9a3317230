/*
 * Holds the common part of the games with seven cards per seat: dealing streets, rating the best
 * five of seven and writing the dealer's lines. Deals arrive as packets and either fly in one
 * street at a time or go straight into the model; the rating and text methods then read the cards
 * back from the model, so it must be up to date before they run. A known community card takes the
 * place of the seventh card in each rating. Dealer lines are built twice in parallel, as a
 * translatable chat item and as plain history text.
 */
#include "CGameSevenCards.h"

#include "CDealer.h"
#include "CGameModel.h"
#include "CPlayerModel.h"
#include "DealerTexts.h"

#include <algorithm>
#include <iterator>

using namespace GameDefines;

namespace {

constexpr quint8 kSevenCards = 7;

using Rating = quint32 (*)(unsigned char, unsigned char, unsigned char, unsigned char, unsigned char,
                           CHandEvaluator::HandStrength*);

// The 21 hands left when two of the seven cards are taken out, in the
// order of the excluded pairs; the first of the highest value wins.
quint32 BestOfSeven(Rating rate, const quint8 (&c)[7], CHandEvaluator::HandStrength* out)
{
    // Picks the two cards to leave out, which gives 7 * 6 / 2 = 21 hands. The first round drops
    // c[0] and c[1] and rates c[2] to c[6]; the last drops c[5] and c[6]. Since j is always above
    // i, exactly two cards are skipped and five is filled exactly.
    CGameFactory::SBestHand best;
    for (int i = 0; i < 7; ++i) {
        for (int j = i + 1; j < 7; ++j) {
            quint8 five[5];
            int n = 0;
            for (int k = 0; k < 7; ++k) {
                if (k != i && k != j)
                    five[n++] = c[k];
            }
            best.Offer(rate(five[0], five[1], five[2], five[3], five[4], nullptr), five);
        }
    }
    return best.Result(out);
}

QString SeatName(const CGameModel& model, quint8 seat)
{
    // An empty seat, or one without a player object, yields an empty name.
    const CPlayerModel* player = model.IsPlayerSitting(seat) ? model.GetPlayer(seat) : nullptr;
    return player ? player->GetNickname() : QString();
}

} // namespace

CGameSevenCards::CGameSevenCards(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameFactory(parent, controller, model)
{
    SetGameCards(kSevenCards);
    if (m_pGameModel)
        m_pGameModel->SetShowOtherPlayersBigCards(true);
}

void CGameSevenCards::PlayerCardsChanged(quint8 seat)
{
    // Only my own cards feed the hand-strength text, so changes at other seats need no new rating.
    if (IsMySeat(seat))
        ShowBestHand(seat);
}

void CGameSevenCards::PlayerExchangedCards(quint8 seat, quint8 count)
{
    Q_UNUSED(seat)
    Q_UNUSED(count)
}

GameDefines::CardDisplayType CGameSevenCards::GetDefaultCardDisplayType()
{
    return CDT_SEVEN_CARDS;
}

void CGameSevenCards::UpdateWinningCards() {}

quint32 CGameSevenCards::GetBestHighHand(quint8 c0, quint8 c1, quint8 c2, quint8 c3, quint8 c4, quint8 c5, quint8 c6,
                                         quint8 community, CHandEvaluator::HandStrength* best)
{
    // A community value of 17 replaces c6, while 255 leaves c6 in place. GetBestLowHand must keep
    // the same rule, or the high and the low hand would be rated from different cards.
    const quint8 seventh = community < 52 ? community : c6;
    return CHandEvaluator::GetBestHighHandOfSeven(c0, c1, c2, c3, c4, c5, seventh, best);
}

quint32 CGameSevenCards::GetBestLowHand(quint8 c0, quint8 c1, quint8 c2, quint8 c3, quint8 c4, quint8 c5, quint8 c6,
                                        quint8 community, CHandEvaluator::HandStrength* best)
{
    const quint8 seventh = community < 52 ? community : c6;
    return BestOfSeven(CHandEvaluator::GetLowHandStrength, {c0, c1, c2, c3, c4, c5, seventh}, best);
}

void CGameSevenCards::ShowBestHand(quint8 seat)
{
    if (!BeginBestHand(seat))
        return;
    CGameModel* m = m_pGameModel;
    CTranslationItem message;
    if (m->HasPlayerState(seat, PS_IN_HAND)) {
        quint8 c[kSevenCards];
        for (quint8 slot = 0; slot < kSevenCards; ++slot)
            c[slot] = m->GetPlayerCard(seat, slot);
        // The community card counts beside the seven slots, so six own cards plus a known
        // community card also reach the seven that the marks require.
        const quint8 community = m->GetTableCard(CommunityCard);
        // A face-down card counts as unknown.
        const int known = int(std::count_if(std::begin(c), std::end(c), IsKnownCard)) + (IsKnownCard(community) ? 1 : 0);
        if (known >= 5) {
            CHandEvaluator::HandStrength best;
            const quint32 value = GetBestHighHand(c[0], c[1], c[2], c[3], c[4], c[5], c[6], community, &best);
            message = CHandEvaluator::GetHighStrengthTranslation(value);
            if (known == kSevenCards)
                MarkBestCards(seat, best);
        } else if (known >= UnfinishedHandMinimum()) {
            CHandEvaluator::HandStrength unfinished;
            // Only the first four slots matter here. When the subclass sets the minimum at three,
            // c[3] may still be unknown and is passed on as it is.
            CHandEvaluator::GetUnfinishedHighHandStrength(&unfinished, c[0], c[1], c[2], c[3]);
            message = CHandEvaluator::GetUnfinishedHighHandTranslation(&unfinished);
        }
    }
    SetMyHandMessage(message);
}

void CGameSevenCards::DealStreet(const SDealPacket& deal, quint8 slot)
{
    // Each record holds the cards a seat had before this street, the same before and after,
    // because the new card comes from the packet and not from the model. For slot 3 that means
    // slots 0 to 2, which must already be in the model; for slot 0 nothing is copied.
    DealCardStruct flights[CGameModel::MaxSeats];
    for (quint8 seat = 0; seat < CGameModel::MaxSeats; ++seat) {
        flights[seat].seat = seat;
        for (quint8 known = 0; known < slot; ++known) {
            flights[seat].cardsBefore[known] = m_pGameModel->GetPlayerCard(seat, known);
            flights[seat].cardsAfter[known] = m_pGameModel->GetPlayerCard(seat, known);
        }
    }
    // The server puts each seat's new card first in its block.
    DealCircuit(deal, flights, slot, 0);
}

void CGameSevenCards::SetAllCards(const SDealPacket& deal)
{
    for (quint8 seat = 0; seat < DealSeatCount(); ++seat) {
        // All seven slots are written, including those without a card, so nothing from an earlier
        // state remains. The dialog is told once per seat, after the last slot, and so never sees
        // a half-filled hand.
        for (quint8 slot = 0; slot < kSevenCards; ++slot)
            m_pGameModel->SetPlayerCard(seat, slot, deal.SeatCard(seat, slot));
        if (Dialog())
            Dialog()->emit_UpdatePlayerCards(seat);
    }
}

bool CGameSevenCards::CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values)
{
    if (move == MT_SHOW || move == MT_SHOW_SHUFFLED) {
        quint8 shown[10] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        for (int i = 0; i < kSevenCards; ++i)
            shown[i] = CardOfValue(values, i);
        // Slots 0 to 6 come from the move's values, but the community card comes from the model.
        // It gets its own place in shown, so the line receives it next to the player's seven
        // cards, while GetBestHighHand puts it in place of shown[6] for the rating. The last two
        // entries stay 255.
        shown[7] = m_pGameModel ? m_pGameModel->GetTableCard(CommunityCard) : CGameModel::NoCard;
        const quint32 best = GetBestHighHand(shown[0], shown[1], shown[2], shown[3], shown[4], shown[5], shown[6],
                                             shown[7], nullptr);
        AddShowsLine(seat, best, shown);
        return true;
    }
    return AddMoveWithoutTextLine(move, seat);
}

quint8 CGameSevenCards::MyCard(quint8 slot) const
{
    // Without a seat or a model the result is NoCard, so callers need only test whether the card
    // is known.
    const quint8 mySeat = MySeat();
    return mySeat != CGameModel::NoSeat && m_pGameModel ? m_pGameModel->GetPlayerCard(mySeat, slot)
                                                        : CGameModel::NoCard;
}

void CGameSevenCards::SetOwnCardsText(CTranslationItem* item, const quint8 (&c)[10])
{
    // Fills two of the three placeholders. #name# is left open on purpose for the caller: the
    // street lines set it for each listed seat, while the seventh-street line leaves it to the
    // seat passed with the line.
    item->SetPlaceholder(QStringLiteral("#dealto#"), QStringLiteral("DEALTTO"), QStringLiteral("CORE"));
    item->SetPlaceholder(QStringLiteral("#cards#"),
                         CHandEvaluator::GetChatCardsShort(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]));
}

void CGameSevenCards::AddSeatsStreetLine(const QString& key, const QString& historyTitle, quint8 seat,
                                         quint8 listedSlot, quint8 firstSlot, quint8 lastSlot)
{
    CTranslationItem item;
    QString text = QStringLiteral("#msg#");
    item.SetPlaceholder(QStringLiteral("#msg#"), key, QStringLiteral("PKRT"));
    QString history = historyTitle;
    for (quint8 s = 0; m_pGameModel && s < DealSeatCount(); ++s) {
        // NoCard in the listed slot means the seat got no card on this street. A face-down card is
        // a different value and passes this test; it is dealt with by the open flag below.
        if (m_pGameModel->GetPlayerCard(s, listedSlot) == CGameModel::NoCard)
            continue;
        quint8 c[10] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        bool open = false;
        for (quint8 slot = firstSlot; slot <= lastSlot; ++slot) {
            // Cards are packed from the front, so slot 5 on its own lands in c[0]. The range from
            // firstSlot to lastSlot must therefore not exceed the ten entries. One open card is
            // enough to list the seat, and its face-down cards are then passed along too.
            c[slot - firstSlot] = m_pGameModel->GetPlayerCard(s, slot);
            open = open || IsKnownCard(c[slot - firstSlot]);
        }
        // A seat dealt only face-down cards here has nothing to list.
        if (!open)
            continue;
        const QString name = SeatName(*m_pGameModel, s);
        // The seat number keeps the placeholders apart. If seats 1 and 4 are listed, the text
        // grows to #msg#, #ply1# and #ply4# on separate lines, each replaced by its own nested
        // item.
        const QString placeholder = QStringLiteral("#ply%1#").arg(s);
        CTranslationItem line;
        line.SetText(QStringLiteral("#dealto# #name# [ #cards# ]"));
        SetOwnCardsText(&line, c);
        line.SetOutsidePlaceholder(QStringLiteral("#name#"), name);
        text += QLatin1Char('\n') + placeholder;
        item.SetPlaceholder(placeholder, line);
        history += QLatin1String("\nDealt to ") + DealerTexts::HistoryName(name) + QLatin1String(" [ ") +
                   CHandEvaluator::GetHistoryCards(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]) +
                   QLatin1String(" ]");
    }
    // The text is set last because the loop adds a placeholder for each listed seat. With no such
    // seat, or no model, only the heading remains.
    item.SetText(text);
    AddDealerLine(CT_DEALER_NORMAL, seat, item, history);
}

void CGameSevenCards::AddSeventhStreetLine(quint8 seat, const QString& separator)
{
    CTranslationItem item;
    item.SetText(QStringLiteral("#msg#"));
    item.SetPlaceholder(QStringLiteral("#msg#"), QStringLiteral("CHAT_DEALINGRIVER_7CARD"), QStringLiteral("PKRT"));
    QString history = QStringLiteral("** Dealing River **");
    const quint8 card = MyCard(6);
    if (IsKnownCard(card)) {
        item.SetText(QStringLiteral("#msg#") + separator + QStringLiteral("#dealto# #name# [ #cards# ]"));
        SetOwnCardsText(&item, {card, 255, 255, 255, 255, 255, 255, 255, 255, 255});
        history += QLatin1String("\nDealt to #name# [ ") +
                   CHandEvaluator::GetHistoryCards(card, 255, 255, 255, 255, 255, 255, 255, 255, 255) +
                   QLatin1String(" ]");
    }
    AddDealerLine(CT_DEALER_NORMAL, seat, item, history);
}

bool CGameSevenCards::CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values)
{
    switch (type) {
    // Listing depends on slot 2, the last of the three cards, but slots 0 to 2 are shown. A seat
    // with two face-down cards is thus still listed for its open third one.
    case CMT_DEALING_DOWN_CARDS:
        AddSeatsStreetLine(QStringLiteral("CHAT_DEALINGDOWNCARDS"), QStringLiteral("** Dealing down cards **"), seat, 2,
                           0, 2);
        return true;
    // From here to 6th street each line shows one card, in the slot one below the street's number:
    // 4th street is slot 3, 6th street is slot 5.
    case CMT_DEALING_4TH_STREET:
        AddSeatsStreetLine(QStringLiteral("CHAT_DEALING4THSTREET"), QStringLiteral("** Dealing 4th Street **"), seat, 3,
                           3, 3);
        return true;
    case CMT_DEALING_5TH_STREET:
        AddSeatsStreetLine(QStringLiteral("CHAT_DEALING5THSTREET"), QStringLiteral("** Dealing 5th Street **"), seat, 4,
                           4, 4);
        return true;
    case CMT_DEALING_6TH_STREET:
        AddSeatsStreetLine(QStringLiteral("CHAT_DEALING6THSTREET"), QStringLiteral("** Dealing 6th Street **"), seat, 5,
                           5, 5);
        return true;
    case CMT_DEALING_7TH_STREET: AddSeventhStreetLine(seat, QStringLiteral("\n")); return true;
    case CMT_DEALING_COMMUNITY: {
        // The card is taken from the message's values and not from the model, so this line does
        // not depend on the table card being set already.
        const quint8 card = CardOfValue(values, 0);
        CTranslationItem item;
        item.SetTranslationKey(QStringLiteral("CHAT_DEALINGCOMMUNITY"), QStringLiteral("PKRT"));
        item.SetPlaceholder(QStringLiteral("#card#"), CHandEvaluator::GetChatCardShort(card));
        const QString history =
            QLatin1String("** Dealing River to Community ** [ ") +
            CHandEvaluator::GetHistoryCards(card, 255, 255, 255, 255, 255, 255, 255, 255, 255) + QLatin1String(" ]");
        AddDealerLine(CT_DEALER_DETAIL, seat, item, history);
        return true;
    }
    default: break;
    }
    // Types from 44 up that have no case above get an empty detail line and count as handled. Type
    // 43 and below without a case return false, with no line added.
    if (int(type) > 43) {
        AddDealerLine(CT_DEALER_DETAIL, seat, CTranslationItem(), QString());
        return true;
    }
    return false;
}
