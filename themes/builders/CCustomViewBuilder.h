#pragma once

#include "CThemeBuilder.h"
#include "lumeth_global.h"

#include <QPointer>
#include <QStringList>

class CCustomViewData;

// Builds the layout document of one layout file, merged with the common
// overlay layout, on first request.
class LUMETH_EXPORT CCustomViewBuilder : public CThemeBuilder
{
public:
    CCustomViewBuilder(QString path, QSize limit);
    ~CCustomViewBuilder() override;

    CCustomViewBuilder(const CCustomViewBuilder&) = default;
    CCustomViewBuilder& operator=(const CCustomViewBuilder&) = default;

    // Never null; `ids` counts only when the document is built.
    CCustomViewData* GetCustomViewData(const QStringList& ids);
    void Clear() override;

private:
    QPointer<CCustomViewData> m_pData;
};
