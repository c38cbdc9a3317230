// The auto top-up dialog over the process-wide rules: what it shows for the
// stored rules, what Apply stores, and that the table plug-in keeps one.
#include "CAutoTopUpDlgController.h"
#include "CAutoTopUpDlgViewController.h"
#include "CAutoTopUpModel.h"
#include "CDynamicWidget.h"
#include "CPokerTableInterface.h"
#include "CSettings.h"
#include "CTableFixture.h"
#include "CTableMenus.h"
#include "CTranslationItem.h"
#include "CUserInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
using Rules = CAutoTopUpModel::SAutoTopUp;
const QString NotTranslated = QStringLiteral("NOT IN TRANSLATION");
} // namespace

// The rules model is one instance for the whole process and outlives a test, so init() and
// cleanup() both set it back to the default rules. The environment is made once, while the plug-in
// with its dialog is new for each test.
class TestAutoTopUpDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheModelsDefaults();
    void targetModesSurviveApply_data();
    void targetModesSurviveApply();
    void lowerLimit_data();
    void lowerLimit();
    void emptiedMultiplierStoresOne();
    void saveUntickedStoresAnEmptyValue();
    void cancelAndCloseKeepTheRules_data();
    void cancelAndCloseKeepTheRules();
    void languageChangeKeepsTheSelections();
    void oneDialogAtATime();

private:
    CAutoTopUpDlgController* Open();
    template <typename T> T* Widget(const char* name) const;
    void Click(const char* name);
    Rules Applied();

    std::unique_ptr<CTableTestEnvironment> m_pEnv;
    std::unique_ptr<CPokerTableInterface> m_pPlugin;
    // Becomes null by itself when the dialog is deleted; the tests read that as the proof that it
    // has gone.
    QPointer<CAutoTopUpDlgController> m_pDialog;
};

void TestAutoTopUpDialog::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
}

void TestAutoTopUpDialog::init()
{
    m_pPlugin.reset(new CPokerTableInterface);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    // With false the rules are held but not saved, so a test starts with the save box unticked.
    CAutoTopUpModel::GetInstance()->SetAutoTopUp(Rules(), false);
}

void TestAutoTopUpDialog::cleanup()
{
    CAutoTopUpModel::GetInstance()->SetAutoTopUp(Rules(), false);
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    m_pPlugin.reset();
    // A deleteLater() waits for an event loop that does not run here, so the pending deletions are
    // delivered by hand; without this the check below could meet a dialog that is merely closing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_pDialog.isNull());
}

CAutoTopUpDlgController* TestAutoTopUpDialog::Open()
{
    // Shows the dialog that is already open, if there is one, so m_pDialog may keep its old value.
    m_pPlugin->OpenAutoTopUpDlg();
    m_pDialog = m_pPlugin->GetAutoTopUpDlg();
    return m_pDialog;
}

template <typename T> T* TestAutoTopUpDialog::Widget(const char* name) const
{
    // A null dialog, view or window, or a name that no child of type T has, gives null. T may be a
    // base class: QAbstractButton finds push buttons, radio buttons and check boxes alike.
    CUiViewController* pView = m_pDialog ? m_pDialog->GetView() : nullptr;
    CDynamicWidget* pWindow = pView ? pView->GetDynamicWidget() : nullptr;
    return pWindow ? pWindow->findChild<T*>(QLatin1String(name)) : nullptr;
}

void TestAutoTopUpDialog::Click(const char* name)
{
    QAbstractButton* pButton = Widget<QAbstractButton>(name);
    QVERIFY2(pButton, name);
    // click() does nothing on a disabled button, which would let a test go on with a choice never
    // made. A failed check leaves just this helper, not the test that called it.
    QVERIFY2(pButton->isEnabled(), name);
    pButton->click();
}

