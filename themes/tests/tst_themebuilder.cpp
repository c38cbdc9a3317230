/*
 * Checks the builders that turn a theme's file into a product: a style, a widget form or a layout
 * document. A test writes small files into a temporary folder, asks a builder for its product,
 * changes the disk and asks again, to pin down when a file is read anew. Until Clear() a builder
 * answers from what it has read or built; afterwards the old product lives on until deferred
 * deletions run. QPointer shows the moment a product dies, and the copy tests show which builders
 * share one product and who keeps it alive.
 */
#include "CCssBuilder.h"
#include "CCssStyle.h"
#include "CCustomViewBuilder.h"
#include "CCustomViewData.h"
#include "CTextData.h"
#include "CThemeBuilder.h"
#include "CUiBuilder.h"
#include "SignalHelpers.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <dlfcn.h>

#include <memory>

namespace {
// The label is found again by its object name LB_Title. The closing ui tag must occur only once,
// because formsLoadWithoutDesignerPlugins_data() replaces it to slip in an extra element.
const QByteArray Form = "<?xml version='1.0' encoding='UTF-8'?>\n"
                        "<ui version='4.0'><class>Form</class>"
                        "<widget class='QWidget' name='Form'>"
                        "<widget class='QLabel' name='LB_Title'><property name='text'><string>Hello</string>"
                        "</property></widget></widget></ui>\n";

// Truncating means a second call replaces the whole contents, which the reload tests depend on.
// The file object closes on return, so a builder asked afterwards reads all the bytes. A short
// write counts as failure.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    // Parent-less and local, so leaving the function closes the file before the caller goes on.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Lets the event loop run the deletions scheduled so far.
void RunDeferredDeletes()
{
    // deleteLater() only posts an event, and an ordinary event pass at the same loop level holds
    // it back. Asking for this event type with no receiver delivers it for all objects, so the
    // tests can check for destruction at a chosen point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SpinEventLoop();
}
} // namespace

// Qt Test runs the private slots as tests, with init() before each one and before each data row. A
// slot ending in _data fills the table for the slot of the same name.
class TestThemeBuilder : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void isSmallerThan_data();
    void isSmallerThan();

    void readFileSettlesMissingFile();
    void placeholderBuildsEmptyProducts();

    void cssStyleIsBuiltOnceAndRetired();
    void cssStyleFromFile_data();
    void cssStyleFromFile();
    void cssCopiesShareOnlyBuiltStyles();

    void formIsRebuiltFromCachedBytes();
    void formMissingIsNotLookedForAgain();
    void formThatDoesNotLoad();
    void formsLoadWithoutDesignerPlugins_data();
    void formsLoadWithoutDesignerPlugins();

    void layoutDocumentKeepsFirstIds();
    void layoutDocumentRetiredByClear();
    void layoutDocumentSharedByCopies();
    void layoutDocumentSharedByAlikeSets();

private:
    // Only composes a name and creates nothing, so it also serves for files that are meant to be
    // missing.
    QString Path(const char* name) const { return m_pDir->filePath(QLatin1String(name)); }

    // Replacing the folder removes the earlier one with its files. Tests can therefore reuse names
    // such as view.xml without meeting leftovers.
    std::unique_ptr<QTemporaryDir> m_pDir;
};

void TestThemeBuilder::init()
{
    m_pDir.reset(new QTemporaryDir);
    QVERIFY(m_pDir->isValid());
}

// The limit is compared by width first, and height decides only between equal widths; equal sizes
// count as smaller. With limit 800x600, size 801x0 gives true since 800 is below 801, while
// 799x10000 gives false whatever its height.
void TestThemeBuilder::isSmallerThan_data()
{
    QTest::addColumn<QSize>("limit");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("smaller");
    QTest::newRow("equal") << QSize(800, 600) << QSize(800, 600) << true;
    QTest::newRow("equal width, lower") << QSize(800, 600) << QSize(800, 599) << false;
    QTest::newRow("equal width, higher") << QSize(800, 600) << QSize(800, 601) << true;
    QTest::newRow("wider wins over height") << QSize(800, 600) << QSize(801, 0) << true;
    QTest::newRow("narrower loses despite height") << QSize(800, 600) << QSize(799, 10000) << false;
    // The placeholder size lies below even an empty size: -1 is less than 0, so the width settles
    // it.
    QTest::newRow("placeholder") << QSize(-1, -1) << QSize(0, 0) << true;
    // The limit 99999 stands for a step without bounds and exceeds ordinary window sizes, so such
    // a builder is not smaller than them.
    QTest::newRow("no limit") << QSize(99999, 99999) << QSize(1024, 768) << false;
}

