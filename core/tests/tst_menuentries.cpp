// The core's main-menu entries: which menus reach the menu bar for the
// configured links, the entries' order and web links, visibility by login
// state, the options entry's parent widget, the personal folder and log-out.
#include "CAction.h"
#include "CCasinoInfo.h"
#include "CConfig.h"
#include "CDynamicWidget.h"
#include "CInfoDialogController.h"
#include "CManInTheMiddle.h"
#include "CMediatorFixture.h"
#include "CMenu.h"
#include "CMenuEntriesHandler.h"
#include "CMenuManager.h"
#include "COptionsDialogManager.h"
#include "CTestStores.h"
#include "CUiViewController.h"
#include "CUserInfo.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Every link a menu entry depends on, with its web-link id.
const QList<QPair<QString, quint32>> MenuLinks = {
    {"link_gotomyaccount", 31},         {"link_deposit", 1},
    {"link_cashout", 2},                {"link_cashier", 3},
    {"link_myaccount_changeemail", 33}, {"link_myaccount_changepwd", 32},
    {"link_upgradeaccount", 34},        {"link_myaccount_hhoverview", 35},
    {"link_gamerules_general", 6},      {"link_gamerules_holdem", 7},
    {"link_gamerules_omaha", 8},        {"link_gamerules_omaha_hilo", 9},
    {"link_gamerules_7card", 10},       {"link_gamerules_tournaments", 11},
    {"link_news_newsletter", 12},       {"link_news_newsletterarchiv", 13},
    {"link_news_tournaments", 14},      {"link_playerclub", 15},
    {"link_playerclub_conditions", 16}, {"link_tellafriend", 17},
    {"link_tellafriend_conditions", 18}, {"link_aboutus_terms", 19},
    {"link_aboutus_licence", 20},       {"link_aboutus_security", 21},
    {"link_aboutus_privacy", 22},       {"link_aboutus_fairgames", 23},
    {"link_mailto", 24},                {"link_help_contactus", 25},
    {"link_help_sitemap", 26},          {"link_help_faq", 27},
    {"link_community_login", 28},       {"link_community_forum", 29},
    {"link_community_events", 30},
};

// Keeps the order of the table above. The menus do not follow it everywhere, so tests spell out
// the expected entry order themselves.
QStringList AllLinks()
{
    QStringList keys;
    for (const auto& link : MenuLinks)
        keys << link.first;
    return keys;
}

QStringList MenuBarNames()
{
    QStringList names;
    for (QAction* pEntry : CMenuManager::GetInstance()->GetMenuBar()->actions()) {
        // A bar action without a menu, or with a plain QMenu, gives null in the cast and is left
        // out, so the result holds only CMenu names, from first to last.
        if (auto* pMenu = qobject_cast<CMenu*>(pEntry->menu()))
            names << pMenu->GetName();
    }
    return names;
}

// An unregistered menu gives an empty list, the same as a menu without CAction entries. A test
// that must tell the two apart has to ask GetMenu itself.
QList<CAction*> Entries(const QString& menu)
{
    QList<CAction*> entries;
    if (CMenu* pMenu = CMenuManager::GetInstance()->GetMenu(menu)) {
        for (QAction* pAction : pMenu->actions()) {
            if (auto* pEntry = qobject_cast<CAction*>(pAction))
                entries << pEntry;
        }
    }
    return entries;
}

QStringList Keys(const QString& menu, bool visibleOnly = false)
{
    QStringList keys;
    for (CAction* pEntry : Entries(menu)) {
        // isVisible on an action is its own flag and does not depend on the menu being open, so
        // visibility can be checked without showing a menu.
        if (!visibleOnly || pEntry->isVisible())
            keys << pEntry->GetTranslationKey();
    }
    return keys;
}

// Returns the first entry with this key, or null. Callers check the pointer before they trigger
// it.
CAction* Entry(const QString& menu, const QString& key)
{
    for (CAction* pEntry : Entries(menu)) {
        if (pEntry->GetTranslationKey() == key)
            return pEntry;
    }
    return nullptr;
}

// Records what would go to the system's browser or file manager.
class CUrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls the handler by method name with the URL as its argument, so this must
    // remain a slot named as in the setUrlHandler call.
    void open(const QUrl& url) { urls << url; }
};
} // namespace

