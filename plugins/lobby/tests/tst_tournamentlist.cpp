// The widget lobby's scheduled-tournament list with the real plug-in object
// and the lobby list store of a temporary installation: its change records,
// framing and replies, its rows' cells, icons and information text, the late
// registration rule of its sort functions, and the local room's own list.
#include "CCasinoTime.h"
#include "CFilterModel.h"
#include "CGameListTournaments.h"
#include "CGameListsController.h"
#include "CListAbstractItem.h"
#include "CListItemColumnInterface.h"
#include "CListModel.h"
#include "CLobbyListDB.h"
#include "CLobbyPacketController.h"
#include "CSettings.h"
#include "CSortListModel.h"
#include "CTournamentItem.h"
#include "CWireWriter.h"
#include "GameListTestHelpers.h"
#include "LobbyFixture.h"
#include "LobbyListIcons.h"
#include "TournamentMainInfo.h"
#include "TrnKindListTest.h"
#include "TrnListPackets.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cstring>

using namespace LobbyTestSetup;
using namespace GameListTestHelpers;
using namespace TournamentListRecords;

namespace {
using TrnListPackets::SInfo;
using TrnListPackets::STrn;

// Wraps one change record in the bytes the list receives. The tag is a parameter so that one STrn
// can go out as TRN5 or TRN6, or as TRN3, which the list must refuse.
QByteArray Change(const STrn& c, const char* tag = "TRN6")
{
    return TrnListPackets::TrnChange(c, tag);
}

// A plain record carries the flags 0x0331, enough to add a row for an unlisted id. For a partial
// record a test overwrites flags afterwards: a field whose bit is not set is ignored by the list,
// whatever value it holds here.
STrn Trn(quint32 id, quint8 status = GlobalDefines::TRNSTATUS_REGISTERING, quint32 players = 0)
{
    STrn c = TrnListPackets::Trn(id, status);
    c.players = players;
    return c;
}

// Builds the main information reply that answers an RTR5 request. The tag chooses the record
// layout: TRD5 and TRD6 records differ in size and in the width of their configuration bits.
QByteArray Reply(const QList<SInfo>& infos, const char* tag = "TRD6", int count = -1)
{
    return TrnListPackets::TrnReply(infos, tag, count);
}

// With the default version 1 the information satisfies a row made from a plain Trn(), so that row
// counts as valid and queues no request. A test of renewed information passes 2.
SInfo Info(quint32 id, const QByteArray& name, quint32 timestamp = 1)
{
    SInfo info = TrnListPackets::Info(id, name);
    info.timestamp = timestamp;
    return info;
}

// Reads the name straight from the store's table, not from the row, so a test can tell what was
// cached from what the row made of it.
QString TournamentName(quint32 id)
{
    return CachedValue("tbl_tournmaininfo", "TRMI_iID", id, "TRMI_cName");
}
} // namespace

// Most tests follow one path: build a record with Trn() or Info(), turn it into bytes with
// Change() or Reply(), hand it to Feed(), which tells whether the list took it, and then look at
// the model, the store or the requests sent. Feeding comes after SelectTournaments(). Where a slot
// has a partner ending in _data, Qt Test calls the partner first and then runs the slot once per
// row of its table.
class TestTournamentList : public CTrnKindListTest
{
    Q_OBJECT

public:
    // Tells the shared base which list to select, which store table belongs to it and which
    // columns hold players and status.
    TestTournamentList()
        : CTrnKindListTest(LobbyGameList::LISTTYPE_TOURNAMENTS, CLobbyListDB::strTableNameTourn,
                           CTournamentItem::ColPlayers, CTournamentItem::ColStatus)
    {
    }

private slots:
    void selection();
    void decode_data();
    void decode();
    void closingWaveLeavesAtOnce();
    void playersChangeTouchesOnlyPlayers();
    void framing_data();
    void framing();
    void firstRowIsSelected();
    void mainInfoBatchesFollowReplies();
    void renewedMainInformationHidesTheRow();
    void replyNames_data();
    void replyNames();
    void configurationBitsKeepAllBits();
    void shortReplyStillCommits();
    void everyPrefixOfARecordChangesNothing();
    void everyPrefixOfAReplyChangesNothing();
    void roomsOwnTransfer();

    void rowCells();
    void cachedRowIsOutsideInput();
    void buyInTexts_data();
    void buyInTexts();
    void icons_data();
    void icons();
    void infoText_data();
    void infoText();
    void timeZoneRewritesTheDate();
    void lateRegistrationLeads_data();
    void lateRegistrationLeads();
    void statusOrder();
    void sortFunctionsAreStrictWeakOrders_data();
    void sortFunctionsAreStrictWeakOrders();

private:
    // The cast is unchecked, so this holds only while the tournament list is the selected one;
    // call SelectTournaments() first.
    CGameListTournaments* List() { return static_cast<CGameListTournaments*>(Current()); }
    // Look the row up again after a Feed() instead of keeping the pointer: a status 0 or a new
    // transfer removes rows.
    CTournamentItem* RowOf(quint32 id) { return RowAs<CTournamentItem>(id); }
    void SelectTournaments() { Select(); }
    // Puts main information into the store without a reply from the server. A row created
    // afterwards finds it there and is valid and visible from the start, so call this before the
    // change record that adds the row.
    void Cache(const SInfo& s)
    {
        _LL_TOURN_MAIN_INFO info;
        info.ulID = s.id;
        info.ulTimestamp = s.timestamp;
        info.strName = QString::fromUtf8(s.name);
        // Copies just the four letters, without the closing zero of the literal.
        std::memcpy(info.szGameType, "HOLD", 4);
        info.cLimit = s.limit;
        info.cMoneyType = s.money;
        info.ulBuyIn = s.buyIn;
        info.ulFee = s.fee;
        info.ullConfigBits = s.bits;
        // A failing QVERIFY returns from this helper only. The failure is recorded, but the
        // calling test runs on to its next statement.
        QVERIFY(TournamentMainInfo::UpdateTournMainInfo(info));
    }
};

