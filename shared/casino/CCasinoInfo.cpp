/*
 * Holds room-wide figures and flags for the client and signals their changes. The constructor
 * copies the configuration's flags and the default rating tables, and InitCasinoInfo() then
 * applies the configured ratings and settles the personal folder. Each figure setter first moves
 * itself to the object's own thread, so the members it writes are touched on that thread only.
 * There it compares the report with the stored figure and signals a difference, while the first
 * report also flips a "known" flag.
 */
#include "CCasinoInfo.h"

#include "CConfig.h"
#include "CSettings.h"
#include "CUserInfo.h"
#include "FileFunctions.h"
#include "GlobalsMoney.h"
#include "Pathes.h"
#include "Singleton.h"

#include <QDir>
#include <QLoggingCategory>
#include <QStringList>
#include <QThread>

KV_DEFINE_SINGLETON(CCasinoInfo)

namespace {
Q_LOGGING_CATEGORY(lcCasino, "kestrova.casino")

const quint8 DefaultRating[CCasinoInfo::RatingLevels][2] = {{0, 5}, {0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}};
// Row n is for rating n, as {levels below, levels above}: rating 3 has {3, 0}, three levels below
// and none above. Only rating 0 has levels above.
const quint8 DefaultRatingWarning[CCasinoInfo::RatingLevels][2] = {{0, 5}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}};

// Built-in arrays cannot be assigned, hence the loop. Passing them by reference keeps their size
// in the type, so a table of another shape does not compile.
void CopyTable(const quint8 (&from)[CCasinoInfo::RatingLevels][2], quint8 (&to)[CCasinoInfo::RatingLevels][2])
{
    for (int i = 0; i < CCasinoInfo::RatingLevels; ++i) {
        to[i][0] = from[i][0];
        to[i][1] = from[i][1];
    }
}

quint8 ReadTable(const quint8 (&table)[CCasinoInfo::RatingLevels][2], unsigned char rating, unsigned char which)
{
    // Both indexes are unsigned, so checking the upper bounds is enough.
    if (rating >= CCasinoInfo::RatingLevels || which > 1)
        return 0;
    return table[rating][which];
}
} // namespace

// The spinner starts at 0 euro, the same values m_mvJackpot and m_mtJackpot start with.
CCasinoInfo::CCasinoInfo(QObject* parent) : QObject(parent), m_JackpotSpinner(0, GlobalDefines::MONEYTYPE_EURO, nullptr)
{
    const CConfig* pConfig = CConfig::GetInstance();
    m_bUsesJackpot = pConfig->GetDisplayBadBeatJackpot();
    m_strJackpotLink = pConfig->GetLinkBBJ();
    m_bPlaymoneyOnly = pConfig->GetMoneyType() == 1;
    m_bUpgradeAvailable = !pConfig->GetLinkUpgradeAccount().isEmpty();
    m_bShowCounts = pConfig->GetShowPlayerAndTableCounts();
    // With the defaults in place here, the rating getters give usable levels even before
    // InitRatingSettings() has run.
    CopyTable(DefaultRating, m_aRating);
    CopyTable(DefaultRatingWarning, m_aRatingWarning);
}

CCasinoInfo::~CCasinoInfo() = default;

// A setter calls this first and returns when it yields true. The queued call then runs the same
// setter again on the object's thread, where the thread check yields false and the setter does its
// work. The callers capture their arguments by value, because the reporting function has returned
// by then.
template <typename Call> bool CCasinoInfo::QueueToOwnThread(Call call)
{
    if (QThread::currentThread() == thread())
        return false;
    QMetaObject::invokeMethod(this, call, Qt::QueuedConnection);
    return true;
}

void CCasinoInfo::InitCasinoInfo()
{
    InitRatingSettings();
    InitPersonalDirPath();
}

// For "0(0,5),1(0,4)" the split at ")" gives "0(0,5", ",1(0,4" and an empty last piece. The second
// splits at "(" into ",1" and "0,4"; without its comma the first part is rating 1, so table[1]
// becomes {0, 4}. Rows the text does not name keep what the caller put there.
void CCasinoInfo::ParseRatingSettings(const QString& text, quint8 (&table)[RatingLevels][2])
{
    const QStringList groups = text.split(QLatin1Char(')'));
    for (const QString& group : groups) {
        const QStringList parts = group.split(QLatin1Char('('));
        // Skips the empty piece that follows the last ")".
        if (parts.first().isEmpty())
            continue;
        // A group without "(" names no levels; there is nothing to store.
        if (parts.size() < 2)
            continue;
        QString ratingText = parts.at(0);
        ratingText.remove(QLatin1Char(','));
        // A negative rating wraps to a high number, -1 to 255, and so fails the range check below.
        const quint8 rating = static_cast<quint8>(ratingText.toInt());
        if (rating >= RatingLevels)
            continue;
        const QString& levels = parts.at(1);
        table[rating][0] = static_cast<quint8>(levels.section(QLatin1Char(','), 0, 0).toInt());
        table[rating][1] = static_cast<quint8>(levels.section(QLatin1Char(','), 1).toInt());
    }
}

