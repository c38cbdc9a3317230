// The second-generation lobby's game lists: the selection they name, the
// list-caching cycle with its batched main-information requests, the items
// of the three kinds and their icons, and every cut-short record.
#include "CConfig.h"
#include "CListRinggameModel.h"
#include "CListSngModel.h"
#include "CListTrnModel.h"
#include "CLobbyListDB.h"
#include "CLobbyPacketController.h"
#include "CPluginInterfaceFunctions.h"
#include "CPokerLobbyInterface.h"
#include "CSettings.h"
#include "GameListTestHelpers.h"
#include "LobbyFixture.h"
#include "TableListPackets.h"
#include "TableMainInfo.h"
#include "TrnListPackets.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace LobbyTestSetup;
using GameListTestHelpers::MainInfoRequests;

namespace {

// Only the kind, the game flags and the money flags vary between tests. The limit value 7 and the
// extra value 15 are fixed here and written out again as literals in the payload that
// sameSelectionSentOnce expects, so a change here needs the same change there.
ListSelectionStruct Selection(quint8 type, quint16 games = 0x027F, quint8 money = 6)
{
    ListSelectionStruct s;
    s.listType = type;
    s.gameTypeFlags = games;
    s.moneyTypeFlags = money;
    s.limitTypeFlags = 7;
    s.extraFlags = 15;
    s.mixedList = 1;
    return s;
}

// Counts the LLSL packets among everything the spy has recorded since it was made, so results are
// running totals and not the packets of the last call.
int SentSelections(const QSignalSpy& sent)
{
    return SentPackets(Events(sent), "LLSL").size();
}

// The default version 1 matches the version in most reply rows of these tests: a reply for the
// same id with version 1 completes the item, while a record with a higher version makes it
// incomplete again.
TableListPackets::SChange Full(quint32 id, quint32 timestamp = 1)
{
    TableListPackets::SChange c = TableListPackets::Table(id);
    c.timestamp = timestamp;
    return c;
}

// A main-information record of a table with every field set.
_LL_TABLE_MAIN_INFO CachedTable(quint32 id, quint32 timestamp)
{
    _LL_TABLE_MAIN_INFO info;
    info.ulID = id;
    info.ulTimestamp = timestamp;
    info.strName = QStringLiteral("Cached %1").arg(id);
    // Copies exactly four characters and no terminating null, so the field must not be read as a C
    // string on the strength of this line.
    memcpy(info.szGameType, "HOLD", 4);
    info.cLimit = 'N';
    info.cMoneyType = 'R';
    info.ulSmallBlind = 50;
    info.ulStakesLow = 100;
    info.ulStakesHigh = 200;
    info.ucMaxPlayers = 6;
    return info;
}

// Takes the list by value, so the caller's stays as it was. Tests sort where the order of the keys
// in a request does not matter; a key sent twice still shows, because the sorted list keeps both.
QList<quint32> Sorted(QList<quint32> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Two complete items (ids 1 and 2) in a list of any kind, then the removal
// of the first with a listener that checks it is still whole, a listener that
// deletes the second inside its own removal, and a list begin for a third.
template <class List>
void CheckRemovalAndListBegin(List& list, const QList<QByteArray>& packets, const QByteArray& listBegin)
{
    using Item = std::remove_pointer_t<decltype(list.Find(0))>;
    // The list must come in empty, and the packets must leave ids 1 and 2 complete, the first
    // named "Listed". A failing QVERIFY returns from this helper only: the test is marked as
    // failed, but its caller runs on.
    for (const QByteArray& packet : packets)
        QVERIFY(list.ProcessListCachingPacket(packet));
    QCOMPARE(list.Items().size(), 2);
    // A QPointer turns null when its object is destroyed. That is how the checks below tell an
    // item that has left the list from one that has been deleted.
    const QPointer<Item> first = list.Find(1);
    QVERIFY(first && first->GetMainInfoValid());
    QString seenName;
    // The lambda runs inside Remove, as a direct call, so reading the name there shows that the
    // item is still intact when the signal is emitted.
    QMetaObject::Connection check = QObject::connect(&list, &List::signal_RemoveItem, [&seenName](Item* item) {
        seenName = item->GetName();
    });
    list.Remove(1);
    // The lambda holds a reference to seenName, which ends with this function while the list
    // belongs to the caller, so the connection must not outlive the check.
    QObject::disconnect(check);
    QCOMPARE(seenName, QStringLiteral("Listed"));
    QVERIFY(!list.Find(1));
    // The row that showed it may still read it in this turn of the loop.
    QVERIFY(first);
    // No event loop turns inside this helper, so a deleteLater would stay pending. Sending the
    // deferred deletions by hand stands for the next turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);

    // The spy is connected before the deleting listener, so it is called first. It keeps only the
    // pointer value, which must not be followed afterwards.
    QSignalSpy removed(&list, &List::signal_RemoveItem);
    QMetaObject::Connection kill =
        QObject::connect(&list, &List::signal_RemoveItem, [](Item* item) { delete item; });
    // The item is destroyed while Remove is still running. Whatever the list does after the signal
    // has to work without touching the item.
    list.Remove(2);
    QObject::disconnect(kill);
    QCOMPARE(removed.count(), 1);
    QVERIFY(list.Items().isEmpty());
    // Runs whatever deletions the two removals left pending, so that nothing of them reaches the
    // items made next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The same ids are listed a second time, which also shows that the removals left no entry
    // behind that would block them.
    for (const QByteArray& packet : packets)
        QVERIFY(list.ProcessListCachingPacket(packet));
    const QPointer<Item> again = list.Find(1);
    QVERIFY(again);
    QSignalSpy cleared(&list, &List::signal_ClearAll);
    // The list begin empties the list with one signal_ClearAll for both items. No deferred
    // deletions are sent between this call and the check that the item is gone, so here the
    // deletion has to be immediate, unlike in Remove.
    QVERIFY(list.ProcessListCachingPacket(listBegin));
    QCOMPARE(cleared.count(), 1);
    QVERIFY(list.Items().isEmpty());
    QVERIFY(!list.Find(1));
    // Nothing shows a cleared list's items: they go at once.
    QVERIFY(!again);
}

// A listed, complete item of any kind whose change record names a new
// version of its main information: it leaves the table, that version is
// asked for without waiting for a list end, and the reply brings it back.
template <class List>
void CheckRenewal(QSignalSpy& sent, quint32 id, const QByteArray& listed, const QByteArray& reply,
                  const QByteArray& renewed, const QByteArray& renewedReply, const QByteArray& request, quint32 key)
{
    // The id names the item and the key names what the request must carry. They are equal for
    // tables and tournaments, but a sit-and-go is asked for by its main-information id: item 41 is
    // requested with key 700.
    List list;
    QSignalSpy added(&list, &List::signal_NewItem);
    QSignalSpy removed(&list, &List::signal_RemoveItem);
    QVERIFY(list.ProcessListCachingPacket(listed));
    QVERIFY(list.ProcessListCachingPacket(reply));
    QVERIFY(list.Find(id) && list.Find(id)->GetMainInfoValid());
    QCOMPARE(list.Find(id)->GetName(), QStringLiteral("Old"));
    QCOMPARE(added.count(), 1);
    // The listed record came without a list begin or end, so the list may have planned a request
    // of its own. Waiting until none is pending makes the count taken next a firm base; otherwise
    // a late request could be mistaken for the renewal's.
    QTRY_VERIFY(!list.IsMainInfoAskPending());
    const int requestsBefore = MainInfoRequests(sent, request).size();

    // The renewed record carries version 2 while the item's main information is still version 1.
    QVERIFY(list.ProcessListCachingPacket(renewed));
    QVERIFY(list.Find(id));
    QVERIFY(!list.Find(id)->GetMainInfoValid());
    // signal_RemoveItem is emitted here although Find still returns the item. The signal says that
    // a row leaves the table, not that the list has forgotten the game.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(list.Find(id)->GetTimestamp(), 2u);
    // The same version named again changes nothing more.
    QVERIFY(list.ProcessListCachingPacket(renewed));
    QCOMPARE(removed.count(), 1);
    // No reply is on its way to send the next batch: the key goes soon, once.
    QTRY_COMPARE_WITH_TIMEOUT(MainInfoRequests(sent, request).size(), requestsBefore + 1, 5000);
    // The record came twice, yet the request names the key once and nothing else.
    QCOMPARE(MainInfoRequests(sent, request).last(), QList<quint32>{key});

    // This reply is of version 2, the version the item now waits for. The item turns valid and is
    // announced again, which takes the count of signal_NewItem from 1 to 2.
    QVERIFY(list.ProcessListCachingPacket(renewedReply));
    QVERIFY(list.Find(id)->GetMainInfoValid());
    QCOMPARE(list.Find(id)->GetName(), QStringLiteral("New"));
    QCOMPARE(added.count(), 2);
    // Its own version again: the item stays.
    QVERIFY(list.ProcessListCachingPacket(renewed));
    QCOMPARE(removed.count(), 1);
    QVERIFY(list.Find(id)->GetMainInfoValid());

    // A listener that deletes the item as its row leaves: the rest of the
    // record finds it gone.
    QMetaObject::Connection kill =
        QObject::connect(&list, &List::signal_RemoveItem, [](QObject* item) { delete item; });
    // Byte 10 is where the version starts: 4 bytes of tag, 4 of id and 2 of flags come before it.
    // Changing that one byte turns the record into a further version without building a new packet
    // for each kind.
    QByteArray third = renewed;
    // The version field follows the id and the flag word in every kind.
    third[10] = 3;
    // The item is valid at this point, so the new version makes its row leave and the listener
    // deletes it in the middle of the packet. The call must still return true.
    QVERIFY(list.ProcessListCachingPacket(third));
    QObject::disconnect(kill);
    QCOMPARE(removed.count(), 2);
    // The list has to drop its own entry for the deleted item; a stale one would hand out a
    // dangling pointer here.
    QVERIFY(!list.Find(id));
    // The record is partial and its item is gone, so there is nothing to update, but it still
    // counts as a packet of this list.
    QVERIFY(list.ProcessListCachingPacket(renewed));
}

} // namespace

// The tests create their lists themselves and feed payloads straight into
// ProcessListCachingPacket. What a list sends comes out of the shared lobby's signal_SendEvent, so
// a test that counts requests puts its spy on the lobby. Only the burst test goes through the
// lobby's own reception of events.
class TestLobby2Lists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around each test and also around each data row, so every row
    // starts with a freshly started lobby and empty main-information tables.
    void init();
    void cleanup();
    void cleanupTestCase();