// Selecting the list must announce the model to the view, give it its column titles and send a
// single LLSL packet. Afterwards the lobby's packet routing must reach this list.
void TestTournamentList::selection()
{
    // Both spies have to exist before the selection, because the signals they count are emitted
    // while it runs.
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    QSignalSpy setModel(Controller(), &CGameListsController::signal_SetModel);
    SelectTournaments();
    QCOMPARE(setModel.count(), 1);
    QCOMPARE(setModel.first().at(0).toString(), QStringLiteral("TournamentList"));
    QCOMPARE(Model()->columnCount(), CGameListTournaments::ColumnCount);
    QStringList headers;
    for (int c = 0; c < Model()->columnCount(); ++c)
        headers << Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // The empty third title belongs to the icon column, which shows pictures instead of text.
    QCOMPARE(headers, (QStringList{"Date", "Tournament", "", "Game", "Buy-in", "Players", "Status"}));
    const QList<SSentPacket> packets = SentPackets(Events(sent), "LLSL");
    QCOMPARE(packets.size(), 1);
    QCOMPARE(packets.first().payload.mid(4, 1).toHex(), QByteArray("03"));
    // Through the lobby's routing: the tournament list takes its records.
    QVERIFY(m_Lists.Lobby()->GetPacketController()->ProcessListCachingPacket(Change(Trn(1))));
    QCOMPARE(Model()->rowCount(), 1);
    // A clear for a different list is not taken, so the routing has to report it as unhandled.
    QVERIFY(!m_Lists.Lobby()->GetPacketController()->ProcessListCachingPacket("LDELTDE6"));
}

// Each row feeds one record to a list that already holds tournament 5 with 10 players. The
// expected string names each row as id:players:status, separated by commas, so "5:77:Registering"
// means that only the player count moved.
void TestTournamentList::decode_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("rows");
    QTest::newRow("0x0331 with status 2 adds a row") << Change(Trn(7)) << true << "5:10:Registering,7:0:Registering";
    QTest::newRow("0x0331 with status 0 adds nothing") << Change(Trn(7, 0)) << true << "5:10:Registering";
    // 0x0330 is 0x0331 without its lowest bit, the timestamp. A record for an unlisted id that
    // lacks it is still taken, but adds no row.
    STrn noTimestamp = Trn(7);
    noTimestamp.flags = 0x0330;
    QTest::newRow("0x0330 adds nothing") << Change(noTimestamp) << true << "5:10:Registering";
    QTest::newRow("TRN5 read alike") << Change(Trn(7, GlobalDefines::TRNSTATUS_RUNNING), "TRN5") << true
                                     << "5:10:Registering,7:0:Running";
    // With the status bit alone the list may change the status and nothing else, so the 10 players
    // stay although the record's own count is 0.
    STrn status = Trn(5, GlobalDefines::TRNSTATUS_LATE_REG);
    status.flags = TrnStatus;
    QTest::newRow("status of a listed tournament") << Change(status) << true << "5:10:Late registration";
    STrn gone = Trn(5, 0);
    gone.flags = TrnStatus;
    QTest::newRow("status 0 removes") << Change(gone) << true << "";
    // The previous table row already holds its finished bytes, so changing the id here affects
    // only the next one.
    gone.id = 9;
    QTest::newRow("status 0 of an unlisted id does nothing") << Change(gone) << true << "5:10:Registering";
    // Of the three bits, 0x0100 announces the player count, hence 77. The status 0 in the record
    // has no bit of its own and must not close the row; 0x0004 and 0x8000 must not shift the
    // reading of the fields.
    STrn unknownBits = Trn(5, 0, 77);
    unknownBits.flags = 0x0100 | 0x0004 | 0x8000;
    QTest::newRow("bits without fields are ignored") << Change(unknownBits) << true << "5:77:Registering";
    // TRN3 is refused for change records, while the framing test shows that LDELTRN3 and LENDTRN3
    // are taken.
    QTest::newRow("TRN3 refused") << Change(Trn(8), "TRN3") << false << "5:10:Registering";
}

// Feeds the starting row, then the record under test, and compares the whole list. Tournament 7
// has no cached information and still appears in the expected strings, so Rows() also reports rows
// that the sorting proxy would hide.
void TestTournamentList::decode()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, handled);
    QFETCH(QString, rows);
    Cache(Info(5, "Five"));
    SelectTournaments();
    QVERIFY(Feed(Change(Trn(5, GlobalDefines::TRNSTATUS_REGISTERING, 10))));
    QCOMPARE(Feed(record), handled);
    SpinEventLoop(); // closed rows leave on the next turn
    QCOMPARE(Rows(), rows);
}

// Rows closed by status 0 are collected and removed together on the next turn of the event loop.
// The test covers the wave itself, a record that arrives while rows are still waiting to go, and a
// new transfer in the same situation.
void TestTournamentList::closingWaveLeavesAtOnce()
{
    // Thirteen tournaments get cached information but only twelve are listed at first; the last
    // one joins later and must then be complete.
    for (quint32 id = 1; id <= 13; ++id)
        Cache(Info(id, "Listed"));
    SelectTournaments();
    for (quint32 id = 1; id <= 12; ++id)
        QVERIFY(Feed(Change(Trn(id, GlobalDefines::TRNSTATUS_REGISTERING, id))));
    CSortListModel proxy(Model(), nullptr);
    // The tester watches the proxy's signals during the removals and fails the test if they do not
    // agree with its rows.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The player count equals the id, so the descending view runs from 12 to 1, the reverse of the
    // order of arrival. The closed rows therefore lie scattered in the proxy as well as in the
    // model.
    proxy.sort(CTournamentItem::ColPlayers, Qt::DescendingOrder);
    QCOMPARE(proxy.rowCount(), 12);
    QSignalSpy removed(Model(), &QAbstractItemModel::rowsRemoved);
    auto close = [this](quint32 id) {
        STrn gone = Trn(id, 0);
        gone.flags = TrnStatus;
        return Feed(Change(gone));
    };
    // Five records but four different ids: the second 5 closes a row that is already waiting. It
    // must be taken without counting twice, so 12 - 4 = 8 rows stay.
    for (quint32 id : {2u, 5u, 9u, 12u, 5u})
        QVERIFY(close(id));
    // Nothing has run the event loop since the records came, so the test has to wait for the
    // removal.
    QTRY_COMPARE(Model()->rowCount(), 8);
    // One removal for the wave, not one per row.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(proxy.rowCount(), 8);
    // Finding 11 under its own id shows that the lookup by id still fits the rows that moved up
    // after the removal.
    QCOMPARE(RowOf(11)->GetModelItem()->GetID(), 11u);
    QVERIFY(!Model()->FindItem(9));

    // Any other record sees the closed rows gone first.
    QVERIFY(close(3));
    // No event loop runs between these two records. From 8 rows, number 3 goes and number 13
    // comes, which gives 8 again at once.
    QVERIFY(Feed(Change(Trn(13))));
    QCOMPARE(Model()->rowCount(), 8);
    QVERIFY(!Model()->FindItem(3));
    QVERIFY(Model()->FindItem(13));
    // A new transfer drops what was still to go.
    QVERIFY(close(4));
    QVERIFY(Feed(QByteArray("LDELTRN6")));
    // The same id returns after the clear. If the earlier closing of 4 were still pending, the
    // next turn of the event loop would remove this new row.
    QVERIFY(Feed(Change(Trn(4))));
    SpinEventLoop();
    QCOMPARE(Model()->rowCount(), 1);
    QVERIFY(Model()->FindItem(4));
}

