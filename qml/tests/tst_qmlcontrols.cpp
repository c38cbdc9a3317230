/*
 * Shows the QML controls in a real window and checks the sizes, texts, style groups and signals
 * that result, along with the scripts the controls use. A test body glues kImports and a QML
 * snippet into a page, passes it to Show() on the shared fixture together with its C++ models by
 * context name, finds items by objectName with Child() and compares their properties. Input goes
 * both ways: through the model's setters and through mouse events or property writes on the
 * control, with signal spies telling the two apart. Functions with a _data partner run once for
 * each row. The fixture must be prepared before the first page and is closed after each run.
 */
#include "CModelModels.h"
#include "CustomQml.h"
#include "KivaneRecorder.h"
#include "QmlComponentFixture.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {
// Stands in for the display's web helper in scripts: records each command.
class CCallRecorder : public QObject
{
    Q_OBJECT

public:
    // Q_INVOKABLE makes the function callable from script. The constant true is the answer that
    // helperCommands() looks for at the far end of the script call.
    Q_INVOKABLE bool call(const QString& command)
    {
        m_lCalls << command;
        return true;
    }
    // Kept in call order. helperCommands() compares the whole list, so a repeated or extra command
    // fails as surely as a wrong one.
    QStringList m_lCalls;
};

// Put into a child context under the name Display, so that the script finds WebHelper on it. Both
// properties are CONSTANT, which lets bindings read them without a notify signal.
class CFakeDisplay : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* WebHelper READ GetWebHelper CONSTANT)
    Q_PROPERTY(int themeCounter READ GetThemeCounter CONSTANT)

public:
    // Hands out the address of a member. As it is read through a property and not returned from an
    // invokable, the object stays owned by C++ and the QML engine does not try to delete it.
    QObject* GetWebHelper() { return &m_Helper; }
    int GetThemeCounter() const { return 1; }
    CCallRecorder m_Helper;
};

// Ends in a newline so that a test can add further imports before its root object; QML accepts
// imports only ahead of it.
const QByteArray kImports = "import QtQuick 2.3\nimport CppModels 1.0\nimport \"qrc:///res/qml2/components\"\n"
                            "import \"component:/componentstyles\"\n";
} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data is not
// a test: it fills the table for the slot with the same name without that ending.
class TestQmlControls : public QObject
{
    Q_OBJECT

public:
    // Qt Test calls this static function before it creates the application object. The attribute
    // has to be set by then to take effect.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void helperCommands_data();
    void helperCommands();
    void realHelperOpensWebLinks();
    void shouldLoad_data();
    void shouldLoad();
    void styleLoader();
    void textFitting_data();
    void textFitting();
    void textFollowsItsModelsLength();
    void textIsShownLiterally_data();
    void textIsShownLiterally();
    void buttonGroups();
    void buttonSize_data();
    void buttonSize();
    void frameImagePlace_data();
    void frameImagePlace();
    void checkBoxFollowsModel();
    void switchLabels();
    void switchLabelsKeepTheirSize_data();
    void switchLabelsKeepTheirSize();
    void progressBar_data();
    void progressBar();

private:
    // Usable between Prepare() in initTestCase() and Finish() in cleanupTestCase(). Tests take the
    // window and its engine from Display().
    CQmlComponentFixture m_Fixture;
};

void TestQmlControls::initTestCase()
{
    // Comes first, so that the types are registered before a page can import them.
    CustomQml::RegisterTypes();
    QVERIFY(m_Fixture.Prepare());
    // Input for styleLoader(), which recognises an object made from this file by its size of 17.
    QVERIFY(m_Fixture.Theme()->Write(QStringLiteral("qml2/General/styles/CTestStyle.qml"),
                                     "import QtQml 2.2\nQtObject { property int size: 17 }\n"));
}

void TestQmlControls::cleanupTestCase()
{
    m_Fixture.Finish();
}

// Qt Test calls this after each test function and each table row, failed ones included. A page or
// a recorded request therefore does not carry over, and realHelperOpensWebLinks() can count
// requests from zero. The local models of a test are already destroyed by the time the page is
// closed here.
void TestQmlControls::cleanup()
{
    m_Fixture.Close();
    KivaneRecorder::Clear();
}

