/*
 * Binds the shared theme container to the emoticons setting: CSettings holds the current ID,
 * CConfig lists the offered ones, and a changed setting comes back as a signal that schedules the
 * switch.
 */
#include "CThemeEmoticons.h"

#include "CConfig.h"
#include "CSettings.h"
#include "Pathes.h"

namespace {
const QString gThemeName = QStringLiteral("emoticons");
} // namespace

CThemeEmoticons::CThemeEmoticons()
{
    // Connected before Init(), so Init()'s own correction of the setting
    // switches the theme like any other change.
    connect(CSettings::GetInstance(), SIGNAL(signal_ThemeEmoticonsChanged()), this, SLOT(slot_ChangeThemeNextLoop()));
    // Called in this constructor because the base one could not dispatch to the overrides below.
    Init();
}

CThemeEmoticons::~CThemeEmoticons() = default;

const QString& CThemeEmoticons::GetThemeName() const
{
    return gThemeName;
}

int CThemeEmoticons::GetThemeID() const
{
    return CSettings::GetInstance()->GetThemeEmoticons();
}

void CThemeEmoticons::SetThemeID(int id) const
{
    // Const because the ID is stored in the settings, not in this object.
    CSettings::GetInstance()->SetThemeEmoticons(id, nullptr, true);
}

QStringList CThemeEmoticons::GetAllowedIDs() const
{
    return CConfig::GetInstance()->GetThemeEmoticons().split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString CThemeEmoticons::GetThemeBaseDir() const
{
    return Pathes::ThemeRoot(gThemeName);
}
