/*
 * Tests the scene elements of the poker table (buttons, check boxes, action area, seat markers,
 * board cards, rake, beam and jackpot) against a small theme that the helpers write to disk. The
 * set-up case prepares translations and settings, writes theme 2 and makes it current. The cases
 * then build a table view, put one element on it, feed it through the game model or a direct call,
 * and check aliases, visibility and emitted signals. Theme files and the settings singleton are
 * shared between cases, so a case that changes them has to put them back for the ones that run
 * after it.
 */
#include "CActionButtons.h"
#include "CBeam.h"
#include "CButton.h"
#include "CChips.h"
#include "CCheckBox.h"
#include "CCustomScene.h"
#include "CGameModel.h"
#include "CJackpot.h"
#include "CPokerTableInterface.h"
#include "CRake.h"
#include "CSceneContainerItem.h"
#include "CSeatMarkers.h"
#include "CSettings.h"
#include "CTableCards.h"
#include "CTableCustomView.h"
#include "CTableDialogViewController.h"
#include "CTableSounds.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "GlobalsMoney.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "TableSceneFixture.h"
#include "ThemeTestKind.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QGraphicsSceneHoverEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimeLine>

#include <memory>

using namespace GameDefines;

// Theme 2 of the table kind is written here: a small layout with every
// alias the elements name, sized so that clicks land on them.
namespace {
// Number of the theme written by these tests. The set-up lists it in theme_pokertable as "1,2",
// makes its folder and selects it, and those places have to agree on the number.
const int OwnTheme = 2;

// Folder of the test theme under the pokertable theme root. The layout writer and the beam
// pictures both build their paths on it, so files are written where the theme is read from.
QString OwnDir()
{
    return Pathes::Theme(Pathes::ThemeRoot(QStringLiteral("pokertable")), OwnTheme);
}

// One picture entry of the layout as XML. The chained arg() calls run one after the other on the
// growing string, so an alias that itself held a marker such as %2 would be filled in by the next
// call; the aliases used here hold none.
QByteArray Pix(const QString& alias, int x, int y, int w = 60, int h = 30)
{
    return QStringLiteral("<pix alias='%1' x='%2' y='%3' w='%4' h='%5'/>").arg(alias).arg(x).arg(y).arg(w).arg(h).toUtf8();
}

// The text counterpart of Pix(), with the same default size of 60 by 30. A button's text put at
// its picture's position therefore covers the picture exactly.
QByteArray Txt(const QString& alias, int x, int y, int w = 60, int h = 30)
{
    return QStringLiteral("<txt alias='%1' x='%2' y='%3' w='%4' h='%5'/>").arg(alias).arg(x).arg(y).arg(w).arg(h).toUtf8();
}

// Every look of a button or check box of a type, stacked at one place.
QByteArray ControlLooks(const QString& kind, const QString& type, int x, int y)
{
    // Three states times four entries for a button, three for a check box. For type actionbutton1
    // and state .hovered this gives button.actionbutton1.hovered.normal, .hovered.checked,
    // .hovered.text and .hovered.text.checked. Stacking the looks at one place keeps the click
    // target still while the look changes.
    QByteArray out;
    // The empty first state is the idle look, whose alias has no state part:
    // button.actionbutton1.normal.
    for (const QString& state : {QString(), QStringLiteral(".hovered"), QStringLiteral(".disabled")}) {
        const QString base = kind + QLatin1Char('.') + type + state;
        if (kind == QLatin1String("button")) {
            out += Pix(base + QStringLiteral(".normal"), x, y) + Pix(base + QStringLiteral(".checked"), x, y);
            out += Txt(base + QStringLiteral(".text"), x, y) + Txt(base + QStringLiteral(".text.checked"), x, y);
        } else {
            // A check box has one text per state, whether ticked or not, so there is no
            // .text.checked entry. The text starts 70 to the right, which clears the 60 wide
            // picture by 10 and leaves both clickable on their own.
            out += Pix(base + QStringLiteral(".unchecked"), x, y) + Pix(base + QStringLiteral(".checked"), x, y);
            out += Txt(base + QStringLiteral(".text"), x + 70, y);
        }
    }
    return out;
}

// Wraps ready-made entries in a container at 0,0, so the coordinates of the children can be read
// as plain view coordinates. The children go in unescaped and must already be valid XML.
QByteArray Container(const QString& alias, const QByteArray& children)
{
    return "<container alias='" + alias.toUtf8() + "' x='0' y='0'>" + children + "</container>";
}

// Builds the whole 800 by 600 view. The caller's setting entries go in front of the elements, and
// an empty argument gives a layout without any, which is the form the plain beam test relies on.
QByteArray OwnLayout(const QByteArray& settings)
{
    // Action buttons stand at x 100, 200, 300 and 400 with the time bank at 0, all on the row at y
    // 500. With a width of 60 none overlaps another, so a click meant for one button can't land on
    // its neighbour.
    QByteArray action;
    for (int i = 1; i <= 4; ++i)
        action += ControlLooks(QStringLiteral("button"), QStringLiteral("actionbutton%1").arg(i), 100 * i, 500);
    action += ControlLooks(QStringLiteral("button"), QStringLiteral("timebank"), 0, 500);
    QByteArray slider;
    // The slider row lies at y 440 and its button pictures are 30 high, ending at 470, above the
    // action buttons at 500. The three custom buttons take x 60, 120 and 180 and touch without
    // overlapping.
    for (int i = 1; i <= 3; ++i)
        slider += ControlLooks(QStringLiteral("button"), QStringLiteral("customsliderbutton%1").arg(i), 60 * i, 440);
    slider += ControlLooks(QStringLiteral("button"), QStringLiteral("slidermin"), 300, 440);
    slider += ControlLooks(QStringLiteral("button"), QStringLiteral("slidermax"), 360, 440);
    slider += ControlLooks(QStringLiteral("button"), QStringLiteral("sliderminus"), 420, 440);
    slider += ControlLooks(QStringLiteral("button"), QStringLiteral("sliderplus"), 480, 440);
    slider += "<widget alias='widget.slider' x='540' y='440' w='150' h='30'/>";
    slider += "<widget alias='widget.slidervalue' x='700' y='440' w='80' h='30'/>";
    QByteArray pre;
    // The boxes start 120 apart: box 1 at x 0, box 4 at 360, box 6 at 600. The row at y 560 is 30
    // high and so still ends inside the view's height of 600.
    for (int i = 1; i <= 6; ++i)
        pre += ControlLooks(QStringLiteral("checkbox"), QStringLiteral("preaction%1").arg(i), 120 * (i - 1), 560);
    const QByteArray elements =
        Container(QStringLiteral("container.actionarea.action"), action) +
        Container(QStringLiteral("container.actionarea.action.slider"), slider) +
        Container(QStringLiteral("container.actionarea.preaction"), pre) +
        Container(QStringLiteral("container.actionarea.waitforbb"),
                  ControlLooks(QStringLiteral("checkbox"), QStringLiteral("waitforbb"), 0, 400) +
                      Txt(QStringLiteral("actionarea.waitforbb.text"), 200, 400, 300)) +
        Container(QStringLiteral("container.actionarea.waitinglist"),
                  Txt(QStringLiteral("actionarea.waitinglist.text"), 0, 360, 300)) +
        Container(QStringLiteral("container.actionarea.foldanybet"),
                  ControlLooks(QStringLiteral("checkbox"), QStringLiteral("foldanybet"), 400, 360)) +
        Pix(QStringLiteral("dealer.dealerchip"), 380, 200, 20, 20) +
        [] {
            // Markers for ten places are written whatever the seat count of a test, since rotation
            // can move a seat to another place. Each place is 30 wide and each marker 20, so place
            // 2 has its chip from x 60 to 80 and place 3 starts at 90.
            QByteArray seats;
            for (int p = 1; p <= 10; ++p) {
                const QString place = QStringLiteral("player%1").arg(p);
                seats += Pix(place + QStringLiteral(".dealerchip"), 30 * p, 100, 20, 20);
                seats += Pix(place + QStringLiteral(".currentplayerlight"), 30 * p, 130, 20, 20);
                seats += Pix(place + QStringLiteral(".beam.anim"), 30 * p, 160, 20, 20);
            }
            return seats;
        }() +
        Pix(QStringLiteral("table.card1.front"), 200, 250, 40, 56) +
        Pix(QStringLiteral("table.card1.winning.front"), 200, 250, 40, 56) +
        Pix(QStringLiteral("table.card1.notwinning.front"), 200, 260, 30, 42) +
        Pix(QStringLiteral("table.burncard1"), 100, 250, 40, 56) + Pix(QStringLiteral("table.burncard2"), 110, 250, 40, 56) +
        Pix(QStringLiteral("table.burncard3"), 120, 250, 40, 56) + Pix(QStringLiteral("table.burncardbg"), 95, 245, 80, 66) +
        Pix(QStringLiteral("table.cardstack"), 600, 250, 40, 56) + Pix(QStringLiteral("rake.chips"), 400, 320, 40, 40) +
        Txt(QStringLiteral("rake.value"), 450, 320, 80, 20) +
        Pix(QStringLiteral("jackpot.badbeatjackpot.logo"), 300, 200, 200, 100) +
        Pix(QStringLiteral("jackpot.badbeatjackpot.background"), 600, 10, 150, 30) +
        "<widget alias='widget.jackpot.badbeatjackpot' x='600' y='10' w='150' h='30'/>";
    return "<?xml version='1.0'?><viewdata version='1.0' w='800' h='600'>" + settings + "<elements>" + elements +
           "</elements></viewdata>";
}

// Writes the theme's configuration and its table layout, overwriting what an earlier call left.
// Called without settings it restores the plain layout. It only touches the disk: UseOwnTheme()
// has to follow before a running program shows the new content.
bool WriteOwnLayout(const QByteArray& settings = QByteArray())
{
    // The folder must exist before the files are written. mkpath() also creates missing parents
    // and succeeds when the folder is already there, so the function can be called repeatedly.
    QDir().mkpath(OwnDir() + QStringLiteral("/tv"));
    // The src path is relative to the theme folder and has to match the name under which the
    // layout is written just below.
    const QByteArray config = ThemeFiles::Config(
        "<component name='tableview'><any><customview src='tv/table.xml'/></any></component>");
    return ThemeFiles::Write(OwnDir() + QStringLiteral("/config.xml"), config) &&
           ThemeFiles::Write(OwnDir() + QStringLiteral("/tv/table.xml"), OwnLayout(settings));
}

// Selects the theme and loads it anew. The explicit Reload() matters when the files were rewritten
// under a number that is already selected, as the beam frames test does twice, because the number
// alone doesn't tell that anything changed.
void UseOwnTheme()
{
    Themes::PokerTable()->SetThemeID(OwnTheme);
    Themes::PokerTable()->GetElement()->Reload();
    SpinEventLoop();
}

// One table as the view controller holds it, on the own layout.
using STable = STableScene;

// A record for the action area with play money, blinds 50 and 100 and a slider range of 200 to
// 1000. The tests' expected amounts come from these figures. Fields not set here, such as value1,
// the time bank and the slider's visibility, keep the struct's defaults, and a test that needs
// them sets them itself.
ActionButtonsStruct ActionRecord(ActionButtonType t1, ActionButtonType t2, ActionButtonType t3, ActionButtonType t4)
{
    ActionButtonsStruct r;
    r.area = AAT_ACTION;
    r.type1 = t1;
    r.type2 = t2;
    r.type3 = t3;
    r.type4 = t4;
    r.value2 = 100;
    r.value3 = 200;
    r.value4 = 200;
    r.smallBlind = 50;
    r.bigBlind = 100;
    r.sliderMin = 200;
    r.sliderMax = 1000;
    r.moneyType = GlobalDefines::MONEYTYPE_PLAY;
    return r;
}

// Expected amounts go through the same formatter as the product code, so the tests check which
// amount is shown and don't depend on how money is written.
QString Money(quint32 amount)
{
    return Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, amount, true);
}

