// The table plug-in's menus through the core's real menu registry, opened
// with the parameters a player box or the table background sets, and the
// table windows' arrangement.
#include "AssetThemes.h"
#include "CAction.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "COptionsDialogManager.h"
#include "CPlayerModel.h"
#include "CPlayerTaggingModel.h"
#include "CPokerTableConfig.h"
#include "CPokerTableInterface.h"
#include "CSettings.h"
#include "CTableDialogController.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CTableMenus.h"
#include "CTableMainWindowViewController.h"
#include "CDynamicWidget.h"
#include "MenuDefines.h"
#include "SessionLogin.h"
#include "TableArrangement.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {

const QString TableMenu = QStringLiteral("POKERTABLE_TABLEMENU");
const QString SeatMenu = QStringLiteral("POKERTABLE_PLAYERMENU");
// The seat and table cases pass this id in the menu parameters. Cases that need an id without a
// table or a history add 1 or 7 to it.
const quint32 TableID = 1001;

// The menus are shared by all cases, so parameters and texts that one case leaves behind can still
// be there when the next one looks the same menu up.
CMenu* Menu(const QString& name)
{
    return CMenuManager::GetInstance()->GetMenu(name);
}

// An entry's key, or the name of a submenu.
QString Key(QAction* action)
{
    // The order of the checks matters little to a CAction, but a submenu's own action is no
    // CAction and is only known through its menu. qobject_cast gives null for a null menu, so an
    // action with neither falls through to its text.
    if (auto* pAction = qobject_cast<CAction*>(action))
        return pAction->GetTranslationKey();
    if (auto* pMenu = qobject_cast<CMenu*>(action->menu()))
        return pMenu->GetName();
    return action->text();
}

// Keeps the menu's own order, which entryOrders compares. With visibleOnly false, hidden entries
// are listed too, so the result does not depend on which parameters were set last.
QStringList Entries(CMenu* menu, bool visibleOnly)
{
    QStringList keys;
    for (QAction* pAction : menu->actions()) {
        if (!visibleOnly || pAction->isVisible())
            keys << Key(pAction);
    }
    return keys;
}

// Opens the menu as its opener would: parameters, then the update run.
QStringList Open(CMenu* menu, const QVariantHash& params)
{
    // Nothing is cleared first: a parameter that params leaves out keeps the value of an earlier
    // call. handHistoryEntry relies on this when it passes only the replay flag and the table id
    // stays as it was.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        menu->AddParameter(it.key(), it.value());
    // The signal is emitted by hand, so no popup is needed. Slots connected directly have run when
    // emit returns, and the visibility read next is the updated one.
    emit menu->aboutToShow();
    return Entries(menu, true);
}

// Returns null when no entry has the key, and also when the key is that of a submenu, whose action
// is no CAction. The callers use the result unchecked, so a missing entry ends the run with a
// crash and not with a failed check.
CAction* Entry(CMenu* menu, const QString& key)
{
    for (QAction* pAction : menu->actions()) {
        if (Key(pAction) == key)
            return qobject_cast<CAction*>(pAction);
    }
    return nullptr;
}

// The parameters of a click on one seat. An empty name stands for an empty seat, and someone who
// only watches has 255 for his own player index instead of 0. The rotation index 3 is the rotation
// that triggersNeedTableAndAction expects after PLRMENU_MOVEHERE.
QVariantHash SeatParams(bool mine, bool sitting, const QString& name, bool replay = false)
{
    return {{QStringLiteral("tableid"), TableID},
            {QStringLiteral("seatcount"), 6},
            {QStringLiteral("rotationindex"), 3},
            {QStringLiteral("playerindex"), 2},
            {QStringLiteral("playerpos"), 2},
            {QStringLiteral("issitting"), sitting},
            {QStringLiteral("ismyplayer"), mine},
            {QStringLiteral("myplayerindex"), sitting ? 0 : 255},
            {QStringLiteral("ishandhistory"), replay},
            {QStringLiteral("playername"), name},
            {QStringLiteral("cartoonavatarid"), 0}};
}

// Writes a table configuration with count backgrounds into the directory of theme 2, the theme
// that initTestCase selects. For 2 the list holds bg0 with p0.png and bg1 with p1.png. Returns
// false if the file can't be written or the configuration read back has another count.
bool LoadBackgrounds(int count)
{
    QByteArray bgs = "<bgs>";
    for (int i = 0; i < count; ++i)
        bgs += "<bg name='bg" + QByteArray::number(i) + "' path='p" + QByteArray::number(i) + ".png'/>";
    if (!ThemeFiles::Write(AssetThemes::Dir("pokertable", 2) + QStringLiteral("/tableconfig.xml"),
                           "<?xml version='1.0'?><t>" + bgs + "</bgs></t>"))
        return false;
    // The configuration is a single shared object, so the new file counts only once it is read
    // again.
    CPokerTableConfig::GetInstance()->ReloadConfig();
    return CPokerTableConfig::GetInstance()->GetBackgroundCount() == count;
}