    void selectionOfAnotherKindChangesNothing();
    void sameSelectionSentOnce();
    void refreshSendsTheStoredSelection();
    void otherLobbyTypeSendsNothing();
    void mainInfoInBatches();
    void replyWithoutRecordsSendsTheNextBatch();
    void listBeginKeepsTheQueue();
    void repeatedKeysQueuedOnce();
    void framingForms_data();
    void framingForms();
    void newItemOnlyWhenComplete();
    void cachedMainInformation_data();
    void cachedMainInformation();
    void tde5RecordAndItsIcons();
    void partialRecordUpdatesItsFields();
    void beamIdRange();
    void ratingIcon();
    void tableNames();
    void sitAndGosSharingMainInformation();
    void sitAndGoUpdates();
    void renewedMainInformation_data();
    void renewedMainInformation();
    void itemAfterTheListEndIsAskedFor();
    void removalAndListBegin_data();
    void removalAndListBegin();
    void tournamentRecordsAndIcons();
    void tournamentNames();
    void everyPrefix_data();
    void everyPrefix();
    void plainListTakesNothing();
    void burstOfListPacketsWaitsForLaterTurns();

private:
    // Opened and closed once for the whole class, but started and stopped around each test. Spies
    // on its lobby are therefore made inside the tests, after the start.
    CLobbyFixture m_Fixture;
};

void TestLobby2Lists::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the tests, so none of them has to check again
    // that the fixture opened.
    QVERIFY(m_Fixture.Open());
    // Both lobby types are allowed in the configuration because otherLobbyTypeSendsNothing
    // switches to the other one.
    QVERIFY(TestStores::SetConfig(QStringLiteral("pokerlobbytype"), QStringLiteral("qml2 qml")));
}

void TestLobby2Lists::init()
{
    // Set again before every start, since otherLobbyTypeSendsNothing leaves the setting at "qml".
    // It has to come before Start, and the check after it confirms that the lobby took the type.
    CSettings::GetInstance()->SetPokerLobbyType(QStringLiteral("qml2"));
    m_Fixture.Start();
    QCOMPARE(m_Fixture.Lobby()->GetLobbyType(), CPokerLobbyInterface::LT_QML2);
}

void TestLobby2Lists::cleanup()
{
    // Items that the test removed may still wait for their deletion. They are deleted before the
    // lobby stops.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_Fixture.Stop();
    // Replies fill these tables, and a record of the right version in them completes a newly
    // listed item at once. The tests reuse small ids such as 1 and 61, so records left over would
    // make later tests pass or fail for the wrong reason.
    for (const char* table : {"tbl_tablemaininfo", "tbl_tournmaininfo", "tbl_sngmaininfo"})
        QVERIFY(CLobbyListDB::GetInstance()->Delete(QLatin1String(table), {}));
}

void TestLobby2Lists::cleanupTestCase()
{
    m_Fixture.Close();
}

void TestLobby2Lists::selectionOfAnotherKindChangesNothing()
{
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    CListRinggameModel tables;
    CListBeamModel beams;
    // The numbers are crossed on purpose: 4 is the kind of the beam list and 1 that of the ring
    // games. The beam list is itself a ring-game list by inheritance, so the test also shows that
    // it compares with its own kind.
    tables.SetCurrentListSelection(Selection(4));
    beams.SetCurrentListSelection(Selection(1));
    // List type 0 is the state before any selection was stored, so the refused selection left no
    // part of itself behind.
    QCOMPARE(int(tables.GetListSelection().listType), 0);
    QCOMPARE(int(beams.GetListSelection().listType), 0);
    QCOMPARE(SentSelections(sent), 0);
}

void TestLobby2Lists::sameSelectionSentOnce()
{
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    CListTrnModel tournaments;
    tournaments.SetCurrentListSelection(Selection(3));
    tournaments.SetCurrentListSelection(Selection(3));
    QCOMPARE(SentSelections(sent), 1);
    // Only the game flags differ from the stored selection, and that is enough for it to be sent.
    tournaments.SetCurrentListSelection(Selection(3, 0x0001));
    QCOMPARE(SentSelections(sent), 2);
    // After the tag the payload holds the kind, the games, the money, the limits and the extras,
    // in that order and with widths of 1, 2, 1, 2 and 1 bytes. The mixedList value that Selection
    // sets does not appear in it.
    const QByteArray expected =
        CWireWriter().WriteTag("LLSL").WriteU8(3).WriteU16(0x0001).WriteU8(6).WriteU16(7).WriteU8(15).Data();
    QCOMPARE(SentPackets(Events(sent), "LLSL").last().payload, expected);
}

void TestLobby2Lists::refreshSendsTheStoredSelection()
{
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    CListSngModel sitAndGos;
    // Nothing has been selected yet, so a refresh has nothing to send.
    sitAndGos.RefreshListSelection();
    QCOMPARE(SentSelections(sent), 0);
    sitAndGos.SetCurrentListSelection(Selection(2));
    sitAndGos.RefreshListSelection();
    sitAndGos.RefreshListSelection();
    // One packet from the selection and one from each refresh. A refresh repeats the stored
    // selection without the check for sameness that SetCurrentListSelection makes.
    QCOMPARE(SentSelections(sent), 3);
    // The base model stands for no kind of list, so its refresh leaves the count at 3.
    CLobbyListModel none;
    none.RefreshListSelection();
    QCOMPARE(SentSelections(sent), 3);
}

