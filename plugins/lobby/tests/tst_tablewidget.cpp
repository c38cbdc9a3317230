// The selected table's model with the real plug-in object on a temporary
// installation: selection and requests, the player and waiting lists read
// from "PWLS" as outside input, and the answers to the player's own join
// and leave requests.
#include "CLobbyDataController.h"
#include "CPlayerModel.h"
#include "CPokerLobbyInterface.h"
#include "CTableWidgetModel.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "SelectedTableFixture.h"
#include "SignalHelpers.h"
#include "TableListRecords.h"
#include "TableMainInfo.h"

#include <QDataStream>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

using namespace LobbyTestSetup;

namespace {
using namespace SelectedTable;

// "name@pos" of each entry, "-@pos" for a free seat.
QStringList Entries(const QList<QPointer<CWaitingListPlayerItem>>& list)
{
    // QPointer turns null when its object is deleted, so a deleted entry appears as "gone" in the
    // comparison and is not dereferenced.
    QStringList entries;
    for (const QPointer<CWaitingListPlayerItem>& pItem : list)
        entries << (pItem ? (pItem->GetName().isEmpty() ? QStringLiteral("-") : pItem->GetName()) +
                                QLatin1Char('@') + QString::number(pItem->GetPos())
                          : QStringLiteral("gone"));
    return entries;
}
} // namespace

// The macro specialises a template and has to stand at global scope, before the first use. It lets
// QList<SSeat> travel through the test data columns of seatList().
Q_DECLARE_METATYPE(SelectedTable::SSeat)

class TestTableWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void selectionRequests();
    void rowChangesAskAgain_data();
    void rowChangesAskAgain();
    void burstOfRowChangesAsksOnceMore();
    void refusedListKeepsTheRowFollowed_data();
    void refusedListKeepsTheRowFollowed();
    void seatList_data();
    void seatList();
    void waitingListAndButtons_data();
    void waitingListAndButtons();
    void mySeatByNickname();
    void everyPrefixDropped();
    void lateListOfPreviousTable();
    void mainInformationAfterTheList();
    void waitingListReplies_data();
    void waitingListReplies();
    void replyPrefixesDropped();
    void entryNotesAndIcon_data();
    void entryNotesAndIcon();
    void entriesGoWithTheNextList();
    void browsedNicknamesKeepNoModels();
    void streamAndDump();

private:
    // Asked anew on each call, because init() starts and cleanup() stops the lobby around each
    // test. A pointer kept from one test must not be used in the next.
    CTableWidgetModel* Model() { return m_Fixture.Lobby()->GetDataController()->GetTableWidgetModel(); }
    // Counts from this are totals since init() or the last clear() of the spy, so most tests
    // compare them with the one request that SetID() already sent.
    QList<SSentPacket> Sent(const QByteArray& tag) { return SentPackets(Events(*m_pSent), tag); }

    CLobbyFixture m_Fixture;
    // Watches the lobby object that the fixture started, so it is created after Start() and
    // released before Stop().
    std::unique_ptr<QSignalSpy> m_pSent;
};

void TestTableWidget::initTestCase()
{
    QVERIFY(m_Fixture.Open());
    // Table A has six seats, and table B has twelve to go over the limit of ten. The markup in the
    // first name is there for waitingListAndButtons(), which expects it back as plain text.
    Cache(TableA, 6, QStringLiteral("Aurora <b>6</b>"));
    Cache(TableB, 12, QStringLiteral("Bell"));
}

void TestTableWidget::init()
{
    // The lobby has to run before the spy can attach to it. Requests sent during the start are
    // therefore not recorded.
    m_Fixture.Start();
    m_pSent.reset(new QSignalSpy(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent));
}

void TestTableWidget::cleanup()
{
    m_pSent.reset();
    m_Fixture.Stop();
}

void TestTableWidget::cleanupTestCase()
{
    m_Fixture.Close();
}

void TestTableWidget::selectionRequests()
{
    CTableWidgetModel* pModel = Model();
    QSignalSpy ids(pModel, &CTableWidgetModel::signal_IDChanged);
    pModel->SetID(TableA);
    QCOMPARE(pModel->GetID(), TableA);
    // Choosing a table asks for its lists at once, with the table itself as the target of the
    // request.
    QCOMPARE(Sent("RPWL").size(), 1);
    QCOMPARE(Sent("RPWL").first().targetID, TableA);
    // The reset inside announces 0 once; the id comes back without a signal.
    QCOMPARE(ids.count(), 2);
    // The same table again changes nothing and asks nothing.
    pModel->SetID(TableA);
    QCOMPARE(Sent("RPWL").size(), 1);
    // A beam or no table asks nothing.
    pModel->SetID(0x30000004);
    pModel->SetID(0);
    QCOMPARE(Sent("RPWL").size(), 1);
    // The beam was left again by SetID(0), so the model ends with no table and still has asked
    // only for table A.
    QCOMPARE(pModel->GetID(), 0u);
    // With "tablewidgetreload" 0 the timer never runs.
    QVERIFY(!pModel->GetReloadTimer()->isActive());
}

