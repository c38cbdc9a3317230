// The update window and its test driver: the animated bar, the percentage
// cycle, the starter's style sheet read again while the driver runs, and
// nothing left to fire once the window is closed.
#include "CTestInstallation.h"
#include "CUpdateDialog.h"
#include "DialogTestSupport.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Lets a QVariant carry the state, which is how the signal spy hands it back. It has to stand at
// global scope and before the first value<QTimeLine::State>() call.
Q_DECLARE_METATYPE(QTimeLine::State)

namespace {
// Finds the bar that shows the percentage; the busy bar beside it is PGB_Animation.
QProgressBar* Bar(const QWidget* pDialog)
{
    return pDialog->findChild<QProgressBar*>(QStringLiteral("PGB_Total"));
}

// Replaces the whole file and reports a short write as failure. The file is closed on return, so
// the full content is in place before a driver is asked to notice it.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
} // namespace

// All tests share one installation. Each creates its windows on the heap without a parent, since
// they delete themselves on close; cleanup() removes those still open.
class TestUpdateDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void windowAndText();
    void setPercentMovesTheAnimation_data();
    void setPercentMovesTheAnimation();
    void barReachesTheTarget();
    void driverCyclesTheSteps();
    void driverStepsOnItsOwn();
    void starterStyleSheetFollowsTheFile();
    void closingLeavesNothingToFire();

private:
    std::unique_ptr<CTestInstallation> m_pInstall;
};

void TestUpdateDialog::initTestCase()
{
    // The spy looks the argument type up by this name at run time, so it must be registered before
    // a spy is attached to stateChanged.
    qRegisterMetaType<QTimeLine::State>("QTimeLine::State");
    m_pInstall = DialogTestSupport::OpenEnglishInstallation();
    QVERIFY(m_pInstall);
    // Set before any window exists, because the window text is built from it.
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("productname"), QStringLiteral("Kestrova Room")));
    QFile::remove(Pathes::StarterStyleCss());
}

// The windows go before the style sheet, so no driver is still following the file when it is
// removed. The file is often absent, so the result is not checked.
void TestUpdateDialog::cleanup()
{
    for (QWidget* pWindow : QApplication::topLevelWidgets())
        delete pWindow;
    SpinEventLoop();
    QFile::remove(Pathes::StarterStyleCss());
}