// A table window with a plain top-level widget for its scene.
struct SWindow
{
    // Declared before the widget and so destroyed after it: the widget goes while the fixture,
    // whose dialog got its plain pointer, is still there.
    std::unique_ptr<CTableFixture> table;
    std::unique_ptr<QWidget> widget;

    // Without a screen the window lands wherever pos puts it. With one, the window is bound to
    // that screen before it is moved and shown.
    SWindow(quint32 id, QSize size, QPoint pos, QScreen* screen = nullptr)
        : table(new CTableFixture(id)), widget(new QWidget)
    {
        if (screen) {
            // windowHandle() is null until the native window exists, so the window must be created
            // before its screen can be set.
            widget->createWinId();
            widget->windowHandle()->setScreen(screen);
        }
        widget->resize(size);
        widget->move(pos);
        widget->show();
        // Ownership stays with the unique_ptr here. From this call on, the arrangement functions
        // move and size this widget as the table's window.
        table->Dialog()->SetWidget(widget.get());
    }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the one of the same name. The plug-in and the registry's menus live
// through the whole run, so cases share their state and only the login is renewed between them.
class TestTableMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void entryOrders();
    void seatMenu_data();
    void seatMenu();
    void tableMenu_data();
    void tableMenu();
    void handHistoryEntry();
    void backgrounds();
    void taggingFromSeatMenu();
    void taggingEntries();
    void triggersNeedTableAndAction();
    void widgetPointer();
    void dockMenuInert();

    void bestGrid_data();
    void bestGrid();
    void cascadePositions();
    void newWindowOffsets_data();
    void newWindowOffsets();
    void newWindowsLieApart();
    void tileAndCascadeWindows();
    void zeroAreaChangesNothing();
    void registryArrangement();
    void originalSize();
    void secondScreen();

private:
    CTranslationFixture m_Fixture;
    std::unique_ptr<CPokerTableInterface> m_pPlugin;
};

void TestTableMenus::initTestCase()
{
    // The 2 in the theme list is the theme made, stored in the settings and selected below, and
    // the one whose directory LoadBackgrounds writes to. These must agree, or the configuration
    // would be read from another theme.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {},
                              {QStringLiteral("theme_pokertable=1,2")}));
    QVERIFY(AssetThemes::Make("pokertable", 2));
    QVERIFY(m_Fixture.Start(2));
    SessionLogin::LogIn(QStringLiteral("me"));
    CSettings::GetInstance()->SetThemePokerTable(2, nullptr, false);
    Themes::PokerTable()->SetThemeID(2);
    // The registry's menus are made before the plug-in adds its entries, and entryOrders looks for
    // the entries there.
    CMenuManager::GetInstance()->CreateStandardMenus();
    m_pPlugin.reset(new CPokerTableInterface);
    // entryOrders compares whole lists, so entries doubled by the second call would fail there.
    m_pPlugin->CreateTableMenus();
    m_pPlugin->CreateTableMenus(); // a second call adds nothing
}

void TestTableMenus::cleanupTestCase()
{
    // The plug-in must go while the registry still stands, otherwise the check that its entries
    // went with it could not be made.
    m_pPlugin.reset();
    // The entries leave the registry's menus with the plug-in.
    QVERIFY(Entries(Menu(TableMenu), false).isEmpty());
    m_Fixture.Finish();
}

// Runs before each case and before each row of a case with data. The "logged out" row of seatMenu
// logs out, and without this the cases after it would run logged out.
void TestTableMenus::init()
{
    SessionLogin::LogIn(QStringLiteral("me"));
}

void TestTableMenus::entryOrders()
{
    // All entries are compared here, hidden ones too, so both their number and their order are
    // fixed.
    QCOMPARE(Entries(Menu(TableMenu), false),
             QStringList({"REBUY", "HH_WINDOWTITLE", "MENU_OPTIONS", "NEXTBACKGROUND", "NEXTSUBTHEME"}));
    // Without an upload link the avatar entry is not made at all.
    QCOMPARE(Entries(Menu(SeatMenu), false),
             QStringList({"PLRMENU_MOVEHERE", "REBUY", "HH_WINDOWTITLE", "PLAYERNOTES", "MENU_OPTIONS",
                          "NEXTBACKGROUND", "NEXTSUBTHEME", "PLAYERTAGGING"}));
    QCOMPARE(Entries(Menu(QStringLiteral("DOCKMENU")), false),
             QStringList({"DOCKTOP", "DOCKBOTTOM", "DOCKLEFT", "DOCKRIGHT", "DOCK", "UNDOCK", "MENU_OPTIONS"}));
    // One entry for each tag from 0 to 10, which taggingEntries goes through one by one.
    QCOMPARE(Entries(Menu(QStringLiteral("PLAYERTAGGING")), false).size(), 11);
    // Only the presence of the entry is checked, so other entries may stand beside it.
    QVERIFY(Entries(Menu(MenuDefines::str_MENU_OPTIONS), false).contains(QStringLiteral("MENU_AUTOTOPUP")));
    QCOMPARE(Menu(SeatMenu)->GetTranslationKey(), QStringLiteral("PLAYER"));
    QCOMPARE(Menu(TableMenu)->GetTranslationKey(), QStringLiteral("TABLE"));
}

