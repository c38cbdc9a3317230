// The widget lobby's game lists with the real plug-in object and the lobby
// list store of a temporary installation: the list selection on the wire,
// list switching, the table list's records and replies, its rows, and the
// sort functions' order.
#include "CFilterModel.h"
#include "CGameListTables.h"
#include "CGameListsController.h"
#include "CListAbstractItem.h"
#include "CListIconCache.h"
#include "CListItemColumnInterface.h"
#include "CListModel.h"
#include "CLobbyListDB.h"
#include "CLobbyPacketController.h"
#include "CPokerLobbyInterface.h"
#include "CSettings.h"
#include "CSortListModel.h"
#include "CTableItem.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "GameListTestHelpers.h"
#include "GlobalsMoney.h"
#include "LobbyFixture.h"
#include "LobbyListIcons.h"
#include "LobbyTestSetup.h"
#include "ListTransferProbe.h"
#include "TableListPackets.h"
#include "TableMainInfo.h"

#include <QAbstractItemModelTester>
#include <QLoggingCategory>
#include <QPixmap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <functional>

using namespace LobbyTestSetup;

using namespace TableListPackets;

namespace {
// The tests that use this look at model names, clicks and packet counts, not at the bytes sent, so
// only the two fields they depend on are set here.
ListSelectionStruct Selection(quint8 type, quint8 mixed = 0)
{
    ListSelectionStruct selection;
    selection.listType = type;
    selection.mixedList = mixed;
    return selection;
}

// Asks the store itself, not the model. Signal handlers in the tests below call it to learn what
// was already written at the moment a packet left.
int CachedRows()
{
    return GameListTestHelpers::CachedRows("tbl_tablemaininfo");
}

// The ids of the "RTD5" requests sent, one list per request.
QList<QList<quint32>> MainInfoRequests(const QSignalSpy& sent)
{
    return GameListTestHelpers::MainInfoRequests(sent, "RTD5");
}

// Gives null for an id without a row. The cast is unchecked, so pass only the table list's model,
// whose rows belong to CTableItem owners; callers that dereference the result must have fed the
// row first.
CTableItem* RowOf(CListModel* model, quint32 id)
{
    CListAbstractItem* item = CListModel::ItemFromVariant(model->Find(id));
    return item ? static_cast<CTableItem*>(item->GetParent()) : nullptr;
}

using GameListTestHelpers::Cell;

// Takes all columns into one string, so comparing two snapshots shows a change in whichever cell
// it happened. The prefix test uses it as its state.
QString Snapshot(CListModel* model)
{
    return GameListTestHelpers::Snapshot(model, CTableItem::ColumnCount);
}
} // namespace

// Qt Test runs the slots in the order declared here, with init() before and cleanup() after each
// one, and again for every data row. Rows and cached records are therefore set up inside each
// test. Settings and the filter singleton are not part of that cycle, so tests that switch them on
// put them back themselves.
class TestGameLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Needs no list and no row; it only times the probe, so its place before init() in the
    // declaration has no effect on when init() runs.
    void gapCountsTheWaitStillRunning();
    void init();
    void cleanup();
    void cleanupTestCase();

    void selectionRecord();
    void selectionOnTheWire_data();
    void selectionOnTheWire();
    void selectionSequences_data();
    void selectionSequences();
    void rowClicks();
    void noListBeforeSelection();

    void mainInfoBatchesOnTicks();
    void mainInfoBatchesFollowReplies();
    void duplicateIdsGoOnce();
    void rowIconsShared();
    void cellsOnlyForRowsLookedAt();
    void transferSeesWhatIsStoredDuringIt();

    void decode_data();
    void decode();
    void framing_data();
    void framing();
    void convertV5toV6();
    void firstRowIsSelected();
    void replyMakesRowsVisibleInOneTransaction();
    void roomsOwnTransfer();
    void replyNames_data();
    void replyNames();
    void shortReplyStillCommits();
    void everyPrefixOfARecordChangesNothing();
    void everyPrefixOfAReplyChangesNothing();

    void rowCells();
    void colourClasses_data();
    void colourClasses();
    void icons_data();
    void icons();
    void validity();
    void sortFunctionsAreStrictWeakOrders_data();
    void sortFunctionsAreStrictWeakOrders();
    void sortExamples();
    void proxyFiltersAndSorts();
    void changedRowsLandWhereASortPutsThem_data();
    void changedRowsLandWhereASortPutsThem();
    void burstOfListPacketsJoinsOverTurns();
    void directCallsTakeWhatWaitsFirst();

private:
    // Opened once for the whole run and started and stopped around each test. The accessors below
    // ask it for the controller at every call, so no pointer is kept from one test to the next.
    CGameListFixture m_Lists;

    CGameListsController* Controller() { return m_Lists.Controller(); }
    // The same list object serves the standard and the mixed tables: selectionSequences selects
    // either and reads the column visibility through here. The cast is unchecked and holds for the
    // ring games type only.
    CGameListTables* Tables()
    {
        return static_cast<CGameListTables*>(Controller()->List(LobbyGameList::LISTTYPE_RINGGAMES));
    }
    CListModel* Model() { return Tables()->GetModel(); }
    // The table list current, its model under the tester.
    void SelectTables(quint8 mixed = 0)
    {
        m_Lists.Select(LobbyGameList::LISTTYPE_RINGGAMES, mixed);
    }
    bool Feed(const QByteArray& payload) { return m_Lists.Feed(payload); }
    // Writes main information straight into the store, without a reply on the wire, so that a row
    // made later finds it. The blinds and stakes follow from one number: a big blind of 200 gives
    // blinds of 100 and 200 and stakes of 200 and 400, which rowCells() reads as $1/$2 and $2/$4.
    // A failed check leaves only this helper; the calling test goes on.
    void Cache(quint32 id, quint32 timestamp, const QString& name, quint32 bigBlind = 100, quint8 seats = 6)
    {
        _LL_TABLE_MAIN_INFO info;
        info.ulID = id;
        info.ulTimestamp = timestamp;
        info.strName = name;
        // Four letters are copied without the literal's closing zero.
        std::memcpy(info.szGameType, "HOLD", 4);
        info.cLimit = 'N';
        info.cMoneyType = 'R';
        info.ulSmallBlind = bigBlind / 2;
        info.ulStakesLow = bigBlind;
        info.ulStakesHigh = bigBlind * 2;
        info.ucMaxPlayers = seats;
        QVERIFY(TableMainInfo::UpdateTableMainInfo(info));
    }
};

namespace {
// Global because a Qt message handler is a plain function pointer and can carry no state of its
// own.
QStringList g_probeLines;
void KeepProbeLines(QtMsgType, const QMessageLogContext&, const QString& text)
{
    // Whatever else is logged while the handler is installed is dropped, so the test can expect
    // exactly one line.
    if (text.contains(QLatin1String("longest event-loop gap")))
        g_probeLines << text;
}
} // namespace

// A transfer the loop takes in one pass lets the probe's timer tick never:
// the wait still running when the list is whole is the longest.
void TestGameLists::gapCountsTheWaitStillRunning()
{
    // The probe's line is looked for in this category's debug output, so the category is switched
    // on for the test and the rules are emptied again afterwards.
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.lobby.lists.debug=true"));
    g_probeLines.clear();
    // The earlier handler goes back right after LogShown(), before the first check: a failing
    // QCOMPARE returns from the function and would leave the collecting handler in place for the
    // tests that follow.
    const QtMessageHandler previous = qInstallMessageHandler(KeepProbeLines);
    ListTransferProbe::TransferBegun();
    QTest::qSleep(60); // held without a turn of the loop
    int logged[2] = {-1, -1};
    ListTransferProbe::LogShown(QStringLiteral("probe"), 3, 3, true, logged);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(g_probeLines.size(), 1);
    // The gap is read out of the logged text, so a change of that wording has to be made here and
    // in KeepProbeLines() as well.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("longest event-loop gap (\\d+) ms")).match(g_probeLines.first());
    QVERIFY(m.hasMatch());
    // The bound lies 5 ms under the 60 ms slept, which leaves room for clock rounding. A probe
    // that counted only finished ticks would report far less.
    QVERIFY2(m.captured(1).toInt() >= 55, qPrintable(g_probeLines.first()));
}

// When this fails, Qt Test runs none of the test functions.
void TestGameLists::initTestCase()
{
    QVERIFY(m_Lists.Open());
}

// When this fails, Qt Test skips the test function and goes on to the next one.
void TestGameLists::init()
{
    QVERIFY(m_Lists.Start());
}

// Runs after a failed test too. The tests count on a cache without old records:
// everyPrefixOfAReplyChangesNothing(), for one, starts by expecting 0 cached.
void TestGameLists::cleanup()
{
    QVERIFY(m_Lists.Stop(CLobbyListDB::strTableNameTable));
}

void TestGameLists::cleanupTestCase()
{
    m_Lists.Close();
}

void TestGameLists::selectionRecord()
{
    // The fields take 1, 2, 1, 2, 1 and 1 bytes, which make 8 only without padding. The memcpy
    // below and the bytes sent both depend on that.
    static_assert(sizeof(ListSelectionStruct) == 8, "");
    // The two-byte values are chosen with unequal halves so that the byte order shows: 513 is
    // 0x0201 and appears as 01 02, 258 is 0x0102 and appears as 02 01. The last 01 is the mixed
    // flag.
    ListSelectionStruct selection{1, 513, 7, 258, 7, 1};
    char bytes[8];
    std::memcpy(bytes, &selection, 8);
    QCOMPARE(QByteArray(bytes, 8).toHex(), QByteArray("0101020702010701"));
}