using Emitted = QList<QVariantList>;

// The texts of the windows on screen: the message boxes the elements open.
QStringList ShownTexts()
{
    // findChildren() searches the whole tree below each window, so labels nested in layouts or
    // frames are found too. Each text is a separate entry, and contains() on the result therefore
    // needs a label whose full text matches.
    QStringList texts;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            for (QLabel* label : window->findChildren<QLabel*>())
                texts << label->text();
        }
    }
    return texts;
}

// Closes each visible top-level window, whoever opened it. Without this a message box from one
// step would still be found by the next look at ShownTexts(). The event loop runs afterwards so
// that work posted by the closing is done before the test goes on.
void CloseShownWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->close();
    }
    SpinEventLoop();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() first and
// cleanupTestCase() last. A slot named like a test plus _data isn't run as a test but supplies its
// rows, so the two names must stay in step.
class TestSceneElements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void controlLooks_data();
    void controlLooks();
    void controlClicks();
    void actionRecords_data();
    void actionRecords();
    void slider();
    void freeCheck();
    void timeBankAndShowCards();
    void preActions();
    void waitForBigBlind();
    void layoutChangeKeepsRecord();
    void seatMarkers();
    void tableCards();
    void rake();
    void beam();
    void beamFrames();
    void jackpot();

private:
    // A member and not a local, because the translations and settings it prepares have to last
    // from initTestCase() to cleanupTestCase().
    CTranslationFixture m_Fixture;
};

// Order matters here: the fixture is prepared first, then the theme files are written, then the
// program side is started, and only then is the theme selected. A failing check in this function
// makes Qt Test skip the test cases, so none runs on a half-built theme.
void TestSceneElements::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant. Types that the meta-object system doesn't
    // know can't be stored, and the value<...>() reads in the cases below would then yield default
    // values.
    qRegisterMetaType<ActionAreaType>();
    qRegisterMetaType<ActionButtonType>();
    qRegisterMetaType<ChipMoveStruct>();
    qRegisterMetaType<CTableSounds::TableSounds>();
    // The texts with markers are those whose filled-in result is compared, such as "Place 12345".
    // The rake timeout of 50 lets its case see the value vanish without a long wait, and the
    // jackpot link is the one expected later in the sent event.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}},
                              {{2, "pkrt", "buttons_fold", QStringLiteral("Fold")},
                               {2, "pkrt", "buttons_raiseto", QStringLiteral("Raise to #money#")},
                               {2, "pkrt", "buttons_bet", QStringLiteral("Bet #money#")},
                               {2, "pkrt", "placeonwaitinglist", QStringLiteral("Place #place#")},
                               {2, "pkrt", "raiseslider_pleaseenternumberbetween",
                                QStringLiteral("Between #money1# and #money2#")}},
                              {QStringLiteral("theme_pokertable=1,2"), QStringLiteral("theme_cardfaces=1"),
                               QStringLiteral("theme_cardback=1"), QStringLiteral("theme_chips=1"),
                               QStringLiteral("hideraketimeout=50"), QStringLiteral("link_bbj=http://127.0.0.1/badbeat")}));
    QVERIFY(ThemeFiles::Make(QStringLiteral("pokertable"), OwnTheme, ThemeFiles::Info(), ThemeFiles::Config("")));
    QVERIFY(WriteOwnLayout());
    QVERIFY(m_Fixture.Start(2));
    // Stores the choice in the settings as well, so the selected theme and the one loaded by the
    // next call agree.
    CSettings::GetInstance()->SetThemePokerTable(OwnTheme, nullptr, false);
    UseOwnTheme();
}

void TestSceneElements::cleanupTestCase()
{
    m_Fixture.Finish();
}