// The lists shown and hidden need not cover the menu: an entry in neither is not checked in that
// row. Each row differs from "other seat, seated" in the things its name tells, so a failing row
// points at the condition that broke.
void TestTableMenus::seatMenu_data()
{
    QTest::addColumn<QVariantHash>("params");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    const QStringList personal = {"PLRMENU_MOVEHERE", "PLAYERNOTES", "PLAYERTAGGING"};
    QTest::newRow("own seat") << SeatParams(true, true, "me") << true << QStringList{"REBUY", "MENU_OPTIONS"}
                              << personal;
    QTest::newRow("other seat, seated") << SeatParams(false, true, "bob") << true
                                        << QStringList{"PLRMENU_MOVEHERE", "PLAYERNOTES", "PLAYERTAGGING"}
                                        << QStringList{"REBUY"};
    QTest::newRow("other seat, watching") << SeatParams(false, false, "bob") << true
                                          << QStringList{"PLAYERNOTES", "PLAYERTAGGING"}
                                          << QStringList{"PLRMENU_MOVEHERE", "REBUY"};
    // The empty name alone hides the notes and the tagging, which need a player. Moving the view
    // to this seat needs none and stays.
    QTest::newRow("empty seat") << SeatParams(false, true, QString()) << true << QStringList{"PLRMENU_MOVEHERE"}
                                << QStringList{"PLAYERNOTES", "PLAYERTAGGING", "REBUY"};
    QTest::newRow("replay, own seat") << SeatParams(true, true, "me", true) << true << QStringList{"MENU_OPTIONS"}
                                      << QStringList{"REBUY", "HH_WINDOWTITLE"};
    // The same parameters as "other seat, seated", so the login is the only difference: notes and
    // tagging go, PLRMENU_MOVEHERE stays.
    QTest::newRow("logged out") << SeatParams(false, true, "bob") << false << QStringList{"PLRMENU_MOVEHERE"}
                                << QStringList{"PLAYERNOTES", "PLAYERTAGGING"};
}

void TestTableMenus::seatMenu()
{
    QFETCH(QVariantHash, params);
    QFETCH(bool, loggedIn);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    // The logout must come before the menu is opened, because the visibility is worked out while
    // it opens.
    if (!loggedIn)
        SessionLogin::LogOut();
    const QStringList visible = Open(Menu(SeatMenu), params);
    for (const QString& key : shown)
        QVERIFY2(visible.contains(key), qPrintable(key + " hidden in " + visible.join(',')));
    for (const QString& key : hidden)
        QVERIFY2(!visible.contains(key), qPrintable(key + " shown in " + visible.join(',')));
}

// REBUY needs an own player and a live table, so the replay row hides it although the player is
// the user's own.
void TestTableMenus::tableMenu_data()
{
    QTest::addColumn<bool>("mine");
    QTest::addColumn<bool>("replay");
    QTest::addColumn<bool>("rebuy");
    QTest::newRow("seated") << true << false << true;
    QTest::newRow("watching") << false << false << false;
    QTest::newRow("replay") << true << true << false;
}

void TestTableMenus::tableMenu()
{
    QFETCH(bool, mine);
    QFETCH(bool, replay);
    QFETCH(bool, rebuy);
    // As the table background opens it.
    const QStringList visible = Open(Menu(TableMenu), {{QStringLiteral("tableid"), TableID},
                                                       {QStringLiteral("ismyplayer"), mine},
                                                       {QStringLiteral("ishandhistory"), replay}});
    QCOMPARE(visible.contains(QStringLiteral("REBUY")), rebuy);
    QVERIFY(visible.contains(QStringLiteral("MENU_OPTIONS")));
}

// The entry shows only for a live table whose history holds at least one hand. The case goes there
// step by step: no history, an empty one, one with a hand, then the replay flag, which hides it
// again.
void TestTableMenus::handHistoryEntry()
{
    CTableFixture table(TableID);
    CMenu* pMenu = Menu(TableMenu);
    const QVariantHash params = {{QStringLiteral("tableid"), TableID}, {QStringLiteral("ishandhistory"), false}};
    QVERIFY(!Open(pMenu, params).contains(QStringLiteral("HH_WINDOWTITLE")));
    // The call is made for its effect: the table now has a history, but an empty one, which must
    // not be enough to show the entry.
    CHandHistoryModel::GetInstance(TableID);
    QVERIFY(!Open(pMenu, params).contains(QStringLiteral("HH_WINDOWTITLE")));
    CHandHistoryModel::GetInstance(TableID)->AppendHistory(CHandHistoryModel::EmptyGame(), QStringLiteral("hand"), 0,
                                                           false);
    QVERIFY(Open(pMenu, params).contains(QStringLiteral("HH_WINDOWTITLE")));
    // The table id is left from the call before, whose history has a hand, so the replay flag
    // alone must hide the entry.
    QVERIFY(!Open(pMenu, {{QStringLiteral("ishandhistory"), true}}).contains(QStringLiteral("HH_WINDOWTITLE")));
    // An id that is no number leaves the entry as it was.
    QVERIFY(!Open(pMenu, {{QStringLiteral("tableid"), QStringLiteral("abc")}}).contains(QStringLiteral("HH_WINDOWTITLE")));
    // Triggered for a table without a history (closed since the menu opened),
    // the entry makes no history for it.
    Open(pMenu, {{QStringLiteral("tableid"), TableID + 7}, {QStringLiteral("ishandhistory"), false}});
    Entry(pMenu, QStringLiteral("HH_WINDOWTITLE"))->trigger();
    // Asked with IsExisting because GetInstance could itself make the history whose absence is
    // checked.
    QVERIFY(!CHandHistoryModel::IsExisting(TableID + 7));
}

