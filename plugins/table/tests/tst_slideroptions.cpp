// The bet slider options page: what it shows for the stored record, what a
// choice does to a button's value, and what Apply hands to the model that
// the table's quick-bet buttons read.
#include "CPokerTableInterface.h"
#include "CSettings.h"
#include "CSliderOptionsDialogController.h"
#include "CSliderOptionsPage.h"
#include "CSliderSettingsModel.h"
#include "CTableFixture.h"
#include "CTranslation.h"
#include "CUiViewController.h"
#include "CUserInfo.h"
#include "TableOptionsHost.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
using Record = CSliderSettingsModel::SliderSettings;
const QString Slider = QStringLiteral("Bet Slider");
// The index into both arrays is the button's index in the stored record: 0 to 2 are pre-flop and 3
// to 5 post-flop. Index 4, for example, is CO_PostFlopType2. Reordering the names would make the
// tests compare the wrong buttons.
const char* const TypeBoxes[] = {"CO_PreFlopType1",  "CO_PreFlopType2",  "CO_PreFlopType3",
                                 "CO_PostFlopType1", "CO_PostFlopType2", "CO_PostFlopType3"};
const char* const ValueBoxes[] = {"CO_PreFlopValue1",  "CO_PreFlopValue2",  "CO_PreFlopValue3",
                                  "CO_PostFlopValue1", "CO_PostFlopValue2", "CO_PostFlopValue3"};

// Gives all six buttons the same type and value, so one data row tests every pair of boxes. The
// step type keeps the record's own default.
Record Uniform(quint8 type, qint8 value)
{
    Record record;
    for (int b = 0; b < 6; ++b) {
        record.ucButtonType[b] = type;
        record.cButtonValue[b] = value;
    }
    return record;
}
} // namespace

class TestSliderOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void opensOnTheDefaults();
    void storedRecordShown_data();
    void storedRecordShown();
    void newTypeClearsTheValue_data();
    void newTypeClearsTheValue();
    void disabledHidesTheValueBox();
    void chosenValueAndStepAreApplied();
    void uncheckingAloneKeepsTheStep();
    void fillingNeverReachesThePage();
    void unchangedApplyEmitsNothing();
    void editsWithoutApplyAreDropped();

private:
    CSliderOptionsDialogController* Open();
    QComboBox* Box(const char* name) const { return m_Host.Child<QComboBox>(Slider, name); }

    std::unique_ptr<CTableTestEnvironment> m_pEnv;
    std::unique_ptr<CPokerTableInterface> m_pPlugin;
    CTableOptionsHost m_Host;
    Record m_Defaults;
};

void TestSliderOptions::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    // Taken before a test changes anything. The model is a singleton that outlives each test, so
    // init and cleanup write this copy back.
    m_Defaults = CSliderSettingsModel::GetInstance()->GetSettings();
}

void TestSliderOptions::init()
{
    // The user is logged in before the settings are written, since they are stored for the player.
    // The plug-in comes afterwards and starts from the defaults.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CSliderSettingsModel::GetInstance()->SetSettings(m_Defaults);
    m_pPlugin.reset(new CPokerTableInterface);
    m_pPlugin->Init();
}

void TestSliderOptions::cleanup()
{
    // The options dialog is closed while the plug-in still exists, and the defaults are written
    // back while the player is still logged in.
    m_Host.Finish();
    m_pPlugin.reset();
    CSliderSettingsModel::GetInstance()->SetSettings(m_Defaults);
    CUserInfo::GetInstance()->SetLoggedIn(QString());
}

void TestSliderOptions::cleanupTestCase()
{
    m_pEnv.reset();
}

CSliderOptionsDialogController* TestSliderOptions::Open()
{
    m_Host.Open();
    // Finds the page by its type, so its position among the pages does not matter here. The result
    // is null when the dialog has no such page.
    for (COptionsPage* pPage : COptionsDialogManager::GetInstance()->GetPages()) {
        if (auto* pSlider = qobject_cast<CSliderOptionsPage*>(pPage))
            return pSlider->GetController();
    }
    return nullptr;
}

// ---------------------------------------------------------------------------

