/*
 * Keeps a table from sound id to file path and passes the path to the sound manager when a sound
 * is asked for. The constructor fills the table from the general theme, and each theme change
 * rebuilds it, so playing a sound looks up no theme entry and checks no file. An empty path in the
 * table stands for a silenced sound.
 */
#include "CMainSounds.h"

#include "CSettings.h"
#include "CSoundManager.h"
#include "CThemeContainer.h"
#include "CThemeFileReader.h"
#include "Pathes.h"
#include "Singleton.h"
#include "Themes.h"

#include <QApplication>
#include <QFile>
#include <QSharedPointer>
#include <QWidget>

namespace {
// One row ties an id to the theme's configuration key and to the path, relative to the common
// resources, that serves when the theme leaves the key empty.
struct SSoundEntry
{
    CMainSounds::MainSounds id;
    const char* key;
    const char* builtIn;
};

// The built-in sounds are synthesised and encoded at build time into the
// common folder; a brand overrides one with a file of the same name.
const SSoundEntry gSounds[] = {
    {CMainSounds::ActivateClient, "sound_activateclient", "res/sounds/activateclient.mp3"},
    {CMainSounds::CheckButton, "sound_checkbutton", "res/sounds/checkbutton.mp3"},
    {CMainSounds::WarningBeep, "sound_warningbeep", "res/sounds/warningbeep.mp3"},
    {CMainSounds::Login, "sound_login", "res/sounds/login.mp3"},
};

} // namespace

KV_DEFINE_SINGLETON_DELETE_NOW(CMainSounds)

CMainSounds::CMainSounds() : QObject(nullptr)
{
    connect(Themes::General(), &CThemeContainer::signal_ThemeChanged, this, &CMainSounds::slot_ThemeChanged);
    // The signal reports later changes only, so the first fill is made by hand.
    slot_ThemeChanged();
}

CMainSounds::~CMainSounds() = default;

void CMainSounds::slot_ThemeChanged()
{
    m_hashSoundFiles.clear();
    for (const SSoundEntry& entry : gSounds) {
        m_hashSoundFiles.insert(entry.id, GetConfigFile(QLatin1String(entry.key),
                                                        Pathes::ToCommonRes(QLatin1String(entry.builtIn), false)));
    }
}

QString CMainSounds::GetConfigFile(const QString& key, const QString& defaultPath)
{
    if (key.isEmpty())
        return QString();
    const QString value = Themes::General()->GetConfig(key);
    if (value.isEmpty())
        return defaultPath;
    // A theme that names a missing file silences the sound.
    return CThemeFileReader::IsRegularFile(value) ? value : QString();
}

QString CMainSounds::GetSoundFilePath(CMainSounds::MainSounds id) const
{
    // An id without a row gives an empty text, the same answer as for a silenced sound.
    return m_hashSoundFiles.value(id);
}

void CMainSounds::PlaySoundID(CMainSounds::MainSounds id, QWidget* widget)
{
    if (!CSettings::GetInstance()->GetSoundsEnabled())
        return;
    // Without a widget the sound plays whichever window is active, as the start sound does.
    if (widget) {
        QWidget* pTop = widget;
        // The active window is a top-level widget, so a button has to be traced up to its
        // outermost parent before the two can be compared.
        while (pTop->parentWidget())
            pTop = pTop->parentWidget();
        if (QApplication::activeWindow() != pTop)
            return;
    }
    switch (id) {
    case ActivateClient:
    case CheckButton:
    case Login:
        CSoundManager::GetInstance()->PlayEffect(GetSoundFilePath(id), false);
        break;
    case WarningBeep:
        CSoundManager::GetInstance()->PlayWarning(GetSoundFilePath(id), false);
        break;
    }
}
