#include "CChips.h"
#include "CThemeContainer.h"
#include "Pathes.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QColor>
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

// Every shipped picture rendered as the client renders it, checked where a
// player would see a fault: nothing drawn past the picture's own bounds
// (text wider than its logo, a hatch Qt's renderer did not clip), and, for
// the pictures with a rounded or round outline (cards, chips, avatars),
// nothing drawn in the corners. The chips are told apart at table size.
namespace {

// Alpha up to this is edge smoothing, not paint.
constexpr int FaintAlpha = 8;

enum EOutline { OutlineBox, OutlineRound };

// A picture rendered into a canvas three times its size, the picture's own
// bounds in the middle: what lands outside them was drawn past the viewBox.
QImage RenderCentred(const QString& path, QRect& bounds)
{
    QImage picture;
    QSize size;
    QSvgRenderer renderer;
    const bool svg = path.endsWith(QLatin1String(".svg"));
    if (svg) {
        if (!renderer.load(path))
            return QImage();
        size = renderer.defaultSize();
    } else {
        if (!picture.load(path))
            return QImage();
        size = picture.size();
    }
    if (size.isEmpty())
        return QImage();
    QImage canvas(size * 3, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    bounds = QRect(QPoint(size.width(), size.height()), size);
    QPainter painter(&canvas);
    if (svg)
        renderer.render(&painter, QRectF(bounds));
    else
        painter.drawImage(bounds.topLeft(), picture);
    painter.end();
    return canvas;
}

int PaintedOutside(const QImage& canvas, const QRect& bounds)
{
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (!bounds.contains(x, y) && qAlpha(canvas.pixel(x, y)) > FaintAlpha)
                ++count;
        }
    }
    return count;
}

QStringList PaintedCorners(const QImage& canvas, const QRect& bounds)
{
    QStringList painted;
    const QPoint corners[] = {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()};
    const char* names[] = {"top left", "top right", "bottom left", "bottom right"};
    for (int i = 0; i < 4; ++i) {
        if (qAlpha(canvas.pixel(corners[i])) > FaintAlpha)
            painted << QLatin1String(names[i]);
    }
    return painted;
}

// The average colour of what a chip shows, weighted by coverage.
QColor MeanColour(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    double r = 0, g = 0, b = 0, weight = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const double a = qAlpha(p) / 255.0;
            r += qRed(p) * a;
            g += qGreen(p) * a;
            b += qBlue(p) * a;
            weight += a;
        }
    }
    if (weight == 0)
        return QColor();
    return QColor(int(r / weight), int(g / weight), int(b / weight));
}

} // namespace

class TestShippedArt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pictures_data();
    void pictures();
    void chipsToldApart();

private:
    CTranslationFixture m_Fixture;
};

void TestShippedArt::initTestCase()
{
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {},
                              {QStringLiteral("theme_general=1"), QStringLiteral("theme_emoticons=1"),
                               QStringLiteral("theme_pokertable=1"), QStringLiteral("theme_cartoonavatars=1"),
                               QStringLiteral("theme_cardfaces=1"), QStringLiteral("theme_cardback=1"),
                               QStringLiteral("theme_chips=1")}));
    QVERIFY(m_Fixture.Start(2));
}

void TestShippedArt::cleanupTestCase()
{
    CChips::DestroyInstance();
    m_Fixture.Finish();
}

void TestShippedArt::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("round");

    const QList<QPair<QString, EOutline>> folders = {
        {Themes::CardBack()->GetThemeDir(1), OutlineRound},
        {Themes::CardFaces()->GetThemeDir(1), OutlineRound},
        {Themes::Chips()->GetThemeDir(1), OutlineRound},
        {Themes::CartoonAvatars()->GetThemeDir(1), OutlineRound},
        {Themes::Emoticons()->GetThemeDir(1), OutlineBox},
        {Themes::PokerTable()->GetThemeDir(1), OutlineBox},
        {Themes::General()->GetThemeDir(1), OutlineBox},
        {Pathes::Brand(), OutlineBox},
    };
    int rows = 0;
    for (const auto& folder : folders) {
        QDirIterator it(folder.first, {QStringLiteral("*.svg"), QStringLiteral("*.png")}, QDir::Files,
                        QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            const QString path = it.next();
            // Theme previews are screenshots of a whole theme, not a shape.
            const bool round = folder.second == OutlineRound && !path.contains(QLatin1String("preview"));
            QTest::newRow(qPrintable(QDir(folder.first).relativeFilePath(path) + QLatin1Char('@') +
                                     QFileInfo(folder.first).fileName()))
                << path << round;
            ++rows;
        }
    }
    QVERIFY2(rows > 500, "the shipped pictures were not found");
}

void TestShippedArt::pictures()
{
    QFETCH(QString, path);
    QFETCH(bool, round);
    QRect bounds;
    const QImage canvas = RenderCentred(path, bounds);
    QVERIFY2(!canvas.isNull(), "does not render");
    QCOMPARE(PaintedOutside(canvas, bounds), 0);
    if (round)
        QCOMPARE(PaintedCorners(canvas, bounds), QStringList());
}

void TestShippedArt::chipsToldApart()
{
    // Two chips are alike when their colours share a hue (or both have
    // none) and are about as light: a player cannot tell a cent from ten
    // thousand at a glance.
    CChips* pChips = CChips::GetInstance();
    const QList<CChips::Chips> chips = pChips->GetChipList();
    QVERIFY(chips.size() > 1);
    QList<QColor> colours;
    for (const CChips::Chips& chip : chips) {
        QRect rect;
        unsigned int amount = chip.uiValue;
        const QPixmap one = pChips->GetPlayerBet(1.0, 1.0, 1, &amount, 1, GlobalDefines::MONEYTYPE_DOLLAR, rect);
        QVERIFY(!one.isNull());
        colours << MeanColour(one);
    }
    for (int i = 0; i < chips.size(); ++i) {
        for (int j = i + 1; j < chips.size(); ++j) {
            const QColor a = colours.at(i);
            const QColor b = colours.at(j);
            const bool neutralA = a.hslSaturationF() < 0.2;
            const bool neutralB = b.hslSaturationF() < 0.2;
            const int hue = qAbs(a.hslHue() - b.hslHue());
            const bool sameHue = (neutralA && neutralB) || (!neutralA && !neutralB && qMin(hue, 360 - hue) < 12);
            const bool asLight = qAbs(a.lightnessF() - b.lightnessF()) < 0.4;
            QVERIFY2(!(sameHue && asLight), qPrintable(QStringLiteral("chips of %1 and %2 look alike: %3 and %4")
                                                           .arg(chips.at(i).uiValue)
                                                           .arg(chips.at(j).uiValue)
                                                           .arg(a.name(), b.name())));
        }
    }
}

QTEST_MAIN(TestShippedArt)
#include "tst_shippedart.moc"
