// The second-generation lobby's filters: the check-box groups and the money
// switch as a user changes them, the stake range with its presets, the
// accept tests of each list kind, the flag words of the list selection, and
// the stored form read back from settings that anybody may have written.
#include "CConfig.h"
#include "CFilterBeamModel.h"
#include "CFilterRinggameModel.h"
#include "CFilterSngModel.h"
#include "CFilterTrnModel.h"
#include "CLobbyFilterModel.h"
#include "LobbyTestSetup.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QDataStream>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>

using namespace LobbyTestSetup;
using GD = GlobalDefines;

namespace {

// Sets one configuration value for a test and puts the old one back.
class CConfigValue
{
public:
    // The old row is read before the new value overwrites it; in the other order the destructor
    // would put the test's own value back.
    CConfigValue(const QString& key, const QString& value) : m_strKey(key)
    {
        const QList<QStringList> rows = TestStores::Query(
            Pathes::ConfigDB(), QStringLiteral("SELECT COV_cValue FROM tbl_config WHERE COV_cKey = ?"), {key});
        // An absent key and a key stored with an empty text both leave m_strOld empty, so this
        // flag alone tells the destructor whether to write the old text or delete the row.
        m_bHadRow = !rows.isEmpty();
        m_strOld = m_bHadRow ? rows.first().value(0) : QString();
        // The result is kept for the test to check: a QVERIFY in here would return from this
        // constructor alone and let the test run on without its configuration.
        m_bSet = TestStores::SetConfig(key, value);
        Reload();
    }
    // Since the old state comes back in a destructor, it also does so when a failing QVERIFY or
    // QCOMPARE returns early from the test. Tests declare this object ahead of their filter, so
    // the filter is destroyed first and never outlives its configuration.
    ~CConfigValue()
    {
        // A key that had no row gets its row deleted again, not emptied, so that later tests find
        // the table as it was.
        if (m_bHadRow)
            TestStores::SetConfig(m_strKey, m_strOld);
        else
            TestStores::Exec(Pathes::ConfigDB(), {QStringLiteral("DELETE FROM tbl_config WHERE COV_cKey = ?")},
                             {{m_strKey}});
        Reload();
    }
    bool IsSet() const { return m_bSet; }

private:
    // Writing the table is not enough for the tests' purpose: the configuration object is dropped
    // and fetched anew, so that a filter built afterwards sees the row just written. Pending
    // events run between the two steps. The constructor and the destructor both end with this
    // call, after their write.
    static void Reload()
    {
        CConfig::DestroyInstance();
        SpinEventLoop();
        CConfig::GetInstance();
    }
    QString m_strKey;
    QString m_strOld;
    bool m_bHadRow = false;
    bool m_bSet = false;
};

// Finds a control by its Qt property name, which lets the data tables name controls as text. A
// misspelt name gives an invalid QVariant and so a null pointer, which the callers dereference at
// once. The preset buttons are read through it as well, as in thumbsLightPreset.
CModelCheckBox* Box(QObject& filter, const char* name)
{
    return filter.property(name).value<CModelCheckBox*>();
}

// A change as the user makes it in the view.
void Toggle(QObject& filter, const QString& action)
{
    // "CB_GameTypeOmaha=1" splits into the property name and "1", which checks the box; another
    // text after the sign, or none, unchecks it.
    const QStringList parts = action.split(QLatin1Char('='));
    // propSetChecked stands for the user's path, on which the group rules run. Tests that want to
    // set a state behind the view's back use SetChecked instead. The temporary from toLatin1 lives
    // until the end of the whole statement, so the pointer into it stays valid for the call.
    Box(filter, parts.at(0).toLatin1().constData())->propSetChecked(parts.value(1) == QLatin1String("1"));
}

// The names of the checked boxes among names, in that order.
QStringList Checked(QObject& filter, const QStringList& names)
{
    // The result follows the order of names, not the order of the clicks, so expected lists must
    // be written in the order of the box lists below. Hidden boxes that are checked are reported
    // too.
    QStringList checked;
    for (const QString& name : names) {
        if (Box(filter, name.toLatin1().constData())->IsChecked())
            checked << name;
    }
    return checked;
}

// The five-card box has to stay last: groupRules_data takes the first seven entries as the games a
// ring-game filter can show.
const QStringList GameBoxes = {"CB_GameTypeHoldem",      "CB_GameTypeOmaha",  "CB_GameTypeOmahaHiLo",
                               "CB_GameType7CardStud",   "CB_GameType7CardChoice", "CB_GameTypeBadugi",
                               "CB_GameType2To7",        "CB_GameType5Card"};
// Expected lists follow this order, so no limit comes before fixed limit whichever was clicked
// first.
const QStringList LimitBoxes = {"CB_LimitTypeNL", "CB_LimitTypePL", "CB_LimitTypeFL"};
// The 10+ box is hidden in ring games and all four are hidden for tournaments; the plain filter
// shows them.
const QStringList SeatBoxes = {"CB_SeatCount10plus", "CB_SeatCount7to10", "CB_SeatCount3to6", "CB_SeatCountHeadsUp"};

// Presets of a test's own, to see the buttons follow their count.
class CPresetFilter : public CFilterRinggameModel
{
public:
    // While the base class is being constructed, neither this member nor the override below is in
    // effect. A test therefore has to fill the presets and then call SetFilter for the buttons to
    // follow them.
    FilterConfig::SmallFilterData m_Presets;
    const FilterConfig::SmallFilterData& GetSmallFilterData() const override { return m_Presets; }
};

// Fills the same three presets whatever the count, so a count of 0 or 1 still leaves texts for
// presetButtons to compare, and a count of 5 leaves the last two entries as the structure
// initialises them.
FilterConfig::SmallFilterData Presets(int count)
{
    FilterConfig::SmallFilterData data;
    data.count = count;
    // -1 marks an open end: this preset has no minimum and reaches up to step 4, the next one runs
    // from step 5 to step 9, and the third starts at step 10 with no maximum.
    data.presets[0] = {-1, 4};
    data.presets[1] = {5, 9};
    data.presets[2] = {10, -1};
    return data;
}

// Reads the property as the common base type, so it serves check boxes and buttons alike. As with
// Box, the name must be an existing property.
bool Visible(QObject& filter, const char* name)
{
    return filter.property(name).value<CModelBase*>()->IsVisible();
}

// The filter's stored form with its two bounds replaced, as another
// program version or a damaged settings file may hold it.
QByteArray StoredWithBounds(double min, double max)
{
    // Both boxes are checked here, so a bound that is found open after reading was opened by the
    // reader and not by the stored form. The other controls keep their defaults, which
    // damagedStoredForms relies on.
    CFilterRinggameModel filter;
    filter.GetCB_StackRangeMin()->SetChecked(true);
    filter.GetCB_StackRangeMax()->SetChecked(true);
    filter.GetRSL_StackRange()->GetMin()->SetValue(min);
    filter.GetRSL_StackRange()->GetMax()->SetValue(max);
    return filter.GetStoredValue();
}

// A ring-game filter stored by this version: Omaha and pot limit, play
// money, hide-full and store-filter checked, bounds at steps 3 and 9. The
// stored form is a user's saved filter and must read back byte for byte.
QByteArray GoldenRinggame()
{
    // KV_LOBBY_TEST_DATA must be defined as a string literal, since it is joined to the file name
    // at compile time.
    QFile file(QStringLiteral(KV_LOBBY_TEST_DATA "/filter2ringgame.b64"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // Line breaks in the file become single blanks and are then removed, so a wrapped Base64 text
    // compares equal to the one-line form that GetStoredValue returns.
    return file.readAll().simplified().replace(' ', "");
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot once for each
// row of its _data partner. The tests build their own filters, so what they have in common is the
// installation and its configuration; a test that changes the configuration does so through
// CConfigValue.
class TestLobby2Filters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void defaults();
    void groupRules_data();
    void groupRules();
    void currencyComesBack_data();
    void currencyComesBack();
    void moneySwitch();
    void fiveCardAndNoBadBeat();
    void seatBoxes_data();
    void seatBoxes();
    void presetButtons_data();
    void presetButtons();
    void thumbsLightPreset_data();
    void thumbsLightPreset();
    void presetWithOpenMinimum();
    void oneSignalPerTurn();
    void unknownValuesPass();
    void blindsAndBuyIns_data();
    void blindsAndBuyIns();
    void configurationSwitches_data();
    void configurationSwitches();

    void ringgameRows_data();
    void ringgameRows();
    void statusRows_data();
    void statusRows();
    void selectionFlags();
    void beamKeepsRunningHidden();
    void tournamentPresets();

    void storedFormRoundTrips();
    void damagedStoredForms_data();
    void damagedStoredForms();
    void everyPrefixOfStoredForm();

private:
    // Opened before the first test and held until the last has run; the filters and the
    // configuration queries work within it.
    std::unique_ptr<CTestInstallation> m_pInstall;
};

// A failure here makes Qt Test skip all the test functions, so none of them has to check the
// installation again.
void TestLobby2Filters::initTestCase()
{
    m_pInstall = OpenEnglishInstallation();
    QVERIFY(m_pInstall);
}

void TestLobby2Filters::cleanupTestCase()
{
    m_pInstall.reset();
}

// Compares the plain base filter with the ring-game filter built on it: both start on the
// real-money side with the full choice, but the ring-game filter hides controls that have no
// meaning for it and adds a stake range with its presets.
void TestLobby2Filters::defaults()
{
    CLobbyFilterModel plain;
    QVERIFY(!plain.GetSW_FilterMoney()->IsChecked());
    // In each group the All box and the single boxes exclude each other, so a checked All goes
    // with an empty list of checked members in the next comparison.
    for (const char* all : {"CB_GameTypeIncludeAll", "CB_LimitTypeIncludeAll", "CB_SeatCountIncludeAll"})
        QVERIFY2(Box(plain, all)->IsChecked(), all);
    QCOMPARE(Checked(plain, GameBoxes + LimitBoxes + SeatBoxes), QStringList());
    QVERIFY(plain.GetCB_CurrencyDollar()->IsChecked() && plain.GetCB_CurrencyEuro()->IsChecked());
    QVERIFY(!Visible(plain, "CB_CurrencyPlay"));
    QVERIFY(!plain.GetCB_QuickStoreFilterSettings()->IsChecked());
    // The plain filter reads no section: every optional control but the
    // five-card box shows.
    QVERIFY(Visible(plain, "CB_SeatCount10plus") && Visible(plain, "CB_OthersHideRunning"));
    QVERIFY(!Visible(plain, "CB_GameType5Card"));
    // The unchecked switch is its left label, real money, and the checked one its right label,
    // play money. Every test that passes true to the switch relies on this direction.
    QCOMPARE(plain.GetSW_FilterMoney()->GetLabelLeft()->GetTranslationKey(), QStringLiteral("REALMONEY"));
    QCOMPARE(plain.GetSW_FilterMoney()->GetLabelRight()->GetTranslationKey(), QStringLiteral("PLAYMONEY"));

    CFilterRinggameModel ring;
    // Ring games start on the whole range with no preset chosen.
    QVERIFY(ring.GetPB_StakeRange_All()->IsChecked());
    QVERIFY(!ring.GetCB_StackRangeMin()->IsChecked() && !ring.GetCB_StackRangeMax()->IsChecked());
    // A thumb of the slider can be moved only while the box of its bound is checked; with the box
    // unchecked that end of the range is open.
    QVERIFY(!ring.GetRSL_StackRange()->GetMin()->IsEnabled());
    // Steps count from 0, so the last one is the number of levels less one. The slider holds
    // doubles and QCOMPARE wants equal types on both sides, hence the conversion.
    QCOMPARE(ring.GetRSL_StackRange()->GetMax()->GetValue(), double(FilterConfig::BlindsLevels - 1));
    QCOMPARE(ring.GetRSL_StackRange()->GetList()->GetModel().size(), FilterConfig::BlindsLevels);
    QVERIFY(!Visible(ring, "CB_SeatCount10plus"));
    QVERIFY(!Visible(ring, "CB_OthersHideRunning"));
    QVERIFY(Visible(ring, "CB_OthersHideCAPTBs") && Visible(ring, "CB_QuickHideFullTables"));
}

// Each row starts from a fresh ring-game filter with All checked and applies its actions in turn.
// A group falls back to All both when its last checked box goes off and when every visible box is
// on, since both mean no restriction.
void TestLobby2Filters::groupRules_data()
{
    QTest::addColumn<QString>("all");
    QTest::addColumn<QStringList>("group");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("allChecked");
    QTest::addColumn<QStringList>("checked");

    // All cannot be switched off by itself: with no member checked the group would let nothing
    // through, so the box is checked again at once.
    QTest::newRow("unchecking All keeps it") << "CB_GameTypeIncludeAll" << GameBoxes
                                             << QStringList{"CB_GameTypeIncludeAll=0"} << true << QStringList();
    QTest::newRow("one game") << "CB_GameTypeIncludeAll" << GameBoxes << QStringList{"CB_GameTypeOmaha=1"}
                              << false << QStringList{"CB_GameTypeOmaha"};
    // Both games are listed in the order of GameBoxes. A second game joins the first and leaves
    // All off, because five visible games are still unchecked.
    QTest::newRow("two games") << "CB_GameTypeIncludeAll" << GameBoxes
                               << QStringList{"CB_GameTypeOmaha=1", "CB_GameTypeBadugi=1"} << false
                               << QStringList{"CB_GameTypeOmaha", "CB_GameTypeBadugi"};
    QTest::newRow("All after a game") << "CB_GameTypeIncludeAll" << GameBoxes
                                      << QStringList{"CB_GameTypeOmaha=1", "CB_GameTypeIncludeAll=1"} << true
                                      << QStringList();
    QTest::newRow("the only game unchecked") << "CB_GameTypeIncludeAll" << GameBoxes
                                             << QStringList{"CB_GameTypeOmaha=1", "CB_GameTypeOmaha=0"} << true
                                             << QStringList();
    // Seven actions and not eight, because the five-card box is never shown. After six of them All
    // is still off; the seventh completes the visible group, which clears the seven boxes and
    // checks All.
    QStringList everyGame;
    for (int i = 0; i < 7; ++i)
        everyGame << GameBoxes.at(i) + QStringLiteral("=1");
    QTest::newRow("the last visible game") << "CB_GameTypeIncludeAll" << GameBoxes << everyGame << true
                                           << QStringList();
    QTest::newRow("limits: two of three") << "CB_LimitTypeIncludeAll" << LimitBoxes
                                          << QStringList{"CB_LimitTypeNL=1", "CB_LimitTypeFL=1"} << false
                                          << QStringList{"CB_LimitTypeNL", "CB_LimitTypeFL"};
    // The boxes are clicked in an order other than that of LimitBoxes: the group collapses on
    // whichever click completes it, here pot limit.
    QTest::newRow("limits: all three") << "CB_LimitTypeIncludeAll" << LimitBoxes
                                       << QStringList{"CB_LimitTypeNL=1", "CB_LimitTypeFL=1", "CB_LimitTypePL=1"}
                                       << true << QStringList();
    QTest::newRow("limits: unchecking All") << "CB_LimitTypeIncludeAll" << LimitBoxes
                                            << QStringList{"CB_LimitTypeIncludeAll=0"} << true << QStringList();
    // Ring games hide the 10+ box, so three seat boxes make the group.
    QTest::newRow("seats: the three visible") << "CB_SeatCountIncludeAll" << SeatBoxes
                                              << QStringList{"CB_SeatCount7to10=1", "CB_SeatCount3to6=1",
                                                             "CB_SeatCountHeadsUp=1"}
                                              << true << QStringList();
    QTest::newRow("seats: heads-up") << "CB_SeatCountIncludeAll" << SeatBoxes
                                     << QStringList{"CB_SeatCountHeadsUp=1"} << false
                                     << QStringList{"CB_SeatCountHeadsUp"};
}

// The states are compared once, after the last action. The group also holds the hidden boxes, so
// one that was wrongly checked along the way would show up in the list.
void TestLobby2Filters::groupRules()
{
    QFETCH(QString, all);
    QFETCH(QStringList, group);
    QFETCH(QStringList, actions);
    QFETCH(bool, allChecked);
    QFETCH(QStringList, checked);

    CFilterRinggameModel filter;
    for (const QString& action : actions)
        Toggle(filter, action);
    QCOMPARE(Box(filter, all.toLatin1().constData())->IsChecked(), allChecked);
    QCOMPARE(Checked(filter, group), checked);
}

// The currencies have no All box, so their rule differs from the other groups: the last visible
// one cannot be left unchecked.
void TestLobby2Filters::currencyComesBack_data()
{
    QTest::addColumn<bool>("playMoney");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("checked");

    QTest::newRow("dollar off") << false << QStringList{"CB_CurrencyDollar=0"} << QStringList{"CB_CurrencyEuro"};
    // The euro goes off first and leaves the dollar alone; unchecking the dollar as well would
    // leave no currency, and the dollar ends up checked.
    QTest::newRow("both off: dollar back")
        << false << QStringList{"CB_CurrencyEuro=0", "CB_CurrencyDollar=0"} << QStringList{"CB_CurrencyDollar"};
    QTest::newRow("play money: play back") << true << QStringList{"CB_CurrencyPlay=0"}
                                           << QStringList{"CB_CurrencyPlay"};
}

void TestLobby2Filters::currencyComesBack()
{
    QFETCH(bool, playMoney);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, checked);

    CFilterRinggameModel filter;
    // The switch comes before the actions because it decides which currency boxes are shown, and
    // the rule works on the shown ones.
    filter.GetSW_FilterMoney()->propSetChecked(playMoney);
    for (const QString& action : actions)
        Toggle(filter, action);
    QStringList visibleChecked;
    // Hidden boxes are left out of the comparison: a currency of the other side may keep its check
    // mark while it is not shown.
    for (const QString& name : Checked(filter, {"CB_CurrencyPlay", "CB_CurrencyDollar", "CB_CurrencyEuro"})) {
        if (Visible(filter, name.toLatin1().constData()))
            visibleChecked << name;
    }
    QCOMPARE(visibleChecked, checked);
}

// The flag word gives play money 1, the dollar 2 and the euro 4. With real money both boxes are
// on, 2 + 4 = 6; the switch to play money gives 1, and switching back with the euro off gives 2.
void TestLobby2Filters::moneySwitch()
{
    CFilterRinggameModel filter;
    QCOMPARE(int(filter.GetMoneyTypeFlags()), 6);
    QVERIFY(filter.CheckMoneyType(GD::MONEYTYPE_DOLLAR));
    QVERIFY(!filter.CheckMoneyType(GD::MONEYTYPE_PLAY));

    filter.GetSW_FilterMoney()->propSetChecked(true);
    QVERIFY(!Visible(filter, "CB_CurrencyDollar") && !Visible(filter, "CB_CurrencyEuro"));
    QVERIFY(Visible(filter, "CB_CurrencyPlay"));
    // The dollar and euro boxes were not unchecked by the switch; being hidden is enough to take
    // their bits out of the word.
    QCOMPARE(int(filter.GetMoneyTypeFlags()), 1);
    QVERIFY(!filter.CheckMoneyType(GD::MONEYTYPE_DOLLAR));
    QVERIFY(!filter.CheckMoneyType(GD::MONEYTYPE_EURO));
    QVERIFY(filter.CheckMoneyType(GD::MONEYTYPE_PLAY));

    filter.GetSW_FilterMoney()->propSetChecked(false);
    // Back on real money the dollar is still checked from before, so the euro may go off without
    // coming back, and 2 remains.
    Toggle(filter, "CB_CurrencyEuro=0");
    QCOMPARE(int(filter.GetMoneyTypeFlags()), 2);
    QVERIFY(!filter.CheckMoneyType(GD::MONEYTYPE_EURO));
}

// Two game types have no box of their own to click: five-card passes only while All is on, and the
// no-bad-beat type goes with the hold'em box.
void TestLobby2Filters::fiveCardAndNoBadBeat()
{
    // The configuration asks for the five-card box by name, and the box must stay hidden all the
    // same: a switch can hide a control but does not bring up one that the filter keeps hidden.
    const QString config = QStringLiteral(R"({"ringgame": {"gametype5card": true}})");
    CConfigValue value(QStringLiteral("lobbygametypeconfig"), config);
    QVERIFY(value.IsSet());
    CFilterRinggameModel filter;
    QVERIFY(!Visible(filter, "CB_GameType5Card"));
    QVERIFY(filter.CheckGameType(GD::GT_5CARD));
    Toggle(filter, "CB_GameTypeHoldem=1");
    QVERIFY(!filter.CheckGameType(GD::GT_5CARD));
    // Hold'em is the checked box, so this type passes with it; further down it is rejected once
    // hold'em is off and Omaha on.
    QVERIFY(filter.CheckGameType(GD::GT_NOBADBEAT));
    QVERIFY(!filter.CheckGameType(GD::GT_OMAHA));
    // A five-card box checked behind the view's back still counts as
    // unchecked: it is never shown.
    filter.GetCB_GameType5Card()->SetChecked(true);
    QVERIFY(!filter.CheckGameType(GD::GT_5CARD));
    QCOMPARE(int(filter.GetGameTypeFlags()), 0x0001);
    // Omaha goes on before hold'em goes off, so the group always has a visible checked game in
    // between and does not fall back to All on the way.
    Toggle(filter, "CB_GameTypeOmaha=1");
    Toggle(filter, "CB_GameTypeHoldem=0");
    QVERIFY(!filter.CheckGameType(GD::GT_NOBADBEAT));
    QVERIFY(filter.CheckGameType(GD::GT_OMAHA));
}

// The boxes cover 2, 3 to 6, 7 to 10, and 11 or more seats, without overlap. The rows sit on both
// sides of these limits: 10 is rejected by the 10+ box and 11 by the 7 to 10 box. 0 and 1 pass
// even the heads-up box, though neither is two seats.
void TestLobby2Filters::seatBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("maxPlayers");
    QTest::addColumn<bool>("passes");

    QTest::newRow("1 always") << "CB_SeatCountHeadsUp" << 1 << true;
    QTest::newRow("0 always") << "CB_SeatCountHeadsUp" << 0 << true;
    QTest::newRow("2 heads-up") << "CB_SeatCountHeadsUp" << 2 << true;
    QTest::newRow("2 not 3-6") << "CB_SeatCount3to6" << 2 << false;
    QTest::newRow("3 is 3-6") << "CB_SeatCount3to6" << 3 << true;
    QTest::newRow("6 is 3-6") << "CB_SeatCount3to6" << 6 << true;
    QTest::newRow("3 not 7-10") << "CB_SeatCount7to10" << 3 << false;
    QTest::newRow("7 is 7-10") << "CB_SeatCount7to10" << 7 << true;
    QTest::newRow("10 not 10+") << "CB_SeatCount10plus" << 10 << false;
    QTest::newRow("11 is 10+") << "CB_SeatCount10plus" << 11 << true;
    QTest::newRow("11 not 7-10") << "CB_SeatCount7to10" << 11 << false;
}

void TestLobby2Filters::seatBoxes()
{
    QFETCH(QString, box);
    QFETCH(int, maxPlayers);
    QFETCH(bool, passes);

    // The plain filter is used because it shows the 10+ box; the ring-game filter hides it, and a
    // hidden box is no choice for the group.
    CLobbyFilterModel filter;
    // With All on, the seat count passes whatever it is, so a rejection after the click comes from
    // the clicked box.
    QVERIFY(filter.CheckMaxPlayers(maxPlayers));
    Toggle(filter, box + QStringLiteral("=1"));
    QCOMPARE(filter.CheckMaxPlayers(maxPlayers), passes);
}

// The text holds one digit per button, All first and then presets 1 to 5. Fewer than two presets
// offer no choice, so even the All button disappears; three presets show "1111" for All and the
// three, and five show the whole row.
void TestLobby2Filters::presetButtons_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("shown");

