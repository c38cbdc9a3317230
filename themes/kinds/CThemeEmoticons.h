/*
 * Declares the container that answers the five theme operations for emoticons; it has no Q_OBJECT
 * and uses the signals and slots of CThemeContainer.
 */
#pragma once

#include "CThemeContainer.h"
#include "lumeth_global.h"

// The emoticons themes; reached through Themes::Emoticons().
class LUMETH_EXPORT CThemeEmoticons : public CThemeContainer
{
public:
    CThemeEmoticons();
    ~CThemeEmoticons() override;

    const QString& GetThemeName() const override;
    int GetThemeID() const override;
    void SetThemeID(int id) const override;
    QStringList GetAllowedIDs() const override;
    QString GetThemeBaseDir() const override;
};
