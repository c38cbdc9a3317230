// The packets about single players: a seat's move, the request that I act,
// a seat's state and details, the loss of my seat, extra move time and the
// waiting-list answer. Each handler reads its whole layout first and
// changes the model only when all of it was there.

#include "CDealer.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CPlayerModel.h"
#include "CSettings.h"
#include "CStatisticsManager.h"
#include "CStatisticsModel.h"
#include "CTableDialogController.h"
#include "CUserInfo.h"
#include "EngineLog.h"
#include "EnginePackets.h"
#include "GamePackets.h"
#include "MoneySum.h"
#include "TableComposition.h"

#include <algorithm>

using namespace GameDefines;
using namespace EnginePackets;

namespace {

// Turns a caption key into translated text. A move without a caption passes a null key and gets an
// empty string, so ProcessPlayerMove can call this for every move it handles, known or not.
QString Caption(const char* key, const char* area)
{
    if (!key)
        return QString();
    CTranslationItem item;
    item.SetTranslationKey(QLatin1String(key), QLatin1String(area));
    return item.GetTranslatedText();
}

// Copies every card place of a seat into an array, which must hold MaxPlayerCards entries. The
// card flights are built from two such copies, one taken before the model changes and one after.
void SeatCards(const CGameModel& model, quint8 seat, quint8* cards)
{
    for (quint8 slot = 0; slot < CGameModel::MaxPlayerCards; ++slot)
        cards[slot] = model.GetPlayerCard(seat, slot);
}

} // namespace

// Takes the chips a single move puts in, not the seat's total bet. A call of 30 on top of 20
// already bet is booked as 30.
void CGameInterface::AddBetToStatistics(quint8 seat, quint32 amount)
{
    if (IsMySeat(seat))
        CStatisticsManager::GetInstance()->GetStatisticsModel(m_pGameModel->GetTableID())->AddBet(amount);
}

