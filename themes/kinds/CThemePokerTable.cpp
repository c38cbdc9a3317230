/*
 * Ties the generic theme container to the poker table kind. The chosen id is read from and written
 * to the settings, the allowed ids come from the configuration, and the base directory follows
 * from the kind's name.
 */
#include "CThemePokerTable.h"

#include "CConfig.h"
#include "CSettings.h"
#include "Pathes.h"

namespace {
const QString gThemeName = QStringLiteral("pokertable");
} // namespace

CThemePokerTable::CThemePokerTable()
{
    // Connected before Init(), so Init()'s own correction of the setting
    // switches the theme like any other change.
    connect(CSettings::GetInstance(), SIGNAL(signal_ThemePokerTableChanged()), this, SLOT(slot_ChangeThemeNextLoop()));
    Init();
}

CThemePokerTable::~CThemePokerTable() = default;

const QString& CThemePokerTable::GetThemeName() const
{
    return gThemeName;
}

int CThemePokerTable::GetThemeID() const
{
    return CSettings::GetInstance()->GetThemePokerTable();
}

// Const because the id lives in the settings, not in this object.
void CThemePokerTable::SetThemeID(int id) const
{
    CSettings::GetInstance()->SetThemePokerTable(id, nullptr, true);
}

QStringList CThemePokerTable::GetAllowedIDs() const
{
    // Empty parts are kept, so "1,,3" gives three entries.
    return CConfig::GetInstance()->GetThemePokerTable().split(QLatin1Char(','), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString CThemePokerTable::GetThemeBaseDir() const
{
    return Pathes::ThemeRoot(gThemeName);
}
