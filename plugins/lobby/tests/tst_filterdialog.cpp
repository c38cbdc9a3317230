/*
 * Runs the filter dialog's controller against the one shared CFilterModel, with real widgets but
 * no main window. A click changes the model, which signals the change, and the refresh that
 * follows sets the widgets the tests read back; slots and property commands on the controller go
 * the other way, from program to widget. The installation, its settings and its texts are prepared
 * once, before any dialog exists. Each test then gets a model put back to its defaults and a new
 * dialog. The last test leaves controller and model aside and binds a bare view to another form.
 */
#include "CCasinoTime.h"
#include "CDynamicWidget.h"
#include "CFilterDialogController.h"
#include "CFilterDialogViewController.h"
#include "CFilterModel.h"
#include "CSettings.h"
#include "CTranslation.h"
#include "CheckBoxLook.h"
#include "FilterConfig.h"
#include "LobbyTestSetup.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QUiLoader>

#include <memory>

// The lobby's filter panel on the theme's form: what each widget does to the
// filter model, what the model's state shows in the widgets, which frames
// show for which list, and the compiled-in form that lacks the small bar.
class TestFilterDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void texts();
    void presetSetsTheRange_data();
    void presetSetsTheRange();
    void allAndCloseButtons();
    void hideBoxesMirror_data();
    void hideBoxesMirror();
    void storeAllIsSavedAsTheRecord();
    void commandsDoNotEcho();
    void presetButtonsShown_data();
    void presetButtonsShown();
    void showFrames_data();
    void showFrames();
    void limitButtons_data();
    void limitButtons();
    void levelBoxes();
    void moneyTypesEnableCurrencyBoxes();
    void tickedBoxesReadTicked_data();
    void tickedBoxesReadTicked();
    void presetIdentifiers_data();
    void presetIdentifiers();
    void compiledInForm();

private:
    CFilterDialogController* Dialog() const { return m_pDialog; }
    // Looks a widget up by its form name among those the view holds; null if the form has none of
    // that name.
    QWidget* Widget(const char* name) const { return m_pDialog->GetFilterView()->Held(QLatin1String(name)); }
    // Also null if the widget is no check box, which lets storeAllIsSavedAsTheRecord() skip a box
    // that a form may lack.
    QCheckBox* Box(const char* name) const { return qobject_cast<QCheckBox*>(Widget(name)); }
    QPushButton* Button(const char* name) const { return qobject_cast<QPushButton*>(Widget(name)); }
    static CFilterModel* Model() { return CFilterModel::GetInstance(); }

    std::unique_ptr<CTestInstallation> m_pInstall;
    // Owned by the test: init() creates it, cleanup() deletes it.
    CFilterDialogController* m_pDialog = nullptr;
};

namespace {
// Shown in its form, whether or not the window is on screen.
bool Shown(QWidget* widget)
{
    // isHidden() looks at the widget's own state, whereas isVisible() would also need every parent
    // on screen. A widget inside a hidden frame can therefore still count as shown, and a missing
    // one counts as not shown.
    return widget && !widget->isHidden();
}

// Opens the test's view form's own SetWidget, to bind a form of its own.
class CBindableFilterView : public CFilterDialogViewController
{
public:
    using CFilterDialogViewController::CFilterDialogViewController;
    using CFilterDialogViewController::SetWidget;
};
} // namespace

// The settings and texts must be written before the first dialog is built. In the LIKE pattern two
// underscores are escaped and the last is a wildcard for one character, so a key such as
// sf_ringgame_1 matches but sf_ringgame_10 does not.
void TestFilterDialog::initTestCase()
{
    // Dialogs come and go with each test; closing the last one must not make the application quit.
    QApplication::setQuitOnLastWindowClosed(false);
    m_pInstall = LobbyTestSetup::OpenEnglishInstallation();
    QVERIFY(m_pInstall);
    // Presets per kind, read once: the room's five for ring games, one for
    // sit-and-gos (no threshold), none for tournaments.
    QVERIFY(TestStores::SetConfig(QStringLiteral("filtersitandgoss"), QStringLiteral("none")));
    QVERIFY(TestStores::SetConfig(QStringLiteral("filtertournamentss"), QString()));
    // The shipped ring-game preset texts are bare names; these name the range
    // so that the placeholders are seen filled.
    QVERIFY(TestStores::Exec(Pathes::LanguageDB(),
                             {QStringLiteral("UPDATE tbl_translations SET TRL_cTranslation = '#money1# to #money2#' "
                                             "WHERE TRL_cKey LIKE 'sf\\_ringgame\\__' ESCAPE '\\'")}));
    // The translations are built anew after the update, so that the changed preset texts are the
    // ones in use.
    CTranslation::DestroyInstance();
    CTranslation::GetInstance();
}