// Apply, and the rules the model took.
Rules TestAutoTopUpDialog::Applied()
{
    QSignalSpy changed(CAutoTopUpModel::GetInstance(), &CAutoTopUpModel::signal_AutoTopUpChanged);
    Click("PB_Apply");
    // QCOMPARE returns without a value when it fails, which a function returning Rules cannot do;
    // the lambda takes that return. The failure is still recorded and the function runs on.
    [&] { QCOMPARE(changed.size(), 1); }();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    [&] { QVERIFY(m_pDialog.isNull()); }();
    return CAutoTopUpModel::GetInstance()->GetAutoTopUp();
}

// ---------------------------------------------------------------------------

void TestAutoTopUpDialog::showsTheModelsDefaults()
{
    QVERIFY(Open());
    QVERIFY(m_pDialog->GetView()->GetDynamicWidget()->isVisible());
    QVERIFY(!Widget<QGroupBox>("GB_FL_AutoTopUp")->isChecked());
    QVERIFY(!Widget<QGroupBox>("GB_PLNL_AutoTopUp")->isChecked());
    for (const char* name : {"RB_FL_OutOfChips", "RB_PLNL_OutOfChips", "RB_FL_TableMin", "RB_PLNL_TableMin"})
        QVERIFY2(Widget<QRadioButton>(name)->isChecked(), name);
    for (const char* name : {"CO_FL_Percent", "CO_PLNL_Percent"}) {
        QComboBox* pBox = Widget<QComboBox>(name);
        QCOMPARE(pBox->count(), CAutoTopUpDlgController::PercentRows);
        // Row n stands for (n + 1) times ten percent, so row 7 is the default 80 %.
        QCOMPARE(pBox->currentIndex(), 7);
        QVERIFY(pBox->currentText().contains(QLatin1String("80")));
        QVERIFY(!pBox->itemText(0).contains(NotTranslated));
    }
    QCOMPARE(Widget<QLineEdit>("LE_FL_BigBets")->text(), QStringLiteral("10"));
    QCOMPARE(Widget<QLineEdit>("LE_PLNL_BigBlinds")->text(), QStringLiteral("10"));
    QVERIFY(Widget<QCheckBox>("CB_ShowNotification")->isChecked());
    QVERIFY(!Widget<QCheckBox>("CB_SaveSettings")->isChecked());
    // A rule switched off switches off its widgets.
    QVERIFY(!Widget<QRadioButton>("RB_FL_Percent")->isEnabled());
    for (const char* name : {"RB_FL_OutOfChips", "RB_PLNL_TableMax", "CB_SaveSettings", "PB_Apply"}) {
        QVERIFY2(!Widget<QAbstractButton>(name)->text().isEmpty(), name);
        QVERIFY2(!Widget<QAbstractButton>(name)->text().contains(NotTranslated), name);
    }
    QVERIFY(!Widget<QGroupBox>("GB_FL_AutoTopUp")->title().contains(NotTranslated));
    QVERIFY(!Widget<QGroupBox>("GB_FL_AutoTopUp")->title().isEmpty());
}

void TestAutoTopUpDialog::targetModesSurviveApply_data()
{
    QTest::addColumn<int>("fixed");
    QTest::addColumn<int>("others");
    QTest::addColumn<QString>("fixedButton");
    QTest::addColumn<QString>("othersButton");
    QTest::newRow("initial buy-in and table maximum") << 1 << 3 << "RB_FL_InitBuyin" << "RB_PLNL_TableMax";
    QTest::newRow("big bets and big blinds") << 2 << 2 << "RB_FL_BigBets" << "RB_PLNL_BigBlinds";
    // Target 3 under fixed limit selects the table minimum button, yet an untouched Apply has to
    // give 3 back and not the 0 that this button stands for.
    QTest::newRow("fixed limit has no maximum: shown as the minimum, kept")
        << 3 << 0 << "RB_FL_TableMin" << "RB_PLNL_TableMin";
}