void TestThemeBuilder::isSmallerThan()
{
    QFETCH(QSize, limit);
    QFETCH(QSize, size);
    QFETCH(bool, smaller);
    // No file of this name is written: comparing and reading back the members does not depend on
    // one.
    const CThemeBuilder builder(QStringLiteral("x.css"), limit);
    QCOMPARE(builder.IsSmallerThan(size), smaller);
    QCOMPARE(builder.GetSize(), limit);
    QCOMPARE(builder.GetFilePath(), QStringLiteral("x.css"));
}

// A failed read is remembered just like a successful one. Clear() forgets both the bytes and the
// verdict, so it is the one step here that makes a builder look at the disk again.
void TestThemeBuilder::readFileSettlesMissingFile()
{
    CThemeBuilder builder(Path("late.txt"), QSize(1, 1));
    QVERIFY(builder.ReadFile().isEmpty());
    QVERIFY(WriteFile(Path("late.txt"), "now here"));
    // Settled as missing until cleared.
    QVERIFY(builder.ReadFile().isEmpty());
    builder.Clear();
    QCOMPARE(builder.ReadFile(), QByteArray("now here"));
    // Read once: later changes on disk are not seen until cleared.
    QVERIFY(WriteFile(Path("late.txt"), "changed"));
    QCOMPARE(builder.ReadFile(), QByteArray("now here"));
    builder.Clear();
    QCOMPARE(builder.ReadFile(), QByteArray("changed"));
}

// For a placeholder the style and layout getters still hand out an object, but the form getter
// returns null. A caller has to test the widget before using it.
void TestThemeBuilder::placeholderBuildsEmptyProducts()
{
    CCssBuilder css(QString(), QSize(-1, -1));
    CCssStyle* pStyle = css.GetCssStyle();
    QVERIFY(pStyle);
    QVERIFY(pStyle->GetStyleSheet().isEmpty());

    CUiBuilder ui(QString(), QSize(-1, -1));
    QVERIFY(!ui.GetWidget());

    CCustomViewBuilder view(QString(), QSize(-1, -1));
    CCustomViewData* pData = view.GetCustomViewData({});
    QVERIFY(pData);
    QCOMPARE(pData->GetSize(), QSize(-1, -1));
}

void TestThemeBuilder::cssStyleIsBuiltOnceAndRetired()
{
    QVERIFY(WriteFile(Path("a.css"), "QLabel { color: red; }\n"));
    CCssBuilder builder(Path("a.css"), QSize(100, 100));
    // QPointer turns null when the object is destroyed, so the checks below can ask about the old
    // style without touching freed memory.
    QPointer<CCssStyle> pFirst = builder.GetCssStyle();
    QVERIFY(pFirst);
    QCOMPARE(builder.GetCssStyle(), pFirst.data());

    QVERIFY(WriteFile(Path("a.css"), "QLabel { color: blue; }\n"));
    builder.Clear();
    CCssStyle* pSecond = builder.GetCssStyle();
    // The old style is still alive here, so a different address proves a new object and not a
    // reused block of memory.
    QVERIFY(pSecond != pFirst.data());
    QCOMPARE(pSecond->GetProperty(QStringLiteral("QLabel"), QString(), CCssStyle::NoIdSelector, QStringLiteral("color"),
                                  CCssStyle::NoClass),
             QStringLiteral("blue"));
    // The old style stays usable until control returns to the event loop.
    QVERIFY(pFirst);
    RunDeferredDeletes();
    QVERIFY(!pFirst);
}