// Takes all cells before and after a record that carries just the player count. The players cell
// is replaced in the old copy, so a change in any other column makes the comparison fail.
void TestTournamentList::playersChangeTouchesOnlyPlayers()
{
    Cache(Info(5, "Five"));
    SelectTournaments();
    QVERIFY(Feed(Change(Trn(5, GlobalDefines::TRNSTATUS_REGISTERING, 299))));
    QStringList before;
    for (int c = 0; c < CTournamentItem::ColumnCount; ++c)
        before << Cell(Model(), 5, c);
    // The status given here is 0, which would close the row if the list read it without its bit in
    // flags.
    STrn players = Trn(5, 0, 300);
    players.flags = TrnCurrentPlayers;
    QVERIFY(Feed(Change(players)));
    before[CTournamentItem::ColPlayers] = QStringLiteral("300");
    QStringList after;
    for (int c = 0; c < CTournamentItem::ColumnCount; ++c)
        after << Cell(Model(), 5, c);
    QCOMPARE(after, before);
    // A valid row's change queues nothing.
    QVERIFY(List()->Queue().isEmpty());
}

// The expected text tells whether the payload was taken, how many rows are left, whether the list
// is loading, and how many requests went out. LDEL starts a transfer and empties the list; LEND
// finishes it and asks for the missing main information.
void TestTournamentList::framing_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("after");
    // A refused payload must leave no trace: both rows stay, the loading state does not change and
    // nothing is sent.
    const QString kept = QStringLiteral("refused, 2 rows, loaded, 0 requests");
    QTest::newRow("LDELTRN3 clears") << QByteArray("LDELTRN3") << "taken, 0 rows, loading, 0 requests";
    QTest::newRow("LDELTRN6 clears") << QByteArray("LDELTRN6") << "taken, 0 rows, loading, 0 requests";
    QTest::newRow("LENDTRN3 ends loading and asks") << QByteArray("LENDTRN3") << "taken, 2 rows, loaded, 1 requests";
    QTest::newRow("LENDTRN5 ends loading and asks") << QByteArray("LENDTRN5") << "taken, 2 rows, loaded, 1 requests";
    QTest::newRow("LDELTDE6 is another list's") << QByteArray("LDELTDE6") << kept;
    QTest::newRow("LDELSAG6 is another list's") << QByteArray("LDELSAG6") << kept;
    QTest::newRow("LDEL alone") << QByteArray("LDEL") << kept;
    QTest::newRow("three bytes") << QByteArray("TRN") << kept;
}

void TestTournamentList::framing()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, after);
    SelectTournaments();
    // The two listed tournaments have no main information, yet LEND gives one request, not two,
    // because a request carries several ids.
    QCOMPARE(m_Lists.Framing({Change(Trn(1)), Change(Trn(2))}, payload, "RTR5"), after);
}

// The first row to become visible is selected, not the first to be listed: 11 is listed first, but
// the reply for 12 comes first, so 12 is clicked. The later reply for 11 must not move the
// selection.
void TestTournamentList::firstRowIsSelected()
{
    SelectTournaments();
    QSignalSpy clicked(Controller(), &CGameListsController::signal_TournamentClicked);
    QVERIFY(Feed(Change(Trn(11))));
    QVERIFY(Feed(Change(Trn(12))));
    // The panels show only a listed row: none until a main information comes.
    QCOMPARE(clicked.count(), 0);
    QVERIFY(Feed(Reply({Info(12, "Twelve")})));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).toUInt(), 12u);
    QVERIFY(!clicked.first().at(1).toBool());
    QVERIFY(Feed(Reply({Info(11, "Eleven")})));
    QCOMPARE(clicked.count(), 1);
}

// Main information is asked for in batches of at most 50 ids. The end of the transfer sends the
// first batch and each reply releases the next, so 120 tournaments take three rounds of 50, 50 and
// 20.
void TestTournamentList::mainInfoBatchesFollowReplies()
{
    SelectTournaments();
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    QVERIFY(Feed("LDELTRN6"));
    for (quint32 id = 1; id <= 120; ++id)
        QVERIFY(Feed(Change(Trn(id))));
    QVERIFY(Feed("LENDTRN6"));
    for (int round = 0; round < 3; ++round) {
        const QList<QList<quint32>> requests = MainInfoRequests(sent, "RTR5");
        // In round 0 the request sent by LENDTRN6 is already there; each later round finds exactly
        // one more, the one released by the reply before it.
        QCOMPARE(requests.size(), round + 1);
        QList<SInfo> infos;
        for (quint32 id : requests.last())
            infos << Info(id, "T" + QByteArray::number(id));
        // Rounds 0 and 2 answer with TRD6 and round 1 with TRD5, so the queue has to go on after
        // either layout.
        QVERIFY(Feed(Reply(infos, round % 2 ? "TRD5" : "TRD6")));
    }
    QList<int> sizes;
    for (const QList<quint32>& ids : MainInfoRequests(sent, "RTR5"))
        sizes << ids.size();
    QCOMPARE(sizes, (QList<int>{50, 50, 20}));
    QCOMPARE(CachedRows("tbl_tournmaininfo"), 120);
    CSortListModel proxy(Model(), nullptr);
    QCOMPARE(proxy.rowCount(), 120);
    // Valid rows queue nothing more: the next tick sends nothing.
    List()->UpdateTimer();
    QCOMPARE(MainInfoRequests(sent, "RTR5").size(), 3);
}

