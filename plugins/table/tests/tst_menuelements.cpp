// The player menu, the deck cut and the table icons on a real offscreen
// table view, with a small own layout that names every alias they use; the
// deck cut's button also on the shipped layouts.
#include "CButton.h"
#include "CCards.h"
#include "CCustomScene.h"
#include "CDeckCut.h"
#include "CEvent.h"
#include "CGameModel.h"
#include "CIcons.h"
#include "CPlayerBox.h"
#include "CPlayerMenu.h"
#include "CPlayerModel.h"
#include "CPlayerTaggingModel.h"
#include "CPokerTableInterface.h"
#include "CSceneContainerItem.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "CTableDialogController.h"
#include "CTableMainWindowController.h"
#include "CTableMainWindowViewController.h"
#include "CTableDialogViewController.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "CUserInfo.h"
#include "Pathes.h"
#include "PlayerMenuSeam.h"
#include "SignalHelpers.h"
#include "TableSceneFixture.h"
#include "ThemeTestKind.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QGraphicsSceneHoverEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// Lets QVariant carry the mouse button, which moreOpensSeatMenu reads back from its signal spy
// with value<Qt::MouseButton>(). It has to stand before the first use of that type as a metatype,
// and initTestCase also registers it at run time.
Q_DECLARE_METATYPE(Qt::MouseButton)

using namespace GameDefines;

namespace {
// Theme 1 is the shipped table theme with the compiled-in layouts.
const int ShippedTheme = 1;
// The number has to agree with the list "theme_pokertable=1,2" that initTestCase prepares and with
// the directory OwnDir() returns.
const int OwnTheme = 2;

// Switches the table theme in three places in turn: the id in the settings, the id in the theme
// container, then a reload of the container's element. The event loop is spun at the end so that
// queued reactions have run before the caller builds a table on the new theme.
void UseTheme(int id)
{
    CSettings::GetInstance()->SetThemePokerTable(id, nullptr, false);
    Themes::PokerTable()->SetThemeID(id);
    Themes::PokerTable()->GetElement()->Reload();
    SpinEventLoop();
}

// Root of the theme with id 2. WriteOwnLayout puts config.xml here and the layout into its tv
// folder, so UseTheme(OwnTheme) and these paths depend on the same constant.
QString OwnDir()
{
    return Pathes::Theme(Pathes::ThemeRoot(QStringLiteral("pokertable")), OwnTheme);
}

// Builds one layout element. For example Item("pix", "deckcut.bg", 0, 290, 600, 120) gives <pix
// alias='deckcut.bg' x='0' y='290' w='600' h='120'/>. The alias goes in unescaped, and the numbers
// are filled in after it, so it must hold neither an apostrophe nor a percent sign followed by a
// digit.
QByteArray Item(const char* tag, const QString& alias, int x, int y, int w, int h)
{
    return QStringLiteral("<%1 alias='%2' x='%3' y='%4' w='%5' h='%6'/>")
        .arg(QLatin1String(tag), alias)
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(h)
        .toUtf8();
}

QByteArray Pix(const QString& alias, int x, int y, int w = 20, int h = 16)
{
    return Item("pix", alias, x, y, w, h);
}

QByteArray Txt(const QString& alias, int x, int y, int w = 60, int h = 16)
{
    return Item("txt", alias, x, y, w, h);
}

// Writes the looks of one button: three states (plain, hovered, disabled), each with a picture and
// a text in the normal and the checked form, so twelve elements on one spot. The plain state adds
// nothing to the alias: "tablestile" gives button.tablestile.normal, then
// button.tablestile.hovered.normal and so on.
QByteArray ButtonLooks(const QString& type, int x, int y)
{
    QByteArray out;
    for (const QString& state : {QString(), QStringLiteral(".hovered"), QStringLiteral(".disabled")}) {
        const QString base = QStringLiteral("button.") + type + state;
        out += Pix(base + QStringLiteral(".normal"), x, y, 60, 20) + Pix(base + QStringLiteral(".checked"), x, y, 60, 20);
        out += Txt(base + QStringLiteral(".text"), x, y) + Txt(base + QStringLiteral(".text.checked"), x, y);
    }
    return out;
}

// Places 1 to 10 side by side, 78 wide; the panel's objects stacked
// inside the place's two containers, the arrow below them.
QByteArray PlayerMenus()
{
    QByteArray out;
    // Ten places with two looks each make twenty containers. The ".me" look lies exactly over the
    // plain one of its place. Place 3, for example, has container.player3.menu and
    // container.player3.me.menu, both at x = 2 * 78 = 156.
    for (int place = 1; place <= 10; ++place) {
        for (const QString& me : {QString(), QStringLiteral(".me")}) {
            const QString stem = QStringLiteral("player%1%2.menu.").arg(place).arg(me);
            QByteArray inside = Pix(stem + QStringLiteral("bg"), 0, 0, 76, 180);
            // The ten tag squares form two rows of five, 14 apart. Tag 5 lies at x = 2 + 4 * 14 =
            // 58 in the first row; tag 6 starts the second row at x = 2, y = 2 + 1 * 14 = 16. They
            // end at y = 28, above the notes icon at 40.
            for (int tag = 1; tag <= 10; ++tag)
                inside += Pix(stem + QStringLiteral("tag%1").arg(tag), 2 + (tag - 1) % 5 * 14, 2 + (tag - 1) / 5 * 14,
                              12, 12);
            inside += Pix(stem + QStringLiteral("notes.icon"), 0, 40) + Txt(stem + QStringLiteral("notes.text"), 0, 60);
            // The add and remove icons share one spot because the element's "state" parameter
            // picks one of the two aliases at a time. The chat block icons below work the same
            // way.
            inside += Pix(stem + QStringLiteral("buddy.icon.add"), 0, 80) +
                      Pix(stem + QStringLiteral("buddy.icon.remove"), 0, 80) +
                      Txt(stem + QStringLiteral("buddy.text"), 0, 100);
            inside += Pix(stem + QStringLiteral("chatblock.icon.block"), 0, 120) +
                      Pix(stem + QStringLiteral("chatblock.icon.unblock"), 0, 120) +
                      Txt(stem + QStringLiteral("chatblock.text"), 0, 140);
            inside += Txt(stem + QStringLiteral("more.text"), 0, 160);
            out += QStringLiteral("<container alias='container.player%1%2.menu' x='%3' y='0' w='76' h='180'>")
                       .arg(place)
                       .arg(me)
                       .arg((place - 1) * 78)
                       .toUtf8() +
                   inside + "</container>";
            // The arrows stay outside the container and so take table coordinates. They must
            // remain clickable while the container is hidden, since a click on the arrow is what
            // opens the menu in autoHide. At y = 185 they clear the container, which ends at 180.
            for (const char* state : {"open", "close"})
                out += Pix(stem + QStringLiteral("arrow.") + QLatin1String(state), (place - 1) * 78, 185);
        }
    }
    return out;
}

// Lays out the panel from y = 290 to 410, the cards on it, two texts side by side below them and
// the no-cut button. Here the button stands at x = 620, to the right of the 600 wide panel, so its
// centring can only be tested on the shipped layouts.
QByteArray DeckCut()
{
    QByteArray out = Pix(QStringLiteral("deckcut.bg"), 0, 290, 600, 120);
    // The layout counts cards from 1, while CDeckCut::Card() takes an index from 0. Each card has
    // three looks on the same spot: plain, marked and selected. The cards do not overlap: card 1
    // covers x = 10 to 20 and card 52 ends at 530, still on the panel.
    for (int card = 1; card <= 52; ++card) {
        for (const char* effect : {"", ".marked", ".selected"})
            out += Pix(QStringLiteral("deckcut.card%1%2.front").arg(card).arg(QLatin1String(effect)), 10 * card, 300,
                       10, 60);
    }
    out += Txt(QStringLiteral("deckcut.remainingtime"), 0, 370, 300) + Txt(QStringLiteral("deckcut.cutat"), 300, 370, 300);
    return out + ButtonLooks(QStringLiteral("deckcut.nocut"), 620, 300);
}

// Places the six icon pictures in one row at y = 420 and the three buttons that do the same jobs
// in a row at y = 470, so that a click can be aimed at either kind.
QByteArray Icons()
{
    QByteArray out;
    int x = 0;
    for (const char* alias : {"resizeicons.tablescascade", "resizeicons.tablestile", "resizeicons.originalsize",
                              "optionsicons.sound.on", "optionsicons.sound.off", "optionsicons.options"}) {
        out += Pix(QLatin1String(alias), x, 420, 24, 24);
        // The step is left out after the "on" picture so that the "off" picture lands on the same
        // spot. The x values run 0, 30, 60, 90, 90, 120.
        x += QByteArray(alias).startsWith("optionsicons.sound.on") ? 0 : 30;
    }
    int bx = 0;
    for (const char* type : {"originalsize", "tablescascade", "tablestile"}) {
        out += ButtonLooks(QLatin1String(type), bx, 470);
        bx += 70;
    }
    return out;
}

// Writes the configuration that points to the layout and then the layout itself; a failed first
// write skips the second, and either failure returns false. It has to run before
// UseTheme(OwnTheme) reloads the theme, or the tables would be built without these aliases.
bool WriteOwnLayout()
{
    QDir().mkpath(OwnDir() + QStringLiteral("/tv"));
    // The src path is relative to the theme's directory and must name the same file as the second
    // Write below.
    const QByteArray config = ThemeFiles::Config(
        "<component name='tableview'><any><customview src='tv/table.xml'/></any></component>");
    // On the 800 x 600 design area the groups occupy separate bands: menus and arrows down to y =
    // 201, the deck cut from 290 to 410, the icons from 420 to 444 and the buttons from 470 to
    // 490. New elements need a free spot, so that a click meant for one does not land on another.
    const QByteArray layout = "<?xml version='1.0'?><viewdata version='1.0' w='800' h='600'><elements>" +
                              PlayerMenus() + DeckCut() + Icons() + "</elements></viewdata>";
    return ThemeFiles::Write(OwnDir() + QStringLiteral("/config.xml"), config) &&
           ThemeFiles::Write(OwnDir() + QStringLiteral("/tv/table.xml"), layout);
}

// One table as the view controller holds it, on the own layout.
using STable = STableScene;

// Reads the look of a card, counted from 0, through the alias parameter: "marked", "selected", or
// empty for a plain card.
QString Effect(CDeckCut& cut, int index)
{
    return cut.Card(index).GetAliasParam(QStringLiteral("cardeffect"));
}

} // namespace

