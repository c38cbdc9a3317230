// The table windows' registry, connection state, packet chain gate, closing
// and the session statistics' bookkeeping.
#include "CGameModel.h"
#include "CStatisticsManager.h"
#include "CStatisticsModel.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "SignalHelpers.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Payloads sent by a window, as "GROUP target hex[ needlogin]".
QStringList Sent(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& a : spy)
        out << QStringLiteral("%1 %2 %3%4")
                   .arg(QString::fromLatin1(a.at(0).toByteArray()))
                   .arg(a.at(2).toUInt())
                   .arg(QString::fromLatin1(a.at(3).toByteArray().toHex()))
                   .arg(a.at(4).toBool() ? QStringLiteral(" needlogin") : QString());
    return out;
}

QString Hex(const QByteArray& b)
{
    return QString::fromLatin1(b.toHex());
}

QByteArray ButtonMove(quint32 tableId)
{
    return CTableFixture::TablePacket(tableId, "BTMV").U32(100).U8(2);
}

} // namespace

class TestTableWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_Env.IsValid()); }

    void registryDefersDeletion();
    void connectionQualityFromRoundTrips();
    void chainTakesNothingBeforeTableInformation();
    void closing_data();
    void closing();
    void takeSeatNeedsLogin();
    void statisticsMoveDeletesTheReplacedModel();

private:
    CTableTestEnvironment m_Env;
};

void TestTableWindows::registryDefersDeletion()
{
    QPointer<CTableMainWindowController> pWindow = CTableMainWindowController::GetInstance(3001);
    QCOMPARE(CTableMainWindowController::GetInstance(3001), pWindow.data());
    QVERIFY(CTableMainWindowController::IsExisting(3001));
    CTableMainWindowController::DestroyInstance(4004); // unknown: nothing
    CTableMainWindowController::DestroyInstance(3001);
    QVERIFY(!CTableMainWindowController::IsExisting(3001));
    QVERIFY(pWindow); // still alive inside this call
    QTRY_VERIFY_WITH_TIMEOUT(!pWindow, 2000);
}

void TestTableWindows::connectionQualityFromRoundTrips()
{
    CTableFixture table;
    CTableMainWindowController* pWindow = table.Window();
    QSignalSpy sent(pWindow, &CTableMainWindowController::signal_SendToServer);
    QCOMPARE(pWindow->GetConnectionKey(), QStringLiteral("DISCONNECTED"));
    pWindow->Connected();
    QVERIFY(pWindow->IsConnected());
    QCOMPARE(Sent(sent), QStringList{QStringLiteral("PKRT 1001 ") + Hex(QByteArray("TMSG\xe9\x03\0\0RQTI", 12))});
    QCOMPARE(pWindow->GetConnectionKey(), QStringLiteral("CONG")); // 5000
    pWindow->AddRoundTripTime(100);
    QCOMPARE(pWindow->GetConnectionKey(), QStringLiteral("CONG")); // 4100
    pWindow->AddRoundTripTime(100);
    QCOMPARE(pWindow->GetConnectionKey(), QStringLiteral("CONVG")); // 500
    pWindow->AddRoundTripTime(5000);
    QCOMPARE(pWindow->GetConnectionKey(), QStringLiteral("CONP")); // 5400
    pWindow->Disconnected();
    QCOMPARE(pWindow->GetConnectionKey(), QStringLiteral("DISCONNECTED"));
    QVERIFY(!pWindow->HasTableInformation());
}

void TestTableWindows::chainTakesNothingBeforeTableInformation()
{
    CTableFixture table;
    table.Model()->SetGameType(GlobalDefines::GT_HOLDEM);
    CTableMainWindowController* pWindow = table.Window();
    QVERIFY(!pWindow->ProcessPacket(ButtonMove(1001)));
    QVERIFY(pWindow->InstallGame(table.Model()));
    QVERIFY(pWindow->HasTableInformation());
    QVERIFY(pWindow->ProcessPacket(ButtonMove(1001)));
    QVERIFY(pWindow->ProcessPacket(ButtonMove(0)));
    QVERIFY(!pWindow->ProcessPacket(ButtonMove(1002)));
    QVERIFY(!pWindow->ProcessPacket(QByteArray("TMSG\xe9\x03", 6)));
    // Asking for the table information again closes the gate.
    pWindow->RequestTableInformation();
    QVERIFY(!pWindow->ProcessPacket(ButtonMove(1001)));
}