    QTest::newRow("none") << 0 << "000000";
    QTest::newRow("one") << 1 << "000000";
    QTest::newRow("three") << 3 << "111100";
    QTest::newRow("five") << 5 << "111111";
}

void TestLobby2Filters::presetButtons()
{
    QFETCH(int, count);
    QFETCH(QString, shown);

    CPresetFilter filter;
    filter.m_Presets = Presets(count);
    // SetFilter takes the texts of the steps and sets the buttons up again from
    // GetSmallFilterData, this time through the override.
    filter.SetFilter(FilterConfig::GetBlindsEntriesList());
    QString visible;
    for (const char* name : {"PB_StakeRange_All", "PB_StakeRange_1", "PB_StakeRange_2", "PB_StakeRange_3",
                             "PB_StakeRange_4", "PB_StakeRange_5"})
        visible += Visible(filter, name) ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(visible, shown);
    // The second preset names its two steps; an open end names none.
    const QStringList& steps = FilterConfig::GetBlindsEntriesList();
    // Steps 5 and 9 are the second entry of Presets. The texts are filled in even for the rows in
    // which the button is hidden.
    QCOMPARE(filter.GetPB_StakeRange_2()->GetPlaceholder(QStringLiteral("#money1#")).toString(), steps.at(5));
    QCOMPARE(filter.GetPB_StakeRange_2()->GetPlaceholder(QStringLiteral("#money2#")).toString(), steps.at(9));
    // Preset 1 has -1 as its minimum, and the list of steps must not be read at that index; its
    // placeholder stays empty.
    QCOMPARE(filter.GetPB_StakeRange_1()->GetPlaceholder(QStringLiteral("#money1#")).toString(), QString());
}

