#pragma once

#include "lumeth_global.h"

#include <QHash>
#include <QString>

class QSvgRenderer;

// One parsed SVG renderer per file, kept for the life of the cache (a file
// that fails to parse keeps its invalid renderer too, so it is parsed once).
class LUMETH_EXPORT CSvgRendererCache
{
public:
    CSvgRendererCache() = default;
    ~CSvgRendererCache();

    CSvgRendererCache(const CSvgRendererCache&) = delete;
    CSvgRendererCache& operator=(const CSvgRendererCache&) = delete;

    // Null for an empty path; the cache owns the renderer.
    QSvgRenderer* GetSvgRenderer(const QString& path);

private:
    QHash<QString, QSvgRenderer*> m_hRenderers;
};