void TestGameLists::selectionOnTheWire_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("payload");
    // The payload is the tag LLSL followed by the first seven bytes of the selection. The eighth,
    // the mixed flag, is not sent. An empty payload in the rows below means that nothing may be
    // sent at all.
    QTest::newRow("tables") << 1
                            << QByteArray::fromHex("4c4c534c"
                                                   "01010207020107");
    QTest::newRow("none") << 0 << QByteArray();
    QTest::newRow("web page") << 99 << QByteArray();
}

void TestGameLists::selectionOnTheWire()
{
    QFETCH(int, type);
    QFETCH(QByteArray, payload);
    // The spy is never cleared, so the packet counts below run on through the whole test, from 1
    // after the first selection to 6 after the mixed one. It must exist before the selection,
    // because a spy records only what is emitted after it was made.
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    ListSelectionStruct selection{quint8(type), 513, 7, 258, 7, 0};
    Controller()->SetCurrentListSelection(&selection);
    const QList<SSentPacket> packets = SentPackets(Events(sent), "LLSL");
    // The types that are no packet list end here. The repeat and forget steps below make sense
    // only for a selection that was sent.
    if (payload.isEmpty()) {
        QCOMPARE(packets.size(), 0);
        return;
    }
    QCOMPARE(packets.size(), 1);
    QCOMPARE(packets.first().payload.toHex(), payload.toHex());
    QCOMPARE(packets.first().group, QStringLiteral("LOBB"));
    QCOMPARE(packets.first().moduleID, 0);
    QCOMPARE(packets.first().targetID, 0u);
    // The reconnection sends the stored selection again.
    Controller()->RefreshListSelection();
    QCOMPARE(SentPackets(Events(sent), "LLSL").size(), 2);
    // Choosing the same list again asks for a fresh transfer.
    Controller()->SetCurrentListSelection(&selection);
    QCOMPARE(SentPackets(Events(sent), "LLSL").size(), 3);
    // A forgotten one goes with the next selection, and only then...
    Controller()->ForgetNamedSelection();
    Controller()->SetCurrentListSelection(&selection);
    QCOMPARE(SentPackets(Events(sent), "LLSL").size(), 4);
    // A turn of the loop gives a resend left over from ForgetNamedSelection() its chance to run.
    // The count stays at 4 because the selection above has already taken its place.
    SpinEventLoop();
    QCOMPARE(SentPackets(Events(sent), "LLSL").size(), 4);
    // ...or by itself on the next turn when none comes, once.
    Controller()->ForgetNamedSelection();
    // Forgetting twice before the turn must still give one packet: the count goes from 4 to 5, not
    // to 6.
    Controller()->ForgetNamedSelection();
    QCOMPARE(SentPackets(Events(sent), "LLSL").size(), 4);
    SpinEventLoop();
    QCOMPARE(SentPackets(Events(sent), "LLSL").size(), 5);
    QCOMPARE(SentPackets(Events(sent), "LLSL").last().payload.toHex(), payload.toHex());
    // The mixed list is another list, even with the same seven bytes.
    ListSelectionStruct mixed = selection;
    // The flag does not travel, so the payload could not tell the two lists apart; only the number
    // of packets is checked.
    mixed.mixedList = 1;
    Controller()->SetCurrentListSelection(&mixed);
    QCOMPARE(SentPackets(Events(sent), "LLSL").size(), 6);
}

void TestGameLists::selectionSequences_data()
{
    // One entry per selection in types, mixed and models. The typeChanges list can be shorter,
    // since it holds only the selections that changed the type.
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<int>>("mixed");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QList<int>>("typeChanges");
    QTest::newRow("3 then 1") << QList<int>{3, 1} << QList<int>{0, 0}
                              << QStringList{"TournamentList", "TableListStandard"} << QList<int>{3, 1};
    QTest::newRow("2 then 3") << QList<int>{2, 3} << QList<int>{0, 0} << QStringList{"SNGList", "TournamentList"}
                              << QList<int>{2, 3};
    // Same type, other list: the model is announced twice, the type only once.
    QTest::newRow("1, then 1 mixed") << QList<int>{1, 1} << QList<int>{0, 1}
                                     << QStringList{"TableListStandard", "TableListMixed"} << QList<int>{1};
    // Here it is the other way round: type 7 shows under the same model name as type 1, yet the
    // type change is still announced.
    QTest::newRow("7 after 1") << QList<int>{1, 7} << QList<int>{0, 0}
                               << QStringList{"TableListStandard", "TableListStandard"} << QList<int>{1, 7};
    QTest::newRow("beams") << QList<int>{4} << QList<int>{0} << QStringList{"TableListStandard"} << QList<int>{4};
}

// Makes the selections one after the other and only then reads the spies, so the names and types
// are compared in the order in which the controller announced them.
void TestGameLists::selectionSequences()
{
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, mixed);
    QFETCH(QStringList, models);
    QFETCH(QList<int>, typeChanges);
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    // Both spies are made before the first selection, or its announcements would be missing from
    // the lists compared below.
    QSignalSpy setModel(Controller(), &CGameListsController::signal_SetModel);
    QSignalSpy typeChanged(Controller(), &CGameListsController::signal_ListTypeChanged);
    for (int i = 0; i < types.size(); ++i) {
        const ListSelectionStruct selection = Selection(quint8(types.at(i)), quint8(mixed.at(i)));
        Controller()->SetCurrentListSelection(&selection);
    }
    QStringList names;
    for (const QList<QVariant>& arguments : setModel) {
        names << arguments.at(0).toString();
        // The signal must carry a real model as well as a name; a null pointer would leave a view
        // empty without any other sign.
        QVERIFY(arguments.at(1).value<CListModel*>());
    }
    QCOMPARE(names, models);
    QList<int> changes;
    for (const QList<QVariant>& arguments : typeChanged)
        changes << int(arguments.at(0).value<LobbyGameList::ListType>());
    QCOMPARE(changes, typeChanges);
    // Every selection sends its packet, also one that keeps the type and changes only the mixed
    // flag.
    QCOMPARE(SentPackets(Events(sent), "LLSL").size(), types.size());
    // Two data rows end on type 1 and cover both cases: "3 then 1" expects the game column hidden,
    // "1, then 1 mixed" expects it shown.
    if (types.last() == 1) {
        // The game column shows in the mixed list only; stakes never.
        const QList<bool> visible = Model()->GetColumnsVisibility();
        QCOMPARE(visible.at(CTableItem::ColGame), mixed.last() != 0);
        QVERIFY(!visible.at(CTableItem::ColStakes));
    }
}

void TestGameLists::rowClicks()
{
    QSignalSpy tables(Controller(), &CGameListsController::signal_TableClicked);
    QSignalSpy beams(Controller(), &CGameListsController::signal_BeamClicked);
    QSignalSpy tournaments(Controller(), &CGameListsController::signal_TournamentClicked);
    // No list is chosen yet, so no click signal has an owner. The id is remembered all the same,
    // which the next lines build on.
    Controller()->RowClicked(5, false);
    QCOMPARE(tables.count() + beams.count() + tournaments.count(), 0);
    QCOMPARE(Controller()->GetCurrentSelectedIdentifier(), 5u);
    // Another list: the row selected before is none of its rows.
    const ListSelectionStruct trn = Selection(LobbyGameList::LISTTYPE_TOURNAMENTS);
    Controller()->SetCurrentListSelection(&trn);
    // Choosing the list already emits a click of its own, with id 0 for "no row". That is why the
    // count is 2 after the first real click, here and for the beams below.
    QCOMPARE(tournaments.count(), 1);
    QCOMPARE(tournaments.first().at(0).toUInt(), 0u);
    Controller()->RowClicked(42, true);
    QCOMPARE(tournaments.count(), 2);
    QCOMPARE(tournaments.last().at(0).toUInt(), 42u);
    // The second argument is the flag given to RowClicked(), passed through unchanged.
    QVERIFY(tournaments.last().at(1).toBool());
    QCOMPARE(Controller()->GetCurrentSelectedIdentifier(), 42u);
    const ListSelectionStruct beam = Selection(LobbyGameList::LISTTYPE_BEAMS);
    Controller()->SetCurrentListSelection(&beam);
    Controller()->RowClicked(0x30000001, false);
    QCOMPARE(beams.count(), 2);
    QCOMPARE(beams.last().at(0).toUInt(), 0x30000001u);
}

void TestGameLists::noListBeforeSelection()
{
    QVERIFY(Controller()->GetCurrentSelectedIdentifier() == 0);
    // The packet is reported as not handled, so the caller can tell that nobody took it. The same
    // record is taken at the end of the test, once a list is selected.
    QVERIFY(!Feed(Change(Table(1))));
    QVERIFY(Controller()->GetInfoString(1).GetTranslatedText().isEmpty());
    QSignalSpy setModel(Controller(), &CGameListsController::signal_SetModel);
    // Without a current list there is no model to announce, and the call must not emit an empty
    // one.
    Controller()->UpdateListModels();
    QCOMPARE(setModel.count(), 0);
    // Through the lobby's routing: unhandled without a list.
    QVERIFY(!m_Lists.Lobby()->GetPacketController()->ProcessListCachingPacket(Change(Table(1))));
    SelectTables();
    // The very packet refused above now adds its row, so the earlier refusal was due to the
    // missing list and not to the record.
    QVERIFY(m_Lists.Lobby()->GetPacketController()->ProcessListCachingPacket(Change(Table(1))));
    QCOMPARE(Model()->rowCount(), 1);
}

