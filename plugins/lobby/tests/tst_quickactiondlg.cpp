// The quick-seat fallback dialog: its answers per type, the countdown on the
// casino clock, one answer per dialog, and the lobby's one-dialog-at-a-time
// path from "TQSF" to "OQER" and "JQWR".
#include "CCasinoTime.h"
#include "CLobbyDlgController.h"
#include "CPokerLobbyInterface.h"
#include "CQuickActionDlgController.h"
#include "CQuickActionDlgViewController.h"
#include "CUserInfo.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "SignalHelpers.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace LobbyTestSetup;
using Q = CQuickActionDlgController;

namespace {
// Every field gets a value that can be told apart from the others, and the multi-byte ones have no
// repeated byte, so a swapped field or a wrong byte order shows up in a comparison.
QuickSelection::QuickSelectionData Selection()
{
    QuickSelection::QuickSelectionData data;
    data.gameID = 0x0201;
    data.moneyTypeID = 4;
    data.limitID = 2;
    data.seaterID = 9;
    data.playerRating = 0xFE;
    data.stake = 0xF1E2D3C4;
    return data;
}
// The same selection as ten wire bytes, multi-byte numbers low byte first: gameID 0x0201 becomes
// 01 02, then 04, 02, 09 and fe for the single-byte fields, and stake 0xF1E2D3C4 becomes c4 d3 e2
// f1. fromHex() skips the spaces. Must be kept in step with Selection().
const QByteArray SelectionBytes = QByteArray::fromHex("01020402 09fe c4d3e2f1");

// Builds the failure event as 15 payload bytes: the four-letter tag, the ten selection bytes and
// one code byte. The tests below expect code 1 to give the waiting list dialog, 2 the one with
// both choices and 3 the new table dialog.
CEvent Tqsf(quint8 code)
{
    CEvent e("LOBB", "TQSF", 1, 0, QByteArray("TQSF") + SelectionBytes + char(code));
    e.origin = EEventOrigin::Server;
    return e;
}

// Gives null for a null dialog, a dialog without a view, or a widget that is absent or no push
// button, so a caller can check the result with QVERIFY before using it.
QPushButton* Button(Q* pDialog, const char* name)
{
    return pDialog && pDialog->GetQuickActionView()
               ? qobject_cast<QPushButton*>(pDialog->GetQuickActionView()->Widget(QLatin1String(name)))
               : nullptr;
}

// Unlike Button(), this dereferences the dialog and its view unchecked, so it needs a live dialog.
// A missing label gives an empty string, which then fails the text comparison.
QString CountdownText(Q* pDialog)
{
    auto* pLabel = qobject_cast<QLabel*>(pDialog->GetQuickActionView()->Widget(QStringLiteral("LB_Countdown")));
    return pLabel ? pLabel->text() : QString();
}

void Deleted()
{
    SpinEventLoop();
    // Qt holds back deleteLater() objects when events are merely processed at the loop level where
    // the deletion was requested. Asking for DeferredDelete by type forces them out, and the null
    // receiver covers all objects of this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class TestQuickActionDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void buttonsByType_data();
    void buttonsByType();
    void answers_data();
    void answers();
    void countdownAnswersCancel();
    void answersOnce_data();
    void answersOnce();
    void deletedInsideItsAnswer();
    void formWithoutButtons();

    void oneDialogAtATime();
    void closedByTitleBarSendsNothing();
    void failureToRequest_data();
    void failureToRequest();

private:
    // Opened once for the whole run; a test that needs a lobby calls Start(), and cleanup() stops
    // it again after each test, including one that left early on a failed check.
    CLobbyFixture m_Fixture;
};

void TestQuickActionDlg::initTestCase()
{
    QVERIFY(m_Fixture.Open());
    // QSignalSpy stores signal arguments as QVariant, so both types have to be registered before
    // the first spy is created.
    qRegisterMetaType<QuickSelection::QuickSelectionData>();
    qRegisterMetaType<QuickSelection::QuickActionDlgButtonType>();
}

void TestQuickActionDlg::init()
{
    // With ticking off, the tests move the clock themselves through IncreaseCurrentTime(), which
    // is what lets them count seconds exactly.
    CCasinoTime::GetInstance()->SetTicking(false);
}

void TestQuickActionDlg::cleanup()
{
    m_Fixture.Stop();
}

void TestQuickActionDlg::cleanupTestCase()
{
    m_Fixture.Close();
}

void TestQuickActionDlg::buttonsByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("openNewTable");
    QTest::addColumn<bool>("joinWL");
    QTest::newRow("open new table") << int(Q::QADT_OpenNewTable) << true << false;
    QTest::newRow("both") << int(Q::QADT_OpenNewTableOrJoinWL) << true << true;
    QTest::newRow("waiting list") << int(Q::QADT_JoinWL) << false << true;
}