// A listed tournament whose record names a new version of its main
// information hides until that version is read: its buy-in may have
// changed, and the panels and the buy-in filter read the row's.
void TestTournamentList::renewedMainInformationHidesTheRow()
{
    SelectTournaments();
    // The proxy leaves out rows that are not visible, so its row count tells whether the
    // tournament is shown while the model goes on holding it.
    CSortListModel proxy(Model(), nullptr);
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    QVERIFY(Feed(Change(Trn(7))));
    QVERIFY(Feed(Reply({Info(7, "Old")})));
    QCOMPARE(proxy.rowCount(), 1);
    QCOMPARE(Cell(Model(), 7, CTournamentItem::ColBuyIn), QStringLiteral("$10+$1"));
    // Requests sent up to here are the base for the count; only the difference matters below.
    const int asked = MainInfoRequests(sent, "RTR5").size();

    // Version 2 replaces version 1, and the new player count of 4 must be applied even though the
    // row hides. The status 0 has no bit set and is ignored.
    STrn renewed = Trn(7, 0, 4);
    renewed.flags = TrnTimestamp | TrnCurrentPlayers;
    renewed.timestamp = 2;
    QVERIFY(Feed(Change(renewed)));
    QCOMPARE(proxy.rowCount(), 0);
    QVERIFY(!RowOf(7)->IsMainInfoValid());
    QCOMPARE(RowOf(7)->GetTimestamp(), 2u);
    QCOMPARE(Cell(Model(), 7, CTournamentItem::ColPlayers), QStringLiteral("4"));
    QCOMPARE(QList<quint32>(List()->Queue()), QList<quint32>{7});
    // Calling the timer's work directly sends the queued id without waiting for a tick.
    List()->UpdateTimer();
    QCOMPARE(MainInfoRequests(sent, "RTR5").size(), asked + 1);
    QCOMPARE(MainInfoRequests(sent, "RTR5").last(), QList<quint32>{7});

    // The reply carries the version the row asked for, which makes it valid and visible again.
    // Amounts are in cents, so 2000 and 200 read $20+$2.
    SInfo info = Info(7, "New", 2);
    info.buyIn = 2000;
    info.fee = 200;
    QVERIFY(Feed(Reply({info})));
    QCOMPARE(proxy.rowCount(), 1);
    QCOMPARE(Cell(Model(), 7, CTournamentItem::ColName), QStringLiteral("New"));
    QCOMPARE(Cell(Model(), 7, CTournamentItem::ColBuyIn), QStringLiteral("$20+$2"));
    QCOMPARE(RowOf(7)->GetBuyIn(), 2000u);
    // Its own version named again: it stays, and nothing is asked.
    QVERIFY(Feed(Change(renewed)));
    QCOMPARE(proxy.rowCount(), 1);
    QVERIFY(RowOf(7)->IsMainInfoValid());
    QVERIFY(List()->Queue().isEmpty());
}

// The columns separate the cached name from the row's name, since control characters can be
// removed at two places: TRD6 cleans the name before it is stored, while with TRD5 the cache keeps
// the tab and the row drops it.
void TestTournamentList::replyNames_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("cached");
    QTest::addColumn<QString>("rowName");
    QTest::newRow("TRD5 keeps a tab in the cache")
        << QByteArray("TRD5") << QByteArray("Sunday\tMajor") << "Sunday\tMajor"
        << "SundayMajor";
    QTest::newRow("TRD6 removes it") << QByteArray("TRD6") << QByteArray("Sunday\tMajor") << "SundayMajor"
                                     << "SundayMajor";
    QTest::newRow("TRD6 removes line breaks") << QByteArray("TRD6") << QByteArray("a\r\nb") << "ab"
                                              << "ab";
    // 75 bytes leave no room for a closing zero, so the reader has to stop at the end of the field
    // and not run on into the next one.
    QTest::newRow("no zero byte: the whole field")
        << QByteArray("TRD6") << QByteArray(75, 'z') << QString(75, QLatin1Char('z')) << QString(75, QLatin1Char('z'));
    // The two bytes C3 B6 are one letter in UTF-8; reading the field byte by byte would give two.
    QTest::newRow("UTF-8") << QByteArray("TRD5") << QByteArray("K\xc3\xb6nig") << QString::fromUtf8("K\xc3\xb6nig")
                           << QString::fromUtf8("K\xc3\xb6nig");
}

void TestTournamentList::replyNames()
{
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, field);
    QFETCH(QString, cached);
    QFETCH(QString, rowName);
    SelectTournaments();
    QVERIFY(Feed(Change(Trn(3))));
    QVERIFY(Feed(Reply({Info(3, field)}, tag.constData())));
    QCOMPARE(TournamentName(3), cached);
    QCOMPARE(RowOf(3)->GetName(), rowName);
    // The cell shows the name as received.
    QCOMPARE(Cell(Model(), 3, CTournamentItem::ColName), cached);
}

// Checks the configuration bits both in the cache and in the row, because they could be cut off at
// either place.
void TestTournamentList::configurationBitsKeepAllBits()
{
    SelectTournaments();
    QVERIFY(Feed(Change(Trn(3))));
    QVERIFY(Feed(Change(Trn(4))));
    SInfo wide = Info(3, "Wide");
    // Bit 63 is set beside bits 16 and 17, so a detour through 32 bits would lose it.
    wide.bits = 0x8000000000030000ull;
    SInfo narrow = Info(4, "Narrow");
    narrow.bits = 0x30000; // "TRD5" has 16 bits: added and turbo do not fit
    QVERIFY(Feed(Reply({wide})));
    QVERIFY(Feed(Reply({narrow}, "TRD5")));
    _LL_TOURN_MAIN_INFO info;
    QVERIFY(TournamentMainInfo::GetTournMainInfo(3, info));
    QCOMPARE(info.ullConfigBits, 0x8000000000030000ull);
    QCOMPARE(RowOf(3)->GetConfigurationBits(), 0x8000000000030000ull);
    QVERIFY(TournamentMainInfo::GetTournMainInfo(4, info));
    // The 16 bits of TRD5 keep 0x30000 & 0xFFFF, which is 0, so the row has no icon to show
    // either.
    QCOMPARE(info.ullConfigBits, 0ull);
    QVERIFY(RowOf(4)->GetModelItem()->GetColumn(CTournamentItem::ColIcons)->GetShownIcons().isEmpty());
}

// A reply that breaks off must not stall the list: whole records are kept, the transaction is
// committed and the queue is sent on.
void TestTournamentList::shortReplyStillCommits()
{
    SelectTournaments();
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    for (quint32 id = 1; id <= 3; ++id)
        QVERIFY(Feed(Change(Trn(id))));
    // Announces three, holds two whole records and a part of the third; the
    // queue still goes.
    const QByteArray reply = Reply({Info(1, "One"), Info(2, "Two"), Info(3, "Three")});
    // Dropping the last 10 bytes damages only the third record, so two are cached. The request
    // that follows still names 1 and 2 beside 3, as the list at the end shows: all three were
    // queued by their change records, and an answer does not take an id out of the queue.
    QCOMPARE(m_Lists.AfterReply(reply.left(reply.size() - 10), "tbl_tournmaininfo", "RTR5"),
             QStringLiteral("taken, 2 cached, committed, 1 requests"));
    QVERIFY(RowOf(2)->IsMainInfoValid());
    QVERIFY(!RowOf(3)->IsMainInfoValid());
    // An empty reply commits an empty transaction and sends what is queued.
    QVERIFY(Feed(Change(Trn(3, GlobalDefines::TRNSTATUS_RUNNING))));
    QCOMPARE(m_Lists.AfterReply(Reply({}), "tbl_tournmaininfo", "RTR5"),
             QStringLiteral("taken, 2 cached, committed, 1 requests"));
    // The requests are compared by content, so the ids in each are sorted first. The second holds
    // 3 alone: its row was still invalid, and the status change queued it again.
    QList<QList<quint32>> requests = MainInfoRequests(sent, "RTR5");
    for (QList<quint32>& ids : requests)
        std::sort(ids.begin(), ids.end());
    QCOMPARE(requests, (QList<QList<quint32>>{{1, 2, 3}, {3}}));
}