void TestGameLists::mainInfoBatchesOnTicks()
{
    SelectTables();
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    // The records come outside a transfer, with no LDEL or LEND packet around them. Nothing is
    // asked for on their arrival; the ids only collect in the queue.
    for (quint32 id = 1; id <= 120; ++id)
        QVERIFY(Feed(Change(Table(id))));
    QCOMPARE(Tables()->Queue().size(), 120);
    // The ticks are called by hand, so the test need not wait for the timer. Three of them empty
    // the queue, and the fourth shows that an empty queue sends no request.
    for (int tick = 0; tick < 4; ++tick)
        Tables()->UpdateTimer();
    QList<int> sizes;
    QSet<quint32> asked;
    for (const QList<quint32>& ids : MainInfoRequests(sent)) {
        sizes << ids.size();
        for (quint32 id : ids)
            asked.insert(id);
    }
    QCOMPARE(sizes, (QList<int>{50, 50, 20}));
    // The batch sizes add up to 120 and so do the distinct ids, so no id was asked for twice and
    // none was left out.
    QCOMPARE(asked.size(), 120);
    QCOMPARE(Tables()->Timer().interval(), 5000);
    // The timer goes on running with an empty queue, ready for ids that come later.
    QVERIFY(Tables()->Timer().isActive());
}

void TestGameLists::mainInfoBatchesFollowReplies()
{
    SelectTables();
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    QVERIFY(Feed("LDELTDE6"));
    for (quint32 id = 1; id <= 120; ++id)
        QVERIFY(Feed(Change(Table(id))));
    // The end of the transfer sends the first batch of 50 by itself. The first round of the loop
    // below already finds that request, with no tick in between.
    QVERIFY(Feed("LENDTDE6"));
    // The next batch leaves once a reply is stored and committed: what the
    // reply left queued goes with it.
    QList<int> cachedWhenSent;
    // Connected only after the first batch has left, so it records just the two sends that replies
    // set off: 50 records stored when the second batch goes, 100 when the third does.
    connect(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent, this,
            [&cachedWhenSent] { cachedWhenSent << CachedRows(); });
    // Each reply brings the next batch, no tick needed.
    for (int round = 0; round < 3; ++round) {
        // Read again in each round, because the request to be answered was sent by the reply of
        // the round before.
        const QList<QList<quint32>> requests = MainInfoRequests(sent);
        QCOMPARE(requests.size(), round + 1);
        QList<SInfo> infos;
        // The reply answers exactly the ids of the latest request, as a server would, so each
        // round completes one batch.
        for (quint32 id : requests.last())
            infos << SInfo{id, 1, "T" + QByteArray::number(id), 100, 6};
        QVERIFY(Feed(Reply(infos)));
    }
    QList<int> sizes;
    for (const QList<quint32>& ids : MainInfoRequests(sent))
        sizes << ids.size();
    QCOMPARE(sizes, (QList<int>{50, 50, 20}));
    QCOMPARE(cachedWhenSent, (QList<int>{50, 100}));
    // The third reply is stored as well, though it sets off no further request.
    QCOMPARE(CachedRows(), 120);
}

void TestGameLists::duplicateIdsGoOnce()
{
    SelectTables();
    QVERIFY(Feed(Change(Table(7))));
    SChange timestamp;
    timestamp.id = 7;
    // The record carries a newer timestamp and nothing else. That is a second reason to ask for
    // the same table while the first is still waiting in the queue.
    timestamp.flags = TableListRecords::FlagTimestamp;
    timestamp.timestamp = 9;
    QVERIFY(Feed(Change(timestamp)));
    // Queued once however often it comes.
    QCOMPARE(Tables()->Queue().size(), 1);
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    Tables()->UpdateTimer();
    QCOMPARE(MainInfoRequests(sent), (QList<QList<quint32>>{{7}}));
}

void TestGameLists::rowIconsShared()
{
    SelectTables();
    // The model tester runs its checks on every change of the model, which would make 10,000
    // insertions very slow.
    m_Lists.DropTester();
    // A running count, so only the difference tells what this test painted. Pictures that an
    // earlier test left in the cache are not painted again, which is why the check below allows
    // fewer than three.
    const int paintedBefore = CListIconCache::ComposedCount();
    // Four icon states over 10,000 rows: none, and three sets of pictures.
    const quint64 states[] = {0, CTableItem::BitSpeed, CTableItem::BitSpeed | CTableItem::BitCap,
                              CTableItem::BitDeepStack | CTableItem::BitNoBadBeat};
    constexpr quint32 Rows = 10000;
    for (quint32 id = 1; id <= Rows; ++id) {
        SChange c = Table(id);
        // The states go round by id: 4, 8, 12 and so on get no bits and no icon, the others one of
        // three sets. That makes 2,500 rows without a picture and 7,500 with one.
        c.bits = states[id % 4];
        QVERIFY(Feed(Change(c)));
    }
    QCOMPARE(Model()->rowCount(), int(Rows));
    QSet<qint64> pixmaps;
    int withIcons = 0;
    for (int r = 0; r < Model()->rowCount(); ++r) {
        const QPixmap icon = Model()->index(r, CTableItem::ColIcons).data(Qt::DecorationRole).value<QPixmap>();
        if (icon.isNull())
            continue;
        ++withIcons;
        // Copies of one pixmap have the same cache key, while two pixmaps painted alike have
        // different ones. The set therefore counts pictures, not looks.
        pixmaps.insert(icon.cacheKey());
    }
    QCOMPARE(withIcons, int(Rows / 4 * 3));
    // One pixmap per distinct icon, shared by its rows.
    QCOMPARE(pixmaps.size(), 3);
    QVERIFY(CListIconCache::ComposedCount() - paintedBefore <= 3);
    // A row whose state changes takes the shared icon of its new state.
    SChange change;
    // Row 4 began without bits and so without an icon. Row 1 got the speed bit from the start,
    // which makes it the row to compare with.
    change.id = 4;
    change.flags = TableListRecords::FlagConfigBits;
    change.bits = CTableItem::BitSpeed;
    QVERIFY(Feed(Change(change)));
    const QPixmap four = Model()->GetIndex(4u).sibling(Model()->GetIndex(4u).row(), CTableItem::ColIcons)
                             .data(Qt::DecorationRole).value<QPixmap>();
    const QPixmap one = Model()->GetIndex(1u).sibling(Model()->GetIndex(1u).row(), CTableItem::ColIcons)
                            .data(Qt::DecorationRole).value<QPixmap>();
    QVERIFY(!four.isNull());
    QCOMPARE(four.cacheKey(), one.cacheKey());
}

// Checks that loading, sorting and changing a list work on the row owners, and that an item's
// cells are made only when a view asks for data of that row.
void TestGameLists::cellsOnlyForRowsLookedAt()
{
    constexpr quint32 Rows = 1000;
    // The numbers are padded to four digits so that name order is id order: T0002 comes before
    // T0010, where T2 would come after T10.
    for (quint32 id = 1; id <= Rows; ++id)
        Cache(id, 1, QStringLiteral("T%1").arg(id, 4, 10, QLatin1Char('0')));
    SelectTables();
    // Taken away for speed, and also because the tester reads data from the model, which could
    // make the very cells this test counts.
    m_Lists.DropTester();
    CSortListModel proxy(Model(), nullptr);
    QVERIFY(Feed("LDELTDE6"));
    // Sent in falling order, the reverse of the name order, so the right order below cannot come
    // from the order of arrival. The unsigned counter ends the loop safely, because 0 fails the
    // test for at least 1.
    for (quint32 id = Rows; id >= 1; --id) {
        // Gives 1 to 6 current players, so a descending sort by players must begin with a row that
        // has 6. Odd ids get the speed bit, which gives row 1 the icon looked at below.
        SChange c = Table(id, quint8(1 + id % 6));
        c.bits = id % 2 ? CTableItem::BitSpeed : 0;
        QVERIFY(Feed(Change(c)));
    }
    QVERIFY(Feed("LENDTDE6"));
    // Counts through ItemAt(), which hands out the item without asking for cell data, so counting
    // does not disturb what is counted.
    auto withCells = [this] {
        int made = 0;
        for (int r = 0; r < Model()->rowCount(); ++r)
            made += Model()->ItemAt(r)->HasCells() ? 1 : 0;
        return made;
    };
    // Sorted by name at the end of the transfer, and by players, without
    // one row's cells: the list sorts its rows by their owners.
    QCOMPARE(proxy.rowCount(), int(Rows));
    QCOMPARE(GameListTestHelpers::Order(proxy).first(), 1u);
    proxy.sort(CTableItem::ColPlayers, Qt::DescendingOrder);
    QCOMPARE(RowOf(Model(), GameListTestHelpers::Order(proxy).first())->GetCurrentPlayers(), uchar(6));
    proxy.sort(CTableItem::ColName, Qt::AscendingOrder);
    // A change to a row nobody looked at is heard, and shown once it is.
    SChange change;
    change.id = 1;
    change.flags = TableListRecords::FlagCurrentPlayers | TableListRecords::FlagAveragePot;
    change.current = 5;
    change.averagePot = 1234;
    QSignalSpy changed(Model(), &QAbstractItemModel::dataChanged);
    QVERIFY(Feed(Change(change)));
    // Two fields changed in one record, but the row is announced once.
    QCOMPARE(changed.size(), 1);
    // The check comes this late on purpose: it covers the transfer, three sorts, the reading of
    // the order and the change to row 1 together.
    QCOMPARE(withCells(), 0);
    // What a view asks for of the first row makes that row's cells alone.
    const QModelIndex first = proxy.index(0, CTableItem::ColName);
    QCOMPARE(first.data().toString(), QStringLiteral("T0001"));
    QCOMPARE(withCells(), 1);
    // The 5 comes from the change sent before the cells existed, the 6 from the cached seats.
    // Cells made late must start from the owner's present values.
    QCOMPARE(first.sibling(0, CTableItem::ColPlayers).data().toString(), QStringLiteral("5/6"));
    QCOMPARE(first.sibling(0, CTableItem::ColAvgPot).data().toString(), Globals::MoneyToString('R', 1234, true));
    QVERIFY(!first.sibling(0, CTableItem::ColIcons).data(Qt::DecorationRole).value<QPixmap>().isNull());
    QCOMPARE(first.sibling(0, CTableItem::ColBlinds).data().toString(),
             Globals::MoneyToString('R', 50, true) + QLatin1Char('/') + Globals::MoneyToString('R', 100, true));
    // Reading more columns of the same row, the icon included, has made cells for no other row.
    QCOMPARE(withCells(), 1);
}

