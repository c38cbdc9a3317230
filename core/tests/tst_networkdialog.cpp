/*
 * Exercises the network dialog from both sides: the player's clicks on its form and the attempt
 * numbers that the connection manager reports. Most tests build a controller with Open(), feed it
 * through SetCheckServer() and read the result from the form's widgets with Widget(). The warning
 * box is a separate window and is reached through WarningButton(). A recorder made anew for each
 * test notes shutdown requests and opened links, so the tests can compare what a click led to.
 */
#include "CBrands.h"
#include "CConfig.h"
#include "CCssStyle.h"
#include "CDynamicWidget.h"
#include "CMessageBox.h"
#include "CNetworkDialogController.h"
#include "CNetworkDialogViewController.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CSocketManager.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "DialogTestSupport.h"
#include "NetworkDialogHost.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using DialogTestSupport::CRequestRecorder;

namespace {
const QString Connecting = QStringLiteral("Connecting to the server...");
const QString Failed = QStringLiteral("Connection failed");
} // namespace

class TestNetworkDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAndTexts();
    void states_data();
    void states();
    void retryDisablesBeforeSignalling_data();
    void retryDisablesBeforeSignalling();
    void cancelAsksBeforeQuitting_data();
    void cancelAsksBeforeQuitting();
    void statusButtonFollowsTheLink_data();
    void statusButtonFollowsTheLink();
    void modalityFromTheSetting_data();
    void modalityFromTheSetting();
    void deletedWhileTheWarningIsOpen();
    void connectionManagerDrivesTheDialog();
    void logoFollowsTheBrand();

private:
    void Open();
    template <typename T> T* Widget(const char* name) const;
    // The warning box open over the dialog, or null.
    static QPushButton* WarningButton(const char* name);

    std::unique_ptr<CTestInstallation> m_pInstall;
    std::unique_ptr<CRequestRecorder> m_pRequests;
    // A guarded pointer, not an owner: it turns null when the controller is deleted, be it by a
    // test, the cleanup or the end of the connection manager.
    QPointer<CNetworkDialogController> m_pDialog;
};

void TestNetworkDialog::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    // A second language for the slogan.
    QVERIFY(TestStores::Exec(
        Pathes::LanguageDB(),
        {QStringLiteral("INSERT INTO tbl_availablelanguages (AVL_iID, AVL_cShort, AVL_cLong) VALUES (3, 'de', 'Deutsch')"),
         QStringLiteral("INSERT INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation) VALUES "
                        "(3, 'networkdialog', 'slogan1', 'Karten'), (3, 'networkdialog', 'slogan2', 'Platz')")}));
    // The German rows are written before the stores are opened and before the translations are
    // first fetched. Language 3 has rows just for the two slogan lines, which is all that
    // formAndTexts() compares in it.
    QVERIFY(TestStores::OpenAll());
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    CTranslation::GetInstance();
}

void TestNetworkDialog::init()
{
    // A new recorder starts its counts at zero. The setting is put back as well, because
    // modalityFromTheSetting() leaves it changed.
    m_pRequests.reset(new CRequestRecorder);
    CSettings::GetInstance()->SetNonModalNetwDlg(false, nullptr, false);
}

void TestNetworkDialog::cleanup()
{
    // The windows go before the recorder, so a request made while they are being removed still
    // finds it.
    DialogTestSupport::DeleteWindows(m_pDialog.data());
    m_pRequests.reset();
}

void TestNetworkDialog::Open()
{
    m_pDialog = new CNetworkDialogController();
    m_pDialog->ShowWindow(true);
}

template <typename T> T* TestNetworkDialog::Widget(const char* name) const
{
    // Searches whatever m_pDialog points to at the moment, so a test that moves the pointer to
    // another controller reads that one's widgets from then on.
    return DialogTestSupport::Find<T>(m_pDialog.data(), name);
}

// Recognises the box by its component name and takes only a visible one, so null also tells the
// tests that a box has been closed, even if its object still exists. Windows are tried first, then
// all widgets.
QPushButton* TestNetworkDialog::WarningButton(const char* name)
{
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        auto* pDynamic = qobject_cast<CDynamicWidget*>(pWindow);
        if (pDynamic && pDynamic->GetComponentName() == QLatin1String("messagebox") && pDynamic->isVisible())
            return pDynamic->findChild<QPushButton*>(QLatin1String(name));
    }
    // A box with a parent widget is no top-level widget of its own.
    for (QWidget* pWidget : QApplication::allWidgets()) {
        auto* pDynamic = qobject_cast<CDynamicWidget*>(pWidget);
        if (pDynamic && pDynamic->GetComponentName() == QLatin1String("messagebox") && pDynamic->isVisible())
            return pDynamic->findChild<QPushButton*>(QLatin1String(name));
    }
    return nullptr;
}

