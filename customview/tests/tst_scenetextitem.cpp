/*
 * Checks how a text element of a scene picks its font, fits or cuts its text, draws its outline
 * and colour, and decides when to lay itself out again. One fixture is started with a single
 * layout, in which each case finds its element by alias. Apart from the font size rows, a case
 * opens a view, binds an item with Init(), sets its text and calls grab(), because the fit is
 * worked out while painting. Results are then read from the item or counted as coloured pixels in
 * the picture.
 */
#include "CCustomScene.h"
#include "CCustomView.h"
#include "CSceneTextItem.h"
#include "CSettings.h"
#include "CTranslation.h"
#include "SceneFixture.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <limits>

using namespace SceneFiles;

namespace {
// The cases rely on this overflowing a 120 x 60 box at 14 px.
const QString LongText = QStringLiteral("Wide words written far beyond the width of any small box on the table");

// Counts exact matches only, so blended pixels at smooth glyph edges are left out. Callers
// therefore ask whether a colour is present or absent, not for a certain number of pixels.
int CountColour(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                ++count;
        }
    }
    return count;
}
} // namespace

class TestSceneTextItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void scaledFont_data();
    void scaledFont();
    void toolTipOnlyOnOverflow_data();
    void toolTipOnlyOnOverflow();
    void lineHandling_data();
    void lineHandling();
    void outlineFitsInsideTheBox_data();
    void outlineFitsInsideTheBox();
    void autoSizedRightAligned();
    void customColour();
    void sameWordsKeepTheirLayout_data();
    void sameWordsKeepTheirLayout();
    void followsLanguageAndSettings();
    void hugeFontStaysQuick();

private:
    // Design 1000 x 500: the default view draws at scale 1.
    std::unique_ptr<CCustomView> View(QSize size = QSize(1000, 500)) { return m_Fixture.View(size); }
    // Measured once in initTestCase() and read again by outlineFitsInsideTheBox(): the height of a
    // line depends on the fonts of the machine, so it cannot be a fixed number.
    int m_iLineHeight = 0;

    // Lives from initTestCase() to cleanupTestCase(). The views it hands out are locals of the
    // cases, so they are gone before Finish() runs.
    CSceneFixture m_Fixture;
};

// One theme for every case, an element of its own for each.
void TestSceneTextItem::initTestCase()
{
    // Must stay the same family and size as in the outlined attributes below, since their box
    // height is derived from this font.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(20);
    m_iLineHeight = QFontMetrics(font).height();
    // One pixel higher than a line: it holds the text, but with an outline
    // only 98 x (height - 2) is left for it.
    const QByteArray outlined = "x='10' y='10' w='100' h='" + QByteArray::number(m_iLineHeight + 1) +
                                "' color='#ff0000' font-family='Arial' font-size='20px'";
    // The aliases are the link to the cases. 'plain' and 'outlined' share one set of attributes
    // and differ only in the outline colour, so a difference between them comes from the outline
    // alone.
    const QByteArray elements =
        "<txt alias='font20px' x='0' y='0' w='100' h='20' font-family='Arial' font-size='20px'/>"
        "<txt alias='font12pt' x='0' y='0' w='100' h='20' font-family='Arial' font-size='12pt'/>"
        "<txt alias='font3pt' x='0' y='0' w='100' h='20' font-family='Arial' font-size='3pt'/>"
        "<txt alias='font2147483647px' x='0' y='0' w='100' h='20' font-family='Arial' font-size='2147483647px'/>"
        "<txt alias='font2147483647pt' x='0' y='0' w='100' h='20' font-family='Arial' font-size='2147483647pt'/>"
        "<txt alias='tip' x='10' y='10' w='120' h='60' font-family='Arial' font-size='14px'/>"
        "<txt alias='lines' x='10' y='10' w='200' h='80' font-family='Arial' font-size='12px'/>"
        "<txt alias='plain' " + outlined + "/><txt alias='outlined' " + outlined + " outline-color='#0000ff'/>"
        "<txt alias='auto' x='300' y='40' w='0' h='20' text-align='right' color='#ffffff' font-family='Arial' "
        "font-size='16px'/>"
        "<txt alias='colour' x='0' y='0' w='400' h='100' color='#ff0000' font-family='Arial' font-size='60px'/>"
        "<txt alias='lang' x='0' y='0' w='200' h='40' font-family='Arial' font-size='20px'/>"
        "<txt alias='huge' x='0' y='0' w='60' h='30' font-family='Arial' font-size='2000000px' elidemode='none'/>";
    // If this fails, Qt Test runs none of the cases. The text is stored under "longkey" and asked
    // for as "LONGKEY", so the translated tool tip row also needs the two spellings to meet.
    QVERIFY(m_Fixture.Start(Component("sceneview", "layout.xml"),
                            {{"layout.xml", Layout("w='1000' h='500' background-color='#000000'", elements)}},
                            {{2, "scene", "longkey", "First line\nsecond line " + LongText}}));
}

