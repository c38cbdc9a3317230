/*
 * Checks what the custom-drawn poker table shows: its layout settings, seat rotation, background
 * items, pot totals and table menu. Most cases build an STable, change its CGameModel, call one
 * update method of CBackground by hand and compare the scene items afterwards. The layout cases
 * read the shipped theme's files straight into a CCustomViewData, while the settings and logo
 * cases write a layout into a second theme and reload it before a view is built. Theme and
 * settings are shared by the whole process, so the cases that switch them go back to theme 1 and
 * to running animations for those that follow.
 */
#include "CBackground.h"
#include "CCustomViewData.h"
#include "CContainerData.h"
#include "CCustomScene.h"
#include "CGameModel.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "CPixmapData.h"
#include "CSceneObject.h"
#include "CScenePixmapItem.h"
#include "CSceneTextItem.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "CTableDialogViewController.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "GlobalsMoney.h"
#include "Pathes.h"
#include "PlayerDisplayHelper.h"
#include "SignalHelpers.h"
#include "ThemeTestKind.h"
#include "Themes.h"
#include "TranslationFixture.h"

#include <QFileInfo>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

// Theme 1 is the shipped table theme with the compiled-in layouts; theme 2 is
// written by the cases that need layout settings of their own.
namespace {
// The same number has to appear in the fixture's "theme_pokertable=1,2" setting in initTestCase.
const int OwnTheme = 2;

// Serves both to write the layout and to build the path expected in the "beam five parts" row, so
// the two cannot drift apart.
QString OwnDir()
{
    return Pathes::Theme(Pathes::ThemeRoot(QStringLiteral("pokertable")), OwnTheme);
}

// Theme 2's one layout: a size, a logo and the given settings.
bool WriteOwnLayout(const QByteArray& settings)
{
    // mkpath also succeeds when the folder is already there, so the layout can be rewritten once
    // per data row.
    QDir().mkpath(OwnDir() + QStringLiteral("/tv"));
    const QByteArray config = ThemeFiles::Config(
        "<component name='tableview'><any><customview src='tv/table.xml'/></any></component>");
    // The second file is written only if the first one succeeded; false means that at least one is
    // missing, and callers must not load the theme then.
    return ThemeFiles::Write(OwnDir() + QStringLiteral("/config.xml"), config) &&
           ThemeFiles::Write(OwnDir() + QStringLiteral("/tv/table.xml"),
                             "<?xml version='1.0'?><viewdata version='1.0' w='800' h='600'>" + settings +
                                 "<elements><pix alias='table.logo' x='10' y='10'/></elements></viewdata>");
}

// Reloads even when the id stays the same. The settings and logo cases rewrite table.xml under
// theme 2 time after time, and without the reload a view could still be given the previous row's
// layout. The event loop is spun so that work posted by the switch is done before a view is built.
void UseTheme(int id)
{
    Themes::PokerTable()->SetThemeID(id);
    Themes::PokerTable()->GetElement()->Reload();
    SpinEventLoop();
}

// One table as the view controller holds it.
struct STable
{
    // Declared ahead of the controller that keeps a pointer to it. Members are destroyed in
    // reverse order, so the model outlives the controller, the view and the background.
    CGameModel model{1001};
    CTableDialogViewController controller;
    std::unique_ptr<CTableCustomView> view;
    std::unique_ptr<CBackground> background;

    // With withModel false the controller never gets a model, which is the state of a table still
    // waiting for its data. The default size is the design size of the large layouts.
    explicit STable(bool withModel = true, QSize size = QSize(1280, 840))
    {
        if (withModel) {
            // Starting values for the cases: six seats, nine pots, hold'em. totalPot, carpet and
            // gameTypes override just the value they test and rely on the rest.
            model.SetSeatCount(6);
            model.SetPotCount(9);
            model.SetGameType(GlobalDefines::GT_HOLDEM);
            controller.SetGameModel(&model);
        }
        view.reset(new CTableCustomView(&controller));
        view->resize(size);
        // Called directly instead of waiting for a resize to be handled, so the layouts for this
        // size are in place before the background is built on them.
        view->slot_ViewGotResizedTimer();
        background.reset(new CBackground(&controller, view.get()));
        background->UpdateItem();
    }
    // The background goes first because it was built on the view. Resetting an already empty
    // pointer does nothing, so a case may drop either of them earlier, as tableMenu and
    // elementOutlivesView do.
    ~STable()
    {
        background.reset();
        view.reset();
    }
};

// Expected texts go through the client's own formatter, so the cases check which amount is shown
// and where, not how money is written.
QString Money(GlobalDefines::MoneyType type, quint32 amount)
{
    return Globals::MoneyToString(type, amount, true);
}

} // namespace

