/*
 * Drives the table window's own controls on a real scene: the option check boxes, the buttons with
 * their "more" menu, the game numbers and the tournament clock. A test sets up the model of an
 * STable, builds the item on its view and calls an update method, since items show model changes
 * only after one. It then clicks or hovers and checks the item, its signals or the events sent
 * through the plugin. Stored hands, login, player rating and configuration live in singletons
 * outside the STable, so they outlast a test unless reset.
 */
#include "CButton.h"
#include "CButtons.h"
#include "CCheckBox.h"
#include "CCheckBoxes.h"
#include "CConfig.h"
#include "CGameInfo.h"
#include "CHandHistoryModel.h"
#include "CHandHistoryWindowController.h"
#include "COptionsDialogManager.h"
#include "CPokerTableInterface.h"
#include "CSettings.h"
#include "CTournInfo.h"
#include "CUserInfo.h"
#include "ElementsScene.h"
#include "TranslationFixture.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace GameDefines;
using namespace ElementsScene;

namespace {

// Stored hands and the hand-history window are kept per table id; hands stored under this one are
// those the controls of a fresh STable find.
const quint32 TableID = 1001;

// Only the id is filled in, as the tests look at nothing but whether a hand exists and which one
// is selected. The order of calls counts: the window opens with the hand stored last.
void StoreHand(quint32 gameId)
{
    CHandHistoryModel::SHandHistoryGame game = CHandHistoryModel::EmptyGame();
    game.gameId = gameId;
    CHandHistoryModel::GetInstance(TableID)->AppendHistory(game, QString(), 0, false);
}

// Drops both the stored hands and the window's controller, as the tests use IsExisting to prove
// that a click or a lookup has created neither.
void ForgetHands()
{
    CHandHistoryModel::DestroyInstance(TableID);
    CHandHistoryWindowController::DestroyInstance(TableID);
}

void SetLoggedIn(bool in)
{
    CUserInfo::GetInstance()->SetLoggedIn(in ? QStringLiteral("demo") : QString());
}

// The configured auto-hide time of the option menu, read anew.
bool SetCheckboxesTimeout(int ms)
{
    // The old row is deleted first, so the key is there once whatever was stored before. The last
    // argument holds the bound values per statement: none for the DELETE, key and time for the
    // INSERT.
    const bool ok = TestStores::Exec(
        Pathes::ConfigDB(),
        {QStringLiteral("DELETE FROM tbl_config WHERE COV_cKey = 'hidetablecheckboxestimeout'"),
         QStringLiteral("INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)")},
        {{}, {QStringLiteral("hidetablecheckboxestimeout"), QString::number(ms)}});
    // The configuration is a singleton, so it is destroyed to make the next GetInstance read the
    // table again. The comparison below confirms that the new time has arrived.
    CConfig::DestroyInstance();
    return ok && CConfig::GetInstance()->GetHideTableCheckboxesTimeout() == ms;
}

// Unpacks the events a spy has recorded; the event is the signal's first argument, kept in a
// QVariant.
QList<CEvent> Events(const QSignalSpy& spy)
{
    QList<CEvent> out;
    for (const QList<QVariant>& arguments : spy)
        out << arguments.at(0).value<CEvent>();
    return out;
}

QString Tag2(const CEvent& e)
{
    // The length is given because a tag is exactly four characters and need not end in a zero
    // byte.
    return QString::fromLatin1(e.tag2, 4);
}

// Passed through the data tables as int, which spares a metatype declaration. TK_None stands for a
// controller whose model has been taken away.
enum ETableKind { TK_None, TK_Cash, TK_Tournament, TK_Replay };

} // namespace

// The theme and translations are started once for the whole run, while init gives each test and
// each data row a table without stored hands and a logged-out user.
class TestTableButtons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void optionBoxes_data();
    void optionBoxes();
    void optionClicks_data();
    void optionClicks();
    void optionMenuFirstSeconds_data();
    void optionMenuFirstSeconds();
    void optionSubMenu();

    void buttons_data();
    void buttons();
    void moreMenuHover();
    void moreMenuActions();
    void leaveDeletesButtons();
    void sitOnSimilar();
    void sitOnSimilarCodes_data();
    void sitOnSimilarCodes();

    void gameInfo_data();
    void gameInfo();
    void gameInfoOpensHistory();
    void tournInfo();

private:
    CTranslationFixture m_Fixture;
};

void TestTableButtons::initTestCase()
{
    // A QSignalSpy can record arguments of these types only once they are known to the meta-type
    // system, so this comes before any spy is made.
    qRegisterMetaType<ActionButtonType>();
    qRegisterMetaType<CTableSounds::TableSounds>();
    QVERIFY(StartOwnTheme(m_Fixture));
}

