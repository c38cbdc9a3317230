// The QML lobby's own controls in a test page on the shipped general theme:
// text fitting, the disabled button, the check box that shrinks its text,
// the range slider's steps and thumbs, the on-off switch that only asks, the
// scroll bar's thumb and arrows, plain server text, and the style loader.
#include "QmlLobbyPageFixture.h"

#include <QQmlProperty>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Put in front of the pages below; only styleLoader writes its own imports. The line break at the
// end matters, because the page's root object follows directly, and the second import is what
// makes Button, Label and the other controls known to the page.
const QByteArray Imports = "import QtQuick 2.5\nimport \"qrc:/QML/res\"\n";

// Runs a function of a QML item by name and gives back what it returned. Functions written in QML
// take and return QVariant, so both macros must name exactly that type or Qt finds no match. The
// outcome of invokeMethod is not passed on, so a test has to check the effect of the call.
QVariant Call(QQuickItem* item, const char* method, const QVariant& argument = QVariant())
{
    QVariant result;
    // An invalid QVariant means "no argument", so this helper cannot hand an undefined value to a
    // function.
    if (argument.isValid())
        QMetaObject::invokeMethod(item, method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
    else
        QMetaObject::invokeMethod(item, method, Q_RETURN_ARG(QVariant, result));
    return result;
}

// The font comes out of the property as a QFont. QFont gives -1 as the pixel size of a font set in
// points, so this only tells something about texts sized in pixels.
int PixelSize(QQuickItem* text)
{
    return text->property("font").value<QFont>().pixelSize();
}
} // namespace

// QtTest runs each private slot on its own, with a _data slot giving the rows. A test builds its
// page from text and looks up its items by objectName, so no test depends on the page or the order
// of another.
class TestQmlLobbyControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void buttonTextFits_data();
    void buttonTextFits();
    void disabledButton();
    void labelShowsPlainText();
    void checkboxShrinks();
    void onOffSwitchOnlyAsks();
    void sliderSteps_data();
    void sliderSteps();
    void sliderReleases();
    void sliderWithFewEntries_data();
    void sliderWithFewEntries();
    void scrollBarFollowsAndMoves();
    void styleLoader();

private:
    // Shared by all tests: opened once in initTestCase, emptied after each test by cleanup, closed
    // in cleanupTestCase. Items found on one test's page are not kept for the next.
    CQmlLobbyPageFixture m_Fixture;
};

// When this fails, QtTest runs none of the tests, so they may take an open fixture for granted.
void TestQmlLobbyControls::initTestCase()
{
    QVERIFY(m_Fixture.Open());
}

// Runs after each test and each data row, also when the test returned early from a failed check,
// so a page does not stay in view for the next one.
void TestQmlLobbyControls::cleanup()
{
    m_Fixture.Hide();
}

void TestQmlLobbyControls::cleanupTestCase()
{
    m_Fixture.Close();
}

void TestQmlLobbyControls::buttonTextFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shrinks");
    QTest::newRow("short") << "OK" << false;
    QTest::newRow("too wide for 100 pixels") << "A caption far too long for this button" << true;
}

void TestQmlLobbyControls::buttonTextFits()
{
    QFETCH(QString, text);
    QFETCH(bool, shrinks);
    QQuickItem* root = m_Fixture.Show(Imports + "Item { Button { objectName: 'button'; width: 100; height: 30 } }");
    QVERIFY(root);
    QQuickItem* button = Item(root, "button");
    QQuickItem* label = Item(root, "buttonText");
    QVERIFY(button && label);
    button->setProperty("text", text);
    // contentWidth is the width of the text as laid out, not of the item, and 100 is the width the
    // page gave the button.
    QVERIFY(label->property("contentWidth").toReal() <= 100);
    // Compares two booleans, so it works in both directions: the long caption must have gone below
    // 12, and the short one must not have shrunk at all.
    QCOMPARE(PixelSize(label) < 12, shrinks);
    if (shrinks) {
        // The largest size that fits: one pixel more would not.
        const int fitted = PixelSize(label);
        // If the fit ended at 7, say, this sets 8 and the text must then be wider than 100.
        // Without it, a fit that jumped straight to a tiny size would pass too.
        QFont bigger = label->property("font").value<QFont>();
        bigger.setPixelSize(fitted + 1);
        label->setProperty("font", bigger);
        QVERIFY(label->property("contentWidth").toReal() > 100);
    }
    // A later short text starts again from 12.
    button->setProperty("text", QStringLiteral("Go"));
    // The button still holds the reduced size from the long caption here in the second row, so a
    // fit that only went downwards would fail.
    QCOMPARE(PixelSize(label), 12);
}