// The rows cover how the three flags combine into an alias. Enabled outranks hovered, and the
// checked part is added after the state: hovered and checked gives
// button.actionbutton1.hovered.checked for the picture and .hovered.text.checked for the text.
void TestSceneElements::controlLooks_data()
{
    QTest::addColumn<bool>("checkBox");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("text");

    QTest::newRow("button idle") << false << false << false << true << "button.actionbutton1.normal"
                                 << "button.actionbutton1.text";
    QTest::newRow("button hovered, checked") << false << true << true << true << "button.actionbutton1.hovered.checked"
                                             << "button.actionbutton1.hovered.text.checked";
    // The mouse is over the button and it is disabled, so both states would apply. The expected
    // alias names only .disabled.
    QTest::newRow("button disabled wins") << false << true << false << false << "button.actionbutton1.disabled.normal"
                                          << "button.actionbutton1.disabled.text";
    QTest::newRow("check box idle") << true << false << false << true << "checkbox.waitforbb.unchecked"
                                    << "checkbox.waitforbb.text";
    // Shows the difference to a button: the picture changes with the tick, while the text alias
    // stays checkbox.waitforbb.hovered.text.
    QTest::newRow("check box hovered, checked") << true << true << true << true << "checkbox.waitforbb.hovered.checked"
                                                << "checkbox.waitforbb.hovered.text";
}

void TestSceneElements::controlLooks()
{
    QFETCH(bool, checkBox);
    QFETCH(bool, hovered);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(QString, picture);
    QFETCH(QString, text);

    STable table;
    // Declared after the table, so it is destroyed first and the control is gone before the view
    // it was given. The other cases keep the same order with their local elements.
    std::unique_ptr<CSceneControl> control;
    if (checkBox) {
        auto* box = new CCheckBox(nullptr, table.view.get());
        box->SetCheckBoxType(QStringLiteral("waitforbb"));
        control.reset(box);
    } else {
        auto* button = new CButton(nullptr, table.view.get());
        button->SetButtonType(QStringLiteral("actionbutton1"));
        // A button needs this before it can be ticked by a mouse click; check boxes toggle without
        // it, as the click test shows.
        button->SetCheckable(true);
        control.reset(button);
    }
    control->SetChecked(checked);
    // Hovering comes before disabling on purpose: the row with both flags then checks that a
    // control disabled under the mouse still counts as hovered while it shows the disabled look.
    if (hovered)
        table.Hover(control->Picture(), true);
    control->SetEnabled(enabled);
    control->UpdateState();
    QCOMPARE(control->IsHovered(), hovered);
    QCOMPARE(control->Picture().GetAlias(), picture);
    QCOMPARE(control->Text().GetAlias(), text);
    // Matching aliases alone would also pass for a name that the layout lacks. The base data
    // proves that the alias was found in the loaded theme.
    QVERIFY(control->Picture().GetBaseData());
}

// Follows one button through press, release, toggling and disabling. The click count runs on
// through the whole case: 1 after the first release, 3 after two toggles, still 3 while disabled,
// and 4 after the last call. A step added in between shifts each later number.
void TestSceneElements::controlClicks()
{
    STable table;
    CButton button(nullptr, table.view.get());
    button.SetButtonType(QStringLiteral("actionbutton1"));
    QSignalSpy clicks(&button, &CButton::signal_Clicked);
    QSignalSpy rights(&button, &CButton::signal_RightClicked);
    // The sound player is a shared object, so the spy sees any sound asked for during this case.
    // The counts hold because nothing else here plays one.
    QSignalSpy sounds(CTableSounds::GetInstance(), &CTableSounds::signal_PlaySound);

    // Release inside: one click with the click sound; the pressed look only while held.
    table.Press(button.Picture());
    // Before the button is made checkable, the .checked look only stands for being held down,
    // which is why IsChecked() is false again after the release.
    QVERIFY(button.Picture().GetAlias().endsWith(QLatin1String(".checked")));
    QCOMPARE(clicks.count(), 0);
    table.Release(table.At(button.Picture()));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(sounds.count(), 1);
    QCOMPARE(sounds.at(0).at(0).value<CTableSounds::TableSounds>(), CTableSounds::TS_BUTTONCLICK);
    QVERIFY(!button.IsChecked());
    QVERIFY(button.Picture().GetAlias().endsWith(QLatin1String(".normal")));

    // Release outside: nothing.
    table.Press(button.Picture());
    table.Release(table.Outside());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(sounds.count(), 1);

    // Checkable: each click toggles.
    button.SetCheckable(true);
    table.Click(button.Picture());
    QVERIFY(button.IsChecked());
    // The text takes clicks like the picture does, so pressing on the label must toggle the button
    // back.
    table.Click(button.Text());
    QVERIFY(!button.IsChecked());
    QCOMPARE(clicks.count(), 3);

    // Disabled: left clicks are ignored, right releases still reported.
    button.SetAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    button.SetEnabled(false);
    table.Click(button.Picture());
    QCOMPARE(clicks.count(), 3);
    table.Click(button.Picture(), Qt::RightButton);
    QCOMPARE(rights.count(), 1);
    QCOMPARE(clicks.count(), 3);
    button.Click();
    QCOMPARE(clicks.count(), 3);
    button.SetEnabled(true);
    // The button is still checkable, yet Click() only reports and leaves the tick alone: the count
    // goes from 3 to 4 and IsChecked() stays false. Toggling belongs to the mouse path.
    button.Click();
    QCOMPARE(clicks.count(), 4);
    QVERIFY(!button.IsChecked());

    // A check box toggles and then reports.
    CCheckBox box(nullptr, table.view.get());
    box.SetCheckBoxType(QStringLiteral("foldanybet"));
    bool checkedAtSignal = false;
    // The state is sampled inside the slot, not after the click, because a listener reads
    // IsChecked() to learn the new state. Emitting before toggling would give false here although
    // the box ends up ticked.
    connect(&box, &CCheckBox::signal_Clicked, &box, [&] { checkedAtSignal = box.IsChecked(); });
    table.Click(box.Picture());
    QVERIFY(checkedAtSignal);
    QVERIFY(box.Picture().GetAlias().endsWith(QLatin1String(".checked")));
}

void TestSceneElements::actionRecords_data()
{
    QTest::addColumn<int>("t1");
    QTest::addColumn<int>("t2");
    QTest::addColumn<int>("t3");
    QTest::addColumn<int>("t4");
    QTest::addColumn<int>("limit");
    // One key per position. An empty entry means that the button at that position must be hidden
    // and its type reported as 0.
    QTest::addColumn<QStringList>("keys"); // empty: hidden

    const int nl = GlobalDefines::LT_NO_LIMIT;
    const int fl = GlobalDefines::LT_FIXED_LIMIT;
    QTest::newRow("fold call raise all-in") << 13 << 6 << 11 << 12 << nl
                                            << QStringList{"BUTTONS_FOLD", "BUTTONS_CALL", "BUTTONS_RAISETO",
                                                           "BUTTONS_RAISEALLIN"};
    // The same type 11 at position 3 as in the row above, but the label becomes BUTTONS_RAISE
    // instead of BUTTONS_RAISETO, so the wording depends on the limit as well as on the type.
    QTest::newRow("fixed limit raise") << 13 << 8 << 11 << 0 << fl
                                       << QStringList{"BUTTONS_FOLD", "BUTTONS_CHECK", "BUTTONS_RAISE", ""};
    // A type counts only at a position that allows it. Type 8 gave the check button at position 2
    // in the row above and gives nothing at position 1; type 13 is fold at position 1 and nothing
    // at position 2.
    QTest::newRow("unlisted and misplaced") << 8 << 13 << 250 << 9 << nl << QStringList{"", "", "", ""};
    QTest::newRow("blinds") << 1 << 3 << 5 << 0 << nl
                            << QStringList{"BUTTONS_SITOUT", "BUTTONS_POST_BB", "BUTTONS_WAITFORBB", ""};
}

