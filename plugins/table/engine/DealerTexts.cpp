/*
 * Turns message types and move values, with their raw number words, into two parallel results: a
 * translatable chat item and a fixed English hand-history line. BuildChatMessage looks up the
 * type's row, fills the simple kinds straight from it and hands the others to a builder of their
 * own; BuildMoveMessage does the same for moves through MoveLineKind. Both leave "#name#" standing
 * in the history text, so FillName has to run after them to put in the player's name.
 * TableMessageKey is a separate lookup from game state to key. The functions share only constant
 * tables and keep no state between calls.
 */
#include "DealerTexts.h"

#include "CCasinoTime.h"
#include "CGameModel.h"
#include "CHandEvaluator.h"
#include "CPlayerModel.h"
#include "GameCards.h"
#include "GlobalsMoney.h"

#include <algorithm>
#include <iterator>

using namespace GameDefines;

namespace DealerTexts {

namespace {

// The two markers serve twice: as placeholder names in the chat items and as plain search texts in
// the history lines. Their spelling must match the one in the tables below, or the replacement
// finds nothing and the marker stays visible in the history.
const QString kName = QStringLiteral("#name#");
const QString kMoney = QStringLiteral("#money#");
const QString kPkrt = QStringLiteral("PKRT");
const QString kCore = QStringLiteral("CORE");

// clang-format off
const SChatMessageType kChatMessageTypes[ChatMessageTypeCount] = {
    {CMT_WINS,                     CB_OWN,          "CHAT_WINS",                   "PKRT", nullptr,    "#name# wins "},
    {CMT_DEALING_DOWN_CARDS,       CB_VARIANT_ONLY, nullptr,                       nullptr, nullptr,   nullptr},
    {CMT_DEALING_FLOP,             CB_VARIANT_ONLY, nullptr,                       nullptr, nullptr,   nullptr},
    {CMT_DEALING_TURN,             CB_VARIANT_ONLY, nullptr,                       nullptr, nullptr,   nullptr},
    {CMT_DEALING_RIVER,            CB_VARIANT_ONLY, nullptr,                       nullptr, nullptr,   nullptr},
    {CMT_GAME_STARTS,              CB_NUMBER,       "CHAT_GAMENRSTARTS",           "PKRT", "#gamenr#", nullptr},
    {CMT_GAME_STARTS_SOON,         CB_KEY,          "CHAT_GAMESTARTSFEWSEC",       "PKRT", nullptr,    nullptr},
    {CMT_DEALING_4TH_STREET,       CB_VARIANT_ONLY, nullptr,                       nullptr, nullptr,   nullptr},
    {CMT_DEALING_5TH_STREET,       CB_VARIANT_ONLY, nullptr,                       nullptr, nullptr,   nullptr},
    {CMT_DEALING_6TH_STREET,       CB_VARIANT_ONLY, nullptr,                       nullptr, nullptr,   nullptr},
    {CMT_DEALING_7TH_STREET,       CB_VARIANT_ONLY, nullptr,                       nullptr, nullptr,   nullptr},
    {CMT_DEALING_COMMUNITY,        CB_VARIANT_ONLY, nullptr,                       nullptr, nullptr,   nullptr},
    {CMT_WAIT_ALLIN_REBUY,         CB_KEY,          "CHAT_WAITALLINREBUY",         "PKRT", nullptr,    nullptr},
    {CMT_DISCONNECT_REACT,         CB_NUMBER,       "CHAT_DISCONNECTREACT",        "PKRT", "#sec#",    nullptr},
    {CMT_REFRESH_TABLE_INFO,       CB_KEY,          "CHAT_REFRESHTABLEINFO",       "PKRT", nullptr,    nullptr},
    {CMT_LEVEL,                    CB_NUMBER,       "CHAT_LEVEL",                  "PKRT", "#level#",  nullptr},
    {CMT_TABLE_LEVEL_WARNING,      CB_OWN,          "CHAT_TABLELEVELWARNING",      "CORE", nullptr,    nullptr},
    {CMT_PLAYER_FINISHED,          CB_NUMBER,       "SNG_PLAYERFINISHED",          "CORE", "#place#",  nullptr},
    {CMT_TOURN_WAITING_START,      CB_KEY,          "TOURN_WAITING_START",         "PKRT", nullptr,    nullptr},
    {CMT_TOURN_ON_BREAK,           CB_KEY,          "TOURN_ON_BREAK",              "PKRT", nullptr,    nullptr},
    {CMT_TOURN_ON_HOLD,            CB_KEY,          "TOURN_ON_HOLD",               "PKRT", nullptr,    nullptr},
    {CMT_TOURN_IN_ADDON,           CB_KEY,          "TOURN_IN_ADDON",              "PKRT", nullptr,    nullptr},
    {CMT_TOURN_TABLE_BREAKUP,      CB_KEY,          "TOURN_TABLEBREAKUP",          "PKRT", nullptr,    nullptr},
    {CMT_TOURN_WAITING_FOR_TABLES, CB_KEY,          "TOURN_WAITINGFORTABLES",      "PKRT", nullptr,    nullptr},
    {CMT_PLAYER_LEFT,              CB_KEY,          "CHAT_PLAYERLEFT",             "PKRT", nullptr,    nullptr},
    {CMT_PLAYER_JOINED,            CB_KEY,          "CHAT_PLAYERJOIN",             "PKRT", nullptr,    nullptr},
    {CMT_PLAYER_REBUY,             CB_KEY,          "CHAT_PLAYERMADEREBUY",        "PKRT", nullptr,    nullptr},
    {CMT_PLAYER_RSTT,              CB_KEY,          "CHAT_PLAYERRSTT",             "PKRT", nullptr,    nullptr},
    {CMT_PLAYER_RSTF,              CB_KEY,          "CHAT_PLAYERRSTF",             "PKRT", nullptr,    nullptr},
    {CMT_WELCOME_FINAL_TABLE,      CB_KEY,          "WELCOMETOFINALTABLE",         "PKRT", nullptr,    nullptr},
    {CMT_DECK_CUT,                 CB_OWN,          "CHAT_DECKCUTPOS",             "PKRT", "#pos#",    nullptr},
    {CMT_WAITING_DECK_CUT,         CB_KEY,          "WAITING_DECK_CUT",            "PKRT", nullptr,    nullptr},
    {CMT_CHECKING_DUPLICATE_DECK,  CB_KEY,          "CHECKING_FOR_DUPLICATE_DECK", "PKRT", nullptr,    nullptr},
    {CMT_DUPLICATE_DECK_NOT_FOUND, CB_KEY,          "DUPLICATE_DECK_NOT_FOUND",    "PKRT", nullptr,    nullptr},
    {CMT_CERTIFYING_GAME,          CB_KEY,          "CERTIFYING_GAME",             "PKRT", nullptr,    nullptr},
    {CMT_CERTIFICATION_COMPLETE,   CB_KEY,          "CERTIFICATION_COMPLETE",      "PKRT", nullptr,    nullptr},
    {CMT_CERTIFICATION_FAILED,     CB_KEY,          "CERTIFICATION_GAME_FAILED",   "PKRT", nullptr,    nullptr},
    {CMT_TIMEBANK,                 CB_NUMBER,       "CHAT_TIMEBANK",               "PKRT", "#sec#",    "#name# has activated their timebank"},
    {CMT_DEALT_VOID_GAME,          CB_KEY,          "CHAT_DEALT_VOID_GAME",        "PKRT", nullptr,    nullptr},
    {CMT_WINNING_CHANCE,           CB_OWN,          "CHATBOX_WINNINGCHANCE",       "PKRT", "#wchance#", "#name# has "},
    {CMT_ALLIN_POT,                CB_OWN,          "NBB_CHAT_MAINPOT",            "PKRT", nullptr,    nullptr},
    {CMT_BAD_BEAT,                 CB_OWN,          "CHATBOX_BADBEATOCCURED",      "PKRT", nullptr,    "#name# took a BAD BEAT! He gets #money# "},
    {CMT_REVEALING_SELECTED_CARDS, CB_VARIANT_ONLY, nullptr,                       nullptr, nullptr,   nullptr},
    {CMT_JACKPOT_HIT,              CB_OWN,          "BADBEATJACKPOTHIT",           "CORE", "#money#",  nullptr},
};

// Rows are found by searching for the move, so their order is free and several moves may share a
// key. The amount flag and "#money#" in the history text belong together: the flag makes
// BuildMoveMessage read data word 0 and replace the marker, and without it the marker would stay
// in the line.
const SMoveLine kMoveLines[] = {
    {MT_FOLD,       "FOLDS",             "#name# folds",                     false},
    {MT_CHECK,      "CHECKS",            "#name# checks",                    false},
    {MT_CALL,       "CALLS",             "#name# calls [#money#]",           true},
    {MT_BET,        "BETS",              "#name#: bets [#money#]",           true},
    {MT_BET_D,      "BETS",              "#name#: bets [#money#]",           true},
    {MT_BET_ALT,    "BETS",              "#name#: bets [#money#]",           true},
    {MT_RAISE,      "RAISES",            "#name# raises [#money#]",          true},
    {MT_RAISE_D,    "RAISES",            "#name# raises [#money#]",          true},
    {MT_RAISE_ALT,  "RAISES",            "#name# raises [#money#]",          true},
    {MT_POST_BB,    "POSTSBB",           "#name#: posts big blind [#money#]", true},
    {MT_POST_SB,    "POSTSSB",           "#name#: posts small blind [#money#]", true},
    // Word 1, the dead small blind that goes straight to the pot, is not shown.
    {MT_POST_BBSB,  "POSTSBOTHB",        "#name#: posts both blinds [#money#]", true},
    {MT_POST_ANTE,  "POSTSANTE",         "#name#: posts ante [#money#]",     true},
    {MT_SIT_OUT,    "SITSOUT",           "#name# sits out",                  false},
    {MT_BRINGIN,    "CHAT_POSTSBRINGIN", "#name#: posts bring-in [#money#]", true},
    {MT_COMPLETE,   "CHAT_COMPLETETO",   "#name# completes [#money#]",       true},
    {MT_MUCK_SHOWN, "MUCKS",             "#name# does not show cards",       false},
    {MT_MUCK_HIDDEN, "MUCKS",            "#name# does not show cards",       false},
};

// Moves told elsewhere (the shows by the game types, the deck cut by its own
// dealer line) or not at all.
const int kMovesWithoutLine[] = {MT_NONE, 8, MT_SHOW, MT_SHOW_SHUFFLED, MT_DECK_CUT, MT_CHANGE_CARDS, MT_MUCK,
                                 MT_SHOW_CARDS, MT_FOLD_TO_POT, 101, 102, 103, MT_WINNER, MT_LOSER};

// Matched by state and not by position, so states may be missing and the order is free. Many of
// the keys also stand in kChatMessageTypes; a key that is renamed has to be changed in both
// tables.
const struct
{
    GameState state;
    const char* key;
} kTableMessages[] = {
    {GS_WAITING_FOR_PLAYERS, "WAITING_FOR_PLAYERS"},
    {GS_GAME_STARTS_SOON, "CHAT_GAMESTARTSFEWSEC"},
    {GS_WAIT_ALLIN_REBUY, "CHAT_WAITALLINREBUY"},
    {GS_TOURN_WAITING_START, "TOURN_WAITING_START"},
    {GS_TOURN_ON_BREAK, "TOURN_ON_BREAK"},
    {GS_TOURN_ON_HOLD, "TOURN_ON_HOLD"},
    {GS_TOURN_WAITING_FOR_TABLES, "TOURN_WAITINGFORTABLES"},
    {GS_TOURN_TABLE_BREAKUP, "TOURN_TABLEBREAKUP"},
    {GS_TOURN_STARTING_BREAK, "TOURNSTARTINGBREAK"},
    {GS_FINAL_TABLE, "WELCOMETOFINALTABLE"},
    {GS_TOURN_START_ADDON, "TOURN_START_ADDON"},
    {GS_TOURN_IN_ADDON, "TOURN_IN_ADDON"},
};
// clang-format on

quint32 Value(const quint32* values, int i)
{
    // Only a null array is caught here. An array that is passed must reach up to the highest index
    // its message reads, for example index 8 for CMT_WINS.
    return values ? values[i] : 0;
}

unsigned char Card(quint32 value)
{
    // The range is tested before narrowing, because the cast keeps the low byte alone: 256 would
    // turn into 0, which is a valid card. So 51 stays 51, while 52 and 256 both become 255, the
    // mark for no card.
    return value > 51 ? 255 : static_cast<unsigned char>(value);
}

// Hundredths of a percent with two decimals, as single precision gives them.
QString Percent(quint32 hundredths)
{
    // 4575 gives "45.75" and 10000 gives "100.00". The division is done in float and only its
    // result is widened for formatting, so dividing in double could round some last digits
    // differently.
    return QString::number(double(float(hundredths) / 100.0f), 'f', 2);
}

// Builds the chat item and the history line side by side, so a change to one usually needs its
// twin in the other. Value 0 is the amount, 1 the pot, 2 the win type (0 plain, 1 high, 2 low), 3
// to 7 the hand and 8 the kicker. The values must be real here: missing ones read as 0, and 0
// counts as a card both for the hand and for the kicker.
bool BuildWins(const CGameModel& model, const quint32* values, CTranslationItem* item, QString* history)
{
    const quint32 amount = Value(values, 0);
    const quint32 winType = Value(values, 2);
    // Refused before anything is written, so the caller's item and history are untouched when this
    // returns false.
    if (winType > 2)
        return false;
    const GlobalDefines::MoneyType money = model.GetMoneyType();

    item->SetTranslationKey(QStringLiteral("CHAT_WINS"), kPkrt);
    // A placeholder with nothing to say is set to an empty text and not skipped, as is done for
    // "#winType#" further down.
    item->SetPlaceholder(QStringLiteral("#c#"), QString());
    item->SetPlaceholder(kMoney, Globals::MoneyToString(money, amount, true));
    // The row's text ends with a space and the parts are appended in sentence order. A high win
    // from pot 0 grows to "#name# wins high #money# from main pot" before the hand and kicker are
    // added.
    QString text = QLatin1String(kChatMessageTypes[CMT_WINS].history);
    if (winType == 1) {
        item->SetPlaceholder(QStringLiteral("#winType#"), QStringLiteral("HIGH"), kCore);
        text += QLatin1String("high ");
    } else if (winType == 2) {
        item->SetPlaceholder(QStringLiteral("#winType#"), QStringLiteral("LOW"), kCore);
        text += QLatin1String("low ");
    } else {
        item->SetPlaceholder(QStringLiteral("#winType#"), QString());
    }
    text += QLatin1String("#money# ");
    // The history has its own money format, separate from the one used for the chat item above.
    // "#name#" is left in place for FillName.
    text.replace(kMoney, Globals::MoneyToHistoryString(money, amount));

    // Only zero or not zero matters here: side pots 1 and 2 give the same words. BuildBadBeat, in
    // contrast, also shows the side pot's number.
    if (Value(values, 1) != 0) {
        item->SetPlaceholder(QStringLiteral("#pot#"), QStringLiteral("CHAT_SIDEPOT"), kPkrt);
        text += QLatin1String("from side pot");
    } else {
        item->SetPlaceholder(QStringLiteral("#pot#"), QStringLiteral("CHAT_MAINPOT"), kPkrt);
        text += QLatin1String("from main pot");
    }

    CTranslationItem hand;
    CTranslationItem cardsItem;
    // The first card alone decides whether there is a hand. With value 3 above 51 both items stay
    // empty and the history gets neither rating nor cards; later cards out of range become 255
    // through Card.
    if (Value(values, 3) <= 51) {
        unsigned char cards[5];
        for (int i = 0; i < 5; ++i)
            cards[i] = Card(Value(values, 3 + i));
        quint32 strength;
        QString rating;
        // Only win type 2 is rated as a low hand; the plain and the high win share the high
        // rating. The strength must be passed to the text functions of the same kind, since it
        // comes from a different evaluator call in each branch.
        if (winType == 2) {
            strength = CHandEvaluator::GetLowHandStrength(cards[0], cards[1], cards[2], cards[3], cards[4], nullptr);
            hand = CHandEvaluator::GetLowStrengthTranslation(strength);
            rating = CHandEvaluator::GetHistoryLowStrength(strength);
        } else {
            strength =
                CHandEvaluator::GetHighHandStrength(cards[0], cards[1], cards[2], cards[3], cards[4], nullptr, true);
            hand = CHandEvaluator::GetHighStrengthTranslation(strength);
            rating = CHandEvaluator::GetHistoryHighStrength(strength);
        }
        // A hand that does not rate (a low that does not qualify) is shown
        // by its cards alone.
        if (!rating.isEmpty())
            text += QLatin1String(" with ") + rating;
        // Shown highest rank first, the ace highest; equal ranks keep their order.
        std::stable_sort(std::begin(cards), std::end(cards), [](unsigned char a, unsigned char b) {
            // The test keeps 255 from being used as an index into the rank table and gives it rank
            // 0, so it never moves ahead of a card with a higher rank. The sort runs after the
            // rating, so the evaluator sees the cards in the order they were sent. The comparison
            // must stay a strict "greater", as std::stable_sort requires.
            const int ra = a <= 51 ? GameCards::ucCardValuesAceHigh[a] : 0;
            const int rb = b <= 51 ? GameCards::ucCardValuesAceHigh[b] : 0;
            return ra > rb;
        });
        // The call takes ten cards; 255 fills the five places a winning hand does not use. The
        // history call below is filled the same way from the same sorted cards.
        cardsItem = CHandEvaluator::GetChatCardsShort(cards[0], cards[1], cards[2], cards[3], cards[4], 255, 255, 255,
                                                      255, 255);
        text +=
            QLatin1String(" [ ") +
            CHandEvaluator::GetHistoryCards(cards[0], cards[1], cards[2], cards[3], cards[4], 255, 255, 255, 255, 255) +
            QLatin1String(" ]");
    }
    CTranslationItem withHand;
    // In the chat the cards hang on the rating: without a hand text withHand stays an empty item
    // and cardsItem is not used. The history adds its cards independently of the rating.
    if (!hand.GetTranslatedText().isEmpty()) {
        withHand.SetTranslationKey(QStringLiteral("CHAT_WITHHAND"), kPkrt);
        withHand.SetPlaceholder(QStringLiteral("#hand#"), hand);
        withHand.SetPlaceholder(QStringLiteral("#cards#"), cardsItem);
    }
    // "#hand#" is used on two levels. Inside CHAT_WITHHAND it is the rating, while here it takes
    // that whole phrase, or nothing when withHand is empty.
    item->SetPlaceholder(QStringLiteral("#hand#"), withHand);

    CTranslationItem withKicker;
    const quint32 kicker = Value(values, 8);
    // The kicker does not depend on the hand above. A win without one needs value 8 above 51,
    // because 0 is a card; after this test Card only narrows the type.
    if (kicker <= 51) {
        withKicker.SetTranslationKey(QStringLiteral("CHAT_WITHKICKER"), kPkrt);
        withKicker.SetPlaceholder(QStringLiteral("#card#"), CHandEvaluator::GetChatCardShort(Card(kicker)));
        text += QLatin1String(" with kicker ") + CHandEvaluator::GetHistoryCardShort(Card(kicker));
    }
    item->SetPlaceholder(QStringLiteral("#kicker#"), withKicker);
    *history = text;
    return true;
}

// Nests three items from the inside out: the stakes go into the level, and the level and the
// interval into the message. Both conditions that can fail are checked before the caller's item is
// touched. There is no English line for this type, so the history is not even passed in.
bool BuildLevelWarning(const CGameModel& model, const quint32* values, CTranslationItem* item)
{
    const GlobalDefines::MoneyType money = model.GetMoneyType();
    const quint32 kind = Value(values, 3);
    const quint32 interval = Value(values, 4);

    CTranslationItem intervalItem;
    // The kind arrives as a character code in a number word and also decides what value 4 means: a
    // point in time for 'S', a count of games for 'G'.
    if (kind == 'S') {
        const CCasinoTime* clock = CCasinoTime::GetInstance();
        // The time is on the same scale as the clock's UTC time. A moment already past makes no
        // line, while one equal to the current time still does.
        if (interval < clock->GetTimeUTC())
            return false;
        intervalItem = clock->GetTimeDiffString(interval);
    } else if (kind == 'G') {
        if (interval == 0)
            return false;
        // A fixed pattern joins the number and a translated word: 1 takes the GAME key, 5 takes
        // GAMES. Zero was refused above, so the plural never stands for none.
        intervalItem.SetText(QStringLiteral("#count# #text#"));
        intervalItem.SetPlaceholder(QStringLiteral("#count#"), interval);
        intervalItem.SetPlaceholder(QStringLiteral("#text#"),
                                    interval == 1 ? QStringLiteral("GAME") : QStringLiteral("GAMES"), kCore);
    } else {
        return false;
    }

    CTranslationItem stakes;
    // For level 3 this reads "3 " followed by the two formatted amounts with a slash between them.
    stakes.SetText(QStringLiteral("#levelnr# #v1#/#v2#"));
    stakes.SetPlaceholder(QStringLiteral("#levelnr#"), Value(values, 0));
    stakes.SetPlaceholder(QStringLiteral("#v1#"), Globals::MoneyToString(money, Value(values, 1), true));
    stakes.SetPlaceholder(QStringLiteral("#v2#"), Globals::MoneyToString(money, Value(values, 2), true));
    CTranslationItem level;
    // The same key name as in the CMT_LEVEL row, but looked up in the CORE area and not in PKRT.
    // Here "#level#" takes the whole stakes text, where that row puts in a bare number.
    level.SetTranslationKey(QStringLiteral("CHAT_LEVEL"), kCore);
    level.SetPlaceholder(QStringLiteral("#level#"), stakes);

    item->SetTranslationKey(QStringLiteral("CHAT_TABLELEVELWARNING"), kCore);
    item->SetPlaceholder(QStringLiteral("#currentlevel#"), level);
    item->SetPlaceholder(QStringLiteral("#interval#"), intervalItem);
    return true;
}

// Value 0 is the pot, 1 the game state and 2 the amount. For pot 2 in GS_ROUND_3 the history reads
// "Side Pot 2: (All-In on the turn, " plus the amount and ")". The line has no "#name#", so
// FillName leaves it as it is.
void BuildAllInPot(const CGameModel& model, const quint32* values, CTranslationItem* item, QString* history)
{
    const quint32 pot = Value(values, 0);
    const quint32 state = Value(values, 1);
    QString label;
    if (pot != 0) {
        item->SetTranslationKey(QStringLiteral("NBB_CHAT_SIDEPOT"), kPkrt);
        item->SetPlaceholder(QStringLiteral("#potnr#"), QString::number(pot));
        label = QLatin1String("Side Pot ") + QString::number(pot) + QLatin1Char(':');
    } else {
        item->SetTranslationKey(QStringLiteral("NBB_CHAT_MAINPOT"), kPkrt);
        label = QStringLiteral("Main Pot:");
    }

    QString stage;
    const QString stateName = QStringLiteral("#state#");
    // The three rounds are compared before the number ranges below, so a round keeps its own text
    // even if its value should fall into one of those ranges.
    if (state == GS_ROUND_1) {
        item->SetPlaceholder(stateName, QStringLiteral("NBB_GS_PREFLOP"), kPkrt);
        stage = QStringLiteral("All-In pre-flop");
    } else if (state == GS_ROUND_2) {
        item->SetPlaceholder(stateName, QStringLiteral("NBB_GS_FLOP"), kPkrt);
        stage = QStringLiteral("All-In on the flop");
    } else if (state == GS_ROUND_3) {
        item->SetPlaceholder(stateName, QStringLiteral("NBB_GS_TURN"), kPkrt);
        stage = QStringLiteral("All-In on the turn");
    } else if (state <= 4 || (state >= 14 && state <= 18) || (state >= 20 && state <= 31) ||
               (state >= 40 && state <= 43)) {
        item->SetPlaceholder(stateName, QStringLiteral("UKNW"), kCore);
        stage = QStringLiteral("All-In unknown");
    } else {
        // Left unset, the key's text would show the placeholder itself.
        item->SetPlaceholder(stateName, QString());
    }

    const QString amount = Globals::MoneyToString(model.GetMoneyType(), Value(values, 2), true);
    // The trailing space is for the chat only; the history takes the amount without it, in the
    // chat's money format. The explicit QString gives SetPlaceholder a real string even where Qt
    // is set to build "+" as a string-builder expression.
    item->SetPlaceholder(kMoney, QString(amount + QLatin1Char(' ')));
    *history = label + QLatin1String(" (") + stage + QLatin1String(", ") + amount + QLatin1Char(')');
}

// Value 0 is the amount, 1 the pot, 2 the winning chance and 3 the cutoff, the last two in
// hundredths of a percent. Pot 0 with 8250 and 8000 ends the history line in "from main pot
// because his winning chance was 82.50% and the bad beat cutoff is 80.00%."
void BuildBadBeat(const CGameModel& model, const quint32* values, CTranslationItem* item, QString* history)
{
    const GlobalDefines::MoneyType money = model.GetMoneyType();
    const quint32 amount = Value(values, 0);
    const quint32 pot = Value(values, 1);
    item->SetTranslationKey(QStringLiteral("CHATBOX_BADBEATOCCURED"), kPkrt);
    item->SetPlaceholder(kMoney, Globals::MoneyToString(money, amount, true));
    QString potText;
    if (pot != 0) {
        CTranslationItem sidePot;
        // The side pot's number is joined to the translated word by a pattern of its own, so the
        // message still has one "#pot#" to fill whether the pot is a main or a side pot.
        sidePot.SetText(QStringLiteral("#sp# #n#"));
        sidePot.SetPlaceholder(QStringLiteral("#sp#"), QStringLiteral("CHAT_SIDEPOT"), kPkrt);
        sidePot.SetPlaceholder(QStringLiteral("#n#"), QString::number(pot));
        item->SetPlaceholder(QStringLiteral("#pot#"), sidePot);
        potText = QLatin1String("from side pot ") + QString::number(pot);
    } else {
        item->SetPlaceholder(QStringLiteral("#pot#"), QStringLiteral("CHAT_MAINPOT"), kPkrt);
        potText = QStringLiteral("from main pot");
    }
    const QString chance = Percent(Value(values, 2));
    const QString cutoff = Percent(Value(values, 3));
    item->SetPlaceholder(QStringLiteral("#wchance#"), chance);
    item->SetPlaceholder(QStringLiteral("#bbcutoff#"), cutoff);
    QString text = QLatin1String(kChatMessageTypes[CMT_BAD_BEAT].history) + potText +
                   QLatin1String(" because his winning chance was ") + chance +
                   QLatin1String("% and the bad beat cutoff is ") + cutoff + QLatin1String("%.");
    // Replaced once the line is complete; the parts added to the row's text contain no marker, so
    // only the amount from the row is hit.
    text.replace(kMoney, Globals::MoneyToHistoryString(money, amount));
    *history = text;
}

} // namespace

// The value is used directly as the index, so the rows must stay in the order of the enum's
// values, with ChatMessageTypeCount raised for a new one. The row's own type is not compared: a
// row in the wrong place would silently give another message's text.
const SChatMessageType* ChatMessageType(int type)
{
    if (type < 0 || type >= ChatMessageTypeCount)
        return nullptr;
    return &kChatMessageTypes[type];
}

// When this returns false, item and history are as the caller passed them, since the refusals come
// before the first write. On true the history is assigned only for messages with an English line;
// for the others it keeps its earlier content, so pass in an empty string.
bool BuildChatMessage(const CGameModel& model, GameDefines::ChatMessageType type, const quint32* values,
                      CTranslationItem* item, QString* history)
{
    const SChatMessageType* entry = ChatMessageType(type);
    if (!entry || entry->build == CB_VARIANT_ONLY)
        return false;
    const QString area = QLatin1String(entry->area);
    // These two kinds need no code, only a row. CMT_LEVEL with value 0 equal to 4 puts 4 into
    // "#level#"; CB_KEY reads no value, so null is fine there.
    if (entry->build == CB_KEY || entry->build == CB_NUMBER) {
        item->SetTranslationKey(QLatin1String(entry->key), area);
        if (entry->build == CB_NUMBER)
            item->SetPlaceholder(QLatin1String(entry->placeholder), Value(values, 0));
        // Of the rows handled here only CMT_TIMEBANK has an English line; for the rest the history
        // is left alone.
        if (entry->history)
            *history = QLatin1String(entry->history);
        return true;
    }

    // Each CB_OWN row has its case here. A new one without a case would end in the default and
    // make no line.
    switch (type) {
    case CMT_WINS: return BuildWins(model, values, item, history);
    case CMT_TABLE_LEVEL_WARNING: return BuildLevelWarning(model, values, item);
    case CMT_DECK_CUT: {
        const quint32 position = Value(values, 0);
        // The two special positions must be ruled out before the number is used, or they would be
        // shown as places in the deck.
        if (position == CGameModel::DCP_NO_CUT) {
            item->SetTranslationKey(QStringLiteral("CHAT_NODECKCUT"), area);
        } else if (position == CGameModel::DCP_TIMED_OUT) {
            item->SetTranslationKey(QStringLiteral("CHAT_NODECKCUT_TIMEOUT"), area);
        } else {
            item->SetTranslationKey(QLatin1String(entry->key), area);
            // Positions count from 0 but are shown from 1, so 0 reads as 1 and 25 as 26.
            item->SetPlaceholder(QLatin1String(entry->placeholder), position + 1);
        }
        return true;
    }
    case CMT_WINNING_CHANCE: {
        // 1250 gives "#name# has 12.50% winning chance." in the history, and the bare "12.50" goes
        // into the chat item.
        const QString chance = Percent(Value(values, 0));
        item->SetTranslationKey(QLatin1String(entry->key), area);
        item->SetPlaceholder(QLatin1String(entry->placeholder), chance);
        *history = QLatin1String(entry->history) + chance + QLatin1String("% winning chance.");
        return true;
    }
    case CMT_ALLIN_POT: BuildAllInPot(model, values, item, history); return true;
    case CMT_BAD_BEAT: BuildBadBeat(model, values, item, history); return true;
    case CMT_JACKPOT_HIT:
        item->SetTranslationKey(QLatin1String(entry->key), area);
        // The jackpot has a money type of its own, so the table's GetMoneyType would format this
        // amount by the wrong type.
        item->SetPlaceholder(kMoney, Globals::MoneyToString(model.GetJackpotMoneyType(), Value(values, 0), true));
        return true;
    default: return false;
    }
}

// Call this after the builder, on the same item and history. Because the amounts are already in
// place by then, a nickname that contains "#money#" is kept as it is and not filled with a sum.
void FillName(const CGameModel& model, quint8 seat, CTranslationItem* item, QString* history)
{
    QString name;
    // The order of the tests matters: NoSeat is sorted out before the model is asked about the
    // seat. In the failing cases the name stays empty and still replaces the marker, so "#name#"
    // does not show up in the line.
    if (seat != CGameModel::NoSeat && model.IsPlayerSitting(seat)) {
        if (const CPlayerModel* player = model.GetPlayer(seat))
            name = player->GetNickname();
    }
    // A nickname is the server's text: shown escaped where the chat is rich text.
    item->SetOutsidePlaceholder(kName, name);
    // Replaces all markers in one pass and does not search the inserted text again, so a nickname
    // that is itself "#name#" causes no loop.
    history->replace(kName, HistoryName(name));
}

QString HistoryName(const QString& name)
{
    // The loop below writes through references, so it works on this copy and the caller's name is
    // unchanged. One character is swapped for one, which keeps the length; a tab is a control
    // character too and is replaced as well.
    QString shown = name;
    for (QChar& c : shown) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

// The table is searched first, then the list of moves without a line; a value found in neither is
// ML_EMPTY. A new move therefore gives an empty chat line until it is entered in one of the two.
// The row is written only for ML_LINE, so set the pointer to null beforehand.
MoveLine MoveLineKind(int move, const SMoveLine** line)
{
    for (const SMoveLine& entry : kMoveLines) {
        if (entry.move == move) {
            if (line)
                *line = &entry;
            return ML_LINE;
        }
    }
    if (std::find(std::begin(kMovesWithoutLine), std::end(kMovesWithoutLine), move) != std::end(kMovesWithoutLine))
        return ML_NONE;
    return ML_EMPTY;
}

// ML_EMPTY also returns true, but with item and history untouched, so both should be passed in
// empty. True therefore means that a chat line is due, not that it has a text.
bool BuildMoveMessage(const CGameModel& model, int move, const quint32* data, CTranslationItem* item, QString* history)
{
    const SMoveLine* line = nullptr;
    switch (MoveLineKind(move, &line)) {
    case ML_NONE: return false;
    case ML_EMPTY: return true;
    case ML_LINE: break;
    }
    item->SetTranslationKey(QLatin1String(line->key), kPkrt);
    QString text = QLatin1String(line->history);
    // For a call the history becomes "#name# calls [" plus the amount and "]". The chat item and
    // the history again use separate money formats.
    if (line->amount) {
        const quint32 amount = Value(data, 0);
        item->SetPlaceholder(kMoney, Globals::MoneyToString(model.GetMoneyType(), amount, true));
        text.replace(kMoney, Globals::MoneyToHistoryString(model.GetMoneyType(), amount));
    }
    // The row of this move has no amount, which leaves word 0 free to be the first card.
    // MT_MUCK_HIDDEN shares its key and text but stops before the cards.
    if (move == MT_MUCK_SHOWN) {
        // A card without a text adds only its separator, and none to an empty list.
        QString cards;
        for (int i = 0; i < model.GetMaxPlayerCards(); ++i) {
            // Only the low byte is the card, so 0x0105 is card 5. This differs from Card, which
            // would turn the same word into 255 because it looks at the full value.
            const unsigned char card = static_cast<unsigned char>(Value(data, i) & 0xFF);
            if (!cards.isEmpty())
                cards += QLatin1String(", ");
            cards += CHandEvaluator::GetHistoryCardShort(card) + CHandEvaluator::GetHistorySuit(card);
        }
        text += QLatin1String(" [ ") + cards + QLatin1String(" ]");
    }
    *history = text;
    return true;
}

// An empty result is the sign for no message, so a row must not have an empty key.
QString TableMessageKey(GameDefines::GameState state)
{
    for (const auto& entry : kTableMessages) {
        if (entry.state == state)
            return QLatin1String(entry.key);
    }
    return QString();
}

} // namespace DealerTexts