void TestSceneTextItem::cleanupTestCase()
{
    m_Fixture.Finish();
}

void TestSceneTextItem::scaledFont_data()
{
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<int>("viewHeight");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("points");
    // 200 / 500 is 0.4 and 20 x 0.4 is 8, which is lifted to the floor of 9. The -1 is what QFont
    // reports for the unit that was not set, so a row also checks that pixels stay pixels and
    // points stay points.
    QTest::newRow("20px at 0.4 raised to 9") << QByteArray("20px") << 200 << 9 << -1;
    // 20 x 1.26 is 25.2, and 26 is expected: the size is rounded up, not to the nearest.
    QTest::newRow("20px at 1.26") << QByteArray("20px") << 630 << 26 << -1;
    QTest::newRow("20px at 1") << QByteArray("20px") << 500 << 20 << -1;
    QTest::newRow("12pt at 0.5") << QByteArray("12pt") << 250 << -1 << 6;
    // 3 x 0.1 is 0.3. Point sizes have a floor of 1, not the 9 used for pixels.
    QTest::newRow("3pt at 0.1 kept at 1") << QByteArray("3pt") << 50 << -1 << 1;
    // The largest sizes a layout can name stay the largest when scaled up.
    QTest::newRow("2147483647px at 1.26")
        << QByteArray("2147483647px") << 630 << std::numeric_limits<int>::max() << -1;
    // The product is about 2.7 billion, past the range of int, so the result has to be held at the
    // maximum instead of wrapping round.
    QTest::newRow("2147483647pt at 1.26")
        << QByteArray("2147483647pt") << 630 << -1 << std::numeric_limits<int>::max();
}

void TestSceneTextItem::scaledFont()
{
    QFETCH(QByteArray, size);
    QFETCH(int, viewHeight);
    QFETCH(int, pixels);
    QFETCH(int, points);
    // Only the vertical factor scales fonts.
    auto pView = View(QSize(300, viewHeight));
    QVERIFY(pView);
    CSceneTextItem text;
    // The alias is put together from the row's size, so a new row also needs a matching element in
    // initTestCase().
    text.Init(pView.get(), "font" + QString::fromLatin1(size));
    QCOMPARE(pView->GetScene()->GetScaleFactorY(), viewHeight / 500.0);
    QCOMPARE(text.GetFont().pixelSize(), pixels);
    QCOMPARE(text.GetFont().pointSize(), points);
    QCOMPARE(text.GetFont().family(), QStringLiteral("Arial"));
}

void TestSceneTextItem::toolTipOnlyOnOverflow_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("fits") << QString() << "Ann" << QString();
    // The expected tip has its angle brackets escaped, so a tool tip that reads rich text shows
    // the tags as characters instead of making the x bold.
    QTest::newRow("fixed text, shown as typed") << QString() << "<b>x</b> " + LongText
                                                << Qt::convertFromPlainText("<b>x</b> " + LongText);
    QTest::newRow("translated text keeps its breaks")
        << "LONGKEY" << QString() << "First line<br/>second line " + LongText;
}

void TestSceneTextItem::toolTipOnlyOnOverflow()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    auto pView = View();
    QVERIFY(pView);
    CSceneTextItem item;
    item.Init(pView.get(), "tip");
    if (key.isEmpty())
        item.SetText(text);
    else
        item.SetTranslationKey(key, "scene");
    // grab() paints at once, without waiting for the event loop. That paint does the fit and sets
    // the tool tip, so the checks must come after it.
    pView->grab();
    QVERIFY(!item.IsRecalculationNeeded());
    QCOMPARE(item.toolTip(), toolTip);
    // The expected tool tip also tells whether the text overflows: cut text ends in an ellipsis
    // and has a tip, text that fits has neither.
    QCOMPARE(item.GetDisplayText().endsWith(QChar(0x2026)), !toolTip.isEmpty());
    // Holds for the overflowing rows too: in this element text is cut at its full size, not
    // shrunk.
    QCOMPARE(item.GetWorkingFont().pixelSize(), 14);
    if (!key.isEmpty())
        QVERIFY(!item.toolTip().contains(QLatin1Char('\n')));

    // A text that fits again clears the tool tip.
    item.SetText("Ann");
    pView->grab();
    QVERIFY(item.toolTip().isEmpty());
}

