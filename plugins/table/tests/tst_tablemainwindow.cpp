// The table window's view: the connecting frame with logo, text and busy bar
// before the table information, the scene and the built title after it, the
// window's position slot, form changes and the scene's signals relayed to the
// window controller.
#include "CBrands.h"
#include "CDynamicWidget.h"
#include "CGameModel.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CTableMainWindowViewController.h"
#include "CThemeReloader.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"
#include "TableInformationPacket.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// A window of its own per case, gone (not only unregistered) afterwards.
struct SWindow
{
    // The controller comes from GetInstance(id), so a case can reach the same object by its id.
    // With show false the window is never shown, and a table information then leaves the scene
    // unbuilt until ShowWindow(true) or a direct request for it.
    explicit SWindow(quint32 id = 1001, bool show = true) : id(id), p(CTableMainWindowController::GetInstance(id))
    {
        if (show)
            p->ShowWindow(true);
    }
    ~SWindow() { Close(); }
    // May be called early by a case and again by the destructor: p is set to null at the end, so
    // the second call returns at once.
    void Close()
    {
        if (!p)
            return;
        // DestroyInstance() only takes the controller out of the registry and leaves its deletion
        // pending. No event loop runs between two statements of a case, so the pending deletions
        // are delivered by hand; with a null receiver this covers every object waiting, not just
        // this window.
        CTableMainWindowController::DestroyInstance(id);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        p = nullptr;
    }
    // Asked for anew on each call because a form change replaces the current widget. Pointers got
    // through Find() belong to the form of that moment and must be fetched again after a reload.
    QWidget* Form() const { return p->GetWindowView()->GetDynamicWidget()->GetCurrentWidget(); }
    template <typename T> T* Find(const char* name) const { return Form()->findChild<T*>(QLatin1String(name)); }
    QString Title() const { return p->GetWindowView()->GetDynamicWidget()->windowTitle(); }

    quint32 id;
    CTableMainWindowController* p;
};

} // namespace

// The cases share process-wide state: the logged-in user, the settings and the static
// TablePosIDList. Each window is a local of its case, and cleanup() puts the user and the position
// setting back; the slot list is not reset there, so cases that depend on it set it first.
class TestTableMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void connectingBeforeTableInformation();
    void titleAndSceneAfterTableInformation_data();
    void titleAndSceneAfterTableInformation();
    void nullModelBringsTheConnectingFrameBack();
    void hiddenWindowBuildsTheSceneWhenShown();
    void formChangeKeepsTheScene();
    void positionSlots();
    void positionSlotsOff();
    void positionSlotsOfAReopenedTable();
    void sceneSignalsReachTheWindow();
    void refreshedTableKeepsItsTurn_data();
    void refreshedTableKeepsItsTurn();
    void seatClicks_data();
    void seatClicks();

private:
    // A plain member, so it is built with the test object, after the application object that
    // QTEST_MAIN creates, and outlives every case.
    CTableTestEnvironment m_Env;
};

void TestTableMainWindow::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip all the cases, so none of them runs in a
    // broken environment.
    QVERIFY(m_Env.IsValid());
}

// Qt Test calls this after every case and every data row, failed ones too. The case's local
// windows are already destroyed by then, so a window opened with position storing on also closes
// with it on and can free its slot.
void TestTableMainWindow::cleanup()
{
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CSettings::GetInstance()->SetStoreTablePos(false, nullptr, false);
}

