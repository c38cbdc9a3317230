// The widget lobby's sit-and-go list with the real plug-in object and the
// lobby list store of a temporary installation: its change records, framing
// and replies, main information shared by several rows, its rows' states,
// texts and sort functions, the "hide running" filter and the local room's
// own list.
#include "CFilterModel.h"
#include "CGameListSNGs.h"
#include "CGameListsController.h"
#include "CListAbstractItem.h"
#include "CListItemColumnInterface.h"
#include "CListModel.h"
#include "CLobbyListDB.h"
#include "CLobbyPacketController.h"
#include "CSNGItem.h"
#include "CSettings.h"
#include "CSortListModel.h"
#include "CWireWriter.h"
#include "GameListTestHelpers.h"
#include "LobbyFixture.h"
#include "LobbyListIcons.h"
#include "SNGMainInfo.h"
#include "TrnKindListTest.h"
#include "TrnListPackets.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

using namespace LobbyTestSetup;
using namespace GameListTestHelpers;
using namespace TournamentListRecords;

namespace {
using TrnListPackets::SInfo;
using TrnListPackets::SSng;
using TrnListPackets::Sng;

// The default tag is the newer SAG6 form; tests that need the older wire form pass SAG5, and SAG3
// serves as a tag the list must refuse.
QByteArray Change(const SSng& c, const char* tag = "SAG6")
{
    return TrnListPackets::SngChange(c, tag);
}

// Starts a partial change: the flags name the fields the record claims to carry, and the caller
// must then set each of those fields itself, since the rest of SSng keeps its defaults.
SSng Only(quint32 id, quint16 flags)
{
    SSng c;
    c.id = id;
    c.flags = flags;
    return c;
}

// Amounts are in cents, so the 500 and 50 set here show as "$5+$0.50" in the buy-in column. Six
// seats give the "/6" in most expected player texts.
SInfo Info(quint32 id, const QByteArray& name, quint8 seats = 6)
{
    SInfo info = TrnListPackets::Info(id, name, 500, 50);
    info.seats = seats;
    info.sngGame = "HOLD";
    info.sngLimit = 'N';
    return info;
}

QByteArray Reply(const QList<SInfo>& infos, const char* tag = "SGD6", int count = -1)
{
    return TrnListPackets::SngReply(infos, tag, count);
}

// Turns the description of a reply entry into the structure the store and the rows take, so a test
// can fill either without sending a packet. The game type is copied as exactly four bytes, so
// sngGame must hold at least four.
_LL_SNG_MAIN_INFO MainInfo(const SInfo& s)
{
    _LL_SNG_MAIN_INFO info;
    info.ulID = s.id;
    info.ulTimestamp = s.timestamp;
    info.strName = QString::fromUtf8(s.name);
    std::memcpy(info.szGameType, s.sngGame.constData(), 4);
    info.cLimit = s.sngLimit;
    info.cMoneyType = s.money;
    info.ulBuyIn = s.buyIn;
    info.ulFee = s.fee;
    info.ucMaxPlayers = s.seats;
    info.ullConfigBits = s.bits;
    return info;
}

// The sort functions take untyped pointers. The cast to the interface has to come before the
// conversion to void*, because a base class part may lie at another address than the whole row and
// void* can no longer correct that.
void* Ptr(CSNGItem& row)
{
    return static_cast<CListItemInterface*>(&row);
}
} // namespace

class TestSNGList : public CTrnKindListTest
{
    Q_OBJECT

public:
    // The list type, the table name and the two columns are what the shared fixture needs to work
    // on this list rather than on another tournament kind.
    TestSNGList()
        : CTrnKindListTest(LobbyGameList::LISTTYPE_SNGS, CLobbyListDB::strTableNameSNG, CSNGItem::ColPlayers,
                           CSNGItem::ColStatus)
    {
    }

private slots:
    // Qt Test runs these slots in the order they are declared. A slot ending in _data is not a
    // test of its own: it fills the table from which the slot without the suffix is run once per
    // row.
    void selection();
    void newRowIsHiddenAndAsked();
    void decode_data();
    void decode();
    void closingWaveLeavesAtOnce();
    void framing_data();
    void framing();
    void sharedMainInfoFillsEveryRow();
    void transferClearsTheMap();
    void removedRowOnlyCaches();
    void ownMainInfoIdQueued();
    void renewedMainInformationHidesTheRow();
    void replyNames_data();
    void replyNames();
    void shortReplyStillCommits();
    void everyPrefixOfARecordChangesNothing();
    void everyPrefixOfAReplyChangesNothing();
    void roomsOwnTransfer();

    void stateAndLevelText_data();
    void stateAndLevelText();
    void buyInTexts();
    void turboIcon();
    void sortExamples();
    void statusHeaderKeepsWaitingFirst();
    void hideRunning();
    void sortFunctionsAreStrictWeakOrders_data();
    void sortFunctionsAreStrictWeakOrders();

private:
    // The cast is unchecked, so this holds only while the sit-and-go list is the current one, that
    // is after SelectSNGs().
    CGameListSNGs* List() { return static_cast<CGameListSNGs*>(Current()); }
    CSNGItem* RowOf(quint32 id) { return RowAs<CSNGItem>(id); }
    void SelectSNGs() { Select(); }
    // Writes straight to the store, so that a row created later finds its main information at once
    // and needs no reply to be shown. A failing QVERIFY leaves only this helper; the calling test
    // runs on, but is marked as failed.
    void Cache(const SInfo& s) { QVERIFY(SNGMainInfo::UpdateSNGMainInfo(MainInfo(s))); }
};