void TestSceneTextItem::lineHandling_data()
{
    QTest::addColumn<bool>("singleLine");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("flagSet");
    // Line breaks and runs of spaces become one space, and the ends are trimmed.
    QTest::newRow("single line collapses") << true << false << " a\nb   c \n" << "a b c" << int(Qt::TextSingleLine)
                                           << true;
    // A break in the text turns wrapping off even where it is allowed, so the two lines stay as
    // written.
    QTest::newRow("line break kept") << false << true << "a\nb" << "a\nb" << int(Qt::TextWordWrap) << false;
    QTest::newRow("wraps without break") << false << true << "a b" << "a b" << int(Qt::TextWordWrap) << true;
    QTest::newRow("no wrap unless allowed") << false << false << "a b" << "a b" << int(Qt::TextWordWrap) << false;
}

void TestSceneTextItem::lineHandling()
{
    QFETCH(bool, singleLine);
    QFETCH(bool, wordWrap);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, flag);
    QFETCH(bool, flagSet);
    auto pView = View();
    QVERIFY(pView);
    CSceneTextItem item;
    item.Init(pView.get(), "lines");
    item.SetIsSingleLine(singleLine);
    item.SetIsWordWrapAllowed(wordWrap);
    item.SetText(text);
    pView->grab();
    QCOMPARE(item.GetDisplayText(), shown);
    // Each flag in the table is a single bit, so a nonzero result means it is set.
    QCOMPARE(bool(item.GetTextFlags() & flag), flagSet);
}

void TestSceneTextItem::outlineFitsInsideTheBox_data()
{
    QTest::addColumn<bool>("outline");
    QTest::newRow("plain") << false;
    QTest::newRow("outlined") << true;
}

// The outline takes a pixel on each side. If a line is 23 high, the box is 24: plain text fits at
// 20 px, but the outline leaves 22, so the font must shrink while the bounding rectangle stays the
// same.
void TestSceneTextItem::outlineFitsInsideTheBox()
{
    QFETCH(bool, outline);
    auto pView = View();
    QVERIFY(pView);
    CSceneTextItem item;
    item.Init(pView.get(), outline ? "outlined" : "plain");
    item.SetText("Wm");
    const QImage shot = pView->grab().toImage();
    QCOMPARE(item.boundingRect(), QRectF(0, 0, 100, m_iLineHeight + 1));
    QCOMPARE(item.GetWorkingFont().pixelSize() < 20, outline);
    QVERIFY(CountColour(shot, QColor("#ff0000")) > 0);
    QCOMPARE(CountColour(shot, QColor("#0000ff")) > 0, outline);
}

void TestSceneTextItem::autoSizedRightAligned()
{
    auto pView = View();
    QVERIFY(pView);
    CSceneTextItem item;
    item.Init(pView.get(), "auto");
    item.SetText("Right aligned");
    // With w='0' the width is unknown until the text is measured, which happens in the paint
    // below.
    QVERIFY(item.boundingRect().width() == 0);
    pView->grab();
    // The first paint measured the text and moved the item.
    QVERIFY(item.boundingRect().width() > 10);
    QCOMPARE(item.boundingRect().height(), 20.0);
    // The layout's x is the right edge here, and the item grows to the left: a width of 90 would
    // put it at 210.
    QCOMPARE(item.pos().x() + item.boundingRect().width(), 300.0);
    QCOMPARE(item.pos().y(), 40.0);
    // A second picture, taken when the item already stands at its measured place.
    const QImage shot = pView->grab().toImage();
    QVERIFY(CountColour(shot.copy(int(item.pos().x()), 40, int(item.boundingRect().width()), 20), Qt::white) > 0);
    QCOMPARE(CountColour(shot.copy(301, 40, 100, 20), Qt::white), 0);
}

