// The queue of tables waiting for my decision: the earliest due table comes
// to the front, the next one follows when its turn ends or times out.
#include "CDynamicWidget.h"
#include "CHandHistoryWindowController.h"
#include "CHandHistoryWindowViewController.h"
#include "CSettings.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CTablePopupManager.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {

using Item = CTablePopupManager::PopupItem;

constexpr quint32 Start = 1000000;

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
    void timeoutInterval_data();
    void timeoutInterval();

private:
    CTablePopupManager* Popups() { return CTablePopupManager::GetInstance(); }
    // The table that became current after the pop-next timer, or 0.
    quint32 NextCurrent();

    CTableTestEnvironment m_Env;
    quint32 m_ulNow = Start;
    // The tables whose window came to the front, in order.
    QList<quint32> m_lstRaised;
    // Windows for the tables 11 to 14.
    std::vector<std::unique_ptr<CTableFixture>> m_lstTables;
};

void TestTablePopups::init()
{
    m_ulNow = Start;
    Popups()->SetClock([this]() { return m_ulNow; });
    m_lstRaised.clear();
    for (quint32 id = 11; id <= 14; ++id) {
        m_lstTables.emplace_back(new CTableFixture(id));
        connect(m_lstTables.back()->Window(), &CUiController::signal_PopupWindow, this,
                [this, id]() { m_lstRaised << id; });
    }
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
    connect(history, &CUiController::signal_PopupWindow, this, [this, historyOf]() { m_lstRaised << 100 + historyOf; });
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
}

QTEST_MAIN(TestTablePopups)
#include "tst_tablepopups.moc"