// Qt Test runs the private slots in the order declared here, initTestCase first and
// cleanupTestCase last, and calls a test once for each row of the slot with the same name plus
// "_data". A new pair therefore needs exactly that naming.
class TestTableCustomView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void settings_data();
    void settings();
    void rotation_data();
    void rotation();
    void animationsOff();
    void layouts_data();
    void layouts();
    void emptyTable_data();
    void emptyTable();
    void totalPot_data();
    void totalPot();
    void betCap();
    void handStrengthStartsWithACapital();
    void carpet_data();
    void carpet();
    void centredAtAnySize_data();
    void centredAtAnySize();
    void gameTypes_data();
    void gameTypes();
    void logoSize();
    void tableMenu_data();
    void tableMenu();
    void elementOutlivesView();

private:
    // Lives as long as the test object; Prepare comes before Start, and Finish closes it in
    // cleanupTestCase.
    CTranslationFixture m_Fixture;
};

void TestTableCustomView::initTestCase()
{
    // Supplies the English texts the background shows. The "Connecting to table" text carries a
    // placeholder between # signs, which is why emptyTable can look for a leftover # to find one
    // that was not replaced.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}},
                              {{2, "pkrt", "totalpot", QStringLiteral("Total Pot: #money#")},
                               {2, "pkrt", "capheader", QStringLiteral("Cap:")},
                               {2, "core", "connect_to_table", QStringLiteral("Connecting to table ##tableid#...")}},
                              {QStringLiteral("theme_pokertable=1,2")}));
    // Theme 2 starts with an empty configuration; WriteOwnLayout then writes the one that names
    // tv/table.xml. Both are on disk before the fixture starts.
    QVERIFY(ThemeFiles::Make(QStringLiteral("pokertable"), OwnTheme, ThemeFiles::Info(), ThemeFiles::Config("")));
    QVERIFY(WriteOwnLayout(""));
    QVERIFY(m_Fixture.Start(2));
    CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
    UseTheme(1);
}

void TestTableCustomView::cleanupTestCase()
{
    // The menu manager is a singleton that tableMenu brought to life; it is taken down while the
    // fixture is still up.
    CMenuManager::DestroyInstance();
    m_Fixture.Finish();
}

void TestTableCustomView::settings_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");

    // Boolean values are matched by exact lower-case spelling, and an unknown spelling leaves the
    // default. showseatopen defaults to true, so "FALSE" still gives true; usesmallcards defaults
    // to false, so "Yes" further down gives false.
    QTest::newRow("showseatopen FALSE keeps true") << QByteArray("showseatopen") << QByteArray("FALSE") << "true";
    QTest::newRow("showseatopen false") << QByteArray("showseatopen") << QByteArray("false") << "false";
    QTest::newRow("showseatopen no") << QByteArray("showseatopen") << QByteArray("no") << "false";
    QTest::newRow("usesmallcards yes") << QByteArray("usesmallcards") << QByteArray("yes") << "true";
    QTest::newRow("usesmallcards Yes") << QByteArray("usesmallcards") << QByteArray("Yes") << "false";
    // A number that cannot be parsed leaves the default of 5 rather than becoming 0.
    QTest::newRow("potstackscount abc") << QByteArray("potstackscount") << QByteArray("abc") << "5";
    QTest::newRow("potstackscount 7") << QByteArray("potstackscount") << QByteArray("7") << "7";
    QTest::newRow("bgscale 1.5") << QByteArray("bgscale") << QByteArray("1.5") << "1.5";
    // The layout sets some other key here, so the expected "big" is the default logo.
    QTest::newRow("tablelogo absent") << QByteArray("other") << QByteArray("x") << "big";
    // The five parts are prefix, extension, first frame, last frame and duration. The prefix is
    // taken relative to the folder of the layout file, so "/pics/beam/away" in tv/table.xml
    // becomes the theme folder plus "/tv/pics/beam/away".
    QTest::newRow("beam five parts")
        << QByteArray("beamanimaway") << QByteArray("/pics/beam/away|png|1|24|1000")
        << "valid " + OwnDir() + "/tv/pics/beam/away png 1 24 1000";
    // A beam value is taken whole or not at all: a missing part, a part that is not a number or an
    // empty duration makes the animation invalid instead of filling in defaults.
    QTest::newRow("beam four parts") << QByteArray("beamanimaway") << QByteArray("/pics/beam/away|png|1|24")
                                     << "invalid";
    QTest::newRow("beam not a number") << QByteArray("beamanimaway") << QByteArray("/pics/beam/away|png|x|24|1000")
                                       << "invalid";
    QTest::newRow("beam empty duration") << QByteArray("beamanimaway") << QByteArray("/p|png|1|24|") << "invalid";
}