// Cuts a record at each possible length and feeds the pieces. A record must be applied as a whole
// or not at all, both for a listed tournament and for a new one.
void TestTournamentList::everyPrefixOfARecordChangesNothing()
{
    Cache(Info(5, "Five"));
    SelectTournaments();
    QVERIFY(Feed(Change(Trn(5, GlobalDefines::TRNSTATUS_REGISTERING, 3))));
    // Status, players and start all differ from the listed row, so a record applied halfway would
    // show in the snapshot.
    STrn all = Trn(5, GlobalDefines::TRNSTATUS_RUNNING, 9);
    all.start = 2100000000;
    const auto rows = [this] { return Snapshot(Model(), CTournamentItem::ColumnCount); };
    for (const char* tag : {"TRN5", "TRN6"}) {
        const QString changed = m_Lists.PrefixesChangeNothing(Change(all, tag), rows);
        QVERIFY2(changed.isEmpty(), qPrintable(changed));
        // With an unlisted id the danger is a different one: an incomplete record must not add a
        // row.
        STrn fresh = all;
        fresh.id = 6;
        const QString created = m_Lists.PrefixesChangeNothing(Change(fresh, tag), rows);
        QVERIFY2(created.isEmpty(), qPrintable(created));
    }
    // Bytes behind a complete record do not spoil it; the 9 players arrive.
    QVERIFY(Feed(Change(all) + "more"));
    QCOMPARE(Cell(Model(), 5, CTournamentItem::ColPlayers), QStringLiteral("9"));
}

void TestTournamentList::everyPrefixOfAReplyChangesNothing()
{
    SelectTournaments();
    QVERIFY(Feed(Change(Trn(5))));
    // Watches the store and the row together, so a broken reply that wrote to the cache without
    // touching the row would be noticed too, as would the reverse.
    const auto state = [this] {
        return QStringLiteral("%1 cached, %2")
            .arg(CachedRows("tbl_tournmaininfo"))
            .arg(RowOf(5)->GetModelItem()->isVisible() ? "shown" : "hidden");
    };
    QCOMPARE(state(), QStringLiteral("0 cached, hidden"));
    for (const char* tag : {"TRD5", "TRD6"}) {
        const QByteArray full = Reply({Info(5, "Five")}, tag);
        // Five bytes come before the record. Checking the full length first makes sure that the
        // prefixes really cover one whole record of either layout.
        QCOMPARE(full.size(), 5 + (qstrcmp(tag, "TRD6") == 0 ? TournamentRecordSizeV6 : TournamentRecordSizeV5));
        const QString changed = m_Lists.PrefixesChangeNothing(full, state);
        QVERIFY2(changed.isEmpty(), qPrintable(changed));
    }
    QVERIFY(Feed(Reply({Info(5, "Five")}) + "more"));
    QCOMPARE(state(), QStringLiteral("1 cached, shown"));
}

// Feeds the list with what the local room itself prints, so that both sides are checked against
// each other and not only against the test's own packet builder.
void TestTournamentList::roomsOwnTransfer()
{
    const QList<QByteArray> payloads =
        RoomsPrintedList({QStringLiteral("--print-list"), QStringLiteral("tournaments")});
    QVERIFY(!payloads.isEmpty());
    SelectTournaments();
    CSortListModel proxy(Model(), nullptr);
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    // FeedUntil() moves this index forward, so the second call goes on where the first one
    // stopped.
    int next = 0;
    // Stops at the first main information. The list is then complete but nothing is visible, and
    // the 8 ids fit into a single request.
    QVERIFY(m_Lists.FeedUntil(payloads, next, "TRD6"));
    QCOMPARE(Model()->rowCount(), 8); // the tournaments of lobby_tournaments.txt
    QCOMPARE(proxy.rowCount(), 0);
    QCOMPARE(MainInfoRequests(sent, "RTR5").size(), 1);
    QCOMPARE(MainInfoRequests(sent, "RTR5").first().size(), 8);
    // Without a tag to stop at, the rest of the payloads is fed and all rows appear.
    QVERIFY(m_Lists.FeedUntil(payloads, next));
    QCOMPARE(proxy.rowCount(), 8);
    QCOMPARE(CachedRows("tbl_tournmaininfo"), 8);
    QCOMPARE(Cell(Model(), 5002, CTournamentItem::ColName), QStringLiteral("Sunday Major"));
    QCOMPARE(Cell(Model(), 5002, CTournamentItem::ColStatus), QStringLiteral("Late registration"));
    QCOMPARE(Cell(Model(), 5007, CTournamentItem::ColBuyIn), QStringLiteral("Voucher"));
    QCOMPARE(Cell(Model(), 5001, CTournamentItem::ColBuyIn), QStringLiteral("Free"));
}