void TestTableButtons::cleanupTestCase()
{
    ForgetHands();
    m_Fixture.Finish();
}

void TestTableButtons::init()
{
    ForgetHands();
    SetLoggedIn(false);
}

void TestTableButtons::optionBoxes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("seated");
    QTest::addColumn<QString>("visible"); // the boxes shown, in order; "-": the toggle is hidden

    // The away box takes the place of both deal-me-out boxes in a tournament. Without an own seat,
    // or in a replay, there is nothing to set and even the toggle goes.
    QTest::newRow("cash table") << int(TK_Cash) << true << "automuck dealmeoutnexthand dealmeoutnextbigblind";
    QTest::newRow("tournament") << int(TK_Tournament) << true << "automuck away";
    QTest::newRow("no seat") << int(TK_Cash) << false << "-";
    QTest::newRow("replay") << int(TK_Replay) << true << "-";
    QTest::newRow("no model") << int(TK_None) << false << "-";
}

void TestTableButtons::optionBoxes()
{
    QFETCH(int, kind);
    QFETCH(bool, seated);
    QFETCH(QString, visible);

    STable table;
    // A tournament id other than 0 is what makes the table a tournament.
    table.model.SetTournamentID(kind == TK_Tournament ? 77 : 0);
    table.model.SetIsHandHistory(kind == TK_Replay);
    table.model.SetMyPlayer(seated ? 2 : CGameModel::NoSeat);
    // The flags stay on seat 2 in all rows. With no own seat they must not bring the boxes up.
    table.model.SetPlayerState(2, PlayerStates(PS_OCCUPIED | PS_AWAY | PS_SIT_OUT_NEXT_BB));
    if (kind == TK_None)
        table.controller.SetGameModel(nullptr);
    CCheckBoxes boxes(nullptr, table.view.get());
    // Open from the start.
    QVERIFY(boxes.IsMenuOpen());
    boxes.UpdateItem();

    // For these rows UpdateItem has to close a menu that was open until then. The marks checked
    // further down need an own seat, so the row ends here.
    if (visible == QLatin1String("-")) {
        QVERIFY(!boxes.MenuToggle()->IsVisible());
        QVERIFY(!boxes.IsMenuOpen());
        QVERIFY(!table.Scene()->GetSceneContainerItem(QStringLiteral("container.checkboxes.menu"))->isVisible());
        return;
    }
    QVERIFY(boxes.MenuToggle()->IsVisible());
    QStringList shown;
    // The order matters, since the names of the visible boxes are joined and compared with the
    // row's text.
    const QList<QPair<QString, CCheckBox*>> all = {{"automuck", boxes.AutoMuck()},
                                                   {"away", boxes.Away()},
                                                   {"dealmeoutnexthand", boxes.DealMeOutNextHand()},
                                                   {"dealmeoutnextbigblind", boxes.DealMeOutNextBigBlind()}};
    for (const auto& box : all) {
        if (box.second->IsVisible())
            shown << box.first;
    }
    QCOMPARE(shown.join(QLatin1Char(' ')), visible);
    // The marks follow the own seat's flags.
    QVERIFY(!boxes.AutoMuck()->IsChecked());
    // Checked for cash tables as well, where the box is hidden: the marks are kept up whether or
    // not a box shows. The big blind box below is the same case in a tournament.
    QVERIFY(boxes.Away()->IsChecked());
    QVERIFY(!boxes.DealMeOutNextHand()->IsChecked());
    QVERIFY(boxes.DealMeOutNextBigBlind()->IsChecked());
    // Away and deal me out next hand share their place.
    QCOMPARE(boxes.Away()->Picture().GetAliasParam(QStringLiteral("checkboxtype")),
             boxes.DealMeOutNextHand()->Picture().GetAliasParam(QStringLiteral("checkboxtype")));
}

// The value asked for is the opposite of the seat's present flag: a set auto-muck asks for 0, a
// clear one for 1. The option is the number of the ActionButtonType sent along.
void TestTableButtons::optionClicks_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("value");

    QTest::newRow("auto-muck set: clear") << "automuck" << int(PS_OCCUPIED | PS_AUTO_MUCK) << 105 << 0;
    QTest::newRow("auto-muck clear: set") << "automuck" << int(PS_OCCUPIED) << 105 << 1;
    QTest::newRow("deal me out next hand") << "nexthand" << int(PS_OCCUPIED) << 106 << 1;
    QTest::newRow("deal me out next big blind set") << "nextbb" << int(PS_OCCUPIED | PS_SIT_OUT_NEXT_BB) << 107 << 0;
    QTest::newRow("away") << "away" << int(PS_OCCUPIED) << 110 << 1;
}

