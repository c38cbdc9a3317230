/*
 * Maps the protocol's codes for games, limits, tables and tournament states to enumerators and
 * translation keys, and builds time-zone and countdown texts. One constant table ties each game to
 * its tag, key and English name; it is searched by tag in one direction and by enumerator in the
 * other. Nothing here keeps changing state, so the functions can be called in any order. Unknown
 * input gives a default enumerator, an empty string or an "UNKNOWN" key, depending on the
 * function.
 */
#include "GlobalsTexts.h"

#include <cstring>

namespace {
// One row per game. A tag must be upper case and exactly four characters long, because the look-up
// compares upper-cased text cut to four and the writer copies four bytes.
struct SGame
{
    GlobalDefines::GameType type;
    const char* tag;
    const char* key;
    const char* name;
};

// In the order the tags are matched.
const SGame kGames[] = {
    {GlobalDefines::GT_HOLDEM, "HOLD", "GAME_HOLDEM", "Hold'em"},
    {GlobalDefines::GT_OMAHA, "OMNM", "GAME_OMAHA", "Omaha"},
    {GlobalDefines::GT_OMAHA_HILO, "OMHL", "GAME_OMAHA_HILO", "Omaha Hi/Lo"},
    {GlobalDefines::GT_SEVEN_CARD, "7CNM", "GAME_7CARD", "7 Card Stud"},
    {GlobalDefines::GT_SEVEN_CARD_HILO, "7CHL", "GAME_7CARD_HILO", "7 Card Stud Hi/Lo"},
    {GlobalDefines::GT_NOBADBEAT, "HNBB", "GAME_NBB", "Hold'em No Bad Beat"},
    {GlobalDefines::GT_BADUGI, "BADU", "GAME_BADUGI", "Badugi"},
    {GlobalDefines::GT_2TO7, "2TO7", "GAME_2TO7", "2to7"},
    {GlobalDefines::GT_5CARD, "5CAR", "GAME_5CARD", "5 Card"},
    {GlobalDefines::GT_SEVEN_CARD_CHOICE, "7CHO", "GAME_7CARD_CHOICE", "7 Card Choice"},
};

// Returns a pointer into the constant table, or null for a value without a row. Such values can
// occur, since the stream operators accept any number, so callers test the result.
const SGame* FindGame(GlobalDefines::GameType game)
{
    for (const SGame& entry : kGames) {
        if (entry.type == game)
            return &entry;
    }
    return nullptr;
}

const char* const kMonthKeys[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                  "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// Pads but never cuts: 7 gives "07", 123 stays "123".
QString TwoDigits(unsigned int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}
} // namespace

namespace Globals {

GlobalDefines::GameType GetGameType(const QString& tag)
{
    // Case and anything after the fourth character are ignored: "omhl2" is matched as "OMHL".
    const QString strTag = tag.toUpper().left(4);
    for (const SGame& entry : kGames) {
        if (strTag == QLatin1String(entry.tag))
            return entry.type;
    }
    // An empty or unknown tag also ends here, so callers cannot tell it from a real "HOLD".
    return GlobalDefines::GT_HOLDEM;
}

// out needs room for four bytes. An unknown game leaves it untouched and is not reported, so the
// caller should fill it beforehand.
void GetGameType(GlobalDefines::GameType game, char* out)
{
    if (const SGame* pGame = FindGame(game))
        std::memcpy(out, pGame->tag, 4);
}

QString GetGameNameKey(GlobalDefines::GameType game)
{
    const SGame* pGame = FindGame(game);
    return pGame ? QLatin1String(pGame->key) : QString();
}

// Never empty, unlike the overload above: an unknown tag has already become hold'em.
QString GetGameNameKey(const QString& tag)
{
    return GetGameNameKey(GetGameType(tag));
}

// Pot limit with GT_OMAHA gives "PL Omaha". Fixed limit adds no prefix, and an unknown game leaves
// the prefix alone.
QString GetUntranslatedGameName(GlobalDefines::GameType game, GlobalDefines::LimitType limit)
{
    QString strName;
    if (limit == GlobalDefines::LT_NO_LIMIT)
        strName = QStringLiteral("NL ");
    else if (limit == GlobalDefines::LT_POT_LIMIT)
        strName = QStringLiteral("PL ");
    if (const SGame* pGame = FindGame(game))
        strName += QString::fromUtf8(pGame->name);
    return strName;
}

QString GetLimitKey(GlobalDefines::LimitType limit, bool shortForm)
{
    switch (limit) {
    case GlobalDefines::LT_NO_LIMIT: return shortForm ? QStringLiteral("NL") : QStringLiteral("NO_LIMIT");
    case GlobalDefines::LT_POT_LIMIT: return shortForm ? QStringLiteral("PL") : QStringLiteral("POT_LIMIT");
    case GlobalDefines::LT_FIXED_LIMIT:
        return shortForm ? QStringLiteral("LIMIT_TYPE_FL") : QStringLiteral("FIXED_LIMIT");
    }
    // Reached for a number that is none of the three enumerators.
    return QString();
}

QString GetLimitKey(QChar limit, bool shortForm)
{
    // The cast works because the enumerators are the character codes: 'P' becomes LT_POT_LIMIT.
    // Any other character, lower case included, ends in an empty key, whereas GetLimitType falls
    // back to no limit.
    return GetLimitKey(static_cast<GlobalDefines::LimitType>(limit.unicode()), shortForm);
}

GlobalDefines::LimitType GetLimitType(char c)
{
    switch (c) {
    case 'F': return GlobalDefines::LT_FIXED_LIMIT;
    case 'P': return GlobalDefines::LT_POT_LIMIT;
    default: return GlobalDefines::LT_NO_LIMIT;
    }
}

GlobalDefines::TableType GetTableType(char c)
{
    switch (c) {
    case 'P': return GlobalDefines::TT_PRIVATE;
    case 'R': return GlobalDefines::TT_RESTRICTED;
    case 'S': return GlobalDefines::TT_SITANDGO;
    case 'T': return GlobalDefines::TT_TOURNAMENT;
    default: return GlobalDefines::TT_NORMAL;
    }
}

// Several states share one key, so the key cannot be turned back into a status: 12 (completing)
// and 6 (completed) both give "COMPLETED". Numbers without an enumerator, such as 16, give
// "UNKNOWN".
QString GetTournamentStatusLongKey(int status)
{
    switch (status) {
    case GlobalDefines::TRNSTATUS_ANNOUNCED:
    case GlobalDefines::TRNSTATUS_NOTYETANNOUNCED: return QStringLiteral("ANNOUNCED");
    case GlobalDefines::TRNSTATUS_REGISTERING: return QStringLiteral("REGISTERING");
    case GlobalDefines::TRNSTATUS_SEATING:
    case GlobalDefines::TRNSTATUS_SEATED: return QStringLiteral("SEATING");
    case GlobalDefines::TRNSTATUS_RUNNING:
    case GlobalDefines::TRNSTATUS_STARTINGBREAK:
    case GlobalDefines::TRNSTATUS_STARTINGADDON:
    case GlobalDefines::TRNSTATUS_ADDONPERIOD: return QStringLiteral("RUNNING");
    case GlobalDefines::TRNSTATUS_ONBREAK: return QStringLiteral("ONBREAK");
    case GlobalDefines::TRNSTATUS_COMPLETED:
    case GlobalDefines::TRNSTATUS_COMPLETING: return QStringLiteral("COMPLETED");
    case GlobalDefines::TRNSTATUS_CANCELLED:
    case GlobalDefines::TRNSTATUS_CANCELLING: return QStringLiteral("CANCELLED");
    case GlobalDefines::TRNSTATUS_ONHOLD: return QStringLiteral("ONHOLD");
    case GlobalDefines::TRNSTATUS_LATE_REG: return QStringLiteral("LATE_REG");
    default: return QStringLiteral("UNKNOWN");
    }
}

QString GetMonthKey(int month)
{
    // Months count from 1, the table from 0; this check keeps the index inside it.
    if (month < 1 || month > 12)
        return QString();
    return QLatin1String(kMonthKeys[month - 1]);
}

// Division truncates toward zero, so -7 gives -3 and then ":30", "GMT-3:30". The number brings its
// own minus sign except for -1, where the quotient is 0 and the sign has to be added: "GMT-0:30".
QString GetTimezoneString(short halfHours)
{
    QString strSign;
    if (halfHours >= 0)
        strSign = QStringLiteral("+");
    else if (halfHours == -1)
        strSign = QStringLiteral("-");
    QString strResult = QStringLiteral("GMT") + strSign + QString::number(halfHours / 2);
    // Compared with 0 rather than 1 because the remainder of a negative odd number is -1.
    if (halfHours % 2 != 0)
        strResult += QStringLiteral(":30");
    return strResult;
}

// A form outside the three enumerators returns the item without any text set.
CTranslationItem GetCountDownString(unsigned int seconds, GlobalDefines::CountdownStringType form)
{
    CTranslationItem item;
    switch (form) {
    case GlobalDefines::CST_Seconds: item.SetText(QString::number(seconds)); break;
    case GlobalDefines::CST_MinAndSecs:
        item.SetText(QStringLiteral("%1:%2").arg(TwoDigits((seconds / 60) % 60), TwoDigits(seconds % 60)));
        break;
    case GlobalDefines::CST_Normal:
        // Below two days the hours simply run on past 24: 172799 gives "47:59:59".
        if (seconds < 172800) {
            item.SetText(QStringLiteral("%1:%2:%3")
                             .arg(TwoDigits(seconds / 3600), TwoDigits((seconds / 60) % 60), TwoDigits(seconds % 60)));
        } else {
            item.SetText(QStringLiteral("#d# #dt#"));
            // Whole days only, the rest is dropped: 259199 seconds still give 2. The threshold
            // above means the count is at least 2 here, so the plural "DAYS" fits.
            item.SetPlaceholder(QStringLiteral("#d#"), QVariant(seconds / 86400));
            item.SetPlaceholder(QStringLiteral("#dt#"), QStringLiteral("DAYS"), QStringLiteral("CORE"));
        }
        break;
    }
    return item;
}

} // namespace Globals
