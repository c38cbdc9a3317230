/*
 * Binds the shared theme container to the dealer setting: CSettings holds the current ID, CConfig
 * the list of offered ones, and the setting's change signal schedules the theme switch.
 */
#include "CThemeDealer.h"

#include "CConfig.h"
#include "CSettings.h"
#include "Pathes.h"

namespace {
const QString gThemeName = QStringLiteral("dealer");
} // namespace

CThemeDealer::CThemeDealer()
{
    // Connected before Init(), so Init()'s own correction of the setting
    // switches the theme like any other change.
    connect(CSettings::GetInstance(), SIGNAL(signal_ThemeDealerChanged()), this, SLOT(slot_ChangeThemeNextLoop()));
    // Left to this constructor, since the overrides do not exist yet for the base one.
    Init();
}

CThemeDealer::~CThemeDealer() = default;

const QString& CThemeDealer::GetThemeName() const
{
    return gThemeName;
}

int CThemeDealer::GetThemeID() const
{
    return CSettings::GetInstance()->GetThemeDealer();
}

void CThemeDealer::SetThemeID(int id) const
{
    CSettings::GetInstance()->SetThemeDealer(id, nullptr, true);
}

QStringList CThemeDealer::GetAllowedIDs() const
{
    // Empty parts are kept, so "3,,7" gives three entries.
    return CConfig::GetInstance()->GetThemeDealer().split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString CThemeDealer::GetThemeBaseDir() const
{
    return Pathes::ThemeRoot(gThemeName);
}