void TestQuickActionDlg::buttonsByType()
{
    QFETCH(int, type);
    QFETCH(bool, openNewTable);
    QFETCH(bool, joinWL);
    QPointer<Q> pDialog = new Q(nullptr, Q::QuickActionDlgType(type), Selection());
    // isVisible() is true only when the window itself is shown, so the visibility checks below
    // mean nothing before this call.
    pDialog->ShowWindow(true);
    QVERIFY(Button(pDialog, "PB_Cancel"));
    QCOMPARE(Button(pDialog, "PB_OpenNewTable")->isVisible(), openNewTable);
    QCOMPARE(Button(pDialog, "PB_JoinWL")->isVisible(), joinWL);
    QVERIFY(Button(pDialog, "PB_Cancel")->isVisible());
    QCOMPARE(Button(pDialog, "PB_JoinWL")->text(), QStringLiteral("Join Waiting List"));
    QCOMPARE(Button(pDialog, "PB_OpenNewTable")->text(), QStringLiteral("Open New Table"));
    QCOMPARE(Button(pDialog, "PB_Cancel")->text(), QStringLiteral("Cancel"));
    // The seconds form from the first moment on.
    QCOMPARE(CountdownText(pDialog), QStringLiteral("Closes in 60 s"));
    QVERIFY(pDialog->GetCountDown().IsRunning());
    // No answer was given, so nothing has scheduled the dialog's deletion, and it has no parent to
    // do it.
    delete pDialog;
}

void TestQuickActionDlg::answers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("open new table") << "PB_OpenNewTable" << int(Q::QADBT_OpenNewTable);
    QTest::newRow("join waiting list") << "PB_JoinWL" << int(Q::QADBT_JoinWL);
    QTest::newRow("cancel") << "PB_Cancel" << int(Q::QADBT_Cancel);
}

void TestQuickActionDlg::answers()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    QPointer<Q> pDialog = new Q(nullptr, Q::QADT_OpenNewTableOrJoinWL, Selection());
    pDialog->ShowWindow(true);
    QSignalSpy answers(pDialog.data(), &Q::signal_QuickActionDlgButtonClicked);
    // click() emits synchronously, so the answer is already in the spy on the next line; only the
    // deletion waits for Deleted().
    Button(pDialog, button.toLatin1().constData())->click();
    QCOMPARE(answers.count(), 1);
    QCOMPARE(int(answers.first().at(0).value<QuickSelection::QuickActionDlgButtonType>()), answer);
    QVERIFY(answers.first().at(1).value<QuickSelection::QuickSelectionData>() == Selection());
    Deleted();
    QVERIFY(pDialog.isNull());
}

void TestQuickActionDlg::countdownAnswersCancel()
{
    QPointer<Q> pDialog = new Q(nullptr, Q::QADT_OpenNewTable, Selection());
    pDialog->ShowWindow(true);
    QSignalSpy answers(pDialog.data(), &Q::signal_QuickActionDlgButtonClicked);
    CCasinoTime::GetInstance()->IncreaseCurrentTime();
    QCOMPARE(CountdownText(pDialog), QStringLiteral("Closes in 59 s"));
    // One tick is already spent, so these 59 bring the total to 60 and the label from 59 to 0.
    for (int second = 1; second < 60; ++second)
        CCasinoTime::GetInstance()->IncreaseCurrentTime();
    QCOMPARE(CountdownText(pDialog), QStringLiteral("Closes in 0 s"));
    QCOMPARE(answers.count(), 0);
    // Zero seconds is still an open dialog; the 61st tick is the one that answers Cancel.
    CCasinoTime::GetInstance()->IncreaseCurrentTime();
    QCOMPARE(answers.count(), 1);
    QCOMPARE(int(answers.first().at(0).value<QuickSelection::QuickActionDlgButtonType>()), int(Q::QADBT_Cancel));
    QVERIFY(answers.first().at(1).value<QuickSelection::QuickSelectionData>() == Selection());
    // The dialog still exists here because its deletion is only pending, so further ticks could
    // reach it and must not produce a second answer.
    for (int second = 0; second < 5; ++second)
        CCasinoTime::GetInstance()->IncreaseCurrentTime();
    QCOMPARE(answers.count(), 1);
    Deleted();
    QVERIFY(pDialog.isNull());
}