void TestTableMainWindow::connectingBeforeTableInformation()
{
    SWindow window;
    QVERIFY(window.Form());
    auto* pConnecting = window.Find<QFrame>("F_Connecting");
    auto* pTableView = window.Find<QFrame>("F_TableView");
    auto* pLogo = window.Find<QLabel>("LB_Logo");
    auto* pText = window.Find<QLabel>("LB_Connecting");
    auto* pBusy = window.Find<QProgressBar>("PGB_Connecting");
    QVERIFY(pConnecting && pTableView && pLogo && pText && pBusy);
    // isHidden() tells whether the widget itself was hidden, whatever its parents' state, so these
    // checks don't depend on the window really being on screen.
    QVERIFY(!pConnecting->isHidden());
    QVERIFY(pTableView->isHidden());
    QCOMPARE(pText->text(), QStringLiteral("Connecting to table 1001..."));
    // A busy bar without text.
    QCOMPARE(pBusy->minimum(), 0);
    QCOMPARE(pBusy->maximum(), 0);
    QVERIFY(!pBusy->isTextVisible());
    const QPixmap logo = CBrands::GetInstance()->GetLogoTableConnect(1.0, 1.0);
    // A null pixmap measures 0 x 0, so without this check a missing logo and a label without a
    // picture would agree in the size comparison below.
    QVERIFY(!logo.isNull());
    QVERIFY(!pLogo->isHidden());
    QCOMPARE(pLogo->size(), logo.size());
    QCOMPARE(pLogo->pixmap(Qt::ReturnByValue).size(), logo.size());
    QVERIFY(!window.p->GetTableDialogController());
    QCOMPARE(window.Title(), QStringLiteral("Refreshing the table information."));
    // Asking for the table information keeps that title.
    window.p->Connected();
    QCOMPARE(window.Title(), QStringLiteral("Refreshing the table information."));
}

void TestTableMainWindow::titleAndSceneAfterTableInformation_data()
{
    QTest::addColumn<QByteArray>("game");
    QTest::addColumn<char>("limit");
    QTest::addColumn<quint8>("seats");
    QTest::addColumn<QString>("title");
    QTest::newRow("no-limit hold'em")
        << QByteArray("HOLD") << 'N' << quint8(6)
        << QStringLiteral("6 - Golden Table (1001) - NL Hold'em - Blinds $0.50/$1 - [ very good connection ]");
    QTest::newRow("pot-limit omaha, ten seats")
        << QByteArray("OMNM") << 'P' << quint8(10)
        << QStringLiteral("10 - Golden Table (1001) - PL Omaha - Blinds $0.50/$1 - [ very good connection ]");
}

void TestTableMainWindow::titleAndSceneAfterTableInformation()
{
    QFETCH(QByteArray, game);
    QFETCH(char, limit);
    QFETCH(quint8, seats);
    QFETCH(QString, title);
    // The second table stays hidden: its scene waits for the window.
    const bool shown = seats == 6;
    SWindow window(1001, shown);
    STableInformationSpec spec;
    spec.gameCode = game;
    spec.limitType = limit;
    spec.seatCount = seats;
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(spec)));

    CTableDialogController* pDialog = window.p->GetTableDialogController();
    QVERIFY(pDialog);
    QCOMPARE(pDialog->GetGameModel(), window.p->GetGameModel());
    // The dialog controller exists in both rows; only its view controller depends on the window
    // having been shown.
    QCOMPARE(pDialog->HasViewController(), shown);
    if (shown) {
        CTableCustomView* pView = pDialog->GetViewController()->GetView();
        QVERIFY(pView);
        auto* pTableView = window.Find<QFrame>("F_TableView");
        QCOMPARE(pView->parentWidget(), pTableView);
        QVERIFY(!pTableView->isHidden());
        QVERIFY(window.Find<QFrame>("F_Connecting")->isHidden());
        QCOMPARE(pDialog->GetWidget(), pTableView);
    }
    // A table information counts as a good connection until round trips say
    // otherwise; only the connection part changes.
    const QString expected = title;
    // replace() changes the string it is called on, hence the copy of the expected title. Here "[
    // very good connection ]" becomes "[ good connection ]", and the rest must match to the
    // letter.
    QCOMPARE(window.Title(), QString(expected).replace(QStringLiteral("very good"), QStringLiteral("good")));
    // Two round trips of 100 are enough to lift the title from "good" to "very good".
    window.p->AddRoundTripTime(100);
    window.p->AddRoundTripTime(100);
    QCOMPARE(window.Title(), expected);
    window.p->Disconnected();
    QCOMPARE(window.Title(),
             QString(expected).replace(QStringLiteral("very good connection"), QStringLiteral("disconnected")));
}