// The color and emptySheet columns describe the first build, readResult the return value of a
// later ReadCssFile(). An empty sheet is no reliable sign of failure: the row refused by the
// parser reads as false yet keeps its sheet text. Literals streamed into a row are stored as
// QString.
void TestThemeBuilder::cssStyleFromFile_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("readResult");
    QTest::addColumn<QString>("color");
    QTest::addColumn<bool>("emptySheet");

    QTest::newRow("rule") << QByteArray("QLabel {\n color: red;\n}\n") << true << "red" << false;
    QTest::newRow("unbalanced braces") << QByteArray("QLabel { color: red;\n") << false << "" << true;
    // The comment is never closed, so it swallows the whole rule, including its balanced braces.
    QTest::newRow("open comment") << QByteArray("/* QLabel { color: red; }\n") << false << "" << true;
    // Refused by the parser: an empty piece of a selector list.
    QTest::newRow("empty selector piece") << QByteArray("QLabel,,QFrame { color: red; }\n") << false << "" << false;
}

void TestThemeBuilder::cssStyleFromFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, readResult);
    QFETCH(QString, color);
    QFETCH(bool, emptySheet);

    QVERIFY(WriteFile(Path("s.css"), contents));
    CCssBuilder builder(Path("s.css"), QSize(99999, 99999));
    // A broken file still yields a style object; it just answers the color question with an empty
    // string.
    CCssStyle* pStyle = builder.GetCssStyle();
    QVERIFY(pStyle);
    QCOMPARE(pStyle->GetProperty(QStringLiteral("QLabel"), QString(), CCssStyle::NoIdSelector, QStringLiteral("color"),
                                 CCssStyle::NoClass),
             color);
    QCOMPARE(pStyle->GetStyleSheet().isEmpty(), emptySheet);

    // Reading the file again through the builder appends to its own style.
    QCOMPARE(builder.ReadCssFile(Path("s.css")), readResult);
    QVERIFY(!builder.ReadCssFile(Path("missing.css")));
    // Neither the repeated read nor the missing file replaces the style object, so pointers handed
    // out earlier stay good.
    QCOMPARE(builder.GetCssStyle(), pStyle);
}

void TestThemeBuilder::cssCopiesShareOnlyBuiltStyles()
{
    QVERIFY(WriteFile(Path("c.css"), "QLabel { color: red; }\n"));
    CCssBuilder source(Path("c.css"), QSize(10, 10));

    // Copies made before anything was built build their own styles.
    {
        // The source has built nothing yet, so there is no style to pass on. Both copies live at
        // the same time, which makes comparing their addresses meaningful.
        CCssBuilder first(source);
        CCssBuilder second(source);
        QVERIFY(first.GetCssStyle() != second.GetCssStyle());
    }

    QPointer<CCssStyle> pShared = source.GetCssStyle();
    // Held by pointer so that the copy can be destroyed at a chosen point while the source lives
    // on.
    auto pCopy = std::make_unique<CCssBuilder>(source);
    QCOMPARE(pCopy->GetCssStyle(), pShared.data());

    // Destroying the copy retires the style that both saw.
    pCopy.reset();
    QVERIFY(pShared);
    RunDeferredDeletes();
    QVERIFY(!pShared);
    // The source must notice that its style was destroyed from outside and build another, instead
    // of returning the stale pointer.
    CCssStyle* pRebuilt = source.GetCssStyle();
    QVERIFY(pRebuilt);
    QCOMPARE(pRebuilt->GetProperty(QStringLiteral("QLabel"), QString(), CCssStyle::NoIdSelector,
                                   QStringLiteral("color"), CCssStyle::NoClass),
             QStringLiteral("red"));
}

void TestThemeBuilder::formIsRebuiltFromCachedBytes()
{
    QVERIFY(WriteFile(Path("f.ui"), Form));
    CUiBuilder builder(Path("f.ui"), QSize(640, 480));
    QPointer<QWidget> pFirst = builder.GetWidget();
    QVERIFY(pFirst);
    // Without a parent the form belongs to whoever took it, which is why the tests delete it
    // themselves.
    QVERIFY(!pFirst->parent());
    QCOMPARE(builder.GetWidget(), pFirst.data());
    QLabel* pLabel = pFirst->findChild<QLabel*>(QStringLiteral("LB_Title"));
    QVERIFY(pLabel);
    QCOMPARE(pLabel->text(), QStringLiteral("Hello"));

    // The form's owner throws it away; the bytes are still in the builder.
    QVERIFY(QFile::remove(Path("f.ui")));
    delete pFirst.data();
    QWidget* pSecond = builder.GetWidget();
    QVERIFY(pSecond);
    QVERIFY(pSecond->findChild<QLabel*>(QStringLiteral("LB_Title")));

    // Clearing retires the form and forgets the bytes.
    QPointer<QWidget> pRetired = pSecond;
    builder.Clear();
    // Nothing is left to build from: the bytes were dropped by Clear() and the file was removed
    // above.
    QVERIFY(!builder.GetWidget());
    RunDeferredDeletes();
    QVERIFY(!pRetired);
}

