#include "CSvgRendererCache.h"

#include <QSvgRenderer>

CSvgRendererCache::~CSvgRendererCache()
{
    qDeleteAll(m_hRenderers);
}

QSvgRenderer* CSvgRendererCache::GetSvgRenderer(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    auto it = m_hRenderers.constFind(path);
    if (it != m_hRenderers.constEnd())
        return it.value();
    QSvgRenderer* pRenderer = new QSvgRenderer(path);
    m_hRenderers.insert(path, pRenderer);
    return pRenderer;
}