void TestSNGList::selection()
{
    // The spy has to exist before the list is selected, as the signal is sent during the
    // selection.
    QSignalSpy setModel(Controller(), &CGameListsController::signal_SetModel);
    SelectSNGs();
    QCOMPARE(setModel.count(), 1);
    QCOMPARE(setModel.first().at(0).toString(), QStringLiteral("SNGList"));
    QCOMPARE(Model()->columnCount(), CGameListSNGs::ColumnCount);
    QStringList headers;
    for (int c = 0; c < Model()->columnCount(); ++c)
        headers << Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(headers, (QStringList{"Sit & Go", "", "Game", "Buy-in", "Players", "Status"}));
    // The role may combine several alignment flags, so the value is masked and only the
    // right-aligned bit is compared.
    QCOMPARE(Model()->headerData(4, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
             int(Qt::AlignRight));
    // This record goes through the lobby's packet controller instead of the fixture's Feed(),
    // which shows that the selected list is reached by that route too.
    QVERIFY(m_Lists.Lobby()->GetPacketController()->ProcessListCachingPacket(Change(Sng(1, 10))));
    QCOMPARE(Model()->rowCount(), 1);
    QVERIFY(Controller()->GetInfoString(1).GetText().isEmpty());
}

// With nothing cached for main id 77 the row gets a stand-by name made of its id, main id and
// timestamp, here "812 / 77 / 5". It stays hidden, its main id is queued for a request, and the
// map notes which row waits for it.
void TestSNGList::newRowIsHiddenAndAsked()
{
    SelectSNGs();
    SSng c = Sng(812, 77);
    c.timestamp = 5;
    QVERIFY(Feed(Change(c, "SAG5")));
    CSNGItem* row = RowOf(812);
    QVERIFY(row);
    QCOMPARE(row->GetName(), QStringLiteral("812 / 77 / 5"));
    QCOMPARE(Cell(Model(), 812, CSNGItem::ColName), QStringLiteral("812 / 77 / 5"));
    QVERIFY(!row->GetModelItem()->isVisible());
    QCOMPARE(QList<quint32>(List()->Queue()), (QList<quint32>{77}));
    QCOMPARE(List()->MainInfoMap().value(77), (QList<quint32>{812}));
}

// The expected text lists each row as id:players/seats:status. Every case starts from row 5 with 2
// players at level 0 and the 6 seats of the cached entry 11, hence "5:2/6:Waiting".
void TestSNGList::decode_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("rows");
    QTest::newRow("0x03A0 adds a row") << Change(Sng(7, 11)) << true << "5:2/6:Waiting,7:0/6:Waiting";
    SSng gone = Sng(7, 11);
    gone.status = 0;
    QTest::newRow("0x03A0 with status 0 adds nothing") << Change(gone) << true << "5:2/6:Waiting";
    SSng partial = Sng(7, 11);
    // 0x0320 is the full set 0x03A0 without 0x0080, the level bit. A new row needs the full set;
    // the record is still taken as handled, but no row comes of it.
    partial.flags = 0x0320;
    QTest::newRow("without the level adds nothing") << Change(partial) << true << "5:2/6:Waiting";
    SSng playersAndLevel = Only(5, SngCurrentPlayers | SngLevel);
    playersAndLevel.players = 6;
    playersAndLevel.level = 2;
    QTest::newRow("0x00A0 updates players and level") << Change(playersAndLevel, "SAG5") << true << "5:6/6:Level 2";
    SSng status = Only(5, SngStatus);
    // Only the value 0 has an effect here. The status text comes from level and players, so a 3 in
    // this field leaves the row at "Waiting".
    status.status = 3;
    QTest::newRow("a status other than 0 is not kept") << Change(status) << true << "5:2/6:Waiting";
    status.status = 0;
    QTest::newRow("status 0 removes") << Change(status) << true << "";
    status.id = 9;
    QTest::newRow("status 0 of an unlisted id does nothing") << Change(status) << true << "5:2/6:Waiting";
    QTest::newRow("SAG3 refused") << Change(Sng(8, 11), "SAG3") << false << "5:2/6:Waiting";
}

void TestSNGList::decode()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, handled);
    QFETCH(QString, rows);
    // Has to be cached before the row is fed, or the row would have no seat count and would wait
    // hidden for a reply.
    Cache(Info(11, "Eleven"));
    SelectSNGs();
    QVERIFY(Feed(Change(Sng(5, 11, 2))));
    // The return value tells whether the list took the packet, which is separate from whether a
    // row changed: a record for an unlisted id is taken and changes nothing.
    QCOMPARE(Feed(record), handled);
    SpinEventLoop(); // closed rows leave on the next turn
    QCOMPARE(Rows(), rows);
}

