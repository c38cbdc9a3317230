// The queue of tables waiting for my decision: the earliest due table comes
// to the front, the next one follows when its turn ends or times out.
#include "CButton.h"
#include "CButtons.h"
#include "CChat.h"
#include "CChatController.h"
#include "CChatViewController.h"
#include "CDynamicWidget.h"
#include "CGameModel.h"
#include "CHandHistoryWindowController.h"
#include "CHandHistoryWindowViewController.h"
#include "CMessageBox.h"
#include "CMessageBoxController.h"
#include "CSettings.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CTablePopupManager.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"
#include "ChatWindowPlace.h"
#include "TurnRaise.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <limits>

namespace {

using Item = CTablePopupManager::PopupItem;

constexpr quint32 Start = 1000000;

// The top-level window a controller shows.
QWidget* WindowOf(CUiController* controller)
{
    CDynamicWidget* pWidget = controller && controller->GetView() ? controller->GetView()->GetDynamicWidget() : nullptr;
    return pWidget ? pWidget->window() : nullptr;
}

} // namespace

class TestTablePopups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_Env.IsValid()); }
    void init();
    void cleanup();

    void earliestComesFirst();
    void equalDueTimesKeepTheirOrder();
    void updatingTheCurrentTableQueuesItAgain();
    void removingAnUnknownTableChangesNothing();
    void overdueEntriesAreSkipped();
    void switchedOffRaisesNoWindow();
    void clearLeavesTheManagerIdle();
    void onlyExistingWindowsAreRaised();
    void timeoutEndsTheCurrentTable();
    void historyStaysInFrontOfItsTable_data();
    void historyStaysInFrontOfItsTable();
    void ownWindowsStayInFrontOfTheirTable_data();
    void ownWindowsStayInFrontOfTheirTable();
    void blocker_data();
    void blocker();
    void chatWindowPlace_data();
    void chatWindowPlace();
    void chatWindowClosesFromItsTable_data();
    void chatWindowClosesFromItsTable();
    void chatWindowSparesItsButtonAndKeepsThePlayersPlace();
    void waitsForWhatItMustNotCover_data();
    void waitsForWhatItMustNotCover();
    void waitsForTheClickInAnotherWindow_data();
    void waitsForTheClickInAnotherWindow();
    void waitingRaiseIsDropped_data();
    void waitingRaiseIsDropped();
    void turnTakesNoKeyboard();
    void timeoutInterval_data();
    void timeoutInterval();

private:
    CTablePopupManager* Popups() { return CTablePopupManager::GetInstance(); }
    // The table that became current after the pop-next timer, or 0.
    quint32 NextCurrent();

    CTableTestEnvironment m_Env;
    quint32 m_ulNow = Start;
    // Names a window for m_lstRaised: a table by its id, the rest as named here.
    quint32 NameOf(QWidget* window) const;

    // The windows that came to the front, in order: a table as its id, a
    // history as 100 + its table, others as named in m_hNames (0 unnamed).
    QList<quint32> m_lstRaised;
    QHash<QWidget*, quint32> m_hNames;
    // Windows for the tables 11 to 14.
    std::vector<std::unique_ptr<CTableFixture>> m_lstTables;
};

void TestTablePopups::init()
{
    m_ulNow = Start;
    Popups()->SetClock([this]() { return m_ulNow; });
    m_lstRaised.clear();
    m_hNames.clear();
    Popups()->SetRaiser([this](QWidget* window) { m_lstRaised << NameOf(window); });
    for (quint32 id = 11; id <= 14; ++id)
        m_lstTables.emplace_back(new CTableFixture(id));
}

quint32 TestTablePopups::NameOf(QWidget* window) const
{
    for (const auto& table : m_lstTables) {
        if (table->Window() && table->Window()->GetTopLevelWindow() == window)
            return table->TableID();
        if (CHandHistoryWindowController::IsExisting(table->TableID()) &&
            WindowOf(CHandHistoryWindowController::GetInstance(table->TableID())) == window)
            return 100 + table->TableID();
    }
    return m_hNames.value(window);
}

void TestTablePopups::cleanup()
{
    CHandHistoryWindowController::DestroyInstances();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_lstTables.clear();
    CTablePopupManager::DestroyInstance();
    CSettings::GetInstance()->SetDisableTablePopup(false, nullptr, false);
}

quint32 TestTablePopups::NextCurrent()
{
    // The pop-next timer runs on the next turn of the event loop.
    QCoreApplication::processEvents();
    return Popups()->GetCurrent().tableId;
}

void TestTablePopups::earliestComesFirst()
{
    Popups()->UpdateTable(11, Start + 100);
    Popups()->UpdateTable(12, Start + 90);
    QCOMPARE(Popups()->GetCurrent().tableId, 0u); // not before the next turn
    QCOMPARE(NextCurrent(), 12u);
    QCOMPARE(Popups()->GetQueue(), (QList<Item>{{11, Start + 100}}));
    Popups()->UpdateTable(12, 0); // my move at 12
    QCOMPARE(Popups()->GetCurrent().tableId, 0u);
    QCOMPARE(NextCurrent(), 11u);
    QVERIFY(Popups()->GetQueue().isEmpty());
    QCOMPARE(m_lstRaised, (QList<quint32>{12, 11}));
    Popups()->UpdateTable(11, 0);
    QCOMPARE(NextCurrent(), 0u);
    QVERIFY(!Popups()->GetTimeoutTimer().isActive());
}

void TestTablePopups::equalDueTimesKeepTheirOrder()
{
    Popups()->UpdateTable(13, Start + 50);
    Popups()->UpdateTable(11, Start + 50);
    Popups()->UpdateTable(12, Start + 20);
    Popups()->UpdateTable(14, Start + 50);
    QCOMPARE(Popups()->GetQueue(),
             (QList<Item>{{12, Start + 20}, {13, Start + 50}, {11, Start + 50}, {14, Start + 50}}));
    QCOMPARE(NextCurrent(), 12u);
    Popups()->UpdateTable(12, 0);
    QCOMPARE(NextCurrent(), 13u);
}