void TestLobby2Lists::otherLobbyTypeSendsNothing()
{
    // init has already started the lobby as "qml2". The type is changed between a stop and a new
    // start so that the lobby comes up with it.
    m_Fixture.Stop();
    CSettings::GetInstance()->SetPokerLobbyType(QStringLiteral("qml"));
    m_Fixture.Start();
    QCOMPARE(m_Fixture.Lobby()->GetLobbyType(), CPokerLobbyInterface::LT_QML);
    // Made after the restart, so that it watches the lobby that is running now.
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    CListRinggameModel tables;
    tables.SetCurrentListSelection(Selection(1));
    tables.RefreshListSelection();
    // Kept all the same.
    QCOMPARE(int(tables.GetListSelection().listType), 1);
    QCOMPARE(SentSelections(sent), 0);
}

void TestLobby2Lists::mainInfoInBatches()
{
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    CListRinggameModel tables;
    // Between list begin and list end the keys are only collected. The 120 tables below must
    // therefore lead to one request at the end and not to one for each record.
    QVERIFY(tables.ProcessListCachingPacket("LDELTDE6"));
    QList<quint32> all;
    for (quint32 id = 1; id <= 120; ++id) {
        QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(Full(id))));
        all << id;
    }
    // A key twice counts once.
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(Full(7))));
    QVERIFY(tables.ProcessListCachingPacket("LENDTDE6"));
    // A request takes at most 50 keys, so 120 keys need three: 50, 50 and 20. Only the first
    // leaves at the list end; the others wait for replies.
    QList<QList<quint32>> requests = MainInfoRequests(sent, "RTD5");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).size(), 50);
    // The reply's rows are made and committed before the next batch leaves:
    // each reply releases the next.
    int requestsAtFirstRow = -1;
    // Records how many requests had been sent when the reply's row was announced. The start value
    // of -1 would remain if no row were announced at all.
    const QMetaObject::Connection shown = QObject::connect(
        &tables, &CListRinggameModel::signal_NewItem,
        [&sent, &requestsAtFirstRow] { requestsAtFirstRow = MainInfoRequests(sent, "RTD5").size(); });
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Reply({{requests.at(0).first(), 1, "One", 100, 6}})));
    QObject::disconnect(shown);
    // Still 1 inside the signal and 2 after the packet: the next batch left only after the row had
    // been made.
    QCOMPARE(requestsAtFirstRow, 1);
    requests = MainInfoRequests(sent, "RTD5");
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(1).size(), 50);
    // A reply with one row out of 50 releases the next batch just as a full one would; the list
    // does not count the rows.
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Reply({{requests.at(1).first(), 1, "Two", 100, 6}})));
    requests = MainInfoRequests(sent, "RTD5");
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests.at(2).size(), 20);
    // The three batches together are exactly the ids 1 to 120. Table 7 was listed twice, and a
    // second key for it would make the joined list one longer.
    QCOMPARE(Sorted(requests.at(0) + requests.at(1) + requests.at(2)), all);
    // The queue is empty by now, so this reply releases nothing and the count stays at 3.
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Reply({})));
    QCOMPARE(MainInfoRequests(sent, "RTD5").size(), 3);
}

void TestLobby2Lists::replyWithoutRecordsSendsTheNextBatch()
{
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    CListTrnModel tournaments;
    QVERIFY(tournaments.ProcessListCachingPacket("LDELTRN6"));
    for (quint32 id = 1; id <= 60; ++id)
        QVERIFY(tournaments.ProcessListCachingPacket(TrnListPackets::TrnChange(TrnListPackets::Trn(id))));
    QVERIFY(tournaments.ProcessListCachingPacket("LENDTRN6"));
    QSignalSpy added(&tournaments, &CListTrnModel::signal_NewItem);
    // The reply names none of the 50 tournaments asked for. It must still release the remaining
    // 10, because otherwise one empty answer would leave the rest of the list without main
    // information.
    QVERIFY(tournaments.ProcessListCachingPacket(TrnListPackets::TrnReply({})));
    const QList<QList<quint32>> requests = MainInfoRequests(sent, "RTR5");
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).size(), 50);
    QCOMPARE(requests.at(1).size(), 10);
    QCOMPARE(added.count(), 0);
}

void TestLobby2Lists::repeatedKeysQueuedOnce()
{
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    CListRinggameModel tables;
    QVERIFY(tables.ProcessListCachingPacket("LDELTDE6"));
    // A record that carries only the number of players. Item 41 is still incomplete, so each such
    // record wants its key queued again, and the queue has to refuse the repeats.
    TableListPackets::SChange players = Full(41);
    players.flags = TableListRecords::FlagCurrentPlayers;
    for (quint32 id : {41u, 42u})
        QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(Full(id))));
    for (int i = 0; i < 3; ++i)
        QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(players)));
    // Five records, two keys, in the order in which they first came in.
    QCOMPARE(tables.GetMainInfoRequest(), QQueue<quint32>() << 41 << 42);
    QVERIFY(tables.ProcessListCachingPacket("LENDTDE6"));
    QCOMPARE(MainInfoRequests(sent, "RTD5"), QList<QList<quint32>>() << (QList<quint32>() << 41 << 42));
    // Asked for: it may be queued again.
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(players)));
    // Sending took both keys out of the queue. Item 41 is still without its main information, so
    // its next change queues it once more; a lost reply is made good this way.
    QCOMPARE(tables.GetMainInfoRequest(), QQueue<quint32>() << 41);
    // A queue read back with repeats sends each key once.
    QQueue<quint32> readBack;
    for (quint32 key : {5u, 6u, 5u, 6u})
        readBack.enqueue(key);
    // This replaces the queue, so the 41 queued above is gone and does not appear in the last
    // request.
    tables.SetMainInfoRequest(readBack);
    // Key 7 is added behind the repeated keys. Of 5, 6, 5, 6, 7 the request keeps the first of
    // each, in order: 5, 6, 7.
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(Full(7))));
    QVERIFY(tables.ProcessListCachingPacket("LENDTDE6"));
    QCOMPARE(MainInfoRequests(sent, "RTD5").last(), (QList<quint32>{5, 6, 7}));
}

void TestLobby2Lists::listBeginKeepsTheQueue()
{
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    CListRinggameModel tables;
    QVERIFY(tables.ProcessListCachingPacket("LDELTDE6"));
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(Full(41))));
    // A second list begin before any end. It drops item 41 but not its key, so the key is still
    // sent at the end although no item is listed for it.
    QVERIFY(tables.ProcessListCachingPacket("LDELTDE6"));
    QVERIFY(!tables.Find(41));
    QCOMPARE(tables.GetMainInfoRequest(), QQueue<quint32>() << 41);
    QVERIFY(tables.ProcessListCachingPacket("LENDTDE6"));
    QCOMPARE(MainInfoRequests(sent, "RTD5"), QList<QList<quint32>>() << (QList<quint32>() << 41));
    // Nothing left: a second end sends nothing.
    QVERIFY(tables.ProcessListCachingPacket("LENDTDE6"));
    QCOMPARE(MainInfoRequests(sent, "RTD5").size(), 1);
}

void TestLobby2Lists::framingForms_data()
{
    QTest::addColumn<int>("kind");
    // The record tag stands after LDEL or LEND. The kind is the number that GetCurrentListType
    // must return: 1 ring games, 2 sit-and-goes, 3 tournaments, 4 beams.
    QTest::addColumn<QByteArray>("record");
    for (const char* tag : {"TDE5", "TDE3", "TDE6"})
        QTest::newRow(tag) << 1 << QByteArray(tag);
    // The prefix keeps these row names apart from the ring-game rows with the same tags. The byte
    // array lives only until the end of the statement, which is enough because newRow makes its
    // own copy of the name.
    for (const char* tag : {"TDE5", "TDE3", "TDE6"})
        QTest::newRow(QByteArray("beams ").append(tag).constData()) << 4 << QByteArray(tag);
    for (const char* tag : {"SAG6", "SAG5", "SAG3"})
        QTest::newRow(tag) << 2 << QByteArray(tag);
    for (const char* tag : {"TRN6", "TRN5", "TRN3"})
        QTest::newRow(tag) << 3 << QByteArray(tag);
}