void TestSNGList::closingWaveLeavesAtOnce()
{
    // With all three entries cached the rows are visible from the start, so the proxy can be
    // expected to show all ten.
    for (quint32 mainInfo : {500u, 501u, 502u})
        Cache(Info(mainInfo, "Shared"));
    SelectSNGs();
    // The remainder spreads the ids over three main ids: 3, 6 and 9 go to 500, 1, 4, 7 and 10 to
    // 501, and 2, 5 and 8 to 502.
    for (quint32 id = 1; id <= 10; ++id)
        QVERIFY(Feed(Change(Sng(id, 500 + id % 3, quint8(id)))));
    CSortListModel proxy(Model(), nullptr);
    // The tester checks the proxy's signals and indexes during every change and fails the test on
    // an inconsistency, which matters most when several rows leave a sorted proxy together.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.sort(CSNGItem::ColPlayers, Qt::DescendingOrder);
    QCOMPARE(proxy.rowCount(), 10);
    QSignalSpy removed(Model(), &QAbstractItemModel::rowsRemoved);
    auto close = [this](quint32 id) {
        SSng gone = Only(id, SngStatus);
        gone.status = 0;
        return Feed(Change(gone));
    };
    // Id 4 is closed twice on purpose: the second record must still be taken and must not count as
    // a further row. Ten rows less four leave six.
    for (quint32 id : {1u, 4u, 7u, 10u, 4u})
        QVERIFY(close(id));
    QTRY_COMPARE(Model()->rowCount(), 6);
    // One removal for the wave, not one per row.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(proxy.rowCount(), 6);
    // Main-information id 501 had rows 1, 4, 7 and 10: all gone.
    QVERIFY(!List()->MainInfoMap().contains(501));
    QCOMPARE(List()->MainInfoMap().value(502), (QList<quint32>{2, 5, 8}));
    // A reply sees the closed rows gone first.
    QVERIFY(close(5));
    QVERIFY(Feed(Reply({Info(502, "Two")}, "SGD5")));
    QVERIFY(!Model()->FindItem(5));
    QVERIFY(RowOf(8)->IsMainInfoValid());
}

void TestSNGList::framing_data()
{
    // Two rows sharing main id 10 are fed before each payload. The expected text then gives
    // whether the payload was taken, the rows left, the loading state and the number of requests
    // sent.
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("after");
    QTest::newRow("LDELSAG3 clears") << QByteArray("LDELSAG3") << "taken, 0 rows, loading, 0 requests";
    QTest::newRow("LDELSAG5 clears") << QByteArray("LDELSAG5") << "taken, 0 rows, loading, 0 requests";
    QTest::newRow("LENDSAG6 ends loading and asks") << QByteArray("LENDSAG6") << "taken, 2 rows, loaded, 1 requests";
    QTest::newRow("LDELTRN6 is another list's") << QByteArray("LDELTRN6") << "refused, 2 rows, loaded, 0 requests";
    QTest::newRow("unknown tag") << QByteArray("SGD7") << "refused, 2 rows, loaded, 0 requests";
}

void TestSNGList::framing()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, after);
    SelectSNGs();
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    QCOMPARE(m_Lists.Framing({Change(Sng(1, 10)), Change(Sng(2, 10))}, payload, "RSG5"), after);
    // Only this case sends a request. In the others the list of requests is empty and first() must
    // not be called on it.
    if (after.endsWith(QLatin1String("1 requests")))
        QCOMPARE(MainInfoRequests(sent, "RSG5").first(), (QList<quint32>{10})); // asked once for both
}

void TestSNGList::sharedMainInfoFillsEveryRow()
{
    SelectSNGs();
    CSortListModel proxy(Model(), nullptr);
    QVERIFY(Feed(Change(Sng(21, 700, 3))));
    QVERIFY(Feed(Change(Sng(22, 700, 1))));
    QVERIFY(Feed(Change(Sng(23, 701))));
    // The map goes from a main id to all rows waiting on it, in the order they arrived; this is
    // how one reply finds both 21 and 22.
    QCOMPARE(List()->MainInfoMap().value(700), (QList<quint32>{21, 22}));
    // The model already holds three rows, but the proxy leaves out those that are not visible, and
    // none has its main information yet.
    QCOMPARE(proxy.rowCount(), 0);
    QVERIFY(Feed(Reply({Info(700, "Six-Max")})));
    QCOMPARE(proxy.rowCount(), 2);
    for (quint32 id : {21u, 22u}) {
        QCOMPARE(Cell(Model(), id, CSNGItem::ColName), QStringLiteral("Six-Max"));
        QCOMPARE(Cell(Model(), id, CSNGItem::ColBuyIn), QStringLiteral("$5+$0.50"));
        QVERIFY(RowOf(id)->IsMainInfoValid());
    }
    // The two halves come from different packets: the 3 players from the change record, the 6
    // seats from the reply.
    QCOMPARE(Cell(Model(), 21, CSNGItem::ColPlayers), QStringLiteral("3/6"));
    QVERIFY(!RowOf(23)->GetModelItem()->isVisible());
    QCOMPARE(CachedRows("tbl_sngmaininfo"), 1);
}