// Checks both seats before touching the model, then lets the switch book the move's chips and
// cards. A shared tail follows for all moves: move ID, dealer message, caption, busted flag,
// pre-actions and the next player. Returning false means the packet was not taken.
bool CGameInterface::ProcessPlayerMove(const QByteArray& packet)
{
    const quint32 tag = TagAt(packet, InnerTagOffset);
    if (!m_pGameModel || (tag != KvTag("PLMV") && tag != KvTag("SIPM")))
        return false;
    GamePackets::SPlayerMove read;
    if (!GamePackets::ReadPlayerMove(packet, read))
        return false;
    const quint32 moveId = read.moveId;
    const quint8 seat = read.seat;
    const quint8 next = read.next;
    const MoveType move = MoveType(read.move);
    quint32* words = read.words;
    if (!m_pGameModel->IsValidSeat(seat))
        return Refuse("PLMV", packet, "no such seat");
    // NoSeat is a legal answer here and means nobody follows, so only other values have to name a
    // real seat.
    if (next != CGameModel::NoSeat && !m_pGameModel->IsValidSeat(next))
        return Refuse("PLMV", packet, "no such next seat");

    CGameModel* m = m_pGameModel;
    CTableDialogController* d = Dialog();
    CStatisticsModel* stats = CStatisticsManager::GetInstance()->GetStatisticsModel(m->GetTableID());
    const bool mine = IsMySeat(seat);
    const quint32 w0 = words[0];
    const quint32 w1 = words[1];
    auto moneyChanged = [&]() {
        if (Dialog()) {
            Dialog()->emit_PlayerMoneyChanged(seat);
            Dialog()->emit_UpdatePlayerBet(seat);
        }
    };
    // Both card arrays of the struct must be filled before this runs, because the flight is
    // described by their difference.
    auto flyToDealer = [&](const DealCardStruct& deal) {
        PlayerCardsChanged(seat);
        EmitDealFlight(&CTableDialogController::emit_MoveCardsToDealer, deal);
    };
    // Starts the list of bets afresh with one entry at index 0. Raises then add their totals
    // behind it, and the cap is worked out from the last two entries.
    auto openBets = [&](quint32 bet) {
        m->SetCurrentBetsCount(1);
        m->SetCurrentBet(0, bet);
    };
    // Has to run before ResetPlayerCards, since it copies from the places that the reset empties.
    // It writes to the one set of folded cards the model keeps for me, so it is called for my seat
    // only.
    auto keepMyFoldedCards = [&]() {
        for (quint8 slot = 0; slot < CGameModel::MaxPlayerCards; ++slot)
            m->SetPlayerFoldedCard(slot, m->GetPlayerCard(seat, slot));
    };
    auto stopMyCardSelection = [&]() {
        if (mine && m->IsPlayerCardSelectionEnabled(seat)) {
            m->SetPlayerCardSelectionEnabled(seat, false);
            if (d)
                d->emit_UpdatePlayerCardSelectionMode(seat);
        }
    };
    // Clears the in-hand bit alone; the seat's other state bits stay as they are.
    auto leaveHand = [&]() { m->SetPlayerState(seat, m->GetPlayerState(seat) & ~PlayerStates(PS_IN_HAND)); };

    const char* captionKey = nullptr;
    const char* captionArea = "PKRT";
    // Codes from 200 up change no chips or cards here. They take their caption from another
    // translation area, and those other than winner and loser get an empty one, but they still run
    // through the shared tail below.
    if (move >= 200) {
        captionArea = "CORE";
        if (move == MT_WINNER)
            captionKey = "WINNER";
        else if (move == MT_LOSER)
            captionKey = "LOSER";
    } else {
        switch (move) {
        // The order matters: the cards are copied for the flight first, then mine are kept as
        // folded cards, and only then are the places reset.
        case MT_FOLD: {
            captionKey = "PLAYERACTION_FOLD";
            leaveHand();
            DealCardStruct deal;
            deal.seat = seat;
            SeatCards(*m, seat, deal.cardsBefore);
            if (mine)
                keepMyFoldedCards();
            stopMyCardSelection();
            m->ResetPlayerCards(seat);
            // For my seat the end of the flight is read from the folded cards, because my places
            // have just been reset. For another seat it is whatever the reset left there.
            for (quint8 slot = 0; slot < CGameModel::MaxPlayerCards; ++slot)
                deal.cardsAfter[slot] = mine ? m->GetPlayerFoldedCard(slot) : m->GetPlayerCard(seat, slot);
            flyToDealer(deal);
            if (mine)
                stats->AddFold(m->GetGameState());
            break;
        }
        case MT_CHECK: captionKey = "PLAYERACTION_CHECK"; break;
        case MT_CALL: {
            captionKey = "PLAYERACTION_CALL";
            // The amount is what the caller adds, not the new total. With 20 bet and 180 in front,
            // a call of 30 gives a bet of 50 and leaves 150.
            m->SetPlayerBet(seat, MoneySum::Add(m->GetPlayerBet(seat), w0));
            m->SetPlayerMoney(seat, MoneySum::Sub(m->GetPlayerMoney(seat), w0));
            const GlobalDefines::TableType type = m->GetTableType();
            // In tournament first rounds with a single bet on the list, the bet to match is
            // replaced by the caller's new total. An opening entry of 60 becomes 100 once a
            // caller's bet stands at 100.
            if ((type == GlobalDefines::TT_TOURNAMENT || type == GlobalDefines::TT_SITANDGO) &&
                m->GetCurrentBetsCount() == 1 && m->GetGameState() == GS_ROUND_1)
                m->SetCurrentBet(0, m->GetPlayerBet(seat));
            moneyChanged();
            AddBetToStatistics(seat, w0);
            break;
        }
        case MT_BET:
        case MT_BET_D:
        case MT_BET_ALT:
            captionKey = "PLAYERACTION_BET";
            // The cap grows by the bet, while the seat's bet is set rather than added to, unlike a
            // call or raise. With a cap of 0, a bet of 40 gives cap 40, seat bet 40 and a list
            // holding just 40.
            m->SetCurrentBetCap(MoneySum::Add(m->GetCurrentBetCap(), w0));
            m->SetPlayerBet(seat, w0);
            m->SetPlayerMoney(seat, MoneySum::Sub(m->GetPlayerMoney(seat), w0));
            openBets(m->GetPlayerBet(seat));
            // A bet, a raise or a completed bring-in opens the pre-actions again. The flag must be
            // set before the tail, which clears it if the move was mine and then may set up the
            // pre-action buttons.
            m_bPreActionsAllowed = true;
            moneyChanged();
            AddBetToStatistics(seat, w0);
            break;
        case MT_RAISE:
        case MT_RAISE_D:
        case MT_RAISE_ALT: {
            captionKey = "PLAYERACTION_RAISE";
            m->SetPlayerBet(seat, MoneySum::Add(m->GetPlayerBet(seat), w0));
            m->SetPlayerMoney(seat, MoneySum::Sub(m->GetPlayerMoney(seat), w0));
            // The list takes the seat's total after the raise, not the chips added, so that
            // neighbouring entries differ by the size of the raise.
            m->AddCurrentBet(m->GetPlayerBet(seat));
            const quint8 count = m->GetCurrentBetsCount();
            // Two entries are needed for a difference; with fewer, count - 2 would wrap round as a
            // byte. Example: the list holds 20 and the cap is 20. A seat with no bet raises with
            // 60, the list becomes 20, 60 and the cap rises by 40 to 60.
            if (count < 2)
                m->SetCurrentBetCap(0);
            else
                m->SetCurrentBetCap(MoneySum::Add(m->GetCurrentBetCap(),
                                         MoneySum::Sub(m->GetCurrentBet(quint8(count - 1)), m->GetCurrentBet(quint8(count - 2)))));
            m_bPreActionsAllowed = true;
            moneyChanged();
            AddBetToStatistics(seat, w0);
            break;
        }
        case MT_POST_BB:
        case MT_POST_SB:
            captionKey = move == MT_POST_BB ? "PLAYERACTION_BB" : "PLAYERACTION_SB";
            // Blinds set the cap and restart the list instead of adding to them. When 5 is posted
            // and then 10, the list holds just 10 and the cap is 10.
            m->SetCurrentBetCap(w0);
            m->SetPlayerBet(seat, w0);
            m->SetPlayerMoney(seat, MoneySum::Sub(m->GetPlayerMoney(seat), w0));
            openBets(w0);
            moneyChanged();
            AddBetToStatistics(seat, w0);
            break;
        case MT_POST_BBSB:
            captionKey = "PLAYERACTION_BBSB";
            m->SetCurrentBetCap(w0);
            m->SetPlayerBet(seat, w0);
            // The first amount counts as the seat's bet, the second goes straight to pot 0, and
            // both leave the seat's money. Posting 10 and 5 takes 15 from the money, sets the bet
            // to 10, adds 5 to the pot and books 15 in the statistics.
            m->SetPlayerMoney(seat, MoneySum::Sub(m->GetPlayerMoney(seat), MoneySum::Add(w0, w1)));
            openBets(w0);
            m->AddToPot(0, w1);
            moneyChanged();
            if (d)
                d->emit_UpdatePot(0);
            AddBetToStatistics(seat, MoneySum::Add(w0, w1));
            break;
        case MT_POST_ANTE:
        case MT_BRINGIN:
        case MT_COMPLETE:
            captionKey = move == MT_POST_ANTE ? "PLAYERACTION_ANTE"
                         : move == MT_BRINGIN ? "PLAYERACTION_BRINGIN"
                                              : "PLAYERACTION_COMPLETETO";
            // These moves restart the bet list like the blinds but leave the cap as it was.
            m->SetPlayerBet(seat, w0);
            m->SetPlayerMoney(seat, MoneySum::Sub(m->GetPlayerMoney(seat), w0));
            openBets(w0);
            if (move == MT_COMPLETE)
                m_bPreActionsAllowed = true;
            moneyChanged();
            AddBetToStatistics(seat, w0);
            break;
        case MT_SHOW:
        case MT_SHOW_SHUFFLED:
            // The loop ends at the smaller of the table's card count and the model's places. Each
            // word from the packet is narrowed to a one-byte card.
            for (quint8 slot = 0; slot < std::min<int>(m->GetMaxPlayerCards(), CGameModel::MaxPlayerCards); ++slot)
                m->SetPlayerCard(seat, slot, quint8(words[slot]));
            PlayerCardsChanged(seat);
            if (d)
                d->emit_UpdatePlayerCards(seat);
            break;
        case MT_MUCK_SHOWN:
        case MT_MUCK_HIDDEN:
        case MT_MUCK:
            leaveHand();
            // My own cards go to the folded cards whichever kind of muck this is. For another seat
            // the kind decides: a shown muck puts the packet's cards on the places, the others
            // empty them.
            if (mine) {
                keepMyFoldedCards();
                m->ResetPlayerCards(seat);
            } else if (move == MT_MUCK_SHOWN) {
                for (quint8 slot = 0; slot < CGameModel::MaxPlayerCards; ++slot)
                    m->SetPlayerCard(seat, slot, quint8(words[slot]));
            } else {
                m->ResetPlayerCards(seat);
            }
            PlayerCardsChanged(seat);
            if (d)
                d->emit_UpdatePlayerCards(seat);
            break;
        // Moves no chips and has no caption. The table message is cleared, and the chat line gets
        // the first DealerValueCount words of the packet as its values.
        case MT_DECK_CUT: {
            m->SetDeckCutPosition(quint8(w0));
            m->SetTableMessage(QString());
            if (d) {
                d->emit_UpdateDeckCut();
                d->emit_TableMessageChanged();
            }
            quint32 values[DealerValueCount] = {};
            std::copy(words, words + DealerValueCount, values);
            CreateDealerChatMessage(CMT_DECK_CUT, seat, values);
            break;
        }
        // The first word is the number of cards changed. Zero means standing pat: the flight is
        // skipped, but the sent draw is still cleared for my seat and PlayerExchangedCards still
        // hears of the zero.
        case MT_CHANGE_CARDS: {
            const quint8 n = quint8(w0);
            captionKey = n == 0 ? "BUTTONS_STANDPAT" : "BUTTONS_CHANGECARDS";
            if (n > 0) {
                DealCardStruct deal;
                deal.seat = seat;
                SeatCards(*m, seat, deal.cardsBefore);
                // The end of the flight starts as a copy of its beginning, so only the places
                // emptied in the loop differ.
                std::copy(deal.cardsBefore, deal.cardsBefore + CGameModel::MaxPlayerCards, deal.cardsAfter);
                // My discards can lie at any place, so all of mine are looked through. For another
                // seat only the count is known, and its first n places stand for the cards
                // changed.
                const int changeable = mine ? std::min<int>(m->GetMaxPlayerCards(), CGameModel::MaxPlayerCards)
                                       : std::min<int>(n, CGameModel::MaxPlayerCards);
                // My places are the cards my draw sent, whatever is selected now.
                QList<quint8> sent = m_lstSentDiscards;
                for (quint8 slot = 0; slot < changeable; ++slot) {
                    if (mine && m_bDrawSent) {
                        // Each match uses up one entry of the local list. If 12 and 40 were sent
                        // and my places hold 12, 7 and 40, the first and third are emptied and the
                        // 7 stays. The member list is untouched until after the loop.
                        if (!sent.removeOne(m->GetPlayerCard(seat, slot)))
                            continue;
                    } else if (mine && !m->IsPlayerCardSelected(seat, slot)) {
                        continue;
                    }
                    deal.cardsAfter[slot] = CGameModel::NoCard;
                    m->SetPlayerCard(seat, slot, CGameModel::NoCard);
                }
                flyToDealer(deal);
            }
            // Cleared after standing pat too, so that a later draw is not matched against the
            // cards of this one.
            if (mine) {
                m_bDrawSent = false;
                m_lstSentDiscards.clear();
            }
            PlayerExchangedCards(seat, n);
            break;
        }
        // A fold whose bet goes to the pot at once. My cards stay on their places, unlike a plain
        // fold, so for my seat the flight begins and ends with the same cards.
        case MT_FOLD_TO_POT: {
            captionKey = "PLAYERACTION_FOLD";
            leaveHand();
            // The bet must be added to the pot before it is set to zero on the next line, or the
            // chips would vanish from the display.
            m->AddToPot(0, m->GetPlayerBet(seat));
            m->SetPlayerBet(seat, 0);
            DealCardStruct deal;
            deal.seat = seat;
            SeatCards(*m, seat, deal.cardsBefore);
            stopMyCardSelection();
            if (!mine)
                m->ResetPlayerCards(seat);
            SeatCards(*m, seat, deal.cardsAfter);
            if (d) {
                d->emit_UpdatePlayerBet(seat);
                d->emit_UpdatePot(0);
            }
            flyToDealer(deal);
            break;
        }
        default: break;
        }
    }

    // Booked for every move, also those the client does not know.
    m->SetMoveID(moveId);
    // Comes after the switch, so the model already holds the new bets and money when the message
    // is made.
    CreateDealerMessageForMove(move, seat, words);
    if (Dialog())
        Dialog()->emit_PlayerAction(seat, move, Caption(captionKey, captionArea));
    // Judged after the chips are booked. It also marks a seat that has just put its last chips in,
    // since only the money left in front counts.
    if (m->IsPlayerSitting(seat) && m->GetPlayerMoney(seat) == 0)
        m->SetPlayerState(seat, m->GetPlayerState(seat) | PS_BUSTED);
    // My turn is over, so the stored pre-action goes as well; otherwise it could answer my next
    // move request.
    if (IsMySeat(seat)) {
        SetActionButtons();
        m_bPreActionsAllowed = false;
        m_ePreAction = ABT_PRE_NONE;
        m_ulPreActionValue = 0;
    }
    // The move request that follows makes me the current player.
    if (next == CGameModel::NoSeat || next != MySeat()) {
        // No time is known yet, hence the zero; the move request brings the seconds. The current
        // player is set before the pre-action buttons are worked out.
        SetCurrentPlayer(next, 0);
        SetPreActionButtons();
    }
    CheckForAllInPlayer();
    UpdateFoldAnyBet();
    return true;
}

