#pragma once

#include "CThemeBuilder.h"
#include "lumeth_global.h"

#include <QPointer>

#include <memory>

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
    // Reads and parses the sheet once without handing out a style, so that
    // copies made afterwards build theirs without touching the disk.
    void Prepare();
    void Clear() override;

private:
    QPointer<CCssStyle> m_pStyle;
    // The parsed sheet that copies share; each gets a style of its own from it.
    std::shared_ptr<const CCssStyle> m_pParsed;
};