void TestTableCustomView::settings()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);

    // For the row "potstackscount 7" the layout gets one setting element with key potstackscount
    // and value 7. The file must be written before UseTheme, which reads it.
    QVERIFY(WriteOwnLayout("<setting key='" + key + "' value='" + value + "'/>"));
    UseTheme(OwnTheme);
    // Neither a model nor a resize is needed: the settings are already filled in once the view has
    // been constructed.
    CTableDialogViewController controller;
    CTableCustomView view(&controller);
    const CTableCustomView::SSettings& s = view.m_Settings;
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    QString actual;
    if (key == "showseatopen")
        actual = flag(s.bShowSeatOpen);
    else if (key == "usesmallcards")
        actual = flag(s.bUseSmallCards);
    else if (key == "potstackscount")
        actual = QString::number(s.iPotStacksCount);
    else if (key == "bgscale")
        actual = QString::number(s.dBgScale);
    else if (key == "beamanimaway")
        actual = s.BeamAnimAway.bValid ? QStringLiteral("valid %1 %2 %3 %4 %5")
                                             .arg(s.BeamAnimAway.strPrefix, s.BeamAnimAway.strExtension)
                                             .arg(s.BeamAnimAway.iStartFrame)
                                             .arg(s.BeamAnimAway.iEndFrame)
                                             .arg(s.BeamAnimAway.iDuration)
                                       : QStringLiteral("invalid");
    else
        actual = s.strTableLogo;
    // Back to the shipped theme before the comparison, since a failed QCOMPARE returns at once and
    // would leave theme 2 active for the following cases.
    UseTheme(1);
    QCOMPARE(actual, expected);
}

void TestTableCustomView::rotation_data()
{
    QTest::addColumn<int>("seats");
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("place");

    // The place on screen is (seat + rotation) modulo the seat count: (5 + 2) % 6 = 1, and for the
    // ten-seat row (9 + 9) % 10 = 8.
    QTest::newRow("6 seats, rotation 2, seat 5") << 6 << 5 << 2 << 1;
    QTest::newRow("6 seats, rotation 2, seat 3") << 6 << 3 << 2 << 5;
    QTest::newRow("10 seats, rotation 9, seat 9") << 10 << 9 << 9 << 8;
    QTest::newRow("2 seats, no rotation") << 2 << 1 << 0 << 1;
    // Without seats there is nothing to divide by, so the seat number comes back unchanged.
    QTest::newRow("no seats") << 0 << 4 << 3 << 4;
}

void TestTableCustomView::rotation()
{
    QFETCH(int, seats);
    QFETCH(int, seat);
    QFETCH(int, rotation);
    QFETCH(int, place);

    QCOMPARE(int(PlayerDisplayHelper::GetRotatedPlayerPos(quint8(seats), quint8(seat), quint8(rotation))), place);
    // The reverse mapping has to lead back to the seat: place 1 with rotation 2 at six seats is (1
    // + 6 - 2) % 6 = 5. Each row thus checks both directions.
    QCOMPARE(int(PlayerDisplayHelper::GetRotatedPlayerIndex(quint8(seats), quint8(place), quint8(rotation))), seat);
    // Seats count from 0, so the seat count itself is already out of range; at a table with no
    // seats, seat 4 is refused although the rotation passes it through.
    QCOMPARE(PlayerDisplayHelper::IsSeatAllowed(quint8(seats), quint8(seat)), seat < seats);
}

void TestTableCustomView::animationsOff()
{
    // The user's setting alone does not decide. It applies to a live table with a model; a view
    // without a controller, a replayed hand and a controller without a model each report that
    // animations are not off.
    CSettings::GetInstance()->SetAnimationsOff(true, nullptr, false);
    QVERIFY(CSettings::GetInstance()->GetAnimationOff());
    {
        CTableCustomView view(nullptr);
        QVERIFY(!view.GetAnimationsOff());
    }
    STable table;
    QVERIFY(table.view->GetAnimationsOff());
    table.model.SetIsHandHistory(true);
    QVERIFY(!table.view->GetAnimationsOff());
    // The model is taken away while the view stays, so the view has to ask the controller anew on
    // each call and cope with getting null.
    table.controller.SetGameModel(nullptr);
    QVERIFY(!table.view->GetAnimationsOff());
    CSettings::GetInstance()->SetAnimationsOff(false, nullptr, false);
}