void TestTableButtons::optionClicks()
{
    QFETCH(QString, box);
    QFETCH(int, state);
    QFETCH(int, option);
    QFETCH(int, value);

    STable table;
    // The away box is visible in tournaments only, the other three boxes used here at cash tables.
    table.model.SetTournamentID(box == QLatin1String("away") ? 5 : 0);
    table.model.SetMyPlayer(3);
    table.model.SetPlayerState(3, quint16(state));
    CCheckBoxes boxes(nullptr, table.view.get());
    boxes.UpdateItem();
    QSignalSpy clicks(&boxes, &CCheckBoxes::signal_GameplayOptionClicked);
    CCheckBox* target = box == QLatin1String("automuck") ? boxes.AutoMuck()
                        : box == QLatin1String("nexthand") ? boxes.DealMeOutNextHand()
                        : box == QLatin1String("nextbb")   ? boxes.DealMeOutNextBigBlind()
                                                           : boxes.Away();
    QVERIFY(target->IsVisible());
    // Taken before the click, because the click merely sends a request. The model still holds the
    // old flag, so the update afterwards must show the old mark.
    const bool checked = target->IsChecked();
    table.Click(target->Picture());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(int(clicks.at(0).at(0).value<ActionButtonType>()), option);
    QCOMPARE(clicks.at(0).at(1).toInt(), value);
    // The mark comes back from the model, not from the click.
    boxes.UpdateGameplayOption();
    QCOMPARE(target->IsChecked(), checked);

    // Without a seat a click asks nothing.
    table.model.SetMyPlayer(CGameModel::NoSeat);
    // No UpdateItem has run since the seat was given up, so the box has not been hidden. The seat
    // must therefore be checked at the click itself.
    target->Click();
    QCOMPARE(clicks.count(), 1);
}

void TestTableButtons::optionMenuFirstSeconds_data()
{
    QTest::addColumn<int>("timeout");
    QTest::addColumn<bool>("closes");

    QTest::newRow("configured 1000 ms") << 1000 << true;
    QTest::newRow("configured 0: never") << 0 << false;
}

// Two timers can close the menu: a single wait of 5000 ms after it first appears, and the
// configured wait after the pointer leaves. A configured time of 0 turns closing off for the first
// one too.
void TestTableButtons::optionMenuFirstSeconds()
{
    QFETCH(int, timeout);
    QFETCH(bool, closes);

    // Set before the table and the boxes are built, so that they find the new time.
    QVERIFY(SetCheckboxesTimeout(timeout));
    STable table;
    table.model.SetMyPlayer(1);
    CCheckBoxes boxes(nullptr, table.view.get());
    boxes.UpdateItem();
    QVERIFY(boxes.IsMenuOpen());
    QVERIFY(boxes.FirstAutoHideTimer().isActive());
    QCOMPARE(boxes.FirstAutoHideTimer().interval(), 5000);
    QVERIFY(boxes.FirstAutoHideTimer().isSingleShot());

    // The pointer rests on the menu: the hover timer stops, the first
    // seconds' end closes the menu all the same (unless configured off).
    table.Hover(boxes.MenuBackground(), true);
    QVERIFY(!boxes.MenuAutoHideTimer().isActive());
    // Called directly instead of waiting five seconds for the timer.
    boxes.slot_TimerCheckboxesAutoHide();
    QCOMPARE(boxes.IsMenuOpen(), !closes);
    QCOMPARE(table.Scene()->GetSceneContainerItem(QStringLiteral("container.checkboxes.menu"))->isVisible(), !closes);

    // Leaving it starts the configured wait; only the toggle opens it again.
    table.Hover(boxes.MenuBackground(), false);
    // With 0 configured, leaving still starts the hover timer, but the menu is open afterwards and
    // the toggle closes it.
    if (!closes) {
        QVERIFY(boxes.MenuAutoHideTimer().isActive());
        QVERIFY(boxes.IsMenuOpen());
        table.Click(boxes.MenuToggle()->Picture());
        QVERIFY(!boxes.IsMenuOpen());
    } else {
        // The menu is closed already, so leaving it has nothing to time, and hovering over its
        // place must not bring it back.
        QVERIFY(!boxes.MenuAutoHideTimer().isActive());
        table.Hover(boxes.MenuBackground(), true);
        QVERIFY(!boxes.IsMenuOpen());
        table.Click(boxes.MenuToggle()->Picture());
        QVERIFY(boxes.IsMenuOpen());
        table.Hover(boxes.MenuBackground(), false);
        QCOMPARE(boxes.MenuAutoHideTimer().interval(), 1000);
        // The macro runs the event loop, so the real timer fires after about 1000 ms. The 10000 ms
        // are just the limit before the test fails.
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.IsMenuOpen(), 10000);
    }
    // The configuration is shared, and optionSubMenu needs a main menu that closes by itself.
    QVERIFY(SetCheckboxesTimeout(1000));
}