void TestGameLists::transferSeesWhatIsStoredDuringIt()
{
    Cache(7, 1, QStringLiteral("Before"));
    Cache(8, 1, QStringLiteral("Kept"));
    SelectTables();
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    QVERIFY(Feed("LDELTDE6"));
    // Made before the reply arrives, so this row takes its name from what was stored before the
    // transfer began.
    QVERIFY(Feed(Change(Table(8))));
    // A reply read in the middle of the transfer: the rows made after it
    // take what it stored, not what the cache held when the transfer began.
    QVERIFY(Feed(Reply({SInfo{7, 2, "After", 100, 6}, SInfo{9, 3, "New", 100, 6}})));
    SChange seven = Table(7);
    // The announced timestamp 2 matches only what the reply has just stored. A row filled from an
    // older copy would show "Before" with timestamp 1 and count as outdated.
    seven.timestamp = 2;
    QVERIFY(Feed(Change(seven)));
    SChange nine = Table(9);
    nine.timestamp = 3;
    QVERIFY(Feed(Change(nine)));
    // The one table that nothing was stored for. It must therefore be the only id in the request
    // that the end of the transfer sends.
    QVERIFY(Feed(Change(Table(10))));
    QVERIFY(Feed("LENDTDE6"));
    QCOMPARE(Cell(Model(), 7, CTableItem::ColName), QStringLiteral("After"));
    QVERIFY(RowOf(Model(), 7)->IsMainInfoValid());
    QCOMPARE(Cell(Model(), 9, CTableItem::ColName), QStringLiteral("New"));
    QVERIFY(RowOf(Model(), 9)->IsMainInfoValid());
    QCOMPARE(Cell(Model(), 8, CTableItem::ColName), QStringLiteral("Kept"));
    QVERIFY(RowOf(Model(), 8)->IsMainInfoValid());
    QVERIFY(!RowOf(Model(), 10)->IsMainInfoValid());
    QCOMPARE(MainInfoRequests(sent), QList<QList<quint32>>{{10}});
    // After the transfer the store answers again, also for what it gets now.
    Cache(10, 1, QStringLiteral("Later"));
    // Asked directly from the store, past the model, since row 10 does not come into this last
    // check.
    _LL_TABLE_MAIN_INFO info;
    QVERIFY(TableMainInfo::GetTableMainInfo(10, info));
    QCOMPARE(info.strName, QStringLiteral("Later"));
}

void TestGameLists::decode_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("rows");
    // The test feeds this same record before each data row, so every row text starts from "5 3/6
    // 10": id 5, three of six seats taken, a pot of 1000 shown as 10. The first row sends it a
    // second time and must still end with one table.
    SChange base = Table(5);
    base.averagePot = 1000;
    QTest::newRow("complete record adds a row") << Change(base) << true << "5 3/6 10";
    SChange players;
    players.id = 5;
    // Only the flagged fields are written, one after the other. An average pot of 2500 reads as 25
    // in the row text.
    players.flags = 0x0500;
    players.current = 4;
    players.averagePot = 2500;
    const QByteArray twoFields = Change(players);
    // Tag, id and flags take 4, 4 and 2 bytes, so the fields start at offset 10: one byte of
    // players, then four of pot, 15 in all. This makes sure that the test's own record has the
    // layout it claims.
    QCOMPARE(twoFields.size(), 15); // u8 at 10, u32 at 11
    QTest::newRow("0x0500: players and pot only") << twoFields << true << "5 4/6 25";
    SChange wide;
    wide.id = 5;
    wide.flags = TableListRecords::FlagConfigBits | TableListRecords::FlagCurrentPlayers;
    // A small value that fits both widths. If the bits were read in the wrong width, the players
    // byte behind them would be taken from the wrong place and would not be 2.
    wide.bits = 0x10;
    wide.current = 2;
    QTest::newRow("TDE6: eight bytes of bits, then players") << Change(wide, "TDE6") << true << "5 2/6 10";
    QTest::newRow("TDE5: two bytes of bits, then players") << Change(wide, "TDE5") << true << "5 2/6 10";
    SChange unknown = Table(77);
    // This is 0x7F04 without the bit 0x4000. A record with a field left out can change a row but
    // not create one, though it still counts as handled.
    unknown.flags = 0x3F04;
    QTest::newRow("0x3F04 for an unknown id adds nothing") << Change(unknown) << true << "5 3/6 10";
    SChange removal;
    removal.id = 5;
    removal.flags = TableListRecords::FlagListState;
    removal.state = 0;
    QTest::newRow("list state 0 removes") << Change(removal, "TDE5") << true << "";
    SChange notListed = Table(6);
    // All fields are there, but the state says the table is not listed, so neither completeness
    // nor a new id is enough to add a row.
    notListed.state = 0;
    QTest::newRow("complete record of an unlisted table adds nothing") << Change(notListed) << true << "5 3/6 10";
    // Only the record is refused: the framing test shows that LDELTDE3, with the same ending, is
    // still taken.
    QTest::newRow("TDE3 record refused") << Change(Table(8), "TDE3") << false << "5 3/6 10";
}

void TestGameLists::decode()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, handled);
    QFETCH(QString, rows);
    Cache(5, 1, QStringLiteral("Five"));
    SelectTables();
    SChange base = Table(5);
    base.averagePot = 1000;
    // Gives each data row an existing table to change, remove or leave alone.
    QVERIFY(Feed(Change(base)));
    QCOMPARE(Feed(record), handled);
    SpinEventLoop(); // closed tables leave on the next turn
    QStringList got;
    for (int r = 0; r < Model()->rowCount(); ++r) {
        // The ids are read in the model's own order, without a proxy, so hidden or filtered rows
        // would appear here as well.
        const quint32 id = Model()->GetRow(Model()->index(r, 0))->GetID();
        got << QStringLiteral("%1 %2 %3")
                   .arg(id)
                   .arg(Cell(Model(), id, CTableItem::ColPlayers),
                        Cell(Model(), id, CTableItem::ColAvgPot).remove(QLatin1Char('$')));
    }
    QCOMPARE(got.join(QLatin1Char(',')), rows);
}

void TestGameLists::framing_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("after");
    // The text describes the list after two tables and then this payload: whether it was taken,
    // the rows left, the loading state and the requests sent. A beginning transfer removes the
    // rows and asks for nothing until it ends.
    QTest::newRow("LDELTDE3 clears") << QByteArray("LDELTDE3") << "taken, 0 rows, loading, 0 requests";
    QTest::newRow("LDELTDE6 clears") << QByteArray("LDELTDE6") << "taken, 0 rows, loading, 0 requests";
    // Both queued ids fit into one batch, hence a single request.
    QTest::newRow("LENDTDE5 ends loading and asks") << QByteArray("LENDTDE5") << "taken, 2 rows, loaded, 1 requests";
    QTest::newRow("LDELTRN6 is another list's") << QByteArray("LDELTRN6") << "refused, 2 rows, loaded, 0 requests";
    QTest::newRow("unknown tag") << QByteArray("XXXX") << "refused, 2 rows, loaded, 0 requests";
}

void TestGameLists::framing()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, after);
    SelectTables();
    QCOMPARE(m_Lists.Framing({Change(Table(1)), Change(Table(2))}, payload, "RTD5"), after);
}

void TestGameLists::convertV5toV6()
{
    // All fields differ from their neighbours, so a value copied into the wrong field shows up.
    // The bits 0xABCD have their top bit set and must arrive in the 64-bit field without sign
    // extension.
    _TABLE_LIST_ITEM_TDE5 v5{7, 0x7F04, 9, 0xABCD, 3, 4, 1234, 55, 66, 1};
    _TABLE_LIST_ITEM_TDE6 v6;
    QCOMPARE(TableListRecords::ConvertV5toV6(&v5, &v6), &v6);
    // Packed fields are copied out before they are compared.
    const quint64 bits = v6.ullConfigBits;
    const quint32 pot = v6.ulAveragePot;
    const quint8 hands = v6.ucHandsPerHour;
    const quint8 state = v6.ucListState;
    QCOMPARE(bits, quint64(0xABCD));
    QCOMPARE(pot, 1234u);
    QCOMPARE(hands, quint8(66));
    QCOMPARE(state, quint8(1));
    // A null on either side gives null back, and the other record is not needed for that answer.
    QVERIFY(!TableListRecords::ConvertV5toV6(nullptr, &v6));
    QVERIFY(!TableListRecords::ConvertV5toV6(&v5, nullptr));
}