// The script asks the display's web helper with the command text.
void TestQmlControls::helperCommands_data()
{
    // call is the name of a function in the script, command the text that must arrive at the
    // helper when that function gets the link x. So openLink with x has to arrive as openlink:x,
    // the name in lower case.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("command");
    QTest::newRow("link") << "openLink" << "openlink:x";
    QTest::newRow("browser") << "openBrowser" << "openbrowser:x";
    QTest::newRow("window") << "openWindow" << "openwindow:x";
}

void TestQmlControls::helperCommands()
{
    QFETCH(QString, call);
    QFETCH(QString, command);
    // The empty page is shown just to get a running engine; the component below is built on that
    // engine by hand.
    QQuickItem* root = m_Fixture.Show(kImports + "Item {}\n");
    QVERIFY(root);
    QQmlEngine* engine = m_Fixture.Display()->engine();
    // A child of the root context: the name Display set here is seen by the object created in it
    // and leaves the root context as it was.
    QQmlContext context(engine->rootContext());
    CFakeDisplay fake;
    context.setContextProperty(QStringLiteral("Display"), &fake);
    QQmlComponent component(engine);
    // run() picks the script function by its name, so the same component serves each row. The URL
    // is made up and only gives the source text a base address; the script import is absolute and
    // does not depend on it.
    component.setData("import QtQml 2.2\nimport \"qrc:///res/qml2/scripts/qmlhelper.js\" as Helper\n"
                      "QtObject { function run(name, link) { return Helper[name](link) } }\n",
                      QUrl(QStringLiteral("qrc:/helpertest.qml")));
    // Declared after the context, the fake display and the component, so it is destroyed before
    // them and does not outlive what its script refers to.
    std::unique_ptr<QObject> object(component.create(&context));
    QVERIFY2(object, qPrintable(component.errorString()));
    QVariant answer;
    // An untyped QML function takes and returns QVariant. The arguments and the answer must be
    // declared as QVariant here, or the call finds no matching method.
    QVERIFY(QMetaObject::invokeMethod(object.get(), "run", Q_RETURN_ARG(QVariant, answer), Q_ARG(QVariant, call),
                                      Q_ARG(QVariant, QStringLiteral("x"))));
    QCOMPARE(fake.m_Helper.m_lCalls, QStringList{command});
    QCOMPARE(answer.toBool(), true);
}

// Works without the fake display. Both calls are property initialisers, so they run while the page
// is built and their results are there once Show() returns. The https link is answered with true
// and recorded; the javascript link is answered with false and leaves no record, hence one request
// and not two.
void TestQmlControls::realHelperOpensWebLinks()
{
    QQuickItem* root = m_Fixture.Show(kImports + "import \"qrc:///res/qml2/scripts/qmlhelper.js\" as Helper\n"
                                      "Item { property bool ok: Helper.openLink('https://127.0.0.1/page?id=1')\n"
                                      "property bool refused: Helper.openLink('javascript:alert(1)') }\n");
    QVERIFY(root);
    QCOMPARE(root->property("ok").toBool(), true);
    QCOMPARE(root->property("refused").toBool(), false);
    QCOMPARE(KivaneRecorder::Requests().size(), 1);
    QCOMPARE(KivaneRecorder::Requests().first().target, QStringLiteral("https://127.0.0.1/page?id=1"));
}

// The expressions are pasted into the page as script text, so img, imgWithSource and frame are the
// properties that shouldLoad() declares there. The two helpers differ on a style left at its
// defaults: an image without a source is not worth loading, a frame is.
void TestQmlControls::shouldLoad_data()
{
    QTest::addColumn<QByteArray>("expression");
    QTest::addColumn<bool>("expected");
    QTest::newRow("image undefined") << QByteArray("Helper.shouldLoad_Image(undefined)") << false;
    QTest::newRow("image null") << QByteArray("Helper.shouldLoad_Image(null)") << false;
    QTest::newRow("image empty text") << QByteArray("Helper.shouldLoad_Image('')") << false;
    QTest::newRow("image without source") << QByteArray("Helper.shouldLoad_Image(img)") << false;
    QTest::newRow("image with source") << QByteArray("Helper.shouldLoad_Image(imgWithSource)") << true;
    QTest::newRow("frame undefined") << QByteArray("Helper.shouldLoad_Frame(undefined)") << false;
    QTest::newRow("frame null") << QByteArray("Helper.shouldLoad_Frame(null)") << false;
    QTest::newRow("frame empty text") << QByteArray("Helper.shouldLoad_Frame('')") << false;
    QTest::newRow("any frame style") << QByteArray("Helper.shouldLoad_Frame(frame)") << true;
}