// Builds rows directly, without list or packets, and covers three states of the cache: the same
// version, no entry at all, and an older version.
void TestTournamentList::rowCells()
{
    SInfo info = Info(5, "Five");
    info.buyIn = 1000;
    info.fee = 100;
    info.limit = 'P';
    Cache(info);
    CTournamentItem row(5, 1, 2000000000, 1999990000, 42, GlobalDefines::TRNSTATUS_RUNNING);
    QVERIFY(row.IsMainInfoValid());
    QVERIFY(row.GetModelItem()->isVisible());
    QCOMPARE(row.GetModelItem()->GetCssIdentifier(), QStringLiteral("TournamentColor1"));
    QStringList cells;
    for (int c = 0; c < CTournamentItem::ColumnCount; ++c)
        cells << row.GetModelItem()->GetColumnPaintData(c);
    QCOMPARE(cells.at(CTournamentItem::ColDate),
             CCasinoTime::GetInstance()->GetDateTimeString(2000000000).GetTranslatedText());
    // The date is left out here because its text depends on the time zone; it was compared with
    // the clock's own formatting above. The empty text is the icon column, and limit P gives the
    // "PL" in the game.
    QCOMPARE(cells.mid(1), (QStringList{"Five", "", "PL Hold'em", "$10+$1", "42", "Running"}));
    // Without cached main information: the id, hidden, asked for.
    CTournamentItem unknown(6, 1, 0, 0, 0, GlobalDefines::TRNSTATUS_REGISTERING);
    QVERIFY(!unknown.IsMainInfoValid());
    QVERIFY(!unknown.GetModelItem()->isVisible());
    QCOMPARE(unknown.GetName(), QStringLiteral("6"));
    // A newer timestamp than the cache's: shown with what the cache holds,
    // and asked for again.
    CTournamentItem outdated(5, 2, 0, 0, 0, GlobalDefines::TRNSTATUS_REGISTERING);
    QVERIFY(!outdated.IsMainInfoValid());
    QVERIFY(outdated.GetModelItem()->isVisible());
    // The cache still holds version 1, so naming version 3 makes a valid row outdated.
    row.UpdateMainDataTimestamp(3);
    QVERIFY(!row.IsMainInfoValid());
}

// Writes values into the cache table that the list itself would not store. The row has to limit or
// replace each of them and still come up visible.
void TestTournamentList::cachedRowIsOutsideInput()
{
    SInfo info = Info(5, "Five");
    // The bits are left alone by the update below and must come through unchanged. The fee of 0
    // matters for the last check: with any fee the text would not be "Free".
    info.bits = 0x8000;
    info.fee = 0;
    Cache(info);
    QVERIFY(
        TestStores::Exec(CLobbyListDB::GetInstance()->GetPath(),
                         {QStringLiteral("UPDATE tbl_tournmaininfo SET TRMI_cName = ?, TRMI_cGameType = ?, "
                                         "TRMI_cLimit = ?, TRMI_cMoneyType = ?, TRMI_iBuyIn = ? WHERE TRMI_iID = 5")},
                         {{QString(300, QLatin1Char('n')), QStringLiteral("\x01\x02"), QStringLiteral("LONG"),
                           QStringLiteral("?"), QStringLiteral("lots")}}));
    // The row reads the cache while it is constructed, so it has to be made after the update.
    CTournamentItem row(5, 1, 0, 0, 0, GlobalDefines::TRNSTATUS_REGISTERING);
    QVERIFY(row.GetModelItem()->isVisible());
    QCOMPARE(row.GetName(), QString(TournamentNameSize, QLatin1Char('n')));
    QCOMPARE(row.GetLimitType(), char(0));
    QCOMPARE(row.GetMoneyType(), GlobalDefines::MONEYTYPE_UNKNOWN);
    // The text "lots" is not a number and counts as 0. Together with the fee of 0 and without the
    // voucher bit, this gives "Free" below.
    QCOMPARE(row.GetBuyIn(), 0u);
    QCOMPARE(row.GetConfigurationBits(), quint64(0x8000));
    QCOMPARE(row.GetModelItem()->GetColumnPaintData(CTournamentItem::ColBuyIn), QStringLiteral("Free"));
}

// Amounts are in cents. The voucher bit 0x1000 decides only when buy-in and fee are both 0; once
// there is an amount it is ignored. As soon as one of the two is set, both are printed, as in
// "$0+$0.25".
void TestTournamentList::buyInTexts_data()
{
    QTest::addColumn<quint32>("buyIn");
    QTest::addColumn<quint32>("fee");
    QTest::addColumn<quint64>("bits");
    QTest::addColumn<QString>("text");
    QTest::newRow("voucher") << 0u << 0u << quint64(0x1000) << "Voucher";
    QTest::newRow("free") << 0u << 0u << quint64(0x2000) << "Free";
    QTest::newRow("buy-in and fee") << 1000u << 100u << quint64(0x1000) << "$10+$1";
    QTest::newRow("fee only") << 0u << 25u << quint64(0) << "$0+$0.25";
    QTest::newRow("thousands") << 1000000u << 0u << quint64(0) << "$10,000+$0";
}

void TestTournamentList::buyInTexts()
{
    QFETCH(quint32, buyIn);
    QFETCH(quint32, fee);
    QFETCH(quint64, bits);
    QFETCH(QString, text);
    CTournamentItem row(5, 1, 0, 0, 0, GlobalDefines::TRNSTATUS_REGISTERING);
    _LL_TOURN_MAIN_INFO info;
    info.ulID = 5;
    // Equal to the version given to the row above. This makes the row valid from UpdateMainData()
    // alone, without an entry in the store.
    info.ulTimestamp = 1;
    info.strName = QStringLiteral("Five");
    info.cMoneyType = 'R';
    info.ulBuyIn = buyIn;
    info.ulFee = fee;
    info.ullConfigBits = bits;
    row.UpdateMainData(&info);
    QCOMPARE(row.GetModelItem()->GetColumnPaintData(CTournamentItem::ColBuyIn), text);
    QVERIFY(row.IsMainInfoValid());
    QVERIFY(row.GetModelItem()->isVisible());
}

// The keys come in the fixed order of the icon slots, not in the order of the bits. The last row
// sets the five bits from 0x2000 to 0x20000, whose sum is 0x3E000.
void TestTournamentList::icons_data()
{
    QTest::addColumn<quint64>("bits");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("turbo, guaranteed, satellite")
        << quint64(0x20000 | 0x8000 | 0x2000) << QStringList{"Guaranteed", "Satellite", "Turbo"};
    QTest::newRow("added and rebuy") << quint64(0x10000 | 0x4000) << QStringList{"Added", "RebuyAddon"};
    QTest::newRow("voucher has no icon") << quint64(0x1000) << QStringList{};
    QTest::newRow("all") << quint64(0x3E000) << QStringList{"Added", "Guaranteed", "RebuyAddon", "Satellite", "Turbo"};
}