class TestMenuEntries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void menuBarOrder_data();
    void menuBarOrder();
    void entriesInTableOrder();
    void tellAFriendTitle_data();
    void tellAFriendTitle();
    void linkEntriesRequestTheirPages_data();
    void linkEntriesRequestTheirPages();
    void accountEntriesFollowTheLoginState();
    void optionsEntryTakesOnlyALiveWidget();
    void personalFolder();
    void logoutEndsTheProgram_data();
    void logoutEndsTheProgram();
    void infoEntryOpensOneDialog();
    void nothingWithoutTheStandardMenus();

private:
    // Writes the links (every other menu link empty), then builds the menus
    // afresh with a new configuration and menu registry.
    void Build(const QStringList& links, bool logout = false);
    // The same, but keeps menus built by the same call before.
    void BuildOnce(const QStringList& links);

    std::unique_ptr<CMediatorFixture> m_pFixture;
    // Held by the test object and not by Build, so that the handler is still alive when a test
    // triggers one of its entries.
    std::unique_ptr<CMenuEntriesHandler> m_pHandler;
    // The links of the last BuildOnce call. They describe the present menus only while m_bKept is
    // true.
    QStringList m_listKeptLinks;
    // Build clears this first and BuildOnce sets it last, so menus from a direct Build call are
    // never taken for kept ones, even with equal links.
    bool m_bKept = false;
};

void TestMenuEntries::initTestCase()
{
    m_pFixture.reset(new CMediatorFixture);
    QVERIFY(m_pFixture->IsValid());
}

void TestMenuEntries::init()
{
    if (!m_pFixture->Mediator())
        QVERIFY(m_pFixture->StartMediator());
    // An empty name means logged out, so each test starts from that state whatever the one before
    // did.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    // Let whatever the start and the log-out cause run its course first, then empty the record, so
    // that a test sees only packets it caused itself.
    m_pFixture->Settle();
    m_pFixture->sent.clear();
}

void TestMenuEntries::cleanup()
{
    // Tests may leave the info dialog or a question box open. A box left on screen could be found
    // by the next test's search through the top-level windows.
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        if (pWindow->isVisible())
            pWindow->close();
    }
    SpinEventLoop();
    // Stopping a mediator that is shutting down makes init start a new one for the next test.
    if (m_pFixture->Mediator() && m_pFixture->Mediator()->IsShuttingDown())
        m_pFixture->StopMediator();
}

void TestMenuEntries::cleanupTestCase()
{
    m_pFixture.reset();
}

// Meant for data-driven tests: the 33 rows of linkEntriesRequestTheirPages share one set of menus
// instead of writing the database and rebuilding for each row. Use it only where a test leaves the
// menus as it found them.
void TestMenuEntries::BuildOnce(const QStringList& links)
{
    if (m_bKept && m_pHandler && links == m_listKeptLinks)
        return;
    Build(links);
    m_listKeptLinks = links;
    m_bKept = true;
}

void TestMenuEntries::Build(const QStringList& links, bool logout)
{
    m_bKept = false;
    // The old handler goes before the menu registry it filled is destroyed.
    m_pHandler.reset();
    QStringList statements;
    QList<QVariantList> values;
    // Statements and value lists run in parallel, one list for each statement. With only
    // link_deposit wanted, the 33 table entries give 33 deletes and one insert, so both lists hold
    // 34 items. Deleting first keeps a link from an earlier Build from surviving or being stored
    // twice.
    for (const auto& link : MenuLinks) {
        statements << QStringLiteral("DELETE FROM tbl_config WHERE COV_cKey = ?");
        values << QVariantList{link.first};
        if (links.contains(link.first)) {
            statements << QStringLiteral("INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)");
            values << QVariantList{link.first, QString(QStringLiteral("https://room.test/") + link.first)};
        }
    }
    QVERIFY(TestStores::Exec(Pathes::ConfigDB(), statements, values));
    // Both singletons must go after the database is written and before the handler is made.
    // Otherwise the menus would be built from the old links, or be added to the ones already
    // there.
    CConfig::DestroyInstance();
    CMenuManager::DestroyInstance();
    SpinEventLoop();
    CConfig::GetInstance();
    // The handler gets no parent, as the unique_ptr alone owns it.
    m_pHandler.reset(new CMenuEntriesHandler(nullptr));
    m_pHandler->CreateMenuEntries();
    // Log-out is a separate step after the other entries, which is why LOGOUT comes last in the
    // account menu.
    if (logout)
        m_pHandler->CreateLogoutMenuEntry();
}