void TestTableWidget::rowChangesAskAgain_data()
{
    using namespace TableListRecords;
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("asked");
    const auto change = [](const char* tag, quint32 id, quint16 flags) {
        // A change record is the tag, the table id and the flags, followed only by the fields
        // whose flags are set, in this order: players, waiting players, average pot.
        CWireWriter w;
        w.WriteTag(tag).WriteU32(id).WriteU16(flags);
        if (flags & FlagCurrentPlayers)
            w.WriteU8(4);
        if (flags & FlagWaitingPlayers)
            w.WriteU8(2);
        if (flags & FlagAveragePot)
            w.WriteU32(1234);
        return w.Data();
    };
    QTest::newRow("its players") << change("TDE6", TableA, FlagCurrentPlayers) << 1;
    QTest::newRow("its waiting list") << change("TDE6", TableA, FlagWaitingPlayers) << 1;
    // Two changed counts in one record lead to one request, since a single answer brings both
    // lists.
    QTest::newRow("both, old record") << change("TDE5", TableA, FlagCurrentPlayers | FlagWaitingPlayers) << 1;
    QTest::newRow("its pot only") << change("TDE6", TableA, FlagAveragePot) << 0;
    QTest::newRow("another table") << change("TDE6", TableB, FlagCurrentPlayers) << 0;
    // The whole record has 4 + 4 + 2 + 1 + 4 = 15 bytes, so 12 bytes end inside the pot. The
    // player count before it is complete, yet a record that cannot be read to its end asks for
    // nothing.
    QTest::newRow("cut short") << change("TDE6", TableA, FlagCurrentPlayers | FlagAveragePot).left(12) << 0;
    // The id equals that of the selected table, but a tournament record must not be taken for a
    // change of the table's row.
    QTest::newRow("a tournament") << change("TRN6", TableA, FlagCurrentPlayers) << 0;
}

// The selected table's row changed its counts: its players and waiting
// list are asked for again, so the panel and preview tell what the row does.
void TestTableWidget::rowChangesAskAgain()
{
    QFETCH(QByteArray, record);
    QFETCH(int, asked);
    Model()->SetID(TableA);
    QCOMPARE(Sent("RPWL").size(), 1);
    // The event is named after the first four bytes of its record, so the name and the tag inside
    // agree in each row. The origin is set by hand to mark it as coming from the server.
    CEvent e("LOBB", record.left(4).constData(), 1, 0, record);
    e.origin = EEventOrigin::Server;
    m_Fixture.Lobby()->ReceiveEvent(e);
    const QList<SSentPacket> requests = Sent("RPWL");
    // One request comes from SetID(). The row says how many the change adds.
    QCOMPARE(requests.size(), 1 + asked);
    QCOMPARE(requests.last().targetID, TableA);
}

// A room that sends a burst of changes for the selected table (or repeats
// one without end) gets one request in flight, and one more once answered.
void TestTableWidget::burstOfRowChangesAsksOnceMore()
{
    Model()->SetID(TableA);
    const QByteArray change = CWireWriter()
                                  .WriteTag("TDE6")
                                  .WriteU32(TableA)
                                  .WriteU16(TableListRecords::FlagCurrentPlayers)
                                  .WriteU8(5)
                                  .Data();
    CEvent e("LOBB", "TDE6", 1, 0, change);
    e.origin = EEventOrigin::Server;
    // The first change sends the second request. The other 999 find it in flight and send nothing,
    // but the model remembers that the row moved.
    for (int i = 0; i < 1000; ++i)
        m_Fixture.Lobby()->ReceiveEvent(e);
    QCOMPARE(Sent("RPWL").size(), 2);
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", Pwls(TableA, {{0, "a", 1}}, {})));
    // The answer frees the request, and the remembered move asks once more. However many changes
    // came meanwhile, they cost one request.
    QCOMPARE(Sent("RPWL").size(), 3);
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", Pwls(TableA, {{0, "a", 1}}, {})));
    // Nothing moved since the third request, so its answer ends the chain. Without this stop, each
    // answer would ask for the next.
    QCOMPARE(Sent("RPWL").size(), 3);
    m_Fixture.Lobby()->ReceiveEvent(e);
    // With nothing in flight, a new change is asked for at once again.
    QCOMPARE(Sent("RPWL").size(), 4);
}