void TestTournamentList::icons()
{
    QFETCH(quint64, bits);
    QFETCH(QStringList, keys);
    CTournamentItem row(5, 1, 0, 0, 0, GlobalDefines::TRNSTATUS_REGISTERING);
    _LL_TOURN_MAIN_INFO info;
    info.ullConfigBits = bits;
    row.UpdateMainData(&info);
    QStringList shown;
    QStringList toolTips;
    const QList<CListItemColumnInterface::SIcon>& icons =
        row.GetModelItem()->GetColumn(CTournamentItem::ColIcons)->GetIcons();
    // The number of slots does not depend on the bits. A slot that is not in use keeps an empty
    // key, so the loop below skips those.
    QCOMPARE(icons.size(), 6);
    for (const CListItemColumnInterface::SIcon& icon : icons) {
        if (!icon.strKey.isEmpty()) {
            shown << icon.strKey;
            toolTips << icon.toolTip.GetTranslationKey();
        }
    }
    QCOMPARE(shown, keys);
    // Each icon shown needs a picture file and a tool tip, whose key is built from the icon's
    // name: RebuyAddon gives ICON_REBUYADDON.
    for (const QString& key : keys) {
        QVERIFY2(QFileInfo::exists(row.GetIconPath(key)), qPrintable(key));
        QVERIFY(toolTips.contains(QStringLiteral("ICON_") + key.toUpper()));
    }
    // The sixth picture exists though the row never shows it.
    QVERIFY(QFileInfo::exists(row.GetIconPath(QStringLiteral("ShowPiece"))));
    // A key without a picture gives an empty path, not the path of a file that does not exist.
    QVERIFY(row.GetIconPath(QStringLiteral("LateReg")).isEmpty());
}

// The status decides which times the text names: before the start it gives the starting time, when
// merely announced also the start of the registration, and once running neither.
void TestTournamentList::infoText_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("startLines");
    QTest::addColumn<bool>("registrationLines");
    QTest::newRow("registering") << int(GlobalDefines::TRNSTATUS_REGISTERING) << true << false;
    QTest::newRow("announced") << int(GlobalDefines::TRNSTATUS_ANNOUNCED) << true << true;
    QTest::newRow("running") << int(GlobalDefines::TRNSTATUS_RUNNING) << false << false;
}

// The tournament's name contains markup on purpose. It comes from the server, so it must be
// escaped in the rich text and must not act as formatting.
void TestTournamentList::infoText()
{
    QFETCH(int, status);
    QFETCH(bool, startLines);
    QFETCH(bool, registrationLines);
    SelectTournaments();
    QVERIFY(Feed(Change(Trn(42, quint8(status)))));
    QVERIFY(Feed(Reply({Info(42, "<b>x</b>")})));
    const CTranslationItem info = Controller()->GetInfoString(42);
    const QString rich = info.GetRichText();
    QVERIFY2(rich.startsWith(QStringLiteral("<span class='header'>&lt;b&gt;x&lt;/b&gt; (#42)</span>")),
             qPrintable(rich));
    QVERIFY(rich.contains(QStringLiteral("<span class='game'>NL Hold'em</span>")));
    // Looks the words up through the translation, so the test does not depend on the wording of
    // the language in use.
    auto text = [](const char* key) {
        CTranslationItem item;
        item.SetTranslationKey(QLatin1String(key), QStringLiteral("CORE"));
        return item.GetTranslatedText();
    };
    // A missing key would yield a placeholder, and the comparisons below would then search for the
    // wrong words.
    QVERIFY(!text("TRN_HEADER_STARTS").contains(QLatin1String("NOT IN TRANSLATION")));
    QCOMPARE(rich.contains(QStringLiteral("<span class='text'>") + text("TRN_HEADER_STARTS") + QStringLiteral("<br>")),
             startLines);
    QCOMPARE(rich.contains(text("TRN_HEADER_REGSTARTS")), registrationLines);
    QCOMPARE(rich.endsWith(QStringLiteral("</span>")), true);
    // As the lobby's read-only view shows it: the server's name as typed.
    QTextEdit view;
    view.setHtml(rich);
    QVERIFY2(view.toPlainText().startsWith(QStringLiteral("<b>x</b> (#42)")), qPrintable(view.toPlainText()));
    // An id that is not in the list gives an empty text.
    QVERIFY(Controller()->GetInfoString(43).GetText().isEmpty());
}

// A change of the time zone must rewrite the dates of rows already listed, without a new record
// from the server.
void TestTournamentList::timeZoneRewritesTheDate()
{
    Cache(Info(5, "Five"));
    SelectTournaments();
    QVERIFY(Feed(Change(Trn(5))));
    CSettings* pSettings = CSettings::GetInstance();
    const int zone = pSettings->GetTimezoneIndex30();
    const QString before = Cell(Model(), 5, CTournamentItem::ColDate);
    QCOMPARE(before, CCasinoTime::GetInstance()->GetDateTimeString(2000000000).GetTranslatedText());
    // Takes index 26, or 28 if 26 is already in use, so that the zone really changes whatever the
    // setting was.
    pSettings->SetTimezoneIndex30(CCasinoTime::GetInstance()->GetTimezoneIndex() == 26 ? 28 : 26, nullptr, false);
    const QString after = Cell(Model(), 5, CTournamentItem::ColDate);
    // The expected text has to be made while the new zone is active; after the next line it would
    // be the old one again.
    const QString expected = CCasinoTime::GetInstance()->GetDateTimeString(2000000000).GetTranslatedText();
    // The setting is put back before the checks, because a failing check leaves the function at
    // once and later tests would run in the wrong zone.
    pSettings->SetTimezoneIndex30(zone, nullptr, false);
    QVERIFY(after != before);
    QCOMPARE(after, expected);
    QCOMPARE(Cell(Model(), 5, CTournamentItem::ColDate), before);
}

// Late registration stands on top in both directions, and the column orders each of the two
// groups. By date ascending, the late rows come as 4 (start 50) and 2 (300), then 1 (100) and 3
// (200). By name the rule does not apply and case does not count: alpha, beta, Charlie, delta.
void TestTournamentList::lateRegistrationLeads_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<quint32>>("expected");
    // Rows: 1 registering, 2 and 4 in late registration, 3 running.
    using T = CTournamentItem;
    const int asc = Qt::AscendingOrder;
    const int desc = Qt::DescendingOrder;
    QTest::newRow("date ascending") << int(T::ColDate) << asc << QList<quint32>{4, 2, 1, 3};
    QTest::newRow("date descending") << int(T::ColDate) << desc << QList<quint32>{2, 4, 3, 1};
    QTest::newRow("buy-in ascending") << int(T::ColBuyIn) << asc << QList<quint32>{4, 2, 3, 1};
    QTest::newRow("buy-in descending") << int(T::ColBuyIn) << desc << QList<quint32>{2, 4, 1, 3};
    QTest::newRow("players ascending") << int(T::ColPlayers) << asc << QList<quint32>{4, 2, 3, 1};
    QTest::newRow("players descending") << int(T::ColPlayers) << desc << QList<quint32>{2, 4, 1, 3};
    QTest::newRow("status ascending") << int(T::ColStatus) << asc << QList<quint32>{4, 2, 3, 1};
    QTest::newRow("status descending") << int(T::ColStatus) << desc << QList<quint32>{2, 4, 1, 3};
    QTest::newRow("game ascending") << int(T::ColGame) << asc << QList<quint32>{4, 2, 3, 1};
    QTest::newRow("name: no rule") << int(T::ColName) << asc << QList<quint32>{1, 3, 4, 2};
}