// The digits are those of presetButtons, here for the checked state. A preset lights only if both
// ends match, and an open end matches an unchecked bound. The last row shows the near miss: steps
// 3 to 9 share the maximum of preset 2, which starts at 5, so nothing lights, not even All.
void TestLobby2Filters::thumbsLightPreset_data()
{
    QTest::addColumn<bool>("useMin");
    QTest::addColumn<int>("min");
    QTest::addColumn<bool>("useMax");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("checked");

    QTest::newRow("no bound: All") << false << 0 << false << 17 << "100000";
    QTest::newRow("preset 2's bounds") << true << 5 << true << 9 << "001000";
    QTest::newRow("preset 1: open minimum") << false << 0 << true << 4 << "010000";
    QTest::newRow("preset 3: open maximum") << true << 10 << false << 17 << "000100";
    QTest::newRow("no preset") << true << 3 << true << 9 << "000000";
}

void TestLobby2Filters::thumbsLightPreset()
{
    QFETCH(bool, useMin);
    QFETCH(int, min);
    QFETCH(bool, useMax);
    QFETCH(int, max);
    QFETCH(QString, checked);

    CPresetFilter filter;
    filter.m_Presets = Presets(3);
    filter.SetFilter(FilterConfig::GetBlindsEntriesList());
    // The boxes are set ahead of the values, as a user has to enable a thumb before moving it. For
    // an open bound the value is put at its end of the scale, 0 or 17.
    filter.GetCB_StackRangeMin()->propSetChecked(useMin);
    filter.GetCB_StackRangeMax()->propSetChecked(useMax);
    filter.GetRSL_StackRange()->GetMin()->propSetValue(min);
    filter.GetRSL_StackRange()->GetMax()->propSetValue(max);
    // The view writes the value items; the slider tells the filter.
    emit filter.GetRSL_StackRange()->signal_MinValueChanged();
    emit filter.GetRSL_StackRange()->signal_MaxValueChanged();
    QString lit;
    for (const char* name : {"PB_StakeRange_All", "PB_StakeRange_1", "PB_StakeRange_2", "PB_StakeRange_3",
                             "PB_StakeRange_4", "PB_StakeRange_5"})
        lit += Box(filter, name)->IsChecked() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(lit, checked);
    // The thumbs follow their own boxes, whether or not the two bounds happen to form a preset.
    QCOMPARE(filter.GetRSL_StackRange()->GetMin()->IsEnabled(), useMin);
    QCOMPARE(filter.GetRSL_StackRange()->GetMax()->IsEnabled(), useMax);
}

