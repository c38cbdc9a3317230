/*
 * Checks CPixmapCache and CSvgRendererCache against small picture files in a temporary directory.
 * initTestCase() writes the shared files first. The cases then ask a fresh cache for pictures by
 * factor, by size or with a mask, and look behind the result with the GetCached calls. Cache keys
 * are plain text, the path (for masks both paths) followed by width-height, and the cases build
 * them by hand, so a change of that format must be made here too. Equal cacheKey() values prove
 * that a stored pixmap was handed out and not an equal one made anew. Cases that rewrite or delete
 * a file use a name of their own.
 */
#include "CPixmapCache.h"
#include "CSvgRendererCache.h"
#include "TestPictures.h"

#include <QBitmap>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include <sys/stat.h>

namespace {
// Its own size of 40 x 20 is what the unscaled SVG rows expect, and 1.5 x 0.5 of it gives their 60
// x 10.
const char* const Svg40x20 = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
                             "<rect x='0' y='0' width='40' height='20' fill='#ff0000'/></svg>";

// False when the file can't be opened or takes fewer bytes than given. An existing file is
// replaced, and the QFile closes on return, so a reader sees the whole content.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Overwrites a file of the same name, which byFactorIsCachedWithoutDecoding() relies on to swap a
// picture behind the cache's back.
bool WritePng(const QString& path, int width, int height, QColor colour = Qt::blue)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}
} // namespace

class TestPixmapCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pathRules_data();
    void pathRules();

    void byFactor_data();
    void byFactor();
    void byFactorIsCachedWithoutDecoding();

    void bySize_data();
    void bySize();

    void missingFileCachesNothing();
    void fileAskedForOncePerCache();
    void fileThatIsNoPicture();
    void scaledPicturesKeptPerSize();

    void maskCutsPicture();
    void maskMissingIsRetried();
    void maskByFactorsKeepsScalesApart();

    void preload();
    void svgRendererCache();
    void invalidSvg();
    void hostileFilesRefused_data();
    void hostileFilesRefused();

private:
    // Gives the absolute path. As that path is also the start of every cache key, keys can be made
    // by appending to the result.
    QString Path(const char* name) const { return m_Dir.filePath(QLatin1String(name)); }

    // Shared by all cases and removed with the test object, so a file left by one case is still
    // there for the next.
    QTemporaryDir m_Dir;
};

void TestPixmapCache::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    // Odd sides on purpose: half of 101 x 51 is 50.5 x 25.5, so the expected 50 x 25 shows that
    // sizes are cut down and not rounded.
    QVERIFY(WritePng(Path("b.png"), 101, 51));
    // Small enough that a factor of 0.2 leaves 0.6 of a pixel, which floors to 0.
    QVERIFY(WritePng(Path("tiny.png"), 3, 3));
    QVERIFY(WriteFile(Path("d.svg"), Svg40x20));
    // An SVG drawing under a capital extension counts as a raster picture.
    QVERIFY(WriteFile(Path("caps.SVG"), Svg40x20));
    QVERIFY(WriteFile(Path("text.png"), "this is not a picture"));
    // Exists but does not parse, which the cache must tell apart from a path with no file.
    QVERIFY(WriteFile(Path("broken.svg"), "<svg this is broken"));

    // A mask whose left half is opaque and right half transparent.
    QImage mask(101, 51, QImage::Format_ARGB32);
    // A QImage made from a size holds undefined pixels, so the right half has to be cleared before
    // the left is painted.
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    // Covers columns 0 to 49; columns 50 to 100 stay transparent. The mask cases probe x = 10 and
    // x = 90, well away from the border.
    painter.fillRect(0, 0, 50, 51, Qt::black);
    // The painter works on the image until it is ended, so this comes before the save.
    painter.end();
    QVERIFY(mask.save(Path("mask.png"), "PNG"));
}

void TestPixmapCache::pathRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("svg");
    QTest::newRow("png") << "b.png" << true << false;
    QTest::newRow("svg") << "d.svg" << true << true;
    // The ending is compared with its case, so this one is valid yet not treated as SVG.
    QTest::newRow("capital SVG") << "caps.SVG" << true << false;
    // IsSVG() goes by the name alone and says yes even where there is no file; IsValidPath() is
    // the one that needs the file.
    QTest::newRow("missing svg") << "none.svg" << false << true;
    QTest::newRow("empty") << "" << false << false;
}