// In each row the first action decides the answer and the second must be ignored, whichever of
// button and clock comes first.
void TestQuickActionDlg::answersOnce_data()
{
    QTest::addColumn<QStringList>("clicks"); // "tick" runs the clock out
    QTest::addColumn<int>("answer");
    QTest::newRow("click then time-out") << QStringList{"PB_JoinWL", "tick"} << int(Q::QADBT_JoinWL);
    QTest::newRow("time-out then click") << QStringList{"tick", "PB_OpenNewTable"} << int(Q::QADBT_Cancel);
    QTest::newRow("two clicks") << QStringList{"PB_OpenNewTable", "PB_JoinWL"} << int(Q::QADBT_OpenNewTable);
    QTest::newRow("cancel twice") << QStringList{"PB_Cancel", "PB_Cancel"} << int(Q::QADBT_Cancel);
}

void TestQuickActionDlg::answersOnce()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, answer);
    QPointer<Q> pDialog = new Q(nullptr, Q::QADT_OpenNewTableOrJoinWL, Selection());
    pDialog->ShowWindow(true);
    QSignalSpy answers(pDialog.data(), &Q::signal_QuickActionDlgButtonClicked);
    // All in one turn of the event loop, before the deletion can run.
    for (const QString& click : clicks) {
        if (click == QLatin1String("tick")) {
            // Counts 0 to 60 inclusive, that is 61 ticks: 60 to reach zero and one more to time
            // out.
            for (int second = 0; second <= 60; ++second)
                CCasinoTime::GetInstance()->IncreaseCurrentTime();
        } else {
            // Calls the slot directly instead of clicking, so the second answer reaches the dialog
            // whatever state its buttons are in by then.
            pDialog->slot_PushButtonClicked(click);
        }
    }
    QCOMPARE(answers.count(), 1);
    QCOMPARE(int(answers.first().at(0).value<QuickSelection::QuickActionDlgButtonType>()), answer);
    Deleted();
    QVERIFY(pDialog.isNull());
}

// A receiver may destroy the dialog while the signal is still being emitted, so the code that
// emits must not touch the dialog afterwards. Deleted() then checks that no leftover event answers
// a second time.
void TestQuickActionDlg::deletedInsideItsAnswer()
{
    QPointer<Q> pDialog = new Q(nullptr, Q::QADT_JoinWL, Selection());
    pDialog->ShowWindow(true);
    int answers = 0;
    connect(pDialog.data(), &Q::signal_QuickActionDlgButtonClicked, this, [&] {
        ++answers;
        delete pDialog.data();
    });
    Button(pDialog, "PB_JoinWL")->click();
    QVERIFY(pDialog.isNull());
    Deleted();
    QCOMPARE(answers, 1);
}

void TestQuickActionDlg::formWithoutButtons()
{
    // Commands for widgets the form lacks are dropped; unknown names answer
    // nothing.
    QPointer<Q> pDialog = new Q(nullptr, Q::QADT_JoinWL, Selection());
    QSignalSpy answers(pDialog.data(), &Q::signal_QuickActionDlgButtonClicked);
    // Differs from the real name only in case, so names have to match exactly.
    pDialog->slot_PushButtonClicked(QStringLiteral("pb_cancel"));
    pDialog->slot_PushButtonClicked(QStringLiteral("PB_Other"));
    pDialog->SetVisible(QStringLiteral("PB_Missing"), true);
    QCOMPARE(answers.count(), 0);
    QVERIFY(!pDialog->GetQuickActionView()->Widget(QStringLiteral("PB_Missing")));
    delete pDialog;
}