void TestTableMainWindow::nullModelBringsTheConnectingFrameBack()
{
    SWindow window;
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(STableInformationSpec())));
    // A QPointer turns null when its object is deleted, which is how the case sees below that the
    // controller is really gone and not merely detached.
    QPointer<CTableDialogController> pDialog = window.p->GetTableDialogController();
    QVERIFY(pDialog);
    // A second table information gives the same scene the new model.
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(STableInformationSpec())));
    QCOMPARE(window.p->GetTableDialogController(), pDialog.data());
    QCOMPARE(pDialog->GetGameModel(), window.p->GetGameModel());

    // No events are processed between this call and the next check, so the controller has to be
    // deleted within SetGameModel() itself, not by a later event.
    window.p->GetWindowView()->SetGameModel(nullptr);
    QVERIFY(!pDialog);
    QVERIFY(!window.p->GetTableDialogController());
    QVERIFY(!window.Find<QFrame>("F_Connecting")->isHidden());
    QVERIFY(window.Find<QFrame>("F_TableView")->isHidden());
}

void TestTableMainWindow::hiddenWindowBuildsTheSceneWhenShown()
{
    SWindow window(1001, false);
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(STableInformationSpec())));
    CTableDialogController* pDialog = window.p->GetTableDialogController();
    QVERIFY(pDialog);
    // The hidden window already hands the model to the dialog controller, which keeps it so that
    // the view controller made by ShowWindow() can start with it.
    QVERIFY(pDialog->GetGameModel());
    QVERIFY(!pDialog->HasViewController());
    window.p->ShowWindow(true);
    QVERIFY(pDialog->HasViewController());
    QCOMPARE(pDialog->GetViewController()->GetView()->parentWidget(), window.Find<QFrame>("F_TableView"));
    QCOMPARE(pDialog->GetViewController()->GetGameModel(), window.p->GetGameModel());
}

void TestTableMainWindow::formChangeKeepsTheScene()
{
    SWindow window;
    // With a QPointer the comparison below stays sound even if the old form is deleted: the
    // pointer becomes null, whereas a raw address could be reused by the new form.
    QPointer<QWidget> pOldForm = window.Form();
    // Before the table information the new form shows the connecting frame.
    emit CThemeReloader::GetInstance()->signal_ReloadUi();
    // The new form is awaited with the event loop running, for up to ten seconds, because the
    // reload need not be finished when the signal returns.
    QTRY_VERIFY_WITH_TIMEOUT(window.Form() != pOldForm, 10000);
    QVERIFY(!window.Find<QFrame>("F_Connecting")->isHidden());
    QCOMPARE(window.Find<QLabel>("LB_Connecting")->text(), QStringLiteral("Connecting to table 1001..."));
    QVERIFY(!window.Find<QLabel>("LB_Logo")->pixmap(Qt::ReturnByValue).isNull());

    QVERIFY(window.p->ProcessPacket(BuildTableInformation(STableInformationSpec())));
    // The view must move from the old form to the new one. If it stayed a child of the old form it
    // would be deleted along with it, and this pointer would be null after the event loop has run.
    QPointer<CTableCustomView> pView = window.p->GetTableDialogController()->GetViewController()->GetView();
    pOldForm = window.Form();
    emit CThemeReloader::GetInstance()->signal_ReloadUi();
    QTRY_VERIFY_WITH_TIMEOUT(window.Form() != pOldForm, 10000);
    SpinEventLoop();
    QVERIFY(pView);
    QCOMPARE(pView->parentWidget(), window.Find<QFrame>("F_TableView"));
    QVERIFY(!window.Find<QFrame>("F_TableView")->isHidden());
    QVERIFY(window.Find<QFrame>("F_Connecting")->isHidden());
}

