// The QML lobby's table list and its lists controller: which list the
// server is asked for and when, the change records and main-information
// replies, the rows' roles and order, and every cut-short record.
#include "CFilterModel.h"
#include "CLobbyListDB.h"
#include "CPluginInterfaceFunctions.h"
#include "CQMLGameListTables.h"
#include "CQMLGameListsController.h"
#include "CQMLListModel.h"
#include "CQMLSortFilterModel.h"
#include "CQMLTableItem.h"
#include "CUserInfo.h"
#include "GameListTestHelpers.h"
#include "GlobalsMoney.h"
#include "LobbyFixture.h"
#include "QmlListsFixture.h"
#include "TableListPackets.h"
#include "TableMainInfo.h"

#include <QAbstractItemModelTester>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace LobbyTestSetup;
using namespace TableListPackets;

namespace {

// Parameters left out are 0, so QmlSelection(4) differs from the all-zero record in its list type
// alone. The order follows the wire order of WireSelection, with mixedList last.
ListSelectionStruct QmlSelection(quint8 type, quint16 games = 0, quint8 money = 0, quint16 limits = 0, quint8 extra = 0,
                                 quint8 mixed = 0)
{
    ListSelectionStruct s;
    s.listType = type;
    s.gameTypeFlags = games;
    s.moneyTypeFlags = money;
    s.limitTypeFlags = limits;
    s.extraFlags = extra;
    s.mixedList = mixed;
    return s;
}

// The "LLSL" payloads sent, as the server reads them.
QList<QByteArray> ListSelections(const QSignalSpy& sent)
{
    // Keeps the order of sending, so at(n) in the tests is the n-th selection the server was sent
    // since the spy was made.
    QList<QByteArray> out;
    for (const SSentPacket& p : SentPackets(Events(sent), "LLSL"))
        out << p.payload;
    return out;
}

// The expected packet: the four-letter tag, then 1 + 2 + 1 + 2 + 1 bytes, 11 in all. mixedList is
// not written, so two selections that differ only in it look the same here.
QByteArray WireSelection(const ListSelectionStruct& s)
{
    return CWireWriter()
        .WriteTag("LLSL")
        .WriteU8(s.listType)
        .WriteU16(s.gameTypeFlags)
        .WriteU8(s.moneyTypeFlags)
        .WriteU16(s.limitTypeFlags)
        .WriteU8(s.extraFlags)
        .Data();
}

} // namespace

// The expected row order in playersSortKeepsEmptyTablesLast is a column of this type, and QTest
// columns need a type that QMetaType knows. The macro specializes a Qt template, so it stands
// outside any namespace.
Q_DECLARE_METATYPE(QList<quint32>)

class TestQmlGameLists : public QObject, private CQmlListsFixture
{
    Q_OBJECT

public:
    TestQmlGameLists() : CQmlListsFixture({QStringLiteral("tbl_tablemaininfo")}) {}

private:
    CQMLListModel* Tables() { return Model(LobbyGameList::LISTTYPE_RINGGAMES); }
    CQMLGameListTables* TableList()
    {
        // The cast is unchecked: it holds only as long as the controller makes a
        // CQMLGameListTables for the ring games kind.
        return static_cast<CQMLGameListTables*>(Controller()->List(LobbyGameList::LISTTYPE_RINGGAMES));
    }
    // find() gives null for a table that is not listed, so callers that dereference the result
    // must have the table in the list first.
    CQMLTableItem* Row(quint32 id) { return static_cast<CQMLTableItem*>(Tables()->find(id)); }
    // The other fields stay 0. A list has to be selected before Feed() takes its packets, which is
    // why nearly all the tests below start with this.
    void SelectTables() { Select(QmlSelection(LobbyGameList::LISTTYPE_RINGGAMES)); }
    // Rows with their main information, through a transfer and a reply.
    void Load(const QList<SChange>& changes, const QList<SInfo>& infos)
    {
        // Same order as a real transfer: the start frame empties the list, the change records fill
        // it, and the end frame sends the first request for missing main information. Only then
        // does the reply come. With no infos there is no reply, and rows the cache does not know
        // stay without main information. A failing QVERIFY leaves this helper only; the calling
        // test runs on, marked as failed.
        QVERIFY(Feed("LDELTDE6"));
        for (const SChange& c : changes)
            QVERIFY(Feed(Change(c)));
        QVERIFY(Feed("LENDTDE6"));
        if (!infos.isEmpty())
            QVERIFY(Feed(Reply(infos)));
    }
    // The table list selected and loaded with `count` tables the cache does
    // not know, from id 1001 on.
    void LoadUncached(quint32 count)
    {
        // Ends with the end frame, so the first batch of requests has already gone out on return.
        // A spy that should see it must exist before the call.
        SelectTables();
        QList<SChange> changes;
        for (quint32 id = 1; id <= count; ++id)
            changes << Table(1000 + id);
        Load(changes, {});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(OpenLists());
    }
    // QtTest runs init() and cleanup() around each data row too, not just around each test
    // function, so a row does not build on the lists of the row before it. listSelectionOnTheWire
    // relies on this for its all-zero starting selection.
    void init() { StartLists(); }
    void cleanup() { QVERIFY(StopLists()); }
    void cleanupTestCase() { CloseLists(); }