void TestUpdateDialog::windowAndText()
{
    auto* pDialog = new CUpdateDialog(nullptr);
    QCOMPARE(pDialog->objectName(), QStringLiteral("W_Dialog"));
    // There was no call to show(): the constructor already displays the window.
    QVERIFY(pDialog->isVisible());
    QVERIFY(pDialog->testAttribute(Qt::WA_DeleteOnClose));
    // The mask strips the window type bits, leaving only the hints to compare.
    QCOMPARE(pDialog->windowFlags() & ~Qt::WindowType_Mask, Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The shipped English text with the configured product name.
    const QString expected = QStringLiteral("Updating Kestrova Room, please wait.");
    QCOMPARE(pDialog->windowTitle(), expected);
    QCOMPARE(pDialog->findChild<QLabel*>(QStringLiteral("LB_CurrentUpdateValue"))->text(), expected);
    // 100 units per percent, so the bar can move in steps finer than one percent.
    QCOMPARE(Bar(pDialog)->maximum(), 10000);
    QVERIFY(Bar(pDialog)->isHidden());
    auto* pBusy = pDialog->findChild<QProgressBar*>(QStringLiteral("PGB_Animation"));
    // Equal limits of 0 put a Qt progress bar into its busy mode, without a percentage.
    QCOMPARE(pBusy->minimum(), 0);
    QCOMPARE(pBusy->maximum(), 0);
    QCOMPARE(pDialog->Animation().duration(), 500);
    QCOMPARE(pDialog->Animation().updateInterval(), 20);

    QPointer<CUpdateDialog> guard(pDialog);
    QVERIFY(pDialog->close());
    QTRY_VERIFY(!guard);
}

void TestUpdateDialog::setPercentMovesTheAnimation_data()
{
    QTest::addColumn<QList<int>>("percentages");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("startFrame");
    QTest::addColumn<int>("endFrame");
    QTest::addColumn<int>("starts");

    QTest::newRow("first 10 % from 0") << QList<int>{10} << true << true << 0 << 1000 << 1;
    // The second animation starts from the previous target, 10 * 100 = 1000, not from where the
    // bar has got to.
    QTest::newRow("a new one while running") << QList<int>{10, 30} << true << true << 1000 << 3000 << 1;
    // A negative value leaves the frame range as it was, so the next start still knows the last
    // target.
    QTest::newRow("negative hides and stops") << QList<int>{10, -1} << false << false << 0 << 1000 << 1;
    QTest::newRow("after hiding, from the last target")
        << QList<int>{10, -1, 50} << true << true << 1000 << 5000 << 2;
    // The animation's range is not limited to the bar's: 150 * 100 = 15000 exceeds the maximum of
    // 10000, which stays unchanged.
    QTest::newRow("above 100 passed on") << QList<int>{150} << true << true << 0 << 15000 << 1;
}

void TestUpdateDialog::setPercentMovesTheAnimation()
{
    QFETCH(QList<int>, percentages);
    QFETCH(bool, shown);
    QFETCH(bool, running);
    QFETCH(int, startFrame);
    QFETCH(int, endFrame);
    QFETCH(int, starts);

    auto* pDialog = new CUpdateDialog(nullptr);
    // Attached before the first SetPercent, so the first start is counted too.
    QSignalSpy states(&pDialog->Animation(), &QTimeLine::stateChanged);
    for (int percent : percentages)
        pDialog->SetPercent(percent);

    QCOMPARE(Bar(pDialog)->isVisible(), shown);
    QCOMPARE(pDialog->Animation().state() == QTimeLine::Running, running);
    QCOMPARE(pDialog->Animation().startFrame(), startFrame);
    QCOMPARE(pDialog->Animation().endFrame(), endFrame);
    QCOMPARE(Bar(pDialog)->maximum(), 10000);
    // The test has not run the event loop since, so the animation has not advanced and the bar
    // still stands at the start frame.
    if (shown)
        QCOMPARE(Bar(pDialog)->value(), startFrame);
    // A running animation is never started again.
    int started = 0;
    // Only changes to Running count. For 10, -1, 50 the states are Running, NotRunning, Running,
    // which makes two starts.
    for (const QList<QVariant>& args : states)
        started += args.at(0).value<QTimeLine::State>() == QTimeLine::Running ? 1 : 0;
    QCOMPARE(started, starts);
}

void TestUpdateDialog::barReachesTheTarget()
{
    auto* pDialog = new CUpdateDialog(nullptr);
    QSignalSpy frames(&pDialog->Animation(), &QTimeLine::frameChanged);
    pDialog->SetPercent(10);
    // The animation takes half a second; the limit only bounds the wait on a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(pDialog->Animation().state(), QTimeLine::NotRunning, 10000);
    QCOMPARE(Bar(pDialog)->value(), 1000);
    int last = 0;
    for (const QList<QVariant>& args : frames) {
        const int frame = args.at(0).toInt();
        // On the way up, frames may repeat or skip but must never fall back or pass the target.
        QVERIFY(frame >= last && frame <= 1000);
        last = frame;
    }
    // From 100 % back to 0: the bar runs down.
    pDialog->SetPercent(100);
    QTRY_COMPARE_WITH_TIMEOUT(Bar(pDialog)->value(), 10000, 10000);
    pDialog->SetPercent(0);
    // The last target, 100 * 100, becomes the start of the way down.
    QCOMPARE(pDialog->Animation().startFrame(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(Bar(pDialog)->value(), 0, 10000);
}

void TestUpdateDialog::driverCyclesTheSteps()
{
    auto* pDriver = new CUpdateDialogTest(nullptr);
    QList<int> seen{pDriver->Percentage()};
    // The slot is called directly and the event loop stays idle, so the driver's own timer cannot
    // add steps. Eleven calls give twelve values, enough to show 100 going to 0 and on to 10.
    for (int i = 0; i < 11; ++i) {
        pDriver->slot_UpdatePercent();
        seen << pDriver->Percentage();
    }
    QCOMPARE(seen, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0, 10}));
    // The last step, 10, has also reached the animation as 10 * 100.
    QCOMPARE(pDriver->Animation().endFrame(), 1000);
}

// Here the driver's timer does the stepping. A second step is awaited to show that the timer
// repeats.
void TestUpdateDialog::driverStepsOnItsOwn()
{
    auto* pDriver = new CUpdateDialogTest(nullptr);
    QCOMPARE(pDriver->Percentage(), 10);
    QTRY_COMPARE_WITH_TIMEOUT(pDriver->Percentage(), 20, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(pDriver->Percentage(), 30, 15000);
}

void TestUpdateDialog::starterStyleSheetFollowsTheFile()
{
    // The starter's sheet with an include beside it, as the brand ships it.
    const QString folder = QFileInfo(Pathes::StarterStyleCss()).path();
    QVERIFY(QDir().mkpath(folder));
    // Written before the sheet that includes it, so the include can be resolved on the first read.
    QVERIFY(WriteFile(folder + QStringLiteral("/colours.css"), "QWidget#W_Dialog { color: #123456; }\n"));
    QVERIFY(WriteFile(Pathes::StarterStyleCss(), "/* first */\n#include colours.css\nQLabel { margin: 1px; }\n"));

    QPointer<CUpdateDialogTest> pDriver = new CUpdateDialogTest(nullptr);
    // Checked without running the event loop, so the sheet is already read during construction,
    // with the include expanded and the comment dropped.
    QVERIFY(pDriver->styleSheet().contains(QStringLiteral("#123456")));
    QVERIFY(pDriver->styleSheet().contains(QStringLiteral("margin: 1px")));
    QVERIFY(!pDriver->styleSheet().contains(QStringLiteral("first")));

    QVERIFY(WriteFile(Pathes::StarterStyleCss(), "#include colours.css\nQLabel { margin: 7px; }\n"));
    QTRY_VERIFY_WITH_TIMEOUT(pDriver->styleSheet().contains(QStringLiteral("margin: 7px")), 15000);

    QVERIFY(QFile::remove(Pathes::StarterStyleCss()));
    // A missing file must clear the old style, not leave the last one in force.
    QTRY_VERIFY_WITH_TIMEOUT(pDriver->styleSheet().isEmpty(), 15000);
}

void TestUpdateDialog::closingLeavesNothingToFire()
{
    // Both drivers arm their 2 s step at the same moment; once the second
    // has stepped, the closed first one's would have run too.
    QPointer<CUpdateDialogTest> pClosed = new CUpdateDialogTest(nullptr);
    QPointer<CUpdateDialogTest> pProbe = new CUpdateDialogTest(nullptr);
    // Starts the animation as well, so both it and the step timer are pending when the window
    // closes.
    pClosed->SetPercent(50);
    QVERIFY(pClosed->close());
    QTRY_VERIFY(!pClosed);
    // By now the closed driver's step would have been due; a call into the deleted window would
    // show as a crash.
    QTRY_COMPARE_WITH_TIMEOUT(pProbe->Percentage(), 20, 15000);
    QVERIFY(pProbe);
}

// Supplies main() with a QApplication, which the widgets here need.
QTEST_MAIN(TestUpdateDialog)
#include "tst_updatedialog.moc"
