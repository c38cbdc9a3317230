/*
 * Declares the container that answers the five theme operations for the general themes; it adds no
 * data, as the current ID stays in CSettings.
 */
#pragma once

#include "CThemeContainer.h"
#include "lumeth_global.h"

// The general themes; reached through Themes::General().
class LUMETH_EXPORT CThemeGeneral : public CThemeContainer
{
public:
    CThemeGeneral();
    ~CThemeGeneral() override;

    const QString& GetThemeName() const override;
    int GetThemeID() const override;
    void SetThemeID(int id) const override;
    QStringList GetAllowedIDs() const override;
    QString GetThemeBaseDir() const override;
};
