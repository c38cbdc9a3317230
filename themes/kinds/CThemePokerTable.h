/*
 * Declares a theme container that keeps no id of its own, which is why its setter can be const
 * like its getters.
 */
#pragma once

#include "CThemeContainer.h"
#include "lumeth_global.h"

// The pokertable themes; reached through Themes::PokerTable().
class LUMETH_EXPORT CThemePokerTable : public CThemeContainer
{
public:
    CThemePokerTable();
    ~CThemePokerTable() override;

    const QString& GetThemeName() const override;
    int GetThemeID() const override;
    void SetThemeID(int id) const override;
    QStringList GetAllowedIDs() const override;
    QString GetThemeBaseDir() const override;
};