void TestTableCustomView::layouts_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("seats");
    // Two sizes times nine seat counts give 18 rows, named like "large, 6 seats".
    for (const char* size : {"large", "small"}) {
        for (int seats : {10, 9, 8, 7, 6, 5, 4, 3, 2})
            QTest::addRow("%s, %d seats", size, seats) << QString::fromLatin1(size) << seats;
    }
}

// Read through the shipped theme's file, as the view reads them: every
// seat count but three has every place's containers, and every picture the
// layouts name exists in the theme.
void TestTableCustomView::layouts()
{
    QFETCH(QString, size);
    QFETCH(int, seats);

    // No view is built in this case, so the resources are initialised by hand before the layout
    // file is read.
    CTableCustomView::InitResources();
    const QString themeFile =
        Pathes::Theme(Pathes::ThemeRoot(QStringLiteral("pokertable")), 1) + QStringLiteral("/tableview_%1.xml").arg(size);
    // The seat count selects the block of the layout file: six seats ask for "6x0". Each row
    // therefore needs a data object of its own.
    CCustomViewData data({QStringLiteral("%1x0").arg(seats)});
    QVERIFY(data.Append(themeFile));
    // The lookups below go by alias, so the containers and then the alias map are created after
    // the file has been appended and before the first lookup.
    data.CreateContainers();
    data.CreateAliasMap();
    QVERIFY(data.GetSize().width() > 0);
    QCOMPARE(data.GetSetting(QStringLiteral("usesmallcards")), QStringLiteral("false"));

    for (int k = 1; k <= 10; ++k) {
        const QString player = QStringLiteral("player%1").arg(k);
        const QStringList aliases = {
            QStringLiteral("container.%1.seat").arg(player), QStringLiteral("container.%1").arg(player),
            QStringLiteral("container.chipitem.%1.bet").arg(player),
            QStringLiteral("container.dealerchip.%1").arg(player),
            QStringLiteral("container.currentplayerlight.%1").arg(player)};
        // The compiled set has no three-seat block: the shipped theme's own
        // document places three seats.
        const bool placed = k <= seats;
        // Checked both ways: at six seats the containers of player1 to player6 must exist and
        // those of player7 to player10 must not, so that no leftover place appears at a smaller
        // table.
        for (const QString& alias : aliases)
            QVERIFY2((data.GetContainerData(alias) != nullptr) == placed, qPrintable(alias));
        // Weaker than the container check: a placed seat needs its picture, while a picture for an
        // unplaced seat is tolerated.
        QVERIFY(data.GetPixmapData(player + QStringLiteral(".seat")) || !placed);
    }
    // Expected at each size and seat count, so pot9 and the animation container of player10 must
    // be there even at a table for two.
    for (const char* alias : {"container.chipitem.rake", "container.chipitem.pot1", "container.chipitem.pot9",
                              "container.chipitem.player10.anim", "container.table.card5", "container.burncards",
                              "container.dealerchip.dealer", "container.totalpotdisplay", "container.actionarea",
                              "container.moremenubutton", "container.preactioncheckbox", "container.chatdialog"})
        QVERIFY2(data.GetContainerData(QLatin1String(alias)), alias);
    QVERIFY(data.GetPixmapData(QStringLiteral("table.card5")));
    QVERIFY(data.GetPixmapData(QStringLiteral("pot9.chips")));
    QVERIFY(data.GetTextData(QStringLiteral("player1.bet.value")) || seats == 3);
    QVERIFY(data.GetPixmapData(QStringLiteral("table.burncard3")));
    // The large and small sets differ on purpose here: only the large one has the game type
    // picture and the min/max button, only the small one the time bank area. carpet and gameTypes
    // run at the large size and depend on the former.
    QCOMPARE(data.GetPixmapData(QStringLiteral("table.gametype.holdem")) != nullptr, size == QLatin1String("large"));
    QCOMPARE(data.GetContainerData(QStringLiteral("container.minmaxbutton")) != nullptr,
             size == QLatin1String("large"));
    QCOMPARE(data.GetContainerData(QStringLiteral("container.timebankarea")) != nullptr,
             size == QLatin1String("small"));
    // Aliases of the background that the compiled layouts leave out.
    QVERIFY(!data.GetTextData(QStringLiteral("totalpot.headerandvalue")));
    QVERIFY(!data.GetPixmapData(QStringLiteral("table.toplogo")));

    // The alias map mixes kinds of layout data, so the cast picks out the pictures; those with no
    // path of their own have no file to check.
    for (CBaseData* pBase : data.GetAliasMap()) {
        const auto* pPixmap = dynamic_cast<CPixmapData*>(pBase);
        if (pPixmap && !pPixmap->GetPixmapPath().isEmpty())
            QVERIFY2(QFileInfo(pPixmap->GetPixmapPath()).isFile(), qPrintable(pPixmap->GetPixmapPath()));
    }
}