void TestAutoTopUpDialog::targetModesSurviveApply()
{
    QFETCH(int, fixed);
    QFETCH(int, others);
    QFETCH(QString, fixedButton);
    QFETCH(QString, othersButton);
    Rules rules;
    rules.FixedLimit.bEnabled = true;
    rules.FixedLimit.iTarget = fixed;
    rules.OtherLimits.bEnabled = true;
    rules.OtherLimits.iTarget = others;
    CAutoTopUpModel::GetInstance()->SetAutoTopUp(rules, true);
    QVERIFY(Open());
    QVERIFY(Widget<QRadioButton>(qPrintable(fixedButton))->isChecked());
    QVERIFY(Widget<QRadioButton>(qPrintable(othersButton))->isChecked());
    // Nothing was changed in the dialog, so the rules are compared as a whole and have to come
    // back equal.
    QCOMPARE(Applied(), rules);
}

void TestAutoTopUpDialog::lowerLimit_data()
{
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("row"); // chosen in the combo box, -1: untouched
    QTest::addColumn<qint32>("applied");
    // The stored step counts tens of percent and 0 means out of chips, so combo box row 2 becomes
    // step 3.
    QTest::newRow("percentage, third row: 30 %") << 0 << QStringList{"RB_PLNL_Percent"} << 2 << 3;
    // Row 5 alone would be step 6; the out-of-chips button overrides it and 0 is stored.
    QTest::newRow("then out of chips: 0 whatever the row shows")
        << 3 << QStringList{"RB_PLNL_OutOfChips"} << 5 << 0;
    QTest::newRow("stored 60 %, untouched") << 6 << QStringList{} << -1 << 6;
    // Step 12 has no row. The dialog falls back to row 7, and an untouched Apply then stores that
    // row's step, 8, in place of 12.
    QTest::newRow("stored beyond the rows shows 80 % and stores it")
        << 12 << QStringList{} << -1 << 8;
}

void TestAutoTopUpDialog::lowerLimit()
{
    QFETCH(qint32, stored);
    QFETCH(QStringList, clicks);
    QFETCH(int, row);
    QFETCH(qint32, applied);
    Rules rules;
    rules.OtherLimits.bEnabled = true;
    rules.OtherLimits.iLowerLimitStep = stored;
    CAutoTopUpModel::GetInstance()->SetAutoTopUp(rules, true);
    QVERIFY(Open());
    QCOMPARE(Widget<QRadioButton>("RB_PLNL_Percent")->isChecked(), stored != 0);
    for (const QString& name : clicks)
        Click(qPrintable(name));
    if (row >= 0)
        Widget<QComboBox>("CO_PLNL_Percent")->setCurrentIndex(row);
    const Rules result = Applied();
    QCOMPARE(result.OtherLimits.iLowerLimitStep, applied);
    QCOMPARE(result.FixedLimit, rules.FixedLimit);
}

void TestAutoTopUpDialog::emptiedMultiplierStoresOne()
{
    QVERIFY(Open());
    // The group is switched on first because its buttons are disabled while the rule is off, and
    // Click() refuses a disabled button.
    Widget<QGroupBox>("GB_FL_AutoTopUp")->setChecked(true);
    Click("RB_FL_BigBets");
    Widget<QLineEdit>("LE_FL_BigBets")->clear();
    // This rule stays off, yet its multiplier is read and stored like that of a rule in use.
    Widget<QLineEdit>("LE_PLNL_BigBlinds")->setText(QStringLiteral("25"));
    const Rules result = Applied();
    QVERIFY(result.FixedLimit.bEnabled);
    // Big bets and big blinds share one target value; which of them is meant follows from the half
    // of the rules it stands in.
    QCOMPARE(result.FixedLimit.iTarget, qint32(CAutoTopUpModel::T_BigBlinds));
    QCOMPARE(result.FixedLimit.iMultiplier, 1);
    QCOMPARE(result.OtherLimits.iMultiplier, 25);
}