void TestTournamentList::lateRegistrationLeads()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QList<quint32>, expected);
    struct SRow
    {
        quint32 id;
        quint8 status;
        quint32 start;
        quint32 buyIn;
        quint32 players;
        const char* name;
        char limit;
    };
    // The values are chosen so that the late rows 2 and 4 would not lead by themselves: 2 has the
    // highest buy-in and the most players, which would put it last when ascending.
    const SRow rows[] = {
        {1, GlobalDefines::TRNSTATUS_REGISTERING, 100, 100, 5, "alpha", 'N'},
        {2, GlobalDefines::TRNSTATUS_LATE_REG, 300, 300, 9, "delta", 'P'},
        {3, GlobalDefines::TRNSTATUS_RUNNING, 200, 50, 1, "beta", 'F'},
        {4, GlobalDefines::TRNSTATUS_LATE_REG, 50, 10, 2, "Charlie", 'F'},
    };
    // The information is cached before the rows are listed, since the proxy would otherwise hide
    // them and the order would be empty.
    for (const SRow& r : rows) {
        SInfo info = Info(r.id, r.name);
        info.buyIn = r.buyIn;
        info.limit = r.limit;
        Cache(info);
    }
    SelectTournaments();
    CSortListModel proxy(Model(), nullptr);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const SRow& r : rows) {
        STrn c = Trn(r.id, r.status, r.players);
        c.start = r.start;
        QVERIFY(Feed(Change(c)));
    }
    proxy.sort(column, Qt::SortOrder(order));
    QCOMPARE(Order(proxy), expected);
}

// Apart from status 22, which leads both times, the descending order is the exact reverse of the
// ascending one: 16, 7, 6, 1, 4, 2 against 2, 4, 1, 6, 7, 16.
void TestTournamentList::statusOrder()
{
    SelectTournaments();
    CSortListModel proxy(Model(), nullptr);
    // Ids are the statuses; 16 is one the list does not know.
    const quint8 statuses[] = {2, 4, 1, 6, 7, 16, 22};
    for (quint8 status : statuses) {
        Cache(Info(status, "T"));
        QVERIFY(Feed(Change(Trn(status, status))));
    }
    proxy.sort(CTournamentItem::ColStatus, Qt::AscendingOrder);
    QCOMPARE(Order(proxy), (QList<quint32>{22, 16, 7, 6, 1, 4, 2}));
    proxy.sort(CTournamentItem::ColStatus, Qt::DescendingOrder);
    QCOMPARE(Order(proxy), (QList<quint32>{22, 2, 4, 1, 6, 7, 16}));
    // The rank can be asked for any number: 0 and 23, values at the edges of the range, share rank
    // 10.
    QCOMPARE(CTournamentItem::StatusOrder(0), 10);
    QCOMPARE(CTournamentItem::StatusOrder(23), 10);
    QCOMPARE(CTournamentItem::StatusOrder(15), 2);
    QCOMPARE(CTournamentItem::StatusOrder(10), 5);
}

void TestTournamentList::sortFunctionsAreStrictWeakOrders_data()
{
    QTest::addColumn<int>("column");
    for (int column = 0; column < CTournamentItem::ColumnCount; ++column)
        QTest::newRow(qPrintable(QStringLiteral("column %1").arg(column))) << column;
    // The limit has no column of its own, so -1 stands for its sort function.
    QTest::newRow("limit") << -1;
}

// Sorting needs a strict weak order: no row before itself, no two rows each before the other, and
// both "before" and "equal" carried on from row to row. A function that breaks this can leave the
// list in a wrong order or make the sort misbehave.
void TestTournamentList::sortFunctionsAreStrictWeakOrders()
{
    QFETCH(int, column);
    // A fixed seed for each column makes a failure repeatable. For -1 the unsigned sum wraps round
    // to 814, which is as good a seed as any other.
    QRandomGenerator random(815 + quint32(column));
    std::vector<std::unique_ptr<CTournamentItem>> rows;
    // Names that differ only in case, and an empty one, produce ties and edge cases for the name
    // comparison.
    const char* names[] = {"alpha", "Alpha", "beta", "BETA", ""};
    // 22 stands twice, so about a quarter of the rows are in late registration and the rule meets
    // pairs with none, one and both late.
    const quint8 statuses[] = {1, 2, 4, 6, 7, 16, 22, 22};
    // With only three values each for start, players and buy-in, 24 rows contain many equal ones.
    // Mistakes in the treatment of ties show up there.
    for (quint32 i = 0; i < 24; ++i) {
        rows.emplace_back(
            new CTournamentItem(i + 1, 1, random.bounded(3u), 0, random.bounded(3u), statuses[random.bounded(8)]));
        _LL_TOURN_MAIN_INFO info;
        info.strName = QLatin1String(names[random.bounded(5)]);
        info.cLimit = "NPFX"[random.bounded(4)];
        info.ulBuyIn = random.bounded(3u);
        // About half the rows have no bits at all; the others get a random mix of the lowest 18.
        info.ullConfigBits = random.bounded(2) ? quint64(random.bounded(0x40000)) : 0;
        rows.back()->UpdateMainData(&info);
    }
    const ListSortFunction less = column < 0 ? &TournamentItemSorting::SortByLimit
                                             : rows.front()->GetModelItem()->GetColumn(column)->GetSortFunction();
    QVERIFY(less);
    // The helper compares the rows with each other and returns a description of the first
    // violation, or an empty string.
    const QString breach = StrictWeakOrderBreach(less, rows);
    QVERIFY2(breach.isEmpty(), qPrintable(breach));
    // The late-registration rule alone, and with both rows late.
    using namespace TournamentItemSorting;
    // The arguments say whether the left and the right row are late. Ascending, the late row must
    // count as less to stand on top; descending puts the greater row first, so the answer turns
    // round. With both late the rule returns false and neither row leads.
    QVERIFY(SortByLateRegistration(true, false, Qt::AscendingOrder));
    QVERIFY(!SortByLateRegistration(true, false, Qt::DescendingOrder));
    QVERIFY(SortByLateRegistration(false, true, Qt::DescendingOrder));
    QVERIFY(!SortByLateRegistration(true, true, Qt::AscendingOrder));
}

// Writes the main function that runs the private slots. The moc file has to be included below it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestTournamentList)
#include "tst_tournamentlist.moc"