void TestTableButtons::optionSubMenu()
{
    STable table;
    table.model.SetMyPlayer(1);
    CCheckBoxes boxes(nullptr, table.view.get());
    boxes.UpdateItem();
    // Reads the scene container, while IsSubMenuOpen reports the state the object keeps; the test
    // checks both so that they cannot drift apart.
    const auto subMenu = [&] {
        return table.Scene()->GetSceneContainerItem(QStringLiteral("container.checkboxes.dealmeout.menu"))->isVisible();
    };
    QVERIFY(!boxes.IsSubMenuOpen());
    QVERIFY(!subMenu());

    // Resting on the sub-menu's toggle opens it after 100 ms.
    table.Hover(boxes.SubMenuToggle()->Picture(), true);
    QVERIFY(!boxes.IsSubMenuOpen());
    QVERIFY(boxes.SubMenuAutoShowTimer().isActive());
    QCOMPARE(boxes.SubMenuAutoShowTimer().interval(), 100);
    QTRY_VERIFY_WITH_TIMEOUT(boxes.IsSubMenuOpen(), 10000);
    QVERIFY(subMenu());
    // Moving into its buttons keeps both menus; leaving for 1000 ms closes them.
    table.Hover(boxes.SubMenuToggle()->Picture(), false);
    table.Hover(boxes.DealMeOutOnAllTables()->Picture(), true);
    QVERIFY(boxes.IsSubMenuOpen());
    // The sub-menu's buttons count as inside both menus, so entering one must stop the main menu's
    // timer as well. Otherwise the main menu would close under the pointer.
    QVERIFY(!boxes.SubMenuAutoHideTimer().isActive());
    QVERIFY(!boxes.MenuAutoHideTimer().isActive());
    table.Hover(boxes.DealMeOutOnAllTables()->Picture(), false);
    QVERIFY(boxes.IsSubMenuOpen());
    QVERIFY(boxes.SubMenuAutoHideTimer().isActive());
    QCOMPARE(boxes.SubMenuAutoHideTimer().interval(), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.IsSubMenuOpen(), 10000);
    QVERIFY(!subMenu());
    // Off both menus: the main menu's wait has run out as well.
    QVERIFY(!boxes.IsMenuOpen());

    // Closing the menu closes the sub-menu too; the buttons act without tables.
    boxes.SetCheckboxesMenuVisible(true);
    // Opened without the hover delay, to leave the main menu as the sole cause of the closing
    // checked next.
    boxes.SetDealMeOutMenuVisible(true);
    boxes.SetCheckboxesMenuVisible(false);
    QVERIFY(!boxes.IsSubMenuOpen());
    boxes.slot_ButtonDealMeOutOnAllTablesClicked();
    boxes.slot_ButtonImBackOnAllTablesClicked();
}

void TestTableButtons::buttons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("seated");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("history");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QString>("disabled");

    // The names are in the order of the menu list in buttons(), because the joined texts are
    // compared. A cash table has its own lobby entry and "sitonsimilar", a tournament the
    // tournament lobby instead.
    const QString cash = QStringLiteral("more options tolobby handhistory rebuy deposit sitonsimilar");
    const QString tourn = QStringLiteral("more options totrnlobby handhistory rebuy deposit");
    // Each disabled entry lacks its condition: the hand history needs a stored hand, rebuy a seat,
    // deposit and "sitonsimilar" a login. The row seated but logged out therefore loses just the
    // last two.
    QTest::newRow("cash, all there") << int(TK_Cash) << true << true << true << cash << "";
    QTest::newRow("cash, nothing there") << int(TK_Cash) << false << false << false << cash
                                         << "handhistory rebuy deposit sitonsimilar";
    QTest::newRow("cash, seated, logged out") << int(TK_Cash) << true << false << true << cash
                                              << "deposit sitonsimilar";
    QTest::newRow("tournament, all there") << int(TK_Tournament) << true << true << true << tourn << "";
    QTest::newRow("tournament, nothing there") << int(TK_Tournament) << false << false << false << tourn
                                               << "handhistory rebuy deposit";
    // Seat, login and stored hand are all present, so it is the replay alone that empties the
    // menu.
    QTest::newRow("replay") << int(TK_Replay) << true << true << true << "" << "";
    QTest::newRow("no model") << int(TK_None) << false << true << false << "" << "";
}