// A preset replaces both bounds and does not merely add its own. The user's minimum at step 2
// would otherwise survive a click on preset 1, which has an open minimum and ends at step 4, and
// the range would be 2 to 4 with no button to match it.
void TestLobby2Filters::presetWithOpenMinimum()
{
    CPresetFilter filter;
    filter.m_Presets = Presets(3);
    filter.SetFilter(FilterConfig::GetBlindsEntriesList());
    filter.GetCB_StackRangeMin()->propSetChecked(true);
    filter.GetRSL_StackRange()->GetMin()->propSetValue(2);

    // The click has to open the minimum and close the maximum in one go: the one box goes off with
    // its thumb, the other goes on with its thumb at 4.
    filter.GetPB_StakeRange_1()->clicked();
    QVERIFY(!filter.GetCB_StackRangeMin()->IsChecked());
    QVERIFY(!filter.GetRSL_StackRange()->GetMin()->IsEnabled());
    QVERIFY(filter.GetCB_StackRangeMax()->IsChecked());
    QVERIFY(filter.GetRSL_StackRange()->GetMax()->IsEnabled());
    QCOMPARE(filter.GetRSL_StackRange()->GetMax()->GetValue(), 4.0);
    QVERIFY(filter.GetPB_StakeRange_1()->IsChecked());
    QVERIFY(!filter.GetPB_StakeRange_All()->IsChecked());

    // The minimum is already open, so All has only the maximum left to release. The buttons act as
    // a choice of one: lighting All puts preset 1 out.
    filter.GetPB_StakeRange_All()->clicked();
    QVERIFY(!filter.GetCB_StackRangeMax()->IsChecked());
    QVERIFY(filter.GetPB_StakeRange_All()->IsChecked());
    QVERIFY(!filter.GetPB_StakeRange_1()->IsChecked());
}