void TestGameLists::firstRowIsSelected()
{
    // The panels show the selected row: it is always one the list shows.
    SelectTables();
    QSignalSpy clicked(Controller(), &CGameListsController::signal_TableClicked);
    // 99 stands for "no click yet". It must differ from 0, which the controller sends when no row
    // is selected, and from the ids used here.
    auto last = [&clicked] { return clicked.isEmpty() ? 99u : clicked.last().at(0).toUInt(); };
    QVERIFY(Feed(Change(Table(11))));
    QVERIFY(Feed(Change(Table(12))));
    // Hidden until their main information: nothing is selected.
    QCOMPARE(clicked.count(), 0);
    // Table 12 is the second row but the first one to become visible, so it is the one selected.
    QVERIFY(Feed(Reply({SInfo{12, 1, "Twelve", 100, 6}})));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(last(), 12u);
    QVERIFY(Feed(Reply({SInfo{11, 1, "Eleven", 100, 6}})));
    // Row 11 now stands before row 12, but a valid selection is not moved for it: no new click,
    // and 12 stays selected.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(Controller()->GetCurrentSelectedIdentifier(), 12u);

    // A filter that hides every real-money table empties the selection.
    CFilterModel* pFilter = CFilterModel::GetInstance();
    // The filter is a singleton shared by all tests, so the enabled types are kept here and put
    // back below.
    const QList<GlobalDefines::MoneyType> types = pFilter->GetEnabledRinggamesMoneyTypes();
    pFilter->SetEnabledRinggamesMoneyTypes({GlobalDefines::MoneyType('P')});
    QCOMPARE(last(), 0u);
    QCOMPARE(Controller()->GetCurrentSelectedIdentifier(), 0u);
    pFilter->SetEnabledRinggamesMoneyTypes(types);
    // The selection does not return to 12, which was selected before. With nothing selected, the
    // first row shown is taken, and that is 11.
    QCOMPARE(last(), 11u);

    // The selected table closes: the next listed one takes its place.
    SChange closed = Table(11);
    // Only the state goes on the wire, the shortest record that can close a table.
    closed.flags = TableListRecords::FlagListState;
    closed.state = 0;
    QVERIFY(Feed(Change(closed)));
    SpinEventLoop();
    QCOMPARE(last(), 12u);
    // A new transfer starts empty.
    QVERIFY(Feed("LDELTDE6"));
    QCOMPARE(last(), 0u);
}

void TestGameLists::replyMakesRowsVisibleInOneTransaction()
{
    SelectTables();
    // The proxy stands for a view: the model counts every row, the proxy only those that may be
    // shown.
    CSortListModel proxy(Model(), nullptr);
    QVERIFY(Feed("LDELTDE6"));
    for (quint32 id = 1; id <= 30; ++id)
        QVERIFY(Feed(Change(Table(id))));
    QVERIFY(Feed("LENDTDE6"));
    QCOMPARE(Model()->rowCount(), 30);
    QCOMPARE(proxy.rowCount(), 0); // hidden until their main information
    QList<SInfo> infos;
    for (quint32 id = 1; id <= 30; ++id)
        infos << SInfo{id, 1, "Table " + QByteArray::number(id), 100, 6};
    // A main-information record for a table without a row is cached too.
    infos << SInfo{999, 1, "Elsewhere", 100, 6};
    // Counts the row changes announced while no transaction is open. It is connected after the
    // transfer, so only the reply's changes are looked at. The proxy's row count below shows that
    // the reply did change rows and the zero is not an empty result.
    int outside = 0;
    connect(Model(), &QAbstractItemModel::dataChanged, this, [&outside] {
        if (!CLobbyListDB::GetInstance()->IsTransactionRunning())
            ++outside;
    });
    QVERIFY(Feed(Reply(infos)));
    QCOMPARE(outside, 0);
    QVERIFY(!CLobbyListDB::GetInstance()->IsTransactionRunning());
    // 30 tables with a row and table 999 without one. The extra record is stored but adds no row.
    QCOMPARE(CachedRows(), 31);
    QCOMPARE(proxy.rowCount(), 30);
    QCOMPARE(Cell(Model(), 4, CTableItem::ColName), QStringLiteral("Table 4"));
    QVERIFY(RowOf(Model(), 4)->IsMainInfoValid());
}

void TestGameLists::roomsOwnTransfer()
{
    // The local room's own bytes, as it sends them to a client.
    const QList<QByteArray> payloads =
        GameListTestHelpers::RoomsPrintedList({QStringLiteral("--lobby-tables"), QStringLiteral("185"),
                                               QStringLiteral("--print-list"), QStringLiteral("tables")});
    // Without payloads the checks on transactions below would have nothing to look at, so an empty
    // print must fail here.
    QVERIFY(!payloads.isEmpty());
    SelectTables();
    CSortListModel proxy(Model(), nullptr);
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    int next = 0;
    // Feeds up to the first main-information reply. The position stays in next, so the later call
    // goes on with that reply instead of starting over.
    QVERIFY(m_Lists.FeedUntil(payloads, next, "TD5R"));
    const int tables = Model()->rowCount();
    QCOMPARE(tables, 200); // 15 listed tables, 185 made up; the beams are not in this list
    QCOMPARE(proxy.rowCount(), 0);
    // One request of 50 ids has gone out by the end of the transfer; the others wait for replies,
    // although 200 tables are known by now.
    QCOMPARE(MainInfoRequests(sent).size(), 1);
    QCOMPARE(MainInfoRequests(sent).first().size(), 50);
    // Each reply is written in one transaction: every row it shows appears
    // while that transaction runs.
    int outside = 0;
    connect(Model(), &QAbstractItemModel::dataChanged, this, [&outside] {
        if (!CLobbyListDB::GetInstance()->IsTransactionRunning())
            ++outside;
    });
    QVERIFY(m_Lists.FeedUntil(payloads, next));
    QCOMPARE(outside, 0);
    QCOMPARE(CachedRows(), 200);
    QCOMPARE(proxy.rowCount(), 200);
    QCOMPARE(Cell(Model(), 1101, CTableItem::ColName), QStringLiteral("Aurora"));
}

void TestGameLists::replyNames_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("30 characters cut to 20") << QByteArray(30, 'a') << QString(20, QLatin1Char('a'));
    // The name is cut first and cleaned afterwards. The first 20 characters run up to "s" and
    // include the tab; taking it out leaves 19. Cleaning first would have kept a "t" as well.
    QTest::newRow("a tab in the first 20") << QByteArray("abc\tdefghijklmnopqrstuvwxyz") << "abcdefghijklmnopqrs";
    // The field is filled to its last byte, so reading must stop at the end of the field and not
    // look for a zero beyond it.
    QTest::newRow("no zero byte in the field") << QByteArray(60, 'z') << QString(20, QLatin1Char('z'));
    // The umlaut takes two bytes but is one character, so it must be decoded as a whole.
    QTest::newRow("UTF-8") << QByteArray("K\xc3\xb6nig") << QString::fromUtf8("K\xc3\xb6nig");
}

void TestGameLists::replyNames()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, name);
    SelectTables();
    QVERIFY(Feed(Change(Table(3))));
    QVERIFY(Feed(Reply({{3, 1, field, 100, 6}})));
    QCOMPARE(RowOf(Model(), 3)->GetTableName(), name);
    _LL_TABLE_MAIN_INFO cached;
    // The store must hold the shortened name too. Otherwise the same table would show another name
    // once its row is made from the cache.
    QVERIFY(TableMainInfo::GetTableMainInfo(3, cached));
    QCOMPARE(cached.strName, name);
}

void TestGameLists::shortReplyStillCommits()
{
    SelectTables();
    QVERIFY(Feed(Change(Table(1))));
    QVERIFY(Feed(Change(Table(2))));
    QVERIFY(Feed(Change(Table(3))));
    // Announces three, holds two whole records and a part of the third; the
    // queue still goes.
    const QByteArray reply = Reply({{1, 1, "One", 100, 6}, {2, 1, "Two", 100, 6}, {3, 1, "Three", 100, 6}});
    // Ten bytes less cut into the last record only. The two whole ones are stored and the
    // transaction is closed, while table 3 stays without valid information.
    QCOMPARE(m_Lists.AfterReply(reply.left(reply.size() - 10), "tbl_tablemaininfo", "RTD5"),
             QStringLiteral("taken, 2 cached, committed, 1 requests"));
    QVERIFY(RowOf(Model(), 2)->IsMainInfoValid());
    QVERIFY(!RowOf(Model(), 3)->IsMainInfoValid());
    // An empty reply opens and commits an empty transaction; nothing is
    // left to ask.
    QCOMPARE(m_Lists.AfterReply(Reply({}), "tbl_tablemaininfo", "RTD5"),
             QStringLiteral("taken, 2 cached, committed, 0 requests"));
}

void TestGameLists::everyPrefixOfARecordChangesNothing()
{
    Cache(5, 1, QStringLiteral("Five"));
    SelectTables();
    QVERIFY(Feed(Change(Table(5))));
    SChange all = Table(5, 9);
    // Every field is flagged and its value differs from what the row shows, so even one field
    // applied from a cut record would change the snapshot.
    all.flags = 0x7F04;
    all.bits = 0x7FF;
    all.waiting = 4;
    all.averagePot = 77777;
    all.playersFlop = 40;
    all.handsHour = 90;
    const auto rows = [this] { return Snapshot(Model()); };
    // The two tags differ in the width of the bits and so in every length after them; each needs
    // its own run over the prefixes.
    for (const char* tag : {"TDE5", "TDE6"}) {
        // The helper returns an empty text when no prefix changed the state, and otherwise what
        // went wrong, which the check prints.
        const QString changed = m_Lists.PrefixesChangeNothing(Change(all, tag), rows);
        QVERIFY2(changed.isEmpty(), qPrintable(changed));
        // A new table's partial record creates nothing either.
        SChange fresh = all;
        fresh.id = 6;
        const QString created = m_Lists.PrefixesChangeNothing(Change(fresh, tag), rows);
        QVERIFY2(created.isEmpty(), qPrintable(created));
    }
    // Bytes behind a complete record do no harm: it is taken as usual. The result also shows that
    // nine players at six seats are displayed as sent.
    QVERIFY(Feed(Change(all) + "more"));
    QCOMPARE(Cell(Model(), 5, CTableItem::ColPlayers), QStringLiteral("9/6"));
}