void TestSNGList::transferClearsTheMap()
{
    SelectSNGs();
    QVERIFY(Feed(Change(Sng(21, 700))));
    // The start of a transfer must empty the map together with the model. An entry left behind
    // would lead a later reply for 700 to a row that no longer belongs to it.
    QVERIFY(Feed("LDELSAG6"));
    QVERIFY(List()->MainInfoMap().isEmpty());
    QCOMPARE(Model()->rowCount(), 0);
    // A new row with the old id: a reply for the old main id touches it not.
    QVERIFY(Feed(Change(Sng(21, 701))));
    QVERIFY(Feed("LENDSAG6"));
    QVERIFY(Feed(Reply({Info(700, "Old")})));
    // The reply is still stored although no row uses id 700. Row 21 now waits for 701 and keeps
    // its stand-by name.
    QCOMPARE(CachedRows("tbl_sngmaininfo"), 1);
    QVERIFY(!RowOf(21)->GetModelItem()->isVisible());
    QCOMPARE(RowOf(21)->GetName(), QStringLiteral("21 / 701 / 1"));
}

void TestSNGList::removedRowOnlyCaches()
{
    SelectSNGs();
    QVERIFY(Feed(Change(Sng(31, 800))));
    QVERIFY(Feed(Change(Sng(32, 800))));
    SSng gone = Only(31, SngStatus);
    gone.status = 0;
    QVERIFY(Feed(Change(gone)));
    SpinEventLoop();
    QCOMPARE(Model()->rowCount(), 1);
    // Row 31 has left the map entry while 32 remains, so the reply for 800 fills only the row that
    // is still listed.
    QCOMPARE(List()->MainInfoMap().value(800), (QList<quint32>{32}));
    QVERIFY(Feed(Reply({Info(800, "Eight")}, "SGD5")));
    QCOMPARE(CachedRows("tbl_sngmaininfo"), 1);
    QVERIFY(RowOf(32)->IsMainInfoValid());
    gone.id = 32;
    QVERIFY(Feed(Change(gone)));
    // Checked without a turn of the event loop: the map gives up the id together with its last
    // row, even though closed rows leave the model later.
    QVERIFY(List()->MainInfoMap().isEmpty());
    QVERIFY(Feed(Reply({Info(800, "Eight again")})));
    // The second reply has the same id and replaces the stored entry, so the count stays at one.
    QCOMPARE(CachedRows("tbl_sngmaininfo"), 1);
}

void TestSNGList::ownMainInfoIdQueued()
{
    SelectSNGs();
    QVERIFY(Feed(Change(Sng(41, 900))));
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    // Called directly so that the queued ids go out now, without waiting for the timer.
    List()->UpdateTimer();
    QCOMPARE(MainInfoRequests(sent, "RSG5"), (QList<QList<quint32>>{{900}}));
    // A change without the main-information field for a row still unknown:
    // the row's own main-information id is asked for again.
    SSng players = Only(41, SngCurrentPlayers);
    players.players = 2;
    QVERIFY(Feed(Change(players)));
    QCOMPARE(QList<quint32>(List()->Queue()), (QList<quint32>{900}));
    // With the field: the change's id.
    SSng moved = Only(41, SngMainInfo);
    moved.mainInfo = 901;
    QVERIFY(Feed(Change(moved)));
    QCOMPARE(QList<quint32>(List()->Queue()), (QList<quint32>{900, 901}));
    // The record that named 901 did not move the row: it still takes its information from 900 and
    // becomes known by this reply.
    QVERIFY(Feed(Reply({Info(900, "Nine")})));
    // Known now: changes queue nothing more.
    QVERIFY(Feed(Change(players)));
    QVERIFY(List()->Queue().isEmpty());
}

