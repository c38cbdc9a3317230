// The designer window: opened only by the developer's local trigger, it
// takes the core's pages and then the plug-ins' under their names, and no
// page is left without an owner when nobody takes it.
#include "CApplication.h"
#include "CDesignerWindow.h"
#include "CManInTheMiddle.h"
#include "CMediatorFixture.h"
#include "SignalHelpers.h"
#include "Tags.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {
// Drives the mediator in-process and checks which designer pages come into being, who holds them
// and when they die. A QSignalSpy on signal_AddEvent records what the core announces,
// AnnouncedPages picks the page events out of it, and StandInPage looks for the plug-in's page
// among the application's widgets, because that page is not among the announced ones. The cases
// share one fixture and the process-wide KV_DESIGNER_PAGES variable, so init and cleanup bring
// both back to a known state around each case. The spy has to exist before the trigger, or the
// announcements are missed.
const QString StandInName = QString::fromUtf8("Stand-in \xC3\xBC");

// The pages the core announced through the spy, guarded.
QList<QPointer<QWidget>> AnnouncedPages(const QSignalSpy& spy, QList<QByteArray>* pNames = nullptr)
{
    // QPointer turns null when its widget is deleted, so the lists returned here can later prove a
    // deletion without touching freed memory. An event whose object is gone or is no widget still
    // adds a null entry, which keeps the pages and the names at matching indexes.
    QList<QPointer<QWidget>> pages;
    for (const QList<QVariant>& args : spy) {
        const CEvent e = args.at(0).value<CEvent>();
        if (e.Tag1() != KvTag("DESI") || e.Tag2() != KvTag("ADDW"))
            continue;
        pages << QPointer<QWidget>(qobject_cast<QWidget*>(e.object.data()));
        if (pNames)
            *pNames << e.data;
    }
    return pages;
}

// The stand-in plug-in's page, wherever it is.
QWidget* StandInPage()
{
    // Searches allWidgets rather than the window's children, so a page left without a parent or
    // never shown is found too.
    for (QWidget* pWidget : QApplication::allWidgets()) {
        if (pWidget->objectName() == QLatin1String("W_StandInDesignerPage"))
            return pWidget;
    }
    return nullptr;
}

// Holds the developer variable for one scope. The destructor removes it rather than restoring an
// earlier value, so these objects must not be nested.
class CDeveloperMode
{
public:
    explicit CDeveloperMode(bool on)
    {
        if (on)
            qputenv("KV_DESIGNER_PAGES", "1");
        else
            qunsetenv("KV_DESIGNER_PAGES");
    }
    ~CDeveloperMode() { qunsetenv("KV_DESIGNER_PAGES"); }
};
} // namespace

class TestDesignerWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void switchOnTheCommandLine_data();
    void switchOnTheCommandLine();
    void pagesArriveInOrderUnderTheirNames();
    void nothingBuiltWithoutTheTrigger_data();
    void nothingBuiltWithoutTheTrigger();
    void aSecondTriggerReplacesThePages();
    void pagesNobodyTakesAreDeleted_data();
    void pagesNobodyTakesAreDeleted();

private:
    std::unique_ptr<CMediatorFixture> m_pFixture;
};

void TestDesignerWindow::initTestCase()
{
    m_pFixture.reset(new CMediatorFixture);
    QVERIFY(m_pFixture->IsValid());
}

void TestDesignerWindow::init()
{
    if (!m_pFixture->Mediator())
        QVERIFY(m_pFixture->StartMediator());
    // The journal outlives a single case; without this, a "designer page" entry from an earlier
    // case would satisfy or break a later check.
    CMediatorFixture::ClearJournal();
}

void TestDesignerWindow::cleanup()
{
    qunsetenv("KV_DESIGNER_PAGES");
    CDesignerWindow::Destroy();
    SpinEventLoop();
    QVERIFY(!StandInPage());
}

