// A table left, or the client ended, while the table still queues the end of
// the player's last hand, as on a table paced behind others. Driven through
// the plug-in's packet entry and the core's shutdown; checked by what the
// hand leaves behind: statistics, sounds, questions, the history's day file
// and store.
#include "CCasinoInfo.h"
#include "CDealer.h"
#include "CGameInterface.h"
#include "CHandHistoryDB.h"
#include "CHandHistoryModel.h"
#include "CPokerTableInterface.h"
#include "CSettings.h"
#include "CStatisticsManager.h"
#include "CStatisticsModel.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CTableSounds.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "CoreShutdown.h"
#include "SignalHelpers.h"
#include "TableEvents.h"
#include "TableInformationPacket.h"
#include "TestPacket.h"

#include <QApplication>
#include <QDirIterator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr quint32 TableId = 1001;

Bytes TablePacket(const char* tag)
{
    return CTableFixture::TablePacket(TableId, tag);
}

// Hand 4711 with the player's own two cards at seat 0; the pot goes to
// `seat` with these five cards and kicker.
QList<QByteArray> HandWonBy(quint8 seat, const QByteArray& cards)
{
    QList<QByteArray> hand = BuildShortHand(TableId, true);
    hand.last() = TablePacket("PWIN").U32(4711).U32(99).U8(1).Tag("WINR").U8(1).U8(seat).U8(0).U32(300).Raw(cards);
    return hand;
}

} // namespace

class TestTableClosing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void leftTableComesBackWithoutItsStatistics();
    void closingTablePlaysAndAsksNothing_data();
    void closingTablePlaysAndAsksNothing();
    void endedClientSavesTheHandItsTableQueues();

private:
    // The table as the room opens it, the player "ann" at seat 0.
    void Open();
    // Handed in within one turn of the loop: they wait in the table's queue.
    void Queue(const QList<QByteArray>& packets);
    // The room lets the player go ("TDOK").
    void Leave();
    // The day files below the home folder holding hand 4711.
    QStringList SavedHands() const;

    std::unique_ptr<CTableTestEnvironment> m_pEnv;
    std::unique_ptr<QTemporaryDir> m_pHome;
    std::unique_ptr<CPokerTableInterface> m_pPlugin;
    QByteArray m_baRealHome;
};

void TestTableClosing::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    CEvent::RegisterMetaType();
    m_baRealHome = qgetenv("HOME");
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetSaveHandHistory(true, nullptr, false);
    pSettings->SetDealerSpeech(true, nullptr, false);
    pSettings->SetWinningSounds(true, nullptr, false);
}

void TestTableClosing::cleanupTestCase()
{
    m_pHome.reset();
    m_pEnv.reset();
    qputenv("HOME", m_baRealHome);
}

void TestTableClosing::init()
{
    // The personal folder in a home of the case's own, the store empty.
    m_pHome.reset(new QTemporaryDir);
    QVERIFY(m_pHome->isValid());
    qputenv("HOME", m_pHome->path().toLocal8Bit());
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("ann"));
    CCasinoInfo::GetInstance()->InitPersonalDirPath();
    QVERIFY(CCasinoInfo::GetInstance()->GetPersonalDirPath().startsWith(m_pHome->path()));
    QVERIFY(CHandHistoryDB::GetInstance()->Exec(QStringLiteral("DELETE FROM ") + CHandHistoryDB::strTableName));
    m_pPlugin.reset(new CPokerTableInterface);
    m_pPlugin->Init();
}

void TestTableClosing::cleanup()
{
    if (m_pPlugin)
        m_pPlugin->Shutdown();
    m_pPlugin.reset();
    SpinEventLoop();
}

void TestTableClosing::Open()
{
    STableInformationSpec spec;
    spec.tableId = TableId;
    spec.nicknames[0] = QStringLiteral("ann");
    m_pPlugin->ReceiveEvent(OpenEvent(Bytes().U32(TableId).U8(1)));
    m_pPlugin->ReceiveEvent(ServerEvent("PKRT", Bytes().Tag("TCOK").U32(TableId), TableId));
    m_pPlugin->ReceiveEvent(ServerEvent("PKRT", BuildTableInformation(spec), TableId));
    SpinEventLoop();
}

void TestTableClosing::Queue(const QList<QByteArray>& packets)
{
    for (const QByteArray& packet : packets)
        m_pPlugin->ReceiveEvent(ServerEvent("PKRT", packet, TableId));
}

void TestTableClosing::Leave()
{
    m_pPlugin->ReceiveEvent(ServerEvent("PKRT", Bytes().Tag("TDOK").U32(TableId).Tag("PCTB"), TableId));
}

QStringList TestTableClosing::SavedHands() const
{
    QStringList files;
    QDirIterator it(m_pHome->path(), {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("4711"))
            files << file.fileName();
    }
    return files;
}