void TestNetworkDialog::formAndTexts()
{
    Open();
    QCOMPARE(m_pDialog->GetView()->GetDynamicWidget()->windowTitle(), QStringLiteral("Connecting"));
    QCOMPARE(Widget<QLabel>("LB_Slogan")->text(), QStringLiteral("Cards on the table.\nYour seat is waiting."));
    QCOMPARE(Widget<QLabel>("LB_ClientVersion")->text(), QStringLiteral("v11245"));
    QCOMPARE(Widget<QPushButton>("PB_Retry")->text(), QStringLiteral("Retry"));
    QCOMPARE(Widget<QPushButton>("PB_Cancel")->text(), QStringLiteral("Cancel"));
    QCOMPARE(Widget<QPushButton>("PB_Status")->text(), QStringLiteral("Network status"));

    // A language change reaches the nested slogan lines too.
    CSettings::GetInstance()->SetSelectedLanguage(3, nullptr, false);
    CTranslation::GetInstance()->UpdateCurrentLanguage();
    // The new text is waited for, since the change may need the event loop to reach the form.
    QTRY_COMPARE_WITH_TIMEOUT(Widget<QLabel>("LB_Slogan")->text(), QStringLiteral("Karten\nPlatz"), 10000);
    // The setting and the translation outlive this test, and the others compare English texts, so
    // language 2 is selected again.
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    CTranslation::GetInstance()->UpdateCurrentLanguage();
}

// The attempt number counts from 0 and is shown from 1: 0 of 6 gives "attempt 1 of 6" with the bar
// at 1. The bar's maximum is the count plus one, so the last attempt stands at 6 of 7 and never
// looks finished. Once the number reaches the count, as 6 of 6 or 0 of 0 do, the text is empty,
// the bar has the range 0 to 0 and Retry is enabled.
void TestNetworkDialog::states_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("attempts");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("retry");
    QTest::addColumn<QString>("status");

    QTest::newRow("starting") << false << 0 << 0 << "" << 0 << 0 << false << Connecting;
    QTest::newRow("first attempt") << true << 0 << 6 << "attempt 1 of 6" << 1 << 7 << false << Connecting;
    QTest::newRow("last attempt") << true << 5 << 6 << "attempt 6 of 6" << 6 << 7 << false << Connecting;
    QTest::newRow("cycle used up") << true << 6 << 6 << "" << 0 << 0 << true << Failed;
    QTest::newRow("past the cycle") << true << 9 << 6 << "" << 0 << 0 << true << Failed;
    QTest::newRow("no server configured") << true << 0 << 0 << "" << 0 << 0 << true << Failed;
    // The largest 16-bit count needs a bar maximum of 65536, which no longer fits into 16 bits, so
    // the sum must be made in a wider type.
    QTest::newRow("largest numbers") << true << 65534 << 65535 << "attempt 65535 of 65535" << 65535 << 65536 << false
                                     << Connecting;
    QTest::newRow("largest count used up") << true << 65535 << 65535 << "" << 0 << 0 << true << Failed;
}

void TestNetworkDialog::states()
{
    QFETCH(bool, set);
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(QString, attempts);
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(bool, retry);
    QFETCH(QString, status);

    Open();
    // From another state first, so every field has to change.
    if (set) {
        // 2 of 3 is a running attempt and 3 of 3 a used-up cycle, so the Retry button has to flip
        // in either case.
        if (retry)
            m_pDialog->SetCheckServer(2, 3);
        else
            m_pDialog->SetCheckServer(3, 3);
        m_pDialog->SetCheckServer(quint16(current), quint16(count));
    }
    // Before anything is reported the attempt is -1, which keeps the starting state apart from a
    // reported 0 of 0: the first still says it is connecting, the second has failed.
    QCOMPARE(m_pDialog->GetCurrentAttempt(), set ? current : -1);
    QCOMPARE(m_pDialog->GetAttemptCount(), set ? count : 0);
    QCOMPARE(Widget<QLabel>("LB_Attempts")->text(), attempts);
    QProgressBar* pBar = Widget<QProgressBar>("PGB_Status");
    QCOMPARE(pBar->minimum(), 0);
    QCOMPARE(pBar->maximum(), maximum);
    QCOMPARE(pBar->value(), value);
    QCOMPARE(Widget<QPushButton>("PB_Retry")->isEnabled(), retry);
    QCOMPARE(Widget<QLabel>("LB_Connecting")->text(), status);
}