// Each test builds its own table, but player models, settings, login, tag catalogue and theme are
// reached through shared instances and live on from one test to the next. The menu tests therefore
// use a nickname of their own each and set the model's starting state where they depend on it. Qt
// Test runs the slots in the order they are declared and calls a slot ending in _data to supply
// the rows of its namesake.
class TestMenuElements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void buddyEvent_data();
    void buddyEvent();
    void buddyNeedsLogin();
    void tagClicks_data();
    void tagClicks();
    void chatBlockTwice();
    void autoHide();
    void places_data();
    void places();
    void rotationMovesAndCloses();
    void moreOpensSeatMenu();
    void tagsFollowTheCatalogue();
    void madeForTheSeatBox();

    void selectableCards_data();
    void selectableCards();
    void cutterFan();
    void modes_data();
    void modes();
    void resultDeletesItself();
    void cardBackRedrawsAll();
    void noCutCentred_data();
    void noCutCentred();
    void deletedInTheirOwnSignals();

    void soundIcon();
    void iconsWithoutModel();
    void iconsArrangeTheirTable();

private:
    CTranslationFixture m_Fixture;
    // The source of signal_SendEvent, on which the buddy tests record what a menu click sends. It
    // lives from the end of initTestCase to the start of cleanupTestCase, inside the lifetime of
    // the started fixture.
    std::unique_ptr<CPokerTableInterface> m_pPlugin;
};

void TestMenuElements::initTestCase()
{
    // The signal spies can store and hand back these argument types only once they are registered.
    // cutterFan and moreOpensSeatMenu read them.
    qRegisterMetaType<ActionAreaType>();
    qRegisterMetaType<ActionButtonType>();
    qRegisterMetaType<Qt::MouseButton>();
    // Language id 2 ties together the language entry, its two texts and the later Start(2). The
    // deck cut tests depend on these texts, and the theme lists must contain the ids that the
    // tests select.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}},
                              {{2, "pkrt", "waiting_deck_cut", QStringLiteral("Waiting for the cut.")},
                               {2, "pkrt", "chat_deckcutpos", QStringLiteral("#name# cuts at #pos#.")}},
                              {QStringLiteral("theme_pokertable=1,2"), QStringLiteral("theme_cardfaces=1"),
                               QStringLiteral("theme_cardback=1"), QStringLiteral("theme_chips=1")}));
    // The theme's files are complete before the fixture starts and UseTheme loads them, so the
    // first reload already finds the layout. The plugin object comes last, when texts and theme
    // are in place.
    QVERIFY(ThemeFiles::Make(QStringLiteral("pokertable"), OwnTheme, ThemeFiles::Info(), ThemeFiles::Config("")));
    QVERIFY(WriteOwnLayout());
    QVERIFY(m_Fixture.Start(2));
    UseTheme(OwnTheme);
    m_pPlugin.reset(new CPokerTableInterface);
}