// The model outlives the single tests, so everything a test may have changed is put back here.
// That happens before the controller is built, so the new dialog starts from the default state.
void TestFilterDialog::init()
{
    Model()->LoadDefaultFilterSettings();
    // -1 stands for no limit filter, the value the PB_L_All button sets.
    Model()->m_iLimitFilter = -1;
    Model()->m_bStoreRinggame = Model()->m_bStoreTournament = Model()->m_bStoreSNG = false;
    // The fields were written directly, so the matching preset has to be worked out again by hand.
    Model()->CheckMatchingSmallFilter();
    m_pDialog = new CFilterDialogController(nullptr, true);
    QVERIFY(m_pDialog->GetFilterView());
}

void TestFilterDialog::cleanup()
{
    delete m_pDialog;
    m_pDialog = nullptr;
    SpinEventLoop();
    // Running the event loop by hand does not carry out deleteLater() calls in every case; sending
    // these events outright removes such objects before the next test builds its dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Goes from user to resource: first the model, then pending events, then the databases, and last
// the installation.
void TestFilterDialog::cleanupTestCase()
{
    CFilterModel::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
    m_pInstall.reset();
}

// The same setting has a long caption in the panel and a short one in the small bar, here "Hide
// full tables" and "Full".
void TestFilterDialog::texts()
{
    QCOMPARE(Box("CB_R_HideFullTables")->text(), QStringLiteral("Hide full tables"));
    QCOMPARE(Box("CB_R_HideFullTables2")->text(), QStringLiteral("Full"));
    QCOMPARE(Button("PB_OpenClose")->text(), QStringLiteral("Filter"));
    QCOMPARE(Button("PB_R_CloseAll")->text(), QStringLiteral("Close"));
    QCOMPARE(Button("PB_L_NL")->text(), QStringLiteral("NL"));
    QCOMPARE(Dialog()->GetFilterView()->GetDynamicWidget()->windowTitle(), QStringLiteral("Filter"));
    // Every held text widget has a text from the language database.
    for (QWidget* pWidget : Dialog()->GetFilterView()->GetDynamicWidget()->findChildren<QWidget*>()) {
        // A widget without a text property gives an empty string and passes, so the loop can run
        // over all children regardless of class.
        const QString text = pWidget->property("text").toString();
        QVERIFY2(!text.contains(QLatin1String("NOT IN TRANSLATION")), qPrintable(pWidget->objectName()));
    }
}

void TestFilterDialog::presetSetsTheRange_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("useMin");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<bool>("useMax");
    QTest::addColumn<int>("maxValue");
    // The room's thresholds 2, 5, 7, 11 of the 18 blinds levels.
    QTest::newRow("PB_S_1: open below") << "PB_S_1" << false << 4 << true << 2;
    // A preset starts one level above the threshold before it and ends on its own: preset 3 runs
    // from 5 + 1 = 6 to 7. The last starts at 11 + 1 = 12 and has no upper end, so its maximum
    // stays at the 9 set beforehand.
    QTest::newRow("PB_S_3") << "PB_S_3" << true << 6 << true << 7;
    QTest::newRow("PB_S_5: open above") << "PB_S_5" << true << 12 << false << 9;
}

