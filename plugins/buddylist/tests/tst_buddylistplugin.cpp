// The buddy-list plug-in as the core loads it: accepted by the plug-in
// manager, its menu entries, the requests it sends byte for byte and the
// internal events of the lobby and the table.
#include "BuddyListModuleFixture.h"
#include "CAction.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "CPlayerLists.h"
#include "CPlayerModel.h"
#include "CUserInfo.h"
#include "MenuDefines.h"

#include <QJsonObject>
#include <QTest>

using namespace BuddyModule;

namespace {
// The nick that counts as the local player. It is compared with exact case, which is why the data
// rows treat "ME" as another player.
const QString Own = QStringLiteral("me");

// Searches by translation key, so the result does not depend on the language in use. The cast
// skips plain QActions such as a sub-menu's own action, and only direct children are searched, not
// the entries inside sub-menus. Returns null for a null menu or a missing key.
CAction* EntryWithKey(CMenu* menu, const QString& key)
{
    if (!menu)
        return nullptr;
    for (QAction* pAction : menu->actions()) {
        auto* pEntry = qobject_cast<CAction*>(pAction);
        if (pEntry && pEntry->GetTranslationKey() == key)
            return pEntry;
    }
    return nullptr;
}

// Finds an entry by position, for the buddy sub-menu, whose entry switches its key between BL_ADD
// and BL_REMOVE. Hidden entries count too, since actions() lists them regardless of visibility.
CAction* FirstEntry(CMenu* menu)
{
    if (!menu)
        return nullptr;
    for (QAction* pAction : menu->actions()) {
        if (auto* pEntry = qobject_cast<CAction*>(pAction))
            return pEntry;
    }
    return nullptr;
}

// An empty nick means logged out.
void LogIn(bool in)
{
    CUserInfo::GetInstance()->SetLoggedIn(in ? Own : QString());
}

// Builds the data of an ADDB or REMB event: a 32-bit length, then the raw bytes, so "bob" becomes
// the number 3 followed by three bytes.
QByteArray EventName(const QByteArray& nick)
{
    return Bytes().U32(quint32(nick.size())).Raw(nick);
}
} // namespace

// Qt Test runs the slots in declaration order and wraps init() and cleanup() around each data row
// as well as each plain test. The menu manager, player models and login are singletons shared by
// all of them, so state left by one row is seen by the next unless it is reset.
class TestBuddyListPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void acceptedByThePluginManager();
    void registersForItsGroup();
    void menus_data();
    void menus();
    void blockChatTogglesTheFlagOnly();
    void noAccountMenuNoEntries();
    void requests_data();
    void requests();
    void accountEntryOpensTheWindow_data();
    void accountEntryOpensTheWindow();
    void openWhileLoggedOutAsksForTheLogin();
    void openTwiceKeepsOneWindowAndSendsNothing();

private:
    CModule m_Module;
    // Borrowed from m_Module and not deleted here. It stays null when loading fails, because
    // QVERIFY then leaves initTestCase() before the assignment.
    CPluginInterface* m_pPlugin = nullptr;
};

void TestBuddyListPlugin::initTestCase()
{
    // Tests open and close windows; without this, closing the last one would ask the application
    // to quit in the middle of the run.
    QApplication::setQuitOnLastWindowClosed(false);
    CEvent::RegisterMetaType();
    QVERIFY(m_Module.Load());
    m_pPlugin = m_Module.Plugin();
    // The menus have to exist before init() calls the plug-in's Init(), which adds its entries to
    // them only if the account menu is there.
    CMenuManager::GetInstance()->CreateStandardMenus();
}

void TestBuddyListPlugin::cleanupTestCase()
{
    // Still reached when initTestCase() failed, hence the null check. The plug-in shuts down
    // before the menus it added entries to are destroyed.
    if (m_pPlugin)
        m_pPlugin->Shutdown();
    CMenuManager::DestroyInstance();
    SpinEventLoop();
}