void TestTableButtons::buttons()
{
    QFETCH(int, kind);
    QFETCH(bool, seated);
    QFETCH(bool, loggedIn);
    QFETCH(bool, history);
    QFETCH(QString, visible);
    QFETCH(QString, disabled);

    STable table;
    table.model.SetTournamentID(kind == TK_Tournament ? 9 : 0);
    table.model.SetIsHandHistory(kind == TK_Replay);
    table.model.SetMyPlayer(seated ? 0 : CGameModel::NoSeat);
    if (kind == TK_None)
        table.controller.SetGameModel(nullptr);
    SetLoggedIn(loggedIn);
    // Stored before the buttons are built and updated, as the hand-history entry is enabled during
    // the update.
    if (history)
        StoreHand(5);
    CButtons buttons(nullptr, table.view.get());
    buttons.UpdateItem();
    // Looking for stored hands keeps no history for a table without them.
    QCOMPARE(CHandHistoryModel::IsExisting(TableID), history);
    // The entries show inside the open menu.
    buttons.SetMoreMenuVisible(true);

    const QList<QPair<QString, CButton*>> menu = {
        {"more", buttons.More()},          {"options", buttons.Options()},   {"tolobby", buttons.ToLobby()},
        {"totrnlobby", buttons.ToTrnLobby()}, {"handhistory", buttons.HandHistory()}, {"rebuy", buttons.Rebuy()},
        {"deposit", buttons.Deposit()},    {"sitonsimilar", buttons.SitOnSimilar()}};
    QStringList shown, off;
    for (const auto& entry : menu) {
        // Hidden entries are left out of both lists, so the disabled column names visible entries
        // only.
        if (!entry.second->IsVisible())
            continue;
        shown << entry.first;
        if (!entry.second->IsEnabled())
            off << entry.first;
    }
    QCOMPARE(shown.join(QLatin1Char(' ')), visible);
    QCOMPARE(off.join(QLatin1Char(' ')), disabled);
    // Holds for all rows, even without a model: the way out of the table is not tied to the seat,
    // the login or the kind of game.
    QVERIFY(buttons.LeaveTable()->IsVisible());
    QVERIFY(buttons.LeaveTable()->IsEnabled());
    // A replay's button closes the hand-history window, and says so.
    QCOMPARE(buttons.LeaveTable()->GetTranslationItem().GetTranslationKey(),
             kind == TK_Replay ? QStringLiteral("CLOSE") : QStringLiteral("LEAVETABLE"));
    // A full update also closes the menu that was opened above.
    buttons.UpdateItem();
    QVERIFY(!buttons.IsMoreMenuOpen());
}

