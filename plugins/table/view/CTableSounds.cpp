/*
 * Keeps one file path per table sound, rebuilt whenever the poker table theme changes, and passes
 * the path to the sound manager when a sound is played. The theme key ties the steps together: it
 * looks up the theme's config value, supplies the default file's name and travels with
 * signal_PlaySound. Playing uses the stored paths, so the theme's config is read at a theme change
 * and not per sound.
 */
#include "CTableSounds.h"

#include "CSoundManager.h"
#include "CThemeContainer.h"
#include "CThemeFileReader.h"
#include "Pathes.h"
#include "Themes.h"

#include <QFile>
#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcTableSounds, "kestrova.table.sounds")

KV_DEFINE_SINGLETON(CTableSounds)

CTableSounds::CTableSounds()
{
    connect(Themes::PokerTable(), &CThemeContainer::signal_ThemeChanged, this, &CTableSounds::slot_ThemeChanged);
    // Fills the paths at once; with the connection alone they would stay empty until the first
    // theme change.
    slot_ThemeChanged();
}

void CTableSounds::slot_ThemeChanged()
{
    m_hFiles.clear();
    // Counts through the enum, so its values must stay contiguous from TS_BET to TS_YOURTURN.
    for (int sound = TS_BET; sound <= TS_YOURTURN; ++sound) {
        const QString key = ThemeKey(TableSounds(sound));
        // "sound_bet" leaves "bet", which makes the default res/sounds/bet.mp3.
        const QString word = key.mid(int(qstrlen("sound_")));
        m_hFiles.insert(sound, GetConfigFile(key, QStringLiteral("res/sounds/%1.mp3").arg(word)));
    }
}

QString CTableSounds::GetConfigFile(const QString& key, const QString& defaultFile)
{
    if (key.isEmpty())
        return QString();
    const QString value = Themes::PokerTable()->GetConfig(key);
    if (value.isEmpty())
        return Pathes::ToCommonRes(defaultFile, false);
    // A theme's own file that is missing silences the sound.
    return CThemeFileReader::IsRegularFile(value) ? value : QString();
}

QString CTableSounds::ThemeKey(TableSounds sound)
{
    // In the order of the enum, one place lower: TS_BET (1) is words[0], TS_YOURTURN (12) is
    // words[11].
    static const char* const words[] = {"bet",
                                        "buttonclick",
                                        "chat",
                                        "check",
                                        "chipstopot",
                                        "congratulations",
                                        "dealingcards",
                                        "fold",
                                        "forceful_reminder",
                                        "gentle_reminder",
                                        "tournament_starts",
                                        "yourturn"};
    const int index = int(sound) - 1;
    if (index < 0 || index >= int(sizeof words / sizeof *words))
        return QString();
    return QStringLiteral("sound_") + QLatin1String(words[index]);
}

void CTableSounds::PlaySound(TableSounds sound, QWidget* widget)
{
    const QString key = ThemeKey(sound);
    if (key.isEmpty())
        return;
    // The test is on the top-level window, so focus in another widget of the same window does not
    // silence the sound.
    if (widget && !widget->window()->isActiveWindow()) {
        qCDebug(lcTableSounds).noquote() << "table sound" << key << "not played: its window is not the active one";
        return;
    }
    // Emitted before the file is looked up, so listeners hear of a sound that has no file too.
    emit signal_PlaySound(sound, key);
    const QString file = GetFile(sound);
    // Whether a table's sound went out can only be told from outside by this.
    qCDebug(lcTableSounds).noquote() << "table sound" << key << "to the sound manager:"
                                     << (file.isEmpty() ? QStringLiteral("no file") : file);
    if (file.isEmpty())
        return;
    CSoundManager* pManager = CSoundManager::GetInstance();
    switch (sound) {
    case TS_CONGRATULATIONS: pManager->PlayWinning(file, true); break;
    case TS_FORCEFUL_REMINDER:
    case TS_GENTLE_REMINDER:
    case TS_YOURTURN: pManager->PlayWarning(file, false); break;
    default: pManager->PlayEffect(file, false); break;
    }
}