// A listed sit-and-go whose record names a new version of the main
// information it was made for hides until that version is read, with every
// row that shares it; a record naming another id renews nothing.
void TestSNGList::renewedMainInformationHidesTheRow()
{
    SelectSNGs();
    CSortListModel proxy(Model(), nullptr);
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    QVERIFY(Feed(Change(Sng(51, 950))));
    QVERIFY(Feed(Change(Sng(52, 950))));
    QVERIFY(Feed(Reply({Info(950, "Old")})));
    QCOMPARE(proxy.rowCount(), 2);
    QCOMPARE(Cell(Model(), 51, CSNGItem::ColBuyIn), QStringLiteral("$5+$0.50"));

    // Another main id with a newer timestamp: the row keeps the information it was made for, stays
    // visible and queues nothing.
    SSng other = Only(51, SngMainInfo);
    other.mainInfo = 951;
    other.timestamp = 2;
    QVERIFY(Feed(Change(other)));
    QCOMPARE(proxy.rowCount(), 2);
    QVERIFY(RowOf(51)->IsMainInfoValid());
    QVERIFY(List()->Queue().isEmpty());

    // The same main id with timestamp 2, where the row was made with 1: what the row shows is now
    // out of date. The player count in the same record must still be applied.
    SSng renewed = Only(51, SngMainInfo | SngCurrentPlayers);
    renewed.mainInfo = 950;
    renewed.timestamp = 2;
    renewed.players = 3;
    QVERIFY(Feed(Change(renewed)));
    // Only row 51, which the record names, is hidden at this point. Row 52 shares the id but stays
    // visible with the old texts until the reply comes.
    QCOMPARE(proxy.rowCount(), 1);
    QVERIFY(!RowOf(51)->IsMainInfoValid());
    QCOMPARE(Cell(Model(), 51, CSNGItem::ColPlayers), QStringLiteral("3/6"));
    QCOMPARE(QList<quint32>(List()->Queue()), QList<quint32>{950});
    // Earlier steps may already have sent requests, so the count is taken first and only the
    // increase of one is tested.
    const int asked = MainInfoRequests(sent, "RSG5").size();
    List()->UpdateTimer();
    QCOMPARE(MainInfoRequests(sent, "RSG5").size(), asked + 1);
    QCOMPARE(MainInfoRequests(sent, "RSG5").last(), QList<quint32>{950});

    SInfo info = Info(950, "New");
    info.timestamp = 2;
    info.buyIn = 1000;
    info.fee = 100;
    // The reply fills both rows, the hidden 51 and the still visible 52. The amounts 1000 and 100
    // become "$10+$1", without decimals for whole dollars.
    QVERIFY(Feed(Reply({info})));
    QCOMPARE(proxy.rowCount(), 2);
    for (quint32 id : {51u, 52u}) {
        QCOMPARE(Cell(Model(), id, CSNGItem::ColName), QStringLiteral("New"));
        QCOMPARE(Cell(Model(), id, CSNGItem::ColBuyIn), QStringLiteral("$10+$1"));
        QCOMPARE(RowOf(id)->GetBuyIn(), 1000u);
    }
    // The same record once more: its timestamp is now the one already read, so nothing is hidden
    // or asked for. Without that comparison each repeat would hide the row again.
    QVERIFY(Feed(Change(renewed)));
    QCOMPARE(proxy.rowCount(), 2);
    QVERIFY(List()->Queue().isEmpty());
}

void TestSNGList::replyNames_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("cached");
    QTest::newRow("SGD5 removes a tab") << QByteArray("SGD5") << QByteArray("Heads\tUp") << "HeadsUp";
    QTest::newRow("SGD6 keeps it") << QByteArray("SGD6") << QByteArray("Heads\tUp") << "Heads\tUp";
    // Sixty letters fill the name field completely and leave no room for a closing zero, so
    // reading has to stop at the end of the field.
    QTest::newRow("no zero byte: the whole field")
        << QByteArray("SGD6") << QByteArray(60, 'z') << QString(60, QLatin1Char('z'));
}

void TestSNGList::replyNames()
{
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, field);
    QFETCH(QString, cached);
    SelectSNGs();
    QVERIFY(Feed(Change(Sng(3, 30))));
    QVERIFY(Feed(Reply({Info(30, field)}, tag.constData())));
    QCOMPARE(CachedValue("tbl_sngmaininfo", "SMI_iID", 30, "SMI_cName"), cached);
    QCOMPARE(Cell(Model(), 3, CSNGItem::ColName), cached);
    // The cell shows the name as it is cached, but GetName() drops tabs, so under SGD6 the two
    // differ: "Heads\tUp" in the cell, "HeadsUp" from the row.
    QCOMPARE(RowOf(3)->GetName(), QString(cached).remove(QLatin1Char('\t')));
}

void TestSNGList::shortReplyStillCommits()
{
    SelectSNGs();
    for (quint32 id = 1; id <= 3; ++id)
        QVERIFY(Feed(Change(Sng(id, 100 + id))));
    const QByteArray reply = Reply({Info(101, "One"), Info(102, "Two"), Info(103, "Three")}, "SGD5");
    // One missing byte spoils only the third entry. The first two are complete and must be cached
    // and committed; row 3 stays without main information.
    QCOMPARE(m_Lists.AfterReply(reply.left(reply.size() - 1), "tbl_sngmaininfo", "RSG5"),
             QStringLiteral("taken, 2 cached, committed, 1 requests"));
    QVERIFY(RowOf(2)->IsMainInfoValid());
    QVERIFY(!RowOf(3)->IsMainInfoValid());
}

// A record cut off at any point must have no partial effect, neither on the listed row 5 nor by
// creating row 6. The whole table is compared as text, so a change in any column is noticed.
void TestSNGList::everyPrefixOfARecordChangesNothing()
{
    Cache(Info(11, "Eleven"));
    SelectSNGs();
    QVERIFY(Feed(Change(Sng(5, 11, 2))));
    const SSng all = Sng(5, 11, 4, 3);
    const auto rows = [this] { return Snapshot(Model(), CSNGItem::ColumnCount); };
    for (const char* tag : {"SAG5", "SAG6"}) {
        const QString changed = m_Lists.PrefixesChangeNothing(Change(all, tag), rows);
        QVERIFY2(changed.isEmpty(), qPrintable(changed));
        SSng fresh = all;
        fresh.id = 6;
        const QString created = m_Lists.PrefixesChangeNothing(Change(fresh, tag), rows);
        QVERIFY2(created.isEmpty(), qPrintable(created));
    }
    // A cut record must also leave no trace outside the model: id 6 was never created, so it may
    // not appear in the map.
    QCOMPARE(List()->MainInfoMap().value(11), (QList<quint32>{5}));
    // Bytes after a complete record are ignored, and the record takes effect.
    QVERIFY(Feed(Change(all) + "more"));
    QCOMPARE(Cell(Model(), 5, CSNGItem::ColStatus), QStringLiteral("Level 3"));
}