void TestBuddyListPlugin::init()
{
    // Repeated for each row, since some rows and tests log out.
    LogIn(true);
    CPlayerLists::GetInstance()->ResetBuddyList();
    m_pPlugin->Init();
}

void TestBuddyListPlugin::cleanup()
{
    m_pPlugin->Shutdown();
    SpinEventLoop();
    // Player models are looked up by nick and outlive a row, so a buddy flag set in one row would
    // otherwise change the entry offered in the next.
    for (const char* nick : {"alice", "bob", "carol"})
        CPlayerModel::GetInstance(QLatin1String(nick))->SetBuddy(false);
}

void TestBuddyListPlugin::acceptedByThePluginManager()
{
    // metaData() reads the information embedded in the library file, so this second loader needs
    // no load() call.
    const QJsonObject meta = QPluginLoader(m_Module.Path()).metaData();
    QCOMPARE(meta.value(QStringLiteral("IID")).toString(), QStringLiteral(KESTROVA_PLUGIN_IID));
    QCOMPARE(meta.value(QStringLiteral("className")).toString(), QStringLiteral("CBuddyListInterface"));
    // An empty object is what Q_PLUGIN_METADATA produces when no JSON file is named.
    QVERIFY(meta.value(QStringLiteral("MetaData")).toObject().isEmpty());
    // The version appears twice, as the manager reports it and as the plug-in does; both
    // expectations have to change together.
    QCOMPARE(m_Module.Manager()->GetPluginsVersion().value(QStringLiteral("BuddyList")), 11245u);
    QCOMPARE(m_pPlugin->GetName(), QStringLiteral("BuddyList"));
    QCOMPARE(m_pPlugin->GetAuthor(), QStringLiteral("KESTROVA"));
    QCOMPARE(m_pPlugin->GetDescription(), QStringLiteral(" "));
    QCOMPARE(int(m_pPlugin->GetModuleID()), 3);
    QCOMPARE(m_pPlugin->GetVersion(), 11245u);
}

void TestBuddyListPlugin::registersForItsGroup()
{
    // The spy must exist before RegisterEvents(), as it records only signals emitted after its
    // construction.
    QSignalSpy registered(m_pPlugin, &CPluginInterfaceFunctions::signal_RegisterForEvent);
    m_pPlugin->RegisterEvents();
    QStringList keys;
    for (const QList<QVariant>& arguments : registered)
        keys << arguments.at(0).toString() + QLatin1Char('/') + arguments.at(1).toString();
    // Each string joins the signal's two arguments with a slash, so "M2PE/" means the second one
    // is empty. The order of registration is checked as well.
    QCOMPARE(keys, (QStringList{"M2PE/", "BLST/"}));
}

void TestBuddyListPlugin::menus_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("buddy");
    QTest::addColumn<bool>("account");   // "BL_HEADER" in the account menu
    QTest::addColumn<bool>("subMenu");   // "BUDDYLISTMENU" in the seat menu
    QTest::addColumn<QString>("addRemove"); // the entry's key, empty when hidden
    QTest::addColumn<bool>("block");     // "PLRMENU_BLOCKCHAT" shown

    // The pattern behind the rows: the account entry follows the login alone; the sub-menu and the
    // block entry need a login and a name that is neither empty nor exactly the own nick; the
    // add/remove entry depends only on the name and the buddy flag. That is why logged-out rows
    // still expect "BL_ADD" inside a hidden sub-menu.
    QTest::newRow("logged out, empty seat") << false << "" << false << false << false << "" << false;
    QTest::newRow("logged out, another player") << false << "bob" << false << false << false << "BL_ADD" << false;
    QTest::newRow("logged out, own nick") << false << Own << false << false << false << "BL_ADD" << false;
    QTest::newRow("logged in, empty seat") << true << "" << false << true << false << "" << false;
    QTest::newRow("logged in, another player") << true << "bob" << false << true << true << "BL_ADD" << true;
    QTest::newRow("logged in, another buddy") << true << "bob" << true << true << true << "BL_REMOVE" << true;
    QTest::newRow("logged in, own nick") << true << Own << false << true << false << "BL_ADD" << false;
    QTest::newRow("logged in, own nick as buddy") << true << Own << true << true << false << "BL_REMOVE" << false;
    QTest::newRow("logged in, own nick in other case") << true << "ME" << false << true << true << "BL_ADD" << true;
}