void TestTableCustomView::emptyTable_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("width");
    // The number is the design width of the layout set that the window size should select, 1280 or
    // 800.
    QTest::newRow("large") << QSize(1280, 840) << 1280;
    QTest::newRow("small") << QSize(800, 525) << 800;
}

// Without a model: the floor, the big carpet, no game type and the waiting
// text, in the layouts of the window's size.
void TestTableCustomView::emptyTable()
{
    QFETCH(QSize, size);
    QFETCH(int, width);

    STable table(false, size);
    QVERIFY(table.view->GetCurrentCustomViewData());
    QCOMPARE(table.view->GetCurrentCustomViewData()->GetSize().width(), width);
    // With no seat count to go by, the big carpet is used.
    QCOMPARE(table.background->GetCarpet()->GetAlias(), QStringLiteral("table.carpet.big"));
    QVERIFY(table.background->GetCarpet()->GetBaseData());
    // The game type item exists but has no layout data behind it, which is how an item with
    // nothing to draw looks; gameTypes relies on the same sign for an unknown type.
    QVERIFY(!table.background->GetGameType()->GetBaseData());
    QVERIFY(table.background->GetFloor()->GetBaseData());
    // The text must be complete even without a model to take a table number from: no # may be left
    // from the placeholder.
    const QString waiting = table.background->GetTableMessage()->GetTranslatedText();
    QVERIFY2(waiting.startsWith(QLatin1String("Connecting to table")) && !waiting.contains(QLatin1Char('#')),
             qPrintable(waiting));
    QVERIFY(table.background->GetTableMessage()->isVisible());
    QVERIFY(!table.background->GetTotalPotValue()->isVisible());
}

void TestTableCustomView::totalPot_data()
{
    QTest::addColumn<int>("seats");
    QTest::addColumn<bool>("replay");
    // Applied to every pot, to seat 0's bet, to every seat's won money.
    QTest::addColumn<uint>("eachPot");
    QTest::addColumn<uint>("bet");
    QTest::addColumn<uint>("eachWon");
    QTest::addColumn<uint>("rake");
    QTest::addColumn<uint>("total");

    // At a live table the total is the bets plus one pot fewer than there are seats. Six seats
    // with 100 in each pot and a bet of 40 give 5 * 100 + 40 = 540; two seats count pot 0 alone.
    QTest::newRow("no bets, empty pots") << 6 << false << 0u << 0u << 0u << 0u << 0u;
    QTest::newRow("first bet") << 6 << false << 0u << 50u << 0u << 0u << 50u;
    QTest::newRow("ten seats add nine pots") << 10 << false << 1u << 0u << 0u << 0u << 9u;
    QTest::newRow("two seats add pot 0") << 2 << false << 1u << 0u << 0u << 0u << 1u;
    QTest::newRow("pots and a bet") << 6 << false << 100u << 40u << 0u << 0u << 540u;
    // A replay adds up the won money and the rake and leaves pots and bets out: 6 * 100 + 7 = 607,
    // although each pot holds 1000 and seat 0 has bet 50.
    QTest::newRow("replay: won money and rake") << 6 << true << 1000u << 50u << 100u << 7u << 607u;
}

void TestTableCustomView::totalPot()
{
    QFETCH(int, seats);
    QFETCH(bool, replay);
    QFETCH(uint, eachPot);
    QFETCH(uint, bet);
    QFETCH(uint, eachWon);
    QFETCH(uint, rake);
    QFETCH(uint, total);

    STable table;
    CGameModel& m = table.model;
    m.SetSeatCount(quint8(seats));
    m.SetIsHandHistory(replay);
    // Fills the pots beyond the counted ones too, so that a loop running too far would show up in
    // the total.
    for (quint8 pot = 0; pot < CGameModel::MaxPots; ++pot)
        m.SetPot(pot, eachPot);
    m.SetPlayerBet(0, bet);
    for (quint8 seat = 0; seat < seats; ++seat)
        m.SetPlayerWonMoney(seat, eachWon);
    m.SetRake(rake);
    // Called by hand after the last change, so the result does not depend on whether the model's
    // setters trigger an update.
    table.background->UpdateTotalPot();

    QCOMPARE(table.background->GetTotalPot(), quint32(total));
    CSceneTextItem* pValue = table.background->GetTotalPotValue();
    // A total of zero hides the text instead of showing an amount of 0, so the text itself is
    // compared only for other totals.
    QCOMPARE(pValue->isVisible(), total != 0);
    if (total != 0)
        QCOMPARE(pValue->GetTranslatedText(), Money(m.GetMoneyType(), total));
    QVERIFY(!table.background->GetCapValue()->isVisible());
}

