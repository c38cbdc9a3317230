#include "CPixmapCache.h"

#include "CThemeFileReader.h"

#include <QBitmap>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

Q_LOGGING_CATEGORY(lcPixmapCache, "kestrova.themes.pictures")

namespace {
QString ResizeKey(const QString& path, const QSize& size)
{
    return path + QString::number(size.width()) + QLatin1Char('-') + QString::number(size.height());
}

bool Lookup(const QHash<QString, QPixmap>& cache, QPixmap& out, const QString& key)
{
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        return false;
    out = it.value();
    return true;
}
} // namespace

CPixmapCache::~CPixmapCache() = default;

bool CPixmapCache::IsValidPath(const QString& path)
{
    return CThemeFileReader::IsRegularFile(path);
}

bool CPixmapCache::IsKnownRegularFile(const QString& path)
{
    const auto it = m_hRegularFile.constFind(path);
    if (it != m_hRegularFile.constEnd())
        return it.value();
    const bool bRegular = IsValidPath(path);
    // A refused pipe or device is remembered too, so it is logged once; a
    // file not there yet (a mask laid down later) is looked for again.
    if (bRegular || QFileInfo::exists(path))
        m_hRegularFile.insert(path, bRegular);
    return bRegular;
}

bool CPixmapCache::ReadPicture(const QString& path, QImage& out)
{
    CThemeFileReader reader;
    QByteArray bytes;
    if (!reader.ReadFile(path, bytes))
        return false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader imageReader(&buffer);
    const QSize size = imageReader.size();
    if (!size.isValid()) {
        qCWarning(lcPixmapCache).noquote() << "picture refused:" << path << "- no size in its header";
        return false;
    }
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide ||
        qint64(size.width()) * size.height() > MaxPicturePixels) {
        qCWarning(lcPixmapCache).noquote() << "picture refused:" << path << "-" << size.width() << "x"
                                          << size.height() << "past MaxPictureSide or MaxPicturePixels";
        return false;
    }
    return imageReader.read(&out);
}

bool CPixmapCache::IsSVG(const QString& path)
{
    return path.endsWith(QLatin1String(".svg"), Qt::CaseSensitive);
}

void CPixmapCache::Preload(const QString& path)
{
    if (!IsKnownRegularFile(path))
        return;
    if (IsSVG(path)) {
        m_SvgRenderers.GetSvgRenderer(path);
        return;
    }
    QPixmap unused;
    GetOrginalPixmap(unused, path);
}

bool CPixmapCache::GetOrginalPixmap(QPixmap& out, const QString& path)
{
    if (!IsKnownRegularFile(path))
        return false;
    if (!GetCachedOrginal(out, path)) {
        // A file that does not decode is remembered as a null picture, so it
        // is not decoded again.
        QImage image;
        QPixmap decoded;
        if (ReadPicture(path, image))
            decoded = QPixmap::fromImage(std::move(image));
        SetCachedOrginal(path, decoded);
        out = decoded;
    }
    return true;
}

bool CPixmapCache::GetPixmapBySize(QPixmap& out, const QString& path, const QSize& requested)
{
    if (!IsKnownRegularFile(path))
        return false;
    const bool bSvg = IsSVG(path);
    QSize size = requested;
    if (size.width() <= 0 || size.height() <= 0) {
        if (!bSvg)
            return GetOrginalPixmap(out, path);
        QSvgRenderer* pRenderer = m_SvgRenderers.GetSvgRenderer(path);
        size = pRenderer->defaultSize();
        if (size.width() < 0)
            return false;
    }
    if (size.width() < 1 || size.height() < 1)
        return false;
    if (size.width() > MaxScaledSide || size.height() > MaxScaledSide ||
        qint64(size.width()) * size.height() > MaxScaledPixels)
        return false;

    // Found by path and size without making the key: every placing of a
    // scene item asks for its picture again, and the key, built from the
    // whole path each time, was a twentieth of a table information's install.
    const quint64 sizeKey = (quint64(quint32(size.width())) << 32) | quint32(size.height());
    const auto byPath = m_hResizedByPath.constFind(path);
    if (byPath != m_hResizedByPath.constEnd()) {
        const auto it = byPath->constFind(sizeKey);
        if (it != byPath->constEnd()) {
            out = it.value();
            return true;
        }
    }
    const QString key = ResizeKey(path, size);
    if (GetCachedResized(out, key)) {
        m_hResizedByPath[path].insert(sizeKey, out);
        return true;
    }

    if (!bSvg) {
        QPixmap original;
        if (!GetOrginalPixmap(original, path))
            return false;
        // A refused or undecodable picture stays no picture at every size.
        out = original.isNull() ? QPixmap() : original.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        QPixmap rendered(size);
        if (rendered.isNull())
            return false;
        rendered.fill(Qt::transparent);
        QPainter painter(&rendered);
        m_SvgRenderers.GetSvgRenderer(path)->render(&painter, QRectF(0, 0, size.width(), size.height()));
        painter.end();
        out = rendered;
    }
    m_hResized.insert(key, out);
    m_hResizedByPath[path].insert(sizeKey, out);
    return true;
}

