/*
 * Checks the menu manager together with the menus, entries and parameter values it hands out,
 * using real Qt widgets. Test functions take the manager from its singleton accessor or build
 * menus on the stack, change them through the public calls, then compare titles, bar contents,
 * parameters or a recorded order of signals. They share the translation fixture, which is filled
 * and started before a test function runs and finished after it. The manager must be destroyed,
 * and the event loop spun, before the fixture is finished.
 */
#include "CAction.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "MenuDefines.h"
#include "MenuWidgetParameter.h"
#include "TranslationFixture.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

namespace {
// The menus on the bar, in the bar's order.
QList<QMenu*> BarMenus()
{
    // Needs a live bar, because the result of GetMenuBar() is dereferenced unchecked;
    // barTakenByAWindow therefore does not call it once its window is gone. A bar entry without a
    // menu would show up as a null pointer in the list.
    QList<QMenu*> menus;
    for (QAction* pAction : CMenuManager::GetInstance()->GetMenuBar()->actions())
        menus << pAction->menu();
    return menus;
}
} // namespace

// Qt Test runs the private slots as test functions, apart from the specially named ones:
// initTestCase runs once at the start, init and cleanup run around each test function and each
// data row, and a slot ending in _data supplies rows for its namesake.
class TestMenuManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void standardMenus();
    void getMenuFindsOrCreates();
    void deletedMenuLeavesTheManager();
    void entriesListedOnce();
    void parametersFlowDown();
    void depthFirstRefreshBeforeOpening();
    void refreshSurvivesChangesDuringIt();
    void translatedEntriesWithParameters();
    void setVisible();
    void styleSheets();
    void cyclesRefused();
    void barTakenByAWindow();
    void destroyedManagerStartsAfresh();
    void widgetParameterNamesOnlyALiveWidget_data();
    void widgetParameterNamesOnlyALiveWidget();

private:
    // One object serves the whole run, so whatever init prepares in it has to be finished in
    // cleanup before the next test function prepares it again.
    CTranslationFixture m_Fixture;
};

void TestMenuManager::initTestCase()
{
    // The shipped language database names the two standard menus.
    CTestInstallation install;
    // The check macros return from the function on failure, so the teardown further down runs only
    // when all of these checks pass.
    QVERIFY(install.IsValid());
    QVERIFY(TestStores::OpenAll());
    QCOMPARE(CMenuManager::GetInstance()->GetMenu(MenuDefines::str_MENU_MYACCOUNT)->title(),
             QStringLiteral("My Account"));
    QCOMPARE(CMenuManager::GetInstance()->GetMenu(MenuDefines::str_MENU_OPTIONS)->title(), QStringLiteral("Options"));
    // The singletons made for the shipped database must go, or the test functions would meet its
    // titles instead of the fixture's rows. The manager goes first and the stores are closed last,
    // after the event loop has had a chance to carry out pending deletions.
    CMenuManager::DestroyInstance();
    CTranslation::DestroyInstance();
    CSettings::DestroyInstance();
    CConfig::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
}

void TestMenuManager::init()
{
    // The first list holds one language with id 2; the second holds its texts as language id,
    // area, key, text. The titles "Account" and "Settings" differ on purpose from the "My Account"
    // and "Options" expected in initTestCase, so a title shows which source it came from.
    // "menu_help" is filed under "lobby" and not "core", which lets a test tell whether a change
    // of area took effect.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}},
                              {{2, "core", "menu_myaccount", QStringLiteral("Account")},
                               {2, "core", "menu_options", QStringLiteral("Settings")},
                               {2, "core", "menu_tables", QStringLiteral("Tables")},
                               {2, "lobby", "menu_help", QStringLiteral("Lobby help")},
                               {2, "pkrt", "leave", QStringLiteral("Leave table #table#")},
                               {2, "pkrt", "seats", QStringLiteral("#count# seats at #table#")},
                               {2, "pkrt", "sitout", QStringLiteral("Sit out")}}));
    QVERIFY(m_Fixture.Start(2));
}