void TestTableWidget::refusedListKeepsTheRowFollowed_data()
{
    QTest::addColumn<QByteArray>("refused");
    QTest::addColumn<bool>("movedMeanwhile");
    // Whether the next change of the row asks again.
    QTest::addColumn<bool>("follows");
    const QByteArray whole = Pwls(TableA, {{0, "a", 1}, {2, "b", 1}}, {"w"});
    // Taking 20 bytes off the end removes more than the waiting entry, so the reader runs out of
    // data among the seats.
    QTest::newRow("cut in its seats") << whole.left(whole.size() - 20) << false << true;
    QTest::newRow("cut in its seats, the row moved meanwhile") << whole.left(whole.size() - 20) << true << true;
    QTest::newRow("its header only") << whole.left(11) << false << true;
    // The tag alone names no table, yet it has to free the waiting request. Otherwise one broken
    // answer would stop the table from following its row for good.
    QTest::newRow("its tag only") << whole.left(4) << false << true;
    // Here the id of table B is still readable, so the answer cannot be the one awaited. Table A's
    // request stays in flight, and the next change therefore asks for nothing.
    QTest::newRow("another table's, cut") << Pwls(TableB, {{0, "a", 1}}, {}).left(20) << false << false;
}

// The answer the row's request waits for comes and the reader refuses it:
// the selected table goes on following its row. A refused answer that
// still names another table leaves the request waiting.
void TestTableWidget::refusedListKeepsTheRowFollowed()
{
    QFETCH(QByteArray, refused);
    QFETCH(bool, movedMeanwhile);
    QFETCH(bool, follows);
    Model()->SetID(TableA);
    CEvent change("LOBB", "TDE6", 1, 0,
                  CWireWriter()
                      .WriteTag("TDE6")
                      .WriteU32(TableA)
                      .WriteU16(TableListRecords::FlagCurrentPlayers)
                      .WriteU8(3)
                      .Data());
    change.origin = EEventOrigin::Server;
    m_Fixture.Lobby()->ReceiveEvent(change);
    // One request from SetID() and one from the first change, which is now in flight.
    int asked = 2;
    QCOMPARE(Sent("RPWL").size(), asked);
    // This second change meets the request in flight, so it is only remembered and sends nothing
    // yet.
    if (movedMeanwhile)
        m_Fixture.Lobby()->ReceiveEvent(change);
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", refused));
    // A move while the refused answer was on the way is asked for at once.
    if (movedMeanwhile)
        ++asked;
    QCOMPARE(Sent("RPWL").size(), asked);
    if (movedMeanwhile) {
        // A whole list answers the request that the remembered move caused. Only then is nothing
        // in flight, so that the last change can show whether the row is followed.
        m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", Pwls(TableA, {{0, "a", 1}}, {})));
        QCOMPARE(Sent("RPWL").size(), asked);
    }
    m_Fixture.Lobby()->ReceiveEvent(change);
    // For the refused rows of table A the change asks again. For the list of table B the total
    // stays at 2, because the first request still waits.
    QCOMPARE(Sent("RPWL").size(), asked + (follows ? 1 : 0));
    QCOMPARE(Sent("RPWL").last().targetID, TableA);
}