void TestPixmapCache::pathRules()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(bool, svg);
    // filePath() of an empty name would give the directory itself, so the empty row passes a null
    // string instead.
    const QString path = name.isEmpty() ? QString() : m_Dir.filePath(name);
    QCOMPARE(CPixmapCache::IsValidPath(path), valid);
    QCOMPARE(CPixmapCache::IsSVG(path), svg);
}

void TestPixmapCache::byFactor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("fx");
    QTest::addColumn<double>("fy");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QSize>("size");
    // The resize key expected in the cache, empty when none may be made.
    QTest::addColumn<QString>("resizeKey");

    // 101 * 0.5 = 50.5 and 51 * 0.5 = 25.5, both floored, which also gives the key ending 50-25.
    QTest::newRow("png half") << "b.png" << 0.5 << 0.5 << true << QSize(50, 25) << "b.png50-25";
    QTest::newRow("png unscaled") << "b.png" << 1.0 << 1.0 << true << QSize(101, 51) << "";
    QTest::newRow("png double width") << "b.png" << 2.0 << 1.0 << true << QSize(202, 51) << "b.png202-51";
    // Unlike a PNG, a drawing has to be rendered even at factor 1, so it is stored under a resize
    // key and has no decoded original.
    QTest::newRow("svg unscaled") << "d.svg" << 1.0 << 1.0 << true << QSize(40, 20) << "d.svg40-20";
    QTest::newRow("svg scaled") << "d.svg" << 1.5 << 0.5 << true << QSize(60, 10) << "d.svg60-10";
    QTest::newRow("zero x") << "b.png" << 0.0 << 1.0 << false << QSize() << "";
    QTest::newRow("zero y") << "d.svg" << 1.0 << 0.0 << false << QSize() << "";
    // A negative factor (a brand's factor="-1") or one that scales below a
    // pixel shows nothing, not the picture at its own size.
    QTest::newRow("negative png") << "b.png" << -1.0 << 1.0 << false << QSize() << "";
    QTest::newRow("negative svg") << "d.svg" << -1.0 << 1.0 << false << QSize() << "";
    QTest::newRow("floors to nothing") << "tiny.png" << 0.2 << 0.2 << false << QSize() << "";
    // Taken as a raster picture, so at factor 1 it leaves no resize key, in contrast to d.svg
    // above.
    QTest::newRow("capital SVG unscaled") << "caps.SVG" << 1.0 << 1.0 << true << QSize(40, 20) << "";
    // Factors come from theme files: none may reach a cast to int out of range.
    QTest::newRow("infinite x") << "b.png" << std::numeric_limits<double>::infinity() << 1.0 << false << QSize() << "";
    QTest::newRow("not a number y") << "d.svg" << 1.0 << std::numeric_limits<double>::quiet_NaN() << false << QSize()
                                    << "";
    // 101 * 1e12 is finite but far beyond the range of int, so the limit has to be checked on the
    // double.
    QTest::newRow("huge") << "b.png" << 1e12 << 1e12 << false << QSize() << "";
    QTest::newRow("huge negative") << "d.svg" << -1e300 << 1.0 << false << QSize() << "";
    // 101 * 200 = 20200 fits an int easily; here it is the limit on a scaled side that refuses it.
    QTest::newRow("past the largest side") << "b.png" << 200.0 << 1.0 << false << QSize() << "";
}

void TestPixmapCache::byFactor()
{
    QFETCH(QString, name);
    QFETCH(double, fx);
    QFETCH(double, fy);
    QFETCH(bool, result);
    QFETCH(QSize, size);
    QFETCH(QString, resizeKey);

    // A new cache for each row, so that no entry of an earlier row can satisfy the lookups below.
    CPixmapCache cache;
    QPixmap out;
    QCOMPARE(cache.GetPixmapByFactor(out, m_Dir.filePath(name), fx, fy), result);
    // A refused request promises nothing about the pixmap, so only the return value is checked for
    // those rows.
    if (!result)
        return;
    QCOMPARE(out.size(), size);

    QPixmap cached;
    // For an unscaled raster picture the key that scaling would have used, such as b.png101-51, is
    // put together and must be absent.
    if (resizeKey.isEmpty()) {
        // Nothing scaled: only the original may be cached.
        QVERIFY(!cache.GetCachedResized(cached, m_Dir.filePath(name) + QString::number(size.width()) +
                                                    QLatin1Char('-') + QString::number(size.height())));
    } else {
        // resizeKey holds just the file name and the size; filePath() puts the directory in front
        // and so completes the key.
        QVERIFY(cache.GetCachedResized(cached, m_Dir.filePath(resizeKey)));
        // Compares identity, not content: the caller and the cache share one pixmap.
        QCOMPARE(cached.cacheKey(), out.cacheKey());
    }
}