void TestNetworkDialog::retryDisablesBeforeSignalling_data()
{
    QTest::addColumn<int>("nextCurrent");
    QTest::addColumn<bool>("enabledAfter");
    // Reporting 6 of 6 again must enable the button although the numbers are the same as before
    // the click. The controller may therefore not skip an update because its numbers are
    // unchanged.
    QTest::newRow("the old numbers again") << 6 << true;
    QTest::newRow("a new cycle begins") << 0 << false;
}

void TestNetworkDialog::retryDisablesBeforeSignalling()
{
    QFETCH(int, nextCurrent);
    QFETCH(bool, enabledAfter);
    Open();
    // Puts the dialog into its failed state, the one in which Retry can be clicked.
    m_pDialog->SetCheckServer(6, 6);
    QPushButton* pRetry = Widget<QPushButton>("PB_Retry");
    QVERIFY(pRetry->isEnabled());

    QList<bool> enabledWhenSignalled;
    // The button's state is noted while the signal is being delivered. A receiver that answers at
    // once with new numbers would otherwise have its result overwritten by a later disabling.
    connect(m_pDialog.data(), &CNetworkDialogController::signal_RetryButtonClicked, this,
            [&] { enabledWhenSignalled << pRetry->isEnabled(); });
    QTest::mouseClick(pRetry, Qt::LeftButton);
    QCOMPARE(enabledWhenSignalled, QList<bool>{false});
    // A second click on the disabled button starts nothing.
    QTest::mouseClick(pRetry, Qt::LeftButton);
    QCOMPARE(enabledWhenSignalled.size(), 1);

    m_pDialog->SetCheckServer(quint16(nextCurrent), 6);
    QCOMPARE(pRetry->isEnabled(), enabledAfter);
}

void TestNetworkDialog::cancelAsksBeforeQuitting_data()
{
    QTest::addColumn<bool>("byWindowClose");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("shutDowns");
    QTest::newRow("Cancel, No") << false << "PB_MBNo" << 0;
    QTest::newRow("Cancel, Yes") << false << "PB_MBYes" << 1;
    QTest::newRow("window closed, No") << true << "PB_MBNo" << 0;
    QTest::newRow("window closed, Yes") << true << "PB_MBYes" << 1;
    // An empty answer stands for closing the warning itself, which must count as No.
    QTest::newRow("warning closed") << false << "" << 0;
}

void TestNetworkDialog::cancelAsksBeforeQuitting()
{
    QFETCH(bool, byWindowClose);
    QFETCH(QString, answer);
    QFETCH(int, shutDowns);
    Open();
    m_pDialog->SetCheckServer(1, 6);
    QPointer<CDynamicWidget> pWindow = m_pDialog->GetView()->GetDynamicWidget();
    if (byWindowClose)
        QVERIFY(!pWindow->close());
    else
        QTest::mouseClick(Widget<QPushButton>("PB_Cancel"), Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(WarningButton("PB_MBYes"), 10000);
    QPushButton* pYes = WarningButton("PB_MBYes");
    QCOMPARE(pYes->text(), QStringLiteral("Yes"));
    // The warning has to block the whole application, because the dialog below it is application
    // modal by default.
    QCOMPARE(pYes->window()->windowModality(), Qt::ApplicationModal);
    QLabel* pText = pYes->window()->findChild<QLabel*>(QStringLiteral("LB_MBText"));
    QCOMPARE(pText->text(), QStringLiteral("No connection to the server yet. Do you want to quit?"));
    QCOMPARE(pYes->window()->windowTitle(), QStringLiteral("Connection failed"));

    if (answer.isEmpty())
        pYes->window()->close();
    else
        QTest::mouseClick(WarningButton(qPrintable(answer)), Qt::LeftButton);
    // The request is compared straight after the answer, without running the event loop. The box
    // may take longer to disappear, so that is waited for.
    QCOMPARE(m_pRequests->shutDowns, shutDowns);
    QTRY_VERIFY_WITH_TIMEOUT(!WarningButton("PB_MBYes"), 10000);
    // The dialog stays, with its attempts going on.
    QVERIFY(m_pDialog);
    QVERIFY(pWindow && pWindow->isVisible());
    // Set by SetCheckServer(1, 6) at the start: neither the question nor its answer may disturb
    // the attempt shown.
    QCOMPARE(Widget<QLabel>("LB_Attempts")->text(), QStringLiteral("attempt 2 of 6"));
}

void TestNetworkDialog::statusButtonFollowsTheLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("no link") << "";
    QTest::newRow("a link") << "http://127.0.0.1:1/status";
}