void TestTableWidget::seatList_data()
{
    QTest::addColumn<quint32>("table");
    QTest::addColumn<QList<SSeat>>("seated");
    QTest::addColumn<int>("playerCount");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("seatCount");
    QTest::addColumn<bool>("full");
    // Positions count from 0, and each free seat of a cached table gets an entry without a name.
    // Six seats therefore give six entries, whoever sits there.
    QTest::newRow("seats 1 and 4 of six")
        << TableA << QList<SSeat>{{1, "alice", 100}, {4, "bob", 200}} << -1
        << QStringList{"-@0", "alice@1", "-@2", "-@3", "bob@4", "-@5"} << 6 << false;
    // Position 7 does not exist at a table with positions 0 to 5. The player is dropped and not
    // moved to a free seat, unlike one whose seat is taken.
    QTest::newRow("seat 7 of six is skipped")
        << TableA << QList<SSeat>{{2, "carol", 1}, {7, "mallory", 2}} << -1
        << QStringList{"-@0", "-@1", "carol@2", "-@3", "-@4", "-@5"} << 6 << false;
    // Seven records for six seats: "p6" at position 6 is left out, and the six others fill the
    // table, so it counts as full.
    QTest::newRow("P above the seat count")
        << TableA
        << QList<SSeat>{{0, "p0", 1}, {1, "p1", 1}, {2, "p2", 1}, {3, "p3", 1}, {4, "p4", 1}, {5, "p5", 1}, {6, "p6", 1}}
        << -1 << QStringList{"p0@0", "p1@1", "p2@2", "p3@3", "p4@4", "p5@5"} << 6 << true;
    // "x" comes first and keeps position 3. "y" names the same position and moves on to 4, so
    // neither player is lost.
    QTest::newRow("a taken seat again goes to the next free one")
        << TableA << QList<SSeat>{{3, "x", 1}, {3, "y", 1}} << -1
        << QStringList{"-@0", "-@1", "-@2", "x@3", "y@4", "-@5"} << 6 << false;
    // Without main information the seat count is 0, so there are no free seats to fill in and no
    // way to be full. The player at position 12 is still left out.
    QTest::newRow("uncached table: players as they sit, never full")
        << Uncached << QList<SSeat>{{0, "u0", 1}, {5, "u5", 1}, {12, "u12", 1}} << -1
        << QStringList{"u0@0", "u5@5"} << 0 << false;
    // Table B is cached with twelve seats but the model holds ten, positions 0 to 9. "nine" takes
    // the last one and "ten" at position 10 is dropped.
    QTest::newRow("more than 10 seats held at 10")
        << TableB << QList<SSeat>{{9, "nine", 1}, {10, "ten", 1}} << -1
        << QStringList{"-@0", "-@1", "-@2", "-@3", "-@4", "-@5", "-@6", "-@7", "-@8", "nine@9"} << 10 << false;
    QTest::newRow("a nickname of 12 bytes")
        << TableA << QList<SSeat>{{0, "abcdefghijkl", 1}} << -1
        << QStringList{"abcdefghijkl@0", "-@1", "-@2", "-@3", "-@4", "-@5"} << 6 << false;
}

void TestTableWidget::seatList()
{
    QFETCH(quint32, table);
    QFETCH(QList<SSeat>, seated);
    QFETCH(int, playerCount);
    QFETCH(QStringList, expected);
    QFETCH(int, seatCount);
    QFETCH(bool, full);
    CTableWidgetModel* pModel = Model();
    pModel->SetID(table);
    // The spy starts after SetID(), so the count below belongs to the list alone and not to the
    // choice of the table.
    QSignalSpy info(pModel, &CTableWidgetModel::signal_InfoChanged);
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", Pwls(table, seated, {QByteArray("w0")}, 0, playerCount)));
    QCOMPARE(info.count(), 1);
    // The entries are compared in order, so the test also fixes that the list is sorted by seat
    // and not by the order of the records.
    QCOMPARE(Entries(pModel->GetPlayingPlayers()), expected);
    QCOMPARE(int(pModel->GetSeatCount()), seatCount);
    QCOMPARE(pModel->IsFull(), full);
    // The waiting records start after every seated record.
    QCOMPARE(Entries(pModel->GetWaitingPlayers()), QStringList{QStringLiteral("w0@0")});
    for (const QPointer<CWaitingListPlayerItem>& pItem : pModel->GetPlayingPlayers()) {
        if (!pItem->GetName().isEmpty())
            QCOMPARE(pItem->GetMoneyType(), seatCount ? GlobalDefines::MONEYTYPE_DOLLAR : GlobalDefines::MONEYTYPE_UNKNOWN);
    }
}

void TestTableWidget::waitingListAndButtons_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("players");
    QTest::addColumn<quint8>("myPos");
    QTest::addColumn<bool>("joinLeaveShown");
    QTest::addColumn<QString>("joinLeave");
    QTest::addColumn<QString>("waitingText");
    // One waiting record is sent in each row, hence "Waiting: 1". A position of 0 means that the
    // player does not wait, and no place is added to the text.
    QTest::newRow("not full, not waiting") << true << 2 << quint8(0) << false << QString() << "Waiting: 1";
    QTest::newRow("full table offers join") << true << 6 << quint8(0) << true << "Join" << "Waiting: 1";
    // The player's own place, 3, follows the count in brackets. A waiting player may leave even
    // though the table has free seats, so the button does not depend on a full table here.
    QTest::newRow("waiting offers leave") << true << 2 << quint8(3) << true << "Leave" << "Waiting: 1 (3)";
    // The table is full as in the second row, so only the missing login takes the button away.
    QTest::newRow("logged out: no button") << false << 6 << quint8(0) << false << QString() << "Waiting: 1";
}