// Clicks one preset button and follows the range into the model and back into the widgets. Both
// ends change, yet the model may signal only once.
void TestFilterDialog::presetSetsTheRange()
{
    QFETCH(QString, button);
    QFETCH(bool, useMin);
    QFETCH(int, minValue);
    QFETCH(bool, useMax);
    QFETCH(int, maxValue);

    // An open end keeps the level it had.
    Model()->m_RinggameFilter.minValue = 4;
    Model()->m_RinggameFilter.maxValue = 9;
    QSignalSpy changed(Model(), &CFilterModel::signal_FilterChanged);
    // The button's number is the last digit of its name and counts from 1, while the model's
    // preset counts from 0: PB_S_3 is preset 2.
    const int n = button.right(1).toInt();
    QPushButton* pButton = qobject_cast<QPushButton*>(Dialog()->GetFilterView()->PresetButton(n));
    QVERIFY(pButton);
    pButton->click();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(bool(Model()->m_RinggameFilter.useMin), useMin);
    QCOMPARE(Model()->m_RinggameFilter.minValue, minValue);
    QCOMPARE(bool(Model()->m_RinggameFilter.useMax), useMax);
    QCOMPARE(Model()->m_RinggameFilter.maxValue, maxValue);
    QCOMPARE(Model()->m_iRinggamePreset, n - 1);
    // The refresh checks that preset alone and the range's boxes.
    QVERIFY(pButton->isChecked());
    QVERIFY(!Button("PB_S_All")->isChecked());
    QCOMPARE(Box("CB_R_Min")->isChecked(), useMin);
    QCOMPARE(Widget("CO_R_Min")->isEnabled(), useMin);
    // The box's index is the level itself, and it shows the kept level even when that end is open,
    // such as 9 for PB_S_5.
    QCOMPARE(qobject_cast<QComboBox*>(Widget("CO_R_Max"))->currentIndex(), maxValue);
    // The preset's text names its blinds.
    if (useMin)
        QVERIFY2(pButton->text().contains(FilterConfig::GetBlindsEntriesList().at(minValue)), qPrintable(pButton->text()));
}

// Covers two buttons whose names share the presets' prefix but carry no number: one drops the
// range, the other closes the filters.
void TestFilterDialog::allAndCloseButtons()
{
    Dialog()->GetFilterView()->PresetButton(3)->setProperty("checked", false);
    qobject_cast<QPushButton*>(Dialog()->GetFilterView()->PresetButton(3))->click();
    Button("PB_S_All")->click();
    QCOMPARE(Model()->m_iRinggamePreset, -1);
    QVERIFY(!Model()->m_RinggameFilter.useMin);
    QVERIFY(!Model()->m_RinggameFilter.useMax);
    // All switches both ends off but keeps the levels, so the 6 that preset 3 set is still there.
    QCOMPARE(Model()->m_RinggameFilter.minValue, 6);
    QVERIFY(Button("PB_S_All")->isChecked());

    // The close buttons close every filter and are no preset button.
    Model()->m_RinggameFilter.active = Model()->m_TournamentFilter.active = Model()->m_SNGFilter.active = 1;
    QSignalSpy changed(Model(), &CFilterModel::signal_FilterChanged);
    Button("PB_S_CloseAll")->click();
    // Three filters are closed by one click, but listeners hear of it once.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!Model()->m_RinggameFilter.active && !Model()->m_TournamentFilter.active && !Model()->m_SNGFilter.active);
    // Still the value from the All button: closing must not be taken for the choice of a preset.
    QCOMPARE(Model()->m_iRinggamePreset, -1);
    QVERIFY(!Shown(Widget("F_Ringgames")));
}

// List types are given as numbers: 1 ring games, 2 sit-and-gos, 3 tournaments, 4 beams. Names
// ending in 2 are the small bar's copies, and rows go in both directions because either box may be
// the one clicked.
void TestFilterDialog::hideBoxesMirror_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("mirror");
    QTest::addColumn<int>("listType");
    QTest::newRow("full tables, from the bar") << "CB_R_HideFullTables2" << "CB_R_HideFullTables" << 1;
    QTest::newRow("full tables, into the bar") << "CB_R_HideFullTables" << "CB_R_HideFullTables2" << 1;
    QTest::newRow("empty tables") << "CB_R_HideEmptyTables2" << "CB_R_HideEmptyTables" << 4;
    QTest::newRow("announced") << "CB_T_HideAnnounced2" << "CB_T_HideAnnounced" << 3;
    QTest::newRow("finished") << "CB_T_HideFinished" << "CB_T_HideFinished2" << 3;
    QTest::newRow("running") << "CB_S_HideRunning2" << "CB_S_HideRunning" << 2;
}

