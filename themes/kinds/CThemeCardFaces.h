/*
 * Declares the container that answers the five theme operations for card faces; it holds no data
 * of its own, as the current ID stays in CSettings.
 */
#pragma once

#include "CThemeContainer.h"
#include "lumeth_global.h"

// The cardfaces themes; reached through Themes::CardFaces().
class LUMETH_EXPORT CThemeCardFaces : public CThemeContainer
{
public:
    CThemeCardFaces();
    ~CThemeCardFaces() override;

    const QString& GetThemeName() const override;
    int GetThemeID() const override;
    void SetThemeID(int id) const override;
    QStringList GetAllowedIDs() const override;
    QString GetThemeBaseDir() const override;
};
