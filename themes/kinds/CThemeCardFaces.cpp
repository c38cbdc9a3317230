/*
 * Binds the shared theme container to the cardfaces setting: CSettings stores the current ID,
 * CConfig lists the offered ones, and a changed setting comes back as a signal that schedules the
 * switch.
 */
#include "CThemeCardFaces.h"

#include "CConfig.h"
#include "CSettings.h"
#include "Pathes.h"

namespace {
const QString gThemeName = QStringLiteral("cardfaces");
} // namespace

CThemeCardFaces::CThemeCardFaces()
{
    // Connected before Init(), so Init()'s own correction of the setting
    // switches the theme like any other change.
    connect(CSettings::GetInstance(), SIGNAL(signal_ThemeCardFacesChanged()), this, SLOT(slot_ChangeThemeNextLoop()));
    // Must run in this constructor, as the overrides are not reachable from the base constructor.
    Init();
}

CThemeCardFaces::~CThemeCardFaces() = default;

const QString& CThemeCardFaces::GetThemeName() const
{
    return gThemeName;
}

int CThemeCardFaces::GetThemeID() const
{
    return CSettings::GetInstance()->GetThemeCardFaces();
}

void CThemeCardFaces::SetThemeID(int id) const
{
    CSettings::GetInstance()->SetThemeCardFaces(id, nullptr, true);
}

QStringList CThemeCardFaces::GetAllowedIDs() const
{
    // Empty parts survive the split, so "3,,7" gives three entries.
    return CConfig::GetInstance()->GetThemeCardFaces().split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString CThemeCardFaces::GetThemeBaseDir() const
{
    return Pathes::ThemeRoot(gThemeName);
}