bool CPixmapCache::GetPixmapByFactor(QPixmap& out, const QString& path, double fx, double fy)
{
    // A factor of nothing or below shows nothing (not the picture at its own size).
    if (!(fx > 0.0) || !(fy > 0.0) || !IsKnownRegularFile(path))
        return false;
    QSize base;
    if (IsSVG(path)) {
        base = m_SvgRenderers.GetSvgRenderer(path)->defaultSize();
    } else {
        QPixmap original;
        if (!GetOrginalPixmap(original, path))
            return false;
        if (fx == 1.0 && fy == 1.0) {
            out = original;
            return true;
        }
        base = original.size();
    }
    // Casting a product outside int's range is undefined: factors that are
    // not finite, or that ask for more than a picture can hold, are refused.
    const double width = std::floor(base.width() * fx);
    const double height = std::floor(base.height() * fy);
    if (!std::isfinite(width) || !std::isfinite(height) || std::fabs(width) > MaxScaledSide ||
        std::fabs(height) > MaxScaledSide)
        return false;
    // Scaled below one pixel is nothing, not the picture at its own size.
    if (width < 1.0 || height < 1.0)
        return false;
    const QSize target(static_cast<int>(width), static_cast<int>(height));
    return GetPixmapBySize(out, path, target);
}

bool CPixmapCache::GetPixmap(QPixmap& out, const QString& path, const QSize& size, double fx, double fy)
{
    if (size.width() > 0 && size.height() > 0)
        return GetPixmapBySize(out, path, size);
    return GetPixmapByFactor(out, path, fx, fy);
}

bool CPixmapCache::GetMaskedPixmap(QPixmap& out, const QString& path, const QString& maskPath, const QSize& size,
                                   double fx, double fy)
{
    const bool bBySize = size.width() > 0 && size.height() > 0;
    // Pictures made by factors are keyed by the factors as well: the size
    // argument alone would hand one scale's picture to every other scale.
    QString key = path + maskPath + QString::number(size.width()) + QLatin1Char('-') + QString::number(size.height());
    if (!bBySize)
        key += QLatin1Char('x') + QString::number(fx, 'g', 17) + QLatin1Char('-') + QString::number(fy, 'g', 17);
    if (GetCachedMasked(out, key))
        return true;

    QPixmap mask;
    bool bMask;
    if (bBySize) {
        if (!GetPixmapBySize(out, path, size))
            return false;
        bMask = GetPixmapBySize(mask, maskPath, size);
    } else {
        if (!GetPixmapByFactor(out, path, fx, fy))
            return false;
        bMask = GetPixmapByFactor(mask, maskPath, fx, fy);
    }
    if (!bMask)
        return true;

    out.setMask(mask.mask());
    SetCachedMasked(key, out);
    return true;
}

bool CPixmapCache::GetCachedOrginal(QPixmap& out, const QString& key) const
{
    return Lookup(m_hOriginal, out, key);
}

bool CPixmapCache::GetCachedResized(QPixmap& out, const QString& key) const
{
    return Lookup(m_hResized, out, key);
}

bool CPixmapCache::GetCachedMasked(QPixmap& out, const QString& key) const
{
    return Lookup(m_hMasked, out, key);
}

void CPixmapCache::SetCachedOrginal(const QString& key, const QPixmap& pixmap)
{
    m_hOriginal.insert(key, pixmap);
}

void CPixmapCache::SetCachedResized(const QString& key, const QPixmap& pixmap)
{
    m_hResized.insert(key, pixmap);
    // The key may name a path and size already found: looked up anew.
    m_hResizedByPath.clear();
}

void CPixmapCache::SetCachedMasked(const QString& key, const QPixmap& pixmap)
{
    m_hMasked.insert(key, pixmap);
}