void TestMenuElements::cleanupTestCase()
{
    // The reverse of initTestCase: the plugin goes before the fixture it was created on is
    // finished.
    m_pPlugin.reset();
    m_Fixture.Finish();
}

void TestMenuElements::init()
{
    // Runs before each test and each data row. buddyNeedsLogin logs out on purpose; if it stops at
    // a failed check, this keeps the following tests from starting logged out.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
}

// The player menu.

void TestMenuElements::buddyEvent_data()
{
    QTest::addColumn<bool>("buddy");
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("data");
    // The expected data is the name's length as a 32-bit little-endian number followed by its
    // bytes: 03 00 00 00, then 62 6f 62 for "bob".
    QTest::newRow("add") << false << QStringLiteral("bob") << QByteArray("ADDB")
                         << QByteArray::fromHex("03000000626f62");
    // The name has three characters and is sent as three Latin-1 bytes, 5a 6f eb. In UTF-8 the
    // last character would take two bytes, and both the length and the data would differ.
    QTest::newRow("remove, Latin-1") << true << QStringLiteral("Zo\u00eb") << QByteArray("REMB")
                                     << QByteArray::fromHex("030000005a6feb");
}

void TestMenuElements::buddyEvent()
{
    QFETCH(bool, buddy);
    QFETCH(QString, nickname);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, data);
    STable table;
    CPlayerModel* pPlayer = CPlayerModel::GetInstance(nickname);
    // Set before the menu gets the model, so that its first look already depends on the flag.
    pPlayer->SetBuddy(buddy);
    CPlayerMenu menu(nullptr, table.view.get(), 2);
    menu.SetPlayerModel(pPlayer);
    // The icon and the text name what a click will do, not how things stand: a buddy shows
    // "remove", anybody else "add".
    const QString state = buddy ? QStringLiteral("remove") : QStringLiteral("add");
    QCOMPARE(menu.BuddyIcon().GetAliasParam(QStringLiteral("state")), state);
    QCOMPARE(menu.BuddyText().GetTranslationKey(),
             buddy ? QStringLiteral("PLAYERMENU_REMOVEBUDDY") : QStringLiteral("PLAYERMENU_ADDBUDDY"));

    // The recorder lists each event as its two four-letter tags joined by a slash, for example
    // BLST/ADDB.
    CEventRecorder events(m_pPlugin.get(), SIGNAL(signal_SendEvent(CEvent)));
    const QString tags = QStringLiteral("BLST/") + QString::fromLatin1(request);
    menu.SetVisible(true);
    table.Press(menu.BuddyText());
    SpinEventLoop();
    QVERIFY(!events.TagList().contains(tags)); // the press does nothing
    table.Release(menu.BuddyText());
    // The event need not arrive within the release itself, so the test waits up to two seconds.
    // The count after it makes sure one click sends one request, and having found the tags makes
    // the indexOf below valid.
    QVERIFY(WaitUntil([&] { return events.TagList().contains(tags); }, 2000));
    QCOMPARE(events.TagList().count(tags), 1);
    const CEvent& e = events.At(events.TagList().indexOf(tags));
    QCOMPARE(QByteArray(e.tag1, 4), QByteArray("BLST"));
    QCOMPARE(QByteArray(e.tag2, 4), request);
    QCOMPARE(int(e.moduleID), 3);
    QCOMPARE(e.targetID, 0u);
    QCOMPARE(e.data.toHex(), data.toHex());
    // The look changes with the buddy list's answer only.
    QCOMPARE(menu.BuddyIcon().GetAliasParam(QStringLiteral("state")), state);
    // Plays the part of the buddy list's answer. The menu follows the model's change by itself; no
    // UpdateItem is called here.
    pPlayer->SetBuddy(!buddy);
    QCOMPARE(menu.BuddyIcon().GetAliasParam(QStringLiteral("state")),
             buddy ? QStringLiteral("add") : QStringLiteral("remove"));
    // The model is fetched by nickname and is not deleted with the table, so the flag is put back
    // for whoever asks for the same player later.
    pPlayer->SetBuddy(false);
}

void TestMenuElements::buddyNeedsLogin()
{
    STable table;
    CPlayerMenu menu(nullptr, table.view.get(), 1);
    menu.SetPlayerModel(CPlayerModel::GetInstance(QStringLiteral("carol")));
    // An empty nickname means logged out. No other test touches this player, whose model is
    // therefore not a buddy, and the request expected below is ADDB rather than REMB.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CEventRecorder events(m_pPlugin.get(), SIGNAL(signal_SendEvent(CEvent)));
    menu.SetVisible(true);
    table.Click(menu.BuddyIcon());
    SpinEventLoop();
    // Logged out, the core is asked for the login first; the event waits.
    QVERIFY(!events.TagList().contains(QStringLiteral("BLST/ADDB")));
    // The login alone releases the waiting request; there is no second click.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    QVERIFY(WaitUntil([&] { return events.TagList().contains(QStringLiteral("BLST/ADDB")); }, 2000));
}

void TestMenuElements::tagClicks_data()
{
    // Tag 0 stands for no tag and 1 to 10 are the squares of the menu. A click on the player's
    // present tag clears it, a click on another replaces it.
    QTest::addColumn<quint32>("before");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<quint32>("after");
    QTest::newRow("tag 4 on 4 removes it") << 4u << 4 << 0u;
    QTest::newRow("tag 4 on 2 sets it") << 2u << 4 << 4u;
    QTest::newRow("tag 10 on none") << 0u << 10 << 10u;
}

void TestMenuElements::tagClicks()
{
    QFETCH(quint32, before);
    QFETCH(int, clicked);
    QFETCH(quint32, after);
    STable table;
    CPlayerModel* pPlayer = CPlayerModel::GetInstance(QStringLiteral("dave"));
    pPlayer->SetTagID(before);
    CPlayerMenu menu(nullptr, table.view.get(), 0);
    menu.SetPlayerModel(pPlayer);
    menu.SetVisible(true);
    // Press and release are sent separately to show that the tag changes on the release.
    table.Press(menu.Tag(clicked));
    QCOMPARE(pPlayer->GetTagID(), before);
    table.Release(menu.Tag(clicked));
    QCOMPARE(pPlayer->GetTagID(), after);
}