// Both boxes show one model field, so a click on one must reach the other through the refresh. The
// second click shows that clearing is mirrored as well as setting.
void TestFilterDialog::hideBoxesMirror()
{
    QFETCH(QString, clicked);
    QFETCH(QString, mirror);
    QFETCH(int, listType);

    Dialog()->slot_SetListType(LobbyGameList::ListType(listType));
    QCheckBox* pClicked = Box(qPrintable(clicked));
    QCheckBox* pMirror = Box(qPrintable(mirror));
    QVERIFY(pClicked && pMirror);
    const bool before = pClicked->isChecked();
    QCOMPARE(pMirror->isChecked(), before);
    pClicked->click();
    QCOMPARE(pMirror->isChecked(), !before);
    pClicked->click();
    QCOMPARE(pMirror->isChecked(), before);
}

// Follows one filter from the click to the row in the settings database. Nothing is stored until
// storing is switched on, and the record then holds the choice made before that.
void TestFilterDialog::storeAllIsSavedAsTheRecord()
{
    Box("CB_R_HideEmptyTables")->click();
    QVERIFY(Model()->m_RinggameFilter.hideEmpty);
    // The model already has the change, but without the store flag the settings still hold no
    // record.
    QCOMPARE(CSettings::GetInstance()->GetRinggameFilter(), QByteArray());
    // One StoreAll box stands for all kinds: it sets the three flags, and the refresh ticks the
    // boxes of the other two panels.
    Box("CB_S_StoreAll")->click();
    QVERIFY(Model()->m_bStoreRinggame && Model()->m_bStoreTournament && Model()->m_bStoreSNG);
    QVERIFY(Box("CB_R_StoreAll")->isChecked() && Box("CB_T_StoreAll")->isChecked());
    // The settings write their batch 250 ms after the last change, once the
    // server's time is known.
    CCasinoTime::GetInstance()->SetTimeUTCServer(1765000000);
    const QString query =
        QStringLiteral("SELECT URS_cValue FROM tbl_settings WHERE URS_cKey = 'ringgamefilter' AND URS_cArea = 'filter'");
    // The write happens later from a timer, so the query is repeated until a row appears, for at
    // most ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!TestStores::Query(Pathes::SettingsDB(), query).isEmpty(), 10000);
    // The value is stored as base64 text and must be decoded before its length and bytes can be
    // checked.
    const QByteArray record =
        QByteArray::fromBase64(TestStores::Query(Pathes::SettingsDB(), query).first().first().toLatin1());
    QCOMPARE(record.size(), FilterConfig::RecordSize);
    QCOMPARE(record.at(24), char(1)); // hideEmpty
    QVERIFY(CSettings::GetInstance()->GetStoreSNGFilter());

    // A kind's own box sets that kind's flag only.
    Box("CB_R_StoreAll")->click();
    // The ring games' box was ticked by the click on the sit-and-gos' box, so this click unticks
    // it and takes the sit-and-gos' flag away too.
    QVERIFY(!Model()->m_bStoreRinggame && !Model()->m_bStoreSNG);
    if (QCheckBox* pOwn = Box("CB_StoreSNG")) {
        pOwn->click();
        QVERIFY(Model()->m_bStoreSNG && !Model()->m_bStoreRinggame);
    }
}

