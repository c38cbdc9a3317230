/*
 * Declares the container that answers the five theme operations for card backs; it has no Q_OBJECT
 * and uses the signals and slots of CThemeContainer.
 */
#pragma once

#include "CThemeContainer.h"
#include "lumeth_global.h"

// The cardback themes; reached through Themes::CardBack().
class LUMETH_EXPORT CThemeCardBack : public CThemeContainer
{
public:
    CThemeCardBack();
    ~CThemeCardBack() override;

    const QString& GetThemeName() const override;
    int GetThemeID() const override;
    void SetThemeID(int id) const override;
    QStringList GetAllowedIDs() const override;
    QString GetThemeBaseDir() const override;
};