void TestNetworkDialog::statusButtonFollowsTheLink()
{
    QFETCH(QString, link);
    // The link is stored before the dialog is opened, because the button's visibility is checked
    // as soon as the form is up.
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("link_netstatus"), link));
    Open();
    QPushButton* pStatus = Widget<QPushButton>("PB_Status");
    QCOMPARE(pStatus->isVisible(), !link.isEmpty());
    if (!link.isEmpty()) {
        QTest::mouseClick(pStatus, Qt::LeftButton);
        // Exactly one link is expected, the configured one, unchanged.
        QCOMPARE(m_pRequests->links, QStringList{link});
    }
}

void TestNetworkDialog::modalityFromTheSetting_data()
{
    QTest::addColumn<bool>("nonModal");
    QTest::newRow("modal by default") << false;
    QTest::newRow("non-modal by setting") << true;
}

void TestNetworkDialog::modalityFromTheSetting()
{
    QFETCH(bool, nonModal);
    CSettings::GetInstance()->SetNonModalNetwDlg(nonModal, nullptr, false);
    Open();
    QWidget* pWindow = m_pDialog->GetView()->GetDynamicWidget();
    // Modality is set when the window is shown, so the setting must have its value before Open().
    // The opposite value written below must then have no effect on this window.
    QCOMPARE(pWindow->windowModality(), nonModal ? Qt::NonModal : Qt::ApplicationModal);
    QVERIFY(pWindow->isWindow());
    // Read once: a later change leaves the open dialog as it is.
    CSettings::GetInstance()->SetNonModalNetwDlg(!nonModal, nullptr, false);
    QCOMPARE(pWindow->windowModality(), nonModal ? Qt::NonModal : Qt::ApplicationModal);
}