// Applies one record per row and compares the four buttons with the expected keys. The checks
// after the loop don't depend on the row, but they run on the area that the row has just filled,
// so they also show that old buttons don't linger.
void TestSceneElements::actionRecords()
{
    QFETCH(int, t1);
    QFETCH(int, t2);
    QFETCH(int, t3);
    QFETCH(int, t4);
    QFETCH(int, limit);
    QFETCH(QStringList, keys);

    STable table;
    CActionButtons area(nullptr, table.view.get());
    // The rows hold plain integers so that values outside the enumeration, such as 250, can be
    // passed in as they might arrive in a record.
    ActionButtonsStruct r = ActionRecord(ActionButtonType(t1), ActionButtonType(t2), ActionButtonType(t3),
                                         ActionButtonType(t4));
    r.limitType = GlobalDefines::LimitType(limit);
    area.SetButtons(r);
    QVERIFY(area.IsContainerVisible(QStringLiteral("container.actionarea.action")));
    QVERIFY(!area.IsContainerVisible(QStringLiteral("container.actionarea.preaction")));
    for (int p = 1; p <= 4; ++p) {
        const QString key = keys.at(p - 1);
        CButton* button = area.ActionButton(p);
        QCOMPARE(button->IsVisible(), !key.isEmpty());
        if (key.isEmpty()) {
            QCOMPARE(area.ButtonType(p), 0u);
        } else {
            QCOMPARE(button->GetTranslationItem().GetTranslationKey(), key);
        }
    }

    // Area 0 hides the four areas and leaves fold to any bet alone.
    area.FoldAnyBetChanged(true, true);
    area.SetButtons(ActionButtonsStruct());
    for (const char* name : {"container.actionarea.action", "container.actionarea.waitforbb",
                             "container.actionarea.preaction", "container.actionarea.waitinglist"})
        QVERIFY2(!area.IsContainerVisible(QLatin1String(name)), name);
    QVERIFY(area.IsContainerVisible(QStringLiteral("container.actionarea.foldanybet")));
    QVERIFY(area.FoldAnyBetBox()->IsChecked());

    // The waiting place is a plain number.
    ActionButtonsStruct waiting = ActionRecord(ABT_LEAVE_WAITINGLIST, ABT_NONE, ABT_NONE, ABT_NONE);
    // Neither money formatting nor digit grouping may touch the number: 12345 has to come out as
    // "Place 12345". The record keeps the action area as its area, and the waiting list container
    // is shown all the same.
    waiting.value1 = 12345;
    area.SetButtons(waiting);
    QVERIFY(area.WaitingListText().isVisible());
    QVERIFY(area.IsContainerVisible(QStringLiteral("container.actionarea.waitinglist")));
    QCOMPARE(area.WaitingListText().GetTranslatedText(), QStringLiteral("Place 12345"));
}

// Runs the slider, its four buttons and the amount field against each other. Whichever is used,
// position 4 carries the amount that will be sent, so ButtonAmount(4) is the value to follow. The
// steps build on one another: "abc", for instance, is checked against the 1000 left by the typing
// before it.
void TestSceneElements::slider()
{
    STable table;
    CActionButtons area(nullptr, table.view.get());
    QSignalSpy actions(&area, &CActionButtons::signal_ActionButtonClicked);
    // Position 3 bets and position 4 bets all-in, so the two have different types and labels. That
    // makes it visible when moving the slider turns position 4 into position 3's action.
    ActionButtonsStruct r = ActionRecord(ABT_FOLD, ABT_CALL, ABT_BET, ABT_BET_ALLIN);
    r.sliderVisible = true;
    area.SetButtons(r);
    QSlider* slider = area.Slider();
    QLineEdit* field = area.AmountField();
    QCOMPARE(slider->objectName(), QStringLiteral("SL_RaiseSlider"));
    QCOMPARE(field->objectName(), QStringLiteral("LE_RaiseSliderValue"));
    QVERIFY(area.IsContainerVisible(QStringLiteral("container.actionarea.action.slider")));
    // Applying the record keeps position 4's own label.
    QCOMPARE(area.ActionButton(4)->GetTranslationItem().GetTranslationKey(), QStringLiteral("BUTTONS_BETALLIN"));
    QCOMPARE(slider->value(), 200);
    QCOMPARE(field->text(), Money(200));

    // A moved slider relabels position 4 as position 3's action.
    slider->setValue(500);
    QCOMPARE(area.ButtonAmount(4), 500u);
    QCOMPARE(area.ButtonType(4), quint32(ABT_BET));
    QCOMPARE(area.ActionButton(4)->GetTranslationItem().GetTranslationKey(), QStringLiteral("BUTTONS_BET"));
    QCOMPARE(field->text(), Money(500));

    // Minus under one step lands on the minimum; plus at the maximum stays.
    area.UpdateSliderValue(230, false, false);
    area.MinusButton()->Click();
    QCOMPARE(area.ButtonAmount(4), 200u);
    area.MaxButton()->Click();
    QCOMPARE(area.ButtonAmount(4), 1000u);
    area.PlusButton()->Click();
    QCOMPARE(area.ButtonAmount(4), 1000u);
    area.MinButton()->Click();
    QCOMPARE(area.ButtonAmount(4), 200u);

    // Over-maximum typing: slider and button at the maximum, the text kept;
    // Enter asks for an amount in range and sends nothing.
    field->setText(QStringLiteral("5000"));
    QCOMPARE(area.ButtonAmount(4), 1000u);
    QCOMPARE(slider->value(), 1000);
    QCOMPARE(field->text(), QStringLiteral("5000"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(actions.count(), 0);
    // The message names the limits in the same money format as the field. It is polled for since
    // the box need not be on screen the moment the key press returns.
    QTRY_VERIFY_WITH_TIMEOUT(ShownTexts().contains(QStringLiteral("Between %1 and %2").arg(Money(200), Money(1000))),
                             10000);
    CloseShownWindows();
    // Letters change nothing; Enter on them does nothing.
    field->setText(QStringLiteral("abc"));
    QCOMPARE(area.ButtonAmount(4), 1000u);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(actions.count(), 0);
    // In range: Enter clicks position 4 once.
    field->setText(QStringLiteral("700"));
    QCOMPARE(area.ButtonAmount(4), 700u);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(actions.count(), 1);
    // Enter sends the relabelled type: a plain bet of 700 and not the all-in that the record gave
    // position 4.
    QCOMPARE(actions.at(0).at(1).value<ActionButtonType>(), ABT_BET);
    QCOMPARE(actions.at(0).at(2).value<quint32>(), 700u);

    // A minimum above the maximum turns every amount into the maximum.
    ActionButtonsStruct odd = r;
    odd.sliderMin = 900;
    odd.sliderMax = 400;
    area.SetButtons(odd);
    QCOMPARE(area.ButtonAmount(4), 400u);
    area.UpdateSliderValue(100, false, true);
    QCOMPARE(area.ButtonAmount(4), 400u);

    // Amounts beyond the slider's int range neither wrap nor turn negative.
    ActionButtonsStruct huge = r;
    huge.sliderMin = 2000000000u;
    huge.sliderMax = 4294967295u;
    huge.value4 = 4000000000u;
    area.SetButtons(huge);
    QCOMPARE(area.ButtonAmount(4), 4000000000u);
    QCOMPARE(slider->value(), 2147483647);
    QVERIFY(slider->minimum() >= 0);
    QCOMPARE(field->text(), Money(4000000000u));
}

void TestSceneElements::freeCheck()
{
    STable table;
    CActionButtons area(nullptr, table.view.get());
    QSignalSpy actions(&area, &CActionButtons::signal_ActionButtonClicked);
    // Fold together with a free check is the combination that brings up the question; the pending
    // box is looked up after a click on fold.
    area.SetButtons(ActionRecord(ABT_FOLD, ABT_CHECK, ABT_BET, ABT_BET_ALLIN));

    // Setting off: the fold goes out at once.
    CSettings::GetInstance()->SetShowFreeCheckWarning(false, nullptr, false);
    table.Click(area.ActionButton(1)->Picture());
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions.at(0).at(1).value<ActionButtonType>(), ABT_FOLD);

    CSettings::GetInstance()->SetShowFreeCheckWarning(true, nullptr, false);
    const struct
    {
        int iAnswer; // -1: the box is closed unanswered
        ActionButtonType eSent;
    } answers[] = {{CMessageBox::BUTTON_YES, ABT_FOLD}, {CMessageBox::BUTTON_NO, ABT_CHECK}, {-1, ABT_CHECK}};
    for (const auto& answer : answers) {
        // Cleared for each answer so that every count below belongs to this round alone.
        actions.clear();
        table.Click(area.ActionButton(1)->Picture());
        QCOMPARE(actions.count(), 0);
        // A QPointer turns null when its object is destroyed. That lets the code below tell
        // whether answering has already removed the box, and avoids deleting it twice.
        QPointer<CMessageBox> box = area.PendingWarning();
        QVERIFY(box);
        if (answer.iAnswer < 0)
            delete box.data();
        else
            emit box->signal_ButtonClicked(CMessageBox::EButtonID(answer.iAnswer));
        QCOMPARE(actions.count(), 1);
        QCOMPARE(actions.at(0).at(0).value<ActionAreaType>(), AAT_ACTION);
        QCOMPARE(actions.at(0).at(1).value<ActionButtonType>(), answer.eSent);
        QVERIFY(!area.PendingWarning());
        // A box that outlives its answer is destroyed here. Its destruction must not count as
        // "closed unanswered" and send a second action, which the last count checks.
        if (box)
            delete box.data();
        QCOMPARE(actions.count(), 1);
    }
    CSettings::GetInstance()->SetShowFreeCheckWarning(true, nullptr, false);
}

// Covers two conditions that arrive in the record next to the button types: the time bank seconds
// and the number of cards to select before showing them.
void TestSceneElements::timeBankAndShowCards()
{
    STable table;
    CActionButtons area(nullptr, table.view.get());
    QSignalSpy actions(&area, &CActionButtons::signal_ActionButtonClicked);
    ActionButtonsStruct r = ActionRecord(ABT_FOLD, ABT_CALL, ABT_SHOW_CARDS, ABT_NONE);
    r.timeBankSeconds = 30;
    r.neededSelectedCards = 2;
    r.selectedCards = 1;
    area.SetButtons(r);
    QVERIFY(area.TimeBankButton()->IsVisible());
    table.Click(area.TimeBankButton()->Picture());
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions.at(0).at(1).value<ActionButtonType>(), ABT_TIMEBANK);
    // The amount sent with the time bank is its 30 seconds. The button hides with the first click,
    // so a second click at the same place sends nothing.
    QCOMPARE(actions.at(0).at(2).value<quint32>(), 30u);
    QVERIFY(!area.TimeBankButton()->IsVisible());
    table.Click(area.TimeBankButton()->Picture());
    QCOMPARE(actions.count(), 1);

    // Show cards waits for the needed count.
    QVERIFY(!area.ActionButton(3)->IsEnabled());
    // The count has to match exactly: with 2 needed, 1 and 3 selected cards both keep the button
    // disabled.
    area.SetSelectedCardCount(2);
    QVERIFY(area.ActionButton(3)->IsEnabled());
    area.SetSelectedCardCount(3);
    QVERIFY(!area.ActionButton(3)->IsEnabled());
    // 255 lifts the condition. The record still says that one card is selected, and the button is
    // enabled all the same.
    r.neededSelectedCards = 255;
    area.SetButtons(r);
    QVERIFY(area.ActionButton(3)->IsEnabled());
}