void TestTableWidget::waitingListAndButtons()
{
    QFETCH(bool, loggedIn);
    QFETCH(int, players);
    QFETCH(quint8, myPos);
    QFETCH(bool, joinLeaveShown);
    QFETCH(QString, joinLeave);
    QFETCH(QString, waitingText);
    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    CTableWidgetModel* pModel = Model();
    pModel->SetID(TableA);
    QList<SSeat> seated;
    // The players take positions 0 upwards, so 6 of them fill table A and 2 leave four seats free.
    for (int i = 0; i < players; ++i)
        seated << SSeat{quint8(i), "p" + QByteArray::number(i), 10};
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", Pwls(TableA, seated, {"<i>w</i>"}, myPos)));
    QCOMPARE(pModel->GetJoinLeaveButton()->IsVisible(), joinLeaveShown);
    if (joinLeaveShown)
        QCOMPARE(pModel->GetJoinLeaveButton()->GetTranslatedText(), joinLeave);
    QCOMPARE(pModel->GetWaitingCountText()->GetTranslatedText(), waitingText);
    QCOMPARE(pModel->GetPlayerCountText()->GetTranslatedText(), QStringLiteral("Players: %1/6").arg(players));
    // Outside names stay plain text.
    QCOMPARE(pModel->GetNameLabel()->GetTranslatedText(), QStringLiteral("Aurora <b>6</b>"));
    QCOMPARE(pModel->GetWaitingPlayers().first()->GetName(), QStringLiteral("<i>w</i>"));
    // Here the seat button follows the login alone: it is also shown in the row where all six
    // seats are taken.
    QCOMPARE(pModel->GetSeatMeButton()->IsVisible(), loggedIn);
}

void TestTableWidget::mySeatByNickname()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Zed"));
    CTableWidgetModel* pModel = Model();
    pModel->SetID(TableA);
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", Pwls(TableA, {{1, "zed", 1}, {3, "Zed", 1}}, {})));
    // The nickname is compared with its case. "zed" at position 1 is somebody else, and "Zed" at
    // position 3 is the player.
    QCOMPARE(int(pModel->GetMyPlayerPos()), 3);
    QVERIFY(!pModel->GetSeatMeButton()->IsVisible());
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", Pwls(TableA, {{1, "zed", 1}}, {})));
    // 255 stands for not being seated, as 0 is a real seat. The new list also brings back the
    // button that the player's own seat had hidden.
    QCOMPARE(int(pModel->GetMyPlayerPos()), 255);
    QVERIFY(pModel->GetSeatMeButton()->IsVisible());
}

void TestTableWidget::everyPrefixDropped()
{
    CTableWidgetModel* pModel = Model();
    pModel->SetID(TableA);
    // A whole list goes in first, so the checks below compare with real contents. An empty model
    // could not tell a dropped list from one that cleared it.
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", Pwls(TableA, {{0, "first", 5}}, {"wait"})));
    const QStringList seats = Entries(pModel->GetPlayingPlayers());
    QSignalSpy info(pModel, &CTableWidgetModel::signal_InfoChanged);
    QSignalSpy counts(pModel, &CTableWidgetModel::signal_PlayerCountChanged);
    const QByteArray full = Pwls(TableA, {{1, "alice", 1}, {4, "bob", 2}}, {"w1", "w2"}, 2);
    // The loop ends before full.size(), so it covers each cut of the list from no bytes to all but
    // the last one, and not the whole list.
    for (int n = 0; n < full.size(); ++n)
        m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", full.left(n)));
    QCOMPARE(info.count(), 0);
    QCOMPARE(counts.count(), 0);
    QCOMPARE(Entries(pModel->GetPlayingPlayers()), seats);
    // The cut lists carry the player's place 2. It must not reach the model from a list that
    // breaks off later, so the fields are only taken over once everything was read.
    QCOMPARE(int(pModel->GetMyWaitingListPos()), 0);
    // Bytes after the records are not the model's business.
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", full + "tail"));
    QCOMPARE(info.count(), 1);
    // The extra brackets are needed: the commas inside the braces would otherwise split the
    // macro's arguments.
    QCOMPARE(Entries(pModel->GetWaitingPlayers()), (QStringList{"w1@0", "w2@1"}));
}

