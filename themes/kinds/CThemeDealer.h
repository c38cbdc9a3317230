/*
 * Declares the container that answers the five theme operations for the dealer; the current ID is
 * kept in CSettings, not in the object.
 */
#pragma once

#include "CThemeContainer.h"
#include "lumeth_global.h"

// The dealer themes; reached through Themes::Dealer().
class LUMETH_EXPORT CThemeDealer : public CThemeContainer
{
public:
    CThemeDealer();
    ~CThemeDealer() override;

    const QString& GetThemeName() const override;
    int GetThemeID() const override;
    void SetThemeID(int id) const override;
    QStringList GetAllowedIDs() const override;
    QString GetThemeBaseDir() const override;
};