// The engine's hand text is lower case (it also goes into the dealer's
// sentences); shown alone it starts with a capital.
void TestTableCustomView::handStrengthStartsWithACapital()
{
    STable table;
    CTranslationItem strength;
    strength.SetText(QStringLiteral("high card ace"));
    table.model.SetMyHandStrengthMessage(strength);
    table.background->UpdateMyHandStrength();
    QCOMPARE(table.background->GetHandStrength()->GetTranslatedText(), QStringLiteral("High card ace"));
    // The capital is made for display only; the model must keep the lower-case text for use inside
    // a sentence.
    QCOMPARE(table.model.GetMyHandStrengthMessage(), QStringLiteral("high card ace"));
    // An empty message hides the item rather than leaving the previous hand's text on the table.
    table.model.SetMyHandStrengthMessage(CTranslationItem());
    table.background->UpdateMyHandStrength();
    QVERIFY(!table.background->GetHandStrength()->isVisible());
}

void TestTableCustomView::betCap()
{
    STable table;
    // The bet gives the table a total of 50. Without it the total would be hidden, and the last
    // check of this case could not pass.
    table.model.SetPlayerBet(1, 50);
    table.model.SetTableConfigBits(quint32(GameDefines::TC_BET_CAP));
    table.model.SetMaxBetCap(1000);
    table.model.SetCurrentBetCap(400);
    table.background->UpdateTotalPot();
    CSceneTextItem* pCap = table.background->GetCapValue();
    QVERIFY(pCap->isVisible());
    const GlobalDefines::MoneyType type = table.model.GetMoneyType();
    // The text shows the cap and, in brackets, what is left of it: 1000 - 400 = 600.
    QCOMPARE(pCap->GetTranslatedText(), Money(type, 1000) + QLatin1Char('(') + Money(type, 600) + QLatin1Char(')'));

    // Dropping the bit is enough to hide the cap again, even though both cap amounts are still set
    // in the model.
    table.model.SetTableConfigBits(0u);
    table.background->UpdateTotalPot();
    QVERIFY(!pCap->isVisible());
    QVERIFY(table.background->GetTotalPotValue()->isVisible());
}

void TestTableCustomView::carpet_data()
{
    QTest::addColumn<int>("seats");
    QTest::addColumn<QString>("alias");
    // The carpet changes between seven and eight seats; the rows sit on both sides of that step
    // and at the smallest and largest tables.
    QTest::newRow("7 seats") << 7 << "table.carpet.small";
    QTest::newRow("8 seats") << 8 << "table.carpet.big";
    QTest::newRow("2 seats") << 2 << "table.carpet.small";
    QTest::newRow("10 seats") << 10 << "table.carpet.big";
}

void TestTableCustomView::carpet()
{
    QFETCH(int, seats);
    QFETCH(QString, alias);

    STable table;
    table.model.SetSeatCount(quint8(seats));
    table.background->UpdateCarpet();
    QCOMPARE(table.background->GetCarpet()->GetAlias(), alias);
    QVERIFY(table.background->GetCarpet()->GetBaseData());
}

void TestTableCustomView::centredAtAnySize_data()
{
    QTest::addColumn<QSize>("size");
    // Besides the two design sizes, the rows cover windows that are flatter, higher or larger than
    // the layouts, where the drawing has to be scaled or given margins and could slip off centre.
    QTest::newRow("large design size") << QSize(1280, 840);
    QTest::newRow("large, less high") << QSize(1280, 800);
    QTest::newRow("a tile of four") << QSize(1100, 750);
    QTest::newRow("grown") << QSize(1600, 1200);
    QTest::newRow("small design size") << QSize(800, 525);
    QTest::newRow("small, higher") << QSize(800, 600);
}