void TestLobby2Lists::framingForms()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, record);
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    std::unique_ptr<CLobbyListModel> pList;
    QByteArray change;
    const char* request = "RTD5";
    switch (kind) {
    case 1:
        pList.reset(new CListRinggameModel);
        change = TableListPackets::Change(Full(5));
        break;
    case 4:
        pList.reset(new CListBeamModel);
        change = TableListPackets::Change(Full(5));
        break;
    case 2:
        pList.reset(new CListSngModel);
        // A sit-and-go has two ids, here 5 for the game and 55 for its main information, and its
        // request tag differs from those of the tables and tournaments.
        change = TrnListPackets::SngChange(TrnListPackets::Sng(5, 55));
        request = "RSG5";
        break;
    default:
        pList.reset(new CListTrnModel);
        change = TrnListPackets::TrnChange(TrnListPackets::Trn(5));
        request = "RTR5";
        break;
    }
    QCOMPARE(pList->GetCurrentListType(), kind);
    QSignalSpy loading(pList.get(), &CLobbyListDataModel::signal_LoadingListChanged);
    // Sent before the list begin on purpose. The begin drops the item but keeps its queued key, so
    // the list end has exactly one request to send whichever tag frames the list.
    QVERIFY(pList->ProcessListCachingPacket(change));
    QVERIFY(pList->ProcessListCachingPacket("LDEL" + record));
    QVERIFY(pList->GetLoadingList());
    QVERIFY(pList->ProcessListCachingPacket("LEND" + record));
    QVERIFY(!pList->GetLoadingList());
    // One change to loading at the begin and one back at the end.
    QCOMPARE(loading.count(), 2);
    QCOMPARE(MainInfoRequests(sent, request).size(), 1);
    // Another kind's framing and a bare frame tag are not this list's.
    QVERIFY(!pList->ProcessListCachingPacket(kind == 2 ? "LDELTRN6" : "LDELSAG6"));
    // A frame without a record tag does not say which list it means, so it is refused. The next
    // payload is even shorter than a tag and must be refused without reading past its end.
    QVERIFY(!pList->ProcessListCachingPacket("LDEL"));
    QVERIFY(!pList->ProcessListCachingPacket("LDE"));
    QVERIFY(!pList->ProcessListCachingPacket("XXXX" + record));
}

void TestLobby2Lists::newItemOnlyWhenComplete()
{
    CListRinggameModel tables;
    QSignalSpy added(&tables, &CListRinggameModel::signal_NewItem);
    // The item can be found at once but is not announced, so the table shows no row whose name and
    // stakes are still unknown.
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(Full(9, 3))));
    QVERIFY(tables.Find(9));
    QCOMPARE(added.count(), 0);
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Reply({{9, 3, "Nine", 100, 6}})));
    QCOMPARE(added.count(), 1);
    // The signal hands out the very object that Find returns, not a copy.
    QCOMPARE(added.at(0).at(0).value<CListRinggameItem*>(), tables.Find(9));
    QCOMPARE(tables.Find(9)->GetName(), QStringLiteral("Nine"));
    QVERIFY(tables.Find(9)->GetMainInfoValid());
    // Again: updated, not announced twice.
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Reply({{9, 4, "Nine again", 100, 9}})));
    QCOMPARE(added.count(), 1);
    QCOMPARE(tables.Find(9)->GetName(), QStringLiteral("Nine again"));
    QCOMPARE(int(tables.Find(9)->GetMaxPlayers()), 9);
    // A reply for a table nobody lists only fills the cache.
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Reply({{10, 1, "Ten", 100, 6}})));
    QCOMPARE(added.count(), 1);
    // The cache now knows version 1 of table 10, so that table would be complete at once if it
    // were listed with that version.
    QCOMPARE(TableMainInfo::GetTimestamp(10), 1u);
}

void TestLobby2Lists::cachedMainInformation_data()
{
    QTest::addColumn<quint32>("cached");
    // The record that lists the table names version 5. A cached version 5 completes it, while a
    // cached version 4 does not.
    QTest::addColumn<bool>("complete");
    QTest::newRow("same version") << 5u << true;
    QTest::newRow("older version") << 4u << false;
}

void TestLobby2Lists::cachedMainInformation()
{
    QFETCH(quint32, cached);
    QFETCH(bool, complete);
    // The cache is filled before the list exists, so the name can only come from there and not
    // from a reply.
    QVERIFY(TableMainInfo::UpdateTableMainInfo(CachedTable(77, cached)));
    CListRinggameModel tables;
    QSignalSpy added(&tables, &CListRinggameModel::signal_NewItem);
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(Full(77, 5))));
    CListRinggameItem* pItem = tables.Find(77);
    QVERIFY(pItem);
    // Stale or not, the cached record fills the item.
    QCOMPARE(pItem->GetName(), QStringLiteral("Cached 77"));
    QCOMPARE(pItem->GetMainInfoValid(), complete);
    QCOMPARE(added.count(), complete ? 1 : 0);
    // With the older version the name is already shown in the item, but its key is queued and the
    // item stays unannounced until the current version arrives.
    QCOMPARE(tables.GetMainInfoRequest().size(), complete ? 0 : 1);
}

void TestLobby2Lists::tde5RecordAndItsIcons()
{
    CListRinggameModel tables;
    TableListPackets::SChange c = Full(300);
    // 0x0210 is made of the bits 0x200 and 0x10, and these two give the icons 5 and 6.
    c.bits = 0x0210;
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(c, "TDE5")));
    CListRinggameItem* pItem = tables.Find(300);
    QVERIFY(pItem);
    QCOMPARE(pItem->GetConfigBits(), quint64(0x210));
    QCOMPARE(pItem->GetIcons(), QList<int>({5, 6}));
    QCOMPARE(int(pItem->GetStatus()), 1);
    QPointer<CListRinggameItem> pGuard = pItem;
    QSignalSpy removed(&tables, &CListRinggameModel::signal_RemoveItem);
    // State 0 in a record means that the table is gone: the listed item is removed by the same
    // kind of packet that created it.
    c.state = 0;
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(c, "TDE5")));
    QCOMPARE(removed.count(), 1);
    QVERIFY(!tables.Find(300));
    // Deleted later, not kept.
    QVERIFY(pGuard);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!pGuard);
    // A full record with status 0 creates nothing.
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(c, "TDE5")));
    QVERIFY(!tables.Find(300));
    QCOMPARE(removed.count(), 1);
}