void TestMenuEntries::menuBarOrder_data()
{
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("bar");
    // Menus that must exist in the registry although they are missing from the bar.
    QTest::addColumn<QStringList>("registered");

    // With every link set, the news menu is still only registered, while the game rules menu is on
    // the bar.
    QTest::newRow("every link") << AllLinks()
                                << QStringList{"MENU_MYACCOUNT", "MENU_OPTIONS", "MENU_GAMERULES", "TAF_PC",
                                               "ABOUT_US", "HELP", "SPECIAL"}
                                << QStringList{"NEWS_AND_EVENTS"};
    // Without links the game rules menu exists but stays off the bar. The next rows show that a
    // community link does not change this, while a single rule link brings it onto the bar.
    QTest::newRow("no link") << QStringList() << QStringList{"MENU_MYACCOUNT", "MENU_OPTIONS", "HELP"}
                             << QStringList{"MENU_GAMERULES"};
    QTest::newRow("one community link")
        << QStringList{"link_community_forum"} << QStringList{"MENU_MYACCOUNT", "MENU_OPTIONS", "HELP", "SPECIAL"}
        << QStringList{"MENU_GAMERULES"};
    QTest::newRow("one rule") << QStringList{"link_gamerules_7card"}
                              << QStringList{"MENU_MYACCOUNT", "MENU_OPTIONS", "MENU_GAMERULES", "HELP"}
                              << QStringList();
}

void TestMenuEntries::menuBarOrder()
{
    QFETCH(QStringList, links);
    QFETCH(QStringList, bar);
    QFETCH(QStringList, registered);

    Build(links);
    QCOMPARE(MenuBarNames(), bar);
    // Registered but not on the bar.
    for (const QString& name : registered)
        QVERIFY2(CMenuManager::GetInstance()->GetMenu(name), qPrintable(name));
    // These menus depend on links, so one that a row lists neither on the bar nor as registered
    // must not exist at all. For "no link" that covers all four. MENU_GAMERULES is not among them
    // because each row expects it in one of the two lists.
    for (const QString& name : QStringList{"NEWS_AND_EVENTS", "TAF_PC", "ABOUT_US", "SPECIAL"}) {
        if (!bar.contains(name) && !registered.contains(name))
            QVERIFY2(!CMenuManager::GetInstance()->GetMenu(name), qPrintable(name));
    }
    // The info entry needs no link, so the help menu is never empty and keeps its place on the
    // bar.
    if (links.isEmpty())
        QCOMPARE(Keys("HELP"), QStringList{"MENU_INFO"});
}