// A next background makes sense only with at least two. The case loads one and expects the entry
// hidden, then loads two and expects it shown and working.
void TestTableMenus::backgrounds()
{
    CMenu* pMenu = Menu(TableMenu);
    QVERIFY(LoadBackgrounds(1));
    QVERIFY(!Open(pMenu, {}).contains(QStringLiteral("NEXTBACKGROUND")));
    QVERIFY(LoadBackgrounds(2));
    QVERIFY(Open(pMenu, {}).contains(QStringLiteral("NEXTBACKGROUND")));
    const int before = CPokerTableConfig::GetInstance()->GetSelectedBackground();
    Entry(pMenu, QStringLiteral("NEXTBACKGROUND"))->trigger();
    // The choice wraps round: from 0 it goes to 1, and from 1 back to 0. Taking the remainder
    // keeps the check right whichever background was selected before.
    QCOMPARE(CPokerTableConfig::GetInstance()->GetSelectedBackground(), (before + 1) % 2);
}

// The parameters go to the seat menu only, yet the entries of the tagging submenu must act on the
// player named there.
void TestTableMenus::taggingFromSeatMenu()
{
    CMenu* pSeat = Menu(SeatMenu);
    Open(pSeat, SeatParams(false, true, "tagged"));
    CMenu* pTags = Menu(QStringLiteral("PLAYERTAGGING"));
    QAction* pThree = pTags->actions().at(3);
    // Makes sure that the place in the menu and the tag agree, since the entry was fetched by
    // place and the result is compared by tag.
    QCOMPARE(qobject_cast<CAction*>(pThree)->GetParameter(QStringLiteral("tagid")).toUInt(), 3u);
    pThree->trigger();
    QCOMPARE(CPlayerModel::GetInstance(QStringLiteral("tagged"))->GetTagID(), 3u);
    // Tag 0 is the first entry and takes the tag away again, so the shared player model is not
    // left tagged.
    pTags->actions().at(0)->trigger();
    QCOMPARE(CPlayerModel::GetInstance(QStringLiteral("tagged"))->GetTagID(), 0u);
}

void TestTableMenus::taggingEntries()
{
    Open(Menu(SeatMenu), SeatParams(false, true, "bob"));
    CMenu* pTags = Menu(QStringLiteral("PLAYERTAGGING"));
    for (int tag = 0; tag <= 10; ++tag) {
        QAction* pAction = pTags->actions().at(tag);
        QVERIFY(pAction->isVisible());
        QCOMPARE(pAction->text(), CPlayerTaggingModel::GetInstance()->GetText(unsigned(tag)));
        QCOMPARE(pAction->icon().isNull(), CPlayerTaggingModel::GetInstance()->GetIcon(unsigned(tag)).isNull());
    }
    // The loop would also pass if the model and the entries had no icons at all. This makes sure
    // that at least one really arrived.
    QVERIFY(!pTags->actions().at(4)->icon().isNull());
}

// An entry acts only if its menu holds the id of an existing table and an action triggered the
// slot. Each bad call is followed by a count of rotation signals, and a good call at the end shows
// that the spy does hear them.
void TestTableMenus::triggersNeedTableAndAction()
{
    CTableFixture table(TableID);
    table.Model()->SetMyPlayer(0);
    QSignalSpy rotated(table.Window(), &CTableMainWindowController::signal_TableRotationChanged);
    CMenu* pSeat = Menu(SeatMenu);
    CAction* pMove = Entry(pSeat, QStringLiteral("PLRMENU_MOVEHERE"));

    Open(pSeat, SeatParams(false, true, "bob"));
    // Only the table id is replaced after the menu was opened. The other parameters stay valid, so
    // the bad id alone must stop the action.
    pSeat->AddParameter(QStringLiteral("tableid"), QStringLiteral("abc"));
    pMove->trigger();
    QCOMPARE(rotated.count(), 0);
    pSeat->AddParameter(QStringLiteral("tableid"), TableID + 1); // no window
    pMove->trigger();
    QCOMPARE(rotated.count(), 0);
    // A trigger for an unknown table must not make a window for it as a side effect.
    QVERIFY(!CTableMainWindowController::IsExisting(TableID + 1));
    // Called by name and not through an entry, so the slot has no sending action to read
    // parameters from. The direct connection runs it before the count is compared.
    QMetaObject::invokeMethod(m_pPlugin->GetTableMenus(), "slot_MoveHere", Qt::DirectConnection); // no action
    QCOMPARE(rotated.count(), 0);

    pSeat->AddParameter(QStringLiteral("tableid"), TableID);
    pMove->trigger();
    QCOMPARE(rotated.count(), 1);
    QCOMPARE(table.Model()->GetTableRotation(), quint8(3));

    QSignalSpy notes(table.Dialog(), &CTableDialogController::signal_EditNotesForPlayer);
    // The name comes from the parameters that Open set at the start: the later changes of the
    // table id left them alone.
    Entry(pSeat, QStringLiteral("PLAYERNOTES"))->trigger();
    QCOMPARE(notes.count(), 1);
    QCOMPARE(notes.at(0).at(0).toString(), QStringLiteral("bob"));
}