void TestPixmapCache::byFactorIsCachedWithoutDecoding()
{
    const QString path = Path("again.png");
    // A file of its own, since it is overwritten below and b.png must keep its size for the other
    // cases.
    QVERIFY(WritePng(path, 101, 51));
    CPixmapCache cache;
    QPixmap first;
    QVERIFY(cache.GetPixmapByFactor(first, path, 0.5, 0.5));

    // Another picture under the same name is not looked at again.
    QVERIFY(WritePng(path, 10, 10, Qt::red));
    QPixmap second;
    QVERIFY(cache.GetPixmapByFactor(second, path, 0.5, 0.5));
    QCOMPARE(second.cacheKey(), first.cacheKey());
    QPixmap original;
    // The decoded original was kept as well when the half size was made, so it still has the old
    // 101 x 51 and not the 10 x 10 now on disk.
    QVERIFY(cache.GetOrginalPixmap(original, path));
    QCOMPARE(original.size(), QSize(101, 51));
}

void TestPixmapCache::bySize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QSize>("size");

    // One side of 0 or less is enough to drop the whole request: the picture comes at its own
    // size, and the 100 is not used either.
    QTest::newRow("png no width") << "b.png" << QSize(0, 100) << true << QSize(101, 51);
    QTest::newRow("png negative height") << "b.png" << QSize(30, -1) << true << QSize(101, 51);
    QTest::newRow("svg no width") << "d.svg" << QSize(0, 100) << true << QSize(40, 20);
    // The proportions are not kept; 101 x 51 is stretched to exactly 30 x 70.
    QTest::newRow("png exact") << "b.png" << QSize(30, 70) << true << QSize(30, 70);
    QTest::newRow("svg exact") << "d.svg" << QSize(80, 80) << true << QSize(80, 80);
    QTest::newRow("capital SVG no width") << "caps.SVG" << QSize(0, 0) << true << QSize(40, 20);
    QTest::newRow("missing") << "none.png" << QSize(10, 10) << false << QSize();
    // The limit itself is still allowed; the next row goes one pixel past it and is refused.
    QTest::newRow("largest side") << "b.png" << QSize(CPixmapCache::MaxScaledSide, 1) << true
                                  << QSize(CPixmapCache::MaxScaledSide, 1);
    QTest::newRow("past the largest side") << "d.svg" << QSize(CPixmapCache::MaxScaledSide + 1, 1) << false << QSize();
    // Each side alone is within its limit, so this row fails only through the separate limit on
    // the area.
    QTest::newRow("past the largest area")
        << "b.png" << QSize(CPixmapCache::MaxScaledSide, CPixmapCache::MaxScaledSide) << false << QSize();
}

void TestPixmapCache::bySize()
{
    QFETCH(QString, name);
    QFETCH(QSize, requested);
    QFETCH(bool, result);
    QFETCH(QSize, size);

    CPixmapCache cache;
    QPixmap out;
    QCOMPARE(cache.GetPixmapBySize(out, m_Dir.filePath(name), requested), result);
    if (result)
        QCOMPARE(out.size(), size);
    // The combined entry point takes the same road for a usable size.
    if (requested.width() > 0 && requested.height() > 0) {
        QPixmap viaGet;
        // The factors of 3.0 must be ignored when the size is usable. Had they counted, b.png
        // would come out as 303 x 153 and under another key.
        QCOMPARE(cache.GetPixmap(viaGet, m_Dir.filePath(name), requested, 3.0, 3.0), result);
        if (result)
            QCOMPARE(viaGet.cacheKey(), out.cacheKey());
    }
}

void TestPixmapCache::missingFileCachesNothing()
{
    // No case creates this name, so every way into the cache meets a path without a file.
    const QString path = Path("missing.png");
    CPixmapCache cache;
    QPixmap out;
    QVERIFY(!cache.GetOrginalPixmap(out, path));
    QVERIFY(!cache.GetPixmapBySize(out, path, QSize(10, 10)));
    QVERIFY(!cache.GetPixmapByFactor(out, path, 0.5, 0.5));
    QVERIFY(!cache.GetPixmap(out, path, QSize(), 0.5, 0.5));
    // The mask does exist here, so the failure comes from the missing picture alone.
    QVERIFY(!cache.GetMaskedPixmap(out, path, Path("mask.png"), QSize(10, 10), 1.0, 1.0));
    QVERIFY(!cache.GetOrginalPixmap(out, QString()));
    // Preload() reports nothing, so whether it left an entry shows only in the lookups below.
    cache.Preload(path);

    QPixmap cached;
    QVERIFY(!cache.GetCachedOrginal(cached, path));
    QVERIFY(!cache.GetCachedResized(cached, path + QStringLiteral("10-10")));
    // The key of a masked picture is the picture's path, the mask's path and the size, in that
    // order with nothing between the paths.
    QVERIFY(!cache.GetCachedMasked(cached, path + Path("mask.png") + QStringLiteral("10-10")));
}