void TestLobby2Lists::partialRecordUpdatesItsFields()
{
    using namespace TableListRecords;
    CListRinggameModel tables;
    TableListPackets::SChange c = Full(12);
    c.waiting = 4;
    c.averagePot = 900;
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(c)));
    TableListPackets::SChange part;
    part.id = 12;
    // The flags say which fields the record carries. Waiting players and average pot are not among
    // them, so the values 9 and 12345 set below must not reach the item, which keeps 4 and 900.
    part.flags = FlagTimestamp | FlagConfigBits | FlagCurrentPlayers | FlagListState;
    part.timestamp = 8;
    part.bits = 0x400;
    part.current = 5;
    part.waiting = 9;        // absent
    part.averagePot = 12345; // absent
    part.state = 1;
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(part)));
    CListRinggameItem* pItem = tables.Find(12);
    QCOMPARE(pItem->GetTimestamp(), 8u);
    QCOMPARE(pItem->GetConfigBits(), quint64(0x400));
    QCOMPARE(int(pItem->GetCurrentPlayers()), 5);
    QCOMPARE(int(pItem->GetWaitingPlayers()), 4);
    QCOMPARE(pItem->GetAvgPot(), 900u);
    QCOMPARE(int(pItem->GetStatus()), 1);
    // Without the timestamp the timestamp stays.
    part.flags = FlagCurrentPlayers;
    part.current = 2;
    // Reads the packet and updates the item in two separate steps, which ProcessListCachingPacket
    // otherwise does in one, so that the result of each can be checked.
    _TABLE_LIST_ITEM_TDE6 record{};
    QVERIFY(ReadChangeRecord(TableListPackets::Change(part), &record));
    QVERIFY(tables.Update(record));
    QCOMPARE(pItem->GetTimestamp(), 8u);
    QCOMPARE(int(pItem->GetCurrentPlayers()), 2);
    // Not listed: ignored.
    part.id = 13;
    part.flags = FlagTimestamp | FlagConfigBits | FlagCurrentPlayers | FlagListState;
    // A partial record cannot create an item, since it lacks fields that a full one brings. It is
    // still accepted as a packet of this list.
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(part)));
    QVERIFY(!tables.Find(13));
}

void TestLobby2Lists::beamIdRange()
{
    // The rule the items use, over the whole range and its neighbours.
    quint32 inRange = 0;
    // Tests all 268,435,456 ids of the range one by one. The count can only reach 0x10000000 if
    // none is refused; the two checks after it cover the ids just below and above.
    for (quint64 id = 0x30000000; id <= 0x3FFFFFFF; ++id)
        inRange += CLobbyPacketController::IsBeamID(quint32(id)) ? 1 : 0;
    QCOMPARE(inRange, 0x10000000u);
    QVERIFY(!CLobbyPacketController::IsBeamID(0x2FFFFFFF));
    QVERIFY(!CLobbyPacketController::IsBeamID(0x40000000));
    // The items of both lists, at the edges and across the range.
    CListRinggameModel tables;
    CListBeamModel beams;
    QList<quint32> ids = {0x30000000, 0x30000001, 0x3FFFFFFE, 0x3FFFFFFF, 0x2FFFFFFF, 0x40000000, 1};
    // Adds 255 ids spread over the range, from 0x30001234 to 0x3FE01234 in steps of 0x100000,
    // since running the whole range through two lists would take far too long.
    for (quint32 id = 0x30000000; id < 0x3FFFFFFF - 0x00100000; id += 0x00100000)
        ids << id + 0x1234;
    for (quint32 id : qAsConst(ids)) {
        // Both lists get the same ids through the same base class. The icon follows the id and not
        // the list: table 1 has no beam icon even in the beam list, and a beam id has one among
        // the ring games.
        for (CListRinggameModel* pList :
             {static_cast<CListRinggameModel*>(&tables), static_cast<CListRinggameModel*>(&beams)}) {
            QVERIFY(pList->ProcessListCachingPacket(TableListPackets::Change(Full(id))));
            const bool beam = id >= 0x30000000 && id <= 0x3FFFFFFF;
            QCOMPARE(pList->Find(id)->GetIcons().contains(CListRinggameItem::BeamIcon), beam);
        }
    }
}

void TestLobby2Lists::ratingIcon()
{
    CListRinggameItem item;
    QVERIFY(TestStores::SetConfig(QStringLiteral("tablerating_icon_shown"), QStringLiteral("false")));
    // The configuration object is dropped so that the next access builds a new one, which sees the
    // changed value. The rating is set after that, so the icons are worked out under the new
    // configuration.
    CConfig::DestroyInstance();
    item.SetRating(3);
    QCOMPARE(item.GetIcons(), QList<int>());
    QVERIFY(TestStores::SetConfig(QStringLiteral("tablerating_icon_shown"), QStringLiteral("true")));
    CConfig::DestroyInstance();
    // Rating 6 gives no icon even with the icons switched on, while rating 3 gives icon 2.
    item.SetRating(6);
    QCOMPARE(item.GetIcons(), QList<int>());
    item.SetRating(3);
    QCOMPARE(item.GetIcons(), QList<int>({2}));
    // Three configuration bits add the icons 9, 10 and 11. The rating icon stays in front of them,
    // so changing the bits does not lose what the rating gave.
    item.SetConfigBits(0x400000 | 0x40 | 0x800);
    QCOMPARE(item.GetIcons(), QList<int>({2, 9, 10, 11}));
    // Neither init nor cleanup touches this setting, so the test switches it off again for those
    // that follow.
    QVERIFY(TestStores::SetConfig(QStringLiteral("tablerating_icon_shown"), QStringLiteral("false")));
    CConfig::DestroyInstance();
}

void TestLobby2Lists::tableNames()
{
    CListRinggameModel tables;
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(Full(21))));
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(Full(22))));
    QVERIFY(tables.ProcessListCachingPacket(
        TableListPackets::Reply({{21, 1, "Tab\there\r\nend", 100, 6}, {22, 1, "abcdefghij0123456789KLMNO", 100, 6}})));
    // Tab, carriage return and line feed are taken out and nothing is put in their place, so the
    // words run together.
    QCOMPARE(tables.Find(21)->GetName(), QStringLiteral("Tabhereend"));
    // The name sent has 25 characters; the last five are cut off.
    QCOMPARE(tables.Find(22)->GetName(), QStringLiteral("abcdefghij0123456789"));
    // Names are Latin-1: each byte one character, also what would be a
    // UTF-8 sequence, and the 20 characters are 20 bytes.
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(Full(23))));
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Change(Full(24))));
    QVERIFY(tables.ProcessListCachingPacket(TableListPackets::Reply(
        {{23, 1, "Caf\xe9 K\xc3\xb6nig", 100, 6},
         {24, 1, "\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdfXY", 100, 6}})));
    QCOMPARE(tables.Find(23)->GetName(), QString::fromLatin1("Caf\xe9 K\xc3\xb6nig"));
    // The name has 22 bytes, 20 accented letters and then XY. Only the accented letters remain,
    // which shows that the limit counts one for each of them and not two.
    QCOMPARE(tables.Find(24)->GetName(),
             QString::fromLatin1("\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdf\xe4\xf6\xfc\xdf"));
    // The cache holds the name as shown.
    _LL_TABLE_MAIN_INFO cached;
    // Reads back the cached record of table 23, whose name must hold the same characters as the
    // item, so that a table filled from the cache later looks no different.
    QVERIFY(TableMainInfo::GetTableMainInfo(23, cached));
    QCOMPARE(cached.strName, QString::fromLatin1("Caf\xe9 K\xc3\xb6nig"));
    // The beam list reads the same reply the same way.
    CListBeamModel beams;
    QVERIFY(beams.ProcessListCachingPacket(TableListPackets::Change(Full(0x30000005))));
    QVERIFY(beams.ProcessListCachingPacket(TableListPackets::Reply({{0x30000005, 1, "Beam \xa9", 100, 6}})));
    QCOMPARE(beams.Find(0x30000005)->GetName(), QString::fromLatin1("Beam \xa9"));
}