// Changes are collected by a timer and reported together on the next pass of the event loop, so a
// list that refilters on the signal does its work once for a preset that moves several controls.
void TestLobby2Filters::oneSignalPerTurn()
{
    CFilterRinggameModel filter;
    // The spy is connected after the construction and still sees its signal, because nothing is
    // sent before the event loop runs.
    QSignalSpy changed(&filter, &CLobbyFilterModel::signal_FilterChanged);
    // Construction arms the timer: one signal on the next pass.
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 5000);
    // The signal of the construction has to be out of the way first, or it would be counted with
    // the changes below.
    changed.clear();

    Toggle(filter, "CB_GameTypeOmaha=1");
    Toggle(filter, "CB_QuickHideFullTables=1");
    filter.GetPB_StakeRange_2()->clicked();
    // Three changes have been made without returning to the event loop, so nothing has been sent
    // yet.
    QCOMPARE(changed.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 5000);
    // QTRY_COMPARE stops as soon as the count reaches 1. The extra passes give a second signal the
    // time to arrive, and the count must still be 1 afterwards.
    SpinEventLoop(5);
    QCOMPARE(changed.count(), 1);

    // Unlike the change signal, the reset is sent within the click: the count is 1 without a pass
    // of the event loop.
    QSignalSpy reset(&filter, &CLobbyFilterModel::signal_FilterReset);
    filter.GetPB_FilterReset()->clicked();
    QCOMPARE(reset.count(), 1);
}

// A filter rejects what it knows and the user has excluded; a value for which it has no box is let
// through, so a new kind of game or status does not vanish from the lists. The filter is made
// strict first, and three rejections show that it is, before the unknown values are tried.
void TestLobby2Filters::unknownValuesPass()
{
    CFilterSngModel filter;
    Toggle(filter, "CB_GameTypeHoldem=1");
    Toggle(filter, "CB_LimitTypeNL=1");
    Toggle(filter, "CB_OthersHideRunning=1");
    Toggle(filter, "CB_OthersHideAnnounced=1");
    Toggle(filter, "CB_OthersHideFinished=1");
    QVERIFY(!filter.CheckGameType(GD::GT_OMAHA));
    QVERIFY(!filter.CheckLimitType(GD::LT_FIXED_LIMIT));
    QVERIFY(!filter.CheckTrnStatus(GD::TRNSTATUS_RUNNING));

    for (int game : {0, 11, 99, -1})
        QVERIFY2(filter.CheckGameType(GD::GameType(game)), qPrintable(QString::number(game)));
    QVERIFY(filter.CheckLimitType(GD::LimitType('X')));
    QVERIFY(filter.CheckLimitType(GD::LimitType(0)));
    // The dollar and euro boxes are on and neither of these two types belongs to them, nor to the
    // hidden play-money box; they pass as well.
    QVERIFY(filter.CheckMoneyType(GD::MONEYTYPE_TOURN));
    QVERIFY(filter.CheckMoneyType(GD::MONEYTYPE_UNKNOWN));
    // None of these is the announced, running or finished state that the three checked boxes hide,
    // so each passes; 2 is the registering state, which has no box.
    for (int status : {0, 2, 3, 7, 22, 255})
        QVERIFY2(filter.CheckTrnStatus(quint8(status)), qPrintable(QString::number(status)));
}

// For blinds, the small one is held against the minimum and the big one against the maximum: with
// steps 2 to 5, 4/8 fails as 4 is below 5, and 25/51 fails as 51 is above 50. Both limits are
// inclusive. The buy-in rows carry their amount in low and leave high at 0.
void TestLobby2Filters::blindsAndBuyIns_data()
{
    QTest::addColumn<bool>("buyIns");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QChar>("money");
    QTest::addColumn<uint>("low");
    QTest::addColumn<uint>("high");
    QTest::addColumn<bool>("passes");

    // Blinds steps 0: 1/2, 2: 5/10, 5: 25/50 (cents).
    QTest::newRow("dollar at the minimum") << false << 2 << 5 << QChar('R') << 5u << 10u << true;
    QTest::newRow("dollar below the minimum") << false << 2 << 5 << QChar('R') << 4u << 8u << false;
    QTest::newRow("dollar at the maximum") << false << 2 << 5 << QChar('R') << 25u << 50u << true;
    QTest::newRow("dollar above the maximum") << false << 2 << 5 << QChar('R') << 25u << 51u << false;
    // Play money in an installation of play money only: a step is as many
    // chips, up to above the room's 2,500/5,000.
    QTest::newRow("play below step 0's chips") << false << 0 << 17 << QChar('P') << 0u << 0u << false;
    // Step 0 is the lowest step but not an open end: its small blind is 1 cent, so 0 fails as long
    // as the box of the minimum is checked.
    QTest::newRow("dollar: 0 below 1 cent") << false << 0 << 17 << QChar('R') << 0u << 0u << false;
    QTest::newRow("play above step 5's chips") << false << 0 << 5 << QChar('P') << 25u << 51u << false;
    QTest::newRow("play at step 5's chips") << false << 0 << 5 << QChar('P') << 25u << 50u << true;
    QTest::newRow("play at the room's top stake") << false << 0 << 17 << QChar('P') << 2500u << 5000u << true;
    // Buy-in steps 1: 50, 3: 300.
    QTest::newRow("buy-in inside") << true << 1 << 3 << QChar('R') << 100u << 0u << true;
    QTest::newRow("buy-in below") << true << 1 << 3 << QChar('R') << 49u << 0u << false;
    QTest::newRow("buy-in above") << true << 1 << 3 << QChar('R') << 301u << 0u << false;
    // A buy-in in play money is held against a hundredth of the step: step 3 is 300, which makes
    // 3, so 4 is rejected and 3 in the next row passes.
    QTest::newRow("play buy-in above 300 / 100") << true << 1 << 3 << QChar('P') << 4u << 0u << false;
    QTest::newRow("play buy-in at 300 / 100") << true << 0 << 3 << QChar('P') << 3u << 0u << true;
}

void TestLobby2Filters::blindsAndBuyIns()
{
    QFETCH(bool, buyIns);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QChar, money);
    QFETCH(uint, low);
    QFETCH(uint, high);
    QFETCH(bool, passes);

    // The kind of filter decides what the steps mean: the sit-and-go filter has the list of
    // buy-ins, the ring-game filter that of blinds. The same index, such as 3, is a different
    // amount in each.
    std::unique_ptr<CLobbyFilterModel> pFilter;
    if (buyIns)
        pFilter.reset(new CFilterSngModel);
    else
        pFilter.reset(new CFilterRinggameModel);
    pFilter->GetCB_StackRangeMin()->propSetChecked(true);
    pFilter->GetCB_StackRangeMax()->propSetChecked(true);
    pFilter->GetRSL_StackRange()->GetMin()->propSetValue(min);
    pFilter->GetRSL_StackRange()->GetMax()->propSetValue(max);
    const auto type = GD::MoneyType(money.toLatin1());
    QCOMPARE(buyIns ? pFilter->CheckBuyin(low, type) : pFilter->CheckBlinds(low, high, type), passes);

    // Only the boxes count: with both open everything passes.
    pFilter->GetCB_StackRangeMin()->propSetChecked(false);
    pFilter->GetCB_StackRangeMax()->propSetChecked(false);
    QVERIFY(buyIns ? pFilter->CheckBuyin(low, type) : pFilter->CheckBlinds(low, high, type));
}