void TestSliderOptions::opensOnTheDefaults()
{
    QVERIFY(Open());
    const QStringList preflop{"2", "4", "6"};
    const QStringList postflop{"50", "75", "100"};
    for (int b = 0; b < 6; ++b) {
        QComboBox* pType = Box(TypeBoxes[b]);
        QComboBox* pValue = Box(ValueBoxes[b]);
        QVERIFY2(pType && pValue, TypeBoxes[b]);
        QCOMPARE(pType->count(), 4);
        QCOMPARE(pType->currentText(), b < 3 ? QStringLiteral("Big Blinds") : QStringLiteral("Pot Percentage"));
        // isHidden tells whether the box itself was hidden. isVisible would also be false when
        // only a parent, such as a page that is not on top, is not showing.
        QVERIFY(!pValue->isHidden());
        // The last three buttons start again at the front of their own list, so b = 4 expects
        // postflop.at(1), which is "75".
        QCOMPARE(pValue->currentText(), b < 3 ? preflop.at(b) : postflop.at(b - 3));
    }
    QVERIFY(m_Host.Child<QRadioButton>(Slider, "RB_StepBigBlinds")->isChecked());
    QVERIFY(!m_Host.Child<QRadioButton>(Slider, "RB_StepSmallBlinds")->isChecked());
    QCOMPARE(m_Host.Child<QRadioButton>(Slider, "RB_StepSmallBlinds")->text(), QStringLiteral("Small Blinds"));
}

void TestSliderOptions::storedRecordShown_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("typeRow");
    QTest::addColumn<bool>("valueShown");
    QTest::addColumn<int>("valueRow");
    QTest::addColumn<QString>("valueText");
    QTest::newRow("multiplier 10") << 2 << 4 << 2 << true << 4 << "10";
    QTest::newRow("pot 100, the list's last") << 3 << 11 << 3 << true << 11 << "100";
    QTest::newRow("big blinds, none chosen") << 1 << -1 << 1 << true << -1 << "";
    // The big blinds list has 5 entries with indexes 0 to 4, so 5 is the first past its end. It
    // must show as no choice and not as the last entry.
    QTest::newRow("big blinds, index past the list") << 1 << 5 << 1 << true << -1 << "";
    QTest::newRow("pot, largest index") << 3 << 127 << 3 << true << -1 << "";
    QTest::newRow("pot, negative index") << 3 << -128 << 3 << true << -1 << "";
    QTest::newRow("disabled") << 0 << 2 << 0 << false << -1 << "";
    QTest::newRow("type past the list") << 4 << 1 << -1 << false << -1 << "";
    // 200 would be -56 in a signed byte. It has to be treated as an unknown type, with no row
    // selected and the value box hidden, and not pass a check that only looks at the upper end.
    QTest::newRow("type with the sign bit") << 200 << 1 << -1 << false << -1 << "";
    QTest::newRow("type 255") << 255 << 0 << -1 << false << -1 << "";
}

void TestSliderOptions::storedRecordShown()
{
    QFETCH(int, type);
    QFETCH(int, value);
    QFETCH(int, typeRow);
    QFETCH(bool, valueShown);
    QFETCH(int, valueRow);
    QFETCH(QString, valueText);
    CSliderSettingsModel::GetInstance()->SetSettings(Uniform(quint8(type), qint8(value)));
    QVERIFY(Open());
    for (int b = 0; b < 6; ++b) {
        QCOMPARE(Box(TypeBoxes[b])->currentIndex(), typeRow);
        QComboBox* pValue = Box(ValueBoxes[b]);
        QCOMPARE(!pValue->isHidden(), valueShown);
        if (valueShown) {
            QCOMPARE(pValue->currentIndex(), valueRow);
            QCOMPARE(pValue->currentText(), valueText);
        }
    }
    // What the page could not show stays as it was until the player picks.
    QSignalSpy changed(CSliderSettingsModel::GetInstance(), &CSliderSettingsModel::signal_SliderSettingsChanged);
    // Values such as type 200 or index 127 must survive an Apply without edits. If the page wrote
    // back what its boxes show, they would be replaced by -1 without the player choosing anything.
    m_Host.Apply();
    QCOMPARE(changed.size(), 0);
    QVERIFY(CSliderSettingsModel::GetInstance()->GetSettings() == Uniform(quint8(type), qint8(value)));
}

