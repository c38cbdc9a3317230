#pragma once

#include "CSvgRendererCache.h"
#include "lumeth_global.h"

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>

// Every decoded, scaled and masked picture of one theme, each produced once
// for the life of the cache; nothing is evicted. GUI thread only.
class LUMETH_EXPORT CPixmapCache
{
public:
    // The largest picture made by scaling: sizes and factors come from theme
    // files, and a side or an area past these is refused, not allocated.
    static constexpr int MaxScaledSide = 16384;
    static constexpr qint64 MaxScaledPixels = 64 * 1024 * 1024;

    CPixmapCache() = default;
    virtual ~CPixmapCache();

    CPixmapCache(const CPixmapCache&) = delete;
    CPixmapCache& operator=(const CPixmapCache&) = delete;

    // The largest picture decoded from a theme file, read from its header
    // before decoding: a small compressed file may unpack to gigabytes.
    static constexpr int MaxPictureSide = 8192;
    static constexpr qint64 MaxPicturePixels = 16 * 1024 * 1024;

    // A regular file (never a pipe or a device), asked of the file system.
    static bool IsValidPath(const QString& path);
    // Decodes a theme picture: a regular file under the theme file cap, its
    // header size within MaxPictureSide and MaxPicturePixels. Refusals are
    // logged once each.
    static bool ReadPicture(const QString& path, QImage& out);
    // Only the lower-case extension marks an SVG drawing.
    static bool IsSVG(const QString& path);

    void Preload(const QString& path);

    // Each returns true when `out` holds the requested picture.
    bool GetOrginalPixmap(QPixmap& out, const QString& path);
    bool GetPixmapBySize(QPixmap& out, const QString& path, const QSize& size);
    bool GetPixmapByFactor(QPixmap& out, const QString& path, double fx, double fy);
    // By size when both sides of `size` are positive, else by the factors.
    bool GetPixmap(QPixmap& out, const QString& path, const QSize& size, double fx, double fy);
    bool GetMaskedPixmap(QPixmap& out, const QString& path, const QString& maskPath, const QSize& size, double fx,
                         double fy);

    bool GetCachedOrginal(QPixmap& out, const QString& key) const;
    bool GetCachedResized(QPixmap& out, const QString& key) const;
    bool GetCachedMasked(QPixmap& out, const QString& key) const;
    void SetCachedOrginal(const QString& key, const QPixmap& pixmap);
    void SetCachedResized(const QString& key, const QPixmap& pixmap);
    void SetCachedMasked(const QString& key, const QPixmap& pixmap);

private:
    // IsValidPath, asked once per path for the life of this cache (a new
    // theme brings a new cache); a missing file is asked again.
    bool IsKnownRegularFile(const QString& path);

    QHash<QString, bool> m_hRegularFile;
    QHash<QString, QPixmap> m_hOriginal;
    QHash<QString, QPixmap> m_hResized;
    // The pictures of m_hResized by path, then by width and height.
    QHash<QString, QHash<quint64, QPixmap>> m_hResizedByPath;
    QHash<QString, QPixmap> m_hMasked;
    CSvgRendererCache m_SvgRenderers;
};