void TestMenuManager::cleanup()
{
    // DestroyInstance leaves the manager object alive for the moment, as
    // destroyedManagerStartsAfresh shows, so the event loop has to run before the fixture is
    // finished. Otherwise the old manager and its menus would still be there while the
    // translations are taken down.
    CMenuManager::DestroyInstance();
    SpinEventLoop();
    m_Fixture.Finish();
}

void TestMenuManager::standardMenus()
{
    // Nothing but GetInstance is called before the two menus are looked up, so creating the
    // manager must also create them and put them on the bar.
    CMenuManager* pManager = CMenuManager::GetInstance();
    CMenu* pAccount = pManager->GetMenu(MenuDefines::str_MENU_MYACCOUNT);
    // The constant and the literal have to name the same menu; the bar comparison below relies on
    // both pointers being the standard ones.
    CMenu* pOptions = pManager->GetMenu(QStringLiteral("MENU_OPTIONS"));
    QVERIFY(pAccount && pOptions);
    QCOMPARE(BarMenus(), (QList<QMenu*>{pAccount, pOptions}));
    QCOMPARE(pAccount->title(), QStringLiteral("Account"));
    // Key and area read back in upper case although the fixture rows are written in lower case,
    // and the title was still found.
    QCOMPARE(pAccount->GetTranslationKey(), QStringLiteral("MENU_MYACCOUNT"));
    QCOMPARE(pAccount->GetTranslationArea(), QStringLiteral("CORE"));
    QCOMPARE(pOptions->title(), QStringLiteral("Settings"));
    QCOMPARE(pAccount->GetName(), QStringLiteral("MENU_MYACCOUNT"));
    // A name with no menu behind it gives null, even when it is one of the defined constants.
    QVERIFY(pManager->GetMenu(MenuDefines::str_MENU_GAMERULES) == nullptr);
    // Neither the menus nor the bar has a QObject parent, so no parent will delete them. The
    // manager has to do it, unless a window takes the bar over.
    QVERIFY(pAccount->parent() == nullptr);

    QMenuBar* pBar = pManager->GetMenuBar();
    QVERIFY(pBar->parent() == nullptr);
    QCOMPARE(pBar->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(pBar->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(pBar->minimumSize(), QSize(0, 0));

    // Menus that exist already are left alone.
    pManager->CreateStandardMenus();
    QCOMPARE(BarMenus(), (QList<QMenu*>{pAccount, pOptions}));
}

void TestMenuManager::getMenuFindsOrCreates()
{
    CMenuManager* pManager = CMenuManager::GetInstance();
    // Asked twice because the look-up by name alone must not create the menu as a side effect; if
    // the first call did, the second would return it.
    QVERIFY(pManager->GetMenu(QStringLiteral("MENU_TABLES")) == nullptr);
    QVERIFY(pManager->GetMenu(QStringLiteral("MENU_TABLES")) == nullptr);

    // With three arguments the second is a translation key and the third its area. With two
    // arguments, as used further down, the second is the title itself.
    CMenu* pTables =
        pManager->GetMenu(QStringLiteral("MENU_TABLES"), QStringLiteral("menu_tables"), QStringLiteral("core"));
    QVERIFY(pTables);
    QCOMPARE(pTables->title(), QStringLiteral("Tables"));
    QCOMPARE(pManager->GetMenu(QStringLiteral("MENU_TABLES")), pTables);
    // Not put on the bar.
    QCOMPARE(BarMenus().size(), 2);

    // The second call's key and area replace the first's.
    QCOMPARE(pManager->GetMenu(QStringLiteral("MENU_TABLES"), QStringLiteral("menu_help"), QStringLiteral("lobby")),
             pTables);
    QCOMPARE(pTables->title(), QStringLiteral("Lobby help"));

    // A fixed title, new and on an existing menu.
    CMenu* pFixed = pManager->GetMenu(QStringLiteral("BUDDIES"), QStringLiteral("Buddies"));
    QCOMPARE(pFixed->title(), QStringLiteral("Buddies"));
    // An empty key marks the title as fixed. On the existing menu below, the old key must be
    // cleared as well, or a later change of translation could overwrite "All tables".
    QVERIFY(pFixed->GetTranslationKey().isEmpty());
    QCOMPARE(pManager->GetMenu(QStringLiteral("MENU_TABLES"), QStringLiteral("All tables")), pTables);
    QCOMPARE(pTables->title(), QStringLiteral("All tables"));
    QVERIFY(pTables->GetTranslationKey().isEmpty());
}

void TestMenuManager::deletedMenuLeavesTheManager()
{
    CMenuManager* pManager = CMenuManager::GetInstance();
    CMenu* pTables =
        pManager->GetMenu(QStringLiteral("MENU_TABLES"), QStringLiteral("menu_tables"), QStringLiteral("core"));
    // Being known to the manager and being on the bar are separate: GetMenu only registers the
    // menu, and this call appends it. The two standard menus plus this one make three.
    pManager->AddToMenuBar(pTables);
    QCOMPARE(BarMenus().size(), 3);
    QCOMPARE(BarMenus().last(), pTables);

    // The caller may delete a menu directly, without telling the manager. The name must then be
    // free again and the bar entry gone, with no dangling pointer left under either.
    delete pTables;
    QVERIFY(pManager->GetMenu(QStringLiteral("MENU_TABLES")) == nullptr);
    QCOMPARE(BarMenus().size(), 2);
    CMenu* pNew =
        pManager->GetMenu(QStringLiteral("MENU_TABLES"), QStringLiteral("menu_tables"), QStringLiteral("core"));
    QVERIFY(pNew);
    QCOMPARE(pManager->GetMenu(QStringLiteral("MENU_TABLES")), pNew);

    // A standard menu that went is made again, at the end of the bar.
    delete pManager->GetMenu(MenuDefines::str_MENU_MYACCOUNT);
    QCOMPARE(BarMenus(), (QList<QMenu*>{pManager->GetMenu(MenuDefines::str_MENU_OPTIONS)}));
    pManager->CreateStandardMenus();
    QCOMPARE(BarMenus(), (QList<QMenu*>{pManager->GetMenu(MenuDefines::str_MENU_OPTIONS),
                                        pManager->GetMenu(MenuDefines::str_MENU_MYACCOUNT)}));
    // The style sheet reaches only menus that are still there.
    pManager->SetMenuBarStyleSheet(QStringLiteral("QMenu { color: red; }"));
}

void TestMenuManager::entriesListedOnce()
{
    CMenu menu(QStringLiteral("M"), QStringLiteral("M"));
    QPointer<CAction> pAction = new CAction(QStringLiteral("one"));
    // Adding the same entry twice lists it once, and a null entry is ignored, so callers need not
    // check beforehand.
    menu.AddAction(pAction);
    menu.AddAction(pAction);
    menu.AddAction(nullptr);
    QCOMPARE(menu.actions(), (QList<QAction*>{pAction.data()}));
    // Adding an entry makes the menu its parent, which is why deleting the menu at the end of this
    // test also deletes its child entry.
    QCOMPARE(pAction->parent(), &menu);

    // A deleted entry leaves the menu; the menu still works.
    auto* pOther = new CAction(QStringLiteral("two"));
    menu.AddAction(pOther);
    QList<CAction*> updated;
    connect(pAction.data(), &CAction::signal_Update, this, [&](CAction* a) { updated << a; });
    // Both the parameter pass and the refresh below walk the entries, so a stale pointer to the
    // deleted one would be touched there. Just one update is expected, from the entry that is
    // left.
    delete pOther;
    QCOMPARE(menu.actions(), (QList<QAction*>{pAction.data()}));
    menu.AddParameter(QStringLiteral("tableid"), 5);
    emit menu.aboutToShow();
    QCOMPARE(updated, (QList<CAction*>{pAction.data()}));

    // Entries go with their menu.
    auto* pMenu = new CMenu(QStringLiteral("N"), QStringLiteral("N"));
    QPointer<CAction> pChild = new CAction(QStringLiteral("child"));
    pMenu->AddAction(pChild);
    delete pMenu;
    QVERIFY(pChild.isNull());
}

void TestMenuManager::parametersFlowDown()
{
    CMenu* pMenu = CMenuManager::GetInstance()->GetMenu(QStringLiteral("PLAYER"), QStringLiteral("Player"));
    auto* pEntry = new CAction(QStringLiteral("entry"));
    // This menu lives on the stack while its parent menu belongs to the manager. It is destroyed
    // at the end of the function, before cleanup takes the manager down.
    CMenu sub(QStringLiteral("SUB"), QStringLiteral("Sub"));
    auto* pSubEntry = new CAction(QStringLiteral("sub entry"));
    pMenu->AddAction(pEntry);
    pMenu->AddMenu(&sub);
    sub.AddAction(pSubEntry);

    // The value is copied down at the moment of the call: to the menu, its entry, the sub-menu and
    // the sub-menu's entry. An unknown name gives an invalid QVariant instead of an error.
    pMenu->AddParameter(QStringLiteral("tableid"), 5);
    QCOMPARE(pMenu->GetParameter(QStringLiteral("tableid")), QVariant(5));
    QCOMPARE(pEntry->GetParameter(QStringLiteral("tableid")), QVariant(5));
    QCOMPARE(sub.GetParameter(QStringLiteral("tableid")), QVariant(5));
    QCOMPARE(pSubEntry->GetParameter(QStringLiteral("tableid")), QVariant(5));
    QVERIFY(!pEntry->GetParameter(QStringLiteral("nothing")).isValid());

    // A handler reads what the menu was given.
    QVariant seen;
    connect(pEntry, &QAction::triggered, this, [&] { seen = pEntry->GetParameter(QStringLiteral("tableid")); });
    pEntry->trigger();
    QCOMPARE(seen, QVariant(5));

    // Entries added later do not receive values set earlier.
    auto* pLate = new CAction(QStringLiteral("late"));
    pMenu->AddAction(pLate);
    QVERIFY(!pLate->GetParameter(QStringLiteral("tableid")).isValid());

    // The late entry does receive this value, because it was in the menu when the value was set.
    // Removing "tableid" must work for it too, though it never held that name.
    pMenu->AddParameter(QStringLiteral("nick"), QStringLiteral("Bob"));
    pMenu->RemoveParameter(QStringLiteral("tableid"));
    for (CAction* pAction : {pEntry, pSubEntry, pLate}) {
        QVERIFY(!pAction->GetParameter(QStringLiteral("tableid")).isValid());
        QCOMPARE(pAction->GetParameter(QStringLiteral("nick")), QVariant(QStringLiteral("Bob")));
    }
    QVERIFY(!sub.GetParameter(QStringLiteral("tableid")).isValid());

    // Clearing on the menu also empties the entries and the sub-menu, not just the menu's own
    // values.
    pMenu->ClearParameters();
    for (CAction* pAction : {pEntry, pSubEntry, pLate})
        QVERIFY(!pAction->GetParameter(QStringLiteral("nick")).isValid());
    QVERIFY(!sub.GetParameter(QStringLiteral("nick")).isValid());
    QVERIFY(!pMenu->GetParameter(QStringLiteral("nick")).isValid());

    // Entries keep their own values too.
    pEntry->AddParameter(QStringLiteral("own"), 1);
    pEntry->RemoveParameter(QStringLiteral("own"));
    QVERIFY(!pEntry->GetParameter(QStringLiteral("own")).isValid());
    pEntry->AddParameter(QStringLiteral("own"), 2);
    pEntry->ClearParameters();
    QVERIFY(!pEntry->GetParameter(QStringLiteral("own")).isValid());
}

void TestMenuManager::depthFirstRefreshBeforeOpening()
{
    CMenu menu(QStringLiteral("M"), QStringLiteral("M"));
    CMenu sub(QStringLiteral("S"), QStringLiteral("S"));
    CMenu subsub(QStringLiteral("T"), QStringLiteral("T"));
    QStringList order;
    // Builds an entry that records its text when it is refreshed, and checks that the signal
    // passes the entry itself. The list is captured by reference and must outlive every refresh;
    // the entry pointer is captured by value because it is local to the helper.
    auto entry = [&](CMenu& owner, const QString& text) {
        auto* pAction = new CAction(text);
        connect(pAction, &CAction::signal_Update, this, [&order, pAction](CAction* a) {
            QCOMPARE(a, pAction);
            order << a->text();
        });
        owner.AddAction(pAction);
    };
    for (CMenu* pMenu : {&menu, &sub, &subsub}) {
        connect(pMenu, &CMenu::signal_Update, this, [&order, pMenu](CMenu* m) {
            QCOMPARE(m, pMenu);
            order << QStringLiteral("menu ") + m->GetName();
        });
    }
    entry(menu, QStringLiteral("a1"));
    entry(menu, QStringLiteral("a2"));
    menu.AddMenu(&sub);
    entry(sub, QStringLiteral("s1"));
    sub.AddMenu(&subsub);
    entry(subsub, QStringLiteral("t1"));

    // The refresh runs as the menu opens, before it is drawn.
    menu.popup(QPoint(10, 10));
    // A menu signals only after everything below it has done so. Here M's entries a1 and a2 come
    // first, then S with s1, then T with t1, and the menu signals follow from the inside out: T,
    // S, M.
    QCOMPARE(order, (QStringList{"a1", "a2", "s1", "t1", "menu T", "menu S", "menu M"}));
    menu.close();

    // Opening the sub-menu alone refreshes only its own tree.
    order.clear();
    emit sub.aboutToShow();
    QCOMPARE(order, (QStringList{"s1", "t1", "menu T", "menu S"}));
}

void TestMenuManager::refreshSurvivesChangesDuringIt()
{
    CMenu menu(QStringLiteral("M"), QStringLiteral("M"));
    auto* pFirst = new CAction(QStringLiteral("first"));
    // Guarded because the handler below deletes the entry while the refresh is still running.
    QPointer<CAction> pSecond = new CAction(QStringLiteral("second"));
    auto* pSub = new CMenu(QStringLiteral("S"), QStringLiteral("S"));
    menu.AddAction(pFirst);
    menu.AddAction(pSecond);
    menu.AddMenu(pSub);
    QStringList order;
    CAction* pAdded = nullptr;
    // The first entry's owner removes the second entry and the sub-menu and
    // adds a new entry while the refresh runs.
    connect(pFirst, &CAction::signal_Update, this, [&] {
        order << QStringLiteral("first");
        delete pSecond.data();
        delete pSub;
        pAdded = new CAction(QStringLiteral("added"));
        connect(pAdded, &CAction::signal_Update, this, [&] { order << QStringLiteral("added"); });
        menu.AddAction(pAdded);
    });
    connect(&menu, &CMenu::signal_Update, this, [&] { order << QStringLiteral("menu"); });

    emit menu.aboutToShow();
    // The deleted entry and sub-menu are skipped, and the entry added midway has to wait for the
    // next refresh. The refresh thus covers what was in the menu when it began, less what has
    // since been deleted.
    QCOMPARE(order, (QStringList{"first", "menu"}));
    order.clear();
    // The handler must not run a second time: pSub is a bare pointer to a menu already deleted,
    // and another "added" entry would be created.
    disconnect(pFirst, &CAction::signal_Update, this, nullptr);
    emit menu.aboutToShow();
    QCOMPARE(order, (QStringList{"added", "menu"}));
}

void TestMenuManager::translatedEntriesWithParameters()
{
    CMenu* pMenu =
        CMenuManager::GetInstance()->GetMenu(QStringLiteral("TABLE"), QStringLiteral("seats"), QStringLiteral("pkrt"));
    // Setting a placeholder rebuilds the title at once. The text "#count# seats at #table#"
    // becomes "9 seats at Main 1" after both calls, and the value may be a number or a string.
    pMenu->SetPlaceholder(QStringLiteral("#count#"), 9);
    pMenu->SetPlaceholder(QStringLiteral("#table#"), QStringLiteral("Main 1"));
    QCOMPARE(pMenu->title(), QStringLiteral("9 seats at Main 1"));

    auto* pLeave = new CAction(QStringLiteral("leave"), QStringLiteral("pkrt"));
    pMenu->AddAction(pLeave);
    // A placeholder without a value stays visible in the text as it was written.
    QCOMPARE(pLeave->text(), QStringLiteral("Leave table #table#"));
    pLeave->SetPlaceholder(QStringLiteral("#table#"), QStringLiteral("Main 1"));
    QCOMPARE(pLeave->text(), QStringLiteral("Leave table Main 1"));

    // The owner retitles the entry from the menu's parameters as it opens.
    auto* pSitOut = new CAction(QStringLiteral("sitout"), QStringLiteral("pkrt"));
    pMenu->AddAction(pSitOut);
    // The entry receives "tablename" from the menu just below, and the refresh then lets this
    // handler turn it into the placeholder's value. The earlier value "Main 1" is replaced by
    // "Rio".
    connect(pLeave, &CAction::signal_Update, this, [](CAction* a) {
        a->SetPlaceholder(QStringLiteral("#table#"), a->GetParameter(QStringLiteral("tablename")));
    });
    pMenu->AddParameter(QStringLiteral("tablename"), QStringLiteral("Rio"));
    emit pMenu->aboutToShow();
    QCOMPARE(pLeave->text(), QStringLiteral("Leave table Rio"));
    QCOMPARE(pSitOut->text(), QStringLiteral("Sit out"));

    // A fixed text keeps its placeholders working.
    CAction fixed(QStringLiteral("Fixed #n#."));
    fixed.SetPlaceholder(QStringLiteral("#n#"), 7);
    QCOMPARE(fixed.text(), QStringLiteral("Fixed 7."));

    // The translation service's signal makes menus and entries translate again.
    pLeave->setText(QStringLiteral("stale"));
    pMenu->setTitle(QStringLiteral("stale"));
    emit CTranslation::GetInstance()->signal_TranslationChanged();
    QCOMPARE(pLeave->text(), QStringLiteral("Leave table Rio"));
    QCOMPARE(pMenu->title(), QStringLiteral("9 seats at Main 1"));
}

void TestMenuManager::setVisible()
{
    CMenuManager* pManager = CMenuManager::GetInstance();
    CMenu* pOptions = pManager->GetMenu(MenuDefines::str_MENU_OPTIONS);
    // Hiding works through the menu's action, not by taking the menu away: it keeps its place on
    // the bar and can still be found by name.
    pOptions->SetVisible(false);
    QVERIFY(!pOptions->menuAction()->isVisible());
    QVERIFY(pManager->GetMenuBar()->actions().contains(pOptions->menuAction()));
    QCOMPARE(pManager->GetMenu(MenuDefines::str_MENU_OPTIONS), pOptions);
    pOptions->SetVisible(true);
    QVERIFY(pOptions->menuAction()->isVisible());

    CMenu sub(QStringLiteral("S"), QStringLiteral("S"));
    pOptions->AddMenu(&sub);
    sub.SetVisible(false);
    QVERIFY(pOptions->actions().contains(sub.menuAction()));
    QVERIFY(!sub.menuAction()->isVisible());
}

void TestMenuManager::styleSheets()
{
    CMenuManager* pManager = CMenuManager::GetInstance();
    CMenu* pAccount = pManager->GetMenu(MenuDefines::str_MENU_MYACCOUNT);
    CMenu* pOptions = pManager->GetMenu(MenuDefines::str_MENU_OPTIONS);
    CMenu sub(QStringLiteral("S"), QStringLiteral("S"));
    CMenu subsub(QStringLiteral("T"), QStringLiteral("T"));
    pOptions->AddMenu(&sub);
    sub.AddMenu(&subsub);
    // Known to the manager but never added to the bar, so the style sheet must pass it by.
    CMenu* pOffBar = pManager->GetMenu(QStringLiteral("OFF"), QStringLiteral("Off"));

    const QString css = QStringLiteral("QMenu { background: black; }");
    pManager->SetMenuBarStyleSheet(css);
    // The sheet goes to the menus on the bar and down through nested sub-menus, two levels here,
    // while the bar's own sheet stays empty.
    for (CMenu* pMenu : {pAccount, pOptions, &sub, &subsub})
        QCOMPARE(pMenu->styleSheet(), css);
    QVERIFY(pManager->GetMenuBar()->styleSheet().isEmpty());
    QVERIFY(pOffBar->styleSheet().isEmpty());
}

void TestMenuManager::cyclesRefused()
{
    CMenu a(QStringLiteral("A"), QStringLiteral("A"));
    CMenu b(QStringLiteral("B"), QStringLiteral("B"));
    CMenu c(QStringLiteral("C"), QStringLiteral("C"));
    // Parameters and refreshes walk down through sub-menus, so a loop would never end. Both the
    // direct case, a menu inside itself, and the indirect one, a to b to c and back to a, leave
    // the menu unchanged.
    a.AddMenu(&a);
    QVERIFY(a.actions().isEmpty());
    a.AddMenu(&b);
    b.AddMenu(&c);
    c.AddMenu(&a);
    QVERIFY(c.actions().isEmpty());
    // A menu may appear in two places, that is no cycle.
    a.AddMenu(&c);
    QCOMPARE(a.actions().size(), 2);

    int updates = 0;
    connect(&c, &CMenu::signal_Update, this, [&] { ++updates; });
    a.AddParameter(QStringLiteral("p"), 1);
    emit a.aboutToShow();
    // c is reached twice, once through b and once directly from a, so it is refreshed twice in a
    // single pass. Handlers must therefore tolerate repeated updates.
    QCOMPARE(updates, 2);
    QCOMPARE(c.GetParameter(QStringLiteral("p")), QVariant(1));
}

void TestMenuManager::barTakenByAWindow()
{
    CMenuManager* pManager = CMenuManager::GetInstance();
    // Guarded because setMenuBar hands the bar over to the window, which deletes it at the end of
    // the block below.
    QPointer<QMenuBar> pBar = pManager->GetMenuBar();
    {
        QMainWindow window;
        window.setMenuBar(pBar);
        QCOMPARE(window.menuBar(), pBar.data());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(pBar->isVisible());
    }
    // The window deleted the bar: the manager notices and adds nothing.
    QVERIFY(pBar.isNull());
    QVERIFY(pManager->GetMenuBar() == nullptr);
    // Menus do not depend on the bar: new ones can still be made and the standard ones found. The
    // two bar calls that follow must do nothing when there is no bar.
    CMenu* pMenu = pManager->GetMenu(QStringLiteral("X"), QStringLiteral("X"));
    pManager->AddToMenuBar(pMenu);
    pManager->SetMenuBarStyleSheet(QStringLiteral("QMenu { }"));
    QVERIFY(pManager->GetMenu(MenuDefines::str_MENU_MYACCOUNT) != nullptr);
}

void TestMenuManager::destroyedManagerStartsAfresh()
{
    CMenuManager* pManager = CMenuManager::GetInstance();
    QPointer<CMenu> pAccount = pManager->GetMenu(MenuDefines::str_MENU_MYACCOUNT);
    QPointer<CMenu> pExtra = pManager->GetMenu(QStringLiteral("EXTRA"), QStringLiteral("Extra"));
    QPointer<QMenuBar> pBar = pManager->GetMenuBar();
    QPointer<CMenuManager> pOld = pManager;

    CMenuManager::DestroyInstance();
    // The instance counts as gone at once, while the object itself is still there and is deleted
    // only when the event loop runs; QTRY_VERIFY keeps that loop turning while it waits.
    QVERIFY(!CMenuManager::IsExisting());
    QVERIFY(!pOld.isNull());
    QTRY_VERIFY(pOld.isNull());
    // The extra menu was never on the bar, so its deletion shows that the manager cleans up the
    // menus it made and not only those the bar lists.
    QTRY_VERIFY(pAccount.isNull() && pExtra.isNull() && pBar.isNull());

    CMenuManager* pNew = CMenuManager::GetInstance();
    // Names known to the old manager are not carried over; the new one starts with just the two
    // standard menus.
    QVERIFY(pNew->GetMenu(QStringLiteral("EXTRA")) == nullptr);
    QCOMPARE(BarMenus(), (QList<QMenu*>{pNew->GetMenu(MenuDefines::str_MENU_MYACCOUNT),
                                        pNew->GetMenu(MenuDefines::str_MENU_OPTIONS)}));
}

// Widgets need a QApplication, and this macro supplies the main function that creates one before
// running the tests.
QTEST_MAIN(TestMenuManager)
// Menu owners store the widget their dialogs open over as a guarded pointer
// or as a bare address; either is taken only while that widget lives.
void TestMenuManager::widgetParameterNamesOnlyALiveWidget_data()
{
    QTest::addColumn<QString>("form");  // "guarded", "address", "number", "text", "none"
    QTest::addColumn<bool>("deleted");  // the widget is gone before the look-up
    QTest::addColumn<bool>("found");

    QTest::newRow("guarded, alive") << "guarded" << false << true;
    QTest::newRow("guarded, deleted") << "guarded" << true << false;
    QTest::newRow("address, alive") << "address" << false << true;
    QTest::newRow("address, deleted") << "address" << true << false;
    QTest::newRow("address as text") << "text" << false << true;
    QTest::newRow("no widget's address") << "number" << false << false;
    QTest::newRow("absent") << "none" << false << false;
}

void TestMenuManager::widgetParameterNamesOnlyALiveWidget()
{
    QFETCH(QString, form);
    QFETCH(bool, deleted);
    QFETCH(bool, found);

    auto* pWidget = new QWidget;
    // Taken as a number while the widget is alive, so that the rows with a deleted widget can pass
    // on an address that no longer belongs to one.
    const quint64 address = quint64(quintptr(pWidget));
    // Stays invalid for the "none" row, which stands for a parameter that was never set.
    QVariant value;
    if (form == QLatin1String("guarded"))
        value = QVariant::fromValue(QPointer<QWidget>(pWidget));
    else if (form == QLatin1String("address"))
        value = QVariant::fromValue<quint64>(address);
    else if (form == QLatin1String("text"))
        value = QString::number(address);
    else if (form == QLatin1String("number"))
        value = QVariant::fromValue<quint64>(1); // never a widget: misaligned
    // Deleted after the value was stored and before the look-up. The guarded pointer has become
    // null by then, but the bare address is unchanged, so LiveWidget must find out for itself that
    // no widget lives there.
    if (deleted)
        delete pWidget;
    QWidget* pFound = MenuParameters::LiveWidget(value);
    // Whether a widget was found is compared first; the pointer is compared only when one is
    // expected, since the other rows must give null.
    QCOMPARE(pFound != nullptr, found);
    if (found)
        QCOMPARE(pFound, pWidget);
    // The widget has no parent, so the test deletes it itself unless the row has already done so.
    if (!deleted)
        delete pWidget;
}

#include "tst_menumanager.moc"