// Books the move ID and the current player for any valid seat, but goes on only for mine. There a
// stored pre-action may answer at once; failing that, the buttons are shown and auto-play, if
// enabled, gets its timer.
bool CGameInterface::ProcessPlayerMoveRequest(const QByteArray& packet)
{
    if (!m_pGameModel || TagAt(packet, InnerTagOffset) != KvTag("RQMV"))
        return false;
    GamePackets::SMoveRequest request;
    if (!GamePackets::ReadMoveRequest(packet, request))
        return false;
    const quint32 moveId = request.moveId;
    const quint8 seat = request.seat;
    ActionButtonsStruct set;
    set.area = AAT_ACTION;
    set.type1 = ActionButtonType(request.types[0]);
    set.value1 = request.values[0];
    set.type2 = ActionButtonType(request.types[1]);
    set.value2 = request.values[1];
    set.type3 = ActionButtonType(request.types[2]);
    set.value3 = request.values[2];
    set.type4 = ActionButtonType(request.types[3]);
    set.value4 = request.values[3];
    set.sliderVisible = request.sliderVisible;
    set.sliderMin = request.sliderMin;
    set.sliderMax = request.sliderMax;
    set.sliderExtra = request.sliderExtra;
    const quint8 seconds = request.seconds;
    const quint16 timeBank = request.timeBank;
    if (!m_pGameModel->IsValidSeat(seat))
        return Refuse("RQMV", packet, "no such seat");

    CGameModel* m = m_pGameModel;
    const GameState state = m->GetGameState();
    // The packet carries the buttons and the slider; blinds, round, money and limit type are
    // filled in from the model.
    set.smallBlind = m->GetSmallBlind();
    set.bigBlind = m->GetBigBlind();
    set.afterFirstRound = state > GS_ROUND_1;
    set.moneyType = m->GetMoneyType();
    set.limitType = m->GetLimitType();
    // While blinds are posted and at showdown no time bank is offered, whatever the packet says.
    set.timeBankSeconds = (state == GS_POSTING || state == GS_SHOWDOWN) ? 0 : timeBank;

    m->SetMoveID(moveId);
    // Has to be cleared before the pre-action check below, which may click a button for this very
    // request.
    m_bMoveAnswered = false;
    SetCurrentPlayer(seat, seconds);
    // Buttons, pre-actions and auto-play answer only a request for my own
    // seat; an observer or another seat's request sends nothing.
    if (!IsMySeat(seat)) {
        qCDebug(lcTableEngine) << "move request for seat" << int(seat) << "is not mine; not answered";
        return true;
    }
    set.neededSelectedCards = GetNeededSelectedCardsCount();
    set.selectedCards = quint8(m->GetCurrentSelectedCardsCount(seat));
    // With a card change as third button, the second becomes standing pat. This is done before the
    // arrays are filled, so the pre-action check and the displayed buttons work from the same set.
    if (set.type3 == ABT_CHANGE_CARDS)
        set.type2 = ABT_STAND_PAT;

    // Both arrays run from the fourth button to the first and must keep the same order. If a
    // pre-action fits several buttons, the highest-numbered one wins.
    const ActionButtonType types[] = {set.type4, set.type3, set.type2, set.type1};
    const quint32 values[] = {set.value4, set.value3, set.value2, set.value1};
    for (int i = 0; i < 4; ++i) {
        if (CheckForPreAction(types[i], values[i], m_ePreAction, m_ulPreActionValue)) {
            // Returning here means the buttons are not shown and no auto-play timer is started for
            // this request.
            ActionButtonClicked(types[i], values[i]);
            return true;
        }
    }

    EmitButtons(set);
    UpdateTablePopup();
    CSettings* settings = CSettings::GetInstance();
    if (settings->GetAutoPlayEnabled()) {
        // The move is worked out from this request's buttons before the timer starts. The delay
        // takes the current player's time into account, so SetCurrentPlayer must have run.
        CalculateAutoMove(set);
        m_AutoPlayTimer.start(PlayerActions::AutoPlayDelay(settings->GetAutoPlayTimeMin(),
                                                           settings->GetAutoPlayTimeMax(),
                                                           m->GetCurrentPlayerTime(), m_Random));
    }
    return true;
}