// The connection comes up while the player is being asked: the dialog goes,
// its question with it, and a late answer reaches nobody.
void TestNetworkDialog::deletedWhileTheWarningIsOpen()
{
    Open();
    QTest::mouseClick(Widget<QPushButton>("PB_Cancel"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(WarningButton("PB_MBYes"), 10000);
    // The window itself is held, because WarningButton() would also give null for a box that is
    // merely hidden, and here the box has to be deleted.
    QPointer<QWidget> pBox = WarningButton("PB_MBYes")->window();
    // Deletes the controller directly while its question is still unanswered. The box must follow,
    // and no shutdown may be requested on the way.
    delete m_pDialog.data();
    QTRY_VERIFY_WITH_TIMEOUT(!pBox, 10000);
    QCOMPARE(m_pRequests->shutDowns, 0);
}

// What the connection manager announces is what the player sees: one dialog
// while connecting, updated in place, gone when the manager says so or goes.
void TestNetworkDialog::connectionManagerDrivesTheDialog()
{
    // The manager gets no server addresses; the test emits its signals by hand and so decides what
    // is announced and when.
    auto* pManager = new CSocketManager(CSocketAddresses(QStringList()));
    NetworkDialogHost::Attach(pManager);
    QVERIFY(!NetworkDialogHost::DialogOf(pManager));

    emit pManager->signal_NetworkDialogShown(0, 6);
    // The dialog is there as soon as the emit returns, so the host handles the signal directly and
    // not through the event loop.
    m_pDialog = NetworkDialogHost::DialogOf(pManager);
    QVERIFY(m_pDialog);
    QVERIFY(m_pDialog->IsWindowVisible());
    QCOMPARE(Widget<QLabel>("LB_Attempts")->text(), QStringLiteral("attempt 1 of 6"));
    emit pManager->signal_NetworkDialogShown(1, 6);
    // The second report must reach the same controller; a new one for each attempt would make the
    // window flicker and lose its place.
    QCOMPARE(NetworkDialogHost::DialogOf(pManager), m_pDialog.data());
    QCOMPARE(Widget<QLabel>("LB_Attempts")->text(), QStringLiteral("attempt 2 of 6"));

    QPointer<CDynamicWidget> pWindow = m_pDialog->GetView()->GetDynamicWidget();
    emit pManager->signal_NetworkDialogClosed();
    // The host lets go of the dialog at once and hides its window, while the objects are deleted
    // later. The next signal is emitted in between, before the event loop has run.
    QVERIFY(!NetworkDialogHost::DialogOf(pManager));
    QVERIFY(!pWindow->isVisible());
    // Shown again before the old one is gone: a new dialog, which stays.
    emit pManager->signal_NetworkDialogShown(2, 6);
    QPointer<CNetworkDialogController> pSecond = NetworkDialogHost::DialogOf(pManager);
    QVERIFY(pSecond);
    QVERIFY(pSecond != m_pDialog);
    QTRY_VERIFY_WITH_TIMEOUT(!m_pDialog && !pWindow, 10000);
    // Checked again after the first dialog is gone: its late deletion must not clear or take along
    // the second one.
    QVERIFY(pSecond);
    QVERIFY(pSecond->IsWindowVisible());
    // From here on Widget() reads the second dialog, and cleanup() will remove it should a check
    // below fail.
    m_pDialog = pSecond;
    QCOMPARE(Widget<QLabel>("LB_Attempts")->text(), QStringLiteral("attempt 3 of 6"));

    // The failed state; then the manager goes and takes the dialog along.
    emit pManager->signal_NetworkDialogShown(6, 6);
    QCOMPARE(NetworkDialogHost::DialogOf(pManager), m_pDialog.data());
    QVERIFY(Widget<QPushButton>("PB_Retry")->isEnabled());
    // The pointer still referred to the first dialog's window, now null, and would have made the
    // last check pass too easily.
    pWindow = m_pDialog->GetView()->GetDynamicWidget();
    delete pManager;
    QTRY_VERIFY_WITH_TIMEOUT(!m_pDialog && !pWindow, 10000);
}

void TestNetworkDialog::logoFollowsTheBrand()
{
    // The steps are chained, so the first that fails ends the work and gives false. The file is
    // closed when the lambda returns, so its text is complete on disk before the brands are read.
    auto writeBrand = [](const QSize& size) {
        QImage logo(size, QImage::Format_ARGB32);
        logo.fill(Qt::darkGreen);
        QFile brand(Pathes::Brand() + QStringLiteral("/brand.xml"));
        return QDir().mkpath(Pathes::Brand()) && logo.save(Pathes::Brand() + QStringLiteral("/updater.png")) &&
               brand.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               brand.write("<?xml version='1.0'?><branddata version='1.0'>"
                           "<logo key='updater' src='updater.png'/></branddata>") > 0;
    };
    QVERIFY(writeBrand(QSize(40, 20)));
    // Drops the brand data held so far, so that the dialog opened next gets an instance made after
    // the files were written.
    CBrands::DestroyInstance();
    Open();
    auto* pLogo = Widget<QLabel>("LB_Logo");
    QVERIFY(pLogo);
    QCOMPARE(pLogo->pixmap(Qt::ReturnByValue).size(), QSize(40, 20));

    // A new logo shows with the next change of style.
    QVERIFY(writeBrand(QSize(60, 30)));
    QVERIFY(CBrands::GetInstance()->ReadBrands());
    CCssStyle style;
    // Calls the slot by name, as a change of style would. It gives false if the view has no slot
    // of that name and argument, and only a call that succeeded makes the size check below
    // meaningful.
    QVERIFY(QMetaObject::invokeMethod(m_pDialog->GetView(), "slot_CssChanged", Q_ARG(CCssStyle*, &style)));
    QCOMPARE(pLogo->pixmap(Qt::ReturnByValue).size(), QSize(60, 30));
    // The brand data of this test should not stay in the singleton for whatever runs after it.
    CBrands::DestroyInstance();
}

QTEST_MAIN(TestNetworkDialog)
#include "tst_networkdialog.moc"