void TestMenuEntries::entriesInTableOrder()
{
    Build(AllLinks(), true);
    QCOMPARE(Keys("MENU_OPTIONS"), QStringList{"MENU_OPTIONS_DISPLAY"});
    // Keys lists hidden entries too, so the log-in and log-out entries appear together here
    // although they are never visible at the same time. LOGIN_LOGIN, MENU_OPENPERSDIR and LOGOUT
    // have no link behind them.
    QCOMPARE(Keys("MENU_MYACCOUNT"),
             (QStringList{"LOGIN_LOGIN", "MENU_MYACCOUNT_GOTO", "DEPOSIT", "MENU_MAKEACASHOUT", "CASHIER",
                          "VEMAILDLG_CHANGEEMAIL", "MENU_MYACCOUNT_CHANGEPASSWORD", "MENU_MYACCOUNT_UPGRADE",
                          "MENU_MYACCOUNT_HANDHISTORYOVERVIEW", "MENU_OPENPERSDIR", "LOGOUT"}));
    QCOMPARE(Keys("MENU_GAMERULES"),
             (QStringList{"MENU_GAMERULES_GENERAL", "MENU_GAMERULES_HOLDEM", "MENU_GAMERULES_OMAHA",
                          "MENU_GAMERULES_OMAHAHILO", "MENU_GAMERULES_7CARD", "MENU_GAMERULES_TOURNAMENTS"}));
    QCOMPARE(Keys("NEWS_AND_EVENTS"),
             (QStringList{"MENU_NEWSANDEVENTS_NEWS", "MENU_NEWSANDEVENTS_NEWSLETTERARCHIV", "TOURNAMENTS"}));
    QCOMPARE(Keys("TAF_PC"),
             (QStringList{"MENU_TELLAFRIEND_PLAYERCLUB", "MENU_TELLAFRIEND_PLAYERCLUBCONDITIONS",
                          "MENU_TELLAFRIEND_TELLAFRIEND", "MENU_TELLAFRIEND_TELLAFRIENDCONDITIONS"}));
    // The order is the menu's own and not that of the link ids: game fairness (23) stands before
    // privacy (22).
    QCOMPARE(Keys("ABOUT_US"), (QStringList{"MENU_ABOUTUS_TERMS", "MENU_ABOUTUS_LICENCE", "MENU_ABOUTUS_SECURITY",
                                            "MENU_ABOUTUS_GAMEFAIRNESS", "MENU_ABOUTUS_PRIVACY"}));
    QCOMPARE(Keys("HELP"), (QStringList{"MENU_INFO", "MENU_HELP_EMAIL", "MENU_HELP_CONTACTUS", "MENU_HELP_SITEMAP",
                                        "MENU_HELP_FAQ"}));
    QCOMPARE(Keys("SPECIAL"),
             (QStringList{"MENU_COMMUNITY_LOGIN", "MENU_COMMUNITY_FORUM", "MENU_COMMUNITY_EVENTS"}));
}

void TestMenuEntries::tellAFriendTitle_data()
{
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("entries");

    // A lone entry lends its own key to the menu as the title. As soon as a club entry and a
    // friend entry are both present, the general title MENU_TELLAFRIEND is used, even if the
    // friend entry is only the conditions.
    QTest::newRow("player club only") << QStringList{"link_playerclub"} << "MENU_TELLAFRIEND_PLAYERCLUB"
                                      << QStringList{"MENU_TELLAFRIEND_PLAYERCLUB"};
    QTest::newRow("club and friend conditions")
        << QStringList{"link_playerclub", "link_tellafriend_conditions"} << "MENU_TELLAFRIEND"
        << QStringList{"MENU_TELLAFRIEND_PLAYERCLUB", "MENU_TELLAFRIEND_TELLAFRIENDCONDITIONS"};
    QTest::newRow("tell a friend only") << QStringList{"link_tellafriend"} << "MENU_TELLAFRIEND_TELLAFRIEND"
                                        << QStringList{"MENU_TELLAFRIEND_TELLAFRIEND"};
}

void TestMenuEntries::tellAFriendTitle()
{
    QFETCH(QStringList, links);
    QFETCH(QString, title);
    QFETCH(QStringList, entries);

    Build(links);
    CMenu* pMenu = CMenuManager::GetInstance()->GetMenu("TAF_PC");
    QVERIFY(pMenu);
    // Only the title changes with the links. The name TAF_PC, by which the registry finds the
    // menu, stays the same.
    QCOMPARE(pMenu->GetTranslationKey(), title);
    QCOMPARE(Keys("TAF_PC"), entries);
    QVERIFY(MenuBarNames().contains("TAF_PC"));
}