void TestTableWidget::lateListOfPreviousTable()
{
    CTableWidgetModel* pModel = Model();
    pModel->SetID(TableA);
    pModel->SetID(TableB);
    QSignalSpy info(pModel, &CTableWidgetModel::signal_InfoChanged);
    // This answers the request for table A, which was sent before the player moved on to table B.
    // The id inside the list tells the model that it is not for the shown table.
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", Pwls(TableA, {{0, "a", 1}}, {})));
    QCOMPARE(info.count(), 0);
    // Still empty from the change of table: the late list must not show the players of A under the
    // name of B.
    QVERIFY(pModel->GetPlayingPlayers().isEmpty());
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", Pwls(TableB, {{0, "b", 1}}, {})));
    QCOMPARE(info.count(), 1);
    QCOMPARE(pModel->GetPlayingPlayers().first()->GetName(), QStringLiteral("b"));
    QCOMPARE(pModel->GetNameLabel()->GetTranslatedText(), QStringLiteral("Bell"));
}

void TestTableWidget::mainInformationAfterTheList()
{
    // An id of its own, because the test needs a table whose main information has not arrived yet.
    // An id cached earlier would know its seats from the start.
    constexpr quint32 Late = 0x0500;
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    CTableWidgetModel* pModel = Model();
    pModel->SetID(Late);
    QList<SSeat> seated;
    for (quint8 i = 0; i < 4; ++i)
        seated << SSeat{i, QByteArray("late") + QByteArray::number(i), 700};
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", Pwls(Late, seated, {})));
    // Four players are known, but not how many seats there are, so the table cannot be called full
    // yet.
    QCOMPARE(pModel->GetSeatCount(), quint8(0));
    QVERIFY(!pModel->IsFull());
    QSignalSpy info(pModel, &CTableWidgetModel::signal_InfoChanged);
    // The main information now arrives for a table that already has its list. The model takes it
    // up by itself, without a new selection or another list, and announces it once.
    Cache(Late, 4, QStringLiteral("Latecomer"));
    QCOMPARE(info.count(), 1);
    QCOMPARE(pModel->GetNameLabel()->GetTranslatedText(), QStringLiteral("Latecomer"));
    QCOMPARE(pModel->GetSeatCount(), quint8(4));
    QVERIFY(pModel->IsFull());
    QCOMPARE(pModel->GetMoneyType(), GlobalDefines::MoneyType('R'));
    // Four players at four seats make the table full, so a logged-in player is now offered the
    // waiting list.
    QVERIFY(pModel->GetJoinLeaveButton()->IsVisible());
    // Another table's main information changes nothing here.
    Cache(TableB, 12, QStringLiteral("Bell"));
    QCOMPARE(info.count(), 1);
    CUserInfo::GetInstance()->SetLoggedIn(QString());
}

void TestTableWidget::waitingListReplies_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<quint32>("table");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<int>("position"); // on the user's waiting lists afterwards
    QTest::addColumn<QStringList>("box");
    QTest::addColumn<int>("requests");
    const QStringList noBox;
    const QStringList joinFail{"Join Waiting List", "You could not join the waiting list of this table."};
    const QStringList leaveFail{"Leave Waiting List", "You could not leave the waiting list of this table."};
    // An accepted join records the table at place 1 and asks for its lists again, so the panel can
    // show the new entry.
    QTest::newRow("join OKAY") << QByteArray("JWLR") << TableA << QByteArray("OKAY") << 1 << noBox << 1;
    // A refused join records nothing and shows the message, but it still asks for the lists, as
    // the refusal may mean that the shown ones are out of date.
    QTest::newRow("join refused") << QByteArray("JWLR") << TableA << QByteArray("FULL") << 0 << joinFail << 1;
    // The box speaks of "this table": the shown one only.
    QTest::newRow("join refused for another table")
        << QByteArray("JWLR") << TableB << QByteArray("FULL") << 0 << noBox << 0;
    // The player chose table A after asking for table B's list: the place is
    // B's all the same, only A's lists are asked for again.
    QTest::newRow("join OKAY for another table") << QByteArray("JWLR") << TableB << QByteArray("OKAY") << 1 << noBox
                                                 << 0;
    QTest::newRow("leave OKAY") << QByteArray("LWLR") << TableA << QByteArray("OKAY") << 0 << noBox << 1;
    // The test puts the player at place 4 beforehand. A refusal must leave that place alone, while
    // an accepted leave brings it to 0.
    QTest::newRow("leave refused") << QByteArray("LWLR") << TableA << QByteArray("NOPE") << 4 << leaveFail << 1;
    QTest::newRow("leave OKAY for another table") << QByteArray("LWLR") << TableB << QByteArray("OKAY") << 0 << noBox
                                                  << 0;
    QTest::newRow("leave refused for another table")
        << QByteArray("LWLR") << TableB << QByteArray("NOPE") << 4 << noBox << 0;
    // An answer that accepts but names table 0 must not create a place on a waiting list.
    QTest::newRow("join OKAY for no table") << QByteArray("JWLR") << 0u << QByteArray("OKAY") << 0 << noBox << 0;
}