void TestMenuElements::chatBlockTwice()
{
    STable table;
    CPlayerModel* pPlayer = CPlayerModel::GetInstance(QStringLiteral("erin"));
    // A known starting state, since the expected icon and text depend on it. As with the buddy
    // entry, they name the next action: a blocked player shows "unblock".
    pPlayer->SetChatBlock(false);
    CPlayerMenu menu(nullptr, table.view.get(), 0);
    menu.SetPlayerModel(pPlayer);
    menu.SetVisible(true);
    table.Click(menu.ChatBlockText());
    QVERIFY(pPlayer->GetChatBlock());
    QCOMPARE(menu.ChatBlockIcon().GetAliasParam(QStringLiteral("state")), QStringLiteral("unblock"));
    QCOMPARE(menu.ChatBlockText().GetTranslationKey(), QStringLiteral("PLAYERMENU_UNBLOCKCHAT"));
    // The first click went to the text and this one goes to the icon, so both are shown to toggle
    // the same flag.
    table.Click(menu.ChatBlockIcon());
    QVERIFY(!pPlayer->GetChatBlock());
    QCOMPARE(menu.ChatBlockIcon().GetAliasParam(QStringLiteral("state")), QStringLiteral("block"));
}

void TestMenuElements::autoHide()
{
    STable table;
    CPlayerMenu menu(nullptr, table.view.get(), 0);
    menu.SetPlayerModel(CPlayerModel::GetInstance(QStringLiteral("frank")));
    QVERIFY(!menu.IsOpen());
    // A new menu is closed, and the arrow opens it. The arrow's state also names the next action,
    // which is why it reads "open" again once the menu has closed at the end of this test.
    table.Click(menu.Arrow());
    QVERIFY(menu.IsOpen());
    QVERIFY(table.ContainerVisible(QStringLiteral("container.player1.menu")));
    QCOMPARE(menu.AutoHideTimer().interval(), 1000);

    // Leaving and coming back in time keeps it open.
    table.Hover(menu.Arrow(), false);
    QVERIFY(menu.AutoHideTimer().isActive());
    // The pointer left through the arrow and comes back over the background: the timer is stopped
    // by entering another part of the same menu, not just the part that was left.
    table.Hover(menu.Background(), true);
    QVERIFY(!menu.AutoHideTimer().isActive());
    // Gives a timeout that was wrongly left pending the chance to run before the menu is checked.
    QCoreApplication::processEvents();
    QVERIFY(menu.IsOpen());

    // Leaving for good closes it when the timer runs out.
    table.Hover(menu.Background(), false);
    QVERIFY(menu.AutoHideTimer().isActive());
    // The ten seconds are slack for a slow machine; the timer itself runs for one second.
    QTRY_VERIFY_WITH_TIMEOUT(!menu.IsOpen(), 10000);
    QVERIFY(!table.ContainerVisible(QStringLiteral("container.player1.menu")));
    QVERIFY(!table.ContainerVisible(QStringLiteral("container.player1.me.menu")));
    QCOMPARE(menu.Arrow().GetAliasParam(QStringLiteral("state")), QStringLiteral("open"));
}

// The place on the screen is (seat + rotation) modulo the seat count, plus 1 for the name in the
// layout.
void TestMenuElements::places_data()
{
    QTest::addColumn<int>("seats");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("place");
    QTest::newRow("seat 0") << 6 << 0 << 0 << 1;
    // (5 + 3) modulo 6 is 2, which is place 3.
    QTest::newRow("seat 5 turned by 3") << 6 << 3 << 5 << 3;
    // With no seat count there is nothing to take the modulo by, so the rotation is left out as
    // well: seat 4 is place 5, although the rotation is 3.
    QTest::newRow("no seat count: the seat is the place") << 0 << 3 << 4 << 5;
}

void TestMenuElements::places()
{
    QFETCH(int, seats);
    QFETCH(int, rotation);
    QFETCH(int, seat);
    QFETCH(int, place);
    STable table(seats);
    table.model.SetTableRotation(quint8(rotation));
    CPlayerMenu menu(nullptr, table.view.get(), quint8(seat));
    menu.SetPlayerModel(CPlayerModel::GetInstance(QStringLiteral("gina")));
    const QString plain = QStringLiteral("container.player%1.menu").arg(place);
    const QString me = QStringLiteral("container.player%1.me.menu").arg(place);
    // ContainerName takes the position counted from 0, while the names in the layout count from 1.
    QCOMPARE(CPlayerMenu::ContainerName(quint8(place - 1), false), plain);
    QCOMPARE(CPlayerMenu::ContainerName(quint8(place - 1), true), me);
    QCOMPARE(menu.Background().GetAliasParam(QStringLiteral("plyindex")), QStringLiteral("player%1").arg(place));
    QCOMPARE(menu.Background().GetAlias(), QStringLiteral("player%1.menu.bg").arg(place));
    menu.SetVisible(true);
    // Both containers of the place open and close together, whether or not the seat is my own. The
    // look is chosen by the alias of the elements inside them.
    QVERIFY(table.ContainerVisible(plain));
    QVERIFY(table.ContainerVisible(me));
    QVERIFY(menu.Background().isVisible());
    menu.SetVisible(false);
    QVERIFY(!table.ContainerVisible(plain));
    QVERIFY(!table.ContainerVisible(me));
}

void TestMenuElements::rotationMovesAndCloses()
{
    STable table;
    // Seat 0 is mine, so the menu of seat 1 starts with the plain look.
    table.model.SetMyPlayer(0);
    CPlayerMenu menu(nullptr, table.view.get(), 1);
    menu.SetPlayerModel(CPlayerModel::GetInstance(QStringLiteral("hank")));
    QCOMPARE(menu.MoreText().GetAlias(), QStringLiteral("player2.menu.more.text"));
    menu.SetVisible(true);
    // Setting the rotation in the model is followed here by the view's signal, on which the menu
    // moves. Seat 1 turned by 2 gets position 3 counted from 0, which is place 4 in the aliases.
    table.model.SetTableRotation(2);
    emit table.view->signal_TableRotationChanged();
    QCOMPARE(menu.GetScreenPosition(), quint8(3));
    QCOMPARE(menu.MoreText().GetAlias(), QStringLiteral("player4.menu.more.text"));
    QVERIFY(!menu.IsOpen());
    // Closing has to cover the place the menu left as well as the one it moved to; otherwise an
    // empty container would stay open at the old place.
    QVERIFY(!table.ContainerVisible(QStringLiteral("container.player2.menu")));
    QVERIFY(!table.ContainerVisible(QStringLiteral("container.player4.menu")));
    // The own seat's menu takes the "me" look.
    table.model.SetMyPlayer(1);
    // The rotation is still 2, so the place remains 4 and just the look changes.
    menu.UpdateItem();
    QCOMPARE(menu.MoreText().GetAlias(), QStringLiteral("player4.me.menu.more.text"));
}