void TestQmlLobbyControls::disabledButton()
{
    // Gives both the normal and the disabled colour, so that the colour read below tells which of
    // the two is in use.
    QQuickItem* root = m_Fixture.Show(Imports + "Item { Button { objectName: 'button'; width: 100; height: 30;"
                                                " text: 'Go'; disabled: true; bgImage: 'a.png';"
                                                " bgImageDisabled: 'off.png'; textcolor: 'white';"
                                                " textcolorDisabled: '#606060' } }");
    QVERIFY(root);
    QQuickItem* button = Item(root, "button");
    QVERIFY(button);
    // The signal is declared in QML and has no C++ member to point to, so the spy needs the SIGNAL
    // text form.
    QSignalSpy clicked(button, SIGNAL(buttonClicked()));
    QTest::mouseClick(m_Fixture.Display(), Qt::LeftButton, Qt::NoModifier, At(button, 50, 15));
    // There is nothing to wait for when no signal is expected. Running the event loop first gives
    // a late one the chance to be counted.
    SpinEventLoop();
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(button->property("state").toString(), QStringLiteral("disabled"));
    QCOMPARE(Item(root, "buttonText")->property("color").value<QColor>(), QColor("#606060"));
    button->setProperty("disabled", false);
    // The same spot and the same spy as before: this click arriving shows that the first one was
    // aimed well and was held back by the disabled state. The total of 1 also rules out that the
    // first came late.
    QTest::mouseClick(m_Fixture.Display(), Qt::LeftButton, Qt::NoModifier, At(button, 50, 15));
    QTRY_COMPARE(clicked.count(), 1);
}

void TestQmlLobbyControls::labelShowsPlainText()
{
    // The text is a tag that a rich text reader would turn into an image, leaving nothing to read.
    QQuickItem* root = m_Fixture.Show(Imports + "Item { Label { objectName: 'label'; width: 200; height: 20;"
                                                " text: '<img src=x>' } }");
    QVERIFY(root);
    QQuickItem* text = Item(root, "labelText");
    QVERIFY(text);
    // The text property returns its source whatever the format, so this alone does not prove plain
    // display; the format and the width below do.
    QCOMPARE(text->property("text").toString(), QStringLiteral("<img src=x>"));
    QCOMPARE(text->property("textFormat").toInt(), 0); // Text.PlainText
    // The whole text shows: it has a width of its own.
    QVERIFY(text->property("contentWidth").toReal() > 20);
}

void TestQmlLobbyControls::checkboxShrinks()
{
    QQuickItem* root = m_Fixture.Show(Imports + "Item { Checkbox { objectName: 'box'; maxwidth: 190;"
                                                " text: 'Hide every table whose seats are all taken' } }");
    QVERIFY(root);
    QQuickItem* box = Item(root, "box");
    QQuickItem* picture = Item(root, "checkboxPicture");
    QQuickItem* text = Item(root, "checkboxText");
    QVERIFY(box && picture && text);
    // The sums below contain the picture's width. Taken while it is still 0, they would only
    // measure the text.
    QTRY_VERIFY(picture->width() > 0);
    box->setProperty("text", QStringLiteral("Hide every table whose seats are all taken, and more"));
    const qreal textWidth = text->property("contentWidth").toReal();
    QVERIFY(PixelSize(text) < 12);
    // Picture, a gap of 5 and text share the 190 of maxwidth: a picture 20 wide would leave 165
    // for the text.
    QVERIFY(picture->width() + 5 + textWidth <= 190);
    // The box is as wide as its content and not as maxwidth, which is only an upper limit.
    QCOMPARE(box->width(), picture->width() + textWidth + 5);
    // A click toggles and tells; the box stays as large as its content.
    QSignalSpy changed(box, SIGNAL(checkStateChanged(bool)));
    QTest::mouseClick(m_Fixture.Display(), Qt::LeftButton, Qt::NoModifier, At(box, 3, box->height() / 2));
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QCOMPARE(box->property("checked").toBool(), true);
}