void TestTablePopups::updatingTheCurrentTableQueuesItAgain()
{
    Popups()->UpdateTable(11, Start + 10);
    Popups()->UpdateTable(12, Start + 30);
    QCOMPARE(NextCurrent(), 11u);
    // A new turn at 11, later than 12's.
    Popups()->UpdateTable(11, Start + 60);
    QCOMPARE(Popups()->GetQueue(), (QList<Item>{{12, Start + 30}, {11, Start + 60}}));
    QCOMPARE(NextCurrent(), 12u);
    // And an earlier one: 11 again.
    Popups()->UpdateTable(12, Start + 90);
    QCOMPARE(NextCurrent(), 11u);
    QCOMPARE(Popups()->GetCurrent().dueTime, Start + 60);
}

void TestTablePopups::removingAnUnknownTableChangesNothing()
{
    Popups()->UpdateTable(11, Start + 10);
    Popups()->UpdateTable(12, Start + 20);
    QCOMPARE(NextCurrent(), 11u);
    Popups()->UpdateTable(14, 0);
    Popups()->UpdateTable(0, Start + 5); // no table 0
    QCOMPARE(Popups()->GetCurrent().tableId, 11u);
    QCOMPARE(Popups()->GetQueue(), (QList<Item>{{12, Start + 20}}));
}

void TestTablePopups::overdueEntriesAreSkipped()
{
    Popups()->UpdateTable(11, Start - 1); // already overdue: not queued
    QVERIFY(Popups()->GetQueue().isEmpty());
    Popups()->UpdateTable(11, Start + 5);
    Popups()->UpdateTable(12, Start + 10);
    Popups()->UpdateTable(13, Start + 40);
    QCOMPARE(NextCurrent(), 11u);
    m_ulNow = Start + 20; // 12 passed while 11 was current
    Popups()->UpdateTable(11, 0);
    QCOMPARE(NextCurrent(), 13u);
    QVERIFY(Popups()->GetQueue().isEmpty());
}

void TestTablePopups::switchedOffRaisesNoWindow()
{
    CSettings::GetInstance()->SetDisableTablePopup(true, nullptr, false);
    Popups()->UpdateTable(11, Start + 10);
    Popups()->UpdateTable(12, Start + 20);
    QCOMPARE(NextCurrent(), 11u);
    Popups()->UpdateTable(11, 0);
    QCOMPARE(NextCurrent(), 12u);
    QVERIFY(m_lstRaised.isEmpty());
}

void TestTablePopups::clearLeavesTheManagerIdle()
{
    Popups()->UpdateTable(11, Start + 10);
    Popups()->UpdateTable(12, Start + 20);
    QCOMPARE(NextCurrent(), 11u);
    Popups()->Clear();
    QCOMPARE(Popups()->GetCurrent().tableId, 0u);
    QVERIFY(Popups()->GetQueue().isEmpty());
    QVERIFY(!Popups()->GetTimeoutTimer().isActive());
    QCOMPARE(NextCurrent(), 0u);
    Popups()->UpdateTable(13, Start + 30);
    QCOMPARE(NextCurrent(), 13u);
}

void TestTablePopups::onlyExistingWindowsAreRaised()
{
    Popups()->UpdateTable(77, Start + 10); // no window
    QCOMPARE(NextCurrent(), 77u);
    QVERIFY(m_lstRaised.isEmpty());
    QVERIFY(!CTableMainWindowController::IsExisting(77));
    // A window that goes away ends its turn.
    Popups()->UpdateTable(12, Start + 20);
    Popups()->UpdateTable(77, 0);
    QCOMPARE(NextCurrent(), 12u);
    m_lstTables.clear();
    QTRY_COMPARE_WITH_TIMEOUT(Popups()->GetCurrent().tableId, 0u, 10000);
}

void TestTablePopups::timeoutEndsTheCurrentTable()
{
    Popups()->UpdateTable(11, Start + 3);
    Popups()->UpdateTable(12, Start + 8);
    QCOMPARE(NextCurrent(), 11u);
    QVERIFY(Popups()->GetTimeoutTimer().isActive());
    QCOMPARE(Popups()->GetTimeoutTimer().interval(), 3 * 1000 + 5000);
    Popups()->slot_Timeout();
    QCOMPARE(NextCurrent(), 12u);
    QCOMPARE(Popups()->GetTimeoutTimer().interval(), 8 * 1000 + 5000);
}

void TestTablePopups::timeoutInterval_data()
{
    QTest::addColumn<quint32>("due");
    QTest::addColumn<quint32>("now");
    QTest::addColumn<int>("interval");
    QTest::newRow("due in 20 s") << Start + 20 << Start << 25000;
    QTest::newRow("due now") << Start << Start << 5000;
    QTest::newRow("overdue: at least the margin") << Start << Start + 30 << 5000;
    QTest::newRow("far future: within a timer's range")
        << quint32(0xFFFFFFFF) << 0u << std::numeric_limits<int>::max();
}

void TestTablePopups::timeoutInterval()
{
    QFETCH(quint32, due);
    QFETCH(quint32, now);
    QFETCH(int, interval);
    QCOMPARE(CTablePopupManager::TimeoutInterval(due, now), interval);
}

void TestTablePopups::historyStaysInFrontOfItsTable_data()
{
    // The table whose history window is open, and how it is open; raised
    // windows in order, a history as 100 + its table.
    QTest::addColumn<quint32>("historyOf");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QList<quint32>>("raised");
    QTest::newRow("its own history, shown") << 11u << "shown" << QList<quint32>{11, 111};
    QTest::newRow("its own history, hidden") << 11u << "hidden" << QList<quint32>{11};
    QTest::newRow("its own history, minimised") << 11u << "minimised" << QList<quint32>{11};
    QTest::newRow("another table's history") << 12u << "shown" << QList<quint32>{11};
}

