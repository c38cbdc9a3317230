#pragma once

#include "GlobalDefines.h"

#include <QFlags>
#include <QMetaType>

// Enumerations and records shared by the engine, the game classes, the table
// scene, the hand history and the designer page. The numbers are fixed: many of
// them travel in server packets (widths noted where they do), the rest are
// shared between engine and scene. Those that travel have a fixed underlying
// type: a number the server sends that none of ours names is still a value of
// the type, held and compared, never undefined.
namespace GameDefines {

// u16 in packets.
enum GameState : int {
    GS_NONE = 0,
    GS_WAITING_FOR_PLAYERS = 1,
    GS_POSTING = 4,
    GS_ROUND_1 = 11,
    GS_ROUND_2 = 12,
    GS_ROUND_3 = 13,
    GS_ROUND_4 = 14,
    GS_ROUND_5 = 15,
    GS_DRAW_1 = 16,
    GS_DRAW_2 = 17,
    GS_DRAW_3 = 18,
    GS_SHOWDOWN = 20,
    GS_GAME_STARTS_SOON = 21,
    GS_WAIT_ALLIN_REBUY = 22,
    GS_TOURN_WAITING_START = 23,
    GS_TOURN_ON_BREAK = 24,
    GS_TOURN_ON_HOLD = 25,
    GS_TOURN_WAITING_FOR_TABLES = 26,
    GS_TOURN_TABLE_BREAKUP = 27,
    GS_TOURN_STARTING_BREAK = 28,
    GS_FINAL_TABLE = 29,
    GS_TOURN_START_ADDON = 30,
    GS_TOURN_IN_ADDON = 31,
    GS_CARD_CHOICE = 40,
    GS_VOID_GAME = 41,
    GS_GAME_FINISHED = 43
};

// Flag bits; u16 in packets, 32-bit in the table state. 1 alone is an open
// seat, 0 a seat that cannot be used.
enum PlayerState {
    PS_SEAT = 0x0001,
    PS_OCCUPIED = 0x0002,
    PS_RESERVED = 0x0004,
    PS_SITTING_OUT = 0x0008,
    PS_WAIT_FOR_BB = 0x0010,
    PS_WAITING = 0x0020,
    PS_IN_GAME = 0x0040,
    PS_IN_HAND = 0x0080,
    PS_BUSTED = 0x0100,
    PS_DEAL_ME_OUT = 0x0400,
    PS_AWAY = 0x1000,
    PS_SIT_OUT_NEXT_BB = 0x2000,
    PS_AUTO_MUCK = 0x4000
};
Q_DECLARE_FLAGS(PlayerStates, PlayerState)

// Flag bits per card slot.
enum CardEffect { CE_SELECTED = 0x1, CE_MARKED = 0x2 };
Q_DECLARE_FLAGS(CardEffectFlags, CardEffect)

// How many card pictures a seat shows.
enum CardDisplayType {
    CDT_NONE = 0,
    CDT_TWO_CARDS = 1,
    CDT_THREE_CARDS = 2,
    CDT_FOUR_CARDS = 3,
    CDT_FIVE_CARDS = 4,
    CDT_SEVEN_CARDS = 5
};

// Index of the table's three move times (u8 seconds each).
enum MoveTimeTypes { MTT_POSTING = 0, MTT_ACTION = 1, MTT_SHOWDOWN = 2 };

// Flag bits of the table information (32-bit); only these five are read.
enum TableConfig {
    TC_BET_CAP = 0x00000100,
    TC_NO_WIN_SPEECH = 0x00000200,
    TC_BURN_CARDS = 0x00080000,
    TC_PLAYER_RATING = 0x00200000,
    TC_BAD_BEAT_JACKPOT = 0x00400000
};
Q_DECLARE_FLAGS(TableConfigFlags, TableConfig)

// u16 in "DCDS", u8 in "DGCD".
enum DealType : int {
    DT_DOWN_CARDS = 1,
    DT_FLOP = 2,
    DT_TURN = 3,
    DT_RIVER = 4,
    DT_SEVENTH_STREET = 5,
    DT_COMMUNITY_CARD = 6,
    DT_SET_HOLE_CARDS = 9,
    DT_SET_STUD_CARDS = 10,
    DT_DRAW_CARDS = 11,
    DT_REVEAL_SELECTED = 12,
    DT_BUTTON_CARDS = 20
};

// Kind of a chat line: decides its font and at which dealer-chat level it shows.
enum ChatType {
    CT_DEALER_SUMMARY = 1,
    CT_DEALER_NORMAL = 2,
    CT_DEALER_DETAIL = 3,
    CT_PLAYER = 4,
    CT_ADMIN_NORMAL = 5,
    CT_ADMIN_WARNING = 6,
    CT_CASINO_NORMAL = 7,
    CT_CASINO_WARNING = 8,
    CT_OBSERVER = 9
};

// Kind of dealer chat message.
enum ChatMessageType {
    CMT_WINS = 0,
    CMT_DEALING_DOWN_CARDS = 1,
    CMT_DEALING_FLOP = 2,
    CMT_DEALING_TURN = 3,
    CMT_DEALING_RIVER = 4,
    CMT_GAME_STARTS = 5,
    CMT_GAME_STARTS_SOON = 6,
    CMT_DEALING_4TH_STREET = 7,
    CMT_DEALING_5TH_STREET = 8,
    CMT_DEALING_6TH_STREET = 9,
    CMT_DEALING_7TH_STREET = 10,
    CMT_DEALING_COMMUNITY = 11,
    CMT_WAIT_ALLIN_REBUY = 12,
    CMT_DISCONNECT_REACT = 13,
    CMT_REFRESH_TABLE_INFO = 14,
    CMT_LEVEL = 15,
    CMT_TABLE_LEVEL_WARNING = 16,
    CMT_PLAYER_FINISHED = 17,
    CMT_TOURN_WAITING_START = 18,
    CMT_TOURN_ON_BREAK = 19,
    CMT_TOURN_ON_HOLD = 20,
    CMT_TOURN_IN_ADDON = 21,
    CMT_TOURN_TABLE_BREAKUP = 22,
    CMT_TOURN_WAITING_FOR_TABLES = 23,
    CMT_PLAYER_LEFT = 24,
    CMT_PLAYER_JOINED = 25,
    CMT_PLAYER_REBUY = 26,
    CMT_PLAYER_RSTT = 27,
    CMT_PLAYER_RSTF = 28,
    CMT_WELCOME_FINAL_TABLE = 29,
    CMT_DECK_CUT = 30,
    CMT_WAITING_DECK_CUT = 31,
    CMT_CHECKING_DUPLICATE_DECK = 32,
    CMT_DUPLICATE_DECK_NOT_FOUND = 33,
    CMT_CERTIFYING_GAME = 34,
    CMT_CERTIFICATION_COMPLETE = 35,
    CMT_CERTIFICATION_FAILED = 36,
    CMT_TIMEBANK = 37,
    CMT_DEALT_VOID_GAME = 38,
    CMT_WINNING_CHANCE = 39,
    CMT_ALLIN_POT = 40,
    CMT_BAD_BEAT = 41,
    CMT_REVEALING_SELECTED_CARDS = 42,
    CMT_JACKPOT_HIT = 43
};

// u16 in "PLMV" and "SIPM". 8, 9, 13, 14 and 19 mean nothing to the client.
enum MoveType : int {
    MT_NONE = 0,
    MT_FOLD = 1,
    MT_CHECK = 2,
    MT_CALL = 3,
    MT_BET = 4,
    MT_BET_D = 5,
    MT_RAISE = 6,
    MT_RAISE_D = 7,
    MT_POST_BB = 10,
    MT_POST_SB = 11,
    MT_POST_BBSB = 12,
    MT_POST_ANTE = 15,
    MT_SIT_OUT = 16,
    MT_BRINGIN = 17,
    MT_COMPLETE = 18,
    MT_SHOW = 20,
    MT_SHOW_SHUFFLED = 21,
    MT_MUCK_SHOWN = 22,
    MT_MUCK_HIDDEN = 23,
    MT_DECK_CUT = 24,
    MT_CHANGE_CARDS = 25,
    MT_MUCK = 26,
    MT_BET_ALT = 27,
    MT_RAISE_ALT = 28,
    MT_SHOW_CARDS = 29,
    MT_FOLD_TO_POT = 30,
    MT_WINNER = 200,
    MT_LOSER = 201
};

// u16 in "RQMV" and in ActionButtonsStruct: the server's buttons (up to 111)
// and the pre-action boxes the engine builds itself (200 and up).
enum ActionButtonType : int {
    ABT_NONE = 0,
    ABT_SIT_OUT = 1,
    ABT_POST_SB = 2,
    ABT_POST_BB = 3,
    ABT_POST_BBSB = 4,
    ABT_WAIT_FOR_BB = 5,
    ABT_CALL = 6,
    ABT_CALL_ALLIN = 7,
    ABT_CHECK = 8,
    ABT_BET = 9,
    ABT_BET_ALLIN = 10,
    ABT_RAISE = 11,
    ABT_RAISE_ALLIN = 12,
    ABT_FOLD = 13,
    ABT_MUCK = 14,
    ABT_SHOW = 15,
    ABT_POST_ANTE = 16,
    ABT_BRINGIN = 17,
    ABT_COMPLETE = 18,
    ABT_BET_D = 19,
    ABT_RAISE_D = 20,
    ABT_BET_POT = 21,
    ABT_RAISE_POT = 22,
    ABT_CHANGE_CARDS = 23,
    ABT_SHOW_SHUFFLED = 24,
    ABT_SHOW_CARDS = 25,
    ABT_IM_BACK = 101,
    ABT_JOIN_WAITINGLIST = 102,
    ABT_LEAVE_WAITINGLIST = 103,
    ABT_WAIT_FOR_BB_OPTION = 104,
    ABT_AUTO_MUCK = 105,
    ABT_DEAL_ME_OUT = 106,
    ABT_DEAL_ME_OUT_BB = 107,
    ABT_STAND_PAT = 108,
    ABT_TIMEBANK = 109,
    ABT_AWAY = 110,
    ABT_DECK_CUT = 111,