// A control is hidden only by a literal false in the section of the filter's own kind. Text that
// cannot be parsed, a section named twice, a missing section and a value of another type all leave
// everything visible, so a faulty configuration never takes controls away.
void TestLobby2Filters::configurationSwitches_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("hidden");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("not JSON") << "{ringgame: no" << "";
    QTest::newRow("a section named twice")
        << R"({"ringgame": {"gametypeomaha": false}, "ringgame": {"hidenbb": false}})"
        << "";
    QTest::newRow("no section") << R"({"sng": {"gametypeomaha": false}})" << "";
    // The names in the hidden column must stand in the order of the list in the test, since the
    // two are compared as one joined text.
    QTest::newRow("two off") << R"({"ringgame": {"gametypeomaha": false, "hidenbb": false}})"
                             << "CB_GameTypeOmaha CB_OthersHideNBBTBs";
    QTest::newRow("not a bool counts as on") << R"({"ringgame": {"gametypeomaha": "no", "limittypefl": 0}})" << "";
    QTest::newRow("all limits off") << R"({"ringgame": {"limittypepl": false, "limittypenl": false, "limittypefl": false}})"
                                    << "CB_LimitTypePL CB_LimitTypeNL CB_LimitTypeFL";
}

void TestLobby2Filters::configurationSwitches()
{
    QFETCH(QString, config);
    QFETCH(QString, hidden);

    CConfigValue value(QStringLiteral("lobbygametypeconfig"), config);
    QVERIFY(value.IsSet());
    CFilterRinggameModel filter;
    // These are the controls a ring-game filter shows by default. Those it hides for its kind,
    // such as the 10+ seats and the three status boxes, are left out, as they would turn up as
    // hidden in every row.
    const QStringList optional = {"CB_GameTypeHoldem",   "CB_GameTypeOmaha",    "CB_GameTypeOmahaHiLo",
                                  "CB_GameType7CardStud", "CB_GameType7CardChoice", "CB_GameTypeBadugi",
                                  "CB_GameType2To7",     "CB_LimitTypePL",      "CB_LimitTypeNL",
                                  "CB_LimitTypeFL",      "CB_SeatCount7to10",   "CB_SeatCount3to6",
                                  "CB_SeatCountHeadsUp", "CB_OthersHideCAPTBs", "CB_OthersHideNBBTBs",
                                  "CB_OthersOnlyPrivate", "CB_QuickHideFullTables", "CB_QuickHideEmptyTables"};
    QStringList hiddenNow;
    for (const QString& name : optional) {
        if (!Visible(filter, name.toLatin1().constData()))
            hiddenNow << name;
    }
    QCOMPARE(hiddenNow.join(QLatin1Char(' ')), hidden);
    // A group without a visible box stays on "All" and lets every row pass.
    if (hidden.contains(QLatin1String("CB_LimitTypeFL")) && hidden.contains(QLatin1String("CB_LimitTypeNL"))) {
        Toggle(filter, "CB_LimitTypeNL=1");
        QVERIFY(filter.GetCB_LimitTypeIncludeAll()->IsChecked());
        QVERIFY(filter.CheckLimitType(GD::LT_NO_LIMIT));
        QCOMPARE(int(filter.GetLimitTypeFlags()), 7);
    }
}

// Each box is tried against a row it must hide and a near one it must let through: six players of
// six against five, none against one, and for the two table options the row's own bit against that
// of the other option, so that exchanged masks would be noticed.
void TestLobby2Filters::ringgameRows_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("players");
    QTest::addColumn<quint64>("bits");
    QTest::addColumn<bool>("passesWithout");
    QTest::addColumn<bool>("passesWith");

    QTest::newRow("full, hide full") << "CB_QuickHideFullTables" << 6 << quint64(0) << true << false;
    QTest::newRow("five of six, hide full") << "CB_QuickHideFullTables" << 5 << quint64(0) << true << true;
    QTest::newRow("empty, hide empty") << "CB_QuickHideEmptyTables" << 0 << quint64(0) << true << false;
    QTest::newRow("one player, hide empty") << "CB_QuickHideEmptyTables" << 1 << quint64(0) << true << true;
    QTest::newRow("CAP, hide CAP") << "CB_OthersHideCAPTBs" << 3 << quint64(0x100) << true << false;
    QTest::newRow("NBB bit, hide CAP") << "CB_OthersHideCAPTBs" << 3 << quint64(0x40) << true << true;
    QTest::newRow("NBB, hide NBB") << "CB_OthersHideNBBTBs" << 3 << quint64(0x40 | 0x8) << true << false;
    QTest::newRow("CAP bit, hide NBB") << "CB_OthersHideNBBTBs" << 3 << quint64(0x100) << true << true;
}

void TestLobby2Filters::ringgameRows()
{
    QFETCH(QString, box);
    QFETCH(int, players);
    QFETCH(quint64, bits);
    QFETCH(bool, passesWithout);
    QFETCH(bool, passesWith);

    // The beam filter is a ring-game filter and has to give the same answers for its rows, so both
    // kinds run through the same steps.
    for (int kind = 0; kind < 2; ++kind) {
        std::unique_ptr<CFilterRinggameModel> pFilter(kind ? new CFilterBeamModel : new CFilterRinggameModel);
        const auto row = [&] {
            // All other values pass a filter in its initial state, so the row depends on the
            // players, the bits and the box alone. The filter is captured by reference, and each
            // call reads its present state.
            return pFilter->CheckTable(6, players, GD::MONEYTYPE_DOLLAR, GD::GT_HOLDEM, GD::LT_NO_LIMIT, 10, 20, bits);
        };
        QCOMPARE(row(), passesWithout);
        Toggle(*pFilter, box + QStringLiteral("=1"));
        QCOMPARE(row(), passesWith);
        // These four look at the checked state alone, also while the
        // configuration hides the box.
        pFilter->GetCB_QuickHideFullTables()->SetVisible(false);
        pFilter->GetCB_QuickHideEmptyTables()->SetVisible(false);
        pFilter->GetCB_OthersHideCAPTBs()->SetVisible(false);
        pFilter->GetCB_OthersHideNBBTBs()->SetVisible(false);
        QCOMPARE(row(), passesWith);
    }
}

// The codes in use are 1 for announced, 2 for registering, 4 for running and 6 for completed. The
// box for running leaves completed rows alone, since they have a box of their own, and registering
// rows pass it too.
void TestLobby2Filters::statusRows_data()
{
    QTest::addColumn<bool>("tournament");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("passesWith");

    QTest::newRow("sng running, hide running") << false << "CB_OthersHideRunning" << 4 << false;
    QTest::newRow("sng registering, hide running") << false << "CB_OthersHideRunning" << 2 << true;
    QTest::newRow("sng announced, hide announced") << false << "CB_OthersHideAnnounced" << 1 << false;
    QTest::newRow("sng completed, hide finished") << false << "CB_OthersHideFinished" << 6 << false;
    QTest::newRow("trn running, hide running") << true << "CB_OthersHideRunning" << 4 << false;
    QTest::newRow("trn completed, hide running") << true << "CB_OthersHideRunning" << 6 << true;
    QTest::newRow("trn completed, hide finished") << true << "CB_OthersHideFinished" << 6 << false;
}