void TestAutoTopUpDialog::saveUntickedStoresAnEmptyValue()
{
    Rules rules;
    rules.OtherLimits.bEnabled = true;
    CAutoTopUpModel::GetInstance()->SetAutoTopUp(rules, true);
    // Makes sure there is a saved value to begin with; otherwise the empty one at the end would
    // prove nothing.
    QVERIFY(!CSettings::GetInstance()->GetAutoTopUpSettings().isEmpty());
    QVERIFY(Open());
    QVERIFY(Widget<QCheckBox>("CB_SaveSettings")->isChecked());
    Click("CB_SaveSettings");
    Click("CB_ShowNotification");
    const Rules result = Applied();
    QVERIFY(!result.bShowNotification);
    // The rules still hold in the model after Apply; just the saved copy is given up.
    QVERIFY(result.OtherLimits.bEnabled);
    QVERIFY(!CAutoTopUpModel::GetInstance()->IsSaved());
    QVERIFY(CSettings::GetInstance()->GetAutoTopUpSettings().isEmpty());
}

void TestAutoTopUpDialog::cancelAndCloseKeepTheRules_data()
{
    QTest::addColumn<bool>("close");
    QTest::newRow("Cancel") << false;
    QTest::newRow("window closed") << true;
}

void TestAutoTopUpDialog::cancelAndCloseKeepTheRules()
{
    QFETCH(bool, close);
    QVERIFY(Open());
    QSignalSpy changed(CAutoTopUpModel::GetInstance(), &CAutoTopUpModel::signal_AutoTopUpChanged);
    // Two real changes are made first, since leaving an untouched dialog could not tell dropped
    // edits from applied ones.
    Widget<QGroupBox>("GB_PLNL_AutoTopUp")->setChecked(true);
    Click("RB_PLNL_TableMax");
    if (close)
        m_pDialog->GetView()->GetDynamicWidget()->close();
    else
        Click("PB_Cancel");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_pDialog.isNull());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(CAutoTopUpModel::GetInstance()->GetAutoTopUp(), Rules());
}

void TestAutoTopUpDialog::languageChangeKeepsTheSelections()
{
    QVERIFY(Open());
    Widget<QComboBox>("CO_FL_Percent")->setCurrentIndex(2);
    Widget<QComboBox>("CO_PLNL_Percent")->setCurrentIndex(5);
    // Called directly, in place of a real change of language. The chosen rows must not be reset,
    // and rows added on top of the old ones would show in the count below.
    m_pDialog->TranslationChanged();
    QCOMPARE(Widget<QComboBox>("CO_FL_Percent")->currentIndex(), 2);
    QCOMPARE(Widget<QComboBox>("CO_PLNL_Percent")->currentIndex(), 5);
    QCOMPARE(Widget<QComboBox>("CO_PLNL_Percent")->count(), CAutoTopUpDlgController::PercentRows);
    QCOMPARE(m_pDialog->GetFixedLimitPercentIndex(), 2);
    QCOMPARE(m_pDialog->GetOtherLimitsPercentIndex(), 5);
}

void TestAutoTopUpDialog::oneDialogAtATime()
{
    m_pPlugin->CreateTableMenus();
    CTableMenus* pMenus = m_pPlugin->GetTableMenus();
    QVERIFY(pMenus);
    // The table menu's entry opens it; opening again shows the same one.
    emit pMenus->signal_OpenAutoTopUpDlg();
    m_pDialog = m_pPlugin->GetAutoTopUpDlg();
    QVERIFY(m_pDialog);
    // A second pointer to the first dialog, because Open() puts the new one into m_pDialog later
    // on.
    QPointer<CAutoTopUpDlgController> first = m_pDialog;
    m_pPlugin->OpenAutoTopUpDlg();
    QCOMPARE(m_pPlugin->GetAutoTopUpDlg(), first.data());
    QCOMPARE(m_pPlugin->findChildren<CAutoTopUpDlgController*>().size(), 1);
    QVERIFY(first->GetView()->GetDynamicWidget()->isVisible());
    // After it went, the next opening makes a fresh one.
    Click("PB_Cancel");
    // The first dialog must be deleted, not merely closed, before the next Open(), or the plug-in
    // could have two children of this type for a while.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(Open());
    QCOMPARE(m_pPlugin->findChildren<CAutoTopUpDlgController*>().size(), 1);
}

QTEST_MAIN(TestAutoTopUpDialog)
#include "tst_autotopupdialog.moc"