// Settings made by the program must not come back as if the player had made them, or each refresh
// of the widgets would change the model again. Box, entries and index are all set by command here,
// and neither view nor model may signal.
void TestFilterDialog::commandsDoNotEcho()
{
    QSignalSpy boxes(Dialog()->GetFilterView(), &CUiViewController::signal_CheckBoxStateChanged);
    QSignalSpy combos(Dialog()->GetFilterView(), &CUiViewController::signal_ComboBoxIndexChanged);
    QSignalSpy changed(Model(), &CFilterModel::signal_FilterChanged);
    const bool before = Box("CB_R_HeadsUp")->isChecked();
    Dialog()->SetChecked(QStringLiteral("CB_R_HeadsUp"), !before);
    QCOMPARE(Box("CB_R_HeadsUp")->isChecked(), !before);
    Dialog()->SetComboBoxEntries(QStringLiteral("CO_R_Min"), {QStringLiteral("a"), QStringLiteral("b")}, 1);
    Dialog()->SetProperty(QStringLiteral("CO_R_Max"), "currentIndex", 3);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(combos.count(), 0);
    QCOMPARE(changed.count(), 0);
    // The box now shows the opposite of what the model holds, which proves that the command
    // stopped at the widget.
    QCOMPARE(bool(Model()->m_RinggameFilter.headsup), before);
    // The player's own click does come through.
    Box("CB_R_HeadsUp")->click();
    QCOMPARE(boxes.count(), 1);
    // The click returns the box to the state the model already had, and the model still signals
    // once.
    QCOMPARE(changed.count(), 1);
}

void TestFilterDialog::presetButtonsShown_data()
{
    QTest::addColumn<int>("listType");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("allText");
    QTest::newRow("ring games: five presets") << 1 << 5 << "All";
    QTest::newRow("beams: the ring games' presets") << 4 << 5 << "All";
    // A single preset leaves nothing to choose between, so neither it nor the All button is shown;
    // the expected count is 0, not 1.
    QTest::newRow("sit-and-gos: one preset") << 2 << 0 << "All";
    QTest::newRow("tournaments: none") << 3 << 0 << "All";
}

// The number of visible preset buttons is checked one by one: with 5 expected all are shown, with
// 0 none. The All button appears only together with them.
void TestFilterDialog::presetButtonsShown()
{
    QFETCH(int, listType);
    QFETCH(int, shown);
    QFETCH(QString, allText);

    Dialog()->slot_SetListType(LobbyGameList::ListType(listType));
    QCOMPARE(Shown(Widget("PB_S_All")), shown > 1);
    QCOMPARE(Button("PB_S_All")->text(), allText);
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(Shown(Dialog()->GetFilterView()->PresetButton(n)), n <= shown);
    // Ring games and beams share one frame of boxes; the other two kinds have their own.
    QCOMPARE(Shown(Widget("F_R_CB")), listType == 1 || listType == 4);
    QCOMPARE(Shown(Widget("F_T_CB")), listType == 3);
    QCOMPARE(Shown(Widget("F_S_CB")), listType == 2);
}

// Makes twelve rows, six list types each with open and closed filters. Types 0 and 99 have no
// filter frame, which the empty name stands for.
void TestFilterDialog::showFrames_data()
{
    QTest::addColumn<int>("listType");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("frame");
    for (bool active : {true, false}) {
        const char* state = active ? "open" : "closed";
        QTest::addRow("ring games, %s", state) << 1 << active << "F_Ringgames";
        QTest::addRow("beams, %s", state) << 4 << active << "F_Ringgames";
        QTest::addRow("tournaments, %s", state) << 3 << active << "F_Tournaments";
        QTest::addRow("sit-and-gos, %s", state) << 2 << active << "F_SNGs";
        QTest::addRow("no list, %s", state) << 0 << active << "";
        QTest::addRow("web page, %s", state) << 99 << active << "";
    }
}

