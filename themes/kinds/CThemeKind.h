#pragma once

#include "CConfig.h"
#include "CSettings.h"
#include "CThemeContainer.h"
#include "Pathes.h"

#include <QString>
#include <QStringList>

// What sets one theme kind apart from the others: its name (the folder below
// the resources' "themes"), the user setting that holds its current theme
// with that setting's change signal, and the configuration value that lists
// the theme IDs it offers.
struct SThemeKind
{
    QString strName;
    int (CSettingsBase::*pGetID)() const;
    void (CSettingsBase::*pSetID)(int, const QObject*, bool);
    void (CSettingsBase::*pChanged)();
    const QString& (CConfigBase::*pAllowedIDs)() const;
};

// One theme kind: the container with its five open operations settled by the
// kind's row. Adds no data and no signal of its own.
template <const SThemeKind& Kind> class CThemeKind final : public CThemeContainer
{
public:
    CThemeKind()
    {
        // Connected before Init(), so Init()'s own correction of the setting
        // switches the theme like any other change.
        connect(CSettings::GetInstance(), Kind.pChanged, this, &CThemeContainer::slot_ChangeThemeNextLoop);
        Init();
    }

    const QString& GetThemeName() const override { return Kind.strName; }
    int GetThemeID() const override { return (CSettings::GetInstance()->*Kind.pGetID)(); }
    // No sender: the container's own reaction always follows a real change.
    void SetThemeID(int id) const override { (CSettings::GetInstance()->*Kind.pSetID)(id, nullptr, true); }
    // Split verbatim, empty parts kept; Init() turns them into IDs.
    QStringList GetAllowedIDs() const override
    {
        return (CConfig::GetInstance()->*Kind.pAllowedIDs)().split(QLatin1Char(','), Qt::KeepEmptyParts,
                                                                   Qt::CaseSensitive);
    }
    QString GetThemeBaseDir() const override { return Pathes::ThemeRoot(Kind.strName); }
};