void TestBuddyListPlugin::menus()
{
    QFETCH(bool, loggedIn);
    QFETCH(QString, name);
    QFETCH(bool, buddy);
    QFETCH(bool, account);
    QFETCH(bool, subMenu);
    QFETCH(QString, addRemove);
    QFETCH(bool, block);

    LogIn(loggedIn);
    if (!name.isEmpty())
        CPlayerModel::GetInstance(name)->SetBuddy(buddy);
    CMenuManager* pManager = CMenuManager::GetInstance();
    CMenu* pAccount = pManager->GetMenu(MenuDefines::str_MENU_MYACCOUNT);
    CMenu* pSeat = pManager->GetMenu(QStringLiteral("POKERTABLE_PLAYERMENU"));
    CMenu* pBuddyMenu = pManager->GetMenu(QStringLiteral("BUDDYLISTMENU"));
    QVERIFY(pAccount && pSeat && pBuddyMenu);
    QVERIFY(pSeat->actions().contains(pBuddyMenu->menuAction()));

    // Emitting aboutToShow makes the plug-in refresh its entries without a popup appearing on
    // screen.
    emit pAccount->aboutToShow();
    CAction* pOpen = EntryWithKey(pAccount, QStringLiteral("BL_HEADER"));
    QVERIFY(pOpen);
    QCOMPARE(pOpen->isVisible(), account);

    // The name has to be in place before aboutToShow, which is when the entries are worked out
    // from it.
    pSeat->AddParameter(QStringLiteral("playername"), name);
    emit pSeat->aboutToShow();
    emit pBuddyMenu->aboutToShow();
    QCOMPARE(pBuddyMenu->menuAction()->isVisible(), subMenu);
    CAction* pAddRemove = FirstEntry(pBuddyMenu);
    QVERIFY(pAddRemove);
    QCOMPARE(pAddRemove->isVisible(), !addRemove.isEmpty());
    if (!addRemove.isEmpty()) {
        QCOMPARE(pAddRemove->GetTranslationKey(), addRemove);
        QCOMPARE(pAddRemove->text(), Text(addRemove, QStringLiteral("CORE")));
    }
    CAction* pBlock = EntryWithKey(pSeat, QStringLiteral("PLRMENU_BLOCKCHAT"));
    QVERIFY(pBlock);
    QVERIFY(pBlock->isCheckable());
    QCOMPARE(pBlock->isVisible(), block);
    // The block entry follows the sub-menu in the seat menu.
    QVERIFY(pSeat->actions().indexOf(pBlock) > pSeat->actions().indexOf(pBuddyMenu->menuAction()));
}