// The floor, and the carpet, logo and game type on it, share the view's
// centre whatever the window's size and shape.
void TestTableCustomView::centredAtAnySize()
{
    QFETCH(QSize, size);
    STable table(true, size);
    // Shown, so that its viewport takes the size.
    table.view->show();
    // The size is applied again only after the window is exposed, because the viewport may not
    // have its final size before that.
    QVERIFY(QTest::qWaitForWindowExposed(table.view.get(), 5000));
    table.view->slot_ViewGotResizedTimer();
    const QRectF view = table.view->GetScene()->sceneRect();
    // One scene unit equals one pixel of the window, which lets the tolerance below be read in
    // pixels.
    QCOMPARE(view.size(), QSizeF(size));
    // Each nesting level may halve an odd number of pixels.
    const auto near = [](double a, double b) { return qAbs(a - b) <= 2; };
    const QRectF floor = table.background->GetFloor()->sceneBoundingRect();
    QVERIFY(!floor.isEmpty());
    QVERIFY2(near(floor.center().x(), view.center().x()) && near(floor.center().y(), view.center().y()),
             qPrintable(QStringLiteral("floor centre %1,%2").arg(floor.center().x()).arg(floor.center().y())));
    const QRectF carpet = table.background->GetCarpet()->sceneBoundingRect();
    QVERIFY(!carpet.isEmpty());
    QVERIFY2(near(carpet.center().x(), floor.center().x()) && near(carpet.center().y(), floor.center().y()),
             qPrintable(QStringLiteral("carpet centre %1,%2").arg(carpet.center().x()).arg(carpet.center().y())));
    // The logo left of the middle and the game type right of it, in the band
    // over the board (their offsets in the large set's design units).
    const QList<QPair<CScenePixmapItem*, qreal>> prints = {{table.background->GetLogo(), -120.0},
                                                           {table.background->GetGameType(), 70.0}};
    for (const auto& print : prints) {
        // The small layouts have no game type pictures.
        if (!print.first->GetBaseData())
            continue;
        const QRectF shown = print.first->sceneBoundingRect();
        // The offset scales with the floor: on a floor 1600 wide, the logo's -120 becomes -120 *
        // 1600 / 1280 = -150 from the middle.
        const qreal expected = floor.center().x() + print.second * floor.width() / 1280.0;
        QVERIFY2(near(shown.center().x(), expected),
                 qPrintable(print.first->GetAlias() + QStringLiteral(" centre %1, expected %2")
                                                          .arg(shown.center().x())
                                                          .arg(expected)));
    }
}

void TestTableCustomView::gameTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("hold'em") << int(GlobalDefines::GT_HOLDEM) << "holdem";
    QTest::newRow("omaha") << int(GlobalDefines::GT_OMAHA) << "omaha";
    QTest::newRow("omaha hi/lo") << int(GlobalDefines::GT_OMAHA_HILO) << "omahahilo";
    QTest::newRow("7 card stud") << int(GlobalDefines::GT_SEVEN_CARD) << "7cardstud";
    QTest::newRow("7 card stud hi/lo") << int(GlobalDefines::GT_SEVEN_CARD_HILO) << "7cardstudhilo";
    // Shares the hold'em name, and with it the picture, so the names do not map back to a single
    // game type.
    QTest::newRow("no bad beat") << int(GlobalDefines::GT_NOBADBEAT) << "holdem";
    QTest::newRow("badugi") << int(GlobalDefines::GT_BADUGI) << "badugi";
    QTest::newRow("7 card choice") << int(GlobalDefines::GT_SEVEN_CARD_CHOICE) << "7cardchoice";
    QTest::newRow("2-7") << int(GlobalDefines::GT_2TO7) << "2to7";
    QTest::newRow("5 card") << int(GlobalDefines::GT_5CARD) << "5card";
    // A type outside the known ones gives an empty name and no picture, instead of falling back to
    // hold'em.
    QTest::newRow("unknown") << 99 << "";
}

void TestTableCustomView::gameTypes()
{
    QFETCH(int, type);
    QFETCH(QString, name);

    QCOMPARE(CBackground::GameTypeName(type), name);
    STable table;
    table.model.SetGameType(GlobalDefines::GameType(type));
    // UpdateCarpet refreshes the game type picture along with the carpet. The table was built as
    // hold'em, so the unknown type also shows that the old picture is removed.
    table.background->UpdateCarpet();
    // The large layouts have a picture for every name.
    QCOMPARE(table.background->GetGameType()->GetBaseData() != nullptr, !name.isEmpty());
}