void TestSliderOptions::newTypeClearsTheValue_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("entries");
    for (int b = 0; b < 6; ++b) {
        // The new type has to differ from the default, because a combo box reports no change when
        // its current row is set again. Pre-flop buttons start on big blinds, row 1, and post-flop
        // ones on pot percentage, row 3.
        const int type = b < 3 ? 2 : 1;
        QTest::newRow(TypeBoxes[b]) << b << type << 5;
    }
    QTest::newRow("pre-flop to pot") << 1 << 3 << 12;
}

void TestSliderOptions::newTypeClearsTheValue()
{
    QFETCH(int, button);
    QFETCH(int, type);
    QFETCH(int, entries);
    QVERIFY(Open());
    Box(TypeBoxes[button])->setCurrentIndex(type);
    QComboBox* pValue = Box(ValueBoxes[button]);
    QVERIFY(!pValue->isHidden());
    QCOMPARE(pValue->count(), entries);
    // An index means something else in each type's list, so the old one is not carried over. The
    // box has its new entries but none chosen, and Apply stores that as -1.
    QCOMPARE(pValue->currentIndex(), -1);
    m_Host.Apply();
    const Record stored = CSliderSettingsModel::GetInstance()->GetSettings();
    QCOMPARE(int(stored.ucButtonType[button]), type);
    QCOMPARE(int(stored.cButtonValue[button]), -1);
    // The other buttons keep theirs.
    for (int b = 0; b < 6; ++b) {
        // The model's visibility check further down takes a button number and a street instead of
        // this index: 4 becomes button 1 with post-flop true.
        if (b != button)
            QCOMPARE(int(stored.cButtonValue[b]), int(m_Defaults.cButtonValue[b]));
    }
    // The button has no value to offer at the table.
    QVERIFY(!CSliderSettingsModel::GetInstance()->IsButtonVisible(quint8(button % 3), button >= 3, 20, 100, 20, 0,
                                                                  100000));
}

void TestSliderOptions::disabledHidesTheValueBox()
{
    QVERIFY(Open());
    Box("CO_PostFlopType2")->setCurrentIndex(0);
    QVERIFY(Box("CO_PostFlopValue2")->isHidden());
    m_Host.Apply();
    const Record stored = CSliderSettingsModel::GetInstance()->GetSettings();
    QCOMPARE(int(stored.ucButtonType[4]), int(CSliderSettingsModel::BT_Disabled));
    // Disabling a button also clears its value, so choosing a type later does not bring back an
    // index from the earlier list.
    QCOMPARE(int(stored.cButtonValue[4]), -1);
    // Choosing a type again shows the box again.
    m_Host.Finish();
    // The page is closed and opened again, so the hidden box now comes from the stored record and
    // not from the edit above.
    QVERIFY(Open());
    QVERIFY(Box("CO_PostFlopValue2")->isHidden());
    Box("CO_PostFlopType2")->setCurrentIndex(3);
    QVERIFY(!Box("CO_PostFlopValue2")->isHidden());
}

void TestSliderOptions::chosenValueAndStepAreApplied()
{
    QVERIFY(Open());
    // The type has to be chosen before the value, because a new type refills the value box and
    // clears the choice in it.
    Box("CO_PreFlopType1")->setCurrentIndex(CSliderSettingsModel::BT_Multiplier);
    Box("CO_PreFlopValue1")->setCurrentIndex(1);
    m_Host.Child<QRadioButton>(Slider, "RB_StepSmallBlinds")->setChecked(true);
    QSignalSpy changed(CSliderSettingsModel::GetInstance(), &CSliderSettingsModel::signal_SliderSettingsChanged);
    m_Host.Apply();
    // Three edits reach the model together, in a single change, and not one by one as the boxes
    // are used.
    QCOMPARE(changed.size(), 1);
    CSliderSettingsModel* pModel = CSliderSettingsModel::GetInstance();
    const Record stored = pModel->GetSettings();
    QCOMPARE(int(stored.ucButtonType[0]), int(CSliderSettingsModel::BT_Multiplier));
    QCOMPARE(int(stored.cButtonValue[0]), 1);
    QCOMPARE(int(stored.ucStepType), int(CSliderSettingsModel::ST_SmallBlind));
    // What the table's first pre-flop button now says and bets, and the step.
    QCOMPARE(pModel->GetButtonText(0, false), QStringLiteral("3x"));
    // Row 1 of the multiplier list is "3x", and 3 times the last argument, 40, gives 120. The 20
    // and 100 must not enter into it.
    QCOMPARE(pModel->GetButtonValue(0, false, 20, 100, 40), 120u);
    QCOMPARE(pModel->GetStep(10, 20), 10u);
    // Stored in the player's settings.
    QCOMPARE(CSettings::GetInstance()->GetSliderPreFlopButton1Type(), int(CSliderSettingsModel::BT_Multiplier));
    QCOMPARE(CSettings::GetInstance()->GetSliderStepType(), int(CSliderSettingsModel::ST_SmallBlind));
}