void TestQmlLobbyControls::onOffSwitchOnlyAsks()
{
    QQuickItem* root = m_Fixture.Show(Imports + "Item { OnOffSwitch { objectName: 'switch' } }");
    QVERIFY(root);
    QQuickItem* toggle = Item(root, "switch");
    QVERIFY(toggle);
    QTRY_COMPARE(Item(root, "onLabel")->property("text").toString(), QStringLiteral("On"));
    QCOMPARE(Item(root, "offLabel")->property("text").toString(), QStringLiteral("Off"));
    QSignalSpy asked(toggle, SIGNAL(switchStateChanged(bool)));
    // Clicking the label asks for the state it names, here on.
    QTest::mouseClick(m_Fixture.Display(), Qt::LeftButton, Qt::NoModifier, At(Item(root, "onLabel"), 10, 10));
    QTRY_COMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toBool(), true);
    // The page decides: the switch has not moved itself.
    QCOMPARE(toggle->property("checked").toBool(), false);
    // The track asks for the opposite of the present state. As checked is still false after the
    // first request, this asks for true once more.
    QTest::mouseClick(m_Fixture.Display(), Qt::LeftButton, Qt::NoModifier, At(Item(root, "switchTrack"), 3, 3));
    QTRY_COMPARE(asked.count(), 2);
    QCOMPARE(asked.at(1).at(0).toBool(), true);
    // The test takes the part of the page and carries out the request; the next click on the track
    // therefore asks for false.
    toggle->setProperty("checked", true);
    QTest::mouseClick(m_Fixture.Display(), Qt::LeftButton, Qt::NoModifier, At(Item(root, "switchTrack"), 3, 3));
    QTRY_COMPARE(asked.count(), 3);
    QCOMPARE(asked.at(2).at(0).toBool(), false);
    // 47 is the thumb's place when on. It has to get there although the last click asked for off,
    // since nobody granted that. The wait allows for a movement that takes time.
    QTRY_COMPARE(Item(root, "switchThumb")->x(), 47.0);
}

void TestQmlLobbyControls::sliderSteps_data()
{
    // The distance is the 239 pixels divided by the gaps between entries, as a whole number: 239 /
    // 4 = 59.75 gives 60, 239 / 1 stays 239, and 239 / 8 = 29.875 gives 30.
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("distance");
    QTest::newRow("5 entries on 239 pixels") << 5 << 60;
    QTest::newRow("2 entries") << 2 << 239;
    QTest::newRow("9 entries") << 9 << 30;
}

void TestQmlLobbyControls::sliderSteps()
{
    QFETCH(int, entries);
    QFETCH(int, distance);
    // Each entry is its own index as a quoted QML string, so the label of the last step can be
    // predicted as entries - 1.
    QStringList list;
    for (int i = 0; i < entries; ++i)
        list << QStringLiteral("'%1'").arg(i);
    QQuickItem* root = m_Fixture.Show(Imports + "Item { MinMaxSlider { objectName: 'slider'; entries: [" +
                                      list.join(QLatin1Char(',')).toUtf8() + "]; minindex: 0; maxindex: " +
                                      QByteArray::number(entries - 1) + " } }");
    QVERIFY(root);
    QQuickItem* slider = Item(root, "slider");
    QVERIFY(slider);
    QCOMPARE(slider->property("steps").toInt(), entries);
    QCOMPARE(slider->property("stepDistance").toInt(), distance);
    const QVariantList positions = slider->property("positions").toList();
    QCOMPARE(positions.size(), entries);
    QQuickItem* minThumb = Item(root, "minThumb");
    // Positions start at the height of the minimum's thumb and not at 0, because that thumb sits
    // above its step. With five entries they are h, h + 60, up to h + 240.
    for (int i = 0; i < entries; ++i)
        QCOMPARE(positions.at(i).toInt(), int(minThumb->height()) + i * distance);
    // The track ends at the last step; the thumbs stand at their steps.
    QCOMPARE(int(Item(root, "sliderTrack")->height()), (entries - 1) * distance);
    // The maximum's thumb has its upper edge on its step, while the minimum's has its lower end
    // there, overlapping by one pixel. On the first step that gives the minimum y = h - (h - 1) =
    // 1.
    QCOMPARE(int(Item(root, "maxThumb")->y()), positions.last().toInt());
    QCOMPARE(int(minThumb->y()), positions.first().toInt() - (int(minThumb->height()) - 1));
    QCOMPARE(Item(root, "maxLabel")->property("text").toString(), QString::number(entries - 1));
}