    void factoryMakesTableListsOnly_data()
    {
        // Kinds 1 and 4 give a table list. 0, 5 and 99 give null, 5 being the first value after
        // the highest kind made here.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("made");
        QTest::newRow("tables") << 1 << true;
        QTest::newRow("beams") << 4 << true;
        QTest::newRow("none") << 0 << false;
        QTest::newRow("web page") << 99 << false;
        QTest::newRow("past the kinds") << 5 << false;
    }
    void factoryMakesTableListsOnly()
    {
        QFETCH(int, kind);
        QFETCH(bool, made);
        // The caller owns the list it gets, hence the unique_ptr. Null is the regular answer for a
        // kind without a table list, not an error.
        std::unique_ptr<CQMLGameListModelFactory> pList(CQMLGameListModelFactory::GetInstance(uchar(kind)));
        QCOMPARE(pList != nullptr, made);
        if (pList) {
            QVERIFY(pList->GetModel());
            QCOMPARE(pList->GetModel()->columnCount(), 8);
            // The timer already runs when the factory returns. With five seconds between ticks,
            // the tests below call UpdateTimer() themselves instead of waiting.
            QCOMPARE(pList->Timer().interval(), 5000);
            QVERIFY(pList->Timer().isActive());
        }
    }

    // Which selections go to the server, and when: a new kind after a pause,
    // another list of the same kind at once, a repeat never, kind 0 never.
    void listSelectionOnTheWire()
    {
        QSignalSpy sent(Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        // Each field has its own value, and the two bytes of each 16-bit field differ, so a
        // swapped field or a wrong byte order would show in the payload.
        const ListSelectionStruct first = QmlSelection(1, 0x0102, 0x03, 0x0405, 0x06);
        Controller()->SetCurrentListSelection(&first);
        // From the all-zero start every kind is new: nothing yet.
        QCOMPARE(ListSelections(sent).size(), 0);
        // Runs the event loop until the delayed request is out. The plain comparison before it
        // shows that nothing was sent within the call itself.
        QTRY_COMPARE(ListSelections(sent).size(), 1);
        QCOMPARE(ListSelections(sent).at(0), WireSelection(first));
        QCOMPARE(ListSelections(sent).at(0).size(), 11);

        // Only the limit flags change, from 0x0405 to 0x0008. The kind stays 1, so the request
        // goes out inside the call and the next check needs no waiting.
        const ListSelectionStruct sameKind = QmlSelection(1, 0x0102, 0x03, 0x0008, 0x06);
        Controller()->SetCurrentListSelection(&sameKind);
        QCOMPARE(ListSelections(sent).size(), 2);
        QCOMPARE(ListSelections(sent).at(1), WireSelection(sameKind));

        // The same record again: nothing, and the rows stay.
        QVERIFY(Feed(Change(Table(5))));
        // The table fed just before makes the difference visible: had the repeat been treated as a
        // new selection, the list would have been emptied and the row count would be 0.
        Controller()->SetCurrentListSelection(&sameKind);
        QCOMPARE(ListSelections(sent).size(), 2);
        QCOMPARE(Tables()->rowCount(), 1);

        // Kind 1 to kind 3 is a change of kind, so the old rows go at once while the request waits
        // for the pause. The count stays at 2 until the event loop runs.
        const ListSelectionStruct tournaments = QmlSelection(3, 0x0001);
        Controller()->SetCurrentListSelection(&tournaments);
        QCOMPARE(Tables()->rowCount(), 0); // emptied by the switch, before any answer
        QCOMPARE(ListSelections(sent).size(), 2);
        QTRY_COMPARE(ListSelections(sent).size(), 3);
        QCOMPARE(ListSelections(sent).at(2), WireSelection(tournaments));

        // Kind 0 is kept but never asked for.
        const ListSelectionStruct none = QmlSelection(0, 0x0001);
        // Followed directly by kind 4. The fourth payload sent is the one for kind 4, which shows
        // that kind 0 put nothing on the wire in between.
        Controller()->SetCurrentListSelection(&none);
        // QCOMPARE takes its arguments by reference, and a reference cannot be bound to a 16-bit
        // field of a packed struct. The one-byte listType below has no alignment to break and is
        // compared directly.
        const quint16 keptGames = Controller()->CurrentSelection().gameTypeFlags; // a packed field: copied
        QCOMPARE(keptGames, quint16(0x0001));
        QCOMPARE(Controller()->CurrentSelection().listType, quint8(0));
        const ListSelectionStruct beams = QmlSelection(4);
        Controller()->SetCurrentListSelection(&beams);
        QTRY_COMPARE(ListSelections(sent).size(), 4);
        QCOMPARE(ListSelections(sent).at(3), WireSelection(beams));
        // A null pointer is accepted and leaves the current selection as it was, here kind 4.
        Controller()->SetCurrentListSelection(nullptr);
        QCOMPARE(Controller()->CurrentSelection().listType, quint8(4));
    }

    void packetsWithoutActiveListAreLeft()
    {
        // With nothing selected, Feed() returns false: neither a change record nor a start frame
        // finds a list that takes it.
        QVERIFY(!Feed(Change(Table(5))));
        QVERIFY(!Feed("LDELTDE6"));
        SelectTables();
        QVERIFY(Feed("LDELTDE6"));
        // The transfer was started with TDE6 and is ended with TDE3. The end frame is taken all
        // the same, so the two tags need not match.
        QVERIFY(Feed("LENDTDE3"));
        // Another list's tags are not the table list's.
        QVERIFY(!Feed("LDELTRN6"));
        QVERIFY(!Feed(QByteArray("TRN5") + QByteArray(20, '\0')));
        // Shorter than a four-letter tag, and then empty: both are turned down like an unknown
        // packet instead of being read past their end.
        QVERIFY(!Feed(QByteArray("TD")));
        QVERIFY(!Feed(QByteArray()));
    }

    // What a change record does to a table the list has or lacks.
    void changeRecordFlagsAndState_data()
    {
        QTest::addColumn<bool>("listedBefore");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("listedAfter");
        QTest::newRow("complete, open: added") << false << 0x7F04 << 1 << true;
        QTest::newRow("complete, closed: not added") << false << 0x7F04 << 0 << false;
        // 0x7F00 differs from the complete 0x7F04 only in the configuration bits 0x0004. Without
        // them there is too little to make a new row from, so an unknown table is not added even
        // when its state is open.
        QTest::newRow("without configuration bits: ignored") << false << 0x7F00 << 1 << false;
        QTest::newRow("state only, open: ignored") << false << 0x2000 << 1 << false;
        QTest::newRow("state 2 with other fields: removed") << true << 0x2300 << 2 << false;
        QTest::newRow("state 2 alone: removed") << true << 0x2000 << 2 << false;
        QTest::newRow("state 0 on a complete record: removed") << true << 0x7F04 << 0 << false;
        QTest::newRow("state 1 on a listed table: kept") << true << 0x2100 << 1 << true;
        // The record carries state 0, but its flags lack the state bit 0x2000, so the state is not
        // looked at and the table stays. The row above has the same state with that bit set
        // (0x7F04 contains 0x2000) and loses its table.
        QTest::newRow("players only: kept") << true << 0x0100 << 0 << true;
    }
    void changeRecordFlagsAndState()
    {
        QFETCH(bool, listedBefore);
        QFETCH(int, flags);
        QFETCH(int, state);
        QFETCH(bool, listedAfter);
        SelectTables();
        // Checks the model's signals and indexes at each insertion and removal and reports a
        // breach as a test failure. It has to exist before the first change to see them all.
        QAbstractItemModelTester tester(Tables(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        if (listedBefore)
            QVERIFY(Feed(Change(Table(7))));
        QCOMPARE(Tables()->rowCount(), listedBefore ? 1 : 0);
        SChange c = Table(7, 4);
        c.flags = quint16(flags);
        c.state = quint8(state);
        QVERIFY(Feed(Change(c)));
        // The same change again under the other tag. An added table must not appear twice, and a
        // removal that finds its table already gone must still be taken as handled.
        QVERIFY(Feed(Change(c, "TDE5")));
        QCOMPARE(Tables()->find(7) != nullptr, listedAfter);
        QCOMPARE(Tables()->rowCount(), listedAfter ? 1 : 0);
    }

    // Uncached tables are asked for fifty at a time: at the transfer's end,
    // then with each tick.
    void mainInfoRequestedInBatches()
    {
        // Made before the load because the first batch goes out with the end frame, inside
        // LoadUncached().
        QSignalSpy sent(Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        LoadUncached(120);
        QCOMPARE(GameListTestHelpers::MainInfoRequests(sent, "RTD5").size(), 1);
        TableList()->UpdateTimer();
        TableList()->UpdateTimer();
        // The third tick finds the queue empty and sends nothing: 120 tables are 50 at the
        // transfer's end, 50 with the first tick and 20 with the second, three requests in all.
        TableList()->UpdateTimer();
        const QList<QList<quint32>> requests = GameListTestHelpers::MainInfoRequests(sent, "RTD5");
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests.at(0).size(), 50);
        QCOMPARE(requests.at(1).size(), 50);
        QCOMPARE(requests.at(2).size(), 20);
        QSet<quint32> asked;
        for (const QList<quint32>& r : requests)
            for (quint32 id : r)
                asked.insert(id);
        // The three requests hold 50 + 50 + 20 = 120 ids, and 120 different ones are left in the
        // set, so no table was asked for twice.
        QCOMPARE(asked.size(), 120);
        QVERIFY(TableList()->Queue().isEmpty());
    }

    // A reply is stored and committed before it releases the next batch,
    // which carries what the reply left queued.
    void replyReleasesTheNextBatchOnceStored()
    {
        QSignalSpy sent(Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        LoadUncached(120);
        const QList<QList<quint32>> first = GameListTestHelpers::MainInfoRequests(sent, "RTD5");
        QCOMPARE(first.size(), 1);
        QList<int> cachedWhenSent;
        // Connected only after the first request, so it sees just what the reply sets off. The
        // slot runs inside the emit and therefore reads the cache as it stands at the moment of
        // sending. The expected {50} means one event, with all fifty records stored by then.
        connect(Lobby(), &CPluginInterfaceFunctions::signal_SendEvent, this,
                [&cachedWhenSent] { cachedWhenSent << GameListTestHelpers::CachedRows("tbl_tablemaininfo"); });
        QList<SInfo> records;
        for (quint32 id : first.at(0))
            records << SInfo{id, 1, "Table", 100, 6};
        QVERIFY(Feed(Reply(records)));
        QCOMPARE(cachedWhenSent, QList<int>{50});
        QCOMPARE(GameListTestHelpers::MainInfoRequests(sent, "RTD5").size(), 2);
    }

    // Queued once however often a change names it, before any request.
    void repeatedIdsQueuedOnce()
    {
        SelectTables();
        QVERIFY(Feed(Change(Table(7))));
        QVERIFY(Feed(Change(Table(8))));
        SChange players = Table(7, 4);
        // Only the player count changes, but table 7 still lacks its main information, so each
        // such change would queue it again if the queue did not hold each id once.
        players.flags = TableListRecords::FlagCurrentPlayers;
        for (int i = 0; i < 3; ++i)
            QVERIFY(Feed(Change(players)));
        // Table 7 keeps its first place: the repeats neither add it again nor move it behind 8.
        QCOMPARE(QList<quint32>(TableList()->Queue()), (QList<quint32>{7, 8}));
        QSignalSpy sent(Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        TableList()->UpdateTimer();
        QCOMPARE(GameListTestHelpers::MainInfoRequests(sent, "RTD5"), (QList<QList<quint32>>{{7, 8}}));
        // Asked for: it may be queued again.
        QVERIFY(Feed(Change(players)));
        QCOMPARE(QList<quint32>(TableList()->Queue()), (QList<quint32>{7}));
    }

    // A reply is stored in one transaction, shows its rows, and its names
    // are cut to twenty characters without tabs or line breaks.
    void replyStoredInOneTransaction()
    {
        SelectTables();
        // The proxy is what the lobby shows. It leaves out rows without valid main information,
        // while the source model already counts them.
        CQMLSortFilterModel proxy(Tables());
        Load({Table(1), Table(2), Table(3)}, {});
        QCOMPARE(proxy.rowCount(), 0); // hidden until their main information
        // Counts row updates signalled while no transaction is open. It must stay 0: the rows take
        // their data while the reply's one transaction is still running.
        int outside = 0;
        connect(Tables(), &QAbstractItemModel::dataChanged, this, [&outside] {
            if (!CLobbyListDB::GetInstance()->IsTransactionRunning())
                ++outside;
        });
        QVERIFY(Feed(Reply({{1, 1, "Twenty-five characters!!!", 200, 9},
                            {2, 1, "Tab\there", 100, 6},
                            {3, 1, "Line\r\nbreak", 50, 2},
                            {99, 1, "Not listed", 10, 6}})));
        QCOMPARE(outside, 0);
        QVERIFY(!CLobbyListDB::GetInstance()->IsTransactionRunning());
        // Table 99 is in the reply but not in the list. Its record is cached all the same, so the
        // cache has four rows and the view three.
        QCOMPARE(GameListTestHelpers::CachedRows("tbl_tablemaininfo"), 4);
        QCOMPARE(proxy.rowCount(), 3);
        // The 25 characters end after the twentieth, in the middle of the last word. In the next
        // two names the tab and the line break are dropped, not replaced by a space.
        QCOMPARE(Row(1)->data(CQMLTableItem::RoleName).toString(), QStringLiteral("Twenty-five characte"));
        QCOMPARE(Row(2)->data(CQMLTableItem::RoleName).toString(), QStringLiteral("Tabhere"));
        QCOMPARE(Row(3)->data(CQMLTableItem::RoleName).toString(), QStringLiteral("Linebreak"));
        // The two numbers come from different packets: the 3 players from the change record, the 9
        // seats from the reply.
        QCOMPARE(Row(1)->data(CQMLTableItem::RolePlayers).toString(), QStringLiteral("3/9"));
        // Server texts stay plain text for the delegates to show as such.
        QVERIFY(Feed(Change(Table(4))));
        QVERIFY(Feed(Reply({{4, 1, "<img src=x>", 100, 6}})));
        QCOMPARE(Row(4)->data(CQMLTableItem::RoleName).toString(), QStringLiteral("<img src=x>"));
    }

    // The blinds role of a table's main information; a table without a
    // small blind (stud's bring-in) shows its big blind alone.
    void blindsRole_data()
    {
        QTest::addColumn<char>("money");
        QTest::addColumn<quint32>("smallBlind");
        QTest::addColumn<quint32>("bigBlind");
        QTest::addColumn<QString>("blinds");
        // Amounts are in cents: 100 and 200 give "$1/$2" without decimals, 25 and 50 give
        // "$0.25/$0.50". The play money row takes its expected text from Globals::MoneyToString,
        // so it checks which amount is shown and not how it is written.
        QTest::newRow("both blinds") << 'R' << 100u << 200u << "$1/$2";
        QTest::newRow("cents") << 'R' << 25u << 50u << "$0.25/$0.50";
        QTest::newRow("no small blind") << 'R' << 0u << 200u << "$2";
        QTest::newRow("play money, no small blind") << 'P' << 0u << 200u << Globals::MoneyToString('P', 200, true);
    }
    void blindsRole()
    {
        QFETCH(char, money);
        QFETCH(quint32, smallBlind);
        QFETCH(quint32, bigBlind);
        QFETCH(QString, blinds);
        SelectTables();
        Load({Table(5)}, {{5, 1, "Stakes", 400, 8}});
        _LL_TABLE_MAIN_INFO info;
        // Takes the complete record back from the cache and changes only the three fields under
        // test. The row then gets it directly through UpdateMainData(), so the cache keeps the old
        // values.
        QVERIFY(TableMainInfo::GetTableMainInfo(5, info));
        info.cMoneyType = money;
        info.ulSmallBlind = smallBlind;
        // The big blind of the role comes from ulStakesLow, not from a field named after it.
        info.ulStakesLow = bigBlind;
        Row(5)->UpdateMainData(&info);
        QCOMPARE(Row(5)->data(CQMLTableItem::RoleBlinds).toString(), blinds);
    }

    // As the lobby page shows the list: a reply's hidden rows come with the
    // model's next batch, placed in order, while a shown row takes its new
    // main information at once. The transfer's last reply shows its rows at
    // once: no other reply comes to join them.
    void replyRowsShownWithTheNextBatch_data()
    {
        QTest::addColumn<int>("moreTables");
        QTest::addColumn<bool>("atOnce");
        // With 153 tables at fifty a batch, at most 100 have been asked for when the second reply
        // arrives, so more replies are due. Without extra tables the transfer's end asks for all
        // three at once, and that reply is the last.
        QTest::newRow("more replies to come") << 150 << false;
        QTest::newRow("the last reply") << 0 << true;
    }
    void replyRowsShownWithTheNextBatch()
    {
        QFETCH(int, moreTables);
        QFETCH(bool, atOnce);
        SelectTables();
        CQMLSortFilterModel proxy(Tables());
        proxy.setSorting(CQMLTableItem::ColName, 0);
        QList<SChange> tables{Table(1), Table(2), Table(3)};
        for (int i = 0; i < moreTables; ++i)
            tables.append(Table(quint32(1000 + i)));
        Load(tables, {{2, 1, "Bravo", 100, 6}});
        QCOMPARE(ShownOrder(proxy), QList<quint32>{2});
        // Set only after the load, so that table 2 is already shown when the batching starts. From
        // here on, changes can wait 20 milliseconds for the model's next flush.
        Tables()->SetChangeDelay(20);
        // A failing QCOMPARE returns from the test at once; the guard puts the delay back to 0 on
        // that path too.
        const auto restore = qScopeGuard([this] { Tables()->SetChangeDelay(0); });
        QSignalSpy flushed(Tables(), &CQMLListModel::signal_ChangesFlushed);
        // Tables 3 and 1 are hidden so far, and table 2 is shown as "Bravo". If the rows wait, the
        // view's first row is still table 2 but already reads "Delta"; if they come at once, it is
        // table 1, "Alpha".
        QVERIFY(Feed(Reply({{3, 1, "Charlie", 100, 6}, {1, 1, "Alpha", 100, 6}, {2, 1, "Delta", 100, 6}})));
        QCOMPARE(proxy.index(0, 0).data(CQMLTableItem::RoleName).toString(),
                 atOnce ? QStringLiteral("Alpha") : QStringLiteral("Delta"));
        if (!atOnce) {
            QCOMPARE(ShownOrder(proxy), QList<quint32>{2});
            QCOMPARE(flushed.count(), 0);
            QTRY_COMPARE_WITH_TIMEOUT(flushed.count(), 1, 2000);
        }
        // One flush in both cases: the rows come together, not one by one. By name they stand as
        // Alpha (1), Charlie (3), Delta (2).
        QCOMPARE(flushed.count(), 1);
        QCOMPARE(ShownOrder(proxy), (QList<quint32>{1, 3, 2}));
    }

    // Names are Latin-1: each byte one character, also what would read as a
    // UTF-8 sequence, and twenty characters are twenty bytes. The cache
    // keeps the name as the row shows it.
    void tableNamesAreLatin1_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        // A hex escape in a literal takes in all hex digits that follow it. The texts here go on
        // with a space, an "n" or an "X", none of which is one; a letter from a to f in that place
        // would change the byte.
        QTest::newRow("accented") << QByteArray("Caf\xe9 \xa9") << QString::fromLatin1("Caf\xe9 \xa9");
        // The two bytes c3 b6 stay two characters, so the name is six characters long. Decoding it
        // as UTF-8 would give five.
        QTest::newRow("a UTF-8 sequence byte by byte")
            << QByteArray("K\xc3\xb6nig") << QString::fromLatin1("K\xc3\xb6nig");
        QTest::newRow("bytes 0x80 to 0xff")
            << QByteArray("\x80\x9f\xa0\xff") << QString::fromLatin1("\x80\x9f\xa0\xff");
        // Five times four high bytes make twenty characters, and the cut drops just the "XY". Had
        // the length been counted in UTF-8 bytes, only ten of them would fit.
        QTest::newRow("twenty characters of 22 high bytes")
            << QByteArray("\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdfXY")
            << QString::fromLatin1("\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdf");
    }
    void tableNamesAreLatin1()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        SelectTables();
        Load({Table(31)}, {{31, 1, bytes, 100, 6}});
        QCOMPARE(Row(31)->data(CQMLTableItem::RoleName).toString(), expected);
        // Reads the name back from the cache. It must equal the row's text, or the table would
        // change its name when it is next filled from there.
        _LL_TABLE_MAIN_INFO cached;
        QVERIFY(TableMainInfo::GetTableMainInfo(31, cached));
        QCOMPARE(cached.strName, expected);
    }

    // A cached table with the list's timestamp shows at once; a newer one
    // hides it until its reply.
    void cachedMainInfoAndNewerTimestamp()
    {
        SelectTables();
        CQMLSortFilterModel proxy(Tables());
        // Leaves table 8 in the cache with timestamp 5. The start frame that follows empties the
        // list but not the cache.
        Load({Table(8)}, {{8, 5, "Cached", 100, 6}});
        QVERIFY(Controller()->ProcessListCachingPacket("LDELTDE6"));
        QCOMPARE(Tables()->rowCount(), 0);
        QSignalSpy sent(Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        SChange again = Table(8);
        // Equal to the cached timestamp, so the row is valid as soon as it is made and the end
        // frame has nothing to ask for.
        again.timestamp = 5;
        QVERIFY(Feed(Change(again)));
        QVERIFY(Feed("LENDTDE6"));
        QCOMPARE(GameListTestHelpers::MainInfoRequests(sent, "RTD5").size(), 0);
        QCOMPARE(ShownOrder(proxy), QList<quint32>{8});
        SChange newer;
        newer.id = 8;
        // Only the timestamp is marked as present. 6 against the cached 5 makes the row's main
        // information out of date, which hides the row and queues its id.
        newer.flags = TableListRecords::FlagTimestamp;
        newer.timestamp = 6;
        QVERIFY(Feed(Change(newer)));
        QCOMPARE(proxy.rowCount(), 0);
        // No transfer is running, so no end frame will send the request; the tick does.
        TableList()->UpdateTimer();
        QCOMPARE(GameListTestHelpers::MainInfoRequests(sent, "RTD5"), QList<QList<quint32>>{{8}});
        QVERIFY(Feed(Reply({{8, 6, "Renamed", 100, 6}})));
        QCOMPARE(ShownOrder(proxy), QList<quint32>{8});
        QCOMPARE(Row(8)->data(CQMLTableItem::RoleName).toString(), QStringLiteral("Renamed"));
    }

    // A reply read in the middle of a transfer: the rows made after it take
    // what it stored, not what the cache held when the transfer began; after
    // the transfer the cache answers again for what it gets then.
    void transferSeesWhatIsStoredDuringIt()
    {
        SelectTables();
        Load({Table(7), Table(8)}, {{7, 1, "Before", 100, 6}, {8, 1, "Kept", 100, 6}});
        QSignalSpy sent(Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        QVERIFY(Feed("LDELTDE6"));
        // A first row is made from the cache before the reply arrives, so the transfer has already
        // used the old cache contents, in which table 7 has timestamp 1 and table 9 is missing.
        QVERIFY(Feed(Change(Table(8))));
        // Neither table is listed at this moment. The reply can only store its records, and the
        // rows made below have to find them.
        QVERIFY(Feed(Reply({{7, 2, "After", 100, 6}, {9, 3, "New", 100, 6}})));
        SChange seven = Table(7);
        // Matches only the record stored a moment ago. Served with the old one of timestamp 1, row
        // 7 would be named "Before" and count as out of date.
        seven.timestamp = 2;
        QVERIFY(Feed(Change(seven)));
        SChange nine = Table(9);
        nine.timestamp = 3;
        QVERIFY(Feed(Change(nine)));
        QVERIFY(Feed(Change(Table(10))));
        QVERIFY(Feed("LENDTDE6"));
        QCOMPARE(Row(7)->data(CQMLTableItem::RoleName).toString(), QStringLiteral("After"));
        QVERIFY(Row(7)->IsMainInfoValid());
        QCOMPARE(Row(9)->data(CQMLTableItem::RoleName).toString(), QStringLiteral("New"));
        QVERIFY(Row(9)->IsMainInfoValid());
        QCOMPARE(Row(8)->data(CQMLTableItem::RoleName).toString(), QStringLiteral("Kept"));
        QVERIFY(Row(8)->IsMainInfoValid());
        QVERIFY(!Row(10)->IsMainInfoValid());
        // Only table 10 was in neither the cache nor the reply. An id 7 or 9 in the request would
        // mean that its row had missed the stored record.
        QCOMPARE(GameListTestHelpers::MainInfoRequests(sent, "RTD5"), QList<QList<quint32>>{{10}});
        QVERIFY(Feed(Reply({{10, 1, "Later", 100, 6}})));
        _LL_TABLE_MAIN_INFO info;
        QVERIFY(TableMainInfo::GetTableMainInfo(10, info));
        QCOMPARE(info.strName, QStringLiteral("Later"));
    }

    // Sorting by players: more players first when descending, and the empty
    // tables last in both directions.
    void playersSortKeepsEmptyTablesLast_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<quint32>>("expected");
        // Tables 1 and 2 both have 6 players, so the seats decide: 9 before 6 when descending, the
        // reverse when ascending. The empty tables 4 (6 seats) and 5 (9 seats) follow the same
        // rule among themselves but stay behind the others either way.
        QTest::newRow("descending") << 1 << QList<quint32>{1, 2, 3, 5, 4};
        QTest::newRow("ascending") << 0 << QList<quint32>{3, 2, 1, 4, 5};
    }
    void playersSortKeepsEmptyTablesLast()
    {
        QFETCH(int, order);
        QFETCH(QList<quint32>, expected);
        SelectTables();
        CQMLSortFilterModel proxy(Tables());
        // Set before any row exists, so the order comes from placing rows as they arrive and not
        // from one sort at the end.
        QVERIFY(proxy.setSorting(CQMLTableItem::ColPlayers, order));
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // 6 of 9, 6 of 6, 2 of 9, and two empty tables of 6 and 9 seats.
        Load({Table(1, 6), Table(2, 6), Table(3, 2), Table(4, 0), Table(5, 0)},
             {{1, 1, "a", 100, 9}, {2, 1, "b", 100, 6}, {3, 1, "c", 100, 9}, {4, 1, "d", 100, 6}, {5, 1, "e", 100, 9}});
        QCOMPARE(ShownOrder(proxy), expected);
        // A player count the room changes moves that row alone.
        SChange change;
        change.id = 3;
        change.flags = TableListRecords::FlagCurrentPlayers;
        change.current = 9;
        QVERIFY(Feed(Change(change)));
        // Table 3 goes from 2 to 9 players and now has the most. Descending it leads; ascending it
        // comes after 2 and 1 at index 2, still ahead of the empty tables.
        QCOMPARE(ShownOrder(proxy).at(order == 1 ? 0 : 2), 3u);
    }

    void waitingListRole_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("expected");
        // The table has 6 seats. With 5 taken the role is -1, whatever the user's position; with 6
        // taken it is that position, or 0 for a user who is not in line.
        QTest::newRow("seat free") << 5 << 0 << -1;
        QTest::newRow("seat free, user waiting") << 5 << 3 << -1;
        QTest::newRow("full, not waiting") << 6 << 0 << 0;
        QTest::newRow("full, third in line") << 6 << 3 << 3;
    }
    void waitingListRole()
    {
        QFETCH(int, current);
        QFETCH(int, position);
        QFETCH(int, expected);
        SelectTables();
        Load({Table(21, quint8(current))}, {{21, 1, "Full", 100, 6}});
        if (position)
            CUserInfo::GetInstance()->AddWaitingListTable(21, quint8(position));
        QCOMPARE(Row(21)->data(CQMLTableItem::RoleWaitingList).toInt(), expected);
        // CUserInfo is a singleton, so the entry would last into the next data row, where "full,
        // not waiting" expects 0 and would get 3.
        CUserInfo::GetInstance()->RemoveWaitingListTable(21);
    }

    void iconsInOrder_data()
    {
        QTest::addColumn<quint32>("id");
        QTest::addColumn<quint64>("bits");
        QTest::addColumn<bool>("ratingIcons");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("tooltips");
        QTest::newRow("0x412 with ratings")
            << 1u << quint64(0x412) << true << QStringList{"rating2.png", "speed.png", "deepstack.png"}
            << QStringList{"", "ICON_SPEED", "ICON_DEEPSTACK"};
        // Same flags as the row above. With ratings off, the rating's pair is missing altogether
        // and the list starts with the next icon.
        QTest::newRow("0x412 without ratings")
            << 1u << quint64(0x412) << false << QStringList{"speed.png", "deepstack.png"}
            << QStringList{"ICON_SPEED", "ICON_DEEPSTACK"};
        // Here the rating keeps its place as a pair of empty strings, so the list has nine entries
        // of which eight name a file.
        QTest::newRow("all flags on a beam")
            << 0x30000001u << quint64(0x400F57) << true
            << QStringList{"",        "nowinhand.png", "speed.png", "capped.png", "deepstack.png", "shortstack.png",
                           "bbg.png", "bbjp.png",      "beam.png"}
            << QStringList{"",
                           "ICON_NOWINHAND",
                           "ICON_SPEED",
                           "ICON_CAP",
                           "ICON_DEEPSTACK",
                           "ICON_SHORTSTACK",
                           "ICON_NOBADBEAT",
                           "ICON_BADBEATJACKPOT",
                           "BEAM"};
    }
    void iconsInOrder()
    {
        QFETCH(quint32, id);
        QFETCH(quint64, bits);
        QFETCH(bool, ratingIcons);
        QFETCH(QStringList, files);
        QFETCH(QStringList, tooltips);
        QVERIFY(TestStores::SetConfig(QStringLiteral("tablerating_icon_shown"), ratingIcons ? "true" : "false"));
        // A row without a model is enough: the icons come from its id, its flags and the rating
        // setting, which is therefore stored before they are read.
        CQMLTableItem row(id, 1, bits, 0, 0, 0, 0, 0, 1);
        const QVariantList icons = row.data(CQMLTableItem::RoleIcons).toList();
        QStringList gotFiles, gotTips;
        for (const QVariant& icon : icons) {
            const QVariantList pair = icon.toList();
            QCOMPARE(pair.size(), 2);
            const QString url = pair.at(0).toString();
            // Compares the file name only, not where the images lie. For an empty address
            // lastIndexOf() gives -1, so mid(0) returns the empty string that the expected list
            // has.
            gotFiles << url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
            gotTips << pair.at(1).toString();
        }
        QCOMPARE(gotFiles, files);
        QCOMPARE(gotTips, tooltips);
        QVERIFY(TestStores::SetConfig(QStringLiteral("tablerating_icon_shown"), "false"));
    }

    // Every prefix of every record, and each with bytes appended: none
    // crashes, a cut record changes nothing, only the whole one applies.
    void everyPrefixOfEveryRecord_data()
    {
        QTest::addColumn<QByteArray>("payload");
        SChange full = Table(77, 4);
        // The flags and the average pot get values other than 0, so the pot check below cannot
        // pass on a field that was left unread.
        full.bits = 0x412;
        full.averagePot = 1234;
        QTest::newRow("TDE6") << Change(full);
        QTest::newRow("TDE5") << Change(full, "TDE5");
        QTest::newRow("TD5R") << Reply({{77, 1, "Whole", 100, 6}, {78, 1, "Second", 200, 9}});
    }
    void everyPrefixOfEveryRecord()
    {
        QFETCH(QByteArray, payload);
        const bool reply = payload.startsWith("TD5R");
        // Runs from the empty packet to the whole one and three bytes beyond, where 0x7F bytes are
        // appended.
        for (int n = 0; n <= payload.size() + 3; ++n) {
            QByteArray part = payload.left(n);
            if (n > payload.size())
                part += QByteArray(n - payload.size(), '\x7F');
            // From the second round on this repeats the current selection and so does nothing; it
            // is the start frame below that empties the list.
            SelectTables();
            QVERIFY(Feed("LDELTDE6"));
            if (reply)
                QVERIFY(Feed(Change(Table(77))));
            // The result is left unchecked because it differs with the length: a packet cut inside
            // its tag is not taken at all. What counts is the state afterwards.
            Feed(part);
            if (reply) {
                // A row's main information comes only with its whole record.
                const bool whole = n >= 5 + 87;
                QCOMPARE(Row(77)->IsMainInfoValid(), whole);
                // Without main information the name role falls back to the table's id, here "77".
                QCOMPARE(Row(77)->data(CQMLTableItem::RoleName).toString(),
                         whole ? QStringLiteral("Whole") : QStringLiteral("77"));
            } else {
                QCOMPARE(Tables()->rowCount(), n >= payload.size() ? 1 : 0);
                if (n >= payload.size())
                    QCOMPARE(Row(77)->GetAvgPot(), 1234u);
            }
            // A reply that breaks off must still close the transaction it opened, or the writes of
            // the next one would fall into it.
            QVERIFY(!CLobbyListDB::GetInstance()->IsTransactionRunning());
            // Empties the cache between rounds. Otherwise a record stored in one round could make
            // row 77 valid in the next without any reply.
            QVERIFY(CLobbyListDB::GetInstance()->Delete(QStringLiteral("tbl_tablemaininfo"), {}));
            QVERIFY(Feed("LDELTDE6"));
        }
    }

    // Framing: "LDEL" empties and starts loading, "LEND" ends it; TDE3 frames
    // are understood though their records are not.
    void framingOfTransfers_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("end");
        QTest::newRow("TDE6") << QByteArray("LDELTDE6") << QByteArray("LENDTDE6");
        QTest::newRow("TDE5") << QByteArray("LDELTDE5") << QByteArray("LENDTDE5");
        QTest::newRow("TDE3") << QByteArray("LDELTDE3") << QByteArray("LENDTDE3");
    }
    void framingOfTransfers()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, end);
        SelectTables();
        QVERIFY(Feed(Change(Table(1))));
        QSignalSpy loading(Tables(), &CQMLListModel::signal_LoadingListChanged);
        QVERIFY(Feed(start));
        QCOMPARE(Tables()->rowCount(), 0);
        QVERIFY(Tables()->IsLoadingList());
        // Only the frame's eight letters count: the bytes behind them neither stop the transfer
        // from ending nor cause an error.
        QVERIFY(Feed(end + "trailing bytes are not read"));
        QVERIFY(!Tables()->IsLoadingList());
        // One signal for the start and one for the end; emptying the list does not add another.
        QCOMPARE(loading.count(), 2);
        // A TDE3 change record is refused even after its frames were taken, so a transfer of that
        // format leaves the list empty.
        QVERIFY(Feed(QByteArray("TDE3") + QByteArray(30, '\0')) == false);
    }
};

// Supplies main() with an application object, whose event loop the QTRY checks need. The moc file
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestQmlGameLists)
#include "tst_qmlgamelists.moc"