void CCasinoInfo::InitRatingSettings()
{
    const CConfig* pConfig = CConfig::GetInstance();
    // The defaults go in first because the parser overwrites only the ratings named in the text.
    // This also makes a repeated call start afresh.
    CopyTable(DefaultRating, m_aRating);
    if (!pConfig->GetTableRating().isEmpty())
        ParseRatingSettings(pConfig->GetTableRating(), m_aRating);
    CopyTable(DefaultRatingWarning, m_aRatingWarning);
    if (!pConfig->GetTableRatingWarning().isEmpty())
        ParseRatingSettings(pConfig->GetTableRatingWarning(), m_aRatingWarning);
}

void CCasinoInfo::InitPersonalDirPath()
{
    CSettings* pSettings = CSettings::GetInstance();
    const QString oldPath = pSettings->GetPersonalDirPath();
    QString home = QDir::cleanPath(Pathes::PersonalDir());
    // The closing slash makes the prefix check below compare whole folder names: with home
    // "/home/a", a path "/home/ab" must not pass, nor "/home/a" itself.
    if (!home.endsWith(QLatin1Char('/')))
        home += QLatin1Char('/');
    const QString newPath = Pathes::PersonalDir() + QLatin1Char('/') + CConfig::GetInstance()->GetProductname();

    // The folder is the product's own, below the home folder. An empty name
    // (or "." or "..") would make the home folder itself the personal folder
    // and move the old folder's files over the user's own.
    if (!QDir::cleanPath(newPath).startsWith(home)) {
        qCWarning(lcCasino) << "product name" << CConfig::GetInstance()->GetProductname()
                            << "gives no folder of its own; no personal folder";
        // Leaves before the settings are written, so the stored path stays as it was.
        m_strPersonalDirPath.clear();
        return;
    }

    if (oldPath != newPath && !oldPath.isEmpty() && QDir(oldPath).exists()) {
        QString error;
        FileFunctions::MoveDir(oldPath, newPath, error);
    }
    // Creates the folder when there was no old one to move; an existing folder is no error for
    // mkpath().
    QDir().mkpath(newPath);
    m_strPersonalDirPath = newPath;
    if (oldPath != newPath)
        pSettings->SetPersonalDirPath(newPath, this, true);
}

QString CCasinoInfo::GetPersonalDirPath() const
{
    return CUserInfo::GetInstance()->IsLoggedIn() ? m_strPersonalDirPath : QString();
}

// The setters call this before they compare figures. A first count of 0 equals the initial member
// and signals no change, yet it must still turn countsKnown true.
void CCasinoInfo::NoteCountsKnown()
{
    if (m_bCountsKnown)
        return;
    m_bCountsKnown = true;
    emit signal_CountsKnownChanged();
}

void CCasinoInfo::SetPokerPlayerCount(unsigned int count)
{
    if (QueueToOwnThread([this, count] { SetPokerPlayerCount(count); }))
        return;
    NoteCountsKnown();
    if (m_ulPlayers == count)
        return;
    m_ulPlayers = count;
    emit signal_CurrentPlayersChanged();
}

void CCasinoInfo::SetPokerTableCount(unsigned short count)
{
    if (QueueToOwnThread([this, count] { SetPokerTableCount(count); }))
        return;
    NoteCountsKnown();
    if (m_usTables == count)
        return;
    m_usTables = count;
    emit signal_CurrentTablesChanged();
}

void CCasinoInfo::SetPokerTournamentCount(unsigned short count)
{
    if (QueueToOwnThread([this, count] { SetPokerTournamentCount(count); }))
        return;
    NoteCountsKnown();
    if (m_usTournaments == count)
        return;
    m_usTournaments = count;
    emit signal_CurrentTournamentsChanged();
}

void CCasinoInfo::SetBadBeatJackpot(char moneyType, unsigned int value)
{
    if (QueueToOwnThread([this, moneyType, value] { SetBadBeatJackpot(moneyType, value); }))
        return;
    const GlobalDefines::MoneyType type = Globals::GetMoneyType(moneyType);
    m_JackpotSpinner.slot_SetMoneyType(type);
    m_JackpotSpinner.slot_SetValue(value);
    // The first report is news whatever it says: nothing was shown before.
    const bool first = !m_bJackpotKnown;
    m_bJackpotKnown = true;
    if (first)
        emit signal_JackpotKnownChanged();
    // Without the test for the first report, one of 0 euro would match the initial members and
    // stay silent, although the currency text has just turned from empty to a real one. Currency
    // and value are signalled separately, so a user of BadBeatJackpotToString() has to follow
    // both.
    if (type != m_mtJackpot || first) {
        m_mtJackpot = type;
        emit signal_BadBeatJackpotCurrencyChanged(type);
    }
    if (value != m_mvJackpot || first) {
        m_mvJackpot = value;
        emit signal_BadBeatJackpotChanged(value);
    }
}

QString CCasinoInfo::BadBeatJackpotToString() const
{
    return m_bJackpotKnown ? Globals::MoneyToString(m_mtJackpot, m_mvJackpot, true) : QString();
}

QString CCasinoInfo::GetBadBeatJackpotCurrency() const
{
    return m_bJackpotKnown ? Globals::MoneyTypeToString(m_mtJackpot) : QString();
}

quint8 CCasinoInfo::GetRatingSetting(unsigned char rating, unsigned char which) const
{
    return ReadTable(m_aRating, rating, which);
}

quint8 CCasinoInfo::GetRatingWarningSetting(unsigned char rating, unsigned char which) const
{
    return ReadTable(m_aRatingWarning, rating, which);
}