void TestTablePopups::historyStaysInFrontOfItsTable()
{
    QFETCH(quint32, historyOf);
    QFETCH(QString, state);
    QFETCH(QList<quint32>, raised);
    CHandHistoryWindowController* history = CHandHistoryWindowController::GetInstance(historyOf);
    // Raised, never popped up with the keyboard.
    QSignalSpy popped(history, &CUiController::signal_PopupWindow);
    if (state != QLatin1String("hidden")) {
        history->ShowGameID(0);
        QVERIFY(history->IsWindowVisible());
    }
    if (state == QLatin1String("minimised")) {
        QWidget* form = history->GetWindowView()->GetDynamicWidget()->GetCurrentWidget();
        form->window()->showMinimized();
        QVERIFY(form->window()->isMinimized());
    }
    Popups()->UpdateTable(11, Start + 10);
    QCOMPARE(NextCurrent(), 11u);
    QCOMPARE(m_lstRaised, raised);
    QCOMPARE(popped.count(), 0);
}

void TestTablePopups::ownWindowsStayInFrontOfTheirTable_data()
{
    // The table's chat window, its own question, a dialog of another table
    // (not modal), and what goes up, in order: 11 the table, 211 its chat
    // window, 311 its question, 312 the other table's dialog. "moved": the
    // player drags the chat window over the table's action area.
    QTest::addColumn<QString>("chat");
    QTest::addColumn<bool>("question");
    QTest::addColumn<bool>("otherDialog");
    QTest::addColumn<QList<quint32>>("raised");
    QTest::newRow("the table alone") << "" << false << false << QList<quint32>{11};
    QTest::newRow("its chat window") << "open" << false << false << QList<quint32>{11, 211};
    QTest::newRow("its question, over its chat window") << "open" << true << false
                                                        << QList<quint32>{11, 211, 311};
    QTest::newRow("its chat window, moved over its action area") << "moved" << false << false
                                                                 << QList<quint32>{11, 211};
    QTest::newRow("another table's modeless dialog stays behind") << "" << false << true << QList<quint32>{11};
}

void TestTablePopups::ownWindowsStayInFrontOfTheirTable()
{
    QFETCH(QString, chat);
    QFETCH(bool, question);
    QFETCH(bool, otherDialog);
    QFETCH(QList<quint32>, raised);
    CTableFixture& table = *m_lstTables.front();
    QWidget* pTable = table.Window()->GetTopLevelWindow();
    QVERIFY(pTable);
    QPointer<QWidget> pChat;
    CTableDialogViewController* pScene = nullptr;
    if (!chat.isEmpty()) {
        // The scene opens the chat window as a window of the table's own.
        table.Dialog()->SetParentWidget(pTable);
        table.Window()->ShowWindow(true);
        pScene = table.Dialog()->GetViewController();
        QVERIFY(pScene);
        pScene->slot_ShowUiChat();
        SpinEventLoop();
        QVERIFY(pScene->GetChatWindow());
        pChat = WindowOf(pScene->GetChatWindow());
        QVERIFY(pChat && pChat != pTable && pChat->isVisible());
        m_hNames.insert(pChat, 211);
        const ChatWindowPlace::STable parts = pScene->ChatWindowTable();
        QVERIFY(!parts.keepClear.isEmpty() && parts.keepClear.first().isValid());
        // The table fills the test's screen: the window opens over the
        // table, off the action area.
        QVERIFY(!ChatWindowPlace::Covers(parts, pChat->frameGeometry()));
        if (chat == QLatin1String("moved")) {
            pChat->move(parts.keepClear.first().topLeft());
            QVERIFY(ChatWindowPlace::Covers(parts, pChat->frameGeometry()));
        }
    }
    QPointer<CMessageBox> pQuestion;
    if (question) {
        pQuestion = CMessageBox::YesNo(this, QStringLiteral("?"), QStringLiteral("?"), Qt::AlignCenter, pTable,
                                       Qt::WindowModal);
        m_hNames.insert(WindowOf(pQuestion->GetController()), 311);
    }
    std::unique_ptr<QDialog> pOther;
    if (otherDialog) {
        pOther.reset(new QDialog(m_lstTables.at(1)->Window()->GetTopLevelWindow()));
        pOther->show();
        m_hNames.insert(pOther.get(), 312);
    }
    Popups()->UpdateTable(11, Start + 10);
    QCOMPARE(NextCurrent(), 11u);
    QCOMPARE(m_lstRaised, raised);
    QVERIFY(!Popups()->GetBlocker());
    // What went up with its table lies off the own seat and the action area.
    if (pChat && raised.contains(211))
        QVERIFY(!ChatWindowPlace::Covers(pScene->ChatWindowTable(), pChat->frameGeometry()));
    delete pQuestion.data();
}

