/*
 * Works out what the player may do at the table and turns the choice into packets. While another
 * seat acts, MayOfferPreActions and AddStandardPreActions build the boxes and KeepChosenPreAction
 * carries an earlier tick into the new set; MatchesPreAction then compares the choice with a
 * button on offer. A click goes through ClickResult, whose move and value PlayerMovePacket
 * encodes. Auto-play, the countdown and the text for a lost seat are worked out here as well. The
 * functions keep no state and only read the model, so storing and sending the results is up to the
 * caller.
 */
#include "PlayerActions.h"

#include "CGameModel.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "EngineLog.h"
#include "MoneySum.h"
#include "GlobalsMoney.h"
#include "Tags.h"

#include <QRandomGenerator>

#include <algorithm>

using namespace GameDefines;

namespace PlayerActions {

namespace {

constexpr quint8 NoSeat = CGameModel::NoSeat;
constexpr int MoveWords = 10; // word 0 and the nine further words

// Being in the hand is not enough: a busted, sitting out or away seat gets no choices even while
// PS_IN_HAND is set. The seat must be a real one.
bool IsMyTurnAllowedState(const CGameModel& model, quint8 seat)
{
    return model.HasPlayerState(seat, PS_IN_HAND) && !(model.GetPlayerState(seat) & (PS_BUSTED | PS_SITTING_OUT | PS_AWAY));
}

quint32 LastCurrentBet(const CGameModel& model)
{
    // The last bet booked is taken as the one to match. The test for zero matters, since count - 1
    // would otherwise wrap to 255 as an index.
    const quint8 count = model.GetCurrentBetsCount();
    return count ? model.GetCurrentBet(quint8(count - 1)) : 0;
}

// Slot i (1 to 6) of a button set.
ActionButtonType& SlotType(ActionButtonsStruct& set, int i)
{
    // Returns a reference, so callers can assign to the slot. Slots count from 1; 0 or 7 would
    // index outside the array.
    ActionButtonType* types[] = {&set.type1, &set.type2, &set.type3, &set.type4, &set.type5, &set.type6};
    return *types[i - 1];
}

quint32& SlotValue(ActionButtonsStruct& set, int i)
{
    quint32* values[] = {&set.value1, &set.value2, &set.value3, &set.value4, &set.value5, &set.value6};
    return *values[i - 1];
}

CTranslationItem KeyItem(const char* key, const char* area)
{
    CTranslationItem item;
    item.SetTranslationKey(QLatin1String(key), QLatin1String(area));
    return item;
}

// From the blinds to the showdown: a seat's choices about the next hand
// wait until this one is over.
bool HandRuns(GameState state)
{
    // Relies on the numbering: 11 to 20 takes in the betting rounds, the draws (16 to 18) and the
    // showdown, while GS_GAME_STARTS_SOON (21) already lies outside.
    return state == GS_POSTING || (state >= GS_ROUND_1 && state <= GS_SHOWDOWN);
}

} // namespace

ActionButtonsStruct BaseButtons(const CGameModel& model, bool loggedIn)
{
    ActionButtonsStruct set;
    const quint8 me = model.GetMyPlayer();
    if (me != NoSeat) {
        const PlayerStates state = model.GetPlayerState(me);
        const PlayerStates sittingOut = PS_SEAT | PS_OCCUPIED | PS_SITTING_OUT;
        // Sitting out counts only with all three bits set (0x0B), whereas PS_AWAY is enough by
        // itself. Tested first, so an away player is not shown the big blind option.
        if ((state & sittingOut) == sittingOut || (state & PS_AWAY)) {
            set.area = AAT_ACTION;
            set.type1 = ABT_IM_BACK;
        } else if ((state & (PS_SEAT | PS_OCCUPIED)) == (PS_SEAT | PS_OCCUPIED) && (state & (PS_IN_GAME | PS_WAITING)) &&
                   !(state & PS_IN_HAND) && !((state & PS_IN_GAME) && HandRuns(model.GetGameState()))) {
            // Waiting for the big blind is a choice about the next hand: one
            // who plays this hand, or folded it, is offered it once it is
            // over; one waiting to come in is offered it at once.
            set.area = AAT_WAIT_FOR_BB;
            set.type1 = ABT_WAIT_FOR_BB_OPTION;
            // Here the value is the check state of the box, not an amount.
            set.value1 = (state & PS_WAIT_FOR_BB) ? 1 : 0;
        }
        // Seated players leave here, so the waiting list below is for those without a seat.
        return set;
    }
    const GlobalDefines::TableType tableType = model.GetTableType();
    if (tableType == GlobalDefines::TT_TOURNAMENT || tableType == GlobalDefines::TT_SITANDGO)
        return set;
    // Position 0 means not on the list. Asked before the join case, so a player who is waiting is
    // offered to leave and not to join again.
    if (model.GetWaitingListPosition() != 0) {
        set.area = AAT_ACTION;
        set.type1 = ABT_LEAVE_WAITINGLIST;
        set.value1 = model.GetWaitingListPosition();
    } else if (loggedIn && model.GetSeatCount() > 0 && model.GetCurrentPlayerCount() == model.GetSeatCount()) {
        // Joining is offered only when the seats are all taken; the test for a seat count above 0
        // keeps a table with 0 seats and 0 players from passing as full.
        set.area = AAT_ACTION;
        set.type1 = ABT_JOIN_WAITINGLIST;
    }
    return set;
}

bool MayOfferPreActions(const CGameModel& model, bool allowed)
{
    const quint8 me = model.GetMyPlayer();
    const quint8 current = model.GetCurrentPlayer();
    // The seat is tested for NoSeat before IsMyTurnAllowedState uses it as an index, so the order
    // of the conditions matters.
    return allowed && current != NoSeat && me != NoSeat && current != me && IsMyTurnAllowedState(model, me);
}

// What is still missing to the last bet: with 40 bet and 10 of mine in front it is 30. If mine is
// as high or higher the result is 0, as the unsigned difference would wrap. The player must have a
// seat.
quint32 AmountToCall(const CGameModel& model)
{
    const quint32 high = LastCurrentBet(model);
    const quint32 mine = model.GetPlayerBet(model.GetMyPlayer());
    return high > mine ? high - mine : 0;
}

// Fills the slots by fixed meaning: 1 fold, 2 check/fold, 3 check or call, 4 call any, 5 bet or
// raise, 6 raise any. KeepChosenPreAction follows a choice by these numbers, so moving a box to
// another slot means changing it too. Draw states (16 and up) add nothing.
void AddStandardPreActions(const CGameModel& model, ActionButtonsStruct& set)
{
    const GameState state = model.GetGameState();
    if (state < GS_ROUND_1 || state > GS_ROUND_5)
        return;
    const quint8 count = model.GetCurrentBetsCount();
    // No bets left once the round's cap is reached, however many the server
    // booked beyond it.
    const quint8 left = count < model.GetMaxBets() ? quint8(model.GetMaxBets() - count) : 0;
    const quint32 money = model.GetPlayerMoney(model.GetMyPlayer());
    const quint32 call = AmountToCall(model);

    // Slot 1 holds the fold box in each betting round; KeepChosenPreAction needs it there when
    // check/fold is no longer on offer.
    set.type1 = ABT_PRE_FOLD;
    if (call == 0) {
        set.type2 = ABT_PRE_CHECK_FOLD;
        set.type3 = ABT_PRE_CHECK;
    } else if (call >= money) {
        // With 50 left and 80 to call, the box offers an all-in call of 50, not the full 80.
        set.type3 = ABT_PRE_CALL_ALLIN;
        set.value3 = money;
    } else {
        set.type3 = ABT_PRE_CALL;
        set.value3 = call;
    }
    // With the cap reached, or nothing left after calling, fold, check and call are the only
    // choices, so slots 4 to 6 stay empty.
    if (left == 0 || money <= call)
        return;
    set.type4 = call == 0 ? ABT_PRE_CHECK_CALL_ANY : ABT_PRE_CALL_ANY;

    if (model.GetLimitType() == GlobalDefines::LT_FIXED_LIMIT) {
        // The lower stake applies in the first two betting rounds, the higher one from GS_ROUND_3
        // on.
        const quint32 stake = state >= GS_ROUND_3 ? model.GetStakesHigh() : model.GetStakesLow();
        // Without a stake there is no bet size to offer.
        if (stake == 0)
            return;
        // Stake plus what is missing: stake 20 with 10 to call gives 30. If the player has only
        // 25, the box becomes an all-in of 25.
        const quint32 r = MoneySum::Add(stake, call);
        if (count > 0) {
            set.type5 = ABT_PRE_RAISE;
            set.value5 = r;
            if (r >= money) {
                set.type5 = ABT_PRE_RAISE_ALLIN;
                set.value5 = money;
            } else if (left >= 2) {
                // Needs two bets left under the cap, the raise in slot 5 and at least one after
                // it.
                set.type6 = ABT_PRE_RAISE_ANY;
            }
        } else {
            set.type5 = ABT_PRE_BET;
            // Without a bet on the table there is nothing to call, so the amount equals the stake.
            set.value5 = r;
            if (r >= money) {
                set.type5 = ABT_PRE_BET_ALLIN;
                set.value5 = money;
            } else {
                set.type6 = ABT_PRE_BET_RAISE_ANY;
            }
        }
        return;
    }
    // Without a fixed limit, a standing bet leaves only fold and check or call; raise boxes are
    // not built.
    if (count > 0) {
        set.type4 = ABT_PRE_NONE; // no call-any once a bet stands
        return;
    }
    const quint32 pot = model.GetTotalPot();
    if (pot >= money) {
        // A bet of the pot that would take the whole stack is offered as all-in: pot 300 with 200
        // left gives 200.
        set.type5 = ABT_PRE_BET_ALLIN;
        set.value5 = money;
    } else {
        set.type5 = ABT_PRE_BET_POT;
        set.value5 = pot;
    }
}

// Carries a ticked box over to a freshly built set, changing both the set and the choice. The same
// box with the same amount stays ticked; otherwise three kinds of choice move on to a related slot
// and others are dropped. A call of 20 is thus given up once the call costs 40, so the player
// never pays more than was agreed to.
void KeepChosenPreAction(ActionButtonsStruct& set, SPreAction& chosen)
{
    // Needed because slot 4 may hold ABT_PRE_NONE with value 0, which would otherwise be ticked as
    // if it had been chosen.
    if (chosen.type != ABT_PRE_NONE) {
        for (int i = 1; i <= 6; ++i) {
            if (SlotType(set, i) == chosen.type && SlotValue(set, i) == chosen.amount) {
                set.checkedIndex = quint32(i);
                return;
            }
        }
    }
    int follow = 0;
    switch (chosen.type) {
    // After a bet, check/fold is gone from slot 2 and the choice becomes the plain fold of slot 1.
    case ABT_PRE_CHECK_FOLD: follow = 1; break;
    // Slot 3 holds the check or call box: when a bet of 30 arrives, the choice becomes a call of
    // 30 and is from then on bound to that amount.
    case ABT_PRE_CHECK_CALL_ANY: follow = 3; break;
    case ABT_PRE_BET_RAISE_ANY:
    // Slot 5 holds the concrete bet or raise, all-in or not, whose type and amount the choice
    // takes on.
    case ABT_PRE_COMPLETE_RAISE_ANY: follow = 5; break;
    default: break;
    }
    // A box the new set does not show cannot carry the choice.
    if (follow == 0 || SlotType(set, follow) == ABT_NONE) {
        chosen = SPreAction();
        return;
    }
    chosen.type = SlotType(set, follow);
    if (follow != 1) // the fold box keeps the amount
        chosen.amount = SlotValue(set, follow);
    set.checkedIndex = quint32(follow);
}

// Tells whether one button offered by the server fulfils the player's earlier choice. Choices with
// a fixed amount match only at that very amount: a ticked call of 20 does not accept a call of 60.
// The "any" choices ignore the amount.
bool MatchesPreAction(ActionButtonType offered, quint32 amount, const SPreAction& chosen, bool foldToAnyBet,
                      quint8 neededCards, int selectedCards)
{
    if (offered == ABT_NONE)
        return false;
    // Goes before the ticked box and accepts both buttons; FoldToAnyBetAnswer decides which of the
    // two fits the table.
    if (foldToAnyBet && (offered == ABT_CHECK || offered == ABT_FOLD))
        return true;
    const bool equal = amount == chosen.amount;
    switch (chosen.type) {
    case ABT_PRE_FOLD: return offered == ABT_FOLD;
    case ABT_PRE_CHECK_FOLD: return offered == ABT_CHECK || offered == ABT_FOLD;
    case ABT_PRE_CHECK: return offered == ABT_CHECK;
    case ABT_PRE_CALL:
    case ABT_PRE_CALL_ALLIN: return (offered == ABT_CALL || offered == ABT_CALL_ALLIN) && equal;
    case ABT_PRE_CHECK_CALL_ANY: return offered == ABT_CALL || offered == ABT_CHECK;
    case ABT_PRE_CALL_ANY: return offered == ABT_CALL || offered == ABT_CALL_ALLIN;
    case ABT_PRE_BET:
    case ABT_PRE_BET_ALLIN: return (offered == ABT_BET || offered == ABT_BET_ALLIN) && equal;
    case ABT_PRE_BET_POT: return offered == ABT_BET_POT && equal;
    case ABT_PRE_RAISE:
    case ABT_PRE_RAISE_ALLIN: return (offered == ABT_RAISE || offered == ABT_RAISE_ALLIN) && equal;
    case ABT_PRE_BET_RAISE_ANY:
    case ABT_PRE_RAISE_ANY: return offered == ABT_RAISE || offered == ABT_RAISE_ALLIN;
    case ABT_PRE_STAND_PAT: return offered == ABT_STAND_PAT;
    case ABT_PRE_CHANGE_CARDS: return offered == ABT_CHANGE_CARDS;
    case ABT_PRE_SHOW_CARDS:
        // A needed count of 0 or 255 takes any selection; otherwise the number must be met
        // exactly, so with 2 needed, 1 selected card does not match.
        return offered == ABT_SHOW_CARDS && (neededCards == 0 || neededCards == 255 || neededCards == selectedCards);
    case ABT_PRE_COMPLETE: return offered == ABT_COMPLETE && equal;
    case ABT_PRE_COMPLETE_RAISE_ANY:
        return offered == ABT_RAISE || offered == ABT_RAISE_ALLIN || offered == ABT_COMPLETE;
    default: return false;
    }
}

bool IsFoldToAnyBetVisible(const CGameModel& model, bool loggedIn)
{
    const quint8 me = model.GetMyPlayer();
    const GameState state = model.GetGameState();
    // Covers 12 to 15 only, so neither the first betting round nor a draw shows the option.
    return loggedIn && me != NoSeat && IsMyTurnAllowedState(model, me) && state >= GS_ROUND_2 && state <= GS_ROUND_5;
}

ActionButtonType FoldToAnyBetAnswer(const CGameModel& model)
{
    // When my bet equals the last one, or neither exists and both are 0, checking costs nothing;
    // otherwise the answer is to fold. Needs a seat, since the bet is read by it.
    return LastCurrentBet(model) == model.GetPlayerBet(model.GetMyPlayer()) ? ABT_CHECK : ABT_FOLD;
}

// Translates a button into either a move for PlayerMovePacket or, by setting kind, an action that
// is not a move. The value passes through unless a card move below replaces it.
SClick ClickResult(ActionButtonType type, quint32 value)
{
    SClick click;
    click.value = value;
    switch (type) {
    case ABT_SIT_OUT:
    // Waiting for the big blind is sent to the server as the sit-out move; there is no move of its
    // own for it.
    case ABT_WAIT_FOR_BB: click.move = MT_SIT_OUT; break;
    case ABT_POST_SB: click.move = MT_POST_SB; break;
    case ABT_POST_BB: click.move = MT_POST_BB; break;
    case ABT_POST_BBSB: click.move = MT_POST_BBSB; break;
    case ABT_CALL:
    case ABT_CALL_ALLIN: click.move = MT_CALL; break;
    case ABT_CHECK: click.move = MT_CHECK; break;
    case ABT_BET:
    case ABT_BET_ALLIN:
    case ABT_BET_POT: click.move = MT_BET; break;
    case ABT_RAISE:
    case ABT_RAISE_ALLIN:
    case ABT_RAISE_POT: click.move = MT_RAISE; break;
    case ABT_FOLD: click.move = MT_FOLD; break;
    case ABT_MUCK: click.move = MT_MUCK; break;
    case ABT_SHOW: click.move = MT_SHOW; break;
    case ABT_POST_ANTE: click.move = MT_POST_ANTE; break;
    case ABT_BRINGIN: click.move = MT_BRINGIN; break;
    case ABT_COMPLETE: click.move = MT_COMPLETE; break;
    case ABT_BET_D: click.move = MT_BET_D; break;
    case ABT_RAISE_D: click.move = MT_RAISE_D; break;
    case ABT_CHANGE_CARDS:
        click.move = MT_CHANGE_CARDS;
        // Not an amount: a value other than 0 tells PlayerMovePacket to list the selected cards.
        click.value = 1;
        break;
    case ABT_SHOW_SHUFFLED: click.move = MT_SHOW_SHUFFLED; break;
    case ABT_SHOW_CARDS:
        click.move = MT_SHOW_CARDS;
        click.value = 1;
        break;
    case ABT_STAND_PAT:
        click.move = MT_CHANGE_CARDS;
        // Standing pat is a card change with value 0, for which PlayerMovePacket lists no cards.
        click.value = 0;
        break;
    case ABT_DECK_CUT: click.move = MT_DECK_CUT; break;
    case ABT_IM_BACK: click.kind = CK_IM_BACK; break;
    case ABT_JOIN_WAITINGLIST: click.kind = CK_JOIN_WAITINGLIST; break;
    case ABT_LEAVE_WAITINGLIST: click.kind = CK_LEAVE_WAITINGLIST; break;
    case ABT_WAIT_FOR_BB_OPTION: click.kind = CK_WAIT_FOR_BB; break;
    case ABT_TIMEBANK: click.kind = CK_TIMEBANK; break;
    // Pre-action boxes and the options known to GameplayOptionBit end here, as they stand for no
    // move.
    default: click.move = MT_NONE; break;
    }
    return click;
}

// The player-state bit behind an option button, or 0 if the button is not such an option. The
// largest, 0x4000, still fits the 16-bit state that PlayerStatePacket writes.
quint16 GameplayOptionBit(ActionButtonType option)
{
    switch (option) {
    case ABT_AUTO_MUCK: return PS_AUTO_MUCK;
    case ABT_DEAL_ME_OUT: return PS_DEAL_ME_OUT;
    case ABT_DEAL_ME_OUT_BB: return PS_SIT_OUT_NEXT_BB;
    case ABT_AWAY: return PS_AWAY;
    default: return 0;
    }
}

// Encodes a move for my seat, with word 0 mostly an amount or a card count. The result is empty
// when there is no seat or a raise lies below my bet, so the caller must test for that before
// sending.
QByteArray PlayerMovePacket(const CGameModel& model, MoveType move, quint32 value)
{
    const quint8 me = model.GetMyPlayer();
    if (me == NoSeat) {
        qCWarning(lcTableEngine) << "move" << int(move) << "not sent: no seat at table" << model.GetTableID();
        return QByteArray();
    }
    // Starts at zero because unused words are sent too; fold, check and muck leave the ten as they
    // are.
    quint32 words[MoveWords] = {};
    const quint32 myBet = model.GetPlayerBet(me);
    const bool fixedLimit = model.GetLimitType() == GlobalDefines::LT_FIXED_LIMIT;
    switch (move) {
    case MT_NONE:
    case MT_CALL:
    case MT_BET:
    case MT_BET_D:
    case MT_POST_ANTE:
    case MT_BRINGIN:
    case MT_DECK_CUT:
    case MT_BET_ALT: words[0] = value; break;
    case MT_RAISE:
    case MT_RAISE_D:
    case MT_RAISE_ALT:
    case MT_COMPLETE:
        // With a fixed limit the value of a raise goes out unchanged. MT_COMPLETE is left out of
        // this and has my bet subtracted under any limit.
        if (fixedLimit && move != MT_COMPLETE) {
            words[0] = value;
            break;
        }
        // The server wants what is added to my bet; less than I have in
        // front of me is no raise at all.
        if (value < myBet) {
            qCWarning(lcTableEngine) << "move" << int(move) << "to" << value << "not sent: below my bet" << myBet;
            return QByteArray();
        }
        // A raise to 60 with 20 already in front sends 40. The check above keeps the unsigned
        // difference from wrapping.
        words[0] = value - myBet;
        break;
    // Blinds come from the model, not from the value passed in; posting both puts the big one in
    // word 0 and the small one in word 1.
    case MT_POST_BB: words[0] = model.GetBigBlind(); break;
    case MT_POST_SB: words[0] = model.GetSmallBlind(); break;
    case MT_POST_BBSB:
        words[0] = model.GetBigBlind();
        words[1] = model.GetSmallBlind();
        break;
    case MT_CHANGE_CARDS:
    case MT_SHOW_CARDS:
        if (value != 0) {
            int n = 0;
            // Word 0 is kept for the count, so at most nine cards fit, and n + 1 < MoveWords stops
            // before the array ends. With slots 1 and 3 selected, words 1 and 2 hold their cards
            // and word 0 becomes 2.
            for (quint8 slot = 0; slot < CGameModel::MaxPlayerCards && n + 1 < MoveWords; ++slot) {
                if (model.IsPlayerCardSelected(me, slot))
                    words[++n] = model.GetPlayerCard(me, slot);
            }
            words[0] = quint32(n);
        }
        break;
    default: break;
    }
    CWireWriter writer;
    // Eight zero bytes leave room for "TMSG" and the table id, which puts the inner tag at offset
    // 8. The move id sent is one above the model's.
    writer.WriteZeros(8).WriteTag("PLMV").WriteU32(model.GetGameID()).WriteU32(model.GetMoveID() + 1);
    writer.WriteU8(me).WriteU8(0).WriteU16(quint16(move));
    for (quint32 word : words)
        writer.WriteU32(word);
    writer.WriteU8(0);
    // 12 bytes up to the tag's end, 8 of ids, 4 for seat, filler and move, 40 of words and the
    // closing byte make 65.
    Q_ASSERT(writer.Size() == PlayerMoveSize);
    return writer.Data();
}

QByteArray PlayerStatePacket(quint8 seat, quint16 state)
{
    // Comes to 8+4+1+2 = 15 bytes, the same layout ReadPlayerState takes.
    return CWireWriter().WriteZeros(8).WriteTag("PSTS").WriteU8(seat).WriteU16(state).Data();
}

QByteArray TableRequestPacket(const char* tag)
{
    // A request without payload: the room for the wrapper and the tag, 12 bytes.
    return CWireWriter().WriteZeros(8).WriteTag(tag).Data();
}

QByteArray WaitingListPayload(const char* tag, quint32 tableId)
{
    // Waiting list messages are not wrapped, so the tag stands at offset 0 and the table id
    // follows it directly.
    return CWireWriter().WriteTag(tag).WriteU32(tableId).Data();
}

// Works out one second of the countdown without changing the model: the caller gets the new time,
// whether to stop, and what to play or send. It has to store the time itself, or the next tick
// starts from the same value.
SCountdownTick CountdownTick(const CGameModel& model)
{
    SCountdownTick tick;
    const quint16 t = model.GetCurrentPlayerTime();
    const quint8 me = model.GetMyPlayer();
    const bool mine = me != NoSeat && model.GetCurrentPlayer() == me;
    if (t == 0) {
        // Nothing left to count; the time must not wrap to 65535 seconds.
        tick.stop = true;
        return tick;
    }
    if (t == 1) {
        tick.stop = true;
        if (mine) {
            tick.timeOutMove = true;
            // When my last second runs out, the value depends on whether a deck cut is being
            // waited for; this branch is not reached for other seats.
            tick.timeOutValue = model.GetDeckCutPosition() == CGameModel::DCP_WAITING ? 255 : 0;
        }
    }
    tick.time = quint16(t - 1);
    if (mine && model.GetGameState() > GS_POSTING) {
        // Goes by the time before this tick, so case 21 sounds as the clock changes to 20.
        // Postings stay silent because their state is not above GS_POSTING.
        switch (t) {
        case 21: tick.speech = 15; break; // "sound_yourturn"
        case 16: tick.sound = 10; break;  // gentle reminder
        case 11:
        case 6: tick.sound = 9; break; // forceful reminder
        default: break;
        }
    }
    return tick;
}

RandomSource DefaultRandomSource()
{
    // The mask keeps 31 bits, so a result stays positive even when held in an int.
    return []() { return QRandomGenerator::global()->generate() & 0x7fffffffu; };
}

// Rates the first four slots for auto-play; the highest weight wins. r is the weight of betting
// and raising: ChooseAutoMove passes at most 9, so a check or call at 50 beats them whenever it is
// offered.
QList<SAutoButton> AutoPlayCandidates(const ActionButtonsStruct& set, quint8 r)
{
    // Slots run from 4 down to 1, and ChooseAutoMove keeps the first of equal weights, so the
    // higher slot wins a tie. Reordering would change the moves played.
    const ActionButtonType types[] = {set.type4, set.type3, set.type2, set.type1};
    const quint32 values[] = {set.value4, set.value3, set.value2, set.value1};
    QList<SAutoButton> list;
    for (int i = 0; i < 4; ++i) {
        if (types[i] == ABT_NONE)
            continue;
        SAutoButton button;
        button.type = types[i];
        button.value = values[i];
        switch (types[i]) {
        case ABT_POST_SB:
        case ABT_POST_BB:
        case ABT_POST_BBSB:
        case ABT_MUCK:
        case ABT_POST_ANTE:
        case ABT_BRINGIN: button.weight = 100; break;
        case ABT_STAND_PAT: button.weight = 80; break;
        case ABT_CALL:
        case ABT_CALL_ALLIN:
        case ABT_CHECK: button.weight = 50; break;
        case ABT_FOLD: button.weight = 40; break;
        case ABT_CHANGE_CARDS:
        case ABT_SHOW_SHUFFLED: button.weight = 10; break;
        case ABT_BET:
        case ABT_BET_ALLIN:
        case ABT_RAISE:
        case ABT_RAISE_ALLIN:
        case ABT_COMPLETE: button.weight = r; break;
        // Unrated buttons stay on the list at 0, so a set that has nothing else still yields a
        // button.
        default: button.weight = 0; break;
        }
        list << button;
    }
    return list;
}

SAutoButton ChooseAutoMove(const ActionButtonsStruct& set, quint32 moveId, const RandomSource& random)
{
    // Up to move 14 the weight is drawn from 0 to 9; later it is fixed at 0 and the source is not
    // asked.
    const quint8 r = moveId <= 14 ? quint8(random() % 10) : 0;
    SAutoButton best;
    bool any = false;
    for (const SAutoButton& candidate : AutoPlayCandidates(set, r)) {
        // The flag lets the first candidate in even at weight 0. With no buttons at all, the
        // default SAutoButton is returned.
        if (!any || candidate.weight > best.weight) {
            best = candidate;
            any = true;
        }
    }
    return best;
}

// Milliseconds to wait before an auto-move. Settings of 2 and 5 seconds give 2000 to 4999.
int AutoPlayDelay(int minSeconds, int maxSeconds, quint16 timeLeftSeconds, const RandomSource& random)
{
    // The settings are the player's own file: keep them in a sane range.
    const qint64 lo = qBound(0, minSeconds, 3600);
    const qint64 hi = qBound(0, maxSeconds, 3600);
    qint64 delay = lo * 1000;
    // Equal settings skip the draw, which would otherwise divide by zero.
    if (hi != lo) {
        delay += qint64(random() % quint32(qAbs(hi - lo) * 1000));
        const qint64 left = qint64(timeLeftSeconds) * 1000;
        // Keeps the move within the time left: with 4 seconds left, a drawn 4500 becomes 2000, and
        // with 1 second left it becomes 0 instead of negative.
        if (delay >= left)
            delay = std::max<qint64>(0, left - 2000);
    }
    // Fits an int: after the limits above the delay stays below 7,200,000.
    return int(delay);
}

bool HasAllInPlayer(const CGameModel& model)
{
    for (quint8 seat = 0; seat < model.GetSeatCount(); ++seat) {
        // No money left counts as all-in only together with PS_IN_HAND; a broke player outside the
        // hand does not.
        if (model.IsPlayerSitting(seat) && model.HasPlayerState(seat, PS_IN_HAND) && model.GetPlayerMoney(seat) == 0)
            return true;
    }
    return false;
}

// Builds the message for a player who lost the seat. Simple reasons map to one key; "TORN" and
// "SOUT" go on to the tournament result below. An unknown reason returns false and leaves text
// alone.
bool LostSeatText(const SLostSeat& lost, bool haveSeat, CTranslationItem& text)
{
    switch (lost.reason) {
    case KvTag("INAC"): text = KeyItem("YLYS_INACTIVE", "PKRT"); return true;
    case KvTag("TRNN"): text = KeyItem("PLST_TRNN", "CORE"); return true;
    case KvTag("CLOS"): text = KeyItem(haveSeat ? "YLYS_TABLECLOSING" : "TABLECLOSING", "PKRT"); return true;
    case KvTag("3CUT"): text = KeyItem("PLST_3CUT", "PKRT"); return true;
    case KvTag("TORN"):
    // Leaves the switch, not the function: the finishing place and the prizes are put together
    // after it.
    case KvTag("SOUT"): break;
    default: return false;
    }

    CTranslationItem place;
    if (lost.place == 1) {
        place.SetTranslationKey(QStringLiteral("YOU_WON_TOURNAMENT"), QStringLiteral("CORE"));
    } else {
        place.SetTranslationKey(QStringLiteral("YOU_FINISH_PLACE"), QStringLiteral("CORE"));
        place.SetPlaceholder(QStringLiteral("#place#"), lost.place);
    }
    const bool voucher = lost.hasVoucher;
    const bool seat = lost.wonSeatTournament != 0;
    // Without a prize the place is the whole message, with no congratulations.
    if (lost.money == 0 && !voucher && !seat) {
        text = CTranslationItem();
        text.SetText(QStringLiteral("#fp#"));
        text.SetPlaceholder(QStringLiteral("#fp#"), place);
        return true;
    }

    const bool playMoney = lost.moneyIndex == 1;
    const char* prizeKey = nullptr;
    const char* seatKey = nullptr;
    // The voucher picks the key first, then the money. A seat won without money or voucher leaves
    // prizeKey null, and seatKey alone names the prize.
    if (voucher)
        prizeKey = lost.money == 0 ? "YOU_WON_VOUCHER"
                   : playMoney     ? "YOU_WON_PLAYMONEY_AND_VOUCHER"
                                   : "YOU_WON_REALMONEY_AND_VOUCHER";
    else if (lost.money > 0)
        prizeKey = playMoney ? "YOU_WON_PLAYMONEY" : "YOU_WON_REALMONEY";
    if (!voucher && seat)
        seatKey = lost.money == 0 ? "PLST_WINONLYSEAT" : "PLST_WINMONEYANDSEAT";

    // Index 0 is shown in dollars and 2 in euros; 1 and any other number keep play money.
    GlobalDefines::MoneyType moneyType = GlobalDefines::MONEYTYPE_PLAY;
    if (lost.moneyIndex == 0)
        moneyType = GlobalDefines::MONEYTYPE_DOLLAR;
    else if (lost.moneyIndex == 2)
        moneyType = GlobalDefines::MONEYTYPE_EURO;

    CTranslationItem prize;
    if (prizeKey)
        prize.SetTranslationKey(QLatin1String(prizeKey), QStringLiteral("CORE"));
    else
        prize.SetText(QString());
    prize.SetPlaceholder(QStringLiteral("#money#"), Globals::MoneyToString(moneyType, lost.money, true));
    prize.SetOutsidePlaceholder(QStringLiteral("#voucher#"), lost.voucher);

    CTranslationItem seatItem;
    if (seatKey)
        seatItem.SetTranslationKey(QLatin1String(seatKey), QStringLiteral("CORE"));
    else
        seatItem.SetText(QString());
    if (seat)
        seatItem.SetPlaceholder(QStringLiteral("#tournID#"), lost.wonSeatTournament);

    text = CTranslationItem();
    // A frame of nested items: place, prize and seat are inserted as items that carry placeholders
    // of their own, so those must be set before this point.
    text.SetText(QStringLiteral("#cg#\n#fp#\n#won##seat#"));
    text.SetPlaceholder(QStringLiteral("#cg#"), QStringLiteral("CONGRATULATIONS"), QStringLiteral("CORE"));
    text.SetPlaceholder(QStringLiteral("#fp#"), place);
    text.SetPlaceholder(QStringLiteral("#won#"), prize);
    text.SetPlaceholder(QStringLiteral("#seat#"), seatItem);
    return true;
}

// Reads the reason, place and prizes of a lost seat, starting after the 12-byte wrapper. Six
// 4-byte fields and the length byte make 37 bytes the least it takes. On failure neither lost nor
// followUp is touched.
bool ReadLostSeat(const QByteArray& packet, SLostSeat& lost, quint32& followUp)
{
    CWireReader reader(packet);
    reader.Skip(12);
    SLostSeat read;
    read.reason = reader.ReadTag();
    const quint32 next = reader.ReadTag();
    read.place = reader.ReadU32();
    read.money = reader.ReadU32();
    read.moneyIndex = reader.ReadU32();
    read.wonSeatTournament = reader.ReadU32();
    const quint8 length = reader.ReadU8();
    // Checked before the length is used, since a packet that ran out has no length to go by.
    if (!reader.IsOk())
        return false;
    read.hasVoucher = length != 0;
    // The text ends at its length or at a zero byte before it; a packet that
    // ends before either is cut short, whatever the length byte promised.
    const QByteArray rest = reader.ReadRest().left(length);
    // With length 5, the bytes "AB" and a zero give "AB", while "ABC" at the packet's end without
    // a zero is refused. Length 0 passes with no text.
    const int zero = rest.indexOf('\0');
    if (zero < 0 && rest.size() < length)
        return false;
    read.voucher = QString::fromLatin1(zero < 0 ? rest : rest.left(zero));
    lost = read;
    followUp = next;
    return true;
}

} // namespace PlayerActions