void TestQuickActionDlg::oneDialogAtATime()
{
    CPokerLobbyInterface& lobby = m_Fixture.Start();
    CLobbyDlgController* pDlg = lobby.GetDlgController();
    lobby.ReceiveEvent(Tqsf(1));
    // Arrives while the first dialog is open and is dropped: the type checked below is still the
    // one from code 1, not from code 3.
    lobby.ReceiveEvent(Tqsf(3));
    QPointer<Q> pFirst = pDlg->GetQuickActionDlg();
    QVERIFY(pFirst);
    QCOMPARE(pFirst->GetType(), Q::QADT_JoinWL);
    QVERIFY(pFirst->GetSelection() == Selection());
    int shown = 0;
    // Counts real windows as well, since the controller's pointer alone would not reveal a second
    // dialog left on screen.
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget);
        if (pWindow && pWindow->GetComponentName() == QLatin1String("quickactiondlg") && pWindow->isVisible())
            ++shown;
    }
    QCOMPARE(shown, 1);

    Button(pFirst, "PB_Cancel")->click();
    // Answered: the next failure opens a new one, even before the old one is gone.
    lobby.ReceiveEvent(Tqsf(3));
    QPointer<Q> pSecond = pDlg->GetQuickActionDlg();
    // The first dialog is still alive here, its deletion being pending, so the two addresses can
    // be compared reliably.
    QVERIFY(pSecond && pSecond != pFirst);
    QCOMPARE(pSecond->GetType(), Q::QADT_OpenNewTable);
    Deleted();
    QVERIFY(pFirst.isNull());
    // Deleting the answered dialog must not take its successor along.
    QVERIFY(pSecond);
}

void TestQuickActionDlg::closedByTitleBarSendsNothing()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("demo"));
    CPokerLobbyInterface& lobby = m_Fixture.Start();
    QSignalSpy sent(&lobby, &CPluginInterfaceFunctions::signal_SendEvent);
    lobby.ReceiveEvent(Tqsf(2));
    QPointer<Q> pDialog = lobby.GetDlgController()->GetQuickActionDlg();
    QVERIFY(pDialog);
    // close() on the window follows the same close event path as the title bar button, with none
    // of the dialog's own buttons involved.
    pDialog->GetQuickActionView()->GetDynamicWidget()->close();
    Deleted();
    QVERIFY(pDialog.isNull());
    QVERIFY(SentPackets(Events(sent)).isEmpty());
    // The controller has to let go of a dialog closed this way too, or this failure would open
    // nothing.
    lobby.ReceiveEvent(Tqsf(2));
    QVERIFY(lobby.GetDlgController()->GetQuickActionDlg());
}

void TestQuickActionDlg::failureToRequest_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("button"); // empty: the countdown runs out
    QTest::addColumn<QByteArray>("tag"); // empty: nothing goes
    QTest::newRow("new table") << 3 << "PB_OpenNewTable" << QByteArray("OQER");
    QTest::newRow("waiting list") << 1 << "PB_JoinWL" << QByteArray("JQWR");
    QTest::newRow("both, new table") << 2 << "PB_OpenNewTable" << QByteArray("OQER");
    QTest::newRow("both, waiting list") << 2 << "PB_JoinWL" << QByteArray("JQWR");
    QTest::newRow("cancel") << 2 << "PB_Cancel" << QByteArray();
    QTest::newRow("time-out") << 2 << QString() << QByteArray();
}

void TestQuickActionDlg::failureToRequest()
{
    QFETCH(int, code);
    QFETCH(QString, button);
    QFETCH(QByteArray, tag);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("demo"));
    CPokerLobbyInterface& lobby = m_Fixture.Start();
    QSignalSpy sent(&lobby, &CPluginInterfaceFunctions::signal_SendEvent);
    lobby.ReceiveEvent(Tqsf(quint8(code)));
    QPointer<Q> pDialog = lobby.GetDlgController()->GetQuickActionDlg();
    QVERIFY(pDialog);
    if (button.isEmpty()) {
        for (int second = 0; second <= 60; ++second)
            CCasinoTime::GetInstance()->IncreaseCurrentTime();
    } else {
        Button(pDialog, button.toLatin1().constData())->click();
    }
    // The dialog is gone before the request is checked, so sending must not depend on it staying
    // alive.
    Deleted();
    QVERIFY(pDialog.isNull());
    if (tag.isEmpty()) {
        // Gives a request that is sent late one more chance to appear before the list is taken as
        // empty.
        SpinEventLoop();
        QVERIFY(SentPackets(Events(sent)).isEmpty());
        return;
    }
    // The request need not be out yet, so this keeps the event loop running until it appears, for
    // at most five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(SentPackets(Events(sent)).size(), 1, 5000);
    const SSentPacket packet = SentPackets(Events(sent)).first();
    // The request returns the ten selection bytes unchanged behind its own tag and leaves out the
    // failure code: 14 bytes against the 15 received.
    QCOMPARE(packet.payload, tag + SelectionBytes);
    QCOMPARE(packet.group, QStringLiteral("LOBB"));
    QCOMPARE(packet.moduleID, 1);
}

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it for
// the test to link.
QTEST_MAIN(TestQuickActionDlg)
#include "tst_quickactiondlg.moc"