void TestThemeBuilder::formMissingIsNotLookedForAgain()
{
    CUiBuilder builder(Path("late.ui"), QSize(640, 480));
    QVERIFY(!builder.GetWidget());
    QVERIFY(WriteFile(Path("late.ui"), Form));
    QVERIFY(!builder.GetWidget());
    builder.Clear();
    QWidget* pWidget = builder.GetWidget();
    QVERIFY(pWidget);
    // The form is deleted while its builder still exists; formIsRebuiltFromCachedBytes() shows a
    // builder coping with that.
    delete pWidget;
}

// Reading and loading fail separately. The bytes arrive, as the last check proves, but the unknown
// widget class yields no form, on the first call and on a repeated one.
void TestThemeBuilder::formThatDoesNotLoad()
{
    QVERIFY(WriteFile(Path("bad.ui"), "<ui version='4.0'><widget class='NoSuchWidgetClass' name='x'/></ui>"));
    CUiBuilder builder(Path("bad.ui"), QSize(640, 480));
    QVERIFY(!builder.GetWidget());
    QVERIFY(!builder.GetWidget());
    QCOMPARE(builder.ReadFile().isEmpty(), false);
}

void TestThemeBuilder::formsLoadWithoutDesignerPlugins_data()
{
    QTest::addColumn<QByteArray>("form");
    QTest::newRow("built from its tree") << Form;
    // Tab stops are the form loader's alone.
    QByteArray loaded = Form;
    // Works on a copy, so Form stays as it is for the other tests. The tab stops become the last
    // child of the ui element.
    loaded.replace("</ui>", "<tabstops><tabstop>LB_Title</tabstop></tabstops></ui>");
    QTest::newRow("loaded by the form loader") << loaded;
}

void TestThemeBuilder::formsLoadWithoutDesignerPlugins()
{
    QFETCH(QByteArray, form);
    // Taken before the form is built, so the comparison at the end catches plug-in folders that
    // loading changed and did not restore.
    const QStringList paths = QCoreApplication::libraryPaths();
    QVERIFY(WriteFile(Path("designer.ui"), form));
    CUiBuilder builder(Path("designer.ui"), QSize(640, 480));
    // The test owns the form. Declared after the builder, the pointer is destroyed before it.
    std::unique_ptr<QWidget> pWidget(builder.GetWidget());
    QVERIFY(pWidget);
    QVERIFY(pWidget->findChild<QLabel*>(QStringLiteral("LB_Title")));

    // The libraries of Qt's own Designer plug-ins (web engines, Quick) stay
    // out of the process, and the application's plug-in folders are kept.
    for (const char* library : {"libQt5WebEngineWidgets.so.5", "libQt5WebKitWidgets.so.5", "libQt5QuickWidgets.so.5"}) {
        // RTLD_NOLOAD only asks whether the library is already in the process and does not bring
        // it in. A handle found this way still counts as a reference, so it has to be closed, and
        // closed before the check, which returns from the test on failure.
        void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        QVERIFY2(!handle, library);
    }
    QCOMPARE(QCoreApplication::libraryPaths(), paths);
}