void TestTablePopups::chatWindowPlace_data()
{
    // A table, its Chat button, what the turn needs (own seat, action area),
    // the board, the table's buttons, the other players' seats, the empty
    // seats, where the player put the window (from the table's top-left)
    // and the screen's free area, for a 420 x 460 chat window that may get
    // as short as 220; where it goes (a null rectangle: wherever it hides
    // least) and what it spares: "all" of the table but the felt and the
    // empty seats, what the player "reads" (the button, the turn, the board
    // and the table's buttons), or the Chat button and the "turn".
    QTest::addColumn<QRect>("table");
    QTest::addColumn<QRect>("chatButton");
    QTest::addColumn<QList<QRect>>("keepClear");
    QTest::addColumn<QRect>("board");
    QTest::addColumn<QList<QRect>>("buttons");
    QTest::addColumn<QList<QRect>>("seats");
    QTest::addColumn<QList<QRect>>("emptySeats");
    QTest::addColumn<QPoint>("chosen");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<QString>("spared");
    const QRect wide(0, 0, 1280, 800);
    const QRect tall(0, 0, 1280, 1024);
    const QRect small(0, 0, 800, 550);
    // The small layout under a title bar: Leave Table and More at the top
    // left, the window icons at the top right, the Chat button lower left,
    // the board in the middle, the own seat at the middle of the foot, the
    // action buttons right of it, the other seats around.
    const QRect button(61, 505, 53, 22);
    const QList<QRect> turn{QRect(350, 458, 100, 45), QRect(455, 490, 335, 50)};
    const QRect board(244, 215, 262, 70);
    const QList<QRect> buttons{QRect(5, 27, 210, 26), QRect(660, 27, 135, 26)};
    const QList<QRect> seats{QRect(350, 60, 100, 45), QRect(620, 150, 100, 45), QRect(650, 300, 100, 45),
                             QRect(50, 300, 100, 45), QRect(80, 150, 100, 45)};
    const auto all = [](const QList<QRect>& rects, QPoint to) {
        QList<QRect> moved;
        for (const QRect& rect : rects)
            moved << rect.translated(to);
        return moved;
    };
    const QPoint none(-100000, 0);
    const auto row = [&](const char* name, QPoint at, QRect screen, QRect expected,
                         QString spared = QStringLiteral("all"), QPoint chosen = QPoint(-100000, 0),
                         int emptyFrom = 5) {
        QTest::newRow(name) << small.translated(at) << button.translated(at) << all(turn, at) << board.translated(at)
                            << all(buttons, at) << all(seats.mid(0, emptyFrom), at) << all(seats.mid(emptyFrom), at)
                            << chosen << screen << expected << spared;
    };
    const QSize size(420, 460);
    row("right of the table", QPoint(), wide, QRect(QPoint(800, 0), size));
    row("left of a table at the right", QPoint(460, 250), wide, QRect(QPoint(40, 250), size));
    row("right, held on the screen", QPoint(0, 400), wide, QRect(QPoint(800, 340), size));
    QTest::newRow("below a table as wide as the screen")
        << QRect(0, 0, 1024, 300) << QRect(37, 270, 68, 22) << QList<QRect>() << QRect() << QList<QRect>()
        << QList<QRect>() << QList<QRect>() << none << QRect(0, 0, 1024, 800) << QRect(QPoint(0, 300), size) << "all";
    QTest::newRow("above a table at the foot")
        << QRect(0, 460, 1024, 300) << QRect(37, 730, 68, 22) << QList<QRect>() << QRect() << QList<QRect>()
        << QList<QRect>() << QList<QRect>() << none << QRect(0, 0, 1024, 800) << QRect(QPoint(0, 0), size) << "all";
    // The table's default place, centred: no room beside it at 1280 x 1024,
    // 1280 x 800 or 1024 x 768 for the whole window.
    row("centred at 1280 x 1024", QPoint(240, 237), tall, QRect());
    row("centred at 1280 x 800", QPoint(240, 125), wide, QRect(), QStringLiteral("reads"));
    row("centred at 1280 x 800, the seats at the left empty", QPoint(240, 125), wide, QRect(), QStringLiteral("all"),
        none, 3);
    row("centred at 1024 x 768", QPoint(112, 109), QRect(0, 0, 1024, 768), QRect(), QStringLiteral("reads"));
    row("at the top left of 1024 x 768", QPoint(), QRect(0, 0, 1024, 768), QRect());
    row("the screen the table's size", QPoint(), QRect(0, 0, 800, 550), QRect(), QStringLiteral("turn"));
    // The large table on a screen of its size.
    QTest::newRow("the large table filling the screen")
        << QRect(0, 0, 1180, 800) << QRect(10, 755, 85, 35)
        << QList<QRect>{QRect(515, 605, 145, 115), QRect(675, 655, 495, 135)} << QRect(390, 290, 420, 110)
        << QList<QRect>{QRect(8, 27, 310, 38), QRect(1030, 27, 145, 38)}
        << QList<QRect>{QRect(20, 265, 160, 70), QRect(15, 485, 160, 70), QRect(510, 115, 160, 70),
                        QRect(1000, 265, 160, 70), QRect(1000, 485, 160, 70)}
        << QList<QRect>() << none << QRect(0, 0, 1180, 800) << QRect() << "reads";
    // Where the player put it: again there, whatever it covers, held on the
    // screen.
    row("where the player put it", QPoint(240, 237), tall, QRect(QPoint(250, 387), size), QString(), QPoint(10, 150));
    row("where the player put it, held on the screen", QPoint(240, 237), tall, QRect(QPoint(860, 564), size), QString(),
        QPoint(700, 500));
}

void TestTablePopups::chatWindowPlace()
{
    QFETCH(QRect, table);
    QFETCH(QRect, chatButton);
    QFETCH(QList<QRect>, keepClear);
    QFETCH(QRect, board);
    QFETCH(QList<QRect>, buttons);
    QFETCH(QList<QRect>, seats);
    QFETCH(QList<QRect>, emptySeats);
    QFETCH(QPoint, chosen);
    QFETCH(QRect, screen);
    QFETCH(QRect, expected);
    QFETCH(QString, spared);
    const ChatWindowPlace::STable parts{table, chatButton, keepClear, board, seats, buttons, emptySeats};
    const QSize size(420, 460);
    const int minHeight = 220;
    const QRect window = ChatWindowPlace::Place(
        parts, size, screen, chosen.x() > -100000 ? std::optional<QPoint>(chosen) : std::nullopt, minHeight);
    QVERIFY(screen.contains(window));
    QCOMPARE(window.width(), size.width());
    QVERIFY2(window.height() <= size.height() && window.height() >= minHeight,
             qPrintable(QString::number(window.height())));
    if (!expected.isNull())
        QCOMPARE(window, expected);
    if (spared.isEmpty())
        return;
    const auto over = [&window](const QList<QRect>& parts) {
        return std::any_of(parts.cbegin(), parts.cend(),
                           [&window](const QRect& part) { return part.intersects(window); });
    };
    QVERIFY2(!window.intersects(chatButton), "over the Chat button");
    QVERIFY2(!ChatWindowPlace::Covers(parts, window), "over the turn");
    if (spared == QLatin1String("turn"))
        return;
    QVERIFY2(!window.intersects(board), "over the board");
    QVERIFY2(!over(buttons), "over the table's buttons");
    if (spared == QLatin1String("reads"))
        return;
    QVERIFY2(!over(seats), "over a player");
}