void TestTableMainWindow::positionSlots()
{
    CSettings::GetInstance()->SetStoreTablePos(true, nullptr, false);
    // The list is static and may hold entries of earlier cases, so the slot numbers below hold
    // only from an empty list.
    CTableMainWindowViewController::TablePosIDList.clear();
    // Held by pointer so that the middle window can be closed while its neighbours stay open.
    auto first = std::make_unique<SWindow>(501);
    auto second = std::make_unique<SWindow>(502);
    auto third = std::make_unique<SWindow>(503);
    QCOMPARE(first->p->GetWindowView()->GetPositionSlot(), 0);
    QCOMPARE(second->p->GetWindowView()->GetPositionSlot(), 1);
    QCOMPARE(third->p->GetWindowView()->GetPositionSlot(), 2);
    QCOMPARE(third->p->GetWindowView()->GetWindowName(), QStringLiteral("pokertable_2"));
    second.reset();
    // A slot is an index into the list. Closing 502 writes 0 at index 1 instead of removing the
    // entry, which would shift 503 from slot 2 to 1. Table 504 then fills that gap, giving 501,
    // 504, 503.
    QCOMPARE(CTableMainWindowViewController::TablePosIDList, (QList<int>{501, 0, 503}));
    SWindow fourth(504);
    QCOMPARE(fourth.p->GetWindowView()->GetPositionSlot(), 1);
    // A table still in the list takes its old slot again.
    CTableMainWindowViewController::TablePosIDList.append(777);
    SWindow again(777);
    QCOMPARE(again.p->GetWindowView()->GetPositionSlot(), 3);
    QCOMPARE(CTableMainWindowViewController::TablePosIDList.size(), 4);
}

// A table reopened before its old window is deleted gets a slot of its own;
// the old window frees only the slot it holds.
void TestTableMainWindow::positionSlotsOfAReopenedTable()
{
    CSettings::GetInstance()->SetStoreTablePos(true, nullptr, false);
    CTableMainWindowViewController::TablePosIDList.clear();
    // Taken from GetInstance() rather than through SWindow, whose Close() would deliver the
    // pending deletion at once and leave no time with both windows alive.
    QPointer<CTableMainWindowController> pOld = CTableMainWindowController::GetInstance(701);
    QCOMPARE(pOld->GetWindowView()->GetPositionSlot(), 0);
    CTableMainWindowController::DestroyInstance(701);
    SWindow reopened(701);
    // Shows that the old controller is still alive while the new one has its slot. Unlike an entry
    // without a window, index 0 is in use here, so the same id is added again at index 1.
    QVERIFY(pOld);
    QCOMPARE(reopened.p->GetWindowView()->GetPositionSlot(), 1);
    QCOMPARE(CTableMainWindowViewController::TablePosIDList, (QList<int>{701, 701}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!pOld);
    QCOMPARE(CTableMainWindowViewController::TablePosIDList, (QList<int>{0, 701}));
    // A third window takes the freed slot, never the one still held.
    SWindow third(702);
    QCOMPARE(third.p->GetWindowView()->GetPositionSlot(), 0);
    QCOMPARE(CTableMainWindowViewController::TablePosIDList, (QList<int>{702, 701}));
}

void TestTableMainWindow::positionSlotsOff()
{
    // Storing positions is off here, as cleanup() leaves it. The list offers a free slot at index
    // 0, and the window must neither take it nor, holding slot -1, change anything when it closes.
    CTableMainWindowViewController::TablePosIDList = {0, 42};
    SWindow window(601);
    QCOMPARE(window.p->GetWindowView()->GetPositionSlot(), -1);
    QVERIFY(window.p->GetWindowView()->GetWindowName().isEmpty());
    window.Close();
    QCOMPARE(CTableMainWindowViewController::TablePosIDList, (QList<int>{0, 42}));
}

void TestTableMainWindow::sceneSignalsReachTheWindow()
{
    SWindow window(1001, false);
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(STableInformationSpec())));
    // The window was never shown, so it is this request, not ShowWindow(), that has to provide the
    // scene.
    CTableDialogViewController* pScene = window.p->GetTableDialogController()->GetViewController();
    QSignalSpy sent(window.p, &CTableMainWindowController::signal_SendToServer);
    QSignalSpy rotated(pScene, &CTableDialogViewController::signal_TableRotationChanged);

    // Seat 1 is free and the user sits nowhere: a take-seat request.
    emit pScene->signal_PlayerAreaClicked(1);
    QCOMPARE(sent.count(), 1);
    // The bytes are "TMSG", the table id 1001 (0x3E9) as four bytes with the lowest first, "RQTS"
    // and the seat 1: 4 + 4 + 4 + 1 = 13. The length is given because the text would otherwise end
    // at the first zero byte of the id.
    QCOMPARE(sent.at(0).at(3).toByteArray(), QByteArray("TMSG\xe9\x03\0\0RQTS\x01", 13));
    QVERIFY(sent.at(0).at(4).toBool());

    // The scene's leave button closes the window like its close box: not
    // seated, the leave request goes and the window stays.
    sent.clear();
    emit pScene->signal_LeaveTable();
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(3).toByteArray(), QByteArray("RQTD\xe9\x03\0\0PCTB", 12));
    QVERIFY(CTableMainWindowController::IsExisting(1001));

    // A turn of the table reaches the scene.
    emit window.p->signal_TableRotationChanged();
    QCOMPARE(rotated.count(), 1);
}

