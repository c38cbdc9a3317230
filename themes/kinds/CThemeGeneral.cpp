/*
 * Binds the shared theme container to the general setting: CSettings holds the current ID, CConfig
 * lists the offered ones, and a changed setting comes back as a signal that schedules the switch.
 */
#include "CThemeGeneral.h"

#include "CConfig.h"
#include "CSettings.h"
#include "Pathes.h"

namespace {
const QString gThemeName = QStringLiteral("general");
} // namespace

CThemeGeneral::CThemeGeneral()
{
    // Connected before Init(), so Init()'s own correction of the setting
    // switches the theme like any other change.
    connect(CSettings::GetInstance(), SIGNAL(signal_ThemeGeneralChanged()), this, SLOT(slot_ChangeThemeNextLoop()));
    // Called in this constructor because the base one could not dispatch to the overrides below.
    Init();
}

CThemeGeneral::~CThemeGeneral() = default;

const QString& CThemeGeneral::GetThemeName() const
{
    return gThemeName;
}

int CThemeGeneral::GetThemeID() const
{
    return CSettings::GetInstance()->GetThemeGeneral();
}

void CThemeGeneral::SetThemeID(int id) const
{
    CSettings::GetInstance()->SetThemeGeneral(id, nullptr, true);
}

QStringList CThemeGeneral::GetAllowedIDs() const
{
    // Empty parts are kept, so "3,,7" gives three entries.
    return CConfig::GetInstance()->GetThemeGeneral().split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString CThemeGeneral::GetThemeBaseDir() const
{
    return Pathes::ThemeRoot(gThemeName);
}