void TestSceneElements::preActions()
{
    STable table;
    CActionButtons area(nullptr, table.view.get());
    QSignalSpy actions(&area, &CActionButtons::signal_ActionButtonClicked);
    // Filled by hand because ActionRecord() always sets the action area. checkedIndex counts from
    // 1, so 2 means the second box, and value4 is the amount that goes out with box 4.
    ActionButtonsStruct r;
    r.area = AAT_PRE_ACTION;
    r.type1 = ABT_PRE_FOLD;
    r.type2 = ABT_PRE_CHECK_FOLD;
    r.type3 = ABT_PRE_CALL_ALLIN; // no box shows it
    r.type4 = ABT_PRE_CALL_ANY;
    r.type5 = ABT_PRE_BET_ALLIN;
    r.type6 = ABT_PRE_RAISE_ALLIN;
    r.value4 = 300;
    r.checkedIndex = 2;
    area.SetButtons(r);
    QVERIFY(area.IsContainerVisible(QStringLiteral("container.actionarea.preaction")));
    QVERIFY(!area.IsContainerVisible(QStringLiteral("container.actionarea.action")));
    // Boxes 3, 5 and 6 have types in the record but must stay hidden, so visibility follows the
    // type and not just whether the position is filled.
    for (int box = 1; box <= 6; ++box)
        QCOMPARE(area.PreActionBox(box)->IsVisible(), box == 1 || box == 2 || box == 4);
    QVERIFY(area.PreActionBox(2)->IsChecked());

    // Box 4 takes over from box 2.
    table.Click(area.PreActionBox(4)->Picture());
    // The boxes exclude one another. Ticking box 4 unticks box 2 without a signal of its own: one
    // action is sent, carrying box 4's type and its 300.
    QVERIFY(area.PreActionBox(4)->IsChecked());
    QVERIFY(!area.PreActionBox(2)->IsChecked());
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions.at(0).at(0).value<ActionAreaType>(), AAT_PRE_ACTION);
    QCOMPARE(actions.at(0).at(1).value<ActionButtonType>(), ABT_PRE_CALL_ANY);
    QCOMPARE(actions.at(0).at(2).value<quint32>(), 300u);
    // Withdrawn: (3, 200, 0).
    table.Click(area.PreActionBox(4)->Picture());
    QCOMPARE(actions.count(), 2);
    QCOMPARE(actions.at(1).at(0).value<ActionAreaType>(), AAT_PRE_ACTION);
    QCOMPARE(actions.at(1).at(1).value<ActionButtonType>(), ABT_PRE_NONE);
    QCOMPARE(actions.at(1).at(2).value<quint32>(), 0u);
    for (int box = 1; box <= 6; ++box)
        QVERIFY(!area.PreActionBox(box)->IsChecked());
}

void TestSceneElements::waitForBigBlind()
{
    STable table;
    CActionButtons area(nullptr, table.view.get());
    QSignalSpy actions(&area, &CActionButtons::signal_ActionButtonClicked);
    ActionButtonsStruct r;
    r.area = AAT_WAIT_FOR_BB;
    r.type1 = ABT_WAIT_FOR_BB_OPTION;
    // For this option value1 is the tick: 1 means waiting. The same coding goes back out as the
    // amount, 0 after unticking and 1 after ticking again.
    r.value1 = 1;
    area.SetButtons(r);
    QVERIFY(area.IsContainerVisible(QStringLiteral("container.actionarea.waitforbb")));
    QVERIFY(area.WaitForBBBox()->IsChecked());
    QCOMPARE(area.WaitForBBText().GetTranslationKey(), QStringLiteral("WAITFORBB_ACTIVATED"));
    table.Click(area.WaitForBBBox()->Picture());
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions.at(0).at(0).value<ActionAreaType>(), AAT_WAIT_FOR_BB);
    QCOMPARE(actions.at(0).at(1).value<ActionButtonType>(), ABT_WAIT_FOR_BB_OPTION);
    QCOMPARE(actions.at(0).at(2).value<quint32>(), 0u);
    // The line follows the box at once, ticked and unticked.
    QCOMPARE(area.WaitForBBText().GetTranslationKey(), QStringLiteral("WAITFORBB_DEACTIVATED"));
    table.Click(area.WaitForBBBox()->Picture());
    QCOMPARE(actions.count(), 2);
    QCOMPARE(actions.at(1).at(2).value<quint32>(), 1u);
    QCOMPARE(area.WaitForBBText().GetTranslationKey(), QStringLiteral("WAITFORBB_ACTIVATED"));

    // Fold to any bet reports and waits for the engine's answer.
    QSignalSpy foldAny(&area, &CActionButtons::signal_FoldAnyBetClicked);
    area.FoldAnyBetChanged(false, true);
    table.Click(area.FoldAnyBetBox()->Picture());
    QCOMPARE(foldAny.count(), 1);
}