void TestTablePopups::chatWindowClosesFromItsTable_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the table's Chat button") << "button";
    QTest::newRow("Escape in the window") << "escape";
    QTest::newRow("the window's close button") << "close";
}

void TestTablePopups::chatWindowClosesFromItsTable()
{
    QFETCH(QString, how);
    CTableFixture& table = *m_lstTables.front();
    QWidget* pTable = table.Window()->GetTopLevelWindow();
    table.Dialog()->SetParentWidget(pTable);
    table.Window()->ShowWindow(true);
    CTableDialogViewController* pScene = table.Dialog()->GetViewController();
    QVERIFY(pScene);
    QTRY_VERIFY(pScene->GetDockedChat());
    pScene->slot_ShowUiChat();
    // The docked chat goes on the next turn, and asks for the window again.
    SpinEventLoop();
    QVERIFY(pScene->GetChatWindow() && !pScene->GetDockedChat());
    QPointer<CChatController> pChat = pScene->GetChatWindow();
    QWidget* pWindow = WindowOf(pChat);
    QVERIFY(pWindow && pWindow->isVisible());
    // While the window is open the table still shows its Chat button, pressed.
    CButton* pButton = pScene->GetChatWindowButton();
    QVERIFY(pButton && pButton->IsVisible() && pButton->IsChecked());

    if (how == QLatin1String("button")) {
        pButton->Click();
    } else if (how == QLatin1String("escape")) {
        QApplication::setActiveWindow(pWindow);
        QTRY_COMPARE(QApplication::activeWindow(), pWindow);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : pWindow, Qt::Key_Escape);
    } else {
        pWindow->close();
    }
    // The window goes and the chat docks again, its button no longer pressed.
    QTRY_VERIFY(!pChat);
    QTRY_VERIFY(pScene->GetDockedChat());
    QVERIFY(!pScene->GetChatWindowButton());
}

void TestTablePopups::chatWindowSparesItsButtonAndKeepsThePlayersPlace()
{
    CTableFixture& table = *m_lstTables.front();
    QWidget* pTable = table.Window()->GetTopLevelWindow();
    table.Dialog()->SetParentWidget(pTable);
    table.Window()->ShowWindow(true);
    CTableDialogViewController* pScene = table.Dialog()->GetViewController();
    QVERIFY(pScene);
    QTRY_VERIFY(pScene->GetDockedChat());
    // The picture fitted to the shown window, as long before a player opens
    // the chat.
    QVERIFY(QTest::qWaitForWindowExposed(pTable));
    SpinEventLoop();
    const auto open = [pScene]() -> QWidget* {
        pScene->slot_ShowUiChat();
        SpinEventLoop();
        QWidget* pWindow = WindowOf(pScene->GetChatWindow());
        return pWindow && pWindow->isVisible() ? pWindow : nullptr;
    };
    const auto close = [pScene]() {
        QPointer<CChatController> pChat = pScene->GetChatWindow();
        pScene->GetChatWindowButton()->Click();
        QTRY_VERIFY(!pChat);
        QTRY_VERIFY(pScene->GetDockedChat());
    };
    const auto offset = [pTable](QWidget* pWindow) {
        return pWindow->frameGeometry().topLeft() - pTable->frameGeometry().topLeft();
    };
    // The table fills the test's screen: the window opens over it, but off
    // the pressed Chat button (the board has no room to spare here).
    QWidget* pWindow = open();
    QVERIFY(pWindow);
    const ChatWindowPlace::STable parts = pScene->ChatWindowTable();
    QVERIFY(parts.chatButton.isValid() && parts.board.isValid());
    QVERIFY(!pWindow->frameGeometry().intersects(parts.chatButton));
    // A click where the button shows reaches the button, not the window.
    QCOMPARE(QApplication::topLevelAt(parts.chatButton.center()), pTable);
    const QPoint placed = offset(pWindow);
    close();
    // Unmoved, it opens where it was placed.
    pWindow = open();
    QVERIFY(pWindow);
    QCOMPARE(offset(pWindow), placed);
    // The table moved while the window was open is no choice of a place for
    // it: back where it was, the table opens the window where it did.
    const QPoint tableAt = pTable->pos();
    pTable->move(tableAt - QPoint(40, 30));
    close();
    pTable->move(tableAt);
    pWindow = open();
    QVERIFY(pWindow);
    QCOMPARE(offset(pWindow), placed);
    // Nor is a nudge the moment it was placed (a window manager's answer).
    pWindow->move(pWindow->pos() + QPoint(3, 0));
    close();
    pWindow = open();
    QVERIFY(pWindow);
    QCOMPARE(offset(pWindow), placed);
    // Moved by the player, it opens there again, also after the table moved.
    QTRY_VERIFY_WITH_TIMEOUT(!pScene->IsChatWindowSettling(), CTableDialogViewController::ChatWindowSettleMs * 10);
    const QPoint chosen = placed == QPoint(100, 60) ? QPoint(120, 60) : QPoint(100, 60);
    pWindow->move(pTable->frameGeometry().topLeft() + chosen);
    close();
    pTable->move(pTable->pos() + QPoint(5, 7));
    pWindow = open();
    QVERIFY(pWindow);
    QCOMPARE(offset(pWindow), chosen);
    close();
}