// Turns the row's expression into the binding of a bool property. The row with imgWithSource, for
// example, binds answer to Helper.shouldLoad_Image(imgWithSource) and expects true, because that
// style has the source a.png.
void TestQmlControls::shouldLoad()
{
    QFETCH(QByteArray, expression);
    QFETCH(bool, expected);
    QQuickItem* root = m_Fixture.Show(kImports + "import \"qrc:///res/qml2/scripts/qmlhelper.js\" as Helper\n"
                                      "Item { property CImageStyle img: CImageStyle {}\n"
                                      "property CImageStyle imgWithSource: CImageStyle { src: 'a.png' }\n"
                                      "property CFrameStyle frame: CFrameStyle {}\n"
                                      "property bool answer: " + expression + " }\n");
    QVERIFY(root);
    QCOMPARE(root->property("answer").toBool(), expected);
}

// The style is there at once; loading a file again replaces its object,
// another file keeps both.
void TestQmlControls::styleLoader()
{
    // The loads sit in a function and not in bindings: that fixes their order and lets the test
    // announce the expected warning before they run. CTextStyle.qml is loaded between the two
    // loads of CTestStyle.qml on purpose, so the second of them has another file's object to leave
    // alone.
    QQuickItem* root = m_Fixture.Show(
        kImports + "import \"qrc:///res/qml2/scripts/styleloader.js\" as StyleLoaderJS\n"
                   "Item { property var first: null; property var second: null; property var other: null\n"
                   "property var missing: undefined\n"
                   "function run() { first = StyleLoaderJS.load('General/styles/CTestStyle.qml')\n"
                   " other = StyleLoaderJS.load('General/styles/componentstyles/CTextStyle.qml')\n"
                   " second = StyleLoaderJS.load('General/styles/CTestStyle.qml')\n"
                   " missing = StyleLoaderJS.load('General/styles/CNone.qml') } }\n");
    QVERIFY(root);
    // Must stand before run(). It swallows the one warning about the missing file, and Qt Test
    // fails the function if that warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("create style failed: General/styles/CNone.qml")));
    QVERIFY(QMetaObject::invokeMethod(root, "run"));
    QObject* second = root->property("second").value<QObject*>();
    QVERIFY(second);
    QCOMPARE(second->property("size").toInt(), 17);
    QObject* other = root->property("other").value<QObject*>();
    QVERIFY(other);
    QCOMPARE(other->property("fontsize").toInt(), 13);
    // Nothing can arrive in two forms, as a null variant or as a variant holding a null object
    // pointer. Both count.
    QVERIFY(root->property("missing").isNull() || !root->property("missing").value<QObject*>());
    // The first object of the file is destroyed (later, by the engine).
    QTRY_VERIFY_WITH_TIMEOUT(!root->property("first").value<QObject*>(), 10000);
    // Checked after the first object has gone, since a clean-up that took too much would show by
    // now.
    QVERIFY(root->property("other").value<QObject*>());
}

// minSize and maxSize bound the pixel size of the font, and equal values ask for exactly that
// size. takesImplicitWidth is false in the rows that set a width of 100 themselves.
void TestQmlControls::textFitting_data()
{
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<int>("minSize");
    QTest::addColumn<int>("maxSize");
    QTest::addColumn<bool>("takesImplicitWidth");

    // Ends in a semicolon so that further properties can follow on the same line.
    const QByteArray longText = "text: 'A rather long line of text that will never fit into a hundred pixels'; ";
    // The upper bound of 12 lies below the 13 that the next row keeps with fitting switched off,
    // so passing means that the font did shrink. The exact size depends on the font and is left
    // open.
    QTest::newRow("shrinks to fit, never below 9")
        << QByteArray(longText + "width: 100; height: 16; wrapMode: Text.NoWrap") << 9 << 12 << false;
    QTest::newRow("fitting off keeps 13")
        << QByteArray(longText + "width: 100; height: 16; wrapMode: Text.NoWrap; bResizingEnabled: false") << 13 << 13
        << false;
    // The lower limit applies to a size chosen by the style as well as to shrinking: 7 comes out
    // as 9.
    QTest::newRow("size 7 shows at 9") << QByteArray("text: 'small'; curstyle: CTextStyle { fontsize: 7 }") << 9 << 9
                                       << true;
    QTest::newRow("short text keeps its size") << QByteArray("text: 'ok'") << 13 << 13 << true;
    // A 0 taken literally would make the text invisible. The test wants a width above 0 that
    // equals the implicit one.
    QTest::newRow("style width 0 is unset") << QByteArray("text: 'unset width'; curstyle: CTextStyle { width: 0 }")
                                            << 13 << 13 << true;
}