void TestMenuEntries::linkEntriesRequestTheirPages_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("key");
    QTest::addColumn<quint32>("link");

    // The ids are written out again instead of being taken from MenuLinks, so each row ties an
    // entry's key to the id it must request.
    const QList<std::tuple<const char*, const char*, quint32>> rows = {
        {"MENU_MYACCOUNT", "MENU_MYACCOUNT_GOTO", 31},
        {"MENU_MYACCOUNT", "DEPOSIT", 1},
        {"MENU_MYACCOUNT", "MENU_MAKEACASHOUT", 2},
        {"MENU_MYACCOUNT", "CASHIER", 3},
        {"MENU_MYACCOUNT", "VEMAILDLG_CHANGEEMAIL", 33},
        {"MENU_MYACCOUNT", "MENU_MYACCOUNT_CHANGEPASSWORD", 32},
        {"MENU_MYACCOUNT", "MENU_MYACCOUNT_UPGRADE", 34},
        {"MENU_MYACCOUNT", "MENU_MYACCOUNT_HANDHISTORYOVERVIEW", 35},
        {"MENU_GAMERULES", "MENU_GAMERULES_GENERAL", 6},
        {"MENU_GAMERULES", "MENU_GAMERULES_HOLDEM", 7},
        {"MENU_GAMERULES", "MENU_GAMERULES_OMAHA", 8},
        {"MENU_GAMERULES", "MENU_GAMERULES_OMAHAHILO", 9},
        {"MENU_GAMERULES", "MENU_GAMERULES_7CARD", 10},
        {"MENU_GAMERULES", "MENU_GAMERULES_TOURNAMENTS", 11},
        {"NEWS_AND_EVENTS", "MENU_NEWSANDEVENTS_NEWS", 12},
        {"NEWS_AND_EVENTS", "MENU_NEWSANDEVENTS_NEWSLETTERARCHIV", 13},
        {"NEWS_AND_EVENTS", "TOURNAMENTS", 14},
        {"TAF_PC", "MENU_TELLAFRIEND_PLAYERCLUB", 15},
        {"TAF_PC", "MENU_TELLAFRIEND_PLAYERCLUBCONDITIONS", 16},
        {"TAF_PC", "MENU_TELLAFRIEND_TELLAFRIEND", 17},
        {"TAF_PC", "MENU_TELLAFRIEND_TELLAFRIENDCONDITIONS", 18},
        {"ABOUT_US", "MENU_ABOUTUS_TERMS", 19},
        {"ABOUT_US", "MENU_ABOUTUS_LICENCE", 20},
        {"ABOUT_US", "MENU_ABOUTUS_SECURITY", 21},
        {"ABOUT_US", "MENU_ABOUTUS_GAMEFAIRNESS", 23},
        {"ABOUT_US", "MENU_ABOUTUS_PRIVACY", 22},
        {"HELP", "MENU_HELP_EMAIL", 24},
        {"HELP", "MENU_HELP_CONTACTUS", 25},
        {"HELP", "MENU_HELP_SITEMAP", 26},
        {"HELP", "MENU_HELP_FAQ", 27},
        {"SPECIAL", "MENU_COMMUNITY_LOGIN", 28},
        {"SPECIAL", "MENU_COMMUNITY_FORUM", 29},
        {"SPECIAL", "MENU_COMMUNITY_EVENTS", 30},
    };
    // The key doubles as the row name, which works because no key occurs twice. The C strings fit
    // the QString columns because Qt Test turns a const char* into a QString when it is streamed
    // into a row.
    for (const auto& row : rows)
        QTest::newRow(std::get<1>(row)) << std::get<0>(row) << std::get<1>(row) << std::get<2>(row);
}

void TestMenuEntries::linkEntriesRequestTheirPages()
{
    QFETCH(QString, menu);
    QFETCH(QString, key);
    QFETCH(quint32, link);

    BuildOnce(AllLinks());
    CAction* pEntry = Entry(menu, key);
    QVERIFY(pEntry);
    // Building the menus may have sent something, so the record is emptied right before the
    // trigger.
    m_pFixture->sent.clear();
    // Each row must cause a request of its own, so nothing remembered from an earlier row may
    // stand in for it.
    m_pFixture->Mediator()->ForgetWebSessions();
    pEntry->trigger();
    m_pFixture->Settle();
    QCOMPARE(m_pFixture->sent.size(), 1);
    // The whole packet is compared, not just the id: an LGIN packet with one sub-block, the tag
    // RWID followed by the link id as a 32-bit number, so DEPOSIT must carry 1. Hex makes a
    // mismatch readable in the log.
    QCOMPARE(m_pFixture->sent.at(0).toHex(), TestPacket("LGIN", 0, 0).Sub(Bytes().Tag("RWID").U32(link)).Build().toHex());
}

