/*
 * Turns raw game values into what the player box shows: seat states, move looks, bet parts, ring
 * steps and short texts. The functions keep no state and touch no scene object, so a result
 * depends on the arguments alone, apart from the money texts, which Globals formats. SplitBet
 * relies on UsedBetLevels to stay within its four parts.
 */
#include "PlayerBoxRules.h"

#include "GlobalsMoney.h"

#include <QStringList>

#include <cmath>

namespace PlayerBoxRules {

int SeatState(quint32 flags)
{
    using namespace GameDefines;
    // An exact match, not a bit test: the seat bit alone means open, and any further bit makes it
    // reserved or taken.
    if (flags == PS_SEAT)
        return SS_Open;
    // Must come before the taken test, which a reserved seat would pass too.
    if ((flags & PS_SEAT) && (flags & PS_RESERVED))
        return SS_Reserved;
    if (flags & PS_SEAT)
        return SS_Taken;
    return SS_None;
}

SMoveLook MoveLook(int moveType)
{
    // Speech: 1 bet, 2 call, 3 check, 8 fold, 14 raise. Sound: 1 bet, 4 check, 8 fold.
    SMoveLook look;
    const auto set = [&look](const char* action, const char* animation, int speech, int sound) {
        look.strAction = QString::fromLatin1(action);
        look.strAnimation = QString::fromLatin1(animation);
        look.iSpeech = speech;
        look.iSound = sound;
    };
    switch (moveType) {
    case 1: set("fold", "fold", 8, 8); break;
    case 2: set("check", "check", 3, 4); break;
    case 3: set("call", "bet", 2, 1); break;
    case 4:
    case 5: set("bet", "bet", 1, 1); break;
    case 6:
    case 7: set("raise", "bet", 14, 1); break;
    case 10: set("postbigblind", "bet", 0, 1); break;
    case 11: set("postsmallblind", "bet", 0, 1); break;
    case 12: set("postbothblind", "bet", 0, 1); break;
    case 15: set("postante", "bet", 0, 1); break;
    case 17: set("postbringin", "bet", 0, 1); break;
    case 18: set("completebet", "bet", 0, 1); break;
    case 25: set("discardcards", "fold", 0, 0); break;
    case 200: set("winner", "win", 0, 0); break;
    case 201: set("loser", "lose", 0, 0); break;
    // These moves show nothing and only set the hide flag. An unknown move falls to the default
    // and leaves the look empty with the flag off, so the two cases stay distinct.
    case 0:
    case 8:
    case 16:
    case 20: case 21: case 22: case 23: case 24:
    case 26: case 27: case 28: case 29: case 30:
    case 101:
    case 102:
    case 103: look.bHide = true; break;
    default: break;
    }
    return look;
}

int UsedBetLevels(int n)
{
    if (n <= 0)
        return 0;
    // The count starts over after each four levels: 4 gives 4, 5 gives 1, 8 gives 4.
    return n % 4 == 0 ? 4 : n % 4;
}

SBetParts SplitBet(quint32 bet, const QList<quint32>& levels)
{
    SBetParts out;
    const int n = levels.size();
    const int k = UsedBetLevels(n);
    quint32 rest = bet;
    quint32 previous = 0;
    for (int j = 0; j < k; ++j) {
        // Reads the last k levels. With five levels k is 1, so only the fifth is used and its step
        // is measured from zero.
        const quint32 level = levels.at(n - k + j);
        const quint32 step = level - previous; // unsigned, as the levels come
        previous = level;
        // The part that uses up the bet ends the split. Levels 100, 300, 700 and a bet of 500 give
        // 100, 200 and 200, count 3.
        if (rest <= step) {
            out.parts[j] = rest;
            out.ucCount = static_cast<unsigned char>(j + 1);
            return out;
        }
        out.parts[j] = step;
        rest -= step;
    }
    out.ucCount = static_cast<unsigned char>(k);
    return out;
}

int RingStep(int secondsLeft, int maxSeconds)
{
    // Also keeps a maximum of zero out of the division below.
    if (secondsLeft > maxSeconds || maxSeconds <= 0)
        return 10;
    // Rounded up, so a step lasts until its time is fully gone: 7 of 30 seconds is 2.33 and gives
    // 3. Zero seconds would give 0 and is raised to 1.
    const int step = int(std::ceil(double(secondsLeft) * 10.0 / double(maxSeconds)));
    return step == 0 ? 1 : step;
}

QString ExchangedCards(const QList<quint8>& counts)
{
    QStringList parts;
    for (quint8 count : counts) {
        // 255 ends the list rather than being skipped: 2, 0, 255, 1 gives "2-0".
        if (count == 255)
            break;
        parts << QString::number(count);
    }
    return parts.join(QLatin1Char('-'));
}

int AvatarDisplayMode(int setting, const QList<int>& allowed)
{
    if (allowed.contains(setting))
        return setting;
    // An empty list of modes would leave the first entry unread: no avatars.
    return allowed.isEmpty() ? 0 : allowed.first();
}

QString DisplayType(int cardDisplayType)
{
    switch (cardDisplayType) {
    case 1: return QStringLiteral("2cards");
    case 2: return QStringLiteral("3cards");
    case 3: return QStringLiteral("4cards");
    case 4: return QStringLiteral("5cards");
    case 5: return QStringLiteral("7cards");
    default: return QString();
    }
}

QString FaceEffect(bool replay, bool liveInHand, quint32 effectFlags)
{
    if (replay)
        return QString();
    // Tested before the flags, so a folded card looks folded even while selected or marked.
    if (!liveInHand)
        return QStringLiteral("folded");
    if (effectFlags & GameDefines::CE_SELECTED)
        return QStringLiteral("selected");
    if (effectFlags & GameDefines::CE_MARKED)
        return QStringLiteral("marked");
    return QString();
}

QStringList ShorterMoneyTexts(GlobalDefines::MoneyType type, quint32 amount)
{
    const QString full = Globals::MoneyToString(type, amount, true);
    QStringList forms{Globals::MoneyToString(type, amount, false)};
    // Cut to whole units, never rounded up past what the player has.
    if (type != GlobalDefines::MONEYTYPE_PLAY && type != GlobalDefines::MONEYTYPE_TOURN && amount % 100 != 0) {
        // An amount of 123456 is cut to 123400.
        forms << Globals::MoneyToString(type, amount - amount % 100, true)
              << Globals::MoneyToString(type, amount - amount % 100, false);
    }
    // Small amounts can read the same with and without groups. Removing repeats keeps the first of
    // each, so the order of trying holds.
    forms.removeDuplicates();
    forms.removeAll(full);
    return forms;
}

} // namespace PlayerBoxRules