void TestFilterDialog::showFrames()
{
    QFETCH(int, listType);
    QFETCH(bool, active);
    QFETCH(QString, frame);

    // All three kinds get the same state, so the list type alone decides which frame may show.
    // With beams and open filters, for example, only F_Ringgames is expected.
    Model()->m_RinggameFilter.active = Model()->m_TournamentFilter.active = Model()->m_SNGFilter.active = active;
    Dialog()->slot_SetListType(LobbyGameList::ListType(listType));
    for (const char* name : {"F_Ringgames", "F_Tournaments", "F_SNGs"})
        QCOMPARE(Shown(Widget(name)), active && frame == QLatin1String(name));
    QVERIFY(!Shown(Widget("F_Rating")));
    // The small bar and its button stay for every list type, even those without a filter.
    QVERIFY(Shown(Widget("F_Small")));
    // Without a frame the button stays unchecked although all three filters are active.
    QCOMPARE(Button("PB_OpenClose")->isChecked(), active && !frame.isEmpty());
    QVERIFY(Shown(Widget("PB_OpenClose")));

    // The open/close button turns the shown kind's filter over.
    Button("PB_OpenClose")->click();
    // For a list without a filter the press must not bring up another kind's frame; otherwise it
    // flips the state the row began with.
    if (frame.isEmpty()) {
        QVERIFY(!Shown(Widget("F_Ringgames")) && !Shown(Widget("F_Tournaments")) && !Shown(Widget("F_SNGs")));
    } else {
        QCOMPARE(Shown(Widget(qPrintable(frame))), !active);
        QCOMPARE(Button("PB_OpenClose")->isChecked(), !active);
    }
}

// The model stores the limit as a character code, so no limit is 78, the code of 'N'.
void TestFilterDialog::limitButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("limit");
    QTest::newRow("all") << "PB_L_All" << -1;
    QTest::newRow("no limit") << "PB_L_NL" << int('N');
    QTest::newRow("fixed limit") << "PB_L_FL" << int('F');
    QTest::newRow("pot limit") << "PB_L_PL" << int('P');
}

void TestFilterDialog::limitButtons()
{
    QFETCH(QString, button);
    QFETCH(int, limit);
    // No button writes this value, so the comparison below proves that the click did. With the -1
    // from init() the row for PB_L_All would pass without any effect.
    Model()->m_iLimitFilter = 'X';
    Button(qPrintable(button))->click();
    QCOMPARE(Model()->m_iLimitFilter, limit);
    // The four buttons exclude one another: after the click the pressed one is checked and the
    // others are not.
    for (const char* name : {"PB_L_All", "PB_L_NL", "PB_L_FL", "PB_L_PL"})
        QCOMPARE(Button(name)->isChecked(), button == QLatin1String(name));
}

// Each entry of a level box is one level, so index and stored value are the same number, and the
// entry counts must equal the level tables.
void TestFilterDialog::levelBoxes()
{
    auto* pMin = qobject_cast<QComboBox*>(Widget("CO_T_Min"));
    auto* pMax = qobject_cast<QComboBox*>(Widget("CO_T_Max"));
    QCOMPARE(pMin->count(), FilterConfig::BuyInLevels);
    QCOMPARE(qobject_cast<QComboBox*>(Widget("CO_R_Min"))->count(), FilterConfig::BlindsLevels);
    // A minimum above the maximum is stored as chosen.
    Box("CB_T_Min")->click();
    QVERIFY(pMin->isEnabled());
    // Unlike a command through the controller, setting the index on the box itself signals as the
    // player's choice would, and the model takes it over.
    pMin->setCurrentIndex(9);
    pMax->setCurrentIndex(2);
    QCOMPARE(Model()->m_TournamentFilter.minValue, 9);
    QCOMPARE(Model()->m_TournamentFilter.maxValue, 2);
    // A range chosen by hand leaves -2, distinct from the -1 that the All button leaves for ring
    // games.
    QCOMPARE(Model()->m_iTournamentPreset, -2);
    // A stored level outside the table shows no entry rather than a wrong one.
    Model()->m_RinggameFilter.minValue = 300;
    // The field was written past the model's own methods, so the refresh must be asked for. Level
    // 300 lies far beyond the 18 entries.
    Model()->FilterChanged(false);
    QCOMPARE(qobject_cast<QComboBox*>(Widget("CO_R_Min"))->currentIndex(), -1);
}