void TestQmlControls::textFitting()
{
    QFETCH(QByteArray, properties);
    QFETCH(int, minSize);
    QFETCH(int, maxSize);
    QFETCH(bool, takesImplicitWidth);
    QQuickItem* root = m_Fixture.Show(kImports + "Item { CText { objectName: 'text'; " + properties + " } }\n");
    QQuickItem* text = Child(root, "text");
    QVERIFY(text);
    // CText wraps an inner text item. The font is read from the inner one, the width below from
    // the outer one.
    QQuickItem* label = Child(text, "label");
    QVERIFY(label);
    const int size = label->property("font").value<QFont>().pixelSize();
    QVERIFY2(size >= minSize && size <= maxSize, qPrintable(QString::number(size)));
    if (takesImplicitWidth) {
        QVERIFY(text->width() > 0);
        QCOMPARE(text->width(), text->implicitWidth());
    } else {
        QCOMPARE(text->width(), 100.0);
    }
}

// A text of its own width that its model makes longer takes the new
// text's width, and a shorter one gives the room back.
void TestQmlControls::textFollowsItsModelsLength()
{
    CModelLabel model;
    model.SetText(QStringLiteral("Starts"));
    // In the page, label is the context name of the model. The label looked up with Child() is the
    // objectName of an item inside CText; the two are unrelated.
    QQuickItem* root = m_Fixture.Show(kImports + "Item { CText { objectName: 'text'; mydatamodel: label } }\n",
                                      {{QStringLiteral("label"), &model}});
    QQuickItem* text = Child(root, "text");
    QVERIFY(text);
    QQuickItem* label = Child(text, "label");
    QVERIFY(label);
    const qreal first = text->width();
    QVERIFY(first > 0);
    // Longer first, then a single dash: growing and shrinking are both covered, and the loop ends
    // on a text shorter than the one it began with, which the last check relies on.
    for (const QString& next : {QStringLiteral("Started a while ago"), QStringLiteral("-")}) {
        model.SetText(next);
        QCOMPARE(label->property("text").toString(), next);
        // The text is there when SetText() returns and is compared directly. The width may follow
        // on a later turn of the event loop, so it is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(text->width(), label->implicitWidth(), 5000);
    }
    QVERIFY(text->width() < first);
}

// The break tag becomes a newline, while the bold and link tags must come out character for
// character.
void TestQmlControls::textIsShownLiterally_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("shown");
    QTest::newRow("markup of a player") << "<b>x</b>" << "<b>x</b>";
    QTest::newRow("line break of a translation") << "one<br/>two" << "one\ntwo";
    QTest::newRow("a link") << "<a href='https://x'>y</a>" << "<a href='https://x'>y</a>";
}

void TestQmlControls::textIsShownLiterally()
{
    QFETCH(QString, given);
    QFETCH(QString, shown);
    CModelLabel model;
    model.SetText(given);
    QQuickItem* root = m_Fixture.Show(kImports + "Item { CText { objectName: 'text'; mydatamodel: label } }\n",
                                      {{QStringLiteral("label"), &model}});
    QQuickItem* label = Child(Child(root, "text"), "label");
    QVERIFY(label);
    QCOMPARE(label->property("text").toString(), shown);
    // The check above would also pass for a label that draws the tags as formatting, since the
    // text property keeps the source string. Plain format is what makes the tags visible as typed.
    QCOMPARE(label->property("textFormat").toInt(), 0); // Text.PlainText
}