void TestTablePopups::blocker_data()
{
    // What is open beside table A's window, and what A waits for.
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("waitsFor");
    QTest::newRow("nothing") << "" << "";
    QTest::newRow("a menu") << "menu" << "menu";
    QTest::newRow("a menu of its own") << "own menu" << "own menu";
    QTest::newRow("another table's modal dialog") << "other modal" << "other modal";
    QTest::newRow("another table's modeless dialog") << "other modeless" << "";
    QTest::newRow("another table's modal dialog, minimised") << "other modal minimised" << "";
    QTest::newRow("another table's modal dialog, hidden") << "other modal hidden" << "";
    QTest::newRow("a modal window of no table") << "lonely modal" << "lonely modal";
    QTest::newRow("its own modal dialog") << "own modal" << "";
    QTest::newRow("a modal dialog over its own modeless window") << "own nested modal" << "";
    QTest::newRow("its own and another table's modal dialogs") << "own modal,other modal" << "other modal";
    QTest::newRow("another table's menu drawn in its scene") << "other scene menu" << "other table";
    QTest::newRow("its own menu drawn in its scene") << "own scene menu" << "";
    QTest::newRow("a scene menu behind a modal dialog") << "other scene menu,lonely modal" << "lonely modal";
    QTest::newRow("a line typed in another table") << "other typing" << "other table";
    QTest::newRow("a line typed in another table's scene") << "other scene typing" << "other table";
    QTest::newRow("an empty line of another table has the keyboard") << "other empty line" << "";
    QTest::newRow("a read-only line of another table has the keyboard") << "other read-only line" << "";
    QTest::newRow("a line typed in its own chat window") << "own typing" << "";
    QTest::newRow("a line typed in its own scene") << "own scene typing" << "";
    QTest::newRow("a line typed in a window of no table") << "lonely typing" << "lonely typing";
    QTest::newRow("a line typed behind a modal dialog") << "other typing,lonely modal" << "lonely modal";
}

void TestTablePopups::blocker()
{
    QFETCH(QString, open);
    QFETCH(QString, waitsFor);
    QWidget tableA;
    QWidget tableB;
    tableA.show();
    tableB.show();
    QHash<QString, QWidget*> windows;
    // Children go with their parents; the rest goes at the end.
    QList<QPointer<QWidget>> owned;
    const auto cleanup = qScopeGuard([&owned]() {
        for (const QPointer<QWidget>& pWindow : owned)
            delete pWindow.data();
    });
    const auto make = [&](const QString& name, QWidget* parent, Qt::WindowModality modality) {
        owned << new QDialog(parent);
        QWidget* pWindow = owned.back();
        pWindow->setWindowModality(modality);
        windows.insert(name, pWindow);
        return pWindow;
    };
    QWidget* pPopup = nullptr;
    QWidget* pKeyboard = nullptr;
    QList<QWidget*> withOpenMenu;
    windows.insert(QStringLiteral("other table"), &tableB);
    // A line with text where the keys go: in a window, or in a scene drawn
    // in one.
    QGraphicsScene scene;
    const auto typeInto = [&](QWidget* window, bool inScene, const QString& text) {
        auto* pLine = new QLineEdit(text);
        if (inScene) {
            auto* pView = new QGraphicsView(&scene, window);
            QGraphicsProxyWidget* pProxy = scene.addWidget(pLine);
            pView->show();
            pProxy->setFocus();
            pKeyboard = pView;
        } else {
            pLine->setParent(window);
            pKeyboard = pLine;
        }
        return pLine;
    };
    const QStringList names = open.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        if (name.endsWith(QLatin1String("scene menu")))
            withOpenMenu << (name.startsWith(QLatin1String("own")) ? &tableA : &tableB);
        if (name == QLatin1String("menu") || name == QLatin1String("own menu")) {
            owned << new QMenu(name == QLatin1String("menu") ? &tableB : &tableA);
            pPopup = owned.back();
            windows.insert(name, pPopup);
        } else if (name == QLatin1String("other modeless")) {
            make(name, &tableB, Qt::NonModal)->show();
        } else if (name.startsWith(QLatin1String("other modal"))) {
            QWidget* pWindow = make(QStringLiteral("other modal"), &tableB, Qt::WindowModal);
            if (!name.endsWith(QLatin1String("hidden")))
                pWindow->show();
            if (name.endsWith(QLatin1String("minimised")))
                pWindow->showMinimized();
        } else if (name == QLatin1String("lonely modal")) {
            make(name, nullptr, Qt::ApplicationModal)->show();
        } else if (name == QLatin1String("own modal")) {
            make(name, &tableA, Qt::WindowModal)->show();
        } else if (name == QLatin1String("own nested modal")) {
            QWidget* pChat = make(QStringLiteral("chat"), &tableA, Qt::NonModal);
            pChat->show();
            make(name, pChat, Qt::WindowModal)->show();
        } else if (name == QLatin1String("other typing") || name == QLatin1String("other scene typing")) {
            typeInto(&tableB, name.contains(QLatin1String("scene")), QStringLiteral("hello "));
        } else if (name == QLatin1String("other empty line")) {
            typeInto(&tableB, false, QString());
        } else if (name == QLatin1String("other read-only line")) {
            typeInto(&tableB, false, QStringLiteral("hello "))->setReadOnly(true);
        } else if (name == QLatin1String("own typing")) {
            QWidget* pChat = make(QStringLiteral("chat"), &tableA, Qt::NonModal);
            pChat->show();
            typeInto(pChat, false, QStringLiteral("hello "));
        } else if (name == QLatin1String("own scene typing")) {
            typeInto(&tableA, true, QStringLiteral("hello "));
        } else if (name == QLatin1String("lonely typing")) {
            QWidget* pWindow = make(name, nullptr, Qt::NonModal);
            pWindow->show();
            typeInto(pWindow, false, QStringLiteral("hello "));
        }
    }
    QList<QWidget*> all{&tableB, &tableA};
    for (const QPointer<QWidget>& pWindow : owned)
        all << pWindow.data();
    QCOMPARE(TurnRaise::Blocker(&tableA, pPopup, all, withOpenMenu, pKeyboard), windows.value(waitsFor));
}

