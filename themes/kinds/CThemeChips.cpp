/*
 * Binds the shared theme container to the chips setting: CSettings holds the current ID, CConfig
 * the list of offered ones, and the setting's change signal schedules the theme switch.
 */
#include "CThemeChips.h"

#include "CConfig.h"
#include "CSettings.h"
#include "Pathes.h"

namespace {
const QString gThemeName = QStringLiteral("chips");
} // namespace

CThemeChips::CThemeChips()
{
    // Connected before Init(), so Init()'s own correction of the setting
    // switches the theme like any other change.
    connect(CSettings::GetInstance(), SIGNAL(signal_ThemeChipsChanged()), this, SLOT(slot_ChangeThemeNextLoop()));
    // Runs here because virtual calls from the base constructor would not reach this class.
    Init();
}

CThemeChips::~CThemeChips() = default;

const QString& CThemeChips::GetThemeName() const
{
    return gThemeName;
}

int CThemeChips::GetThemeID() const
{
    return CSettings::GetInstance()->GetThemeChips();
}

void CThemeChips::SetThemeID(int id) const
{
    // Const because only the settings object changes; the container reacts through the signal.
    CSettings::GetInstance()->SetThemeChips(id, nullptr, true);
}

QStringList CThemeChips::GetAllowedIDs() const
{
    return CConfig::GetInstance()->GetThemeChips().split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString CThemeChips::GetThemeBaseDir() const
{
    return Pathes::ThemeRoot(gThemeName);
}