// curgroup is the part of the style the button draws with. It is compared by object identity with
// the unchecked and checked groups of mystyle, so the test does not depend on colours or pictures.
void TestQmlControls::buttonGroups()
{
    CModelPushButton model;
    model.SetText(QStringLiteral("Press"));
    QSignalSpy clicked(&model, &CModelBase::signal_Clicked);
    // Stays at 0 to the end of the test: neither a click on a button that is not checkable nor the
    // logic's own SetChecked() raises this signal.
    QSignalSpy checked(&model, &CModelCheckBox::signal_CheckedChanged);
    QQuickItem* root = m_Fixture.Show(kImports + "Item { CButton { objectName: 'button'; mydatamodel: push\n"
                                                 " mystyle: CButtonStyle { width: 120; height: 30 } } }\n",
                                      {{QStringLiteral("push"), &model}});
    QQuickItem* button = Child(root, "button");
    QVERIFY(button);
    QCOMPARE(button->property("text").toString(), QStringLiteral("Press"));
    QCOMPARE(button->width(), 120.0);
    QObject* style = button->property("mystyle").value<QObject*>();
    // A function and not a stored value, because curgroup changes during the test and the waiting
    // macros must read it afresh at each poll.
    const auto group = [&] { return button->property("curgroup").value<QObject*>(); };
    QCOMPARE(group(), style->property("unchecked").value<QObject*>());

    // A pressed button draws the checked group; the click reaches the model.
    QQuickWindow* window = m_Fixture.Display();
    // Press and release are sent apart so that the pressed state can be observed in between; a
    // single mouseClick() would already be over.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, Centre(button));
    QTRY_COMPARE_WITH_TIMEOUT(group(), style->property("checked").value<QObject*>(), 10000);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, Centre(button));
    QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 1, 10000);
    QCOMPARE(group(), style->property("unchecked").value<QObject*>());
    QCOMPARE(checked.count(), 0);

    // Checkable and checked by the logic: the checked group, no click.
    model.SetCheckable(true);
    model.SetChecked(true);
    QCOMPARE(group(), style->property("checked").value<QObject*>());
    // Still the one click of the mouse. This differs from CModelCheckBox in
    // checkBoxFollowsModel(), where SetChecked() does raise signal_Clicked.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(checked.count(), 0);
}

// button holds what a page writes on the control, style what it gives as mystyle. The parent in
// the test is 300 by 60, so half the row is 150 and anchoring to both sides gives 300, while the
// height in those rows remains the style's 30.
void TestQmlControls::buttonSize_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QByteArray>("style");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("textWidth");

    const QByteArray styled = "mystyle: CButtonStyle { width: 120; height: 30 }";
    QTest::newRow("the style's size") << QByteArray() << styled << 120.0 << 30.0 << false;
    QTest::newRow("the page's width over the style's") << QByteArray("width: 200") << styled << 200.0 << 30.0 << false;
    QTest::newRow("half the row, as tabs") << QByteArray("width: parent.width / 2") << styled << 150.0 << 30.0
                                           << false;
    QTest::newRow("anchored to both sides") << QByteArray("anchors.left: parent.left; anchors.right: parent.right")
                                            << styled << 300.0 << 30.0 << false;
    QTest::newRow("the page's height over the style's") << QByteArray("height: 44") << styled << 120.0 << 44.0
                                                         << false;
    // The two values of -1 are not compared: with textWidth set, the test measures against the
    // text and returns before it reaches them.
    QTest::newRow("no size: its text's") << QByteArray() << QByteArray("mystyle: CButtonStyle { padding.left: 8 }")
                                         << -1.0 << -1.0 << true;
    // Width and height are settled separately: 250 comes from the page, 28 from the style.
    QTest::newRow("the page's width over its text's") << QByteArray("width: 250")
                                                       << QByteArray("mystyle: CButtonStyle { height: 28 }") << 250.0
                                                       << 28.0 << false;
}

// A page's size wins over the style's and the text's; without one the
// style's size holds, and without that the text's.
void TestQmlControls::buttonSize()
{
    QFETCH(QByteArray, button);
    QFETCH(QByteArray, style);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, textWidth);
    CModelPushButton model;
    model.SetText(QStringLiteral("Players: 3/6"));
    // The inner item gives the button a parent of known size, whatever size the root item of the
    // page gets.
    QQuickItem* root = m_Fixture.Show(kImports + "Item { Item { width: 300; height: 60\n CButton { objectName: "
                                          "'button'; mydatamodel: push\n " + button + "\n " + style + " } } }\n",
                                      {{QStringLiteral("push"), &model}});
    QQuickItem* item = Child(root, "button");
    QVERIFY(item);
    QQuickItem* label = Child(item, "buttonLabel");
    QVERIFY(label);
    QCOMPARE(label->property("text").toString(), QStringLiteral("Players: 3/6"));
    if (textWidth) {
        // The text and the style's padding, all of the text shown.
        QTRY_VERIFY_WITH_TIMEOUT(label->width() > 0, 5000);
        QQuickItem* text = Child(label, "label");
        QVERIFY(text);
        QVERIFY2(label->width() >= text->implicitWidth(),
                 qPrintable(QStringLiteral("%1 < %2").arg(label->width()).arg(text->implicitWidth())));
        // 8 is the left padding in the style of the one row that comes here. The checks are lower
        // bounds, as the width of the text depends on the font.
        QVERIFY(item->width() >= label->width() + 8);
        QVERIFY(item->height() >= text->property("contentHeight").toDouble());
        return;
    }
    QCOMPARE(item->width(), width);
    QCOMPARE(item->height(), height);
    // The label fills the button inside its padding: the text is laid out
    // on the button's width.
    QObject* padding = item->property("mystyle").value<QObject*>()->property("padding").value<QObject*>();
    QVERIFY(padding);
    // The paddings are read back from the style instead of written as numbers, because the rows
    // that reach this line set none and so get the style's defaults.
    QCOMPARE(label->width(), width - padding->property("left").toDouble() - padding->property("right").toDouble());
}