    ABT_PRE_NONE = 200,
    ABT_PRE_FOLD = 201,
    ABT_PRE_CHECK_FOLD = 202,
    ABT_PRE_CHECK = 203,
    ABT_PRE_CALL = 204,
    ABT_PRE_CALL_ALLIN = 205,
    ABT_PRE_CHECK_CALL_ANY = 206,
    ABT_PRE_CALL_ANY = 207,
    ABT_PRE_BET = 208,
    ABT_PRE_BET_ALLIN = 209,
    ABT_PRE_BET_POT = 210,
    ABT_PRE_RAISE = 211,
    ABT_PRE_RAISE_ALLIN = 212,
    ABT_PRE_BET_RAISE_ANY = 213,
    ABT_PRE_RAISE_ANY = 214,
    ABT_PRE_STAND_PAT = 215,
    ABT_PRE_CHANGE_CARDS = 216,
    ABT_PRE_SHOW_CARDS = 217,
    ABT_PRE_COMPLETE = 218,
    ABT_PRE_COMPLETE_RAISE_ANY = 219
};

enum ActionAreaType { AAT_NONE = 0, AAT_ACTION = 1, AAT_WAIT_FOR_BB = 2, AAT_PRE_ACTION = 3 };

// One card flight for the scene. Slots hold 0 to 51 for a card, 254 for a
// face-down card and 255 for none; the slot whose values differ is the card
// that flies, so equal arrays name no card.
struct DealCardStruct
{
    quint8 seat = 255; // 255 for table and burn flights
    quint8 cardsBefore[7] = {255, 255, 255, 255, 255, 255, 255};
    quint8 cardsAfter[7] = {255, 255, 255, 255, 255, 255, 255};
};

// One chip movement between seats and pots.
struct ChipMoveStruct
{
    quint32 rake = 0;
    quint32 pots[9] = {};
    quint32 money[10] = {};
    quint32 bets[10] = {};
    quint32 amounts[10][9] = {}; // per seat and pot
};

// A bad beat jackpot win for the jackpot show.
struct JackpotStruct
{
    quint32 hit = 0;
    quint32 amounts[10] = {};
};

// The set of buttons offered to the player: six slots of buttons (or
// pre-action boxes) with their amounts, and the bet slider.
struct ActionButtonsStruct
{
    ActionAreaType area = AAT_NONE;
    ActionButtonType type1 = ABT_NONE;
    ActionButtonType type2 = ABT_NONE;
    ActionButtonType type3 = ABT_NONE;
    ActionButtonType type4 = ABT_NONE;
    ActionButtonType type5 = ABT_NONE;
    ActionButtonType type6 = ABT_NONE;
    // Amounts, or a place in the waiting list, a check state, seconds.
    quint32 value1 = 0;
    quint32 value2 = 0;
    quint32 value3 = 0;
    quint32 value4 = 0;
    quint32 value5 = 0;
    quint32 value6 = 0;
    bool sliderVisible = false;
    quint32 sliderMin = 0;
    quint32 sliderMax = 0;
    quint32 sliderExtra = 0;        // third value of the move request, carried along
    quint8 neededSelectedCards = 0; // 255: any number
    quint8 selectedCards = 0;
    quint16 timeBankSeconds = 0;
    bool afterFirstRound = false;
    quint32 smallBlind = 0;
    quint32 bigBlind = 0;
    GlobalDefines::MoneyType moneyType = GlobalDefines::MONEYTYPE_UNKNOWN;
    GlobalDefines::LimitType limitType = GlobalDefines::LT_NO_LIMIT;
    quint32 checkedIndex = 0; // pre-action slot 1 to 6 shown ticked, 0 none
};

} // namespace GameDefines

Q_DECLARE_OPERATORS_FOR_FLAGS(GameDefines::PlayerStates)
Q_DECLARE_OPERATORS_FOR_FLAGS(GameDefines::CardEffectFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(GameDefines::TableConfigFlags)

// Signals carry these under their qualified names.
Q_DECLARE_METATYPE(GameDefines::GameState)
Q_DECLARE_METATYPE(GameDefines::ChatType)
Q_DECLARE_METATYPE(GameDefines::MoveType)
Q_DECLARE_METATYPE(GameDefines::ActionButtonType)
Q_DECLARE_METATYPE(GameDefines::ActionAreaType)
Q_DECLARE_METATYPE(GameDefines::CardEffectFlags)
Q_DECLARE_METATYPE(GameDefines::DealCardStruct)
Q_DECLARE_METATYPE(GameDefines::ChipMoveStruct)
Q_DECLARE_METATYPE(GameDefines::JackpotStruct)
Q_DECLARE_METATYPE(GameDefines::ActionButtonsStruct)
