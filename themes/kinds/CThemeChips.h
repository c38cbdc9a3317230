/*
 * Declares the container that answers the five theme operations for chips, with the signals and
 * slots inherited from CThemeContainer.
 */
#pragma once

#include "CThemeContainer.h"
#include "lumeth_global.h"

// The chips themes; reached through Themes::Chips().
class LUMETH_EXPORT CThemeChips : public CThemeContainer
{
public:
    CThemeChips();
    ~CThemeChips() override;

    const QString& GetThemeName() const override;
    int GetThemeID() const override;
    void SetThemeID(int id) const override;
    QStringList GetAllowedIDs() const override;
    QString GetThemeBaseDir() const override;
};