// place is x, y, width and height in the coordinates of a frame of 200 by 40.
void TestQmlControls::frameImagePlace_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QRectF>("place");

    QTest::newRow("no size: the whole frame") << QByteArray() << QRectF(0, 0, 200, 40);
    // x is the left margin of 8, y is (40 - 20) / 2 = 10.
    QTest::newRow("left, centred in height")
        << QByteArray("width: 20; height: 20; hAlign: Qt.AlignLeft; vAlign: Qt.AlignVCenter; margin.left: 8")
        << QRectF(8, 10, 20, 20);
    // x is 200 - 26 - 8 = 166, y is the top margin of 6.
    QTest::newRow("top right") << QByteArray("width: 26; height: 26; hAlign: Qt.AlignRight; vAlign: Qt.AlignTop; "
                                             "margin.right: 8; margin.top: 6")
                               << QRectF(166, 6, 26, 26);
    // x is (200 - 20) / 2 = 90, y is (40 - 20) / 2 = 10.
    QTest::newRow("centred") << QByteArray("width: 20; height: 20; hAlign: Qt.AlignHCenter; vAlign: Qt.AlignVCenter")
                             << QRectF(90, 10, 20, 20);
}

// A frame's picture keeps its style's size and place in the frame.
void TestQmlControls::frameImagePlace()
{
    QFETCH(QByteArray, image);
    QFETCH(QRectF, place);
    // The style has a source because shouldLoad_Image() turns down an image style without one. The
    // comparison concerns the item's rectangle, not its pixels.
    QQuickItem* root = m_Fixture.Show(kImports + "Item { CFrame { objectName: 'frame'; width: 200; height: 40\n"
                                                 " background: CFrameStyle { image: CImageStyle { src: 'none.png'; " + image + " } } } }\n",
                                      {});
    QQuickItem* frame = Child(root, "frame");
    QVERIFY(frame);
    QQuickItem* picture = nullptr;
    // The picture may appear later than the frame, so the lookup itself is repeated. The
    // assignment inside the condition keeps the pointer that ended the wait.
    QTRY_VERIFY_WITH_TIMEOUT((picture = Child(frame, "frameImage")) != nullptr, 5000);
    // Maps the picture's corner into the frame, which stays right even if other items lie between
    // the two.
    QCOMPARE(QRectF(picture->mapToItem(frame, QPointF(0, 0)), QSizeF(picture->width(), picture->height())), place);
}

// Covers both directions. The model's SetChecked() moves the box and raises signal_Clicked but not
// signal_CheckedChanged; a change made on the box reaches the model and raises both. The counts
// therefore go from 1 and 0 to 2 and 1.
void TestQmlControls::checkBoxFollowsModel()
{
    CModelCheckBox model;
    QSignalSpy clicked(&model, &CModelBase::signal_Clicked);
    QSignalSpy checked(&model, &CModelCheckBox::signal_CheckedChanged);
    QQuickItem* root = m_Fixture.Show(kImports + "Item { CCheckBox { objectName: 'box'; mydatamodel: check } }\n",
                                      {{QStringLiteral("check"), &model}});
    QQuickItem* box = Child(root, "box");
    QVERIFY(box);
    model.SetChecked(true);
    QCOMPARE(box->property("checked").toBool(), true);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(checked.count(), 0);

    // setProperty() returns false for a name the item does not declare, so this also fails if the
    // property is renamed.
    QVERIFY(box->setProperty("checked", false)); // as the player's click does
    QCOMPARE(model.IsChecked(), false);
    QCOMPARE(checked.count(), 1);
    QCOMPARE(clicked.count(), 2);
    QObject* style = box->property("mystyle").value<QObject*>();
    QCOMPARE(box->property("curgroup").value<QObject*>(), style->property("unchecked").value<QObject*>());
}