// Being enabled and being ticked are separate: play money is missing from the room's types, so its
// box is disabled, but the tick from the stored filter stays.
void TestFilterDialog::moneyTypesEnableCurrencyBoxes()
{
    Model()->m_TournamentFilter.playmoney = 1;
    Dialog()->slot_SetListType(LobbyGameList::LISTTYPE_TOURNAMENTS);
    Dialog()->slot_SetEnabledMoneyTypes({GlobalDefines::MONEYTYPE_DOLLAR, GlobalDefines::MONEYTYPE_EURO});
    QCOMPARE(Model()->GetEnabledTournamentsMoneyTypes().size(), 2);
    QVERIFY(Box("CB_T_Dollar")->isEnabled());
    QVERIFY(Box("CB_T_Euro")->isEnabled());
    QVERIFY(!Box("CB_T_PracticeChips")->isEnabled());
    QVERIFY(Box("CB_T_PracticeChips")->isChecked());
    // A box the room's money types leave off reads so: its caption is drawn
    // unlike an enabled one's (the theme once gave both one colour).
    QCheckBox* pBox = Box("CB_T_PracticeChips");
    // The caption begins after the indicator and the gap beside it. Only the part to the right is
    // compared, since the little square may itself look different when disabled and would hide a
    // caption that does not.
    const int captionAt = pBox->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, pBox) +
                          pBox->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, pBox);
    const auto caption = [pBox, captionAt] {
        const QImage shot = pBox->grab().toImage();
        return shot.copy(captionAt, 0, shot.width() - captionAt, shot.height());
    };
    const QImage disabled = caption();
    pBox->setEnabled(true);
    const QImage enabled = caption();
    // Back to the disabled state that the controller had set.
    pBox->setEnabled(false);
    // Images of different size compare as unequal, so equal sizes are checked first; the
    // difference found below then lies in the pixels.
    QVERIFY(!enabled.isNull() && enabled.size() == disabled.size());
    QVERIFY(enabled != disabled);
    // Seats concern tables and sit-and-gos only.
    const uchar before = Model()->m_SNGFilter.player2to4;
    // The list still shows tournaments, so this seat count must not reach the sit-and-gos' filter.
    Dialog()->slot_SetMaxPlayers(2);
    QCOMPARE(Model()->m_SNGFilter.player2to4, before);
}

void TestFilterDialog::tickedBoxesReadTicked_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("list");
    // Seat counts and play money, as the player met them.
    QTest::newRow("ring games: 4 to 6 seats") << "CB_R_4to6" << int(LobbyGameList::LISTTYPE_RINGGAMES);
    QTest::newRow("ring games: play money") << "CB_R_PracticeChips" << int(LobbyGameList::LISTTYPE_RINGGAMES);
    QTest::newRow("sit-and-goes: heads up") << "CB_S_HeadsUp" << int(LobbyGameList::LISTTYPE_SNGS);
    QTest::newRow("tournaments: play money") << "CB_T_PracticeChips" << int(LobbyGameList::LISTTYPE_TOURNAMENTS);
}

// A ticked, enabled box reads as ticked at a glance (the theme once drew a
// pale tick on a pale box).
void TestFilterDialog::tickedBoxesReadTicked()
{
    QFETCH(QString, box);
    QFETCH(int, list);
    Dialog()->slot_SetListType(LobbyGameList::ListType(list));
    // All three money types are allowed, so the play money boxes are enabled when their look is
    // judged.
    Dialog()->slot_SetEnabledMoneyTypes({GlobalDefines::MONEYTYPE_DOLLAR, GlobalDefines::MONEYTYPE_EURO,
                                         GlobalDefines::MONEYTYPE_PLAY});
    QCheckBox* pBox = Box(box.toLatin1().constData());
    QVERIFY(pBox);
    // An empty text means the look passed; any other text is printed as the reason for the
    // failure.
    const QString fault = CheckBoxLook::Fault(pBox);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Only the exact prefix followed by 1 to 5 names a preset. A 0 in the second column means that no
// preset button may react, as for a number just outside the range, a letter or another case.
void TestFilterDialog::presetIdentifiers_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("preset");
    QTest::newRow("PB_S_3") << "PB_S_3" << 3;
    QTest::newRow("PB_S_0") << "PB_S_0" << 0;
    QTest::newRow("PB_S_6") << "PB_S_6" << 0;
    QTest::newRow("PB_S_x") << "PB_S_x" << 0;
    QTest::newRow("pb_s_3 in lower case") << "pb_s_3" << 0;
    QTest::newRow("PB_S_CloseAll") << "PB_S_CloseAll" << 0;
}