// The options entry hands the widget pointer parameter on as the dialog's parent. It may be a
// QPointer or an address as a number, and whatever does not lead to a living widget must arrive as
// null.
void TestTableMenus::widgetPointer()
{
    QSignalSpy shown(COptionsDialogManager::GetInstance(), &COptionsDialogManager::signal_ShowDialog);
    CMenu* pTable = Menu(TableMenu);
    CAction* pOptions = Entry(pTable, MenuDefines::str_MENU_OPTIONS);
    // Sets the parameter, triggers the entry and returns the parent that the signal carried. The
    // record is taken out of the spy, so each call sees only its own signal.
    auto parentOf = [&](const QVariant& value) {
        pTable->AddParameter(MenuDefines::str_PARAM_WIDGETPOINTER, value);
        pOptions->trigger();
        // The address 1 marks that no signal came at all. It is only compared, and it keeps a
        // missing signal from passing as the expected null.
        return shown.isEmpty() ? reinterpret_cast<QWidget*>(1) : shown.takeLast().at(0).value<QWidget*>();
    };
    QWidget live;
    QCOMPARE(parentOf(QVariant::fromValue(QPointer<QWidget>(&live))), &live);
    QCOMPARE(parentOf(quint64(quintptr(&live))), &live);
    quint64 staleAddress = 0;
    QPointer<QWidget> stale;
    {
        // The address is noted while the widget lives. After the delete the QPointer turns null by
        // itself, but the number stays as it was, so the two are checked apart.
        auto* pGone = new QWidget;
        stale = pGone;
        staleAddress = quint64(quintptr(pGone));
        delete pGone;
    }
    QCOMPARE(parentOf(QVariant::fromValue(stale)), static_cast<QWidget*>(nullptr));
    QCOMPARE(parentOf(staleAddress), static_cast<QWidget*>(nullptr));
    QCOMPARE(parentOf(quint64(0x1234)), static_cast<QWidget*>(nullptr));
    QCOMPARE(parentOf(QStringLiteral("x")), static_cast<QWidget*>(nullptr));
}

void TestTableMenus::dockMenuInert()
{
    CMenu* pDock = Menu(QStringLiteral("DOCKMENU"));
    // Without parameters only the options entry shows. No case before this one sets parameters on
    // the dock menu, which the check depends on.
    QCOMPARE(Open(pDock, {}), QStringList({"MENU_OPTIONS"}));
    // Each parameter brings out its own entry, and the entries come in the menu's order.
    QCOMPARE(Open(pDock, {{QStringLiteral("topavailable"), true}, {QStringLiteral("undockavailable"), true}}),
             QStringList({"DOCKTOP", "UNDOCK", "MENU_OPTIONS"}));
}

// The arrangement.

void TestTableMenus::bestGrid_data()
{
    // The grid expected is the one with the largest cells of the given aspect. Two 4:3 windows on
    // 1920 x 1080 get 960 x 720 side by side, but only 720 x 540 one above the other. Zero columns
    // and rows mean that no grid is possible.
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<double>("aspect");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("cell");
    QTest::newRow("four 4:3 on 1600 x 1200") << 4 << QSize(1600, 1200) << 4.0 / 3 << 2 << 2 << QSize(800, 600);
    // Three in a row or in a column would get about 533 x 400 each, so 2 x 2 with 800 x 600 wins
    // although one cell stays empty.
    QTest::newRow("three: 2 x 2, one empty") << 3 << QSize(1600, 1200) << 4.0 / 3 << 2 << 2 << QSize(800, 600);
    QTest::newRow("one fills the height") << 1 << QSize(1920, 1080) << 4.0 / 3 << 1 << 1 << QSize(1440, 1080);
    QTest::newRow("two side by side") << 2 << QSize(1920, 1080) << 4.0 / 3 << 2 << 1 << QSize(960, 720);
    QTest::newRow("zero area") << 4 << QSize(0, 1200) << 4.0 / 3 << 0 << 0 << QSize();
    QTest::newRow("no windows") << 0 << QSize(1600, 1200) << 4.0 / 3 << 0 << 0 << QSize();
    // Two pixels cannot give five windows one each, so the answer is no grid and not cells of size
    // zero.
    QTest::newRow("more windows than pixels") << 5 << QSize(2, 1) << 1.0 << 0 << 0 << QSize();
}