// Replaces the whole state of one seat, clearing the player first when the seat is emptied. The
// buttons and the beam check follow only if the seat was mine.
bool CGameInterface::ProcessPlayerChangedState(const QByteArray& packet)
{
    const quint32 tag = TagAt(packet, InnerTagOffset);
    if (!m_pGameModel || (tag != KvTag("PSTS") && tag != KvTag("SIPS")))
        return false;
    GamePackets::SPlayerState read;
    if (!GamePackets::ReadPlayerState(packet, read))
        return false;
    quint8 seat = read.seat;
    const quint16 state = read.state;
    if (seat == GamePackets::MySeatMarker)
        seat = MySeat();
    if (!m_pGameModel->IsValidSeat(seat))
        return Refuse("PSTS", packet, "no such seat");

    CGameModel* m = m_pGameModel;
    // Judged before the reset: an emptied seat of mine is no longer mine
    // afterwards, yet its buttons must go.
    const bool mine = IsMySeat(seat);
    // Compared as whole values: a state with PS_SEAT and further bits keeps its player. The reset
    // comes first so that the packet's state is what remains.
    if (state == 0 || state == PS_SEAT)
        m->ResetPlayer(seat);
    m->SetPlayerState(seat, state);
    if (Dialog())
        Dialog()->emit_PlayerStateChanged(seat);
    UpdateFoldAnyBet();
    if (mine) {
        if (MySeat() == CGameModel::NoSeat || m->GetCurrentPlayer() != MySeat())
            SetActionButtons();
        // Last: the seat request it may send can end this engine.
        CheckBeamState();
    }
    return true;
}