// Marks a widget by name with a tooltip and then looks which preset buttons carry it, which shows
// how the name was resolved without clicking.
void TestFilterDialog::presetIdentifiers()
{
    QFETCH(QString, identifier);
    QFETCH(int, preset);
    Dialog()->SetProperty(identifier, "toolTip", QStringLiteral("marked"));
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(Dialog()->GetFilterView()->PresetButton(n)->toolTip() == QLatin1String("marked"), n == preset);
    // No such button changes nothing when pressed either.
    QSignalSpy changed(Model(), &CFilterModel::signal_FilterChanged);
    // PB_S_CloseAll is left out because it is a real button whose press does change the model.
    if (preset == 0 && identifier != QLatin1String("PB_S_CloseAll")) {
        Dialog()->slot_PushButtonClicked(identifier);
        QCOMPARE(changed.count(), 0);
    }
}

// Binds the form from the resources to a view without controller or model. Names that only theme
// forms have must give null, and commands for them must pass without effect, so the same code can
// serve both forms.
void TestFilterDialog::compiledInForm()
{
    QUiLoader loader;
    QFile file(QStringLiteral(":/res/ui/filter.ui"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QWidget* pForm = loader.load(&file);
    QVERIFY(pForm);
    CBindableFilterView view(nullptr);
    view.SetWidget(pForm);
    // Only theme forms have the small bar, store labels and close buttons.
    const QStringList themeOnly = {"F_Small", "PB_L_All", "PB_L_NL", "PB_L_FL", "PB_L_PL", "PB_S_All",
                                   "LB_R_Store", "LB_S_Store", "LB_T_Store", "CB_R_StoreAll", "CB_T_StoreAll",
                                   "CB_S_StoreAll", "PB_R_CloseAll", "PB_S_CloseAll", "PB_T_CloseAll", "F_R_CB",
                                   "F_T_CB", "F_S_CB", "LB_R_Hide", "LB_T_Hide", "LB_S_Hide", "CB_R_HideEmptyTables2",
                                   "CB_R_HideFullTables2", "CB_S_HideRunning2", "CB_T_HideAnnounced2",
                                   "CB_T_HideFinished2"};
    for (const QString& name : themeOnly)
        QVERIFY2(!view.Held(name), qPrintable(name));
    // Preset buttons are reached by number, so their absence needs a check of its own.
    for (int n = 1; n <= 5; ++n)
        QVERIFY(!view.PresetButton(n));
    for (const char* name : {"F_Ringgames", "CB_StoreRG", "CB_StoreTRN", "CB_StoreSNG", "CO_S_Max", "CB_Unrestricted",
                             "PB_OpenClose", "LB_S_OthersHeader", "CB_Rating5"})
        QVERIFY2(view.Held(QLatin1String(name)), name);
    // The button shows open or closed by its checked state, so it must be checkable in this form
    // as well.
    QVERIFY(qobject_cast<QPushButton*>(view.Held(QStringLiteral("PB_OpenClose")))->isCheckable());
    // Commands for the missing widgets do nothing.
    view.slot_SetProperty(QStringLiteral("F_Small"), "visible", true);
    // Covers the other ways to miss: a preset button by its number, then a combo box name that
    // neither list above contains.
    view.slot_SetProperty(QStringLiteral("PB_S_2"), "visible", true);
    view.slot_SetComboBoxEntries(QStringLiteral("CO_X_Min"), {QStringLiteral("a")}, 0);
    // A box of the form still reaches the controller's slots by its name.
    QSignalSpy boxes(&view, &CUiViewController::signal_CheckBoxStateChanged);
    qobject_cast<QCheckBox*>(view.Held(QStringLiteral("CB_StoreRG")))->click();
    // Exactly one signal, so the box was connected once, and its first argument is the name that
    // the controller's slots go by.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.first().at(0).toString(), QStringLiteral("CB_StoreRG"));
    // The form was loaded without a parent, so the test has to delete it.
    delete pForm;
}

QTEST_MAIN(TestFilterDialog)
#include "tst_filterdialog.moc"