void TestSNGList::everyPrefixOfAReplyChangesNothing()
{
    SelectSNGs();
    QVERIFY(Feed(Change(Sng(5, 50))));
    const auto state = [this] {
        return QStringLiteral("%1 cached, %2")
            .arg(CachedRows("tbl_sngmaininfo"))
            .arg(RowOf(5)->GetModelItem()->isVisible() ? "shown" : "hidden");
    };
    QCOMPARE(state(), QStringLiteral("0 cached, hidden"));
    for (const char* tag : {"SGD5", "SGD6"}) {
        const QByteArray full = Reply({Info(50, "Fifty")}, tag);
        // Five bytes come before the single entry, the four-letter tag and one more. The entry's
        // size differs between the two versions, so the check makes sure the prefixes cover the
        // full length of each.
        QCOMPARE(full.size(), 5 + (qstrcmp(tag, "SGD6") == 0 ? SNGRecordSizeV6 : SNGRecordSizeV5));
        const QString changed = m_Lists.PrefixesChangeNothing(full, state);
        QVERIFY2(changed.isEmpty(), qPrintable(changed));
    }
    QVERIFY(Feed(Reply({Info(50, "Fifty")}) + "more"));
    QCOMPARE(state(), QStringLiteral("1 cached, shown"));
}

void TestSNGList::roomsOwnTransfer()
{
    const QList<QByteArray> payloads = RoomsPrintedList({QStringLiteral("--print-list"), QStringLiteral("sngs")});
    QVERIFY(!payloads.isEmpty());
    SelectSNGs();
    CSortListModel proxy(Model(), nullptr);
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    int next = 0;
    // FeedUntil() moves next forward, so the later call without a tag goes on with the first SGD6
    // reply. The stop in between allows the request to be checked before any reply is read.
    QVERIFY(m_Lists.FeedUntil(payloads, next, "SGD6"));
    QCOMPARE(Model()->rowCount(), 6); // the sit-and-gos of lobby_sngs.txt and a registering one for the kind that had none
    QCOMPARE(MainInfoRequests(sent, "RSG5").size(), 1);
    QCOMPARE(MainInfoRequests(sent, "RSG5").first().size(), 4); // 701 is shared
    QVERIFY(m_Lists.FeedUntil(payloads, next));
    QCOMPARE(proxy.rowCount(), 6);
    // Each kind of state occurs here: 8002 has a level and players and runs, while 8004 has no
    // players left and is finished.
    QCOMPARE(Rows(), QStringLiteral("8001:1/2:Waiting,8002:6/6:Level 3,8003:2/6:Waiting,8004:0/9:Finished,"
                                    "8005:4/10:Waiting,8006:0/9:Waiting"));
    QCOMPARE(Cell(Model(), 8003, CSNGItem::ColName), QStringLiteral("Six-Max Classic"));
    QCOMPARE(RowOf(8001)->GetModelItem()->GetColumn(CSNGItem::ColIcons)->GetShownIcons().size(), 1);
}

void TestSNGList::stateAndLevelText_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("level 0 waits, whatever the players") << 0 << 5 << int(CSNGItem::StateWaiting) << "Waiting";
    QTest::newRow("level 0 without players") << 0 << 0 << int(CSNGItem::StateWaiting) << "Waiting";
    QTest::newRow("level 3 with players runs") << 3 << 4 << int(CSNGItem::StateRunning) << "Level 3";
    QTest::newRow("a level without players has finished") << 3 << 0 << int(CSNGItem::StateFinished) << "Finished";
}

void TestSNGList::stateAndLevelText()
{
    QFETCH(int, level);
    QFETCH(int, players);
    QFETCH(int, state);
    QFETCH(QString, text);
    CSNGItem row(1, 1, 10, uchar(players), uchar(level), 1);
    QCOMPARE(int(row.GetStatus()), state);
    QCOMPARE(row.GetModelItem()->GetColumnPaintData(CSNGItem::ColStatus), text);
    QCOMPARE(row.GetModelItem()->GetCssIdentifier(), QStringLiteral("SagoColor1"));
    // Only the running case has players to lose. The level stays at 3, so the change to "Finished"
    // has to come from the player count alone.
    if (state == CSNGItem::StateRunning) {
        // The last player leaving: finished.
        row.UpdateCurrentPlayers(0);
        QCOMPARE(row.GetModelItem()->GetColumnPaintData(CSNGItem::ColStatus), QStringLiteral("Finished"));
        QCOMPARE(int(row.GetStatus()), int(CSNGItem::StateFinished));
    }
}