void TestGameLists::everyPrefixOfAReplyChangesNothing()
{
    SelectTables();
    QVERIFY(Feed(Change(Table(5))));
    // Joins the store and the row in one text, so a cut reply that only stored something or only
    // showed the row is caught either way.
    const auto state = [this] {
        return QStringLiteral("%1 cached, %2").arg(CachedRows()).arg(RowOf(Model(), 5)->GetModelItem()->isVisible() ? "shown" : "hidden");
    };
    QCOMPARE(state(), QStringLiteral("0 cached, hidden"));
    const QByteArray full = Reply({{5, 1, "Five", 100, 6}});
    const QString changed = m_Lists.PrefixesChangeNothing(full, state);
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
    // The whole reply does change both parts. Without this step a reply that never worked would
    // pass the prefix check too.
    QVERIFY(Feed(full));
    QCOMPARE(state(), QStringLiteral("1 cached, shown"));
}

void TestGameLists::rowCells()
{
    Cache(5, 1, QStringLiteral("Five"), 200, 9);
    SChange c = Table(5, 3);
    c.waiting = 2;
    c.playersFlop = 37;
    c.handsHour = 80;
    c.averagePot = 1234;
    // The row is made alone, without a model. It takes name, game, blinds and seats from the cache
    // by its id and the rest from the arguments.
    CTableItem row(c.id, c.timestamp, c.bits, c.current, c.waiting, c.averagePot, c.playersFlop, c.handsHour);
    CListAbstractItem* item = row.GetModelItem();
    QStringList cells;
    for (int col = 0; col < CTableItem::ColumnCount; ++col)
        cells << item->GetColumnPaintData(col);
    // The cells follow the column numbers. The icons column has no text, hence the empty second
    // entry. A pot of 1234 becomes $12.34, and three players of nine seats 3/9.
    QCOMPARE(cells, (QStringList{"Five", "", "Hold'em", "$1/$2", "$2/$4", "NL", "3/9", "2", "$12.34", "37%", "80"}));
    QVERIFY(item->isVisible());
    // Without a small blind only the big blind shows.
    _LL_TABLE_MAIN_INFO info;
    QVERIFY(TableMainInfo::GetTableMainInfo(5, info));
    info.ulSmallBlind = 0;
    row.UpdateMainData(&info);
    QCOMPARE(item->GetColumnPaintData(CTableItem::ColBlinds), QStringLiteral("$2"));
    // The sort rank of the limit stored as 'N', the one shown as NL above.
    QCOMPARE(row.GetLimitOrder(), 3);
}

void TestGameLists::colourClasses_data()
{
    QTest::addColumn<quint64>("bits");
    QTest::addColumn<bool>("ratingIcons");
    QTest::addColumn<QString>("colour");
    // 0xC0 is both bits together, and 0x40 then decides over 0x80. With rating icons off, 0x80
    // alone falls back to the plain class.
    QTest::newRow("0x40 and 0x80 with rating icons") << quint64(0xC0) << true << "TableColor3";
    QTest::newRow("0x80 with rating icons") << quint64(0x80) << true << "TableColor2";
    QTest::newRow("0x80 without") << quint64(0x80) << false << "TableColor1";
    QTest::newRow("none") << quint64(0) << true << "TableColor1";
}

void TestGameLists::colourClasses()
{
    QFETCH(quint64, bits);
    QFETCH(bool, ratingIcons);
    QFETCH(QString, colour);
    QCOMPARE(CTableItem::ColourClass(bits, ratingIcons), colour);
    // Must be set before the row is made, since the row picks its class from the setting and the
    // bits at that point.
    QVERIFY(TestStores::SetConfig(QStringLiteral("tablerating_icon_shown"), ratingIcons ? "true" : "false"));
    CTableItem row(1, 1, bits, 0, 0, 0, 0, 0);
    QCOMPARE(row.GetModelItem()->GetCssIdentifier(), colour);
    // Chosen once.
    row.UpdateConfigurationBits(0);
    // The class for bits 0 is TableColor1, yet a row that began with another class keeps it: later
    // bits do not recolour it.
    QCOMPARE(row.GetModelItem()->GetCssIdentifier(), colour);
    // The store outlives this test, so the setting goes back for the tests that follow.
    QVERIFY(TestStores::SetConfig(QStringLiteral("tablerating_icon_shown"), "false"));
}

void TestGameLists::icons_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<quint64>("bits");
    QTest::addColumn<bool>("ratingIcons");
    QTest::addColumn<QStringList>("keys");
    // 0x203 is 0x200 together with 3. The next row has the same bits and loses only the rating
    // key, so the setting touches no other icon.
    QTest::newRow("rating 3 and no win hand") << 1u << quint64(0x203) << true << QStringList{"Rating3", "NWHA"};
    QTest::newRow("without rating icons") << 1u << quint64(0x203) << false << QStringList{"NWHA"};
    // The beam icon follows from the id alone, with no bits set. The row below uses 0x40000000,
    // which lies above that range and gets none.
    QTest::newRow("beam id") << 0x30000005u << quint64(0) << false << QStringList{"Beam"};
    QTest::newRow("above the beams") << 0x40000000u << quint64(0) << false << QStringList{};
    QTest::newRow("rating 6 has no picture") << 1u << quint64(0x6) << true << QStringList{"Rating6"};
    // Six bits are set in 0x400D50 and six keys are expected, in this order. The highest does not
    // fit into the two bytes of bits a TDE5 record has.
    QTest::newRow("all the others") << 1u << quint64(0x400D50) << false
                                    << QStringList{"Speed", "Cap", "Deep", "Short", "NBB", "BBJP"};
}

void TestGameLists::icons()
{
    QFETCH(quint32, id);
    QFETCH(quint64, bits);
    QFETCH(bool, ratingIcons);
    QFETCH(QStringList, keys);
    QVERIFY(TestStores::SetConfig(QStringLiteral("tablerating_icon_shown"), ratingIcons ? "true" : "false"));
    CTableItem row(id, 1, bits, 0, 0, 0, 0, 0);
    QStringList got;
    QStringList toolTips;
    for (const CListItemColumnInterface::SIcon& icon :
         row.GetModelItem()->GetColumn(CTableItem::ColIcons)->GetIcons()) {
        // An icon may have no key. It is left out of the comparison, but its tooltip is kept for
        // the check below.
        if (!icon.strKey.isEmpty())
            got << icon.strKey;
        toolTips << icon.toolTip.GetTranslationKey();
    }
    QCOMPARE(got, keys);
    if (id == 0x30000005u)
        QVERIFY(toolTips.contains(QStringLiteral("BEAM")));
    // Every key with a picture finds it among the compiled-in icons.
    for (const QString& key : keys) {
        // The key is listed although no picture belongs to it, so its path must be empty rather
        // than lead to a missing file.
        if (key == QLatin1String("Rating6"))
            QVERIFY(row.GetIconPath(key).isEmpty());
        else
            QVERIFY2(QFileInfo::exists(row.GetIconPath(key)), qPrintable(key));
    }
    QVERIFY(TestStores::SetConfig(QStringLiteral("tablerating_icon_shown"), "false"));
}

void TestGameLists::validity()
{
    Cache(5, 1, QStringLiteral("Five"));
    // The row announces timestamp 2 while the cache holds 1. An outdated row stays visible,
    // whereas the uncached one below is hidden.
    CTableItem outdated(5, 2, 0, 0, 0, 0, 0, 0);
    QVERIFY(!outdated.IsMainInfoValid());
    QVERIFY(outdated.GetModelItem()->isVisible()); // shows the cached values
    CTableItem uncached(6, 1, 0, 0, 0, 0, 0, 0);
    QVERIFY(!uncached.IsMainInfoValid());
    QVERIFY(!uncached.GetModelItem()->isVisible());
    // Without main information the id serves as the name.
    QCOMPARE(uncached.GetTableName(), QStringLiteral("6"));
    CTableItem current(5, 1, 0, 0, 0, 0, 0, 0);
    QVERIFY(current.IsMainInfoValid());
    // A newer timestamp makes the row outdated at once. It becomes valid again only when values
    // with timestamp 3 arrive, and hearing 3 once more then changes nothing.
    current.UpdateMainDataTimestamp(3);
    QVERIFY(!current.IsMainInfoValid());
    _LL_TABLE_MAIN_INFO info;
    QVERIFY(TableMainInfo::GetTableMainInfo(5, info));
    info.ulTimestamp = 3;
    current.UpdateMainData(&info);
    QVERIFY(current.IsMainInfoValid());
    current.UpdateMainDataTimestamp(3);
    QVERIFY(current.IsMainInfoValid());
    // Valid means the row shows that timestamp's values: newer ones stored
    // by another list do not make this row's values current.
    info.ulTimestamp = 4;
    QVERIFY(TableMainInfo::UpdateTableMainInfo(info));
    current.UpdateMainDataTimestamp(4);
    QVERIFY(!current.IsMainInfoValid());
    // A row without main information is never valid.
    uncached.UpdateMainDataTimestamp(1);
    QVERIFY(!uncached.IsMainInfoValid());
}