// A layout reload must show the area from the record that was last applied. The pre-action area is
// used because a rebuild that fell back to the action row would go unnoticed with an action
// record.
void TestSceneElements::layoutChangeKeepsRecord()
{
    STable table;
    CActionButtons area(nullptr, table.view.get());
    ActionButtonsStruct r;
    r.area = AAT_PRE_ACTION;
    r.type1 = ABT_PRE_FOLD;
    r.checkedIndex = 1;
    area.SetButtons(r);
    area.UpdateItem();
    // Shown again by its area: still the pre-action boxes, not the action row.
    QVERIFY(area.IsContainerVisible(QStringLiteral("container.actionarea.preaction")));
    QVERIFY(!area.IsContainerVisible(QStringLiteral("container.actionarea.action")));
    QVERIFY(area.PreActionBox(1)->IsChecked());
}

void TestSceneElements::seatMarkers()
{
    STable table(6);
    // Seats are turned by the rotation before they are drawn. With six seats and rotation 2, seat
    // 5 gives (5 + 2) mod 6 = 1 and thus player2, and seat 0 gives 2 and thus player3; places
    // count from 1.
    table.model.SetTableRotation(2);
    CDealerChip chip(nullptr, table.view.get());
    // With no dealer known yet the chip uses the middle place, which the layout names
    // dealer.dealerchip.
    QCOMPARE(chip.Item().GetAliasParam(QStringLiteral("plyindex")), QStringLiteral("dealer"));
    table.model.SetDealerChipPlayer(5);
    chip.ReloadDealerChip();
    QCOMPARE(chip.Item().GetAliasParam(QStringLiteral("plyindex")), QStringLiteral("player2"));
    QVERIFY(chip.Animation().IsRunning());
    // The same seat starts nothing.
    chip.Animation().slot_Stop();
    chip.SetDealer(5);
    QVERIFY(!chip.Animation().IsRunning());
    // Animations off: a jump.
    CSettings::GetInstance()->SetAnimationsOff(true, nullptr, false);
    chip.SetDealer(0);
    QCOMPARE(chip.Item().GetAliasParam(QStringLiteral("plyindex")), QStringLiteral("player3"));
    QVERIFY(!chip.Animation().IsRunning());
    // The settings object outlives this case, so the switch is put back; the beam tests that
    // follow need running animations.
    CSettings::GetInstance()->SetAnimationsOff(false, nullptr, false);

    CCurrentPlayerLight light(nullptr, table.view.get());
    light.SetCurrentPlayer(5);
    QVERIFY(light.Item().isVisible());
    QCOMPARE(light.Item().GetAliasParam(QStringLiteral("plyindex")), QStringLiteral("player2"));
    // 255 stands for nobody. The light is only hidden and keeps its last place, which the
    // unchanged player2 shows.
    light.SetCurrentPlayer(255);
    QVERIFY(!light.Item().isVisible());
    QCOMPARE(light.Item().GetAliasParam(QStringLiteral("plyindex")), QStringLiteral("player2"));

    // Without seats nothing is mapped: chip in the middle, light hidden.
    table.model.SetSeatCount(0);
    chip.SetDealer(3);
    QCOMPARE(chip.Item().GetAliasParam(QStringLiteral("plyindex")), QStringLiteral("dealer"));
    light.SetCurrentPlayer(3);
    QVERIFY(!light.Item().isVisible());
}

// Board cards come from the model through UpdateItem() or from direct setters. Card value 255
// means an empty place, and the three burn cards fill in order: a count of 2 shows the first two,
// and a count of 5 shows all three without running past them.
void TestSceneElements::tableCards()
{
    STable table(6);
    table.model.SetTableCard(0, 12);
    table.model.SetTableCard(1, 255);
    table.model.SetBurnCardCount(2);
    CTableCards cards(nullptr, table.view.get());
    cards.UpdateItem();
    QVERIFY(cards.Card(0).isVisible());
    QVERIFY(!cards.Card(1).isVisible());
    QCOMPARE(cards.Card(0).GetAliasParam(QStringLiteral("cardeffect")), QString());
    for (int count : {0, 2, 5}) {
        cards.SetBurnCardCount(quint8(count));
        for (int k = 0; k < 3; ++k)
            QCOMPARE(cards.BurnCard(k).isVisible(), count > k);
    }
    // Out of range: no crash, nothing changes.
    cards.SetTableCard(7, 3);
    // 52 is the first value past a deck numbered 0 to 51. The place keeps its old state and stays
    // hidden.
    cards.SetTableCard(2, 52);
    QVERIFY(!cards.Card(2).isVisible());

    // Winning display: only with a seat showing its winning hand.
    table.model.SetTableCardIsWinning(0, true);
    cards.UpdateWinningCards();
    QCOMPARE(cards.Card(0).GetAliasParam(QStringLiteral("cardeffect")), QString());
    // Kept as the reference for both later comparisons, so it has to be taken while no card effect
    // is set.
    const QImage normal = cards.Card(0).GetShownPixmap().toImage();
    QVERIFY(!normal.isNull());
    // The model needs a seated player as well as the flag for that seat. The winning mark on the
    // card was already there before and had no effect on its own.
    table.model.SetPlayer(1, QStringLiteral("ann"));
    table.model.SetPlayerUseWinningCardDisplay(1, true);
    cards.UpdateWinningCards();
    QCOMPARE(cards.Card(0).GetAliasParam(QStringLiteral("cardeffect")), QStringLiteral("winning"));
    // The winning face is a picture of its own, at the winning entry's size.
    const QImage winning = cards.Card(0).GetShownPixmap().toImage();
    QVERIFY(!winning.isNull());
    // Images of different formats compare as unequal even when they look the same. Converting
    // first makes the check fail if the winning face is only the normal picture in another format.
    QVERIFY(winning.convertToFormat(normal.format()) != normal);
    table.model.SetTableCard(2, 30);
    // A card put on the board while a winning hand is on show gets its effect at once. It isn't
    // marked as winning, so it becomes notwinning without another UpdateWinningCards().
    cards.SetTableCard(2, 30);
    QCOMPARE(cards.Card(2).GetAliasParam(QStringLiteral("cardeffect")), QStringLiteral("notwinning"));
    // The not-winning face, drawn at the smaller not-winning entry.
    QCOMPARE(cards.Card(2).GetShownPixmap().size(), cards.Card(2).GetScaledPositionRect().size());
    // The layout gives the not-winning entry a width of 30 against 40 for the normal one, so the
    // picture must have been fitted to its own entry.
    QVERIFY(cards.Card(2).GetShownPixmap().width() < normal.width());
}

