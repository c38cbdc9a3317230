/*
 * Takes a QML display through its life: first load, rebuilds after theme, reload and source
 * changes, context properties whose objects come and go, and closing. NewDisplay() opens a page of
 * a theme written to a temporary folder and notes the host widget, which cleanup() deletes.
 * Loading and rebuilding happen after the call that asks for them, so tests wait for rootObject()
 * or the theme counter, which is 0 before the first page, 1 with it and one higher after each
 * rebuild. Stores and theme are set up once and must outlast the displays.
 */
#include "CConsole.h"
#include "CQMLDisplay.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CThemeReloader.h"
#include "CustomQml.h"
#include "QmlTestTheme.h"
#include "SignalHelpers.h"

#include <QApplication>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Its number shows which object a context name leads to: 5 is the display's own probe, while the
// tests register others with 1, 2 and 9.
class CProbe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ GetValue CONSTANT)

public:
    explicit CProbe(int value, QObject* parent = nullptr) : QObject(parent), m_iValue(value) {}
    int GetValue() const { return m_iValue; }

private:
    int m_iValue;
};

// Registers its probe in the constructor, as the lobbies do, and may keep
// its host widget open.
class CProbeDisplay : public CQMLDisplay
{
public:
    // The probe is a member, so it exists when the constructor body registers it. At the end it is
    // destroyed before the base class, which means the registered object goes while the
    // CQMLDisplay part is still there.
    CProbeDisplay(const QString& source, CThemeContainer* container, bool swallowClose = false)
        : CQMLDisplay(source, container, CustomQml::eQml2), m_Probe(5), m_bSwallowClose(swallowClose)
    {
        RegisterContextProperty(QStringLiteral("Probe"), &m_Probe);
    }

protected:
    // Setting filter and returning true keeps the host open; returning false lets the close go
    // through, after which display and host are deleted. close() checks both.
    bool Event_Close(QEvent*, bool& filter) override
    {
        if (!m_bSwallowClose)
            return false;
        filter = true;
        return true;
    }

private:
    CProbe m_Probe;
    bool m_bSwallowClose;
};

// Without a root object the result is an invalid variant, which converts to 0 or an empty text.
// That makes it fit for polling while a page is being replaced.
QVariant RootProperty(QQuickView* view, const char* name)
{
    return view->rootObject() ? view->rootObject()->property(name) : QVariant();
}
} // namespace

class TestQmlDisplay : public QObject
{
    Q_OBJECT

public:
    // Runs before the application object is created, which is when Qt needs the attribute to be
    // set.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void firstPageOnTheNextTurn();
    void themeChangesRebuild();
    void graphicsDir_data();
    void graphicsDir();
    void sourceChanges();
    void close_data();
    void close();
    void destroyedObjectLeavesQml();
    void registerTwiceKeepsLast();
    void registeredItselfGoesCleanly();
    void themedFilesLoadAtOnce();
    void consoleMessages_data();
    void consoleMessages();

private:
    CProbeDisplay* NewDisplay(const QString& page, bool swallowClose = false);

    std::unique_ptr<CTestInstallation> m_pInstall;
    // Declared before the theme that writes into it, so the folder is removed after the theme is
    // gone.
    QTemporaryDir m_Themes;
    std::unique_ptr<CQmlTestTheme> m_pTheme;
    // Guarded pointers, because a test may delete a host itself; such an entry then reads as null.
    QList<QPointer<QWidget>> m_lHosts;
};

void TestQmlDisplay::initTestCase()
{
    // The installation comes first, then the stores, then the theme. cleanupTestCase() drops the
    // theme first and closes the stores last.
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    QVERIFY(TestStores::OpenAll());
    QVERIFY(m_Themes.isValid());
    m_pTheme.reset(new CQmlTestTheme(m_Themes.path()));
    // The page copies what it sees of its context into root properties, where RootProperty() can
    // read them. probe is -1 if Probe is null; counter and dir are bindings on the display itself.
    QVERIFY(m_pTheme->Write(QStringLiteral("qml2/page.qml"),
                            "import QtQuick 2.3\nItem { property int probe: Probe ? Probe.value : -1\n"
                            "property int counter: Display.themeCounter\nproperty string dir: Display.graphicsDir }\n"));
    QVERIFY(m_pTheme->Write(QStringLiteral("qml2/other.qml"), "import QtQuick 2.3\nItem { property string name: 'other' }\n"));
    QVERIFY(m_pTheme->Write(QStringLiteral("qml2/General/styles/CStyle.qml"),
                            "import QtQml 2.2\nQtObject { property int size: 21 }\n"));
}