void TestBuddyListPlugin::blockChatTogglesTheFlagOnly()
{
    CMenu* pSeat = CMenuManager::GetInstance()->GetMenu(QStringLiteral("POKERTABLE_PLAYERMENU"));
    QVERIFY(pSeat);
    CAction* pBlock = EntryWithKey(pSeat, QStringLiteral("PLRMENU_BLOCKCHAT"));
    QVERIFY(pBlock);
    CPlayerModel* pBob = CPlayerModel::GetInstance(QStringLiteral("bob"));
    // cleanup() resets only buddy flags, so the chat block gets a known start here.
    pBob->SetChatBlock(false);
    pSeat->AddParameter(QStringLiteral("playername"), QStringLiteral("bob"));
    emit pSeat->aboutToShow();
    QVERIFY(!pBlock->isChecked());

    QSignalSpy sent(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    pBlock->trigger();
    QVERIFY(pBob->GetChatBlock());
    // Showing the menu again tests that the check mark matches the stored flag, not just the state
    // the click left on the action.
    emit pSeat->aboutToShow();
    QVERIFY(pBlock->isChecked());
    pBlock->trigger();
    QVERIFY(!pBob->GetChatBlock());
    // Lets queued signals arrive first, so that an empty list really means nothing was sent.
    SpinEventLoop();
    QCOMPARE(Described(sent), QStringList());
}

void TestBuddyListPlugin::noAccountMenuNoEntries()
{
    // Undoes the Init() from init() before its menus go away; the plug-in is then started against
    // a manager without the account menu.
    m_pPlugin->Shutdown();
    CMenuManager::DestroyInstance();
    SpinEventLoop();
    CMenuManager* pManager = CMenuManager::GetInstance();
    delete pManager->GetMenu(MenuDefines::str_MENU_MYACCOUNT);
    QVERIFY(!pManager->GetMenu(MenuDefines::str_MENU_MYACCOUNT));
    m_pPlugin->Init();
    QVERIFY(!pManager->GetMenu(QStringLiteral("BUDDYLISTMENU")));
    QVERIFY(!pManager->GetMenu(QStringLiteral("POKERTABLE_PLAYERMENU")));
    for (CMenu* pMenu : pManager->findChildren<CMenu*>())
        QVERIFY(!EntryWithKey(pMenu, QStringLiteral("BL_HEADER")));
    // Leaves a fresh manager for the tests that follow. cleanup() will call Shutdown() once more
    // after this one, so a repeated Shutdown() must be harmless.
    m_pPlugin->Shutdown();
    CMenuManager::DestroyInstance();
    SpinEventLoop();
    CMenuManager::GetInstance();
}

void TestBuddyListPlugin::requests_data()
{
    QTest::addColumn<QString>("how");   // "ADDB", "REMB", "menu" or "server ADDB"
    QTest::addColumn<QByteArray>("data"); // the event's data, or the menu's name (UTF-8)
    QTest::addColumn<QStringList>("sent");

    const QByteArray twelve = "abcdefghijkl";
    const QByteArray zeros(12, '\0');
    // A name always takes 12 bytes in the request: longer ones are cut and shorter ones filled
    // with zeros, so "bob" is followed by nine zero bytes. "LGND" is expected ahead of each
    // request.
    QTest::newRow("add, 12 characters")
        << "ADDB" << EventName(twelve) << QStringList{"LGND", Request(0, "RBAD" + twelve)};
    QTest::newRow("add, 13 characters cut to 12")
        << "ADDB" << EventName(twelve + "m") << QStringList{"LGND", Request(0, "RBAD" + twelve)};
    QTest::newRow("remove, short name zero padded")
        << "REMB" << EventName("bob") << QStringList{"LGND", Request(0, "RBRM" + QByteArray("bob").leftJustified(12, '\0'))};
    QTest::newRow("add, Latin-1 letter")
        << "ADDB" << EventName("J\xe9r\xf4me") << QStringList{"LGND", Request(0, "RBAD" + QByteArray("J\xe9r\xf4me").leftJustified(12, '\0'))};
    // The length field claims 40 bytes but only three follow, so the name is "bob".
    QTest::newRow("add, length beyond the payload takes what is there")
        << "ADDB" << Bytes().U32(40).Raw("bob").Data()
        << QStringList{"LGND", Request(0, "RBAD" + QByteArray("bob").leftJustified(12, '\0'))};
    // The explicit size 7 keeps the bytes after the embedded zero, which a plain C string would
    // lose.
    QTest::newRow("add, zero byte ends the name")
        << "ADDB" << EventName(QByteArray("bob\0xyz", 7))
        << QStringList{"LGND", Request(0, "RBAD" + QByteArray("bob").leftJustified(12, '\0'))};
    QTest::newRow("add, empty name sends nothing") << "ADDB" << EventName("") << QStringList{};
    QTest::newRow("add, zero byte first sends nothing") << "ADDB" << EventName(QByteArray("\0bob", 4)) << QStringList{};
    // Two bytes cannot hold the four-byte length.
    QTest::newRow("add, shorter than its length field") << "ADDB" << QByteArray("\x03\x00", 2) << QStringList{};
    QTest::newRow("add, no data") << "ADDB" << QByteArray() << QStringList{};
    // Unlike add, remove does not stop at an empty or unreadable name: it goes out as 12 zero
    // bytes.
    QTest::newRow("remove, empty name still asks")
        << "REMB" << EventName("") << QStringList{"LGND", Request(0, "RBRM" + zeros)};
    QTest::newRow("remove, shorter than its length field")
        << "REMB" << QByteArray("\x05", 1) << QStringList{"LGND", Request(0, "RBRM" + zeros)};
    QTest::newRow("from the server it is no request") << "server ADDB" << EventName("bob") << QStringList{};
    QTest::newRow("menu adds another player")
        << "menu" << QByteArray("bob") << QStringList{"LGND", Request(0, "RBAD" + QByteArray("bob").leftJustified(12, '\0'))};
    QTest::newRow("menu, character outside Latin-1 as ?")
        << "menu" << QByteArray("b\xe2\x82\xac") << QStringList{"LGND", Request(0, "RBAD" + QByteArray("b?").leftJustified(12, '\0'))};
    // The four UTF-8 bytes become two UTF-16 units in a QString, yet only one "?" may appear,
    // giving "x?y".
    QTest::newRow("menu, character beyond 16 bits as one ?")
        << "menu" << QByteArray("x\xf0\x9f\x83\x8fy") << QStringList{"LGND", Request(0, "RBAD" + QByteArray("x?y").leftJustified(12, '\0'))};
    // The "buddy" suffix makes requests() set the buddy flag first, which turns the same entry
    // into a removal.
    QTest::newRow("menu removes a buddy")
        << "menu buddy" << QByteArray("carol") << QStringList{"LGND", Request(0, "RBRM" + QByteArray("carol").leftJustified(12, '\0'))};
}

void TestBuddyListPlugin::requests()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, sent);

    QStringList got;
    if (how.startsWith(QLatin1String("menu"))) {
        const QString name = QString::fromUtf8(data);
        // Set before the menu is shown, because the flag decides whether the entry adds or
        // removes.
        CPlayerModel::GetInstance(name)->SetBuddy(how.endsWith(QLatin1String("buddy")));
        CMenu* pSeat = CMenuManager::GetInstance()->GetMenu(QStringLiteral("POKERTABLE_PLAYERMENU"));
        CMenu* pBuddyMenu = CMenuManager::GetInstance()->GetMenu(QStringLiteral("BUDDYLISTMENU"));
        QVERIFY(pSeat && pBuddyMenu);
        pSeat->AddParameter(QStringLiteral("playername"), name);
        emit pSeat->aboutToShow();
        CAction* pEntry = FirstEntry(pBuddyMenu);
        QVERIFY(pEntry);
        QSignalSpy spy(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
        pEntry->trigger();
        SpinEventLoop();
        got = Described(spy);
    } else if (how.startsWith(QLatin1String("server"))) {
        CEvent e = ServerEvent(data);
        // Drops the seven characters of "server ", leaving "ADDB" as the tag.
        e.SetTag2(how.mid(7));
        got = m_Module.Run({e});
    } else {
        got = m_Module.Run({InternalEvent(how.toLatin1().constData(), data)});
    }
    QCOMPARE(got, sent);
    QCOMPARE(CountOf("buddylist"), 0);
}