// The reason tag decides how much of the packet is used: the state alone, a reset of the seat, or
// the full details. The state is applied at the end in every case.
bool CGameInterface::ProcessPlayerChangedDetails(const QByteArray& packet)
{
    if (!m_pGameModel || TagAt(packet, InnerTagOffset) != KvTag("PLYD"))
        return false;
    GamePackets::SPlayerDetails details;
    if (!GamePackets::ReadPlayerDetails(packet, details))
        return false;
    const quint32 reason = details.reason;
    const quint8 seat = details.seat;
    const QString& nickname = details.nickname;
    const QString& info = details.info;
    const quint8 sex = details.sex;
    const quint16 cartoonAvatar = details.cartoonAvatar;
    const quint32 money = details.money;
    const quint16 state = details.state;
    const quint32 customAvatar = details.customAvatar;
    const quint8 rating = details.rating;
    const quint8 vipLevel = details.vipLevel;
    const quint32 bounty = details.bounty;
    if (!m_pGameModel->IsValidSeat(seat))
        return Refuse("PLYD", packet, "no such seat");

    CGameModel* m = m_pGameModel;
    const quint8 oldMySeat = MySeat();
    const GlobalDefines::TableType tableType = m->GetTableType();
    const bool tournamentKind = tableType == GlobalDefines::TT_TOURNAMENT || tableType == GlobalDefines::TT_SITANDGO;
    quint32 values[DealerValueCount] = {};

    if (reason == KvTag("JOIN") && !tournamentKind) {
        // Only the state below.
    } else if (reason == KvTag("LEFT")) {
        // The message gets only the seat number, so it has to be made while the player is still
        // there, before the reset.
        if (m->IsPlayerSitting(seat))
            CreateDealerChatMessage(CMT_PLAYER_LEFT, seat, values);
        m->ResetPlayer(seat);
    } else if (reason == KvTag("RSTF")) {
        CreateDealerChatMessage(CMT_PLAYER_RSTF, seat, values);
        m->ResetPlayer(seat);
    } else if (reason == KvTag("BEMP")) {
        // Another player's beam starts with their details left in place; for my own seat nothing
        // is started here.
        if (!IsMySeat(seat) && Dialog())
            Dialog()->emit_StartBeamAway(seat);
    } else {
        // Handles the remaining reasons, including a join at a tournament table. The player must
        // be set before GetPlayer, and a null answer just skips the personal details.
        m->SetPlayer(seat, nickname);
        if (CPlayerModel* player = m->GetPlayer(seat)) {
            player->SetInfoText(info);
            player->SetSex(sex);
            player->SetCartoonAvatar(cartoonAvatar);
            player->SetCustomAvatar(customAvatar);
            player->SetRating(rating);
            player->SetVipLevel(vipLevel);
        }
        m->SetPlayerMoney(seat, money);
        m->SetPlayerBounty(seat, bounty);
        CUserInfo* user = CUserInfo::GetInstance();
        // My seat is recognised by nickname. An empty one is ruled out so that a nameless seat
        // cannot match. This must come before the greeting below, which asks IsMySeat.
        if (user->IsLoggedIn() && !nickname.isEmpty() && nickname == user->GetNickname())
            m->SetMyPlayer(seat);
        if (reason == KvTag("BYIN")) {
            CreateDealerChatMessage(CMT_PLAYER_JOINED, seat, values);
            SpeakAction(IsMySeat(seat) ? CDealer::AS_GOOD_LUCK : CDealer::AS_NEW_PLAYER);
        } else if (reason == KvTag("RBUY")) {
            values[0] = money;
            CreateDealerChatMessage(CMT_PLAYER_REBUY, seat, values);
        } else if (reason == KvTag("RSTT")) {
            CreateDealerChatMessage(CMT_PLAYER_RSTT, seat, values);
            SpeakAction(CDealer::AS_NEW_PLAYER_FROM_OTHER_TABLE);
        }
    }

    // Set after any reset, so an emptied seat also ends with the state the packet gave.
    m->SetPlayerState(seat, state);
    if (Dialog())
        Dialog()->emit_PlayerStateChanged(seat);
    UpdateFoldAnyBet();
    if ((IsMySeat(seat) || seat == oldMySeat) && Dialog())
        Dialog()->emit_MyPlayerChanged();
    if (oldMySeat == CGameModel::NoSeat || oldMySeat == seat)
        SetActionButtons();
    UpdatePlayerToolTip(seat);
    // Last: whoever hears the request may end this engine.
    if (m->GetSeatCount() > 0 && m->GetCurrentPlayerCount() == m->GetSeatCount())
        RequestIsPlayerOnWaitingList();
    return true;
}