void TestLobby2Lists::sitAndGosSharingMainInformation()
{
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    CListSngModel sitAndGos;
    QSignalSpy added(&sitAndGos, &CListSngModel::signal_NewItem);
    QVERIFY(sitAndGos.ProcessListCachingPacket("LDELSAG6"));
    QVERIFY(sitAndGos.ProcessListCachingPacket(TrnListPackets::SngChange(TrnListPackets::Sng(1, 500, 3))));
    QVERIFY(sitAndGos.ProcessListCachingPacket(TrnListPackets::SngChange(TrnListPackets::Sng(2, 500, 4))));
    QVERIFY(sitAndGos.ProcessListCachingPacket("LENDSAG6"));
    // Two sit-and-goes share the main-information id 500, so the request names it once.
    QCOMPARE(MainInfoRequests(sent, "RSG5"), QList<QList<quint32>>() << (QList<quint32>() << 500));
    QCOMPARE(sitAndGos.LinkedSngs(500), QList<quint32>({1, 2}));
    QVERIFY(sitAndGos.ProcessListCachingPacket(
        TrnListPackets::SngReply({TrnListPackets::Info(500, "Shared", 1000, 100, 0x20000)})));
    // One reply record completes and announces both items, because the list keeps a link from the
    // main-information id to every sit-and-go that uses it.
    QCOMPARE(added.count(), 2);
    QCOMPARE(sitAndGos.Find(1)->GetName(), QStringLiteral("Shared"));
    QCOMPARE(sitAndGos.Find(2)->GetIcons(), QList<int>({0}));
    // A third of that id is complete at once from the cache.
    QVERIFY(sitAndGos.ProcessListCachingPacket(TrnListPackets::SngChange(TrnListPackets::Sng(3, 500))));
    QCOMPARE(added.count(), 3);
    // Removing an item also takes it out of the links of its main-information id. The link itself
    // goes with the last one, here after 3 and 2 are removed too; a link left behind would lead a
    // later reply to an item that is gone.
    sitAndGos.Remove(1);
    QCOMPARE(sitAndGos.LinkedSngs(500), QList<quint32>({2, 3}));
    sitAndGos.Remove(3);
    sitAndGos.Remove(2);
    QVERIFY(!sitAndGos.HasMainInfoLink(500));
    // Removing an id that is not listed changes nothing.
    QSignalSpy removed(&sitAndGos, &CListSngModel::signal_RemoveItem);
    sitAndGos.Remove(2);
    QCOMPARE(removed.count(), 0);
}

void TestLobby2Lists::sitAndGoUpdates()
{
    using namespace TournamentListRecords;
    CListSngModel sitAndGos;
    QVERIFY(sitAndGos.ProcessListCachingPacket(TrnListPackets::SngChange(TrnListPackets::Sng(8, 800, 1, 2))));
    // Empties the queue, so that the check further down shows only what the next record puts into
    // it.
    sitAndGos.SetMainInfoRequest({});
    TrnListPackets::SSng part = TrnListPackets::Sng(8, 900, 5, 6);
    // The record is built with main-information id 900, but its flags leave that field out. Only
    // players, level and status count, and the item stays linked to 800.
    part.flags = SngCurrentPlayers | SngLevel | SngStatus;
    part.status = 3;
    QVERIFY(sitAndGos.ProcessListCachingPacket(TrnListPackets::SngChange(part)));
    CListSngItem* pItem = sitAndGos.Find(8);
    QCOMPARE(int(pItem->GetCurrentPlayers()), 5);
    QCOMPARE(int(pItem->GetLevel()), 6);
    // The room says it runs now: the row says so too.
    QCOMPARE(int(pItem->GetStatus()), 3);
    // Still incomplete: the main-information id of its full record is asked for.
    QCOMPARE(sitAndGos.GetMainInfoRequest(), QQueue<quint32>() << 800);
    // A record naming another main-information id: the item keeps its own,
    // which is the one asked for, and that reply completes it.
    sitAndGos.SetMainInfoRequest({});
    TrnListPackets::SSng other = TrnListPackets::Sng(8, 900);
    // Now the flags include the main information, so the packet does carry id 900 and version 3.
    other.flags = SngMainInfo;
    other.timestamp = 3;
    QVERIFY(sitAndGos.ProcessListCachingPacket(TrnListPackets::SngChange(other)));
    QCOMPARE(sitAndGos.GetMainInfoRequest(), QQueue<quint32>() << 800);
    QVERIFY(sitAndGos.ProcessListCachingPacket(TrnListPackets::SngReply({TrnListPackets::Info(800, "Eight")})));
    QVERIFY(sitAndGos.Find(8)->GetMainInfoValid());
    QCOMPARE(sitAndGos.Find(8)->GetName(), QStringLiteral("Eight"));
    // The flags still include the status, and status 0 ends the game: the item goes, and its link
    // to 800 goes with it.
    part.status = 0;
    QVERIFY(sitAndGos.ProcessListCachingPacket(TrnListPackets::SngChange(part)));
    QVERIFY(!sitAndGos.Find(8));
    QVERIFY(!sitAndGos.HasMainInfoLink(800));
}

void TestLobby2Lists::renewedMainInformation_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("ring games") << int(LobbyGameList::LISTTYPE_RINGGAMES);
    QTest::newRow("beams") << int(LobbyGameList::LISTTYPE_BEAMS);
    QTest::newRow("tournaments") << int(LobbyGameList::LISTTYPE_TOURNAMENTS);
    QTest::newRow("sit-and-goes") << int(LobbyGameList::LISTTYPE_SNGS);
}

// Stale stakes or buy-ins are money shown wrongly.
void TestLobby2Lists::renewedMainInformation()
{
    using namespace TableListRecords;
    using namespace TournamentListRecords;
    QFETCH(int, kind);
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    // For each kind this builds four packets: the full record of version 1, its reply named "Old",
    // a partial record naming version 2, and the reply to that named "New". CheckRenewal then runs
    // the same steps on all of them.
    switch (kind) {
    case LobbyGameList::LISTTYPE_RINGGAMES:
    case LobbyGameList::LISTTYPE_BEAMS: {
        TableListPackets::SChange renewed;
        renewed.id = 21;
        // The record carries only the version and the players, so it updates the listed item and
        // holds nothing of the new stakes itself.
        renewed.flags = FlagTimestamp | FlagCurrentPlayers;
        renewed.timestamp = 2;
        renewed.current = 3;
        const QByteArray listed = TableListPackets::Change(Full(21, 1));
        const QByteArray reply = TableListPackets::Reply({{21, 1, "Old", 100, 6}});
        const QByteArray renewedReply = TableListPackets::Reply({{21, 2, "New", 200, 6}});
        // The beam list reads the same records and sends the same request tag as the ring games,
        // so both are tested with the same packets.
        if (kind == LobbyGameList::LISTTYPE_BEAMS)
            CheckRenewal<CListBeamModel>(sent, 21, listed, reply, TableListPackets::Change(renewed), renewedReply,
                                         "RTD5", 21);
        else
            CheckRenewal<CListRinggameModel>(sent, 21, listed, reply, TableListPackets::Change(renewed),
                                             renewedReply, "RTD5", 21);
        break;
    }
    case LobbyGameList::LISTTYPE_TOURNAMENTS: {
        TrnListPackets::STrn renewed = TrnListPackets::Trn(31);
        renewed.flags = TrnTimestamp | TrnCurrentPlayers;
        renewed.timestamp = 2;
        renewed.players = 4;
        TrnListPackets::SInfo info = TrnListPackets::Info(31, "New", 2000, 200);
        // Must equal the version in the renewed record. With another version the reply would not
        // be the one the item waits for.
        info.timestamp = 2;
        CheckRenewal<CListTrnModel>(sent, 31, TrnListPackets::TrnChange(TrnListPackets::Trn(31)),
                                    TrnListPackets::TrnReply({TrnListPackets::Info(31, "Old")}),
                                    TrnListPackets::TrnChange(renewed), TrnListPackets::TrnReply({info}), "RTR5", 31);
        break;
    }
    case LobbyGameList::LISTTYPE_SNGS: {
        // Item 41 uses main information 700. The version in a sit-and-go's record belongs to that
        // main information, which is why its flag is SngMainInfo and the key expected in the
        // request is 700.
        TrnListPackets::SSng renewed = TrnListPackets::Sng(41, 700, 2);
        renewed.flags = SngMainInfo | SngCurrentPlayers;
        renewed.timestamp = 2;
        TrnListPackets::SInfo info = TrnListPackets::Info(700, "New", 2000, 200);
        info.timestamp = 2;
        CheckRenewal<CListSngModel>(sent, 41, TrnListPackets::SngChange(TrnListPackets::Sng(41, 700)),
                                    TrnListPackets::SngReply({TrnListPackets::Info(700, "Old")}),
                                    TrnListPackets::SngChange(renewed), TrnListPackets::SngReply({info}), "RSG5", 700);
        break;
    }
    default: QFAIL("no such list");
    }
}