void TestTablePopups::waitsForWhatItMustNotCover_data()
{
    // What is open when table 11's turn comes, and how it goes away.
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("ending");
    QTest::newRow("a menu, closed") << "menu" << "close";
    QTest::newRow("another table's leave question, answered") << "question" << "answer";
    QTest::newRow("another table's modal dialog, closed") << "dialog" << "close";
    QTest::newRow("another table's modal dialog, deleted") << "dialog" << "delete";
    QTest::newRow("a modal dialog of no table, hidden") << "lonely" << "close";
    QTest::newRow("another table's more menu, closed by itself") << "more menu" << "auto-hide";
    QTest::newRow("a line typed in another table's chat window, sent") << "typing" << "send";
    QTest::newRow("a line typed in another table's chat window, emptied") << "typing" << "empty";
    QTest::newRow("a line typed in another table's chat window, left") << "typing" << "leave";
}

void TestTablePopups::waitsForWhatItMustNotCover()
{
    QFETCH(QString, open);
    QFETCH(QString, ending);
    CTableFixture& other = *m_lstTables.at(1);
    QWidget* pOther = other.Window()->GetTopLevelWindow();
    QPointer<QWidget> pBlocker;
    QPointer<CMessageBox> pQuestion;
    QPointer<CButtons> pButtons;
    QPointer<QLineEdit> pLine;
    QMenu menu;
    menu.addAction(QStringLiteral("Table options"));
    if (open == QLatin1String("typing")) {
        // Half a line typed in table 12's chat window, which has the keys.
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
        other.Dialog()->SetParentWidget(pOther);
        other.Window()->ShowWindow(true);
        CTableDialogViewController* pScene = other.Dialog()->GetViewController();
        QVERIFY(pScene);
        pScene->slot_ShowUiChat();
        QVERIFY(pScene->GetChatWindow());
        auto* pChatView = qobject_cast<CChatViewController*>(pScene->GetChatWindow()->GetView());
        pLine = pChatView ? pChatView->GetInput() : nullptr;
        QVERIFY(pLine && pLine->isEnabled());
        QApplication::setActiveWindow(pLine->window());
        pLine->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), pLine.data());
        QTest::keyClicks(pLine, QStringLiteral("hello "));
        pBlocker = pLine->window();
    } else if (open == QLatin1String("more menu")) {
        // Table 12's "more" menu, drawn in its scene.
        other.Dialog()->SetParentWidget(pOther);
        other.Window()->ShowWindow(true);
        CTableDialogViewController* pScene = other.Dialog()->GetViewController();
        QVERIFY(pScene);
        pButtons = pScene->findChild<CButtons*>();
        QVERIFY(pButtons);
        pButtons->SetMoreMenuVisible(true);
        QVERIFY(other.Window()->HasOpenSceneMenu());
        pBlocker = pOther;
    } else if (open == QLatin1String("menu")) {
        menu.popup(QPoint(10, 10));
        QTRY_COMPARE(QApplication::activePopupWidget(), &menu);
        pBlocker = &menu;
    } else if (open == QLatin1String("question")) {
        // Table 12's own leave question, as the player closes it seated.
        other.Model()->SetMyPlayer(2);
        other.Window()->Connected();
        other.Window()->SetTableInformationReceived(true);
        other.Window()->WindowCloseEvent();
        pQuestion = other.Window()->findChild<CMessageBox*>();
        QVERIFY(pQuestion && pQuestion->GetController());
        pBlocker = WindowOf(pQuestion->GetController());
    } else {
        pBlocker = new QDialog(open == QLatin1String("dialog") ? pOther : nullptr);
        pBlocker->setWindowModality(open == QLatin1String("dialog") ? Qt::WindowModal : Qt::ApplicationModal);
        pBlocker->show();
    }
    QVERIFY(pBlocker && pBlocker->isVisible());

    Popups()->UpdateTable(11, Start + 10);
    QCOMPARE(NextCurrent(), 11u);
    QVERIFY(m_lstRaised.isEmpty());
    QCOMPARE(Popups()->GetBlocker(), pBlocker.data());
    if (open == QLatin1String("menu"))
        QCOMPARE(QApplication::activePopupWidget(), &menu);
    SpinEventLoop();
    QVERIFY(m_lstRaised.isEmpty()); // still waiting

    if (open == QLatin1String("typing"))
        QVERIFY(pLine && pLine->window()->isVisible());
    if (ending == QLatin1String("auto-hide"))
        pButtons->slot_TimerAutoHide();
    else if (ending == QLatin1String("send"))
        QTest::keyClick(pLine, Qt::Key_Return);
    else if (ending == QLatin1String("empty"))
        pLine->clear();
    else if (ending == QLatin1String("leave"))
        pLine->clearFocus();
    else if (ending == QLatin1String("answer"))
        pQuestion->GetController()->slot_PushButtonClicked(QStringLiteral("PB_MBNo"));
    else if (ending == QLatin1String("delete"))
        delete pBlocker.data();
    else
        pBlocker->hide();
    QTRY_COMPARE(m_lstRaised, QList<quint32>{11});
    QVERIFY(!Popups()->GetBlocker());
    SpinEventLoop();
    QCOMPARE(m_lstRaised, QList<quint32>{11}); // once
    if (open == QLatin1String("typing")) {
        QVERIFY(pLine && pLine->text().isEmpty() == (ending != QLatin1String("leave")));
        CUserInfo::GetInstance()->SetLoggedIn(QString());
    }
    else if (open != QLatin1String("menu") && open != QLatin1String("more menu"))
        delete pBlocker.data();
}