void TestSceneTextItem::customColour()
{
    auto pView = View();
    QVERIFY(pView);
    CSceneTextItem item;
    item.Init(pView.get(), "colour");
    item.SetText("MMM");
    QVERIFY(CountColour(pView->grab().toImage(), Qt::red) > 0);
    item.SetCustomColor(Qt::green);
    QImage shot = pView->grab().toImage();
    QVERIFY(CountColour(shot, Qt::green) > 0);
    QCOMPARE(CountColour(shot, Qt::red), 0);
    // An invalid colour removes the custom one, and the layout's red comes back.
    item.SetCustomColor(QColor());
    shot = pView->grab().toImage();
    QVERIFY(CountColour(shot, Qt::red) > 0);
    QCOMPARE(CountColour(shot, Qt::green), 0);
}

void TestSceneTextItem::sameWordsKeepTheirLayout_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");
    QTest::newRow("same words") << "$1,250" << "$1,250" << true;
    QTest::newRow("other words") << "$1,250" << "$1,300" << false;
    QTest::newRow("words added") << "Ann" << "Ann Lee" << false;
}

void TestSceneTextItem::sameWordsKeepTheirLayout()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);
    auto pView = View();
    QVERIFY(pView);
    CSceneTextItem item;
    item.Init(pView.get(), "colour");
    item.SetText(first);
    const QImage before = pView->grab().toImage();
    QVERIFY(!item.IsRecalculationNeeded());
    // The scene reports its changes from the event loop. Those of the first paint are delivered
    // here, or the spy would count them as caused by the second SetText().
    QCoreApplication::processEvents();
    QSignalSpy changed(pView->GetScene(), &QGraphicsScene::changed);
    item.SetText(second);
    // Told the same words, the item neither lays them out again nor asks
    // for a repaint; other words are laid out and drawn.
    QCOMPARE(item.IsRecalculationNeeded(), !same);
    // Lets a pending change report arrive; without this the spy would be empty for other words
    // too.
    QCoreApplication::processEvents();
    QCOMPARE(changed.isEmpty(), same);
    const QImage after = pView->grab().toImage();
    QCOMPARE(item.GetDisplayText(), second);
    QCOMPARE(after == before, same);
}

void TestSceneTextItem::followsLanguageAndSettings()
{
    auto pView = View();
    QVERIFY(pView);
    CSceneTextItem item;
    item.Init(pView.get(), "lang");
    item.SetTranslationKey("LONGKEY", "scene");
    pView->grab();
    QVERIFY(!item.IsRecalculationNeeded());
    // No text is changed: the signal alone makes the scene call LanguageChanged() on its
    // registered text items. The call is direct, so the next line needs no event loop.
    emit CTranslation::GetInstance()->signal_TranslationChanged();
    QVERIFY(item.IsRecalculationNeeded());

    // The diagnostic filling follows the setting as it changes.
    QVERIFY(!pView->GetScene()->IsShowTextRect());
    // The scene keeps its own copy of this setting and renews it on the settings' signal, so this
    // checks the connection as well as the value.
    CSettings::GetInstance()->SetShowTextRect(true, nullptr, false);
    QVERIFY(pView->GetScene()->IsShowTextRect());
    // The settings object is shared by the whole process, so this also puts back the value the
    // case started from.
    CSettings::GetInstance()->SetShowTextRect(false, nullptr, false);
    QVERIFY(!pView->GetScene()->IsShowTextRect());
}

void TestSceneTextItem::hugeFontStaysQuick()
{
    // A layout may ask for any font size: shrinking it into a small box
    // must not step through every pixel size on the way.
    auto pView = View();
    QVERIFY(pView);
    CSceneTextItem item;
    item.Init(pView.get(), "huge");
    item.SetIsWordWrapAllowed(true);
    item.SetText(LongText + LongText);
    // How long the fit takes is bench_scene's BM_TextFit (up to 2000 px).
    pView->grab();
    QVERIFY(!item.IsRecalculationNeeded());
    // Shrinking ends at 9, the same floor as for scaled pixel sizes.
    QCOMPARE(item.GetWorkingFont().pixelSize(), 9);
}

// The include below is needed because the Q_OBJECT class is declared in a source file; without it
// the generated meta-object code would be missing when linking.
QTEST_MAIN(TestSceneTextItem)
#include "tst_scenetextitem.moc"