// Leaves the model unchanged: it only turns the packet into a message and passes on whether the
// table should close.
bool CGameInterface::ProcessPlayerLostSeat(const QByteArray& packet)
{
    if (!m_pGameModel || TagAt(packet, InnerTagOffset) != KvTag("PLST"))
        return false;
    PlayerActions::SLostSeat lost;
    quint32 followUp = 0;
    if (!PlayerActions::ReadLostSeat(packet, lost, followUp))
        return Refuse("PLST", packet, "shorter than its fields");

    CTranslationItem text;
    const bool told = PlayerActions::LostSeatText(lost, MySeat() != CGameModel::NoSeat, text);
    // The box may close the table window, and this engine with it.
    TableComposition::TellLostSeat(m_pGameModel->GetTableID(), told ? &text : nullptr, followUp == KvTag("CLOS"));
    return true;
}

bool CGameInterface::ProcessPlayerMoveTimeChanged(const QByteArray& packet)
{
    if (!m_pGameModel || TagAt(packet, InnerTagOffset) != KvTag("PMTC"))
        return false;
    GamePackets::SMoveTime read;
    if (!GamePackets::ReadMoveTime(packet, read))
        return false;
    const quint8 seat = read.seat;
    const quint16 seconds = read.seconds;
    // NoSeat is accepted, since the time is added to the current player's and the seat is used
    // just for the chat line.
    if (seat != CGameModel::NoSeat && !m_pGameModel->IsValidSeat(seat))
        return Refuse("PMTC", packet, "no such seat");
    // The reader took no other kind.
    const ChatMessageType message = read.kind == KvTag("ADDC") ? CMT_DISCONNECT_REACT : CMT_TIMEBANK;

    // The time keeps 16 bits and stops at their top rather than wrapping
    // round to an early time-out.
    const quint32 time = quint32(m_pGameModel->GetCurrentPlayerTime()) + seconds;
    // With 65530 seconds left and 10 more, the sum of 65540 is cut to 65535; kept in 16 bits uncut
    // it would be 4.
    m_pGameModel->SetCurrentPlayerTime(quint16(std::min<quint32>(time, 0xFFFF)));
    // The chat line names the seconds granted, not the new total.
    quint32 values[DealerValueCount] = {seconds};
    CreateDealerChatMessage(message, seat, values);
    UpdateTablePopup();
    return true;
}

// This answer carries its tag at the very start of the packet, not at the inner offset the other
// handlers here use.
bool CGameInterface::ProcessIsPlayerOnWaitingList(const QByteArray& packet)
{
    if (!m_pGameModel || TagAt(packet, 0) != KvTag("IPWR"))
        return false;
    quint8 place = 0;
    if (!GamePackets::ReadWaitingListPlace(packet, place))
        return false;
    // A repeated answer with the same place changes nothing and does not rebuild the buttons, but
    // still counts as handled.
    if (place != m_pGameModel->GetWaitingListPosition()) {
        m_pGameModel->SetWaitingListPosition(place);
        SetActionButtons();
    }
    return true;
}