void TestGameLists::sortFunctionsAreStrictWeakOrders_data()
{
    QTest::addColumn<int>("column");
    for (int column = 0; column < CTableItem::ColumnCount; ++column) {
        // The game column gets no data row, here or in the data of
        // changedRowsLandWhereASortPutsThem().
        if (column != CTableItem::ColGame)
            QTest::newRow(qPrintable(QStringLiteral("column %1").arg(column))) << column;
    }
}

void TestGameLists::sortFunctionsAreStrictWeakOrders()
{
    QFETCH(int, column);
    QVERIFY(TestStores::SetConfig(QStringLiteral("tablerating_icon_shown"), "true"));
    // The seed is fixed per column, so a failure comes back with the same rows on the next run.
    QRandomGenerator random(4711 + quint32(column));
    std::vector<std::unique_ptr<CTableItem>> rows;
    // Pairs that differ only in case and an empty name make ties likely. Orders usually break
    // among ties, not among clearly different values.
    const char* names[] = {"alpha", "Alpha", "beta", "BETA", "gamma", ""};
    for (quint32 i = 0; i < 24; ++i) {
        // Every fifth row, from the first on, gets an id in the beam range. All 24 ids stay
        // distinct.
        const quint32 id = i % 5 == 0 ? 0x30000000u + i : i + 1;
        // Half of the rows use only the lowest three bits, so that many of them share the same few
        // values.
        const quint64 bits = random.bounded(2) ? quint64(random.bounded(0x1000)) : quint64(random.bounded(8));
        rows.emplace_back(new CTableItem(id, 1, bits, uchar(random.bounded(4)), uchar(random.bounded(3)),
                                         random.bounded(3u), uchar(random.bounded(3)), uchar(random.bounded(3))));
        _LL_TABLE_MAIN_INFO info;
        info.ulID = id;
        info.strName = QLatin1String(names[random.bounded(6)]);
        info.cLimit = "NPFX"[random.bounded(4)];
        info.cMoneyType = 'R';
        info.ulSmallBlind = random.bounded(3u);
        info.ulStakesLow = random.bounded(3u);
        info.ulStakesHigh = random.bounded(3u);
        info.ucMaxPlayers = uchar(random.bounded(3));
        rows.back()->UpdateMainData(&info);
    }
    // One function serves all rows: it is taken from the first row's column and is given the
    // owners as untyped pointers.
    const ListSortFunction less = rows.front()->GetModelItem()->GetColumn(column)->GetSortFunction();
    QVERIFY(less);
    const QString breach = GameListTestHelpers::StrictWeakOrderBreach(less, rows);
    QVERIFY2(breach.isEmpty(), qPrintable(breach));
    // A column's sort key, where it has one, orders every pair as its
    // function does.
    if (const ListSortKeyFunction key = rows.front()->GetModelItem()->GetColumn(column)->GetSortKeyFunction()) {
        for (const auto& a : rows) {
            for (const auto& b : rows) {
                // Cast to the interface before it becomes a void pointer. The type is lost after
                // that, and the address of a base may differ from that of the whole object, so the
                // pointer must go in as the type the sort functions take it for.
                void* pa = static_cast<CListItemInterface*>(a.get());
                void* pb = static_cast<CListItemInterface*>(b.get());
                // The key knows no order, so the function must give the same answer for both.
                // Turning the list round is the caller's work, done by swapping the arguments.
                for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder})
                    QCOMPARE(key(pa) < key(pb), less(pa, pb, order));
            }
        }
    }
    QVERIFY(TestStores::SetConfig(QStringLiteral("tablerating_icon_shown"), "false"));
}

void TestGameLists::sortExamples()
{
    CTableItem a(1, 1, 0, 3, 2, 0, 0, 0);
    CTableItem b(2, 1, 0, 3, 2, 0, 0, 0);
    _LL_TABLE_MAIN_INFO info;
    // Both rows have three players, so the seats, 6 against 9, are the only thing that can decide
    // the first comparison.
    info.ucMaxPlayers = 6;
    a.UpdateMainData(&info);
    info.ucMaxPlayers = 9;
    b.UpdateMainData(&info);
    void* pa = static_cast<CListItemInterface*>(&a);
    void* pb = static_cast<CListItemInterface*>(&b);
    // The descending order passed in does not turn the answer round: fewer seats still come first.
    QVERIFY(TableItemSorting::SortByPlayers(pa, pb, Qt::DescendingOrder));
    QVERIFY(!TableItemSorting::SortByPlayers(pb, pa, Qt::AscendingOrder));
    b.UpdateCurrentPlayers(4);
    // Equal waiting counts: the current players decide.
    QVERIFY(TableItemSorting::SortByWaitingPlayers(pa, pb, Qt::AscendingOrder));
    // A null row stands behind every real one, and the swapped call must then say no, or the order
    // would contradict itself.
    QVERIFY(TableItemSorting::SortByTableName(pa, nullptr, Qt::AscendingOrder));
    QVERIFY(!TableItemSorting::SortByTableName(nullptr, pa, Qt::AscendingOrder));
}

void TestGameLists::proxyFiltersAndSorts()
{
    for (quint32 id = 1; id <= 6; ++id)
        Cache(id, 1, QStringLiteral("T%1").arg(id));
    SelectTables();
    CSortListModel proxy(Model(), nullptr);
    // Watches the proxy itself, so moves and filter changes that break the rules of an item model
    // are reported as test failures.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // As the game selection wires a list view.
    connect(CFilterModel::GetInstance(), &CFilterModel::signal_FilterChanged, &proxy,
            &CSortListModel::slot_FilterChanged);
    proxy.sort(CTableItem::ColPlayers, Qt::AscendingOrder);
    QVERIFY(Feed("LDELTDE6"));
    // Table 1 gets six players and is full, table 6 gets one, so ascending order is the reverse of
    // the order sent.
    for (quint32 id = 1; id <= 6; ++id)
        QVERIFY(Feed(Change(Table(id, quint8(7 - id)))));
    QVERIFY(Feed("LENDTDE6"));
    auto order = [&proxy] { return GameListTestHelpers::Order(proxy); };
    QCOMPARE(order(), (QList<quint32>{6, 5, 4, 3, 2, 1}));
    SChange change;
    change.id = 6;
    change.flags = TableListRecords::FlagCurrentPlayers;
    change.current = 6;
    const quint64 before = proxy.LessThanCount();
    QVERIFY(Feed(Change(change)));
    // The changed row is placed alone: a few comparisons, not a whole sort.
    QVERIFY(proxy.LessThanCount() - before <= 6);
    // Table 6 now has six of six like table 1. Equal rows keep the list's order, so it lands
    // behind 1.
    QCOMPARE(order(), (QList<quint32>{5, 4, 3, 2, 1, 6}));
    // A filter change hides the full tables on the next turn of the loop.
    CFilterModel::GetInstance()->qmlsetRGHideFull(true);
    // Set explicitly, so that only the full tables can disappear. These are 1 and 6, which leaves
    // 5, 4, 3 and 2.
    CFilterModel::GetInstance()->qmlsetRGHideEmpty(false);
    QCOMPARE(proxy.rowCount(), 6); // not yet: once, on the next turn
    QTRY_COMPARE(order(), (QList<quint32>{5, 4, 3, 2}));
    // The singleton is used by the other tests too, so the full tables are shown again before the
    // end.
    CFilterModel::GetInstance()->qmlsetRGHideFull(false);
    QTRY_COMPARE(proxy.rowCount(), 6);
}

void TestGameLists::changedRowsLandWhereASortPutsThem_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    for (int column = 0; column < CTableItem::ColumnCount; ++column) {
        // With the game column left out, each other column gives two data rows, one for each
        // direction.
        if (column == CTableItem::ColGame)
            continue;
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            QTest::newRow(qPrintable(QStringLiteral("column %1, %2")
                                         .arg(column)
                                         .arg(order == Qt::AscendingOrder ? "ascending" : "descending")))
                << column << order;
        }
    }
}