void TestLobby2Filters::statusRows()
{
    QFETCH(bool, tournament);
    QFETCH(QString, box);
    QFETCH(int, status);
    QFETCH(bool, passesWith);

    CFilterSngModel sng;
    CFilterTrnModel trn;
    // One branch has to be cast to the base class by hand, because the two filter types are
    // unrelated and the conditional operator needs a common type.
    CLobbyFilterModel& filter = tournament ? static_cast<CLobbyFilterModel&>(trn) : sng;
    // Sit-and-goes and tournaments show the three status boxes and none of
    // the table options.
    for (const char* name : {"CB_OthersHideRunning", "CB_OthersHideFinished", "CB_OthersHideAnnounced"})
        QVERIFY2(Visible(filter, name), name);
    for (const char* name : {"CB_OthersHideCAPTBs", "CB_OthersHideNBBTBs", "CB_OthersOnlyPrivate",
                             "CB_QuickHideFullTables", "CB_QuickHideEmptyTables"})
        QVERIFY2(!Visible(filter, name), name);

    // The two kinds have separate row checks: the one for sit-and-goes takes the seats first, here
    // 6, the one for tournaments has no seats at all.
    const auto row = [&] {
        return tournament ? trn.CheckTrn(GD::MONEYTYPE_DOLLAR, GD::GT_HOLDEM, GD::LT_NO_LIMIT, 100, quint8(status))
                          : sng.CheckSng(6, GD::MONEYTYPE_DOLLAR, GD::GT_HOLDEM, GD::LT_NO_LIMIT, 100, quint8(status));
    };
    // With no status box checked the row passes, so a rejection after the click is due to that
    // box.
    QVERIFY(row());
    Toggle(filter, box + QStringLiteral("=1"));
    QCOMPARE(row(), passesWith);
}

// The three kinds get the same clicks but build their words differently. The sit-and-go and
// tournament words stay at the full set, 0x1F and 7, so narrowing by game and limit is left to the
// check of each row, while the ring-game words carry the choice themselves: 0x0004 for Omaha and
// 0x2 for pot limit.
void TestLobby2Filters::selectionFlags()
{
    CFilterSngModel sng;
    CFilterTrnModel trn;
    CFilterRinggameModel ring;
    for (CLobbyFilterModel* pFilter : {static_cast<CLobbyFilterModel*>(&sng), static_cast<CLobbyFilterModel*>(&trn),
                                       static_cast<CLobbyFilterModel*>(&ring)}) {
        Toggle(*pFilter, "CB_GameTypeOmaha=1");
        Toggle(*pFilter, "CB_LimitTypePL=1");
        Toggle(*pFilter, "CB_CurrencyDollar=0");
    }
    QCOMPARE(int(sng.GetGameTypeFlags()), 0x1F);
    QCOMPARE(int(sng.GetLimitTypeFlags()), 0x1F);
    QCOMPARE(int(trn.GetGameTypeFlags()), 7);
    QCOMPARE(int(trn.GetLimitTypeFlags()), 7);
    QCOMPARE(int(ring.GetGameTypeFlags()), 0x0004);
    QCOMPARE(int(ring.GetLimitTypeFlags()), 0x2);
    // Only the money word follows the filter.
    for (CLobbyFilterModel* pFilter : {static_cast<CLobbyFilterModel*>(&sng), static_cast<CLobbyFilterModel*>(&trn),
                                       static_cast<CLobbyFilterModel*>(&ring)})
        QCOMPARE(int(pFilter->GetMoneyTypeFlags()), 4);

    // A tournament row passes whatever its seats; its bar has no seat button.
    QVERIFY(!trn.GetPB_FilterSeatCount()->IsVisible());
    for (const QString& name : SeatBoxes)
        QVERIFY(!Visible(trn, name.toLatin1().constData()));
    QVERIFY(sng.GetPB_FilterSeatCount()->IsVisible());

    // The ring-game word: All gives every game, only-private adds its bit.
    CFilterRinggameModel open;
    QCOMPARE(int(open.GetGameTypeFlags()), 0x027F);
    Toggle(open, "CB_OthersOnlyPrivate=1");
    // The private bit is 0x2000 and is added to the games: 0x027F becomes 0x227F.
    QCOMPARE(int(open.GetGameTypeFlags()), 0x227F);
    Toggle(open, "CB_GameType2To7=1");
    Toggle(open, "CB_GameType7CardChoice=1");
    // The two games bring 0x0240 between them, and the private bit stays on top: 0x2000 + 0x0240 =
    // 0x2240. The other bits of All are gone because All went off with the first game.
    QCOMPARE(int(open.GetGameTypeFlags()), 0x2240);
}

// The beam section asks for two controls that this kind does not have and switches one off that it
// has. The first two stay hidden and only the third request takes effect, so the configuration can
// take away but not add.
void TestLobby2Filters::beamKeepsRunningHidden()
{
    CConfigValue value(QStringLiteral("lobbygametypeconfig"),
                       QStringLiteral(R"({"beam": {"hiderunning": true, "seatcount10plus": true, "hidecap": false}})"));
    QVERIFY(value.IsSet());
    CFilterBeamModel beam;
    QVERIFY(!Visible(beam, "CB_OthersHideRunning"));
    QVERIFY(!Visible(beam, "CB_SeatCount10plus"));
    QVERIFY(!Visible(beam, "CB_OthersHideCAPTBs"));
    QVERIFY(Visible(beam, "CB_OthersHideNBBTBs"));
    QCOMPARE(beam.GetPB_StakeRange_1()->GetTranslationKey(), QStringLiteral("SF_Ringgame_1"));
    // The addresses are compared, not the contents: the beam filter has to use the very presets of
    // the ring games and not a copy that could drift apart.
    QCOMPARE(&beam.GetSmallFilterData(), &FilterConfig::GetSmallFilterRinggame());
    // The ring-game filter does not read the beam section.
    CFilterRinggameModel ring;
    QVERIFY(Visible(ring, "CB_OthersHideCAPTBs"));
}

// Tournaments share the presets of the sit-and-goes, as the same object, but name their buttons
// with texts of their own.
void TestLobby2Filters::tournamentPresets()
{
    CFilterTrnModel trn;
    QCOMPARE(&trn.GetSmallFilterData(), &FilterConfig::GetSmallFilterSNG());
    QCOMPARE(trn.GetPB_StakeRange_All()->GetTranslationKey(), QStringLiteral("SF_Tournament_All"));
    QCOMPARE(trn.GetPB_StakeRange_3()->GetTranslationKey(), QStringLiteral("SF_Tournament_3"));
    QCOMPARE(trn.GetPB_StakeRange_3()->GetTranslationArea(), QStringLiteral("LOBBY"));
    QCOMPARE(trn.GetRSL_StackRange()->GetList()->GetModel().size(), FilterConfig::BuyInLevels);
    CFilterSngModel sng;
    QCOMPARE(sng.GetPB_StakeRange_5()->GetTranslationKey(), QStringLiteral("SF_SNG_5"));
    // The presets' placeholders name buy-in steps.
    const FilterConfig::SmallFilterData& presets = FilterConfig::GetSmallFilterSNG();
    // The presets are taken as they are configured, so the comparison is made only if a second one
    // exists and its minimum is a real step. An open end is negative and would read the list
    // outside its range.
    if (presets.count > 1 && presets.presets[1].min >= 0 && presets.presets[1].min < FilterConfig::BuyInLevels)
        QCOMPARE(trn.GetPB_StakeRange_2()->GetPlaceholder(QStringLiteral("#money1#")).toString(),
                 FilterConfig::GetBuyInEntriesList().at(presets.presets[1].min));
}


