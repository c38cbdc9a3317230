/*
 * Declares the container that answers the five theme operations for cartoon avatars; it has no
 * Q_OBJECT, so new signals or slots here would need one.
 */
#pragma once

#include "CThemeContainer.h"
#include "lumeth_global.h"

// The cartoonavatars themes; reached through Themes::CartoonAvatars().
class LUMETH_EXPORT CThemeCartoonAvatars : public CThemeContainer
{
public:
    CThemeCartoonAvatars();
    ~CThemeCartoonAvatars() override;

    const QString& GetThemeName() const override;
    int GetThemeID() const override;
    void SetThemeID(int id) const override;
    QStringList GetAllowedIDs() const override;
    QString GetThemeBaseDir() const override;
};