void TestTablePopups::waitsForTheClickInAnotherWindow_data()
{
    // Where the player clicks or types just before table 11's turn, and
    // whether the table waits for the quiet moment after it.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("waits");
    QTest::newRow("a click in another table") << "other table" << "click" << true;
    QTest::newRow("a button held down in another table") << "other table" << "held" << true;
    QTest::newRow("a key in the lobby") << "lobby" << "key" << true;
    QTest::newRow("a click in its own window") << "own table" << "click" << false;
}

// A table that came forward under the pointer would take the click meant
// for the window beneath: a "Seat open" clicked became its Fold.
void TestTablePopups::waitsForTheClickInAnotherWindow()
{
    QFETCH(QString, where);
    QFETCH(QString, input);
    QFETCH(bool, waits);
    QWidget lobby;
    QWidget* pWindow = &lobby;
    if (where != QLatin1String("lobby")) {
        CTableMainWindowController* pTable = m_lstTables.at(where == QLatin1String("own table") ? 0 : 1)->Window();
        pTable->ShowWindow(true);
        pWindow = pTable->GetTopLevelWindow();
    }
    pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(pWindow));
    const QPoint at(20, 20);
    if (input == QLatin1String("key"))
        QTest::keyClick(pWindow, Qt::Key_A);
    else
        QTest::mousePress(pWindow, Qt::LeftButton, {}, at);
    if (input == QLatin1String("click"))
        QTest::mouseRelease(pWindow, Qt::LeftButton, {}, at);
    Popups()->UpdateTable(11, Start + 10);
    QCOMPARE(NextCurrent(), 11u);
    if (!waits) {
        QCOMPARE(m_lstRaised, QList<quint32>{11});
        return;
    }
    QVERIFY(m_lstRaised.isEmpty());
    QCOMPARE(Popups()->GetBlocker(), pWindow);
    if (input == QLatin1String("held")) {
        // Held past the quiet moment, the button still holds the table back:
        // nothing to wait for here but the time.
        QTest::qWait(CTablePopupManager::InputQuietMs * 2);
        QVERIFY(m_lstRaised.isEmpty());
        QTest::mouseRelease(pWindow, Qt::LeftButton, {}, at);
    }
    QElapsedTimer sinceDone;
    sinceDone.start();
    QTRY_COMPARE(m_lstRaised, QList<quint32>{11});
    // Not at the release: after the quiet moment.
    QVERIFY2(sinceDone.elapsed() >= CTablePopupManager::InputQuietMs / 2,
             qPrintable(QString::number(sinceDone.elapsed())));
    QVERIFY(!Popups()->GetBlocker());
}

void TestTablePopups::waitingRaiseIsDropped_data()
{
    // What happens to table 11 while it waits behind table 12's modal dialog.
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("its turn ends") << "turn ends";
    QTest::newRow("the queue is emptied") << "clear";
    QTest::newRow("its window closes") << "closed";
    QTest::newRow("its window closes and the table opens again") << "reopened";
}

void TestTablePopups::waitingRaiseIsDropped()
{
    QFETCH(QString, meanwhile);
    std::unique_ptr<QDialog> pDialog(new QDialog(m_lstTables.at(1)->Window()->GetTopLevelWindow()));
    pDialog->setWindowModality(Qt::WindowModal);
    pDialog->show();
    Popups()->UpdateTable(11, Start + 10);
    QCOMPARE(NextCurrent(), 11u);
    QCOMPARE(Popups()->GetBlocker(), pDialog.get());
    std::unique_ptr<CTableFixture> pReopened;
    if (meanwhile == QLatin1String("turn ends")) {
        Popups()->UpdateTable(11, 0);
    } else if (meanwhile == QLatin1String("clear")) {
        Popups()->Clear();
    } else if (meanwhile == QLatin1String("closed")) {
        m_lstTables.front().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        // The old window is on its way out when the new one comes.
        QPointer<CTableMainWindowController> pOld = m_lstTables.front()->Window();
        CTableMainWindowController::DestroyInstance(11);
        QVERIFY(pOld);
        pReopened.reset(new CTableFixture(11));
        QVERIFY(pReopened->Window() != pOld.data());
    }
    pDialog->hide();
    SpinEventLoop();
    QVERIFY(m_lstRaised.isEmpty());
    QVERIFY(!Popups()->GetBlocker());
}

// The turn puts the table and its history up while the player types in
// another window: the keyboard stays where it was, the history is not active.
void TestTablePopups::turnTakesNoKeyboard()
{
    Popups()->SetRaiser({}); // the real raise
    for (const auto& table : m_lstTables)
        table->Window()->ShowWindow(true);
    CHandHistoryWindowController* pHistory = CHandHistoryWindowController::GetInstance(11);
    pHistory->ShowGameID(0);
    QWidget* pHistoryWindow = WindowOf(pHistory);
    QVERIFY(pHistoryWindow && pHistoryWindow->isVisible());
    QWidget typing;
    QLineEdit* pLine = new QLineEdit(&typing);
    typing.show();
    typing.activateWindow();
    pLine->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&typing));
    QTest::keyClicks(pLine, QStringLiteral("raise to 4"));

    Popups()->UpdateTable(11, Start + 10);
    QCOMPARE(NextCurrent(), 11u);
    SpinEventLoop();
    QCOMPARE(QApplication::activeWindow(), &typing);
    QCOMPARE(QApplication::focusWidget(), pLine);
    QVERIFY(!pHistoryWindow->isActiveWindow());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00"));
    QCOMPARE(pLine->text(), QStringLiteral("raise to 400"));
}

QTEST_MAIN(TestTablePopups)
#include "tst_tablepopups.moc"