// The hand the left table still queued counts into its statistics as it is
// worked off; they go with the table all the same, and the next visit starts
// without them.
void TestTableClosing::leftTableComesBackWithoutItsStatistics()
{
    Open();
    Queue(BuildShortHand(TableId, true));
    Leave();
    QVERIFY(!CTableMainWindowController::IsExisting(TableId));
    // Worked off: the hand reached the history.
    QVERIFY(CHandHistoryModel::IsExisting(TableId));
    QVERIFY(CHandHistoryModel::GetInstance(TableId)->FindGameIDHistoryNumber(4711) >= 0);
    QVERIFY(!CStatisticsManager::GetInstance()->HasStatisticsModel(TableId));

    Open();
    QCOMPARE(CStatisticsManager::GetInstance()->GetStatisticsModel(TableId)->GetStatisticsText(),
             CStatisticsModel().GetStatisticsText());
}

void TestTableClosing::closingTablePlaysAndAsksNothing_data()
{
    QTest::addColumn<QList<QByteArray>>("queued");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("leaves");
    const QByteArray noCards(6, char(255));
    // Three aces for seat 3, spoken at the showdown.
    const QByteArray aces("\x00\x0d\x1a\x01\x02\xff", 6);
    const QList<QByteArray> lostSeat{TablePacket("PLST").Tag("CLOS").Tag("CLOS").U32(0).U32(0).U32(0).U32(0).U8(0)};
    // Each once at a table that stays, where it is heard or asked, and once
    // at a table the room lets go before its turn came.
    for (bool leaves : {false, true}) {
        const char* how = leaves ? ", the table left" : ", the table stays";
        QTest::addRow("own win%s", how) << HandWonBy(0, noCards) << "congratulations" << leaves;
        QTest::addRow("dealt and shown down%s", how) << HandWonBy(3, aces) << "dealer" << leaves;
        QTest::addRow("table closing%s", how) << lostSeat << "question" << leaves;
    }
}

// The queue of a table the player left is worked off for the model, the
// statistics and the history alone: no sound, no word of the dealer, no box
// and no second leave request.
void TestTableClosing::closingTablePlaysAndAsksNothing()
{
    QFETCH(QList<QByteArray>, queued);
    QFETCH(QString, what);
    QFETCH(bool, leaves);
    Open();
    QPointer<CTableMainWindowController> pWindow = CTableMainWindowController::GetInstance(TableId);
    QWidget* pTable = pWindow->GetTopLevelWindow();
    QVERIFY(pTable && pTable->isVisible());
    QApplication::setActiveWindow(pTable);
    QTRY_VERIFY_WITH_TIMEOUT(pTable->isActiveWindow(), 10000);

    QSignalSpy sounds(CTableSounds::GetInstance(), &CTableSounds::signal_PlaySound);
    QSignalSpy spoken(CDealer::GetInstance(), &CDealer::signal_ActionSpeech);
    QSignalSpy showdowns(CDealer::GetInstance(), &CDealer::signal_WinningSpeech);
    QSignalSpy boxes(pWindow.data(), &CTableMainWindowController::signal_ShowMessageBox);
    QSignalSpy sent(m_pPlugin.get(), &CPluginInterfaceFunctions::signal_SendEvent);
    Queue(queued);
    if (leaves) {
        Leave();
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(pWindow->GetGameEngine()->GetQueuedPacketCount(), 0, 10000);
    }

    int heard = 0;
    if (what == QLatin1String("congratulations")) {
        for (const QList<QVariant>& arguments : qAsConst(sounds))
            heard += arguments.at(1).toString() == QLatin1String("sound_congratulations");
    } else if (what == QLatin1String("dealer")) {
        heard = spoken.count() + showdowns.count();
    } else {
        heard = boxes.count();
        for (const QList<QVariant>& arguments : qAsConst(sent))
            heard += arguments.at(0).value<CEvent>().data.contains("RQTD");
    }
    QVERIFY2((heard > 0) == !leaves, qPrintable(QString::number(heard)));
    if (leaves)
        QVERIFY(!CTableMainWindowController::IsExisting(TableId));
}

// Logging out or quitting: the core releases the user and its other
// services before it shuts the plug-in down. The hand the table still
// queues reaches the day file and the store all the same.
void TestTableClosing::endedClientSavesTheHandItsTableQueues()
{
    Open();
    Queue(BuildShortHand(TableId, true));
    QCOMPARE(SavedHands(), QStringList());

    CoreShutdown::Begin(CoreShutdown::ReleasedBeforeThePlugins());
    const auto endShutdown = qScopeGuard([] { CoreShutdown::End(); });
    CoreShutdown::CReaskedWarnings warnings;
    m_pPlugin->Shutdown();
    m_pPlugin.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(warnings.Lines(), QStringList());

    QCOMPARE(SavedHands().size(), 1);
    QCOMPARE(TestStores::Query(CHandHistoryDB::GetInstance()->GetPath(),
                               QStringLiteral("SELECT PHH_cUser, PHH_iTableID FROM ") + CHandHistoryDB::strTableName +
                                   QStringLiteral(" WHERE PHH_iGameID = 4711")),
             (QList<QStringList>{{QStringLiteral("ann"), QString::number(TableId)}}));
}

QTEST_MAIN(TestTableClosing)
#include "tst_tableclosing.moc"