void TestSNGList::buyInTexts()
{
    CSNGItem row(1, 1, 10, 0, 0, 1);
    SInfo free = Info(10, "Free");
    free.buyIn = 0;
    free.fee = 0;
    free.bits = 0x1000; // no voucher text for sit-and-gos
    _LL_SNG_MAIN_INFO info = MainInfo(free);
    row.UpdateMainData(&info);
    QCOMPARE(row.GetModelItem()->GetColumnPaintData(CSNGItem::ColBuyIn), QStringLiteral("Free"));
    info.ulBuyIn = 1000;
    info.ulFee = 100;
    row.UpdateMainData(&info);
    QCOMPARE(row.GetModelItem()->GetColumnPaintData(CSNGItem::ColBuyIn), QStringLiteral("$10+$1"));
    QCOMPARE(row.GetModelItem()->GetColumnPaintData(CSNGItem::ColGame), QStringLiteral("NL Hold'em"));
    QCOMPARE(row.GetModelItem()->GetColumnPaintData(CSNGItem::ColPlayers), QStringLiteral("0/6"));
}

void TestSNGList::turboIcon()
{
    CSNGItem row(1, 1, 10, 0, 0, 1);
    SInfo turbo = Info(10, "Turbo");
    turbo.bits = 0x20000;
    _LL_SNG_MAIN_INFO info = MainInfo(turbo);
    row.UpdateMainData(&info);
    const CListItemColumnInterface* icons = row.GetModelItem()->GetColumn(CSNGItem::ColIcons);
    QCOMPARE(icons->GetShownIcons().size(), 1);
    QCOMPARE(icons->GetShownIcons().first().strKey, QStringLiteral("Turbo"));
    QCOMPARE(icons->GetShownIcons().first().toolTip.GetTranslationKey(), QStringLiteral("ICON_TURBO"));
    QVERIFY(QFileInfo::exists(row.GetIconPath(QStringLiteral("Turbo"))));
    QVERIFY(row.GetIconPath(QStringLiteral("Added")).isEmpty());
    // Taking the bit away must remove the icon again: each update sets the icons from the bits it
    // is given and does not add to those shown before.
    info.ullConfigBits = 0;
    row.UpdateMainData(&info);
    QVERIFY(icons->GetShownIcons().isEmpty());
}

void TestSNGList::sortExamples()
{
    auto make = [](quint32 id, quint32 buyIn, quint32 fee, quint8 players, quint8 seats) {
        auto* row = new CSNGItem(id, 1, id, players, 0, 1);
        SInfo s = Info(id, "S", seats);
        s.buyIn = buyIn;
        s.fee = fee;
        _LL_SNG_MAIN_INFO info = MainInfo(s);
        row->UpdateMainData(&info);
        return std::unique_ptr<CSNGItem>(row);
    };
    // The rows tie on buy-in and on players, so only the second key separates them: the fee 20
    // puts b first, the 6 seats put a first.
    auto a = make(1, 500, 50, 3, 6);
    auto b = make(2, 500, 20, 3, 9);
    using namespace SNGItemSorting;
    // Equal buy-ins: the fee decides; equal players: the seats.
    QVERIFY(SortByBuyIn(Ptr(*b), Ptr(*a), Qt::AscendingOrder));
    QVERIFY(!SortByBuyIn(Ptr(*a), Ptr(*b), Qt::AscendingOrder));
    QVERIFY(SortByPlayers(Ptr(*a), Ptr(*b), Qt::AscendingOrder));
    QVERIFY(!SortByPlayers(Ptr(*b), Ptr(*a), Qt::AscendingOrder));
    // A missing row sorts after a real one, and two missing rows are equal, so neither comes
    // before the other even in descending order.
    QVERIFY(SortByName(Ptr(*a), nullptr, Qt::AscendingOrder));
    QVERIFY(!SortByName(nullptr, Ptr(*a), Qt::AscendingOrder));
    QVERIFY(!SortByStatus(nullptr, nullptr, Qt::DescendingOrder));
}

void TestSNGList::statusHeaderKeepsWaitingFirst()
{
    for (quint32 main = 60; main <= 62; ++main)
        Cache(Info(main, "S"));
    SelectSNGs();
    CSortListModel proxy(Model(), nullptr);
    QVERIFY(Feed(Change(Sng(1, 60, 0, 4)))); // finished
    QVERIFY(Feed(Change(Sng(2, 61, 3, 2)))); // running
    QVERIFY(Feed(Change(Sng(3, 62, 1, 0)))); // waiting
    QVERIFY(Feed(Change(Sng(4, 60, 5, 0)))); // waiting
    proxy.sort(CSNGItem::ColStatus, Qt::AscendingOrder);
    // Waiting, running, finished is the order in both directions. The two waiting rows are equal
    // to the sort, so their places are compared as a set below and not one by one.
    QCOMPARE(Order(proxy).mid(2), (QList<quint32>{2, 1}));
    proxy.sort(CSNGItem::ColStatus, Qt::DescendingOrder);
    const QList<quint32> order = Order(proxy);
    QCOMPARE(QSet<quint32>(order.begin(), order.begin() + 2), (QSet<quint32>{3, 4}));
    QCOMPARE(order.mid(2), (QList<quint32>{2, 1}));
}