// The rake text appears with SetRake() and goes away by timer, by a change of chips or by a
// resize. Each way out is tried on a freshly set value and must also stop the timer, or a late
// timeout could clear a newer value.
void TestSceneElements::rake()
{
    STable table(6);
    CRake rake(nullptr, table.view.get());
    QVERIFY(rake.Value().GetText().isEmpty());
    rake.SetRake(150);
    QCOMPARE(rake.Value().GetText(), Globals::MoneyToString(table.model.GetMoneyType(), 150, true));
    QVERIFY(rake.HideTimer().isActive());
    QTRY_VERIFY_WITH_TIMEOUT(rake.Value().GetText().isEmpty(), 5000);
    // A new chip set clears it.
    rake.SetRake(150);
    emit CChips::GetInstance()->signal_ThemeChanged();
    QVERIFY(rake.Value().GetText().isEmpty());
    QVERIFY(!rake.HideTimer().isActive());
    rake.SetRake(150);
    table.view->resize(700, 500);
    rake.Resized();
    QVERIFY(rake.Value().GetText().isEmpty());
    QVERIFY(!rake.HideTimer().isActive());
    // A replay keeps the model's rake.
    table.model.SetIsHandHistory(true);
    table.model.SetRake(75);
    // In a replay the 0 passed in is not shown; the text comes from the model's 75. A resize,
    // which cleared the live value above, leaves it standing.
    rake.SetRake(0);
    QCOMPARE(rake.Value().GetText(), Globals::MoneyToString(table.model.GetMoneyType(), 75, true));
    rake.Resized();
    QCOMPARE(rake.Value().GetText(), Globals::MoneyToString(table.model.GetMoneyType(), 75, true));
}

// Without beam settings in the layout there are no frames to play, but whoever waits for the end
// report still has to get it. The finished count runs on: 1 for seat 3, then 3 after the two
// queued ones, reported in the order they were started.
void TestSceneElements::beam()
{
    STable table(6);
    CBeam beam(nullptr, table.view.get());
    beam.UpdateItem();
    QSignalSpy finished(&beam, &CBeam::signal_BeamAnimationFinished);
    // No settings: a beam away ends at once and still reports.
    beam.StartBeamAway(3);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(finished.at(0).at(0).value<quint8>(), quint8(3));
    // Two queued before the first's immediate end: both report.
    beam.StartBeamAway(1);
    beam.StartBeamAway(2);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, 10000);
    QCOMPARE(finished.at(1).at(0).value<quint8>(), quint8(1));
    QCOMPARE(finished.at(2).at(0).value<quint8>(), quint8(2));
    QVERIFY(!beam.SeatItem(7).isVisible());

    // A listener deletes the beam on its end report; the end timer ran it,
    // and nothing of the beam is touched after the report.
    QPointer<CBeam> owned = new CBeam(nullptr, table.view.get());
    owned->UpdateItem();
    int heard = 0;
    connect(owned.data(), &CBeam::signal_BeamAnimationFinished, this, [&owned, &heard](quint8) {
        ++heard;
        delete owned.data();
    });
    owned->StartBeamAway(2);
    owned->StartBeamAway(4);
    QTRY_VERIFY_WITH_TIMEOUT(!owned, 10000);
    // Gives anything still queued the chance to run. Two beams were started, but the second goes
    // with the deleted object, so only one report is heard.
    SpinEventLoop();
    QCOMPARE(heard, 1);
}

void TestSceneElements::beamFrames()
{
    // Each value names a path, an extension and then numbers, the first two being the first and
    // last frame. The back sequence is given as 10 then 1 and so runs downwards, which is what the
    // recorded frames have to show.
    QVERIFY(WriteOwnLayout("<setting key='beamanimaway' value='/beam/away|png|1|5|50'/>"
                           "<setting key='beamanimback' value='/beam/back|png|10|1|300'/>"
                           "<setting key='beamanimbreak' value='/beam/break|png|1|5|50'/>"));
    QVERIFY(QDir().mkpath(OwnDir() + QStringLiteral("/tv/beam")));
    for (int frame = 1; frame <= 10; ++frame) {
        QImage picture(4, 4, QImage::Format_RGB32);
        // A flat grey per frame lets the test recognise the frame from one pixel: frame 1 is 20,
        // frame 10 is 200.
        picture.fill(qRgb(frame * 20, frame * 20, frame * 20));
        QVERIFY(picture.save(OwnDir() + QStringLiteral("/tv/beam/back%1.png").arg(frame)));
    }
    // The layout and pictures have just changed on disk under the same theme number, so the theme
    // has to be loaded again before the first table is built.
    UseOwnTheme();
    {
        STable table(6);
        CBeam beam(nullptr, table.view.get());
        beam.UpdateItem();
        QVERIFY(beam.Queue().isEmpty()); // not a beam table: no break
        QSignalSpy finished(&beam, &CBeam::signal_BeamAnimationFinished);
        beam.StartBeamAway(3);
        beam.StartBeamAway(1);
        QVERIFY(beam.IsPlaying());
        // The first runs its frames on the time line; the second waits for it.
        QCOMPARE(beam.TimeLine().state(), QTimeLine::Running);
        // The running animation is not part of the queue, so two started beams leave a size of 1.
        QCOMPARE(beam.Queue().size(), 1);
        QCOMPARE(finished.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 10000);
        QCOMPARE(finished.at(0).at(0).value<quint8>(), quint8(3));
        QCOMPARE(finished.at(1).at(0).value<quint8>(), quint8(1));
        // The last "away" picture stays on the seat.
        QTRY_VERIFY_WITH_TIMEOUT(!beam.IsPlaying(), 10000);
        QVERIFY(beam.SeatItem(1).isVisible());
        // Four of the ten seat items have no seat at a table of six and must stay hidden whatever
        // is played.
        for (int seat = 6; seat < 10; ++seat)
            QVERIFY(!beam.SeatItem(seat).isVisible());
        // Back on every seat, then cleared.
        beam.StartBeamAway(255);
        beam.StartBeamBack(255);
        QTRY_VERIFY_WITH_TIMEOUT(!beam.IsPlaying() && beam.Queue().isEmpty(), 10000);
        for (int seat = 0; seat < 10; ++seat)
            QVERIFY(!beam.SeatItem(seat).isVisible());

        // The back sequence runs from frame 10 down to 1 on its seat only;
        // each frame's picture is grey at 20 times its number. Every frame
        // the time line gives is looked at, however late it comes: a busy
        // machine may skip frames, never the first or the last.
        QList<int> seen;
        bool othersDrawn = false;
        const QMetaObject::Connection watch =
            connect(&beam.TimeLine(), &QTimeLine::frameChanged, &beam, [&]() {
                const QPixmap shown = beam.SeatItem(2).GetShownPixmap();
                if (beam.SeatItem(2).isVisible() && !shown.isNull()) {
                    // Adding 10 before dividing by 20 rounds to the nearest frame, so small shifts
                    // in grey don't matter: 200 gives 210 / 20 = 10, and 195 gives 205 / 20 = 10
                    // as well.
                    const int frame = (qGray(shown.toImage().pixel(0, 0)) + 10) / 20;
                    if (seen.isEmpty() || seen.last() != frame)
                        seen << frame;
                }
                for (int seat = 0; seat < 10; ++seat)
                    othersDrawn = othersDrawn || (seat != 2 && beam.SeatItem(seat).isVisible());
            });
        beam.StartBeamBack(2);
        QTRY_VERIFY_WITH_TIMEOUT(!beam.IsPlaying() && beam.Queue().isEmpty(), 5000);
        // The watcher holds references to the locals and would add to them with later frames, so
        // it is removed before the list is judged.
        disconnect(watch);
        QStringList frames;
        for (int frame : seen)
            frames << QString::number(frame);
        // Skipped frames are allowed but a wrong order isn't: 10 7 4 1 passes, while 10 4 5 1
        // fails in the loop below because 5 is not less than 4. The joined list is printed on
        // failure.
        QVERIFY2(seen.size() >= 2 && seen.first() == 10 && seen.last() == 1, qPrintable(frames.join(QLatin1Char(' '))));
        for (int i = 1; i < seen.size(); ++i)
            QVERIFY2(seen.at(i) < seen.at(i - 1) && seen.at(i) >= 1, qPrintable(frames.join(QLatin1Char(' '))));
        QVERIFY(!othersDrawn);
        QVERIFY(!beam.SeatItem(2).isVisible());

        // Animations off: ends at once, still reports, no frames played.
        CSettings::GetInstance()->SetAnimationsOff(true, nullptr, false);
        beam.StartBeamAway(2);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 3, 10000);
        QCOMPARE(finished.at(2).at(0).value<quint8>(), quint8(2));
        CSettings::GetInstance()->SetAnimationsOff(false, nullptr, false);
    }
    {
        // A beam table waiting for players loops its break.
        CGameModel beamModel(0x30000001);
        beamModel.SetSeatCount(6);
        beamModel.SetPlayer(0, QStringLiteral("ann"));
        CTableDialogViewController controller;
        controller.SetGameModel(&beamModel);
        CTableCustomView view(&controller);
        view.resize(800, 600);
        view.slot_ViewGotResizedTimer();
        beamModel.SetTableID(0x30000001);
        QVERIFY(beamModel.IsBeamBreak());
        {
            CBeam beam(nullptr, &view);
            beam.UpdateItem();
            QVERIFY(beam.IsPlaying());
            QCOMPARE(beam.Current().eType, CBeam::AT_Break);
            // Still looping after several passes: each pass's end starts the next.
            QSignalSpy passes(&beam.TimeLine(), &QTimeLine::finished);
            QTRY_VERIFY_WITH_TIMEOUT(passes.count() >= 3, 10000);
            QVERIFY(beam.IsPlaying());
            QCOMPARE(beam.Current().eType, CBeam::AT_Break);
            QVERIFY(beam.Queue().isEmpty());
            // A beam back stops the pass; the loop comes back after it.
            beam.StartBeamBack(255);
            QCOMPARE(beam.Current().eType, CBeam::AT_BeamBack);
            QTRY_VERIFY_WITH_TIMEOUT(beam.Current().eType == CBeam::AT_Break, 10000);
        }
    }
    // Puts the layout without beam settings back and loads it, since the files and the loaded
    // theme outlast this case and the following one uses them too.
    QVERIFY(WriteOwnLayout());
    UseOwnTheme();
}

