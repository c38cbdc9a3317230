/*
 * Binds the shared theme container to the cartoonavatars setting: the current ID is read from and
 * written to CSettings, the offered IDs come from CConfig, and the change signal schedules the
 * switch for the next event loop turn.
 */
#include "CThemeCartoonAvatars.h"

#include "CConfig.h"
#include "CSettings.h"
#include "Pathes.h"

namespace {
const QString gThemeName = QStringLiteral("cartoonavatars");
} // namespace

CThemeCartoonAvatars::CThemeCartoonAvatars()
{
    // Connected before Init(), so Init()'s own correction of the setting
    // switches the theme like any other change.
    connect(CSettings::GetInstance(), SIGNAL(signal_ThemeCartoonAvatarsChanged()), this,
            SLOT(slot_ChangeThemeNextLoop()));
    // Needs the overrides below, which virtual calls reach only once the base constructor has
    // finished.
    Init();
}

CThemeCartoonAvatars::~CThemeCartoonAvatars() = default;

const QString& CThemeCartoonAvatars::GetThemeName() const
{
    return gThemeName;
}

int CThemeCartoonAvatars::GetThemeID() const
{
    return CSettings::GetInstance()->GetThemeCartoonAvatars();
}

void CThemeCartoonAvatars::SetThemeID(int id) const
{
    CSettings::GetInstance()->SetThemeCartoonAvatars(id, nullptr, true);
}

QStringList CThemeCartoonAvatars::GetAllowedIDs() const
{
    // An empty part is kept as an entry, so "3,,7" gives three and an empty value gives one.
    return CConfig::GetInstance()->GetThemeCartoonAvatars().split(QLatin1Char(','), Qt::KeepEmptyParts,
                                                                  Qt::CaseSensitive);
}

QString CThemeCartoonAvatars::GetThemeBaseDir() const
{
    return Pathes::ThemeRoot(gThemeName);
}
