#include "CSvgRendererCache.h"

#include "CThemeFileReader.h"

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
    // Read as a theme file (a regular file under the cap), never opened by
    // the renderer itself: a pipe in the drawing's place would block it.
    QByteArray bytes;
    CThemeFileReader reader;
    QSvgRenderer* pRenderer = new QSvgRenderer;
    if (reader.ReadFile(path, bytes))
        pRenderer->load(bytes);
    m_hRenderers.insert(path, pRenderer);
    return pRenderer;
}