void TestMenuElements::moreOpensSeatMenu()
{
    STable table;
    CPlayerMenu menu(nullptr, table.view.get(), 0);
    menu.SetPlayerModel(CPlayerModel::GetInstance(QStringLiteral("ivan")));
    menu.SetVisible(true);
    QSignalSpy more(&menu, &CPlayerMenu::signal_MoreClicked);
    table.Press(menu.MoreText());
    QCOMPARE(more.count(), 0);
    table.Release(menu.MoreText());
    QCOMPARE(more.count(), 1);
    // The menu passes the click on as a right click, whichever part of the menu was hit, because
    // that is what opens the seat's own menu. The third argument is false for a released button.
    QCOMPARE(more.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(more.at(0).at(2).toBool(), false);
    // mapFromScene gives viewport coordinates, so the step to the screen goes through the viewport
    // and not through the view, whose frame would shift the point.
    const QPoint expected =
        table.view->viewport()->mapToGlobal(table.view->mapFromScene(menu.MoreText().scenePos()));
    QCOMPARE(more.at(0).at(1).toPoint(), expected);
}

void TestMenuElements::tagsFollowTheCatalogue()
{
    STable table;
    CPlayerMenu menu(nullptr, table.view.get(), 0);
    menu.SetPlayerModel(CPlayerModel::GetInstance(QStringLiteral("jane")));
    CPlayerTaggingModel* pTags = CPlayerTaggingModel::GetInstance();
    // The catalogue is one shared object, and the new colour and text stay in it after this test.
    // The menu picks them up when the signal below is sent, not from the setters alone.
    pTags->SetColor(3, QColor(QStringLiteral("#123456")));
    pTags->SetText(3, QStringLiteral("Calls light"));
    emit pTags->signal_PlayerTagsChanged();
    QCOMPARE(menu.Tag(3).toolTip(), QStringLiteral("Calls light"));
    // The 1 x 1 picture is stretched over the square.
    menu.SetVisible(true);
    const QRectF square = menu.Tag(3).sceneBoundingRect();
    // A picture left at its own size would cover about one pixel. The limit also keeps the pixel
    // sampled below well away from the edges.
    QVERIFY(square.width() > 4);
    // The image has the size of the square, so the scene is drawn one to one. It starts
    // transparent, so a square that is not drawn cannot leave a matching colour behind.
    QImage shot(square.size().toSize(), QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    QPainter painter(&shot);
    table.Scene()->render(&painter, QRectF(QPointF(0, 0), square.size()), square);
    painter.end();
    QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(QStringLiteral("#123456")));
}

// Checks the menu that the seam makes for a seat box: its type, its parent, its seat and its
// player. Since the box is the parent, it also deletes the menu. QObject::disconnect returns true
// only if there was a connection to cut, which is how the last check proves that "More" was wired
// to the box.
void TestMenuElements::madeForTheSeatBox()
{
    STable table;
    CPlayerBox box(nullptr, table.view.get(), 4);
    CPlayerModel* pPlayer = CPlayerModel::GetInstance(QStringLiteral("kate"));
    QPointer<CTableElement> made = PlayerMenuSeam::Make(&box, table.view.get(), 4, pPlayer);
    auto* pMenu = qobject_cast<CPlayerMenu*>(made.data());
    QVERIFY(pMenu);
    QCOMPARE(pMenu->parent(), &box);
    QCOMPARE(pMenu->GetSeatIndex(), quint8(4));
    QCOMPARE(pMenu->GetPlayerModel(), pPlayer);
    QVERIFY(!pMenu->IsOpen());
    // "More" reaches the box as a released right click on its player area.
    QVERIFY(QObject::disconnect(pMenu, &CPlayerMenu::signal_MoreClicked, &box, &CPlayerBox::slot_PlayerAreaClicked));
}

// The deck cut.

void TestMenuElements::selectableCards_data()
{
    // The configured number is limited to the range 0 to 26 and applies to both ends of the deck,
    // which leaves 52 - 2 * edges cards: 44 for 4, none for 26. The first selectable index equals
    // the edge count, or is -1 when no card is left.
    QTest::addColumn<int>("configured");
    QTest::addColumn<int>("edges");
    QTest::addColumn<int>("selectable");
    QTest::addColumn<int>("first");
    QTest::newRow("0") << 0 << 0 << 52 << 0;
    QTest::newRow("4") << 4 << 4 << 44 << 4;
    QTest::newRow("26") << 26 << 26 << 0 << -1;
    QTest::newRow("30") << 30 << 26 << 0 << -1;
    QTest::newRow("negative") << -5 << 0 << 52 << 0;
}

void TestMenuElements::selectableCards()
{
    QFETCH(int, configured);
    QFETCH(int, edges);
    QFETCH(int, selectable);
    QFETCH(int, first);
    QCOMPARE(CDeckCut::EdgeCount(configured), edges);
    int count = 0;
    int firstFound = -1;
    for (int k = 0; k < CDeckCut::CardCount; ++k) {
        if (!CDeckCut::IsSelectable(k, edges))
            continue;
        ++count;
        if (firstFound < 0)
            firstFound = k;
    }
    QCOMPARE(count, selectable);
    QCOMPARE(firstFound, first);
}

void TestMenuElements::cutterFan()
{
    STable table;
    // My seat being the current player while the cut is still pending is what puts the element
    // into cutting mode.
    table.model.SetMyPlayer(2);
    table.model.SetCurrentPlayer(2);
    table.model.SetDeckCutPosition(CGameModel::DCP_WAITING);
    CDeckCut cut(nullptr, table.view.get());
    cut.UpdateItem();
    QCOMPARE(cut.GetMode(), int(CDeckCut::DCM_Cutting));
    QCOMPARE(cut.GetEdgeCount(), 4);
    // With four edge cards at each end these are the indexes 0 to 3 and 48 to 51. They take no
    // mouse button at all, so a click on them cannot start a cut.
    for (int k : {0, 1, 2, 3, 48, 49, 50, 51}) {
        QCOMPARE(Effect(cut, k), QStringLiteral("marked"));
        QCOMPARE(cut.Card(k).acceptedMouseButtons(), Qt::MouseButtons(Qt::NoButton));
    }
    QCOMPARE(Effect(cut, 4), QString());
    QCOMPARE(cut.Card(4).acceptedMouseButtons(), Qt::MouseButtons(Qt::LeftButton));
    QCOMPARE(cut.CutPositionText().GetTranslationKey(), QStringLiteral("CHAT_DECKCUTPOS"));
    // Shown positions count from 1, so 0 means that no card has been chosen yet.
    QCOMPARE(cut.CutPositionText().GetPlaceholder(QStringLiteral("#pos#")).toString(), QStringLiteral("0"));
    QVERIFY(cut.NoCutButton()->IsVisible());

    table.Hover(cut.Card(20), true);
    QCOMPARE(Effect(cut, 20), QStringLiteral("selected"));
    QCOMPARE(cut.CutPositionText().GetPlaceholder(QStringLiteral("#pos#")).toString(), QStringLiteral("21"));
    // Leaving a card keeps it selected, so the fan does not lose its choice while the pointer
    // moves between cards. Entering the next card is what moves the selection.
    table.Hover(cut.Card(20), false);
    QCOMPARE(Effect(cut, 20), QStringLiteral("selected"));
    QCOMPARE(cut.GetSelectedPosition(), quint8(20));
    table.Hover(cut.Card(21), true);
    QCOMPARE(Effect(cut, 20), QString());
    QCOMPARE(Effect(cut, 21), QStringLiteral("selected"));

    // Three signals are expected from the steps below: the release on card 30, the no-cut button,
    // and the direct call of the slot. The press alone and the edge card add none.
    QSignalSpy sent(&cut, &CDeckCut::signal_ActionButtonClicked);
    table.Press(cut.Card(30));
    QCOMPARE(sent.count(), 0);
    table.Release(cut.Card(30));
    table.Click(cut.Card(2)); // an edge card takes no click
    table.Click(cut.NoCutButton()->Picture());
    QMetaObject::invokeMethod(&cut, "slot_Clicked", Qt::DirectConnection); // no sender
    QCOMPARE(sent.count(), 3);
    QCOMPARE(sent.at(0).at(0).value<ActionAreaType>(), AAT_ACTION);
    QCOMPARE(sent.at(0).at(1).value<ActionButtonType>(), ABT_DECK_CUT);
    QCOMPARE(sent.at(0).at(2).toUInt(), 30u); // the clicked card, not the selection
    // 254 is the value for "no cut". A call without a sending card gives the same value, so an
    // unknown sender never cuts at some arbitrary card.
    QCOMPARE(sent.at(1).at(2).toUInt(), 254u);
    QCOMPARE(sent.at(2).at(2).toUInt(), 254u);
}

void TestMenuElements::modes_data()
{
    // Positions 0 to 51 are a decided cut, 253 is still pending, 254 is no cut and 255 is timed
    // out. The modes are 0 for waiting, 1 for cutting and 2 for the result. A selected value of -1
    // means that no card is highlighted.
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("mySeat");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("cutKey");
    QTest::addColumn<QString>("pos");
    QTest::addColumn<int>("selected");
    QTest::newRow("pending, mine") << 253 << 2 << 2 << 1 << "CHAT_DECKCUTPOS"
                                   << "0" << -1;
    QTest::newRow("pending, another cuts") << 253 << 2 << 4 << 0 << QString() << QString() << -1;
    // Seat and current player are equal here, but 255 is no seat. Equality alone must not turn a
    // watcher into the cutter.
    QTest::newRow("pending, watching") << 253 << 255 << 255 << 0 << QString() << QString() << -1;
    // The index counts from 0 and the text from 1: card 37 is announced as position 38.
    QTest::newRow("decided 37") << 37 << 2 << 4 << 2 << "CHAT_DECKCUTPOS"
                                << "38" << 37;
    QTest::newRow("no cut") << 254 << 2 << 4 << 2 << "CHAT_NODECKCUT" << QString() << -1;
    QTest::newRow("timed out") << 255 << 2 << 4 << 2 << "CHAT_NODECKCUT_TIMEOUT" << QString() << -1;
}

void TestMenuElements::modes()
{
    QFETCH(int, position);
    QFETCH(int, mySeat);
    QFETCH(int, current);
    QFETCH(int, mode);
    QFETCH(QString, cutKey);
    QFETCH(QString, pos);
    QFETCH(int, selected);
    STable table;
    table.model.SetMyPlayer(quint8(mySeat));
    table.model.SetCurrentPlayer(quint8(current));
    // With no time known, the placeholder #sec# stays unfilled, as the waiting branch checks
    // first. The prepared text has no brackets; the element adds the "(#sec#)" part itself.
    table.model.SetCurrentPlayerTime(0);
    table.model.SetDeckCutPosition(quint8(position));
    CDeckCut cut(nullptr, table.view.get());
    cut.UpdateItem();
    QCOMPARE(cut.GetMode(), mode);
    QCOMPARE(cut.NoCutButton()->IsVisible(), mode == CDeckCut::DCM_Cutting);
    // Only a decided cut goes away by itself.
    QCOMPARE(cut.ResultTimer().isActive(), mode == CDeckCut::DCM_Result);
    if (mode == CDeckCut::DCM_Waiting) {
        QVERIFY(!cut.CutPositionText().isVisible());
        QCOMPARE(cut.RemainingTimeText().GetText(), QStringLiteral("Waiting for the cut. (#sec#)"));
        table.model.SetCurrentPlayerTime(12);
        cut.UpdateRemainingTime();
        QCOMPARE(cut.RemainingTimeText().GetTranslatedText(), QStringLiteral("Waiting for the cut. (12)"));
        table.model.SetCurrentPlayerTime(0); // no time keeps the last text
        cut.UpdateRemainingTime();
        QCOMPARE(cut.RemainingTimeText().GetTranslatedText(), QStringLiteral("Waiting for the cut. (12)"));
        for (int k = 0; k < CDeckCut::CardCount; ++k)
            QCOMPARE(cut.Card(k).acceptedMouseButtons(), Qt::MouseButtons(Qt::NoButton));
        // While another player cuts there is no cut position to show, so the checks below do not
        // apply.
        return;
    }
    QCOMPARE(cut.CutPositionText().GetTranslationKey(), cutKey);
    if (!pos.isEmpty())
        QCOMPARE(cut.CutPositionText().GetPlaceholder(QStringLiteral("#pos#")).toString(), pos);
    if (mode == CDeckCut::DCM_Result) {
        QVERIFY(!cut.RemainingTimeText().isVisible());
        for (int k = 0; k < CDeckCut::CardCount; ++k)
            QCOMPARE(cut.Card(k).acceptedMouseButtons(), Qt::MouseButtons(Qt::NoButton));
    }
    // The edge cards are left out because they can carry the "marked" look instead. For the rows
    // with -1 the loop requires that no card in the middle is selected.
    for (int k = 4; k < 48; ++k)
        QCOMPARE(Effect(cut, k) == QLatin1String("selected"), k == selected);
}

void TestMenuElements::resultDeletesItself()
{
    STable table;
    table.model.SetDeckCutPosition(37);
    // Made with new and without a parent, because the element deletes itself; on the stack it
    // would be destroyed twice.
    QPointer<CDeckCut> cut = new CDeckCut(nullptr, table.view.get());
    cut->UpdateItem();
    QCOMPARE(Effect(*cut, 37), QStringLiteral("selected"));
    // The result stays for its showing time; the end of that time deletes it.
    auto& timer = const_cast<QTimer&>(cut->ResultTimer());
    QVERIFY(timer.isActive());
    QVERIFY(timer.isSingleShot());
    QCOMPARE(timer.interval(), CDeckCut::ResultShownMs);
    QVERIFY(cut);
    // Raises the timer's signal by name instead of waiting out ResultShownMs. The wait that
    // follows allows for a deletion that happens only when the event loop runs.
    QVERIFY(QMetaObject::invokeMethod(&timer, "timeout"));
    QTRY_VERIFY_WITH_TIMEOUT(!cut, 10000);
}

void TestMenuElements::cardBackRedrawsAll()
{
    STable table;
    table.model.SetDeckCutPosition(CGameModel::DCP_WAITING);
    CDeckCut cut(nullptr, table.view.get());
    // The checks below tell a drawn back by its source being a path, so they need the theme to
    // supply one.
    const QString back = CCards::GetInstance()->GetCardBackPath(CCards::CT_Normal);
    QVERIFY(!back.isEmpty());
    // Every card shows the back by its path; forget it, and the theme's
    // change brings all 52 back at once.
    for (int k = 0; k < CDeckCut::CardCount; ++k) {
        QCOMPARE(cut.Card(k).GetSource(), int(CScenePixmapItem::PS_Path));
        cut.Card(k).Reset();
    }
    emit CCards::GetInstance()->signal_ThemeChanged();
    for (int k = 0; k < CDeckCut::CardCount; ++k)
        QCOMPARE(cut.Card(k).GetSource(), int(CScenePixmapItem::PS_Path));
}

void TestMenuElements::noCutCentred_data()
{
    QTest::addColumn<QSize>("size");
    // The first two sizes have the same ratio of width to height, about 1.52. The other two are
    // about 1.47 and 1.33, so the centring is also tested where the view does not have that shape.
    QTest::newRow("large design size") << QSize(1280, 840);
    QTest::newRow("small design size") << QSize(800, 525);
    QTest::newRow("a tile of four") << QSize(1100, 750);
    QTest::newRow("grown") << QSize(1600, 1200);
}

// On the shipped layouts the no-cut button, its picture and its text, lies
// in the middle of the panel at any size of the view.
void TestMenuElements::noCutCentred()
{
    QFETCH(QSize, size);
    UseTheme(ShippedTheme);
    // The destructor also runs when a failed check leaves the function early, so the tests that
    // follow find their own theme again. Declared before the table, the guard is destroyed after
    // it, and the theme changes back once the view is gone.
    struct SOwnThemeAgain
    {
        ~SOwnThemeAgain() { UseTheme(OwnTheme); }
    } ownThemeAgain;
    STable table(6, size);
    // Shown, so that its viewport takes the size.
    table.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.view.get(), 5000));
    // Called directly, so that the view has dealt with its size before the deck cut is built and
    // measured.
    table.view->slot_ViewGotResizedTimer();
    table.model.SetMyPlayer(2);
    table.model.SetCurrentPlayer(2);
    table.model.SetDeckCutPosition(CGameModel::DCP_WAITING);
    CDeckCut cut(nullptr, table.view.get());
    cut.UpdateItem();
    QVERIFY(cut.NoCutButton()->IsVisible());
    const QRectF panel = cut.Background().sceneBoundingRect();
    // Guards the comparison: an empty panel would mean that the layout has no such element or that
    // it was not scaled.
    QVERIFY(!panel.isEmpty());
    const QVector<QPair<QString, QRectF>> shown{
        {QStringLiteral("picture"), cut.NoCutButton()->Picture().sceneBoundingRect()},
        {QStringLiteral("text"), cut.NoCutButton()->Text().sceneBoundingRect()}};
    // Each part must lie inside the panel, and its horizontal centre may differ from the panel's
    // by at most 1. The height within the panel is not fixed any further.
    for (const auto& item : shown) {
        QVERIFY2(!item.second.isEmpty() && panel.contains(item.second), qPrintable(item.first));
        // Scaled sizes round to whole pixels.
        QVERIFY2(qAbs(item.second.center().x() - panel.center().x()) <= 1,
                 qPrintable(QStringLiteral("%1 centre %2, panel centre %3")
                                .arg(item.first)
                                .arg(item.second.center().x())
                                .arg(panel.center().x())));
    }
}