// Calls the release functions directly with a thumb position, in place of a mouse drag. The steps
// build on each other: the pair of indexes goes from 0,2 to 2,2, 3,3, 1,1, then 1,4 and at last
// 0,4.
void TestQmlLobbyControls::sliderReleases()
{
    QQuickItem* root = m_Fixture.Show(Imports + "Item { MinMaxSlider { objectName: 'slider';"
                                                " entries: ['a','b','c','d','e']; minindex: 0; maxindex: 2 } }");
    QVERIFY(root);
    QQuickItem* slider = Item(root, "slider");
    QQuickItem* minThumb = Item(root, "minThumb");
    QQuickItem* maxThumb = Item(root, "maxThumb");
    const QVariantList positions = slider->property("positions").toList();
    // releaseMin takes the upper edge of the thumb, which lies a thumb's height above the step it
    // marks, so h is taken off a step's position. releaseMax gets the step's position as it is.
    const int h = int(minThumb->height());
    // The minimum released on the maximum's step takes the maximum along.
    Call(slider, "releaseMin", positions.at(2).toInt() - h);
    QCOMPARE(slider->property("minindex").toInt(), 2);
    QCOMPARE(slider->property("maxindex").toInt(), 2);
    QCOMPARE(int(maxThumb->y()), positions.at(2).toInt());
    // Released below the maximum's step: both go to that step.
    Call(slider, "releaseMin", positions.at(3).toInt() - h + 7);
    // The release was 7 pixels off the step, far less than half a step, so it snaps back to index
    // 3.
    QCOMPARE(slider->property("minindex").toInt(), 3);
    QCOMPARE(slider->property("maxindex").toInt(), 3);
    QCOMPARE(Item(root, "minLabel")->property("text").toString(), QStringLiteral("d"));
    QCOMPARE(Item(root, "maxLabel")->property("text").toString(), QStringLiteral("d"));
    // The maximum released above the minimum takes the minimum along.
    Call(slider, "releaseMax", positions.at(1).toInt());
    QCOMPARE(slider->property("maxindex").toInt(), 1);
    QCOMPARE(slider->property("minindex").toInt(), 1);
    // Far outside the track: the nearest end, never past the entries.
    Call(slider, "releaseMax", 100000);
    QCOMPARE(slider->property("maxindex").toInt(), 4);
    Call(slider, "releaseMin", -100000);
    QCOMPARE(slider->property("minindex").toInt(), 0);
    QCOMPARE(Item(root, "minLabel")->property("text").toString(), QStringLiteral("a"));
}

void TestQmlLobbyControls::sliderWithFewEntries_data()
{
    // The entries are QML array text put into the page as it stands. With one entry there is no
    // gap to divide the track by, and with none not even a step to stand on.
    QTest::addColumn<QByteArray>("entries");
    QTest::newRow("none") << QByteArray("[]");
    QTest::newRow("one") << QByteArray("['only']");
}

void TestQmlLobbyControls::sliderWithFewEntries()
{
    QFETCH(QByteArray, entries);
    QQuickItem* root = m_Fixture.Show(Imports + "Item { MinMaxSlider { objectName: 'slider'; entries: " + entries +
                                      "; minindex: 0; maxindex: 0 } }");
    QVERIFY(root);
    QQuickItem* slider = Item(root, "slider");
    // With ready false, the two releases below must leave both indexes at 0, even though 40 lies
    // away from the first step.
    QCOMPARE(slider->property("ready").toBool(), false);
    Call(slider, "releaseMin", 40);
    Call(slider, "releaseMax", 0);
    QCOMPARE(slider->property("minindex").toInt(), 0);
    QCOMPARE(slider->property("maxindex").toInt(), 0);
    QCOMPARE(Item(root, "minLabel")->isVisible(), false);
    QCOMPARE(Item(root, "maxLabel")->isVisible(), false);
    // Dragging a thumb does nothing either.
    QQuickItem* minThumb = Item(root, "minThumb");
    // Kept to compare exactly: the drag that follows goes 58 pixels down, so any reaction of the
    // thumb would show in y.
    const qreal before = minThumb->y();
    QTest::mousePress(m_Fixture.Display(), Qt::LeftButton, Qt::NoModifier, At(minThumb, 5, 2));
    QTest::mouseMove(m_Fixture.Display(), At(minThumb, 5, 60));
    QTest::mouseRelease(m_Fixture.Display(), Qt::LeftButton, Qt::NoModifier, At(minThumb, 5, 60));
    QCOMPARE(minThumb->y(), before);
    QCOMPARE(slider->property("minindex").toInt(), 0);
}