// A click on a label selects its side: the right one checks the switch, the left one unchecks it,
// and signal_CheckedChanged comes once for each click.
void TestQmlControls::switchLabels()
{
    CModelSwitch model;
    model.GetLabelLeft()->SetText(QStringLiteral("Off"));
    model.GetLabelRight()->SetText(QStringLiteral("On"));
    QSignalSpy checked(&model, &CModelCheckBox::signal_CheckedChanged);
    QQuickItem* root = m_Fixture.Show(kImports + "Item { width: 300; height: 60\n"
                                                 " CSwitch { objectName: 'switch'; anchors.fill: parent; mydatamodel: toggle } }\n",
                                      {{QStringLiteral("toggle"), &model}});
    QQuickItem* right = Child(root, "switchRightLabel");
    QQuickItem* left = Child(root, "switchLeftLabel");
    QVERIFY(right && left);
    QCOMPARE(right->property("text").toString(), QStringLiteral("On"));
    QQuickWindow* window = m_Fixture.Display();
    // The model is still unchecked here, so the click is a real change and the count of 1 belongs
    // to it.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, Centre(right));
    QTRY_VERIFY_WITH_TIMEOUT(model.IsChecked(), 10000);
    QCOMPARE(checked.count(), 1);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, Centre(left));
    QTRY_VERIFY_WITH_TIMEOUT(!model.IsChecked(), 10000);
    QCOMPARE(checked.count(), 2);
    // The logic's change reaches the switch without coming back.
    model.SetChecked(true);
    QCOMPARE(Child(root, "switchControl")->property("checked").toBool(), true);
    // Still the two from the mouse. A third would mean that the switch had written the model's own
    // value back as if the player had clicked.
    QCOMPARE(checked.count(), 2);
}

// container is the type of the surrounding item, placement what the switch says about its position
// in it. None of the rows sets a width or height on the switch itself; the sizes in the styles
// belong to CSwitchStyle.
void TestQmlControls::switchLabelsKeepTheirSize_data()
{
    QTest::addColumn<QByteArray>("container");
    QTest::addColumn<QByteArray>("placement");
    QTest::addColumn<QByteArray>("style");
    // As the filter bar places it: centred in a frame narrower than its row
    // would like.
    QTest::newRow("centred, a small groove") << QByteArray("Item") << QByteArray("anchors.centerIn: parent")
                                             << QByteArray("mystyle: CSwitchStyle { width: 40; height: 16 }");
    QTest::newRow("centred, the theme's switch") << QByteArray("Item") << QByteArray("anchors.centerIn: parent")
                                                 << QByteArray();
    QTest::newRow("in a row") << QByteArray("Row") << QByteArray()
                              << QByteArray("mystyle: CSwitchStyle { width: 44; height: 22 }");
}

// A switch that is given no size is as large as its labels and the switch
// need: neither label is cut, and each stays inside the switch.
void TestQmlControls::switchLabelsKeepTheirSize()
{
    QFETCH(QByteArray, container);
    QFETCH(QByteArray, placement);
    QFETCH(QByteArray, style);
    CModelSwitch model;
    model.GetLabelLeft()->SetText(QStringLiteral("Real money"));
    model.GetLabelRight()->SetText(QStringLiteral("Play money"));
    QQuickItem* root = m_Fixture.Show(kImports + "Item { " + container + " { width: 300; height: 44\n"
                                                 " CSwitch { objectName: 'switch'; " + placement +
                                          "\n mydatamodel: toggle\n " + style + " } } }\n",
                                      {{QStringLiteral("toggle"), &model}});
    QQuickItem* toggle = Child(root, "switch");
    QVERIFY(toggle);
    for (const char* name : {"switchLeftLabel", "switchRightLabel"}) {
        QQuickItem* label = Child(toggle, name);
        QVERIFY(label);
        QQuickItem* text = Child(label, "label");
        QVERIFY(text);
        QTRY_VERIFY_WITH_TIMEOUT(label->width() > 0, 5000);
        // Put together before the checks, so that a failure of one of them prints the label's size
        // and its text's size side by side.
        const QString what = QStringLiteral("%1: %2x%3, its text %4x%5")
                                 .arg(QLatin1String(name))
                                 .arg(label->width())
                                 .arg(label->height())
                                 .arg(text->implicitWidth())
                                 .arg(text->property("contentHeight").toDouble());
        // On one line, at its full width and height.
        QVERIFY2(label->width() >= text->implicitWidth(), qPrintable(what));
        QVERIFY2(label->height() >= text->property("contentHeight").toDouble(), qPrintable(what));
        QCOMPARE(text->property("lineCount").toInt(), 1);
        // Label positions are relative to their parent item, so the rectangle is mapped into the
        // switch before it is tested against the switch's own bounds.
        const QRectF inSwitch = label->mapRectToItem(toggle, QRectF(0, 0, label->width(), label->height()));
        QVERIFY2(QRectF(0, 0, toggle->width(), toggle->height()).contains(inSwitch), qPrintable(what));
    }
    QQuickItem* left = Child(toggle, "switchLeftLabel");
    QQuickItem* control = Child(toggle, "switchControl");
    QQuickItem* right = Child(toggle, "switchRightLabel");
    QVERIFY(control);
    // Left label, control, right label, without overlap. x is relative to the parent item, so
    // these comparisons need the three to have the same parent.
    QVERIFY(left->x() + left->width() <= control->x());
    QVERIFY(control->x() + control->width() <= right->x());
}