void TestMenuElements::deletedInTheirOwnSignals()
{
    // The engine may answer a cut at once, and the seat box rebuild its menu,
    // while the element's signal is still being delivered.
    STable table;
    table.model.SetMyPlayer(1);
    table.model.SetCurrentPlayer(1);
    table.model.SetDeckCutPosition(CGameModel::DCP_WAITING);
    QPointer<CDeckCut> cut = new CDeckCut(nullptr, table.view.get());
    cut->UpdateItem();
    // The lambda deletes the sender while its signal is still being delivered. The test therefore
    // holds the element to a rule: after sending this signal it must not touch its own members.
    QObject::connect(cut.data(), &CDeckCut::signal_ActionButtonClicked, cut.data(), [&cut] { delete cut.data(); });
    table.Click(cut->Card(30));
    QVERIFY(!cut);
    // The first connection went away with the first element, so the new one needs its own. This
    // time the signal comes by way of the no-cut button, a child that dies together with the
    // element during its own click.
    cut = new CDeckCut(nullptr, table.view.get());
    QObject::connect(cut.data(), &CDeckCut::signal_ActionButtonClicked, cut.data(), [&cut] { delete cut.data(); });
    table.Click(cut->NoCutButton()->Picture());
    QVERIFY(!cut);

    QPointer<CPlayerMenu> menu = new CPlayerMenu(nullptr, table.view.get(), 0);
    menu->SetPlayerModel(CPlayerModel::GetInstance(QStringLiteral("lena")));
    menu->SetVisible(true);
    QObject::connect(menu.data(), &CPlayerMenu::signal_MoreClicked, menu.data(), [&menu] { delete menu.data(); });
    table.Click(menu->MoreText());
    QVERIFY(!menu);
    // Lets events still queued after the deletions run while the table exists, so that a late
    // access shows up in this test and not in a later one.
    SpinEventLoop();
}