// The ids of the first request decide which includes are read: "a" is taken, "b" matches nothing
// and does no harm, "c" is left out. The second request names "c" but gets the same document,
// still with the value from a.xml; its ids would count only after Clear().
void TestThemeBuilder::layoutDocumentKeepsFirstIds()
{
    QVERIFY(WriteFile(Path("view.xml"), "<viewdata version='1.0' w='800' h='600'>"
                                        "<include id='a' src='a.xml'/><include id='c' src='c.xml'/></viewdata>"));
    QVERIFY(WriteFile(Path("a.xml"), "<viewdata version='1.0'><setting key='k' value='from a'/></viewdata>"));
    QVERIFY(WriteFile(Path("c.xml"), "<viewdata version='1.0'><setting key='k' value='from c'/></viewdata>"));

    CCustomViewBuilder builder(Path("view.xml"), QSize(1024, 768));
    CCustomViewData* pFirst = builder.GetCustomViewData({QStringLiteral("a"), QStringLiteral("b")});
    QVERIFY(pFirst);
    // The size comes from the document's own w and h, not from the builder's limit of 1024x768.
    QCOMPARE(pFirst->GetSize(), QSize(800, 600));
    QCOMPARE(pFirst->GetSetting(QStringLiteral("k")), QStringLiteral("from a"));
    CCustomViewData* pSecond = builder.GetCustomViewData({QStringLiteral("c")});
    QCOMPARE(pSecond, pFirst);
    QCOMPARE(pSecond->GetSetting(QStringLiteral("k")), QStringLiteral("from a"));
}

void TestThemeBuilder::layoutDocumentRetiredByClear()
{
    QVERIFY(WriteFile(Path("view.xml"), "<viewdata version='1.0' w='300' h='200'/>"));
    CCustomViewBuilder builder(Path("view.xml"), QSize(1024, 768));
    QPointer<CCustomViewData> pFirst = builder.GetCustomViewData({});
    QVERIFY(WriteFile(Path("view.xml"), "<viewdata version='1.0' w='400' h='200'/>"));
    builder.Clear();
    CCustomViewData* pSecond = builder.GetCustomViewData({});
    // The first document is only scheduled for deletion at this point, so its address cannot have
    // been reused.
    QVERIFY(pSecond != pFirst.data());
    QCOMPARE(pSecond->GetSize(), QSize(400, 200));
    RunDeferredDeletes();
    QVERIFY(!pFirst);
}

// A table's element sets name its seats and cards, which a theme's files
// may never ask about: sets that agree on every id the files ask about share
// one parse, down the includes too; a reload retires it for all of them.
void TestThemeBuilder::layoutDocumentSharedByAlikeSets()
{
    // The question about "deep" sits inside compact.xml and is reached only by sets holding
    // "compact". That leaves three different answers: neither, compact alone, and compact with
    // deep.
    QVERIFY(WriteFile(Path("view.xml"), "<viewdata version='1.0' w='300' h='200'>"
                                        "<include id='compact' src='compact.xml'/></viewdata>"));
    QVERIFY(WriteFile(Path("compact.xml"), "<viewdata version='1.0'><include id='deep' src='deep.xml'/>"
                                           "<setting key='k' value='compact'/></viewdata>"));
    QVERIFY(WriteFile(Path("deep.xml"), "<viewdata version='1.0'><setting key='k' value='deep'/></viewdata>"));
    CCustomViewBuilder first(Path("view.xml"), QSize(1024, 768));
    CCustomViewBuilder alike(first);
    CCustomViewBuilder compact(first);
    CCustomViewBuilder compactAlike(first);
    CCustomViewBuilder deep(first);

    QPointer<CCustomViewData> pPlain = first.GetCustomViewData({QStringLiteral("6x0"), QStringLiteral("6x2")});
    // This set holds "deep" but not "compact", so the files never ask about "deep" and the parse
    // is the plain one.
    QCOMPARE(alike.GetCustomViewData({QStringLiteral("10x0"), QStringLiteral("10x4"), QStringLiteral("deep")}),
             pPlain.data());
    CCustomViewData* pCompact = compact.GetCustomViewData({QStringLiteral("6x0"), QStringLiteral("compact")});
    QVERIFY(pCompact != pPlain.data());
    QCOMPARE(pCompact->GetSetting(QStringLiteral("k")), QStringLiteral("compact"));
    QCOMPARE(compactAlike.GetCustomViewData({QStringLiteral("compact"), QStringLiteral("9x7")}), pCompact);
    // "deep" is asked about only once "compact" is in.
    CCustomViewData* pDeep = deep.GetCustomViewData({QStringLiteral("compact"), QStringLiteral("deep")});
    QVERIFY(pDeep != pCompact && pDeep != pPlain.data());
    // Both files set "k"; the value of compact.xml holds over that of deep.xml, which it includes.
    QCOMPARE(pDeep->GetSetting(QStringLiteral("k")), QStringLiteral("compact"));

    // A reload: once one holder let it go, no set finds the old parse; a
    // holder not yet cleared keeps it until it is.
    QVERIFY(WriteFile(Path("view.xml"), "<viewdata version='1.0' w='400' h='200'/>"));
    first.Clear();
    CCustomViewBuilder later(first);
    CCustomViewData* pReloaded = later.GetCustomViewData({QStringLiteral("7x0")});
    QVERIFY(pReloaded != pPlain.data());
    QCOMPARE(pReloaded->GetSize(), QSize(400, 200));
    // The ids differ from the first request, but a builder that still holds a document ignores
    // them.
    QCOMPARE(alike.GetCustomViewData({}), pPlain.data());
    alike.Clear();
    // The new view.xml has no includes and asks about no id, so "6x0" and "7x0" agree and share
    // the parse made through later.
    QCOMPARE(alike.GetCustomViewData({QStringLiteral("6x0")}), pReloaded);
    RunDeferredDeletes();
    QVERIFY(!pPlain);
}