// A maximum of 0 stands for an unknown range, which makes the bar indeterminate; with 100 the
// value of 40 has something to be measured against.
void TestQmlControls::progressBar_data()
{
    QTest::addColumn<double>("maximum");
    QTest::addColumn<bool>("indeterminate");
    QTest::newRow("fresh model: stripes") << 0.0 << true;
    QTest::newRow("range: progress and text") << 100.0 << false;
}

void TestQmlControls::progressBar()
{
    QFETCH(double, maximum);
    QFETCH(bool, indeterminate);
    CModelProgressBar model;
    model.SetMaxValue(maximum);
    // Set in both rows, but compared with the bar's value only in the row that has a range.
    model.SetValue(40);
    QQuickItem* root = m_Fixture.Show(
        kImports + "Item { CProgressBar { objectName: 'bar'; width: 200; height: 20; mydatamodel: progress\n"
                   " mystyle: CProgressBarStyle { interval: 40; animationduration: 100 } } }\n",
        {{QStringLiteral("progress"), &model}});
    QQuickItem* bar = Child(root, "bar");
    QVERIFY(bar);
    QCOMPARE(bar->property("indeterminate").toBool(), indeterminate);
    // Text and stripes exclude each other: the text shows just when the bar is not indeterminate.
    QCOMPARE(Child(root, "progressText")->isVisible(), !indeterminate);
    if (!indeterminate) {
        QCOMPARE(bar->property("value").toDouble(), 40.0);
        // No stripe is made: the timer that makes them does not run.
        QObject* stripeTimer = bar->findChild<QObject*>(QStringLiteral("stripeTimer"));
        // A Timer is a plain QObject and no visual item, so it is found with findChild() and not
        // with Child().
        QVERIFY(stripeTimer);
        QCOMPARE(stripeTimer->property("running").toBool(), false);
        QCOMPARE(bar->property("stripeCount").toInt(), 0);
        return;
    }
    // Stripes run and go: never more than fit into one run, however many
    // have been made.
    QTRY_VERIFY_WITH_TIMEOUT(bar->property("stripeCount").toInt() > 0, 10000);
    int most = 0;
    // Each poll of the waiting macro calls this, which samples the number of live stripes and ends
    // the wait once nextStripeId has reached 20. The maximum is thus that of the sampled moments.
    const auto watch = [&] {
        most = qMax(most, bar->property("stripeCount").toInt());
        return bar->property("nextStripeId").toInt() >= 20;
    };
    QTRY_VERIFY_WITH_TIMEOUT(watch(), 60000);
    // Far below the 20 ids used up by now, so stripes that were made and not removed again would
    // exceed it.
    QVERIFY2(most <= 5, qPrintable(QString::number(most)));
    // A range stops the stripes; those in flight finish and go.
    model.SetMaxValue(10);
    QTRY_COMPARE_WITH_TIMEOUT(bar->property("stripeCount").toInt(), 0, 10000);
}

// Classes with Q_OBJECT that are defined in a source file need their moc output included in that
// same file, after the definitions; hence the include that follows.
QTEST_MAIN(TestQmlControls)
#include "tst_qmlcontrols.moc"