// The file system is asked about a path once per cache, not at every
// lookup: a picture whose file went after its first lookup is still made
// from the decoded original; a new cache (a new theme) asks again.
void TestPixmapCache::fileAskedForOncePerCache()
{
    const QString path = Path("gone.png");
    // A copy, because the file is deleted halfway through.
    QVERIFY(QFile::copy(Path("b.png"), path));
    CPixmapCache cache;
    QPixmap out;
    QVERIFY(cache.GetPixmapBySize(out, path, QSize(10, 10)));
    QVERIFY(QFile::remove(path));
    // The size differs from the first request, so the stored 10 x 10 can't serve it and the
    // original is needed after the file has gone.
    QVERIFY(cache.GetPixmapBySize(out, path, QSize(20, 20)));
    QCOMPARE(out.size(), QSize(20, 20));
    // 50 x 25 is half of 101 x 51, so the scaling started from the original and not from one of
    // the smaller pictures made before.
    QVERIFY(cache.GetPixmapByFactor(out, path, 0.5, 0.5));
    QCOMPARE(out.size(), QSize(50, 25));

    CPixmapCache next;
    // The second cache shares nothing with the first and finds the file missing.
    QVERIFY(!next.GetPixmapBySize(out, path, QSize(20, 20)));
}

// Every size of a path is its own picture, made once; one set from outside
// under the same key is what the next request gets.
void TestPixmapCache::scaledPicturesKeptPerSize()
{
    const QString path = Path("b.png");
    CPixmapCache cache;
    QPixmap tall;
    QPixmap wide;
    // The same two numbers in both orders: 10-20 and 20-10 must be different keys.
    QVERIFY(cache.GetPixmapBySize(tall, path, QSize(10, 20)));
    QVERIFY(cache.GetPixmapBySize(wide, path, QSize(20, 10)));
    QCOMPARE(tall.size(), QSize(10, 20));
    QCOMPARE(wide.size(), QSize(20, 10));
    QPixmap again;
    QVERIFY(cache.GetPixmapBySize(again, path, QSize(10, 20)));
    QCOMPARE(again.cacheKey(), tall.cacheKey());

    // No scaling to 10 x 20 gives 3 x 3, so getting this size back shows the stored entry is
    // returned as it is, without a check of its size.
    cache.SetCachedResized(path + QStringLiteral("10-20"), QPixmap(3, 3));
    QVERIFY(cache.GetPixmapBySize(again, path, QSize(10, 20)));
    QCOMPARE(again.size(), QSize(3, 3));
    QVERIFY(cache.GetPixmapBySize(again, path, QSize(20, 10)));
    QCOMPARE(again.cacheKey(), wide.cacheKey());
}

void TestPixmapCache::fileThatIsNoPicture()
{
    const QString path = Path("text.png");
    CPixmapCache cache;
    // The pixmaps in this case start out as 5 x 5, so a null one afterwards was put there by the
    // call and is not just left over.
    QPixmap out(5, 5);
    // True means that the path has a file, not that it could be decoded. Callers have to test
    // isNull() as well.
    QVERIFY(cache.GetOrginalPixmap(out, path));
    QVERIFY(out.isNull());
    QPixmap cached(5, 5);
    QVERIFY(cache.GetCachedOrginal(cached, path));
    QVERIFY(cached.isNull());

    // Scaling a null picture gives a null picture, cached like any other.
    QPixmap scaled(5, 5);
    QVERIFY(cache.GetPixmapBySize(scaled, path, QSize(10, 10)));
    QVERIFY(scaled.isNull());
    QPixmap resized(5, 5);
    QVERIFY(cache.GetCachedResized(resized, path + QStringLiteral("10-10")));
    QVERIFY(resized.isNull());
}