// Every view holds copies of its theme's builders: the copies of one builder
// share one parse per element set, until a reload retires it.
void TestThemeBuilder::layoutDocumentSharedByCopies()
{
    QVERIFY(WriteFile(Path("view.xml"), "<viewdata version='1.0' w='300' h='200'>"
                                        "<elements id='six'><txt alias='s' x='6' y='6' w='10' h='10'/></elements>"
                                        "</viewdata>"));
    auto pFirst = std::make_unique<CCustomViewBuilder>(Path("view.xml"), QSize(1024, 768));
    auto pCopy = std::make_unique<CCustomViewBuilder>(*pFirst);
    CCustomViewBuilder otherSet(*pFirst);
    // Made from the path instead of by copying, so it has no tie to the others although path and
    // size are equal.
    CCustomViewBuilder unrelated(Path("view.xml"), QSize(1024, 768));

    QPointer<CCustomViewData> pShared = pFirst->GetCustomViewData({});
    QVERIFY(pShared);
    QCOMPARE(pCopy->GetCustomViewData({}), pShared.data());
    CCustomViewData* pSix = otherSet.GetCustomViewData({QStringLiteral("six")});
    QVERIFY(pSix != pShared.data());
    // The text "s" lies in a block with the id "six", so only the parse made with that id contains
    // it.
    QVERIFY(pSix->GetTextData(QStringLiteral("s")));
    QVERIFY(!pShared->GetTextData(QStringLiteral("s")));
    // A builder of another load of the theme parses for itself.
    QVERIFY(unrelated.GetCustomViewData({}) != pShared.data());

    // A reload: the first copy reads the file again, the other keeps the
    // old parse until it is cleared too, then takes the new one.
    QVERIFY(WriteFile(Path("view.xml"), "<viewdata version='1.0' w='400' h='200'/>"));
    pFirst->Clear();
    QPointer<CCustomViewData> pReloaded = pFirst->GetCustomViewData({});
    QVERIFY(pReloaded != pShared);
    QCOMPARE(pReloaded->GetSize(), QSize(400, 200));
    QCOMPARE(pCopy->GetCustomViewData({}), pShared.data());
    RunDeferredDeletes();
    // Retired by the first builder but still held by the copy, so running the deletions must not
    // destroy it.
    QVERIFY(pShared);
    pCopy->Clear();
    QCOMPARE(pCopy->GetCustomViewData({}), pReloaded.data());
    RunDeferredDeletes();
    QVERIFY(!pShared);

    // The document goes with the last builder holding it.
    pFirst.reset();
    RunDeferredDeletes();
    QVERIFY(pReloaded);
    pCopy.reset();
    RunDeferredDeletes();
    QVERIFY(!pReloaded);
}

// The main function made here sets up the application object that widgets need. The class is
// declared in a .cpp file, so its moc output has to be included below the declaration.
QTEST_MAIN(TestThemeBuilder)
#include "tst_themebuilder.moc"