void TestBuddyListPlugin::accountEntryOpensTheWindow_data()
{
    QTest::addColumn<QString>("parameter"); // "none", "guarded", "address", "gone"
    QTest::newRow("no widget") << "none";
    QTest::newRow("guarded widget") << "guarded";
    QTest::newRow("address of a live widget") << "address";
    QTest::newRow("address of a deleted widget") << "gone";
}

void TestBuddyListPlugin::accountEntryOpensTheWindow()
{
    QFETCH(QString, parameter);

    CMenu* pAccount = CMenuManager::GetInstance()->GetMenu(MenuDefines::str_MENU_MYACCOUNT);
    QVERIFY(pAccount);
    QWidget lobby;
    lobby.setGeometry(200, 150, 500, 400);
    auto* pGone = new QWidget;
    // The address is kept as a number, as the widget is deleted at once. The lobby is alive
    // throughout, so the two addresses cannot be the same.
    const quint64 goneAddress = quint64(quintptr(pGone));
    delete pGone;
    if (parameter == QLatin1String("guarded"))
        pAccount->AddParameter(MenuDefines::str_PARAM_WIDGETPOINTER, QVariant::fromValue(QPointer<QWidget>(&lobby)));
    else if (parameter == QLatin1String("address"))
        pAccount->AddParameter(MenuDefines::str_PARAM_WIDGETPOINTER, QVariant::fromValue<quint64>(quintptr(&lobby)));
    else if (parameter == QLatin1String("gone"))
        pAccount->AddParameter(MenuDefines::str_PARAM_WIDGETPOINTER, QVariant::fromValue<quint64>(goneAddress));
    else
        pAccount->RemoveParameter(MenuDefines::str_PARAM_WIDGETPOINTER);
    // The widget parameter is set beforehand, and in all four cases the window must open and the
    // list be requested, even if the address leads to no widget.
    emit pAccount->aboutToShow();
    CAction* pOpen = EntryWithKey(pAccount, QStringLiteral("BL_HEADER"));
    QVERIFY(pOpen);
    QSignalSpy sent(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    pOpen->trigger();
    SpinEventLoop();
    QCOMPARE(Described(sent), (QStringList{"LGND", Request(3, "RBLS")}));
    QVERIFY(Shown("buddylist"));
    // The menu outlives this function while the lobby does not, so its pointer is taken out again.
    pAccount->RemoveParameter(MenuDefines::str_PARAM_WIDGETPOINTER);
}

void TestBuddyListPlugin::openWhileLoggedOutAsksForTheLogin()
{
    // init() has logged in, so the login is withdrawn here. "LGND" then goes out alone, with no
    // list request and no window.
    LogIn(false);
    QCOMPARE(m_Module.Run({InternalEvent("OPEN")}), QStringList{"LGND"});
    QCOMPARE(CountOf("buddylist"), 0);
    // Logging in opens nothing by itself.
    LogIn(true);
    SpinEventLoop();
    QCOMPARE(CountOf("buddylist"), 0);
}

void TestBuddyListPlugin::openTwiceKeepsOneWindowAndSendsNothing()
{
    QWidget first;
    first.setGeometry(100, 100, 400, 300);
    QStringList sent = m_Module.Run({InternalEvent("OPEN", QByteArray(), &first)});
    QCOMPARE(sent, (QStringList{"LGND", Request(3, "RBLS")}));
    // A guarded pointer turns null if the window is destroyed, so the later comparison would
    // notice a replacement.
    QPointer<CDynamicWidget> pWindow = Shown("buddylist");
    QVERIFY(pWindow);

    auto* pGone = new QWidget;
    QPointer<QWidget> pGoneGuard = pGone;
    // Built while the widget is alive and delivered after its deletion, so the plug-in gets an
    // OPEN whose widget is gone, followed by one with a live widget. Neither may send anything or
    // add a second window.
    CEvent again = InternalEvent("OPEN", QByteArray(), pGone);
    delete pGone;
    QVERIFY(!pGoneGuard);
    QCOMPARE(m_Module.Run({again, InternalEvent("OPEN", QByteArray(), &first)}), QStringList());
    QCOMPARE(Shown("buddylist"), pWindow.data());
    QCOMPARE(CountOf("buddylist"), 1);
}

// Provides the QApplication that the menus and widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestBuddyListPlugin)
#include "tst_buddylistplugin.moc"