// A game listed after the list's end, its main information not cached: no
// reply is on its way to send the next batch, so it is asked for by itself.
void TestLobby2Lists::itemAfterTheListEndIsAskedFor()
{
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    CListTrnModel tournaments;
    QSignalSpy added(&tournaments, &CListTrnModel::signal_NewItem);
    QVERIFY(tournaments.ProcessListCachingPacket("LDELTRN6"));
    QVERIFY(tournaments.ProcessListCachingPacket(TrnListPackets::TrnChange(TrnListPackets::Trn(51))));
    // While the list is loading no separate request is planned, because the list end will send the
    // key.
    QVERIFY(!tournaments.IsMainInfoAskPending());
    QVERIFY(tournaments.ProcessListCachingPacket("LENDTRN6"));
    QVERIFY(tournaments.ProcessListCachingPacket(TrnListPackets::TrnReply({TrnListPackets::Info(51, "First")})));
    QCOMPARE(MainInfoRequests(sent, "RTR5"), (QList<QList<quint32>>{{51}}));
    // Both records come in before the event loop turns, so a single request can take both keys.
    // Asking at once for each record would send two.
    QVERIFY(tournaments.ProcessListCachingPacket(TrnListPackets::TrnChange(TrnListPackets::Trn(52))));
    QVERIFY(tournaments.ProcessListCachingPacket(TrnListPackets::TrnChange(TrnListPackets::Trn(53))));
    QTRY_COMPARE(MainInfoRequests(sent, "RTR5").size(), 2);
    QCOMPARE(Sorted(MainInfoRequests(sent, "RTR5").last()), (QList<quint32>{52, 53}));
    QVERIFY(tournaments.ProcessListCachingPacket(
        TrnListPackets::TrnReply({TrnListPackets::Info(52, "Second"), TrnListPackets::Info(53, "Third")})));
    // Tournament 51 from the first reply, and 52 and 53 from the second.
    QCOMPARE(added.count(), 3);
}

void TestLobby2Lists::removalAndListBegin_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("ring games") << int(LobbyGameList::LISTTYPE_RINGGAMES);
    QTest::newRow("tournaments") << int(LobbyGameList::LISTTYPE_TOURNAMENTS);
    QTest::newRow("sit-and-goes") << int(LobbyGameList::LISTTYPE_SNGS);
}

void TestLobby2Lists::removalAndListBegin()
{
    QFETCH(int, kind);
    switch (kind) {
    case LobbyGameList::LISTTYPE_RINGGAMES: {
        CListRinggameModel tables;
        // The third packet is a reply with both rows, so the two tables are complete before the
        // helper starts to remove them.
        CheckRemovalAndListBegin(tables,
                                 {TableListPackets::Change(Full(1)), TableListPackets::Change(Full(2)),
                                  TableListPackets::Reply({{1, 1, "Listed", 100, 6}, {2, 1, "Listed", 100, 6}})},
                                 "LDELTDE6");
        break;
    }
    case LobbyGameList::LISTTYPE_TOURNAMENTS: {
        CListTrnModel tournaments;
        CheckRemovalAndListBegin(
            tournaments,
            {TrnListPackets::TrnChange(TrnListPackets::Trn(1)), TrnListPackets::TrnChange(TrnListPackets::Trn(2)),
             TrnListPackets::TrnReply({TrnListPackets::Info(1, "Listed"), TrnListPackets::Info(2, "Listed")})},
            "LDELTRN6");
        break;
    }
    default: {
        CListSngModel sitAndGos;
        // Both sit-and-goes use main information 600, so one reply record is enough to complete
        // the two.
        CheckRemovalAndListBegin(
            sitAndGos,
            {TrnListPackets::SngChange(TrnListPackets::Sng(1, 600)), TrnListPackets::SngChange(TrnListPackets::Sng(2, 600)),
             TrnListPackets::SngReply({TrnListPackets::Info(600, "Listed")})},
            "LDELSAG6");
        // The list begin took the links with the items.
        QVERIFY(!sitAndGos.HasMainInfoLink(600));
        QVERIFY(sitAndGos.LinkedSngs(600).isEmpty());
        break;
    }
    }
}

void TestLobby2Lists::tournamentRecordsAndIcons()
{
    using namespace TournamentListRecords;
    CListTrnModel tournaments;
    QSignalSpy added(&tournaments, &CListTrnModel::signal_NewItem);
    // The second argument is the tournament's status, which must not be 0 here, since that would
    // mean a tournament that has gone.
    QVERIFY(tournaments.ProcessListCachingPacket(TrnListPackets::TrnChange(TrnListPackets::Trn(40, 2))));
    QVERIFY(tournaments.Find(40));
    QVERIFY(tournaments.ProcessListCachingPacket(
        TrnListPackets::TrnReply({TrnListPackets::Info(40, "Sunday", 1000, 100, 0x18000)})));
    QCOMPARE(added.count(), 1);
    CListTrnItem* pItem = tournaments.Find(40);
    // 0x18000 is made of the bits 0x10000 and 0x8000, which give the icons 0 and 1.
    QCOMPARE(pItem->GetIcons(), QList<int>({0, 1}));
    // 0x21000 is made of 0x20000 and 0x1000. The kinds do not share their icon numbers: 0x20000
    // gives icon 0 in a sit-and-go, but either 4 or 5 in a tournament.
    pItem->SetConfigBits(0x21000);
    QCOMPARE(pItem->GetIcons(), QList<int>({4, 5}));
    TrnListPackets::STrn part = TrnListPackets::Trn(40, 4);
    part.flags = TrnTimestamp | TrnCurrentPlayers | TrnStatus;
    part.timestamp = 99;
    part.players = 300;
    QVERIFY(tournaments.ProcessListCachingPacket(TrnListPackets::TrnChange(part)));
    // The fields arrive in the item that is already listed, so the pointer taken before stays
    // valid through the update.
    QCOMPARE(int(pItem->GetStatus()), 4);
    QCOMPARE(pItem->GetCurrentPlayers(), 300u);
    // A new version of its main information: kept, and asked for.
    QCOMPARE(pItem->GetTimestamp(), 99u);
    QVERIFY(!pItem->GetMainInfoValid());
    QVERIFY(tournaments.GetMainInfoRequest().contains(40));
    // Only players, for one that is not listed: ignored.
    part.id = 41;
    part.flags = TrnCurrentPlayers;
    QVERIFY(tournaments.ProcessListCachingPacket(TrnListPackets::TrnChange(part)));
    QVERIFY(!tournaments.Find(41));
    part.id = 40;
    // Even a record with all its fields removes the tournament when the status is 0; it is not
    // taken as a new version of it.
    part.flags = TrnComplete;
    part.status = 0;
    QVERIFY(tournaments.ProcessListCachingPacket(TrnListPackets::TrnChange(part)));
    QVERIFY(!tournaments.Find(40));
}

void TestLobby2Lists::tournamentNames()
{
    CListTrnModel tournaments;
    QVERIFY(tournaments.ProcessListCachingPacket(TrnListPackets::TrnChange(TrnListPackets::Trn(50))));
    QVERIFY(tournaments.ProcessListCachingPacket(TrnListPackets::TrnChange(TrnListPackets::Trn(51))));
    // The tag of the reply decides how the name is read. TRD6 carries UTF-8 and TRD5 Latin-1, so
    // the same two bytes C3 A9 become one character in the first and two in the second. The tab is
    // taken out here as it is from table names.
    QVERIFY(tournaments.ProcessListCachingPacket(
        TrnListPackets::TrnReply({TrnListPackets::Info(50, "Caf\xc3\xa9\tNight")}, "TRD6")));
    QVERIFY(tournaments.ProcessListCachingPacket(
        TrnListPackets::TrnReply({TrnListPackets::Info(51, "Caf\xc3\xa9")}, "TRD5")));
    QCOMPARE(tournaments.Find(50)->GetName(), QStringLiteral("Caf\u00e9Night"));
    QCOMPARE(tournaments.Find(51)->GetName(), QString::fromLatin1("Caf\xc3\xa9"));
}