void TestQmlLobbyControls::scrollBarFollowsAndMoves()
{
    // 200 of 1000 pixels are visible, so contentY can run from 0 to 800.
    QQuickItem* root = m_Fixture.Show(
        Imports + "Item { width: 300; height: 200\n"
                  " Flickable { id: area; objectName: 'area'; width: 280; height: 200; contentHeight: 1000;"
                  " clip: true; Rectangle { width: 280; height: 1000; color: 'grey' } }\n"
                  " ScrollBar { objectName: 'bar'; scrollArea: area; x: 284; width: 16; height: 200 } }");
    QVERIFY(root);
    QQuickItem* area = Item(root, "area");
    QQuickItem* thumb = Item(root, "thumb");
    QVERIFY(area && thumb);
    // Track 200 - 2 x 17 = 166; a fifth visible at the top.
    QCOMPARE(int(thumb->height()), int(std::ceil(0.2 * (166 - 4))));
    // 17 for the arrow and 2 of margin. The same margin at both ends is the 4 taken off above: 0.2
    // x 162 = 32.4, rounded up to a thumb of 33.
    QCOMPARE(int(thumb->y()), 17 + 2);
    // The down arrow moves the content 20 pixels a click.
    QTest::mouseClick(m_Fixture.Display(), Qt::LeftButton, Qt::NoModifier, At(Item(root, "forwardArrow"), 8, 8));
    QTRY_COMPARE(area->property("contentY").toReal(), 20.0);
    // The content at its end: the arrow stops there.
    area->setProperty("contentY", 795);
    // A full step would lead to 815, past the last possible value of 1000 - 200 = 800.
    QTest::mouseClick(m_Fixture.Display(), Qt::LeftButton, Qt::NoModifier, At(Item(root, "forwardArrow"), 8, 8));
    QTRY_COMPARE(area->property("contentY").toReal(), 800.0);
    // Shows that the thumb follows the content: at the end it has room down to about 19 + 162 - 33
    // = 148.
    QVERIFY(thumb->y() > 100);
    QTest::mouseClick(m_Fixture.Display(), Qt::LeftButton, Qt::NoModifier, At(Item(root, "backArrow"), 8, 8));
    QTRY_COMPARE(area->property("contentY").toReal(), 780.0);
}

void TestQmlLobbyControls::styleLoader()
{
    QVERIFY(CQmlLobbyPageFixture::WriteThemeFile(
        QStringLiteral("styles/ProbeStyle.qml"), "import QtQuick 2.5\nQtObject { property string tag: 'theme' }\n"));
    // The page starts with a style of its own, tagged 'old', so the tag tells which object is in
    // place. load wraps the script's function, as C++ can only call functions of the item.
    QQuickItem* root = m_Fixture.Show(
        "import QtQuick 2.5\nimport \"qrc:/QML/res/style.js\" as Style\n"
        "Item { id: page; property QtObject style: QtObject { property string tag: 'old' }\n"
        " function load(name) { Style.loadStyle(page, name); return true } }");
    QVERIFY(root);
    // A file the theme does not have leaves the style the page had.
    Call(root, "load", QStringLiteral("MissingStyle.qml"));
    // A load that must change nothing gives no sign to wait for, so the event loop runs before the
    // old tag is compared.
    SpinEventLoop();
    QCOMPARE(root->property("style").value<QObject*>()->property("tag").toString(), QStringLiteral("old"));
    // One it has replaces it.
    Call(root, "load", QStringLiteral("ProbeStyle.qml"));
    QTRY_COMPARE(root->property("style").value<QObject*>()->property("tag").toString(), QStringLiteral("theme"));
    // A broken file keeps the theme's style too.
    QVERIFY(CQmlLobbyPageFixture::WriteThemeFile(QStringLiteral("styles/BrokenStyle.qml"), "QtObject { property"));
    Call(root, "load", QStringLiteral("BrokenStyle.qml"));
    SpinEventLoop();
    // The tag is 'theme' and not 'old': what stays is the last style that loaded, not the one the
    // page began with.
    QCOMPARE(root->property("style").value<QObject*>()->property("tag").toString(), QStringLiteral("theme"));
}

QTEST_MAIN(TestQmlLobbyControls)
#include "tst_qmllobbycontrols.moc"