// Only "small" exactly picks the small logos; the layout gives the logo no
// size, so the item takes the brand picture's.
void TestTableCustomView::logoSize()
{
    // Returns the logo's size for one tablelogo value, an empty value meaning that the setting is
    // left out. If the layout cannot be written it returns a default QSizeF, which counts as empty
    // and makes the checks below fail.
    const auto shown = [](const QByteArray& value) {
        if (!WriteOwnLayout(value.isEmpty() ? QByteArray() : "<setting key='tablelogo' value='" + value + "'/>"))
            return QSizeF();
        UseTheme(OwnTheme);
        // The same window size for all three values, so that differences in the logo come from the
        // setting alone.
        STable table(true, QSize(800, 600));
        table.background->UpdateLogo();
        return table.background->GetLogo()->boundingRect().size();
    };
    const QSizeF big = shown("");
    const QSizeF small = shown("small");
    const QSizeF capital = shown("Small");
    // Restored before the checks, as a failing one leaves the function at once.
    UseTheme(1);
    QVERIFY(!big.isEmpty());
    QVERIFY(!small.isEmpty());
    QVERIFY(big.width() > small.width());
    QCOMPARE(capital, big);
}

void TestTableCustomView::tableMenu_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("opens");
    QTest::newRow("left press") << int(Qt::LeftButton) << true << false;
    QTest::newRow("left release") << int(Qt::LeftButton) << false << false;
    QTest::newRow("right press") << int(Qt::RightButton) << true << false;
    // The menu belongs to the release of the right button; the press and both left-button events
    // must leave it closed.
    QTest::newRow("right release") << int(Qt::RightButton) << false << true;
}

void TestTableCustomView::tableMenu()
{
    QFETCH(int, button);
    QFETCH(bool, down);
    QFETCH(bool, opens);

    CMenu* pMenu = CMenuManager::GetInstance()->GetMenu(QStringLiteral("POKERTABLE_TABLEMENU"), QStringLiteral("Table"));
    // The manager hands out the same menu for each row, so parameters from an earlier row could
    // otherwise pass for new ones.
    pMenu->ClearParameters();
    STable table;
    table.model.SetMyPlayer(3);
    // The floor takes the right button only, so left clicks are not consumed by it.
    QCOMPARE(table.background->GetFloor()->acceptedMouseButtons(), Qt::MouseButtons(Qt::RightButton));
    // Emitting the signal directly skips that button filter, so the left-button rows test the
    // receiving slot's own check.
    emit table.background->GetFloor()->signal_MouseButtonPressed(Qt::MouseButton(button), QPoint(40, 40), down);
    QCOMPARE(pMenu->isVisible(), opens);
    if (!opens) {
        // An event that opens nothing must not fill in parameters either.
        QVERIFY(!pMenu->GetParameter(QStringLiteral("tableid")).isValid());
        return;
    }
    QCOMPARE(pMenu->GetParameter(QStringLiteral("tableid")).toUInt(), 1001u);
    QCOMPARE(pMenu->GetParameter(QStringLiteral("ismyplayer")).toBool(), true);
    QCOMPARE(pMenu->GetParameter(QStringLiteral("ishandhistory")).toBool(), false);
    // The view travels as a QPointer, which Qt sets to null when the widget is destroyed; a plain
    // pointer in the menu would keep the old address.
    QPointer<QWidget> widget = pMenu->GetParameter(QStringLiteral("widgetpointer")).value<QPointer<QWidget>>();
    QCOMPARE(widget.data(), static_cast<QWidget*>(table.view.get()));
    pMenu->hide();
    // The parameter must not dangle once the table is gone.
    table.background.reset();
    // The menu belongs to the manager and outlives the table, so it can still be asked for the
    // parameter afterwards.
    table.view.reset();
    QVERIFY(pMenu->GetParameter(QStringLiteral("widgetpointer")).value<QPointer<QWidget>>().isNull());
}

// An element whose view went first forgets it and updates nothing.
void TestTableCustomView::elementOutlivesView()
{
    STable table;
    // Reverses the usual order of STable's destructor; the background is left alone until the end
    // of the case.
    table.view.reset();
    QVERIFY(!table.background->GetView());
    // The model and the controller still exist here, but the background reaches the model through
    // the view and so has to report none.
    QVERIFY(!table.background->GetGameModel());
    // Both calls must return without touching the destroyed view, and the total stays 0 because
    // nothing was added up.
    table.background->UpdateItem();
    table.background->Resized();
    QCOMPARE(table.background->GetTotalPot(), 0u);
}

// Creates the QApplication the widgets need and runs the slots. The moc output is included below
// because the Q_OBJECT class is declared in a source file rather than in a header.
QTEST_MAIN(TestTableCustomView)
#include "tst_tablecustomview.moc"