void TestPixmapCache::maskCutsPicture()
{
    CPixmapCache cache;
    QPixmap out;
    QVERIFY(cache.GetMaskedPixmap(out, Path("b.png"), Path("mask.png"), QSize(101, 51), 1.0, 1.0));
    QCOMPARE(out.size(), QSize(101, 51));
    // Converted to a known format, so that pixel() gives plain alpha values whatever format the
    // pixmap uses inside.
    const QImage image = out.toImage().convertToFormat(QImage::Format_ARGB32);
    // Column 10 lies under the opaque half of the mask and keeps the picture; column 90 lies under
    // the transparent half and is cut away.
    QCOMPARE(qAlpha(image.pixel(10, 25)), 255);
    QCOMPARE(qAlpha(image.pixel(90, 25)), 0);

    QPixmap again;
    QVERIFY(cache.GetMaskedPixmap(again, Path("b.png"), Path("mask.png"), QSize(101, 51), 1.0, 1.0));
    QCOMPARE(again.cacheKey(), out.cacheKey());
    QPixmap cached;
    QVERIFY(cache.GetCachedMasked(cached, Path("b.png") + Path("mask.png") + QStringLiteral("101-51")));
    QCOMPARE(cached.cacheKey(), out.cacheKey());
}

void TestPixmapCache::maskMissingIsRetried()
{
    const QString maskPath = Path("latemask.png");
    const QString key = Path("b.png") + maskPath + QStringLiteral("101-51");
    CPixmapCache cache;
    QPixmap out;
    // Without its mask the picture is still delivered, uncut, and the call counts as a success.
    QVERIFY(cache.GetMaskedPixmap(out, Path("b.png"), maskPath, QSize(101, 51), 1.0, 1.0));
    QCOMPARE(out.size(), QSize(101, 51));
    QVERIFY(!out.hasAlpha());
    QPixmap cached;
    // Storing the uncut picture under the masked key would hide a mask that turns up later.
    QVERIFY(!cache.GetCachedMasked(cached, key));

    // The mask is looked for again on the next request.
    QVERIFY(QFile::copy(Path("mask.png"), maskPath));
    QVERIFY(cache.GetMaskedPixmap(out, Path("b.png"), maskPath, QSize(101, 51), 1.0, 1.0));
    // Now that the mask was applied the result is stored, under the very key that was empty
    // before.
    QVERIFY(cache.GetCachedMasked(cached, key));
    QCOMPARE(qAlpha(out.toImage().convertToFormat(QImage::Format_ARGB32).pixel(90, 25)), 0);
}

void TestPixmapCache::maskByFactorsKeepsScalesApart()
{
    CPixmapCache cache;
    QPixmap half;
    // A default QSize is -1 x -1, so the factors decide: 50 x 25 for both picture and key.
    QVERIFY(cache.GetMaskedPixmap(half, Path("b.png"), Path("mask.png"), QSize(), 0.5, 0.5));
    QCOMPARE(half.size(), QSize(50, 25));
    QPixmap full;
    QVERIFY(cache.GetMaskedPixmap(full, Path("b.png"), Path("mask.png"), QSize(), 1.0, 1.0));
    QCOMPARE(full.size(), QSize(101, 51));
    QPixmap halfAgain;
    QVERIFY(cache.GetMaskedPixmap(halfAgain, Path("b.png"), Path("mask.png"), QSize(), 0.5, 0.5));
    // Asked for after the full size was made; a key without the scale would give back the 101 x 51
    // picture here.
    QCOMPARE(halfAgain.cacheKey(), half.cacheKey());
}

void TestPixmapCache::preload()
{
    CPixmapCache cache;
    // Loads only the original; no scaled picture is asked for.
    cache.Preload(Path("b.png"));
    QPixmap cached;
    QVERIFY(cache.GetCachedOrginal(cached, Path("b.png")));
    QCOMPARE(cached.size(), QSize(101, 51));

    // SVG drawings are parsed, not decoded into the original cache.
    cache.Preload(Path("d.svg"));
    QVERIFY(!cache.GetCachedOrginal(cached, Path("d.svg")));
    // An empty path and a missing file are accepted without effect, so a caller may preload a list
    // of names without checking each one.
    cache.Preload(QString());
    cache.Preload(Path("nothing.png"));
    QVERIFY(!cache.GetCachedOrginal(cached, Path("nothing.png")));

    // Any text will do as a key. Setting it twice replaces the first pixmap, so 8 x 8 is expected
    // and not 7 x 7.
    cache.SetCachedResized(QStringLiteral("k"), QPixmap(7, 7));
    cache.SetCachedResized(QStringLiteral("k"), QPixmap(8, 8));
    QVERIFY(cache.GetCachedResized(cached, QStringLiteral("k")));
    QCOMPARE(cached.size(), QSize(8, 8));
}