// A table information for my same seat keeps the turn the table had; the
// scene is drawn for it at that turn, so no turn follows the drawing.
void TestTableMainWindow::refreshedTableKeepsItsTurn_data()
{
    QTest::addColumn<int>("turn");
    QTest::newRow("turned by the player") << 2;
    QTest::newRow("not turned") << 0;
}

void TestTableMainWindow::refreshedTableKeepsItsTurn()
{
    QFETCH(int, turn);
    // With this setting the first table information leaves the table at turn 0, as checked below,
    // so the turn set by the case is the only one.
    CSettings::GetInstance()->SetPreferredSeatIndex6(-1, nullptr, false);
    // The user must be known before the packet arrives, for the model finds my seat by it: bob
    // sits at seat 2 of the default table.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("bob"));
    SWindow window(1001, false);
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(STableInformationSpec())));
    QCOMPARE(window.p->GetGameModel()->GetMyPlayer(), quint8(2));
    QCOMPARE(window.p->GetGameModel()->GetTableRotation(), quint8(0));
    window.p->GetGameModel()->SetTableRotation(quint8(turn));
    // Created after SetTableRotation(), so that only signals caused by the second table
    // information are counted.
    QSignalSpy rotated(window.p, &CTableMainWindowController::signal_TableRotationChanged);
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(STableInformationSpec())));
    // The model is fetched again instead of being kept from before, since the second table
    // information may have replaced it.
    QCOMPARE(int(window.p->GetGameModel()->GetTableRotation()), turn);
    QCOMPARE(rotated.count(), 0);
}

// A request needs both a free seat and a user who sits nowhere. The second row breaks the first
// condition, the third row the second one, with bob already at another seat.
void TestTableMainWindow::seatClicks_data()
{
    QTest::addColumn<quint8>("seat");
    QTest::addColumn<QString>("me");
    QTest::addColumn<bool>("asks");
    QTest::newRow("free seat, not seated") << quint8(1) << QString() << true;
    QTest::newRow("taken seat") << quint8(0) << QString() << false;
    QTest::newRow("free seat while seated") << quint8(4) << QStringLiteral("bob") << false;
}

void TestTableMainWindow::seatClicks()
{
    QFETCH(quint8, seat);
    QFETCH(QString, me);
    QFETCH(bool, asks);
    if (!me.isEmpty())
        CUserInfo::GetInstance()->SetLoggedIn(me);
    SWindow window(1001, false);
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(STableInformationSpec())));
    CTableDialogController* pDialog = window.p->GetTableDialogController();
    QSignalSpy take(pDialog, &CTableDialogController::signal_TakeSeat);
    // The slot is called directly, so no scene is needed, and a signal it emits reaches the spy
    // before the call returns.
    pDialog->slot_PlayerAreaClicked(seat);
    QCOMPARE(take.count(), asks ? 1 : 0);
}

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// cases.
QTEST_MAIN(TestTableMainWindow)
#include "tst_tablemainwindow.moc"
