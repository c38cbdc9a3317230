#pragma once

#include "CThemeBuilder.h"
#include "lumeth_global.h"

#include <QSharedPointer>
#include <QStringList>

class CCustomViewData;

// Builds the layout document of one layout file, merged with the common
// overlay layout, on first request. The document only gets read, so the
// copies of one builder (every view of a theme holds its own) and their
// element sets share one parse: a document lives while a builder holds it.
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
    QString Key(const QStringList& ids) const;

    // Copies made from one builder have its origin; a theme loaded again
    // makes new builders, which share nothing parsed before.
    quint64 m_uOrigin;
    QStringList m_lstIds;
    QSharedPointer<CCustomViewData> m_pData;
};