void TestMenuEntries::accountEntriesFollowTheLoginState()
{
    Build({"link_deposit", "link_cashier"}, true);
    CMenu* pMenu = CMenuManager::GetInstance()->GetMenu("MENU_MYACCOUNT");
    QVERIFY(pMenu);

    // The entries' visibility is brought up to date on this signal. Emitting it by hand does the
    // same as opening the menu, without a popup on screen.
    emit pMenu->aboutToShow();
    QCOMPARE(Keys("MENU_MYACCOUNT", true), QStringList{"LOGIN_LOGIN"});

    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("player"));
    // Nothing changes before the menu opens again.
    QCOMPARE(Keys("MENU_MYACCOUNT", true), QStringList{"LOGIN_LOGIN"});
    emit pMenu->aboutToShow();
    // The log-in entry gives way to the other four. DEPOSIT and CASHIER are here because their
    // links were set, the personal folder and log-out without any link.
    QCOMPARE(Keys("MENU_MYACCOUNT", true),
             (QStringList{"DEPOSIT", "CASHIER", "MENU_OPENPERSDIR", "LOGOUT"}));

    CUserInfo::GetInstance()->SetLoggedIn(QString());
    emit pMenu->aboutToShow();
    QCOMPARE(Keys("MENU_MYACCOUNT", true), QStringList{"LOGIN_LOGIN"});
    // The other menus' entries never hide.
    QCOMPARE(Keys("HELP", true), QStringList{"MENU_INFO"});
}

void TestMenuEntries::optionsEntryTakesOnlyALiveWidget()
{
    Build({});
    CMenu* pMenu = CMenuManager::GetInstance()->GetMenu("MENU_OPTIONS");
    CAction* pEntry = Entry("MENU_OPTIONS", "MENU_OPTIONS_DISPLAY");
    QVERIFY(pMenu && pEntry);
    // The spy stands in for the dialog: its first argument is the widget the options dialog would
    // get as parent.
    QSignalSpy shows(COptionsDialogManager::GetInstance(), &COptionsDialogManager::signal_ShowDialog);

    auto pHost = std::make_unique<QWidget>();
    // The widget travels as a parameter of the menu, and the entry uses it when triggered. It has
    // to be wrapped by WidgetParameterValue, as the last case below shows.
    pMenu->AddParameter(CMenuEntriesHandler::WidgetParameter, CMenuEntriesHandler::WidgetParameterValue(pHost.get()));
    pEntry->trigger();
    QCOMPARE(shows.size(), 1);
    QCOMPARE(shows.at(0).at(0).value<QWidget*>(), pHost.get());

    // The host is gone: no stale address reaches the dialog.
    pHost.reset();
    // The parameter is left as it was, so the entry now meets a value whose widget has been
    // deleted. The dialog must still be requested, only without a parent.
    pEntry->trigger();
    QCOMPARE(shows.size(), 2);
    QCOMPARE(shows.at(1).at(0).value<QWidget*>(), nullptr);

    // A bare number is never turned back into a widget.
    auto pOther = std::make_unique<QWidget>();
    // The number is the address of a living widget, so code that cast it back would deliver pOther
    // and fail the check below instead of crashing.
    pMenu->AddParameter(CMenuEntriesHandler::WidgetParameter, QVariant::fromValue(quint64(quintptr(pOther.get()))));
    pEntry->trigger();
    QCOMPARE(shows.size(), 3);
    QCOMPARE(shows.at(2).at(0).value<QWidget*>(), nullptr);
}

void TestMenuEntries::personalFolder()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    // HOME points to the temporary folder only while the personal path is worked out, then gets
    // its old value back, so the test keeps out of the real home folder.
    qputenv("HOME", QFile::encodeName(home.path()));
    CCasinoInfo::GetInstance()->InitPersonalDirPath();
    qputenv("HOME", oldHome);
    Build({});
    CUrlRecorder recorder;
    // From here on file URLs opened through QDesktopServices go to the recorder and no file
    // manager starts.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    CAction* pEntry = Entry("MENU_MYACCOUNT", "MENU_OPENPERSDIR");
    QVERIFY(pEntry);

    // Nobody is logged in yet, so the entry must open nothing even when triggered directly.
    pEntry->trigger();
    QVERIFY(recorder.urls.isEmpty());

    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("player"));
    const QString path = CCasinoInfo::GetInstance()->GetPersonalDirPath();
    pEntry->trigger();
    // Taken out before the remaining checks, because a failing check returns at once and the
    // recorder is a local object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The added slash makes sure the path lies inside the temporary folder. Without it a neighbour
    // whose name merely begins the same would pass too.
    QVERIFY(path.startsWith(home.path() + QLatin1Char('/')));
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    // Turning the URL back into a path shows that no character was lost or read as a query or
    // fragment on the way.
    QCOMPARE(recorder.urls.at(0).toLocalFile(), path);
}