// Checks the link on the background, then lets one full animation run in real time, then cuts a
// second one short. The pot and chip counts from the full run are kept as the baseline for the
// second.
void TestSceneElements::jackpot()
{
    STable table(6);
    table.model.SetPlayer(0, QStringLiteral("ann"));
    table.model.SetPlayer(1, QStringLiteral("cid"));
    table.model.SetPlayer(2, QStringLiteral("bob"));
    table.model.SetPlayerMoney(0, 5000);
    CJackpot jackpot(nullptr, table.view.get());
    jackpot.UpdateItem();
    QVERIFY(!jackpot.Background().isVisible());
    // The background depends on this bit in the table configuration. It was hidden before, and the
    // model change shows only after UpdateItem().
    table.model.SetTableConfigBits(0x400000u);
    jackpot.UpdateItem();
    QVERIFY(jackpot.Background().isVisible());
    QCOMPARE(jackpot.Background().GetAlias(), QStringLiteral("jackpot.badbeatjackpot.background"));
    // The link is opened through the plug-in object on the release over
    // the background only.
    QCOMPARE(jackpot.Background().cursor().shape(), Qt::PointingHandCursor);
    CPokerTableInterface plugin;
    // Records the events that leave through the plug-in object. The page request is expected there
    // as one event with the link as its data, next to the element's own signal.
    CEventRecorder sent(&plugin, SIGNAL(signal_SendEvent(CEvent)));
    QSignalSpy links(&jackpot, &CJackpot::signal_OpenWebPage);
    table.Press(jackpot.Background());
    QCOMPARE(links.count(), 0);
    QCOMPARE(sent.Count(), 0);
    table.Release(table.At(jackpot.Background()));
    QCOMPARE(links.count(), 1);
    QCOMPARE(sent.TagList(), QStringList{QStringLiteral("P2ME/WLNK")});
    QCOMPARE(sent.At(0).data, QByteArray("http://127.0.0.1/badbeat"));
    table.Press(jackpot.Background());
    table.Release(table.Outside());
    QCOMPARE(links.count(), 1);
    QCOMPARE(sent.Count(), 1);

    QSignalSpy pots(&jackpot, &CJackpot::signal_ChangePot);
    QSignalSpy chips(&jackpot, &CJackpot::signal_ChipsToPlayer);
    JackpotStruct hit;
    // Seats 0 and 2 win 100 and 250, so the total is 350. Seat 1 is taken but wins nothing, which
    // shows later that shares go by amount and not by who is seated.
    hit.amounts[0] = 100;
    hit.amounts[2] = 250;
    jackpot.StartJackpotAnimation(hit);
    QCOMPARE(jackpot.GetTotal(), 350u);

    // One real run: each step runs for its length, in order. A busy machine
    // may let a step pass unseen between two looks; the ones seen must fit.
    const QMap<quint32, int> stepMs{{1, 1000}, {2, 1500}, {3, 4000}, {4, 1500}, {5, 4000}, {6, 2000}, {7, 2000}};
    QCOMPARE(jackpot.GetState(), 1u);
    QCOMPARE(jackpot.GetStepMs(), 1000);
    quint32 seen = 1;
    while (seen != 0) {
        const quint32 last = seen;
        QTRY_VERIFY_WITH_TIMEOUT(jackpot.GetState() != last, 20000);
        // The state is read once more after the wait, and the checks use that value. Later states
        // are larger, 0 ends the show, and value(seen, 0) expects a length of 0 for it.
        seen = jackpot.GetState();
        QVERIFY2(seen == 0 || seen > last, qPrintable(QStringLiteral("%1 after %2").arg(seen).arg(last)));
        QCOMPARE(jackpot.GetStepMs(), stepMs.value(seen, 0));
        if (seen == 2 || seen == 3)
            QVERIFY(jackpot.Logo().isVisible());
        // The pot change belongs to the start of step 5 and the chips to the start of step 6.
        // Testing with "at least" instead of equality keeps the checks true when a step was missed
        // between two looks.
        if (seen >= 5 || seen == 0) {
            QCOMPARE(pots.count(), 1);
            QCOMPARE(pots.at(0).at(0).value<quint8>(), quint8(0));
            QCOMPARE(pots.at(0).at(1).value<quint32>(), 350u);
        } else {
            QCOMPARE(pots.count(), 0);
        }
        if (seen >= 6 || seen == 0) {
            QCOMPARE(chips.count(), 1);
            const ChipMoveStruct move = chips.at(0).at(0).value<ChipMoveStruct>();
            QCOMPARE(move.pots[0], 350u);
            // The single pot of 350 is split into 100 for seat 0 and 250 for seat 2, and the other
            // eight seats must be exactly 0. The money of seat 0 is the model's 5000, still
            // without the win.
            for (int seat = 0; seat < 10; ++seat)
                QCOMPARE(move.amounts[seat][0], seat == 0 ? 100u : seat == 2 ? 250u : 0u);
            QCOMPARE(move.money[0], 5000u);
            QCOMPARE(move.money[3], 0u);
        } else {
            QCOMPARE(chips.count(), 0);
        }
    }
    QVERIFY(!jackpot.Logo().isVisible());
    QCOMPARE(jackpot.GetTotal(), 0u);
    QCOMPARE(pots.count(), 1);
    QCOMPARE(chips.count(), 1);

    // A reload during the fade-out ends the show: nothing more follows.
    hit.amounts[1] = 5;
    jackpot.StartJackpotAnimation(hit);
    // Step 4 comes just before the pot change of step 5. Stopping here means that neither signal
    // may be sent again, so both counts must stay at 1 from the first run.
    QTRY_COMPARE_WITH_TIMEOUT(jackpot.GetState(), 4u, 10000);
    jackpot.UpdateItem();
    QCOMPARE(jackpot.GetState(), 0u);
    QVERIFY(!jackpot.Logo().isVisible());
    QCOMPARE(pots.count(), 1);
    QCOMPARE(chips.count(), 1);
}

// Supplies a main() that creates a QApplication, which the views, sliders and message boxes here
// need. The moc include after it is required because a class with Q_OBJECT is defined in a source
// file and not in a header.
QTEST_MAIN(TestSceneElements)
#include "tst_tableelements.moc"