void TestTableMenus::bestGrid()
{
    QFETCH(int, count);
    QFETCH(QSize, area);
    QFETCH(double, aspect);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QSize, cell);
    const TableArrangement::SGrid grid = TableArrangement::BestGrid(count, area, aspect);
    QCOMPARE(grid.iColumns, columns);
    QCOMPARE(grid.iRows, rows);
    // Without a grid the cell means nothing, and the empty sizes in those rows are only there to
    // fill the column.
    if (columns > 0)
        QCOMPARE(grid.cell, cell);
}

void TestTableMenus::cascadePositions()
{
    // The corner is not at zero, so a position that forgot to add the area's origin would show.
    const QRect area(100, 40, 1920, 1040);
    QCOMPARE(TableArrangement::CascadePosition(area, QSize(800, 600), 0, 2), QPoint(100, 40));
    // The last window ends in the area's far corner: 1920 - 800 = 1120 across and 1040 - 600 = 440
    // down, with one gap between two windows to take it all.
    QCOMPARE(TableArrangement::CascadePosition(area, QSize(800, 600), 1, 2), QPoint(100 + 1120, 40 + 440));
}

void TestTableMenus::newWindowOffsets_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("offset");

    // 1280 x 800 and an 800 x 580 window: 110 pixels around the centre, three
    // steps of 32 each way.
    const QSize table(800, 580);
    QTest::newRow("the first centred") << 0 << table << QPoint(0, 0);
    QTest::newRow("the second one step down right") << 1 << table << QPoint(32, 32);
    QTest::newRow("the last step before the edge") << 3 << table << QPoint(96, 96);
    // Seven places in turn: steps 0 to 3 give 0 to 96, step 4 jumps to -96, step 6 is at -32 and
    // step 7 is the centre again.
    QTest::newRow("then from the top left") << 4 << table << QPoint(-96, -96);
    QTest::newRow("up to the centre") << 6 << table << QPoint(-32, -32);
    QTest::newRow("then round again") << 7 << table << QPoint(0, 0);
    QTest::newRow("no room: all centred") << 2 << QSize(1280, 800) << QPoint(0, 0);
    // The room around the centre is negative here, (1280 - 1600) / 2 = -160, and must count as
    // none.
    QTest::newRow("larger than the screen") << 2 << QSize(1600, 900) << QPoint(0, 0);
    QTest::newRow("no step yet") << -1 << table << QPoint(0, 0);
}

void TestTableMenus::newWindowOffsets()
{
    QFETCH(int, step);
    QFETCH(QSize, frame);
    QFETCH(QPoint, offset);
    // The result is an offset from the centred place, so the area's own origin of 40 does not
    // appear in it.
    QCOMPARE(TableArrangement::NewWindowOffset(step, QRect(0, 40, 1280, 800), frame), offset);
}

// Tables opened one after another lie a cascade step apart instead of on
// one another; a closed table's step goes to the next new window, and a
// window shown again keeps its place.
void TestTableMenus::newWindowsLieApart()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The windows go whatever happens here: the next cases arrange all.
    struct SClose
    {
        // A failed check returns from the case at once, and the destructor still runs then. It
        // goes through all five ids, also those that were never opened or are closed already.
        // secondScreen uses 4001 to 4004 again.
        ~SClose()
        {
            for (quint32 id = 4001; id <= 4005; ++id)
                CTableMainWindowController::DestroyInstance(id);
            SpinEventLoop();
        }
    } close;
    // Opens a table's window as a new one. The size is set before the placing, since the offset
    // depends on the frame's size, and the window is shown last, at its place.
    auto open = [](quint32 id) {
        CTableMainWindowController* pWindow = CTableMainWindowController::GetInstance(id);
        CDynamicWidget* pWidget = pWindow->GetView()->GetDynamicWidget();
        pWidget->resize(160, 120);
        pWindow->PlaceNewWindow(nullptr);
        pWindow->ShowWindow(true);
        return pWidget;
    };
    QList<QPoint> places;
    for (quint32 id = 4001; id <= 4004; ++id) {
        CDynamicWidget* pWidget = open(id);
        QVERIFY(pWidget->isVisible());
        QCOMPARE(CTableMainWindowController::GetInstance(id)->GetNewWindowStep(), int(id - 4001));
        QVERIFY(area.contains(pWidget->frameGeometry()));
        QVERIFY2(!places.contains(pWidget->frameGeometry().topLeft()), qPrintable(QString::number(id)));
        places << pWidget->frameGeometry().topLeft();
    }
    const QSize frame = CTableMainWindowController::GetInstance(4001)->GetView()->GetDynamicWidget()->frameGeometry().size();
    // Differences to the first window are compared. The first has offset zero, so the centre
    // cancels out and need not be known.
    for (int step = 1; step < places.size(); ++step)
        QCOMPARE(places.at(step) - places.first(), TableArrangement::NewWindowOffset(step, area, frame));

    // This table had step 1. The next new window must take that freed step and its place, and not
    // go on with step 4.
    CTableMainWindowController::DestroyInstance(4002);
    SpinEventLoop();
    CDynamicWidget* pNew = open(4005);
    QCOMPARE(CTableMainWindowController::GetInstance(4005)->GetNewWindowStep(), 1);
    QCOMPARE(pNew->frameGeometry().topLeft(), places.at(1));

    // Shown again, each is placed again, its step kept.
    for (quint32 id : {4001u, 4003u}) {
        CTableMainWindowController::GetInstance(id)->ShowWindow(false);
        CTableMainWindowController::GetInstance(id)->ShowWindow(true);
    }
    const QRect first = CTableMainWindowController::GetInstance(4001)->GetView()->GetDynamicWidget()->frameGeometry();
    const QRect third = CTableMainWindowController::GetInstance(4003)->GetView()->GetDynamicWidget()->frameGeometry();
    // The two windows kept steps 0 and 2, so the offset of step 2 lies between them.
    QCOMPARE(third.topLeft() - first.topLeft(), TableArrangement::NewWindowOffset(2, area, first.size()));
}