void TestMenuEntries::logoutEndsTheProgram_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("shutdowns");
    QTest::newRow("yes") << "PB_MBYes" << 1;
    QTest::newRow("no") << "PB_MBNo" << 0;
}

// Log Out ends the program, so it asks first, with the lobby's quit question.
void TestMenuEntries::logoutEndsTheProgram()
{
    QFETCH(QString, answer);
    QFETCH(int, shutdowns);
    Build({}, true);
    CAction* pEntry = Entry("MENU_MYACCOUNT", "LOGOUT");
    QVERIFY(pEntry);
    QSignalSpy shutdown(m_pFixture->Mediator(), &CManInTheMiddle::signal_ShutDown);
    pEntry->trigger();
    // The trigger alone must not end anything. Only the answer to the question may.
    QCOMPARE(shutdown.size(), 0);

    QPushButton* pButton = nullptr;
    QWidget* pBox = nullptr;
    // Sets pButton and pBox for the code below as it searches. When it returns true, both belong
    // to the same visible window.
    const auto findBox = [&] {
        for (QWidget* pWindow : QApplication::topLevelWidgets()) {
            pButton = pWindow->findChild<QPushButton*>(answer);
            if (pWindow->isVisible() && pButton && pButton->isVisibleTo(pWindow)) {
                pBox = pWindow;
                return true;
            }
        }
        return false;
    };
    // The box need not be there when trigger returns, so the search is repeated for up to five
    // seconds. If it never appears the test ends here and the null pointers are not used.
    QTRY_VERIFY_WITH_TIMEOUT(findBox(), 5000);
    QCOMPARE(pBox->windowTitle(), QStringLiteral("Are you sure?"));
    QLabel* pText = pBox->findChild<QLabel*>(QStringLiteral("LB_MBText"));
    QVERIFY(pText);
    QCOMPARE(pText->text(), QStringLiteral("Are you sure you want to quit?"));
    pButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(shutdown.size(), shutdowns, 5000);
    // The first argument is false because log-out ends the program. The restart prompt sends the
    // same signal with true.
    if (shutdowns)
        QCOMPARE(shutdown.at(0).at(0).toBool(), false);
}

void TestMenuEntries::infoEntryOpensOneDialog()
{
    Build({});
    CAction* pEntry = Entry("HELP", "MENU_INFO");
    QVERIFY(pEntry);
    pEntry->trigger();
    pEntry->trigger();
    // The dialogs are children of the mediator, so counting them there shows that the second
    // trigger used the existing one and did not make another.
    const QList<CInfoDialogController*> dialogs = m_pFixture->Mediator()->findChildren<CInfoDialogController*>();
    QCOMPARE(dialogs.size(), 1);
    // The view and its widget are checked first because the wait below follows both pointers on
    // every try.
    QVERIFY(dialogs.at(0)->GetView() && dialogs.at(0)->GetView()->GetDynamicWidget());
    QTRY_VERIFY_WITH_TIMEOUT(dialogs.at(0)->GetView()->GetDynamicWidget()->isVisible(), 10000);
}

void TestMenuEntries::nothingWithoutTheStandardMenus()
{
    // The deposit link gives the second handler an account entry to add, so the missing menu is
    // really put to the test.
    Build({"link_deposit"});
    // Deleting a menu also takes it out of the registry, so GetMenu returns null for it from now
    // on.
    delete CMenuManager::GetInstance()->GetMenu("MENU_MYACCOUNT");
    delete CMenuManager::GetInstance()->GetMenu("MENU_OPTIONS");
    // A second handler works on the same registry while the one from Build is still alive.
    CMenuEntriesHandler handler;
    handler.CreateMenuEntries();
    handler.CreateLogoutMenuEntry();
    QVERIFY(!CMenuManager::GetInstance()->GetMenu("MENU_MYACCOUNT"));
    QVERIFY(!CMenuManager::GetInstance()->GetMenu("MENU_OPTIONS"));
    // One info entry comes from Build and one from the second handler. The count of two shows that
    // the missing menus did not stop it from filling the remaining ones.
    QCOMPARE(Keys("HELP").count("MENU_INFO"), 2);
}

QTEST_MAIN(TestMenuEntries)
#include "tst_menuentries.moc"