void TestTableWindows::closing_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("information");
    QTest::addColumn<quint8>("mySeat");
    QTest::addColumn<bool>("destroyed");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QStringList>("packets");
    const QString leave = QStringLiteral("PKRT 1001 ") + Hex(QByteArray("RQTD\xe9\x03\0\0PCTB", 12));
    QTest::newRow("unconnected closes at once") << false << true << quint8(255) << true << 0 << QStringList{};
    QTest::newRow("without table information closes at once")
        << true << false << quint8(2) << true << 0 << QStringList{};
    QTest::newRow("watching asks the server") << true << true << quint8(255) << false << 0 << QStringList{leave};
    QTest::newRow("seated asks the player first") << true << true << quint8(2) << false << 1 << QStringList{};
}

void TestTableWindows::closing()
{
    QFETCH(bool, connected);
    QFETCH(bool, information);
    QFETCH(quint8, mySeat);
    QFETCH(bool, destroyed);
    QFETCH(int, asked);
    QFETCH(QStringList, packets);
    CTableFixture table;
    table.Model()->SetMyPlayer(mySeat);
    CTableMainWindowController* pWindow = table.Window();
    if (connected)
        pWindow->Connected();
    pWindow->SetTableInformationReceived(information);
    QSignalSpy sent(pWindow, &CTableMainWindowController::signal_SendToServer);
    QSignalSpy ask(pWindow, &CTableMainWindowController::signal_AskLeaveTable);
    pWindow->WindowCloseEvent();
    QCOMPARE(CTableMainWindowController::IsExisting(1001), !destroyed);
    QCOMPARE(ask.count(), asked);
    QCOMPARE(Sent(sent), packets);
    if (asked) {
        pWindow->slot_LeaveConfirmed(false);
        QCOMPARE(sent.count(), 0);
        pWindow->slot_LeaveConfirmed(true);
        QCOMPARE(sent.count(), 1);
    }
}

void TestTableWindows::takeSeatNeedsLogin()
{
    CTableFixture table;
    QSignalSpy sent(table.Window(), &CTableMainWindowController::signal_SendToServer);
    table.Window()->RequestTakeSeat(4);
    table.Window()->RequestChangeAutoTopUp(7, 9);
    QCOMPARE(Sent(sent), (QStringList{QStringLiteral("PKRT 1001 ") + Hex(QByteArray("TMSG\xe9\x03\0\0RQTS\x04", 13))
                                          + QStringLiteral(" needlogin"),
                                      QStringLiteral("PKRT 1001 ")
                                          + Hex(QByteArray("TMSG\xe9\x03\0\0ATOP\x07\0\0\0\x09\0\0\0", 20))}));
}

void TestTableWindows::statisticsMoveDeletesTheReplacedModel()
{
    CStatisticsManager* pManager = CStatisticsManager::GetInstance();
    QPointer<CStatisticsModel> pOld = pManager->GetStatisticsModel(5);
    QPointer<CStatisticsModel> pReplaced = pManager->GetStatisticsModel(6);
    pManager->MoveStatisticsModel(6, 5);
    QVERIFY(!pReplaced);
    QCOMPARE(pManager->GetStatisticsModel(6), pOld.data());
    QVERIFY(!pManager->HasStatisticsModel(5));
    pManager->DeleteStatisticsModel(6);
    QVERIFY(!pOld);
    CStatisticsManager::DestroyInstance();
}

QTEST_MAIN(TestTableWindows)
#include "tst_tablewindows.moc"