void TestTableMenus::tileAndCascadeWindows()
{
    std::vector<std::unique_ptr<QWidget>> owned;
    QList<QWidget*> windows;
    // Without a frame, the frames are the windows.
    for (int i = 0; i < 3; ++i) {
        owned.emplace_back(new QWidget(nullptr, Qt::FramelessWindowHint));
        windows << owned.back().get();
        owned.back()->show();
    }
    const QRect area(0, 0, 1600, 1200);
    // The size given is 4:3, so three windows get the 2 x 2 grid with cells of 800 x 600. They
    // fill it row by row: the third starts the second row and the last cell stays empty.
    TableArrangement::Tile(windows, area, QSize(400, 300));
    const QList<QPoint> corners = {QPoint(0, 0), QPoint(800, 0), QPoint(0, 600)};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(windows.at(i)->frameGeometry().topLeft(), corners.at(i));
        QCOMPARE(windows.at(i)->frameGeometry().size(), QSize(800, 600));
    }
    // The room left, 1120 across and 440 down, is shared by the two gaps between three windows, so
    // each step is 560 and 220.
    TableArrangement::Cascade(windows, QRect(0, 0, 1920, 1040), QSize(800, 600));
    QCOMPARE(windows.at(0)->frameGeometry().topLeft(), QPoint(0, 0));
    QCOMPARE(windows.at(1)->frameGeometry().topLeft(), QPoint(560, 220));
    QCOMPARE(windows.at(2)->frameGeometry().topLeft(), QPoint(1120, 440));
}

void TestTableMenus::zeroAreaChangesNothing()
{
    QWidget first, second;
    first.setGeometry(10, 20, 300, 200);
    second.setGeometry(50, 60, 300, 200);
    first.show();
    second.show();
    // Noted after showing, as the window system may have moved the windows by then.
    const QRect a = first.geometry(), b = second.geometry();
    // One side of zero is enough to leave no room, so each side is tried alone.
    for (const QRect& area : {QRect(0, 0, 0, 800), QRect(0, 0, 800, 0)}) {
        TableArrangement::Tile({&first, &second}, area, QSize(100, 100));
        TableArrangement::Cascade({&first, &second}, area, QSize(100, 100));
        QCOMPARE(first.geometry(), a);
        QCOMPARE(second.geometry(), b);
    }
}