void TestPixmapCache::svgRendererCache()
{
    CSvgRendererCache renderers;
    QVERIFY(!renderers.GetSvgRenderer(QString()));
    QSvgRenderer* pFirst = renderers.GetSvgRenderer(Path("d.svg"));
    QVERIFY(pFirst);
    QVERIFY(pFirst->isValid());
    QCOMPARE(pFirst->defaultSize(), QSize(40, 20));
    // The same pointer is handed out again, so callers share one renderer and must not delete it.
    QCOMPARE(renderers.GetSvgRenderer(Path("d.svg")), pFirst);

    // A file that does not parse keeps its invalid renderer.
    QSvgRenderer* pBroken = renderers.GetSvgRenderer(Path("broken.svg"));
    QVERIFY(pBroken);
    QVERIFY(!pBroken->isValid());
    // The failure is remembered too: a second request gets the same object and the file is not
    // parsed again.
    QCOMPARE(renderers.GetSvgRenderer(Path("broken.svg")), pBroken);
}

void TestPixmapCache::invalidSvg()
{
    CPixmapCache cache;
    QPixmap out;
    // Factors need the drawing's own size to multiply, and a drawing that did not parse has none.
    // A size of 0 x 0 below falls back on it in the same way.
    QVERIFY(!cache.GetPixmapByFactor(out, Path("broken.svg"), 1.0, 1.0));
    QVERIFY(!cache.GetPixmapBySize(out, Path("broken.svg"), QSize(0, 0)));
    // With an exact size nothing has to be asked of the drawing, so the call succeeds with an
    // empty, fully transparent pixmap.
    QVERIFY(cache.GetPixmapBySize(out, Path("broken.svg"), QSize(12, 6)));
    QCOMPARE(out.size(), QSize(12, 6));
    QCOMPARE(qAlpha(out.toImage().convertToFormat(QImage::Format_ARGB32).pixel(6, 3)), 0);
}

void TestPixmapCache::hostileFilesRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");
    // A pipe would block the opener forever; a device is no picture; a
    // small file whose header asks for 12000 x 12000 would unpack to 576 MB.
    QTest::newRow("pipe as png") << "pipe.png" << "theme file refused: %1 - regular files only";
    QTest::newRow("pipe as svg") << "pipe.svg" << "theme file refused: %1 - regular files only";
    QTest::newRow("decompression bomb") << "bomb.png"
                                        << "picture refused: %1 - 12000 x 12000 past MaxPictureSide or MaxPicturePixels";
    // Only 9000 pixels in all, so this row can fail on the side limit alone.
    QTest::newRow("too wide") << "wide.png" << "picture refused: %1 - 9000 x 1 past MaxPictureSide or MaxPicturePixels";
}

void TestPixmapCache::hostileFilesRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, warning);
    // The files are made per row and not in initTestCase(), so that no other case ever meets a
    // pipe.
    const QString path = Path(qPrintable(name));
    if (name.startsWith(QLatin1String("pipe")))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else if (name == QLatin1String("bomb.png"))
        QVERIFY(WriteFile(path, TestPictures::PngHeaderOnly(12000, 12000)));
    else
        QVERIFY(WriteFile(path, TestPictures::PngHeaderOnly(9000, 1)));

    CPixmapCache cache;
    QPixmap out;
    // Has to stand before the call that warns. A message announced here that never comes fails the
    // test.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning.arg(path)));
    if (name.startsWith(QLatin1String("pipe"))) {
        // Refused before anything opens it for reading: nothing blocks.
        QVERIFY(!cache.GetPixmapBySize(out, path, QSize(10, 10)));
    } else {
        // A pipe counts as no file and gives false, whereas a regular file with an oversized
        // header gives true and a null picture, just like text.png.
        QVERIFY(cache.GetOrginalPixmap(out, path));
        QVERIFY(out.isNull());
        // Remembered as no picture: asked again, it is not read again.
        QVERIFY(cache.GetPixmapByFactor(out, path, 1.0, 1.0));
        QVERIFY(out.isNull());
    }
    QFile::remove(path);
}

// QPixmap needs a GUI application object, which the main() made here creates before the cases run.
QTEST_MAIN(TestPixmapCache)
#include "tst_pixmapcache.moc"
