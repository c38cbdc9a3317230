/*
 * Binds the shared theme container to the cardback setting: the current ID lives in CSettings, the
 * offered IDs come from CConfig, and the setting's change signal leads to a switch on the next
 * event loop turn.
 */
#include "CThemeCardBack.h"

#include "CConfig.h"
#include "CSettings.h"
#include "Pathes.h"

namespace {
const QString gThemeName = QStringLiteral("cardback");
} // namespace

CThemeCardBack::CThemeCardBack()
{
    // Connected before Init(), so Init()'s own correction of the setting
    // switches the theme like any other change.
    connect(CSettings::GetInstance(), SIGNAL(signal_ThemeCardBackChanged()), this, SLOT(slot_ChangeThemeNextLoop()));
    // Called here because the base constructor could not reach this class's overrides.
    Init();
}

CThemeCardBack::~CThemeCardBack() = default;

const QString& CThemeCardBack::GetThemeName() const
{
    return gThemeName;
}

int CThemeCardBack::GetThemeID() const
{
    return CSettings::GetInstance()->GetThemeCardBack();
}

void CThemeCardBack::SetThemeID(int id) const
{
    CSettings::GetInstance()->SetThemeCardBack(id, nullptr, true);
}

QStringList CThemeCardBack::GetAllowedIDs() const
{
    // Empty parts are kept: "3,,7" gives three entries.
    return CConfig::GetInstance()->GetThemeCardBack().split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString CThemeCardBack::GetThemeBaseDir() const
{
    return Pathes::ThemeRoot(gThemeName);
}
