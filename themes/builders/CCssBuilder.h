#pragma once

#include "CThemeBuilder.h"
#include "lumeth_global.h"

#include <QPointer>

class CCssStyle;

// Builds the style of one style sheet on first request.
class LUMETH_EXPORT CCssBuilder : public CThemeBuilder
{
public:
    CCssBuilder(QString path, QSize limit);
    ~CCssBuilder() override;

    CCssBuilder(const CCssBuilder&) = default;
    CCssBuilder& operator=(const CCssBuilder&) = default;

    // Never null; a missing or malformed sheet gives an empty style.
    CCssStyle* GetCssStyle();
    bool ReadCssFile(const QString& path);
    void Clear() override;

private:
    QPointer<CCssStyle> m_pStyle;
};
