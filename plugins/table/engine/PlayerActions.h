#pragma once

#include "CTranslationItem.h"
#include "GameDefines.h"

#include <QByteArray>
#include <QList>

#include <functional>

class CGameModel;

// What the seated player is offered and what his clicks send, worked out
// from the table state alone. The engine keeps the state that lives between
// packets (the chosen pre-action, fold to any bet, the timers) and calls
// these; they change nothing but what they are handed.
namespace PlayerActions {

// A pre-action box the player ticked: ABT_PRE_NONE when none.
struct SPreAction
{
    GameDefines::ActionButtonType type = GameDefines::ABT_PRE_NONE;
    quint32 amount = 0;
};

// --- Buttons and boxes ---------------------------------------------------

// The buttons shown whenever it is not my turn: I'm back, the wait-for-big-
// blind box, the waiting-list buttons, or none.
GameDefines::ActionButtonsStruct BaseButtons(const CGameModel& model, bool loggedIn);

// Whether pre-action boxes may be offered: another seat acts, I sit in the
// hand and may act, and the engine allows pre-actions.
bool MayOfferPreActions(const CGameModel& model, bool allowed);

// The standard boxes of a betting round into `set` (area and money type
// already set); outside the betting rounds nothing is added.
void AddStandardPreActions(const CGameModel& model, GameDefines::ActionButtonsStruct& set);

// Ticks the chosen pre-action in `set` when a box equals it; otherwise turns
// it into the box that answers it now (check/fold becomes fold once a bet
// stands) or drops it.
void KeepChosenPreAction(GameDefines::ActionButtonsStruct& set, SPreAction& chosen);

// Whether the offered button answers the chosen pre-action. neededCards is
// the game type's needed selection (0 and 255: any), selectedCards mine.
bool MatchesPreAction(GameDefines::ActionButtonType offered, quint32 amount, const SPreAction& chosen,
                      bool foldToAnyBet, quint8 neededCards, int selectedCards);

// Whether the fold-to-any-bet box shows: after the first betting round, for
// me in the hand.
bool IsFoldToAnyBetVisible(const CGameModel& model, bool loggedIn);
// The answer fold to any bet gives on my turn: check when nothing is to
// call, else fold.
GameDefines::ActionButtonType FoldToAnyBetAnswer(const CGameModel& model);

// What to call: the last current bet less my bet, never below 0.
quint32 AmountToCall(const CGameModel& model);

// --- Clicks --------------------------------------------------------------

enum EClickKind { CK_MOVE, CK_IM_BACK, CK_JOIN_WAITINGLIST, CK_LEAVE_WAITINGLIST, CK_WAIT_FOR_BB, CK_TIMEBANK };

struct SClick
{
    EClickKind kind = CK_MOVE;
    GameDefines::MoveType move = GameDefines::MT_NONE;
    quint32 value = 0;
};

// What a click on a button does.
SClick ClickResult(GameDefines::ActionButtonType type, quint32 value);

// The player-state bit behind a gameplay option; 0 for any other type.
quint16 GameplayOptionBit(GameDefines::ActionButtonType option);

// --- Packets -------------------------------------------------------------
// Table packets come back whole with the first eight bytes zero, for the
// window's SendPacket to fill with "TMSG" and the table id.

constexpr int PlayerMoveSize = 65;
constexpr int PlayerStateSize = 15;
constexpr int TableRequestSize = 12;
constexpr int WaitingListPayloadSize = 8;

// "PLMV" of my move; empty (refused, logged) when I have no seat or a raise
// or completion names less than my bet already in front of me.
QByteArray PlayerMovePacket(const CGameModel& model, GameDefines::MoveType move, quint32 value);
// "PSTS" asking for a player state of a seat.
QByteArray PlayerStatePacket(quint8 seat, quint16 state);
// A 12-byte table request that is only its tag ("RQTB", "CRRS").
QByteArray TableRequestPacket(const char* tag);
// The 8-byte payload of "IPOW", "RJWL" and "RLWL".
QByteArray WaitingListPayload(const char* tag, quint32 tableId);

// --- Countdown -----------------------------------------------------------

struct SCountdownTick
{
    quint16 time = 0;          // the current player's time after the tick
    bool stop = false;         // stop the current-player timer
    bool timeOutMove = false;  // send MT_NONE with timeOutValue
    quint32 timeOutValue = 0;  // 255 while a deck cut is awaited
    int speech = 0;            // CDealer::ActionSpeech to say, 0 none
    int sound = 0;             // CTableSounds::TableSounds to play, 0 none
};

// One second of the current player's time; the time keeps all 16 bits (a
// time bank runs for minutes) and never wraps below 0.
SCountdownTick CountdownTick(const CGameModel& model);

// --- Auto-play -----------------------------------------------------------

struct SAutoButton
{
    GameDefines::ActionButtonType type = GameDefines::ABT_NONE;
    quint32 value = 0;
    quint8 weight = 0;
};

// A source of non-negative random numbers; tests hand in their own.
using RandomSource = std::function<quint32()>;
RandomSource DefaultRandomSource();

// The offered buttons 4, 3, 2, 1 (skipping none) with their weights; r is
// the weight of a bet, raise or completion.
QList<SAutoButton> AutoPlayCandidates(const GameDefines::ActionButtonsStruct& set, quint8 r);
// The first candidate of the highest weight; type ABT_NONE when nothing is
// offered. The random weight of bets is drawn once, for the first 14 moves.
SAutoButton ChooseAutoMove(const GameDefines::ActionButtonsStruct& set, quint32 moveId, const RandomSource& random);
// Milliseconds before the auto-play answers: min seconds plus a random part
// up to max, kept 2 seconds short of the time left; never negative.
int AutoPlayDelay(int minSeconds, int maxSeconds, quint16 timeLeftSeconds, const RandomSource& random);

// --- All-in, lost seat ---------------------------------------------------

// Whether a seated player in the hand has no money left.
bool HasAllInPlayer(const CGameModel& model);

// The text of the box that "PLST" shows; false for reasons without a box.
struct SLostSeat
{
    quint32 reason = 0;
    quint32 place = 0;
    quint32 money = 0;
    quint32 moneyIndex = 0;
    quint32 wonSeatTournament = 0;
    bool hasVoucher = false; // the packet names a voucher, even an empty text
    QString voucher;
};
bool LostSeatText(const SLostSeat& lost, bool haveSeat, CTranslationItem& text);
// Reads "PLST" (whole table packet); false, with the outputs untouched, when
// it is cut short. The voucher text ends at its length or its first zero
// byte; a packet that ends before both is cut short.
constexpr int LostSeatMinSize = 37;
bool ReadLostSeat(const QByteArray& packet, SLostSeat& lost, quint32& followUp);

} // namespace PlayerActions