// The table icons.

void TestMenuElements::soundIcon()
{
    CSettings* pSettings = CSettings::GetInstance();
    // The setting is shared by all tables, so the test starts from a known value, and before the
    // spy is made, which then counts just the changes that follow.
    pSettings->SetSoundsEnabled(true, nullptr, false);
    STable one;
    STable two;
    CIcons first(nullptr, one.view.get());
    CIcons second(nullptr, two.view.get());
    QCOMPARE(first.SoundIcon().GetAlias(), QStringLiteral("optionsicons.sound.on"));
    QSignalSpy changes(pSettings, &CSettings::signal_SoundsEnabledChanged);
    one.Press(first.SoundIcon());
    QCOMPARE(changes.count(), 0);
    one.Release(first.SoundIcon());
    QCOMPARE(changes.count(), 1);
    QVERIFY(!pSettings->GetSoundsEnabled());
    QCOMPARE(first.SoundIcon().GetAlias(), QStringLiteral("optionsicons.sound.off"));
    // The second table was not touched. Both icons follow the setting's signal, not the click, and
    // so cannot disagree.
    QCOMPARE(second.SoundIcon().GetAlias(), QStringLiteral("optionsicons.sound.off"));
    // A change made elsewhere, e.g. in the options.
    pSettings->SetSoundsEnabled(true, nullptr, false);
    QCOMPARE(first.SoundIcon().GetAliasParam(QStringLiteral("onoff")), QStringLiteral("on"));
    QCOMPARE(second.SoundIcon().GetAliasParam(QStringLiteral("onoff")), QStringLiteral("on"));
}