void TestDesignerWindow::switchOnTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("requested");

    QTest::newRow("program alone") << QStringList{"main"} << false;
    QTest::newRow("switch") << QStringList{"main", "--designer"} << true;
    QTest::newRow("switch among others") << QStringList{"main", "-x", "--designer", "y"} << true;
    // The first argument is the program's own name and does not count, even when it equals the
    // switch.
    QTest::newRow("switch as the program's name") << QStringList{"--designer"} << false;
    QTest::newRow("longer word") << QStringList{"main", "--designers"} << false;
    QTest::newRow("other case") << QStringList{"main", "--Designer"} << false;
}

void TestDesignerWindow::switchOnTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, requested);
    QCOMPARE(CApplication::DesignerRequested(arguments), requested);
}

void TestDesignerWindow::pagesArriveInOrderUnderTheirNames()
{
    CDeveloperMode mode(true);
    QSignalSpy events(m_pFixture->Mediator(), &CManInTheMiddle::signal_AddEvent);
    m_pFixture->Mediator()->OpenDesignerWindow();
    CDesignerWindow* pWindow = CDesignerWindow::Instance();
    QVERIFY(pWindow);
    QVERIFY(pWindow->isVisible());
    const QStringList expected{"Connection", "ManInTheMiddle", "Themes", StandInName};
    // The plug-in's page arrives after the trigger has returned, hence the wait of up to 10 s for
    // all four names in this order.
    QTRY_COMPARE_WITH_TIMEOUT(pWindow->PageNames(), expected, 10000);

    // Byte for byte: a u16 count of the name's UTF-8 bytes, then the bytes.
    QList<QByteArray> names;
    const QList<QPointer<QWidget>> pages = AnnouncedPages(events, &names);
    // The count is stored low byte first: "Connection" has 10 bytes, so 0A 00 and 12 bytes in all.
    // The explicit length is needed because the zero byte would otherwise end the string, and the
    // literal is split so that the C is not read as part of the hex escape.
    QCOMPARE(names, (QList<QByteArray>{QByteArray("\x0A\x00" "Connection", 12),
                                       QByteArray("\x0E\x00" "ManInTheMiddle", 16),
                                       QByteArray("\x06\x00" "Themes", 8)}));
    for (const QList<QVariant>& args : events) {
        const CEvent e = args.at(0).value<CEvent>();
        QCOMPARE(e.moduleID, quint8(0));
        QCOMPARE(e.targetID, quint32(0));
    }
    const QStringList forms{"W_ConnectionDesignerPage", "W_ManInTheMiddleDesignerPage", "W_ThemesDesignerPage"};
    for (int i = 0; i < pages.size(); ++i) {
        QVERIFY(pages.at(i));
        QCOMPARE(pages.at(i)->objectName(), forms.at(i));
        QCOMPARE(pWindow->Page(expected.at(i)), pages.at(i).data());
        QVERIFY(pWindow->isAncestorOf(pages.at(i)));
    }
    QCOMPARE(pWindow->Page(StandInName), StandInPage());
    QVERIFY(StandInPage() && pWindow->isAncestorOf(StandInPage()));
}

void TestDesignerWindow::nothingBuiltWithoutTheTrigger_data()
{
    QTest::addColumn<bool>("developer");
    QTest::addColumn<bool>("fromServer");
    QTest::addColumn<bool>("openWindow");

    // The rows separate the two conditions: here the request is local and only the variable is
    // missing, while in the next row the variable is set and only the server origin stands in the
    // way.
    QTest::newRow("window asked for, developer mode off") << false << false << true;
    QTest::newRow("server packet, developer mode on") << true << true << false;
    QTest::newRow("server packet, developer mode off") << false << true << false;
}