// Writing and reading are checked separately against the same stored text: first a filter set up
// by clicks must produce it, then a fresh filter must accept it and give it back unchanged. A
// change of the format that is consistent in both directions would still fail here.
void TestLobby2Filters::storedFormRoundTrips()
{
    CFilterRinggameModel source;
    Toggle(source, "CB_GameTypeOmaha=1");
    Toggle(source, "CB_LimitTypePL=1");
    source.GetSW_FilterMoney()->propSetChecked(true);
    Toggle(source, "CB_QuickHideFullTables=1");
    Toggle(source, "CB_QuickStoreFilterSettings=1");
    source.GetCB_StackRangeMin()->propSetChecked(true);
    source.GetCB_StackRangeMax()->propSetChecked(true);
    source.GetRSL_StackRange()->GetMin()->propSetValue(3);
    source.GetRSL_StackRange()->GetMax()->propSetValue(9);
    const QByteArray stored = source.GetStoredValue();
    // ReadStoredValue refuses a form above this size, so a filter saved by the program itself has
    // to stay below it.
    QVERIFY(stored.size() < CLobbyFilterModel::MaxStoredBytes);
    QCOMPARE(stored, GoldenRinggame());

    CFilterRinggameModel restored;
    QVERIFY(restored.ReadStoredValue(GoldenRinggame()));
    QCOMPARE(restored.GetStoredValue(), GoldenRinggame());
    QVERIFY(restored.GetCB_GameTypeOmaha()->IsChecked());
    QVERIFY(!restored.GetCB_GameTypeIncludeAll()->IsChecked());
    QVERIFY(restored.GetSW_FilterMoney()->IsChecked());
    // The visibility of the play-money box and the state of the thumb follow from the switch and
    // the box that were read; restoring the check marks alone would leave the view out of step.
    QVERIFY(restored.GetCB_CurrencyPlay()->IsVisible());
    QVERIFY(restored.GetRSL_StackRange()->GetMin()->IsEnabled());
    QCOMPARE(restored.GetRSL_StackRange()->GetMax()->GetValue(), 9.0);
    // Texts are not stored: they follow the current language and kind.
    QCOMPARE(restored.GetPB_StakeRange_1()->GetTranslationKey(), QStringLiteral("SF_Ringgame_1"));
    QVERIFY(!restored.GetCB_GameType5Card()->IsVisible());
}

// Two kinds of damage are told apart. A bound that is no usable number, such as NaN, an infinity
// or 1e300, is opened and set to its end of the scale, 0 or 17. A finite index near the scale
// stays in force and is brought into it: 40 becomes 17, -3 becomes 0, and 5.7 is cut to 5. A form
// that cannot be read at all leaves both bounds open.
void TestLobby2Filters::damagedStoredForms_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("minOpen");
    QTest::addColumn<double>("min");
    QTest::addColumn<bool>("maxOpen");
    QTest::addColumn<double>("max");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("not Base64") << QByteArray("%%%% not a filter ####") << false << true << 0.0 << true << 17.0;
    QTest::newRow("empty") << QByteArray() << false << true << 0.0 << true << 17.0;
    QTest::newRow("truncated") << GoldenRinggame().left(GoldenRinggame().size() / 2) << false << true
                               << 0.0 << true << 17.0;
    QTest::newRow("NaN minimum") << StoredWithBounds(nan, 9) << true << true << 0.0 << false << 9.0;
    QTest::newRow("1e300 maximum") << StoredWithBounds(2, 1e300) << true << false << 2.0 << true << 17.0;
    QTest::newRow("-1e300 minimum") << StoredWithBounds(-1e300, 4) << true << true << 0.0 << false << 4.0;
    QTest::newRow("infinite both") << StoredWithBounds(inf, -inf) << true << true << 0.0 << true << 17.0;
    QTest::newRow("index 40 clamped") << StoredWithBounds(40, 40) << true << false << 17.0 << false << 17.0;
    QTest::newRow("negative index clamped") << StoredWithBounds(-3, 5.7) << true << false << 0.0 << false << 5.0;
    // The letters are valid Base64, so decoding alone would not refuse them; the length is above
    // the limit.
    QTest::newRow("too large") << QByteArray(CLobbyFilterModel::MaxStoredBytes + 4, 'A') << false << true << 0.0
                               << true << 17.0;
}

void TestLobby2Filters::damagedStoredForms()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, read);
    QFETCH(bool, minOpen);
    QFETCH(double, min);
    QFETCH(bool, maxOpen);
    QFETCH(double, max);

    CFilterRinggameModel filter;
    QCOMPARE(filter.ReadStoredValue(stored), read);
    QCOMPARE(filter.GetCB_StackRangeMin()->IsChecked(), !minOpen);
    QCOMPARE(filter.GetCB_StackRangeMax()->IsChecked(), !maxOpen);
    QCOMPARE(filter.GetRSL_StackRange()->GetMin()->IsEnabled(), !minOpen);
    QCOMPARE(filter.GetRSL_StackRange()->GetMin()->GetValue(), min);
    QCOMPARE(filter.GetRSL_StackRange()->GetMax()->GetValue(), max);
    // The rest keeps its defaults.
    QVERIFY(filter.GetCB_GameTypeIncludeAll()->IsChecked());
    QVERIFY(!filter.GetSW_FilterMoney()->IsChecked());
    QVERIFY(!filter.GetCB_GameType5Card()->IsVisible());
    // The tables are read inside their range whatever the bounds held.
    QVERIFY(filter.CheckBlinds(40000, 40000, GD::MONEYTYPE_DOLLAR) || !maxOpen);
    // The results of these two calls do not matter. They push the smallest and largest amounts
    // through the look-up with the bounds just read, where an index outside the tables would show
    // as a crash or an assertion.
    filter.CheckBlinds(0, ~0u, GD::MONEYTYPE_PLAY);
    filter.CheckBuyin(~0u, GD::MONEYTYPE_DOLLAR);
}

// Cuts the decoded form after every possible byte and encodes the piece again, so the damage lies
// in the stored data itself and not in its Base64 wrapping. The last three rounds append one to
// three bytes to the whole form.
void TestLobby2Filters::everyPrefixOfStoredForm()
{
    const QByteArray bytes = QByteArray::fromBase64(GoldenRinggame());
    for (int n = 0; n <= bytes.size() + 3; ++n) {
        // left returns the whole array when n is beyond its size, so the appended bytes follow a
        // complete form.
        QByteArray prefix = bytes.left(n);
        if (n > bytes.size())
            prefix.append(QByteArray(n - bytes.size(), '\xff'));
        // A fresh filter for each piece, or a value left by an earlier round could pass for a
        // default. A sit-and-go filter reads the ring-game form here, so its maximum has to fit
        // the list of buy-ins.
        CFilterSngModel filter;
        const bool read = filter.ReadStoredValue(prefix.toBase64());
        // Only the whole form is applied; a part leaves every default.
        if (n < bytes.size()) {
            QVERIFY2(!read, qPrintable(QString::number(n)));
            QVERIFY(filter.GetCB_GameTypeIncludeAll()->IsChecked());
            QVERIFY(!filter.GetSW_FilterMoney()->IsChecked());
        }
        // This is checked in every round, including those with the whole form and with extra
        // bytes, for which the return value is left open.
        QVERIFY(filter.GetRSL_StackRange()->GetMax()->GetValue() <= FilterConfig::BuyInLevels - 1);
    }
}

// Supplies main with the application object that the models and their timers need. The class has
// Q_OBJECT in a .cpp file, so the output of moc must be included after it.
QTEST_MAIN(TestLobby2Filters)
#include "tst_lobby2filters.moc"