// The button and its menu act as one area for the pointer. Leaving either starts the same hide
// timer and entering either stops it, so the gap between them can be crossed within 1000 ms.
void TestTableButtons::moreMenuHover()
{
    STable table;
    CButtons buttons(nullptr, table.view.get());
    buttons.UpdateItem();
    CCustomScene* scene = table.Scene();
    QVERIFY(!scene->GetSceneContainerItem(QStringLiteral("container.more.menu"))->isVisible());
    table.Click(buttons.More()->Picture());
    QVERIFY(buttons.IsMoreMenuOpen());
    QVERIFY(scene->GetSceneContainerItem(QStringLiteral("container.more.menu"))->isVisible());

    // From "more" into the menu and back: it stays open.
    table.Hover(buttons.More()->Picture(), true);
    table.Hover(buttons.More()->Picture(), false);
    QVERIFY(buttons.AutoHideTimer().isActive());
    table.Hover(buttons.Options()->Picture(), true);
    QVERIFY(!buttons.AutoHideTimer().isActive());
    table.Hover(buttons.Options()->Picture(), false);
    table.Hover(buttons.More()->Picture(), true);
    QVERIFY(!buttons.AutoHideTimer().isActive());
    QVERIFY(buttons.IsMoreMenuOpen());
    // Leaving both: closed after 1000 ms.
    table.Hover(buttons.More()->Picture(), false);
    QVERIFY(buttons.IsMoreMenuOpen());
    QVERIFY(buttons.AutoHideTimer().isActive());
    QCOMPARE(buttons.AutoHideTimer().interval(), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(!buttons.IsMoreMenuOpen(), 10000);
    QVERIFY(!scene->GetSceneContainerItem(QStringLiteral("container.more.menu"))->isVisible());
    // Hovering alone never opens it; a second click on "more" closes it.
    table.Hover(buttons.More()->Picture(), true);
    QVERIFY(!buttons.IsMoreMenuOpen());
    table.Click(buttons.More()->Picture());
    table.Click(buttons.More()->Picture());
    QVERIFY(!buttons.IsMoreMenuOpen());
}

void TestTableButtons::moreMenuActions()
{
    STable table;
    // Events leave through the plugin, so one has to exist, and its signal is where the test
    // catches them.
    CPokerTableInterface plugin;
    CButtons buttons(nullptr, table.view.get());
    buttons.UpdateItem();
    // The entries have to be showing before they can be clicked.
    table.Click(buttons.More()->Picture());
    QSignalSpy lobby(&buttons, &CButtons::signal_ToLobby);
    QSignalSpy leave(&buttons, &CButtons::signal_LeaveTable);
    QSignalSpy options(COptionsDialogManager::GetInstance(), &COptionsDialogManager::signal_ShowDialog);
    QSignalSpy events(&plugin, &CPluginInterfaceFunctions::signal_SendEvent);

    // An entry's click acts and leaves the menu open.
    table.Click(buttons.ToLobby()->Picture());
    QCOMPARE(lobby.count(), 1);
    QVERIFY(buttons.IsMoreMenuOpen());
    table.Click(buttons.Options()->Picture());
    QCOMPARE(options.count(), 1);
    // The request carries this table's view, so the dialog can be tied to the right window.
    QCOMPARE(options.at(0).at(0).value<QWidget*>(), table.view.get());
    table.Click(buttons.LeaveTable()->Picture());
    QCOMPARE(leave.count(), 1);

    // Hand history: nothing while the table has stored no hand.
    buttons.slot_MoreHandhistory();
    QVERIFY(!CHandHistoryWindowController::IsExisting(TableID));
    StoreHand(41);
    StoreHand(42);
    // Storing a hand does not enable the entry by itself; the update looks for hands again. Of 41
    // and 42 the window then selects the later one.
    buttons.UpdateButtons();
    table.Click(buttons.HandHistory()->Picture());
    QVERIFY(CHandHistoryWindowController::IsExisting(TableID));
    QCOMPARE(CHandHistoryWindowController::GetInstance(TableID)->GetSelectedGameID(), 42u);

    // Deposit: link 1, the login not needed.
    SetLoggedIn(true);
    buttons.UpdateButtons();
    // Drops whatever was recorded so far, so the count below belongs to the deposit click alone.
    events.clear();
    table.Click(buttons.Deposit()->Picture());
    QCOMPARE(events.count(), 1);
    const CEvent link = Events(events).constFirst();
    QCOMPARE(Tag2(link), QStringLiteral("WLID"));
    // The link number 1 as four bytes, lowest first. The single event also shows that no login
    // request goes ahead of it, unlike in sitOnSimilar.
    QCOMPARE(link.data, QByteArray::fromHex("01000000"));
}

void TestTableButtons::leaveDeletesButtons()
{
    // Leaving the table may take the whole scene with it inside the click.
    STable table;
    // The QPointer turns null when its object is deleted, which is how the test sees that the
    // deletion took place inside the click.
    QPointer<CButtons> buttons = new CButtons(nullptr, table.view.get());
    buttons->UpdateItem();
    // The slot deletes the sender while its signal is still being emitted. After emitting
    // signal_LeaveTable, neither CButtons nor the code that passed the click on may touch the
    // object again.
    connect(buttons.data(), &CButtons::signal_LeaveTable, buttons.data(), [&buttons] { delete buttons.data(); });
    QSignalSpy sounds(CTableSounds::GetInstance(), &CTableSounds::signal_PlaySound);
    table.Click(buttons->LeaveTable()->Picture());
    QVERIFY(!buttons);
    // The click sound is still played exactly once, although the button is gone by the end of the
    // click.
    QCOMPARE(sounds.count(), 1);
}

// Compares the whole reservation packet byte by byte, from the click to the event. The values are
// chosen so that each lands in a recognisable place.
void TestTableButtons::sitOnSimilar()
{
    STable table;
    // Four different bytes make the byte order visible: the packet must hold 04 03 01 02 reversed
    // from lowest to highest, that is 04 03 02 01.
    table.model.SetTableID(0x01020304);
    table.model.SetGameType(GlobalDefines::GT_HOLDEM);
    table.model.SetMoneyType(GlobalDefines::MONEYTYPE_DOLLAR);
    table.model.SetLimitType(GlobalDefines::LT_FIXED_LIMIT);
    table.model.SetStakesLow(10);
    CUserInfo::GetInstance()->SetPlayerRating(3);
    SetLoggedIn(true);
    CPokerTableInterface plugin;
    CButtons buttons(nullptr, table.view.get());
    buttons.UpdateItem();
    table.Click(buttons.More()->Picture());
    QSignalSpy events(&plugin, &CPluginInterfaceFunctions::signal_SendEvent);
    table.Click(buttons.SitOnSimilar()->Picture());
    // Sent with the need-login flag: the login is asked first, the packet follows.
    QTRY_COMPARE_WITH_TIMEOUT(events.count(), 2, 10000);
    const QList<CEvent> sent = Events(events);
    // The login request must come first, and the reservation follows without a second click.
    QCOMPARE(Tag2(sent.at(0)), QStringLiteral("LGND"));
    QCOMPARE(Tag2(sent.at(1)), QStringLiteral("RSRV"));
    // Numbers are sent lowest byte first. After the tag and a zero byte come the table id, then 1b
    // 00, the full size of 27, then 10 00, which is 16: the 14 bytes of payload and the 2 of this
    // field. The payload ends with 6 seats, rating 3 and the low stake 10.
    const QByteArray expected = QByteArray("LOBB") + QByteArray::fromHex("00" "04030201" "1b00" "1000") + "TQSR" +
                                QByteArray::fromHex("0100" "02" "04" "06" "03" "0a000000");
    QCOMPARE(expected.size(), 27);
    QCOMPARE(sent.at(1).data.toHex(' '), expected.toHex(' '));
    // The user info outlives the test, so the rating is put back.
    CUserInfo::GetInstance()->SetPlayerRating(0);
}

void TestTableButtons::sitOnSimilarCodes_data()
{
    QTest::addColumn<char>("money");
    QTest::addColumn<char>("limit");
    QTest::addColumn<QByteArray>("codes"); // bytes 6 and 7

    // Byte 6 is the money and byte 7 the limit. Over these rows E, R, P and T give 4, 2, 1 and 0,
    // and the limits F, P and N give 4, 2 and 1.
    QTest::newRow("euro, pot limit") << 'E' << 'P' << QByteArray::fromHex("0402");
    QTest::newRow("dollar, fixed limit") << 'R' << 'F' << QByteArray::fromHex("0204");
    QTest::newRow("play, no limit") << 'P' << 'N' << QByteArray::fromHex("0101");
    QTest::newRow("tournament money") << 'T' << 'N' << QByteArray::fromHex("0001");
    // A limit without a code is sent as 0 and does not stop the payload from being built.
    QTest::newRow("unknown limit") << 'P' << 'X' << QByteArray::fromHex("0100");
}

void TestTableButtons::sitOnSimilarCodes()
{
    QFETCH(char, money);
    QFETCH(char, limit);
    QFETCH(QByteArray, codes);

    // The payload is built by a static method from a model alone, so no table or scene is needed.
    CGameModel model(7);
    model.SetGameType(GlobalDefines::GT_OMAHA);
    model.SetMoneyType(money);
    model.SetLimitType(GlobalDefines::LimitType(limit));
    model.SetSeatCount(9);
    model.SetStakesLow(0x01020304);
    // 250 is sent as the single byte fa, so the rating has to be treated as unsigned.
    const QByteArray payload = CButtons::SitOnSimilarPayload(model, 250);
    // Tag 4, game type 2, money 1, limit 1, seats 1, rating 1 and stake 4 bytes make 14.
    QCOMPARE(payload.size(), 14);
    const QByteArray expected =
        QByteArray("TQSR") + QByteArray::fromHex("0200") + codes + QByteArray::fromHex("09" "fa" "04030201");
    QCOMPARE(payload.toHex(' '), expected.toHex(' '));
}

void TestTableButtons::gameInfo_data()
{
    QTest::addColumn<quint32>("current");
    QTest::addColumn<quint32>("previous");
    QTest::addColumn<bool>("replay");
    QTest::addColumn<QString>("currentText"); // empty: hidden
    QTest::addColumn<QString>("previousText");

    // Id 0 means that there is no such hand, and its header, number and button are hidden
    // together.
    QTest::newRow("before the first hand") << 0u << 0u << false << "" << "";
    QTest::newRow("first hand") << 12u << 0u << false << "#12" << "";
    // Both ids are above 2147483647, so printing them as signed numbers would show a minus sign.
    QTest::newRow("largest id") << 4294967295u << 2147483648u << false << "#4294967295" << "#2147483648";
    QTest::newRow("replay") << 12u << 11u << true << "" << "";
}

void TestTableButtons::gameInfo()
{
    QFETCH(quint32, current);
    QFETCH(quint32, previous);
    QFETCH(bool, replay);
    QFETCH(QString, currentText);
    QFETCH(QString, previousText);

    STable table;
    table.model.SetGameID(current);
    table.model.SetPreviousGameID(previous);
    table.model.SetIsHandHistory(replay);
    CGameInfo info(nullptr, table.view.get());
    info.UpdateItem();
    QCOMPARE(info.CurrentHeader().isVisible(), !currentText.isEmpty());
    QCOMPARE(info.CurrentValue().isVisible(), !currentText.isEmpty());
    QCOMPARE(info.CurrentButton()->IsVisible(), !currentText.isEmpty());
    QCOMPARE(info.PreviousHeader().isVisible(), !previousText.isEmpty());
    QCOMPARE(info.PreviousValue().isVisible(), !previousText.isEmpty());
    QCOMPARE(info.PreviousButton()->IsVisible(), !previousText.isEmpty());
    // An empty text in the row stands for "hidden", not for an expected caption, so the text is
    // compared only when something shows.
    if (!currentText.isEmpty())
        QCOMPARE(info.CurrentValue().GetText(), currentText);
    if (!previousText.isEmpty())
        QCOMPARE(info.PreviousValue().GetText(), previousText);
    QCOMPARE(info.CurrentHeader().GetTranslationKey(), QStringLiteral("CURRENT"));
    QCOMPARE(info.PreviousHeader().GetTranslationKey(), QStringLiteral("PREVIOUS"));
}

void TestTableButtons::gameInfoOpensHistory()
{
    STable table;
    table.model.SetGameID(30);
    table.model.SetPreviousGameID(29);
    CGameInfo info(nullptr, table.view.get());
    info.UpdateGameInfo();
    // No stored hand: disabled, and a click opens nothing.
    QVERIFY(!info.CurrentButton()->IsEnabled());
    QVERIFY(!info.PreviousButton()->IsEnabled());
    QCOMPARE(info.CurrentValue().cursor().shape(), Qt::ArrowCursor);
    table.Click(info.CurrentValue());
    info.slot_OpenHandHistory();
    QVERIFY(!CHandHistoryWindowController::IsExisting(TableID));
    // Looking for a stored hand must not create the history as a side effect.
    QVERIFY(!CHandHistoryModel::IsExisting(TableID));

    // A stored hand and the next game id: enabled; a press opens nothing,
    // the release opens the newest hand.
    StoreHand(28);
    StoreHand(29);
    // Neither 31 nor 30 is stored, so the click on the number 30 below opens 29, the newest stored
    // hand. The link leads to the history, not to the hand whose number is shown.
    table.model.SetGameID(31);
    table.model.SetPreviousGameID(30);
    info.UpdateGameInfo();
    QVERIFY(info.CurrentButton()->IsEnabled());
    QCOMPARE(info.PreviousValue().cursor().shape(), Qt::PointingHandCursor);
    table.Press(info.PreviousValue());
    QVERIFY(!CHandHistoryWindowController::IsExisting(TableID));
    table.Release(info.PreviousValue());
    QVERIFY(CHandHistoryWindowController::IsExisting(TableID));
    QCOMPARE(CHandHistoryWindowController::GetInstance(TableID)->GetSelectedGameID(), 29u);
    // The buttons open it as well.
    QSignalSpy shows(CHandHistoryWindowController::GetInstance(TableID), &CHandHistoryWindowController::signal_ShowGame);
    // The window exists by now, so the click shows up as one further ShowGame signal.
    table.Click(info.CurrentButton()->Picture());
    QCOMPARE(shows.count(), 1);
}

void TestTableButtons::tournInfo()
{
    STable table;
    // The clock has a text but no tournament id is set, so the text alone must not make the item
    // visible.
    table.model.SetTournamentClock(QStringLiteral("Level 3 - 12:04"));
    CTournInfo info(nullptr, table.view.get());
    info.UpdateItem();
    QVERIFY(!info.Symbol().isVisible());
    QVERIFY(!info.Clock().isVisible());

    CTranslationItem text;
    text.SetText(QStringLiteral("Sunday special"));
    table.model.SetTournamentID(123);
    table.model.SetTournamentInfo(text);
    info.UpdateItem();
    QVERIFY(info.Symbol().isVisible());
    QVERIFY(info.Clock().isVisible());
    QCOMPARE(info.Clock().GetText(), QStringLiteral("Level 3 - 12:04"));
    // The tooltip is the model's finished info text, of which the text set above is a part.
    QCOMPARE(info.Symbol().toolTip(), table.model.GetTournamentInfo());
    QVERIFY(info.Symbol().toolTip().contains(QLatin1String("Sunday special")));
    table.model.SetTournamentClock(QStringLiteral("Break 4:59"));
    // Refreshes the clock without a full UpdateItem, as the time changes far more often than the
    // rest.
    info.UpdateTournClock();
    QCOMPARE(info.Clock().GetText(), QStringLiteral("Break 4:59"));

    // A replay of a tournament hand shows neither.
    table.model.SetIsHandHistory(true);
    // The tournament id 123 is still set, so the replay flag takes precedence over it.
    info.UpdateItem();
    QVERIFY(!info.Symbol().isVisible());
    // Updating without a model must work too and empties the clock, so that "Break 4:59" does not
    // linger from the model just removed.
    table.controller.SetGameModel(nullptr);
    info.UpdateItem();
    QCOMPARE(info.Clock().GetText(), QString());
}

QTEST_MAIN(TestTableButtons)
#include "tst_tablebuttons.moc"