void TestLobby2Lists::everyPrefix_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("payload");
    // True for packets that bring main information, where the test looks at whether the item is
    // complete; false for change records, where it looks at whether the item is listed.
    QTest::addColumn<bool>("reply");
    QTest::newRow("TDE6") << 1 << TableListPackets::Change(Full(61)) << false;
    QTest::newRow("TDE5") << 1 << TableListPackets::Change(Full(61), "TDE5") << false;
    QTest::newRow("TD5R") << 1 << TableListPackets::Reply({{61, 1, "Whole", 100, 6}}) << true;
    QTest::newRow("TRN6") << 3 << TrnListPackets::TrnChange(TrnListPackets::Trn(61)) << false;
    QTest::newRow("TRN5") << 3 << TrnListPackets::TrnChange(TrnListPackets::Trn(61), "TRN5") << false;
    QTest::newRow("TRD6") << 3 << TrnListPackets::TrnReply({TrnListPackets::Info(61, "Whole")}, "TRD6") << true;
    QTest::newRow("TRD5") << 3 << TrnListPackets::TrnReply({TrnListPackets::Info(61, "Whole")}, "TRD5") << true;
    QTest::newRow("SAG6") << 2 << TrnListPackets::SngChange(TrnListPackets::Sng(61, 610)) << false;
    QTest::newRow("SAG5") << 2 << TrnListPackets::SngChange(TrnListPackets::Sng(61, 610), "SAG5") << false;
    QTest::newRow("SGD6") << 2 << TrnListPackets::SngReply({TrnListPackets::Info(610, "Whole")}, "SGD6") << true;
    QTest::newRow("SGD5") << 2 << TrnListPackets::SngReply({TrnListPackets::Info(610, "Whole")}, "SGD5") << true;
}

void TestLobby2Lists::everyPrefix()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, payload);
    QFETCH(bool, reply);
    // Goes through every length from the empty payload to the whole one and then three lengths
    // more. The additional bytes are filled with 0x7f and must not spoil a record that is complete
    // before them.
    for (int n = 0; n <= payload.size() + 3; ++n) {
        QByteArray part = payload.left(n);
        if (n > payload.size())
            part += QByteArray(n - payload.size(), '\x7f');
        const bool whole = n >= payload.size();
        // A new list for each length, so that an item taken from one length cannot be mistaken for
        // the result of the next.
        std::unique_ptr<CLobbyListModel> pList;
        if (kind == 1)
            pList.reset(new CListRinggameModel);
        else if (kind == 2)
            pList.reset(new CListSngModel);
        else
            pList.reset(new CListTrnModel);
        // The reply's game listed first, so a taken record shows.
        if (reply) {
            const QByteArray listed = kind == 1   ? TableListPackets::Change(Full(61))
                                      : kind == 2 ? TrnListPackets::SngChange(TrnListPackets::Sng(61, 610))
                                                  : TrnListPackets::TrnChange(TrnListPackets::Trn(61));
            QVERIFY(pList->ProcessListCachingPacket(listed));
        }
        // The return value is left aside, because a cut packet may still be recognised as one of
        // this list. What matters is the state of the list afterwards.
        pList->ProcessListCachingPacket(part);
        bool listed = false;
        bool complete = false;
        if (kind == 1) {
            CListRinggameItem* pItem = static_cast<CListRinggameModel*>(pList.get())->Find(61);
            listed = pItem;
            complete = pItem && pItem->GetMainInfoValid();
        } else if (kind == 2) {
            CListSngItem* pItem = static_cast<CListSngModel*>(pList.get())->Find(61);
            listed = pItem;
            complete = pItem && pItem->GetMainInfoValid();
        } else {
            CListTrnItem* pItem = static_cast<CListTrnModel*>(pList.get())->Find(61);
            listed = pItem;
            complete = pItem && pItem->GetMainInfoValid();
        }
        if (reply) {
            // A cut reply must leave the game listed and merely incomplete.
            QVERIFY2(listed, qPrintable(QString::number(n)));
            QVERIFY2(complete == whole, qPrintable(QString::number(n)));
        } else {
            // A change record is taken whole or not at all: a cut one must not leave an item with
            // only some of its fields.
            QVERIFY2(listed == whole, qPrintable(QString::number(n)));
        }
        // The whole reply is stored in the cache. Without this clean-up the next length, one byte
        // longer, would find the item complete as soon as it was listed, even if its own reply had
        // been refused.
        for (const char* table : {"tbl_tablemaininfo", "tbl_tournmaininfo", "tbl_sngmaininfo"})
            QVERIFY(CLobbyListDB::GetInstance()->Delete(QLatin1String(table), {}));
    }
}

void TestLobby2Lists::plainListTakesNothing()
{
    CLobbyListModel none;
    // A list begin, a change record and an empty payload: the base model knows no records of its
    // own and refuses them all.
    for (const QByteArray& payload : {QByteArray("LDELTDE6"), TableListPackets::Change(Full(1)), QByteArray()})
        QVERIFY(!none.ProcessListCachingPacket(payload));
    QCOMPARE(none.GetCurrentListType(), 0);
}

void TestLobby2Lists::burstOfListPacketsWaitsForLaterTurns()
{
    // A burst of list packets queued while the loop was busy: this lobby
    // takes it over several turns too, and nothing is left behind.
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    pLobby->Delivery().SetTurnBudgetMs(0); // one event a turn
    // In all 32 packets: the list begin, 30 tables and the list end.
    QList<QByteArray> burst{"LDELTDE6"};
    for (quint32 id = 1; id <= 30; ++id)
        burst << TableListPackets::Change(Full(id));
    burst << "LENDTDE6";
    for (const QByteArray& payload : burst) {
        // The event's name is the first four bytes of the payload, so the list begin goes out as
        // LDEL and a table under its record tag.
        CEvent e("LOBB", payload.left(4).constData(), 0, 0, payload);
        e.origin = EEventOrigin::Server;
        // Each packet is posted as a call of its own and runs only once the loop below turns. The
        // event is captured by value because it ends with this pass of the for loop.
        QMetaObject::invokeMethod(
            pLobby, [pLobby, e] { pLobby->ReceiveEvent(e); }, Qt::QueuedConnection);
    }
    QEventLoop loop;
    int maxWaiting = 0;
    int passes = 0;
    QTimer turn;
    // A timer of 0 ms fires again and again between the other events, which lets it sample how
    // many packets are waiting while they are being delivered.
    QObject::connect(&turn, &QTimer::timeout, [&] {
        maxWaiting = qMax(maxWaiting, pLobby->Delivery().Waiting());
        // The first pass may not end the loop: nothing waiting could then simply mean that the
        // posted calls have not run yet.
        if (++passes > 1 && pLobby->Delivery().Waiting() == 0)
            loop.quit();
    });
    turn.start(0);
    // Ends the loop after five seconds if the packets never drain, so that a stall fails at the
    // last check and does not hang the test.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    // Put back before the checks, because a failing check returns at once and would leave the
    // budget at 0.
    pLobby->Delivery().SetTurnBudgetMs(CPacedDelivery::DefaultTurnBudgetMs);
    // At least one sample must have seen packets waiting; otherwise the delivery took the whole
    // burst without giving the loop a turn.
    QVERIFY2(maxWaiting > 0, "the whole burst in one turn");
    QCOMPARE(pLobby->Delivery().Waiting(), 0);
}

QTEST_MAIN(TestLobby2Lists)
#include "tst_lobby2lists.moc"