void TestTableMenus::registryArrangement()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // With an empty area the arrangement changes nothing, and the checks below would fail for a
    // reason that is not theirs.
    QVERIFY(area.width() > 0);
    std::vector<std::unique_ptr<SWindow>> windows;
    // The windows start 10 pixels apart and overlap, so separate corners after tiling can only
    // come from the tiling.
    for (quint32 i = 0; i < 4; ++i)
        windows.emplace_back(new SWindow(2001 + i, QSize(160, 120), area.topLeft() + QPoint(int(i) * 10, 0)));
    // The frames fill the cells; the aspect ratio is the frame's.
    const QSize decoration = windows.at(0)->widget->frameGeometry().size() - windows.at(0)->widget->size();
    CTableMainWindowController::SetTablesTile(2001);
    const QSize frame = QSize(160, 120) + decoration;
    const TableArrangement::SGrid grid =
        TableArrangement::BestGrid(4, area.size(), double(frame.width()) / double(frame.height()));
    QCOMPARE(grid.iColumns * grid.iRows >= 4, true);
    // The cell is the room for the whole frame, so the widget itself is smaller by the decoration.
    QCOMPARE(windows.at(0)->widget->size(), grid.cell - decoration);
    QList<QPoint> corners;
    for (const auto& window : windows) {
        QCOMPARE(window->widget->frameGeometry().size(), grid.cell);
        QVERIFY(!corners.contains(window->widget->frameGeometry().topLeft()));
        corners << window->widget->frameGeometry().topLeft();
    }

    // The cascade leaves hidden windows out.
    windows.at(3)->widget->hide();
    const QRect hidden = windows.at(3)->widget->geometry();
    // Tiling has resized the windows, and the cascade is expected to keep that size. The frame is
    // therefore measured again here.
    const QSize cascadeFrame = windows.at(0)->widget->size() + decoration;
    // The id 0 belongs to none of the four tables, and the cascade is still expected on the
    // primary screen's area.
    CTableMainWindowController::SetTablesCascade(0);
    // The registry's order is any stable order: compare the set of places.
    QList<QPoint> expected, placed;
    for (int i = 0; i < 3; ++i) {
        expected << TableArrangement::CascadePosition(area, cascadeFrame, i, 3);
        placed << windows.at(i)->widget->frameGeometry().topLeft();
        QCOMPARE(windows.at(i)->widget->frameGeometry().size(), cascadeFrame);
    }
    // Both lists are sorted by x, so that the order in which the registry names the windows does
    // not matter.
    std::sort(expected.begin(), expected.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    std::sort(placed.begin(), placed.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    QCOMPARE(placed, expected);
    QCOMPARE(placed.first(), area.topLeft());
    QCOMPARE(windows.at(3)->widget->geometry(), hidden);
}

void TestTableMenus::originalSize()
{
    SWindow window(3001, QSize(300, 200), QPoint(0, 0));
    window.widget->hide();
    // A hidden window must be shown by this as well, which is what is checked here.
    CTableMainWindowController::SetOriginalSize(3001);
    QVERIFY(window.widget->isVisible());
    CTableMainWindowController::SetOriginalSize(3002); // no window: nothing, nothing made
    QVERIFY(!CTableMainWindowController::IsExisting(3002));
    // Before its scene is placed, a table's window is its own themed widget.
    CTableFixture connecting(3003);
    // Checked for null first, because the comparison below would also hold if both sides were
    // null.
    QVERIFY(TableArrangement::TableWindow(3003));
    QCOMPARE(TableArrangement::TableWindow(3003),
             static_cast<QWidget*>(connecting.Window()->GetWindowView()->GetDynamicWidget()));
    // Tiling shows every table window, one still connecting too.
    QWidget* pConnecting = TableArrangement::TableWindow(3003);
    // Hidden before the tiling, so that being visible afterwards is the tiling's doing.
    QVERIFY(!pConnecting->isVisible());
    CTableMainWindowController::SetTablesTile(0);
    QVERIFY(pConnecting->isVisible());
    QVERIFY(window.widget->isVisible());
}

// Tiling from one table arranges the windows on that table's screen only. Two tables lie on each
// screen, and those on the first must not change.
void TestTableMenus::secondScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // With the variable set, a missing second screen fails the case instead of skipping it, so a
    // run meant for two screens cannot pass without them.
    if (screens.size() < 2) {
        // The entry tst_tablemenus_twoscreens runs this on two X screens.
        QVERIFY(qEnvironmentVariableIsEmpty("KV_EXPECT_TWO_SCREENS"));
        QSKIP("needs two screens");
    }
    const QRect first = screens.at(0)->availableGeometry();
    const QRect second = screens.at(1)->availableGeometry();
    SWindow a(4001, QSize(200, 150), first.topLeft() + QPoint(30, 30), screens.at(0));
    SWindow b(4002, QSize(200, 150), first.topLeft() + QPoint(60, 60), screens.at(0));
    SWindow c(4003, QSize(200, 150), second.topLeft() + QPoint(30, 30), screens.at(1));
    SWindow d(4004, QSize(200, 150), second.topLeft() + QPoint(60, 60), screens.at(1));
    // Positions and frames may settle only after the windows are exposed, so the frames to compare
    // with are noted after the wait.
    QVERIFY(QTest::qWaitForWindowExposed(d.widget.get()));
    QVERIFY(QTest::qWaitForWindowExposed(a.widget.get()));
    QCOMPARE(c.widget->screen(), screens.at(1));
    const QRect ga = a.widget->frameGeometry(), gb = b.widget->frameGeometry();
    CTableMainWindowController::SetTablesTile(4003);
    // Two windows of 4:3 on 800 x 600 sit side by side, 400 x 300 each.
    QTRY_COMPARE_WITH_TIMEOUT(c.widget->frameGeometry().size(), QSize(400, 300), 10000);
    // The resize may take effect late, so the size is polled for up to ten seconds and not read
    // once.
    QTRY_COMPARE_WITH_TIMEOUT(d.widget->frameGeometry().size(), QSize(400, 300), 10000);
    QVERIFY(second.contains(c.widget->frameGeometry()));
    QVERIFY(second.contains(d.widget->frameGeometry()));
    QCOMPARE(c.widget->screen(), screens.at(1));
    // Gives a late move or resize of the first screen's windows the chance to arrive. Compared at
    // once, a wrong change could go unseen.
    SpinEventLoop();
    QCOMPARE(a.widget->frameGeometry(), ga);
    QCOMPARE(b.widget->frameGeometry(), gb);
}

// The class with Q_OBJECT stands in this source file and not in a header, so its moc output has to
// be included after it.
QTEST_MAIN(TestTableMenus)
#include "tst_tablemenus.moc"