void TestQmlDisplay::cleanupTestCase()
{
    // The theme and the two singletons go before the event loop is run, so that events still
    // pending are handled while the stores are open.
    m_pTheme.reset();
    CSettings::DestroyInstance();
    CConfig::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
}

void TestQmlDisplay::cleanup()
{
    // Deleting a null pointer does nothing, so hosts that are already gone need no check of their
    // own.
    for (const QPointer<QWidget>& host : qAsConst(m_lHosts))
        delete host.data();
    m_lHosts.clear();
    SpinEventLoop();
}

// page is a file name in the theme's qml2 folder and is passed on as a file URL. The host is noted
// right away, so it is cleaned up even if the test stops at a failed check.
CProbeDisplay* TestQmlDisplay::NewDisplay(const QString& page, bool swallowClose)
{
    auto* display = new CProbeDisplay(QUrl::fromLocalFile(m_pTheme->GetThemeDir() + QStringLiteral("/qml2/") + page)
                                          .toString(),
                                      m_pTheme.get(), swallowClose);
    m_lHosts << display->GetWidget();
    return display;
}

void TestQmlDisplay::firstPageOnTheNextTurn()
{
    CProbeDisplay* display = NewDisplay(QStringLiteral("page.qml"));
    // Nothing is loaded inside the constructor. This gap gives subclasses and callers the time to
    // register context properties before the page reads them.
    QVERIFY(!display->rootObject());
    QCOMPARE(display->GetThemeCounter(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(display->rootObject(), 5000);
    QCOMPARE(RootProperty(display, "probe").toInt(), 5);
    QCOMPARE(RootProperty(display, "counter").toInt(), 1);
    QCOMPARE(RootProperty(display, "dir").toString(),
             CQMLDisplay::GraphicsDir(m_pTheme->GetThemeDir(), CustomQml::eQml2));
    QCOMPARE(display->rootContext()->contextProperty(QStringLiteral("Display")).value<QObject*>(), display);
}

void TestQmlDisplay::themeChangesRebuild()
{
    CProbeDisplay* display = NewDisplay(QStringLiteral("page.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(display->rootObject(), 5000);
    // Guarded, so that the test can tell a destroyed root object from one that was merely
    // replaced.
    const QPointer<QQuickItem> first = display->rootObject();
    QSignalSpy counter(display, &CQMLDisplay::signal_ThemeCounterChanged);
    // Two signals in a row are not merged: they bring two rebuilds and take the counter from 1 to
    // 3.
    emit m_pTheme->signal_ThemeChanged();
    emit m_pTheme->signal_ThemeChanged();
    QCOMPARE(counter.count(), 0); // nothing inside the signal
    QTRY_COMPARE_WITH_TIMEOUT(counter.count(), 2, 5000);
    QCOMPARE(display->GetThemeCounter(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(RootProperty(display, "counter").toInt(), 3, 5000);
    QVERIFY(!first);
    QCOMPARE(display->source(), QUrl::fromLocalFile(m_pTheme->GetThemeDir() + QStringLiteral("/qml2/page.qml")));

    // The reload signal and the direct call count one rebuild each, 3 + 2 = 5.
    emit CThemeReloader::GetInstance()->signal_ReloadQml();
    display->Reload();
    QTRY_COMPARE_WITH_TIMEOUT(display->GetThemeCounter(), 5, 5000);
}

// The four slashes are a prefix of three and the leading slash of the path /t. The two types also
// differ in the folder below the theme: qml2 itself against pics inside qml.
void TestQmlDisplay::graphicsDir_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("qml2") << int(CustomQml::eQml2) << QStringLiteral("file:////t/qml2");
    QTest::newRow("first lobby") << int(CustomQml::eQml) << QStringLiteral("file:////t/qml/pics");
}

void TestQmlDisplay::graphicsDir()
{
    QFETCH(int, type);
    QFETCH(QString, expected);
    QCOMPARE(CQMLDisplay::GraphicsDir(QStringLiteral("/t"), CustomQml::EQmlType(type)), expected);

    // No page is needed here, so the source is empty.
    auto* display = new CQMLDisplay(QString(), m_pTheme.get(), CustomQml::EQmlType(type));
    m_lHosts << display->GetWidget();
    QSignalSpy spy(display, &CQMLDisplay::signal_GraphicsDirChanged);
    display->UpdateGraphicsDir();
    display->UpdateGraphicsDir();
    // The second call finds the folder unchanged and stays silent: the signal reports a change,
    // not a call.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(display->GetGraphicsDir(), CQMLDisplay::GraphicsDir(m_pTheme->GetThemeDir(), CustomQml::EQmlType(type)));
}

void TestQmlDisplay::sourceChanges()
{
    CProbeDisplay* display = NewDisplay(QStringLiteral("page.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(display->rootObject(), 5000);
    // Setting the source it already has must not rebuild. The event loop is run before the counter
    // is compared, as a rebuild would come later than the call.
    display->SetSource(display->GetSource());
    SpinEventLoop();
    QCOMPARE(display->GetThemeCounter(), 1);

    display->SetSource(QUrl::fromLocalFile(m_pTheme->GetThemeDir() + QStringLiteral("/qml2/other.qml")).toString());
    QTRY_COMPARE_WITH_TIMEOUT(RootProperty(display, "name").toString(), QStringLiteral("other"), 5000);
    QCOMPARE(display->GetThemeCounter(), 2);
    // Later updates keep the new page.
    display->Reload();
    QTRY_COMPARE_WITH_TIMEOUT(display->GetThemeCounter(), 3, 5000);
    QCOMPARE(RootProperty(display, "name").toString(), QStringLiteral("other"));
}

void TestQmlDisplay::close_data()
{
    QTest::addColumn<bool>("swallow");
    QTest::newRow("swallowed by the subclass") << true;
    QTest::newRow("closes and deletes") << false;
}

void TestQmlDisplay::close()
{
    QFETCH(bool, swallow);
    QPointer<CProbeDisplay> display = NewDisplay(QStringLiteral("page.qml"), swallow);
    QPointer<QWidget> host = display->GetWidget();
    host->show();
    QTRY_VERIFY_WITH_TIMEOUT(display->rootObject(), 5000);
    // QWidget::close() returns whether the widget accepted the close, so a swallowed one gives
    // false.
    QCOMPARE(host->close(), !swallow);
    SpinEventLoop();
    // deleteLater() takes effect when its DeferredDelete event is delivered. Sending these events
    // by hand makes sure of that before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(bool(display), swallow);
    QCOMPARE(bool(host), swallow);
}

void TestQmlDisplay::destroyedObjectLeavesQml()
{
    CProbeDisplay* display = NewDisplay(QStringLiteral("page.qml"));
    // Has no parent, so the test decides when it dies.
    auto* gone = new CProbe(9);
    display->RegisterContextProperty(QStringLiteral("Gone"), gone);
    QTRY_VERIFY_WITH_TIMEOUT(display->rootObject(), 5000);
    QCOMPARE(display->rootContext()->contextProperty(QStringLiteral("Gone")).value<QObject*>(), gone);
    delete gone;
    // The name must lead to null straight after the delete, and again after the reload below,
    // which must not bring the old pointer back.
    QCOMPARE(display->rootContext()->contextProperty(QStringLiteral("Gone")).value<QObject*>(), nullptr);
    display->Reload();
    QTRY_COMPARE_WITH_TIMEOUT(display->GetThemeCounter(), 2, 5000);
    QCOMPARE(display->rootContext()->contextProperty(QStringLiteral("Gone")).value<QObject*>(), nullptr);
}

void TestQmlDisplay::registerTwiceKeepsLast()
{
    CProbeDisplay* display = NewDisplay(QStringLiteral("page.qml"));
    CProbe first(1), second(2);
    // The constructor has already registered the display's own probe of 5 under this name, so this
    // is the second of three registrations. All come before the first page is loaded, and the page
    // sees the 2 of the last.
    display->RegisterContextProperty(QStringLiteral("Probe"), &first);
    display->RegisterContextProperty(QStringLiteral("Probe"), &second);
    QTRY_VERIFY_WITH_TIMEOUT(display->rootObject(), 5000);
    QCOMPARE(RootProperty(display, "probe").toInt(), 2);
}

// A display registered under a name of its own goes like any other: its end
// reaches no table of its that is already gone (ASan).
void TestQmlDisplay::registeredItselfGoesCleanly()
{
    QPointer<CProbeDisplay> display = NewDisplay(QStringLiteral("page.qml"));
    // The display is both the registered object and the holder of the registration. QObject
    // announces its destruction from the base destructor, when the members of the derived classes
    // no longer exist, so a handler must not touch them then.
    display->RegisterContextProperty(QStringLiteral("Self"), display.data());
    QTRY_VERIFY_WITH_TIMEOUT(display->rootObject(), 5000);
    delete display.data();
    QVERIFY(display.isNull());
}

// A style asked for with the theme counter is there at once, not after a
// network round.
void TestQmlDisplay::themedFilesLoadAtOnce()
{
    // The page stores the status directly after createComponent() and does not wait for a change,
    // so Ready proves that the file was loaded within the call. The counter is part of the
    // address, which gives each rebuild a new one that the engine has not cached.
    QVERIFY(m_pTheme->Write(QStringLiteral("qml2/styled.qml"),
                            "import QtQuick 2.3\nItem {\n property int status: -1\n property int size: 0\n"
                            " Component.onCompleted: {\n"
                            "  var c = Qt.createComponent('style:/' + Display.themeCounter + '/General/styles/CStyle.qml')\n"
                            "  status = c.status\n"
                            "  if (c.status === Component.Ready) size = c.createObject(null).size\n }\n}\n"));
    CProbeDisplay* display = NewDisplay(QStringLiteral("styled.qml"));
    QTRY_VERIFY_WITH_TIMEOUT(display->rootObject(), 5000);
    QCOMPARE(RootProperty(display, "status").toInt(), 1); // Component.Ready
    QCOMPARE(RootProperty(display, "size").toInt(), 21);
}

// Levels 0, 1 and 2 have a counterpart of their own; a number outside them, such as 7, is logged
// as information.
void TestQmlDisplay::consoleMessages_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("expected");
    QTest::newRow("information") << 0 << int(CConsole::ML_Info);
    QTest::newRow("warning") << 1 << int(CConsole::ML_Warning);
    QTest::newRow("error") << 2 << int(CConsole::ML_Error);
    QTest::newRow("unknown") << 7 << int(CConsole::ML_Info);
}

void TestQmlDisplay::consoleMessages()
{
    QFETCH(int, level);
    QFETCH(int, expected);
    CProbeDisplay* display = NewDisplay(QStringLiteral("page.qml"));
    display->javaScriptConsoleMessage(level, QStringLiteral("hello"), 12, QStringLiteral("page.html"));
    // The newest message is at the end of the list, so it is fetched directly after the call,
    // before something else can be logged.
    const CConsole::SConsoleMessage message = CConsole::GetMessages().constLast();
    QCOMPARE(message.text, QStringLiteral("qml: hello"));
    QCOMPARE(int(message.level), expected);
    QCOMPARE(message.category, CConsole::MC_Script);
    QCOMPARE(message.line, 12);
    QCOMPARE(message.source, QStringLiteral("page.html"));
}

QTEST_MAIN(TestQmlDisplay)
#include "tst_qmldisplay.moc"