void TestSliderOptions::uncheckingAloneKeepsTheStep()
{
    CSliderOptionsDialogController* pController = Open();
    QVERIFY(pController);
    // Changing the selection in a radio group toggles two buttons, one off and one on. Only the
    // one switched on may set the step, or the result would depend on which signal came last.
    pController->slot_RadioButtonToggled(QStringLiteral("RB_StepBigBlinds"), false);
    QCOMPARE(int(pController->GetWorkingCopy().ucStepType), int(CSliderSettingsModel::ST_BigBlind));
    pController->slot_RadioButtonToggled(QStringLiteral("RB_StepSmallBlinds"), true);
    pController->slot_RadioButtonToggled(QStringLiteral("RB_StepSmallBlinds"), false);
    QCOMPARE(int(pController->GetWorkingCopy().ucStepType), int(CSliderSettingsModel::ST_SmallBlind));
}

void TestSliderOptions::fillingNeverReachesThePage()
{
    CSliderOptionsDialogController* pController = Open();
    QVERIFY(pController);
    QSignalSpy input(pController->GetView(), &CUiViewController::signal_ComboBoxIndexChanged);
    // A language change refills all twelve boxes.
    emit CTranslation::GetInstance()->signal_TranslationChanged();
    // Refilling a box changes its current row. If that counted as input, a language change would
    // look like the player's choice and could clear values in the working copy.
    QCOMPARE(input.size(), 0);
    QVERIFY(pController->GetWorkingCopy() == m_Defaults);
    // A new type refills its value box: only the type arrives.
    Box("CO_PreFlopType3")->setCurrentIndex(CSliderSettingsModel::BT_PotPercentage);
    // The value box is refilled and cleared as well, yet only the type box may report. A second
    // entry here would mean that the page's own filling was taken for a choice.
    QCOMPARE(input.size(), 1);
    QCOMPARE(input.at(0).at(0).toString(), QStringLiteral("CO_PreFlopType3"));
}

void TestSliderOptions::unchangedApplyEmitsNothing()
{
    QVERIFY(Open());
    CSettings* pSettings = CSettings::GetInstance();
    // Writes out what is still queued from the setup, so the count checked at the end shows only
    // what the two Apply calls added.
    pSettings->slot_SaveSettings(true);
    QSignalSpy changed(CSliderSettingsModel::GetInstance(), &CSliderSettingsModel::signal_SliderSettingsChanged);
    QSignalSpy typeChanged(pSettings, &CSettings::signal_SliderPreFlopButton1TypeChanged);
    // value(1) returns null when there is no second page, so the check below fails cleanly where
    // at(1) would assert.
    COptionsPage* pPage = COptionsDialogManager::GetInstance()->GetPages().value(1);
    QVERIFY(qobject_cast<CSliderOptionsPage*>(pPage));
    pPage->Apply();
    pPage->Apply();
    QCOMPARE(changed.size(), 0);
    QCOMPARE(typeChanged.size(), 0);
    QCOMPARE(pSettings->GetQueuedCount(), 0);
}

void TestSliderOptions::editsWithoutApplyAreDropped()
{
    QVERIFY(Open());
    Box("CO_PostFlopType1")->setCurrentIndex(0);
    m_Host.Finish();
    // The edit lived only in the page's working copy and is gone with it. Opening again has to
    // build a new copy from the model, so the value box is back.
    QVERIFY(CSliderSettingsModel::GetInstance()->GetSettings() == m_Defaults);
    QVERIFY(Open());
    QVERIFY(!Box("CO_PostFlopValue1")->isHidden());
}

QTEST_MAIN(TestSliderOptions)
#include "tst_slideroptions.moc"