void TestTableWidget::waitingListReplies()
{
    QFETCH(QByteArray, tag);
    QFETCH(quint32, table);
    QFETCH(QByteArray, result);
    QFETCH(int, position);
    QFETCH(QStringList, box);
    QFETCH(int, requests);
    CUserInfo* pUser = CUserInfo::GetInstance();
    pUser->SetLoggedIn(QStringLiteral("zed"));
    // The answer to a leave request needs a place to remove or to keep. For a join the player
    // starts on no list.
    if (tag == "LWLR")
        pUser->AddWaitingListTable(table, 4);
    CTableWidgetModel* pModel = Model();
    pModel->SetID(TableA);
    // Forgets the request that SetID() sent, so the count below holds only what the answer caused.
    m_pSent->clear();
    m_Fixture.Lobby()->ReceiveEvent(Event(tag.constData(), Reply(tag.constData(), table, result.constData())));
    QCOMPARE(int(pUser->GetPositionOnWaitingList(table)), position);
    // Nothing is recorded for a table the answer does not name.
    QCOMPARE(int(pUser->GetPositionOnWaitingList(table == TableA ? TableB : TableA)), 0);
    // The box is compared as title and text, and an empty list means that none was shown.
    QCOMPARE(ShownMessageBox(), box);
    QCOMPARE(Sent("RPWL").size(), requests);
    // The user information is shared by the whole process. Both tables are cleared, because the
    // rows use either one and a leftover place would spoil the next row.
    pUser->RemoveWaitingListTable(TableA);
    pUser->RemoveWaitingListTable(TableB);
}

void TestTableWidget::replyPrefixesDropped()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    CTableWidgetModel* pModel = Model();
    pModel->SetID(TableA);
    m_pSent->clear();
    // A refusal is used because it would be seen twice if a cut one were accepted: by a message
    // box and by a request for the lists.
    const QByteArray full = Reply("JWLR", TableA, "FULL");
    // As with the lists, each cut is sent except the whole answer, which would rightly show the
    // box.
    for (int n = 0; n < full.size(); ++n)
        m_Fixture.Lobby()->ReceiveEvent(Event("JWLR", full.left(n)));
    QVERIFY(ShownMessageBox().isEmpty());
    QCOMPARE(Sent("RPWL").size(), 0);
}

void TestTableWidget::entryNotesAndIcon_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<int>("icon");
    // The icon number is the place itself, but only for places below 10 and only when there are
    // notes. In the other cases it is -1, for no icon.
    QTest::newRow("place 3 with notes") << 3 << "bluffs" << 3;
    QTest::newRow("place 12 with notes") << 12 << "bluffs" << -1;
    QTest::newRow("place 3 without notes") << 3 << "" << -1;
}

void TestTableWidget::entryNotesAndIcon()
{
    QFETCH(int, pos);
    QFETCH(QString, notes);
    QFETCH(int, icon);
    // Cut to 12 characters, the first and the third row share the name "notedplace 3". The notes
    // are therefore set at the start of each row and emptied at its end.
    const QString name = QStringLiteral("noted%1").arg(QTest::currentDataTag()).left(12);
    CPlayerModel::GetInstance(name)->SetNotes(notes);
    CWaitingListPlayerItem item(uchar(pos), name, GlobalDefines::MONEYTYPE_UNKNOWN, 0);
    QCOMPARE(item.GetNotes(), notes);
    QCOMPARE(item.GetIcon(), icon);
    // Notes changed elsewhere reach the entry at once.
    QSignalSpy tips(&item, &CWaitingListPlayerItem::signal_ToolTipChanged);
    CPlayerModel::GetInstance(name)->SetNotes(QStringLiteral("changed"));
    QCOMPARE(item.GetNotes(), QStringLiteral("changed"));
    // The notes are no longer empty in any row, so only the place decides now. The row that began
    // without notes goes from -1 to 3, and place 12 stays at -1.
    QCOMPARE(item.GetIcon(), pos < 10 ? pos : -1);
    QCOMPARE(tips.count(), 1);
    CPlayerModel::GetInstance(name)->SetNotes(QString());
}