void TestDesignerWindow::nothingBuiltWithoutTheTrigger()
{
    QFETCH(bool, developer);
    QFETCH(bool, fromServer);
    QFETCH(bool, openWindow);

    CDeveloperMode mode(developer);
    QSignalSpy events(m_pFixture->Mediator(), &CManInTheMiddle::signal_AddEvent);
    if (openWindow)
        m_pFixture->Mediator()->OpenDesignerWindow();
    CEvent request("P2ME", "DESI");
    if (fromServer)
        request.origin = EEventOrigin::Server;
    m_pFixture->Feed(request);
    // The checks below are for things that must not happen, so the request first gets its chance
    // to be handled; checked at once, they would pass too early.
    m_pFixture->Settle();

    QVERIFY(!CDesignerWindow::Instance());
    QVERIFY(AnnouncedPages(events).isEmpty());
    QVERIFY(!CMediatorFixture::Journal().contains(QStringLiteral("designer page")));
    QVERIFY(!StandInPage());
}

void TestDesignerWindow::aSecondTriggerReplacesThePages()
{
    CDeveloperMode mode(true);
    QSignalSpy events(m_pFixture->Mediator(), &CManInTheMiddle::signal_AddEvent);
    m_pFixture->Mediator()->OpenDesignerWindow();
    CDesignerWindow* pWindow = CDesignerWindow::Instance();
    QTRY_COMPARE_WITH_TIMEOUT(pWindow->PageNames().size(), 4, 10000);
    const QList<QPointer<QWidget>> first = AnnouncedPages(events);
    QPointer<QWidget> firstStandIn = StandInPage();
    QCOMPARE(first.size(), 3);
    // Only the announcements of the second trigger may count below. The first pages stay reachable
    // through the guarded copies taken before.
    events.clear();

    m_pFixture->Mediator()->OpenDesignerWindow();
    QCOMPARE(CDesignerWindow::Instance(), pWindow);
    // StandInPage returns the first match, so the old page must be gone before the search at the
    // end can vouch for the new one.
    QTRY_VERIFY_WITH_TIMEOUT(!firstStandIn, 10000);
    for (const QPointer<QWidget>& page : first)
        QTRY_VERIFY(!page);
    const QList<QPointer<QWidget>> second = AnnouncedPages(events);
    QCOMPARE(second.size(), 3);
    QCOMPARE(pWindow->PageNames(), (QStringList{"Connection", "ManInTheMiddle", "Themes", StandInName}));
    QCOMPARE(pWindow->Page(QStringLiteral("Themes")), second.at(2).data());
    QVERIFY(StandInPage());
}

void TestDesignerWindow::pagesNobodyTakesAreDeleted_data()
{
    QTest::addColumn<bool>("windowOpened");

    // Nobody registered: the dispatcher finds no one to hand them to.
    QTest::newRow("no window was ever opened") << false;
    // Registered, but the window went before the pages reached it.
    QTest::newRow("window gone before they arrive") << true;
}

void TestDesignerWindow::pagesNobodyTakesAreDeleted()
{
    QFETCH(bool, windowOpened);

    // Developer mode is on in both rows, so the pages really are built and only a taker is
    // missing.
    CDeveloperMode mode(true);
    // A fresh core: no registration left from an earlier case.
    QVERIFY(m_pFixture->StartMediator());
    QSignalSpy events(m_pFixture->Mediator(), &CManInTheMiddle::signal_AddEvent);
    if (windowOpened) {
        m_pFixture->Mediator()->OpenDesignerWindow();
        // Destroyed straight after the trigger, with no turn of the event loop between, so that
        // the pages are still under way.
        CDesignerWindow::Destroy();
    } else {
        // A local request while no window exists, such as a plug-in's.
        m_pFixture->Mediator()->SendEvent(CEvent("P2ME", "DESI"));
    }
    QVERIFY(CMediatorFixture::WaitForJournal(QStringLiteral("designer page")));
    m_pFixture->Settle();

    const QList<QPointer<QWidget>> pages = AnnouncedPages(events);
    // Shows that three pages were announced; with an empty list the loop below would pass without
    // checking anything.
    QCOMPARE(pages.size(), 3);
    for (const QPointer<QWidget>& page : pages)
        QTRY_VERIFY(!page);
    QTRY_VERIFY(!StandInPage());
    QVERIFY(!CDesignerWindow::Instance());
}

// Supplies main with a QApplication, which the widgets need. The moc include follows because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDesignerWindow)
#include "tst_designerwindow.moc"