// Changes of every field, one row at a time, on a sorted list: each changed
// row stands where a sort of the whole list by the column's own function
// puts it, and equal rows keep the list's order.
void TestGameLists::changedRowsLandWhereASortPutsThem()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    // Every pair of column and order gets its own seed, so each data row runs through other
    // changes but repeats exactly.
    QRandomGenerator random(1009 + quint32(column) * 2 + (order == Qt::AscendingOrder ? 0 : 1));
    constexpr quint32 Rows = 40;
    SelectTables();
    CSortListModel proxy(Model(), nullptr);
    proxy.sort(column, order);
    // Few values per field, so that many rows compare equal.
    auto changeOf = [&random](quint32 id, quint16 flags) {
        // All fields are filled with random values, but only those named by the flags matter to
        // the row.
        SChange c;
        c.id = id;
        c.flags = flags;
        c.bits = random.bounded(2) ? CTableItem::BitSpeed : 0;
        c.current = quint8(random.bounded(4));
        c.waiting = quint8(random.bounded(3));
        c.averagePot = random.bounded(3u);
        c.playersFlop = quint8(random.bounded(3));
        c.handsHour = quint8(random.bounded(3));
        return Change(c);
    };
    auto replyOf = [&random](quint32 id) {
        const char* names[] = {"alpha", "Alpha", "beta", "BETA", ""};
        QByteArray name(names[random.bounded(5)]);
        // The name field is 60 bytes wide; the zeros keep the fields behind it in their places.
        name.append(QByteArray(60 - name.size(), '\0'));
        CWireWriter w;
        // A reply with one record: the count, then id, timestamp, name, game type, limit, money
        // type, three amounts and the seats.
        w.WriteTag("TD5R").WriteU8(1).WriteU32(id).WriteU32(1).WriteBytes(name).WriteBytes("HOLD", 4);
        w.WriteU8(quint8("NPF"[random.bounded(3)])).WriteU8('R');
        w.WriteU32(random.bounded(3u)).WriteU32(random.bounded(3u)).WriteU32(random.bounded(3u));
        return w.WriteU8(quint8(random.bounded(2) ? 6 : 9)).Data();
    };
    // The reference the proxy is measured against. It starts from the model's own order, takes the
    // rows that are visible and pass the filter, and sorts them all from scratch.
    auto expected = [this, column, order] {
        CListModel* model = Model();
        QList<CListAbstractItem*> rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            CListAbstractItem* item = model->ItemAt(r);
            if (item->isVisible() && item->GetParent()->Filter())
                rows << item;
        }
        std::stable_sort(rows.begin(), rows.end(), [column, order](CListAbstractItem* a, CListAbstractItem* b) {
            void* pa = a->GetParent();
            void* pb = b->GetParent();
            const ListSortFunction less = a->GetColumn(column)->GetSortFunction();
            // Descending swaps the arguments instead of reversing the result. With a stable sort,
            // equal rows then stay in the model's order in both directions; a reversed list would
            // turn them round.
            return order == Qt::AscendingOrder ? less(pa, pb, order) : less(pb, pa, order);
        });
        QList<quint32> ids;
        for (CListAbstractItem* item : qAsConst(rows))
            ids << item->GetID();
        return ids;
    };
    QVERIFY(Feed("LDELTDE6"));
    for (quint32 id = 1; id <= Rows; ++id)
        QVERIFY(Feed(changeOf(id, TableListRecords::FlagsComplete)));
    QVERIFY(Feed("LENDTDE6"));
    for (quint32 id = 1; id <= Rows; ++id)
        QVERIFY(Feed(replyOf(id)));
    // The random values may leave some rows filtered out. With too few left, the comparisons below
    // would prove little.
    QVERIFY(proxy.rowCount() > int(Rows) / 2);
    QCOMPARE(GameListTestHelpers::Order(proxy), expected());
    const quint16 fields[] = {TableListRecords::FlagConfigBits,     TableListRecords::FlagCurrentPlayers,
                              TableListRecords::FlagWaitingPlayers, TableListRecords::FlagAveragePot,
                              TableListRecords::FlagPlayersPerFlop, TableListRecords::FlagHandsPerHour};
    for (int step = 0; step < 300; ++step) {
        const quint32 id = 1 + random.bounded(Rows);
        // Kinds 0 to 5 change one field, 6 replaces the main information, and 7 changes two fields
        // at once, or one when both draws agree.
        const int kind = random.bounded(8);
        if (kind < 6)
            QVERIFY(Feed(changeOf(id, fields[kind])));
        else if (kind == 6)
            QVERIFY(Feed(replyOf(id)));
        else
            QVERIFY(Feed(changeOf(id, fields[random.bounded(6)] | fields[random.bounded(6)])));
        // Compared after every step, so a failure points to the single change that misplaced a row
        // and later moves cannot hide it.
        QCOMPARE(GameListTestHelpers::Order(proxy), expected());
    }
}

namespace {
// The first four bytes of the payload name the event, and the payload still contains them. The
// origin is set to the server, as for packets that come over the connection.
CEvent ListEvent(const QByteArray& payload)
{
    CEvent e("LOBB", payload.left(4).constData(), 0, 0, payload);
    e.origin = EEventOrigin::Server;
    return e;
}

// Posts each event to the plug-in as the core's delivery does: queued, all
// taken in one pass of the loop once it runs.
void PostDeliveries(CPokerLobbyInterface* pLobby, const QList<QByteArray>& payloads)
{
    for (const QByteArray& payload : payloads) {
        // Captured by value below, because the call runs only when the loop does, long after this
        // variable is gone.
        const CEvent e = ListEvent(payload);
        QMetaObject::invokeMethod(
            pLobby, [pLobby, e] { pLobby->ReceiveEvent(e); }, Qt::QueuedConnection);
    }
}

// Runs an event loop, calling onPass once per pass over its posted events
// (with the pass's number, from 0) until it returns false or `passes` ran.
void RunPasses(int passes, const std::function<bool(int)>& onPass)
{
    QEventLoop loop;
    // The context of the queued calls, local to this function: a call still pending when it ends
    // is dropped along with it.
    QObject probe;
    int pass = 0;
    std::function<void()> next;
    // Posts itself again from within its own call. Qt leaves events posted during a pass to the
    // next one, so each call marks one pass. The captures by reference hold because exec() returns
    // before the locals go.
    next = [&] {
        // The limit is tested first, so onPass is not called once the passes are used up. Without
        // a limit, a delivery that never finished would hang the test.
        if (pass >= passes || !onPass(pass++)) {
            loop.quit();
            return;
        }
        QMetaObject::invokeMethod(&probe, next, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(&probe, next, Qt::QueuedConnection);
    loop.exec();
}
} // namespace

void TestGameLists::burstOfListPacketsJoinsOverTurns()
{
    // A list whose rows the cache completes, queued in one burst while the
    // loop was busy: it joins a bounded amount a turn, in the order sent.
    SelectTables();
    constexpr quint32 Rows = 300;
    QList<QByteArray> list{"LDELTDE6"};
    for (quint32 id = 1; id <= Rows; ++id) {
        // Stored with timestamp 1 before the records arrive, so the rows are complete at once and
        // no main information needs asking for. The empty queue at the end relies on it.
        Cache(id, 1, QStringLiteral("T%1").arg(id, 4, 10, QLatin1Char('0')));
        list << Change(Table(id));
    }
    list << "LENDTDE6";
    CPokerLobbyInterface* pLobby = m_Lists.Lobby();
    QVERIFY(pLobby->Delivery().IsPacing());
    pLobby->Delivery().SetTurnBudgetMs(0); // one event a turn
    // Posted before the first pass is asked for, so all 302 events are in the queue when the loop
    // starts.
    PostDeliveries(pLobby, list);
    SChange players;
    players.id = Rows;
    players.flags = TableListRecords::FlagCurrentPlayers;
    players.current = 9;
    QList<int> rowsPerPass;
    // Three passes for each row are far more than one event a turn needs; a delivery that gets
    // stuck ends in a failed check.
    RunPasses(int(Rows) * 3, [&](int pass) {
        rowsPerPass << Model()->rowCount();
        // Comes while the list still waits: it goes behind it, so it finds
        // its row.
        if (pass == 1)
            PostDeliveries(pLobby, {Change(players)});
        // The second condition keeps the first two passes going even if nothing waits, so the late
        // packet is posted in any case.
        return pLobby->Delivery().Waiting() > 0 || pass < 2;
    });
    QVERIFY2(rowsPerPass.first() < int(Rows), "the whole burst in one turn");
    // Each turn may add one row at most. A jump of two would mean that the budget of one event was
    // not kept.
    for (int i = 1; i < rowsPerPass.size(); ++i)
        QVERIFY2(rowsPerPass.at(i) - rowsPerPass.at(i - 1) <= 1, qPrintable(QString::number(i)));
    QCOMPARE(pLobby->Delivery().Waiting(), 0);
    QCOMPARE(Model()->rowCount(), int(Rows));
    QVERIFY(!Model()->IsLoadingList());
    // The rows stand in the order sent, which shows that no event overtook another while they
    // waited.
    for (int row = 0; row < Model()->rowCount(); ++row)
        QCOMPARE(Model()->ItemAt(row)->GetID(), quint32(row + 1));
    // Had the change arrived before the record of table 300, it would have found no row and been
    // dropped, and the cell would not show 9.
    QCOMPARE(Cell(Model(), Rows, CTableItem::ColPlayers), QStringLiteral("9/6"));
    QVERIFY(Tables()->Queue().isEmpty());
}

void TestGameLists::directCallsTakeWhatWaitsFirst()
{
    SelectTables();
    CPokerLobbyInterface* pLobby = m_Lists.Lobby();
    pLobby->Delivery().SetTurnBudgetMs(0);
    PostDeliveries(pLobby, {"LDELTDE6", Change(Table(1)), Change(Table(2)), Change(Table(3))});
    // Two turns at one event each are too few for four events, so part of the transfer is certain
    // to be waiting for the direct call.
    RunPasses(2, [](int) { return true; });
    QVERIFY(pLobby->Delivery().Waiting() > 0);
    // A caller outside the loop gets its event taken before it returns,
    // after the ones that came before it.
    SChange leaves;
    leaves.id = 3;
    leaves.flags = TableListRecords::FlagListState;
    leaves.state = 0;
    // If this closing record were taken before the waiting ones, table 3 would be added after it
    // and the count below would be 3.
    pLobby->ReceiveEvent(ListEvent(Change(leaves)));
    QCOMPARE(pLobby->Delivery().Waiting(), 0);
    // Takes the closed row out now; otherwise it would stay until the next turn of the loop, which
    // does not run here.
    Tables()->FlushRemovals();
    QCOMPARE(Model()->rowCount(), 2);
    // Twenty direct calls in a row with no turn of the loop between them. Each must be finished on
    // return, so the two rows become 22 in spite of the zero budget.
    for (int n = 0; n < 20; ++n)
        pLobby->ReceiveEvent(ListEvent(Change(Table(100 + n))));
    QCOMPARE(Model()->rowCount(), 22);
}

// The icon tests need the GUI application object that this macro sets up, since pixmaps cannot be
// made without one. The include below is needed because the class with Q_OBJECT is declared in a
// source file.
QTEST_MAIN(TestGameLists)
#include "tst_gamelists.moc"