void TestTableWidget::entriesGoWithTheNextList()
{
    CTableWidgetModel* pModel = Model();
    pModel->SetID(TableA);
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", Pwls(TableA, {{0, "a", 1}}, {"w"})));
    // Guarded pointers show the lifetime: the model owns its entries, and a plain pointer kept
    // across the next list would dangle.
    const QPointer<CWaitingListPlayerItem> pSeat = pModel->GetPlayingPlayers().first();
    const QPointer<CWaitingListPlayerItem> pWaiting = pModel->GetWaitingPlayers().first();
    QVERIFY(pSeat && pWaiting);
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", Pwls(TableA, {}, {})));
    // Both are null as soon as the event was handled. The old entries are deleted and not used
    // again for the new list, so their holders must fetch the lists anew.
    QVERIFY(!pSeat);
    QVERIFY(!pWaiting);
    // An empty list still describes a table of six seats, so there are six free entries. Only
    // giving up the table, as below, leaves none.
    QCOMPARE(pModel->GetPlayingPlayers().size(), 6);
    pModel->SetID(0);
    QVERIFY(pModel->GetPlayingPlayers().isEmpty());
}

void TestTableWidget::browsedNicknamesKeepNoModels()
{
    CTableWidgetModel* pModel = Model();
    pModel->SetID(TableA);
    const QString seated = QStringLiteral("browsedSeat");
    const QString waiting = QStringLiteral("browsedWait");
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", Pwls(TableA, {{0, seated.toLatin1(), 1}}, {waiting.toLatin1()})));
    QCOMPARE(Entries(pModel->GetPlayingPlayers()).first(), seated + QStringLiteral("@0"));
    // Browsing tables makes no process-wide model per nickname seen.
    QVERIFY(!CPlayerModel::IsExisting(seated));
    QVERIFY(!CPlayerModel::IsExisting(waiting));
    // Notes written later, through a model made then, still reach the entry.
    const QPointer<CWaitingListPlayerItem> pEntry = pModel->GetWaitingPlayers().first();
    QSignalSpy tips(pEntry.data(), &CWaitingListPlayerItem::signal_ToolTipChanged);
    // The model for this nickname is made only now, after the entry. The entry has to notice it
    // and also take the notes set on it.
    CPlayerModel::GetInstance(waiting)->SetNotes(QStringLiteral("limps"));
    QCOMPARE(pEntry->GetNotes(), QStringLiteral("limps"));
    // The first waiting place is 0, which is a valid icon and differs from the -1 for no icon.
    QCOMPARE(pEntry->GetIcon(), 0);
    // The making of the model and the change of its notes may each announce something, so the
    // exact number is left open.
    QVERIFY(tips.count() >= 1);
    // Models are process-wide, so the one made here is removed again. None was made for the seated
    // nickname.
    CPlayerModel::DestroyInstance(waiting);
}

void TestTableWidget::streamAndDump()
{
    CTableWidgetModel* pModel = Model();
    pModel->SetID(TableA);
    m_Fixture.Lobby()->ReceiveEvent(Event("PWLS", Pwls(TableA, {{1, "a", 1}}, {"w"}, 2)));
    QByteArray bytes;
    {
        // The inner block ends the writing stream before the bytes are read back.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The cast picks the stream operator of the data class, which carries the state of the
        // table and not the whole model.
        out << *static_cast<CTableWidgetDataModel*>(pModel);
    }
    // A model of its own, without the lobby's data controller. What it shows afterwards can only
    // come from the stream.
    CTableWidgetModel copy;
    QDataStream in(bytes);
    in >> static_cast<CTableWidgetDataModel&>(copy);
    // Reading past the end would set another status, so this shows that the writer and the reader
    // agree on the fields.
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(copy.GetID(), TableA);
    QCOMPARE(copy.GetMoneyType(), GlobalDefines::MONEYTYPE_DOLLAR);
    QCOMPARE(int(copy.GetSeatCount()), 6);
    QCOMPARE(int(copy.GetMyWaitingListPos()), 2);
    // The visibility is compared with the source and not with a fixed value. Place 2 on the
    // waiting list has to give the same button after reading.
    QCOMPARE(copy.GetJoinLeaveButton()->IsVisible(), pModel->GetJoinLeaveButton()->IsVisible());
    QString dump;
    // The temporary QDebug ends with this statement, so its text is complete in dump on the next
    // line.
    QDebug(&dump) << static_cast<const CTableWidgetDataModel*>(pModel);
    QVERIFY(dump.contains(QStringLiteral("m_ucSeatCount")));
    // Names are padded to 26 columns before the colon, so "m_bFull" is followed by 19 spaces. The
    // value is false, as one player sits at six seats.
    QVERIFY(dump.contains(QStringLiteral("m_bFull").leftJustified(26) + QStringLiteral(":false")));
}

QTEST_MAIN(TestTableWidget)
#include "tst_tablewidget.moc"