void TestSNGList::hideRunning()
{
    for (quint32 main = 60; main <= 62; ++main)
        Cache(Info(main, "S"));
    SelectSNGs();
    CSortListModel proxy(Model(), nullptr);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The proxy refilters only when told, so the filter's signal is connected by hand here. The
    // checks use QTRY_COMPARE because the new row count may come on a later turn.
    connect(CFilterModel::GetInstance(), &CFilterModel::signal_FilterChanged, &proxy,
            &CSortListModel::slot_FilterChanged);
    QVERIFY(Feed(Change(Sng(1, 60, 0, 4)))); // finished
    QVERIFY(Feed(Change(Sng(2, 61, 3, 2)))); // running
    QVERIFY(Feed(Change(Sng(3, 62, 1, 0)))); // waiting
    proxy.sort(CSNGItem::ColName, Qt::AscendingOrder);
    QCOMPARE(proxy.rowCount(), 3);
    CFilterModel* pFilter = CFilterModel::GetInstance();
    pFilter->qmlsetSNGHideRunning(true);
    QTRY_COMPARE(proxy.rowCount(), 2);
    const QList<quint32> shown = Order(proxy);
    QCOMPARE(QSet<quint32>(shown.begin(), shown.end()), (QSet<quint32>{1, 3}));
    // The filter follows the row: the waiting one starts running.
    SSng starts = Only(3, SngLevel);
    starts.level = 1;
    QVERIFY(Feed(Change(starts)));
    QTRY_COMPARE(Order(proxy), (QList<quint32>{1}));
    pFilter->qmlsetSNGHideRunning(false);
    QTRY_COMPARE(proxy.rowCount(), 3);
    // The check itself, for each state.
    QVERIFY(pFilter->CheckSNG(GlobalDefines::GT_HOLDEM, 0, GlobalDefines::MONEYTYPE_DOLLAR, 6, 1, 'N'));
    pFilter->m_SNGFilter.hideRunning = 1;
    // The fifth argument is the state. With the filter on, 0 (waiting) and 2 (finished) pass and 1
    // (running) is refused.
    QVERIFY(pFilter->CheckSNG(GlobalDefines::GT_HOLDEM, 0, GlobalDefines::MONEYTYPE_DOLLAR, 6, 0, 'N'));
    QVERIFY(!pFilter->CheckSNG(GlobalDefines::GT_HOLDEM, 0, GlobalDefines::MONEYTYPE_DOLLAR, 6, 1, 'N'));
    QVERIFY(pFilter->CheckSNG(GlobalDefines::GT_HOLDEM, 0, GlobalDefines::MONEYTYPE_DOLLAR, 6, 2, 'N'));
}

void TestSNGList::sortFunctionsAreStrictWeakOrders_data()
{
    QTest::addColumn<int>("column");
    for (int column = 0; column < CSNGItem::ColumnCount; ++column)
        QTest::newRow(qPrintable(QStringLiteral("column %1").arg(column))) << column;
    // Sorting by limit has no column of its own, so -1 stands for it and the test picks the
    // function directly.
    QTest::newRow("limit") << -1;
}

void TestSNGList::sortFunctionsAreStrictWeakOrders()
{
    QFETCH(int, column);
    // A fixed seed makes a failure repeatable, with other data for each column. For -1 the
    // unsigned sum wraps round to 4241.
    QRandomGenerator random(4242 + quint32(column));
    std::vector<std::unique_ptr<CSNGItem>> rows;
    // Names that differ only in case, and an empty one, together with the very small ranges below,
    // produce many ties. Ties are where a comparison most easily breaks the rules.
    const char* names[] = {"alpha", "Alpha", "beta", "BETA", ""};
    for (quint32 i = 0; i < 24; ++i) {
        rows.emplace_back(new CSNGItem(i + 1, 1, i + 1, uchar(random.bounded(3)), uchar(random.bounded(3)), 1));
        _LL_SNG_MAIN_INFO info;
        info.strName = QLatin1String(names[random.bounded(5)]);
        std::memcpy(info.szGameType, random.bounded(2) ? "HOLD" : "OMNM", 4);
        // bounded(4) gives 0 to 3, so the closing zero of the text is never picked.
        info.cLimit = "NPFX"[random.bounded(4)];
        info.ulBuyIn = random.bounded(3u);
        info.ulFee = random.bounded(2u);
        info.ucMaxPlayers = uchar(random.bounded(3));
        info.ullConfigBits = random.bounded(2) ? 0x20000 : 0;
        rows.back()->UpdateMainData(&info);
    }
    const ListSortFunction less =
        column < 0 ? &SNGItemSorting::SortByLimit : rows.front()->GetModelItem()->GetColumn(column)->GetSortFunction();
    QVERIFY(less);
    // The standard sort algorithms require a strict weak order and have undefined behaviour
    // without it. The helper returns an empty text when it finds no breach, otherwise the text
    // shown with the failure.
    const QString breach = StrictWeakOrderBreach(less, rows);
    QVERIFY2(breach.isEmpty(), qPrintable(breach));
}

// Supplies main() with the application object that the models and the event loop need. The moc
// file is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestSNGList)
#include "tst_snglist.moc"
