/*
 * Keeps loaded pictures by path and composed icons by the pictures they are made of, in one
 * process-wide cache. A caller takes pictures from Picture and hands them to Composed, whose key
 * is built from their pixmap cache keys, so copies of one loaded picture lead to the same icon.
 */
#include "CListIconCache.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QPainter>

namespace {

// Icon keys come from fixed catalogues, so both tables stay small; the caps
// only keep a faulty catalogue from growing them without end.
constexpr int MaxPictures = 256;
constexpr int MaxComposed = 1024;

struct SCache
{
    QHash<QString, QPixmap> pictures;
    QHash<QByteArray, QPixmap> composed;
    int painted = 0;
};

SCache& Cache()
{
    static SCache cache;
    return cache;
}

} // namespace

QPixmap CListIconCache::Picture(const QString& path)
{
    if (path.isEmpty())
        return QPixmap();
    SCache& cache = Cache();
    auto it = cache.pictures.constFind(path);
    if (it != cache.pictures.constEnd())
        return it.value();
    // A full table is emptied whole rather than trimmed; pixmaps already handed out stay valid, as
    // QPixmap shares its data.
    if (cache.pictures.size() >= MaxPictures)
        cache.pictures.clear();
    QPixmap picture;
    picture.load(path);
    // A failed load is kept as a null pixmap too, so a missing file is not tried again until the
    // table is cleared.
    cache.pictures.insert(path, picture);
    return picture;
}

QPixmap CListIconCache::Composed(const QList<QPixmap>& pictures)
{
    // The pictures' identities, in order, name the composed icon.
    QByteArray key;
    key.reserve(pictures.size() * int(sizeof(qint64)));
    int width = 0;
    int height = 0;
    for (const QPixmap& picture : pictures) {
        if (picture.isNull())
            continue;
        const qint64 id = picture.cacheKey();
        key.append(reinterpret_cast<const char*>(&id), int(sizeof id));
        // Null pictures add neither key nor width; pictures of 16x16 and 24x20 give a 40x20 icon.
        width += picture.width();
        height = qMax(height, picture.height());
    }
    if (width == 0 || height == 0)
        return QPixmap();
    SCache& cache = Cache();
    auto it = cache.composed.constFind(key);
    if (it != cache.composed.constEnd())
        return it.value();
    if (cache.composed.size() >= MaxComposed)
        cache.composed.clear();
    QPixmap composed(width, height);
    // A new pixmap's contents are undefined until filled.
    composed.fill(QColor(0, 0, 0, 0));
    QPainter painter(&composed);
    painter.setRenderHint(QPainter::Antialiasing, true);
    int x = 0;
    for (const QPixmap& picture : pictures) {
        if (picture.isNull())
            continue;
        painter.drawPixmap(x, 0, picture);
        x += picture.width();
    }
    painter.end();
    ++cache.painted;
    cache.composed.insert(key, composed);
    return composed;
}

int CListIconCache::ComposedCount()
{
    return Cache().painted;
}

void CListIconCache::Clear()
{
    SCache& cache = Cache();
    cache.pictures.clear();
    cache.composed.clear();
}