void TestMenuElements::iconsWithoutModel()
{
    // This controller is given no model. Cascade and tile have no table to work for and are
    // hidden, while the original size icon stays visible.
    CTableDialogViewController controller;
    CTableCustomView view(&controller);
    view.resize(800, 600);
    view.slot_ViewGotResizedTimer();
    CIcons icons(nullptr, &view);
    icons.UpdateItem();
    QVERIFY(!icons.CascadeIcon().isVisible());
    QVERIFY(!icons.TileIcon().isVisible());
    QVERIFY(!icons.CascadeButton()->IsVisible());
    QVERIFY(!icons.TileButton()->IsVisible());
    QVERIFY(icons.OriginalSizeIcon().isVisible());

    STable table;
    CIcons live(nullptr, table.view.get());
    live.UpdateItem();
    QVERIFY(live.CascadeIcon().isVisible());
    QVERIFY(live.TileButton()->IsVisible());
    // A replayed hand has a model but hides the same icons. The flag takes effect at the next
    // UpdateItem.
    table.model.SetIsHandHistory(true);
    live.UpdateItem();
    QVERIFY(!live.CascadeIcon().isVisible());
    QVERIFY(!live.TileButton()->IsVisible());
}

void TestMenuElements::iconsArrangeTheirTable()
{
    // Two registered table windows, the first one this table's.
    QWidget first, second;
    // The first window stays hidden and the second is shown. A change in the first one's
    // visibility is what later proves that the original size icon has acted.
    first.setGeometry(40, 50, 300, 200);
    second.setGeometry(90, 120, 300, 200);
    second.show();
    // The icons find a table's window through the controller registered under the table's id. Id
    // 1001 has to be the id of the scene's table below.
    CTableMainWindowController::GetInstance(1001)->GetWindowView()->CreateTableDialog(1001)->SetWidget(&first);
    CTableMainWindowController::GetInstance(1002)->GetWindowView()->CreateTableDialog(1002)->SetWidget(&second);

    // Without a model the window icons do nothing.
    {
        CTableDialogViewController controller;
        CTableCustomView view(&controller);
        CIcons icons(nullptr, &view);
        // The slots are called directly, as a click might not reach an icon that is hidden without
        // a model.
        icons.slot_TablesCascadeClicked();
        icons.slot_TablesTileClicked();
        icons.slot_OriginalSizeClicked();
        QCOMPARE(second.geometry(), QRect(90, 120, 300, 200));
        QVERIFY(!first.isVisible());
    }

    STable table;
    CIcons icons(nullptr, table.view.get());
    // A replay's default size is the hand-history window's, not the table's.
    table.model.SetIsHandHistory(true);
    table.Click(icons.OriginalSizeIcon());
    QVERIFY(!first.isVisible());
    table.model.SetIsHandHistory(false);
    // Out of the replay the same icon acts on the table's window, and showing it is the visible
    // effect.
    table.Press(icons.OriginalSizeIcon());
    QVERIFY(!first.isVisible()); // on the release only
    table.Release(icons.OriginalSizeIcon());
    QVERIFY(first.isVisible());
    // The buttons of a theme that draws them act alike.
    table.Click(icons.TileButton()->Picture());
    QVERIFY(first.geometry() != QRect(40, 50, 300, 200));
    // Tiling gives the windows equal shares. The frame is compared, not the content, because the
    // window decoration counts towards the space taken.
    QCOMPARE(first.frameGeometry().size(), second.frameGeometry().size());

    // The controllers are not tied to this function, but they hold pointers to windows on its
    // stack. They are removed here, and deletions still pending are carried out at once, while
    // both windows exist.
    CTableMainWindowController::DestroyInstance(1001);
    CTableMainWindowController::DestroyInstance(1002);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestMenuElements)
#include "tst_menuelements.moc"
