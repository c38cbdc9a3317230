// The lobby's packet layer through the real plug-in object on a temporary
// installation: the routing of events, every request byte for byte, the
// client texts and the quick-seat failures.
#include "CAnnouncementModel.h"
#include "CLobbyDataController.h"
#include "CLobbyDlgController.h"
#include "CLobbyIF.h"
#include "CLobbyPacketController.h"
#include "CMainInfoQueue.h"
#include "CPokerLobbyInterface.h"
#include "CTableWidgetModel.h"
#include "CUiController.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "SignalHelpers.h"
#include "TableMainInfo.h"

#include <QQueue>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

using namespace LobbyTestSetup;

namespace {
// Builds one text record: the tag, a 16-bit length and the raw bytes. The length counts bytes, not
// characters, so a text must already be in its encoded form here; "Ticker" gives 4 + 2 + 6 = 12
// bytes. The cast to quint16 keeps the length right only up to 65535 bytes.
QByteArray Record(const char* tag, const QByteArray& text)
{
    return CWireWriter().WriteTag(tag).WriteU16(quint16(text.size())).WriteBytes(text).Data();
}

// Joins the four records in the order the parser expects, 12 + 11 + 13 + 11 = 47 bytes. The
// negative rows are made by damaging this block, so changing a text here also changes the values
// expected in clientTexts().
QByteArray ClientTexts()
{
    return Record("TTXT", "Ticker") + Record("PPUP", "popup") + Record("BGWN", "Winners") + Record("TDAY", "Today");
}

// The origin is set by hand because the router tells a server's event from the plug-in's own by
// it: the same TRNL/OPEN is refused with this origin and opens a tournament without it. Note that
// data comes before module and target here, but after them in the CEvent constructor.
CEvent ServerEvent(const char* group, const char* tag, const QByteArray& data, quint8 module = 0, quint32 target = 0)
{
    CEvent e(group, tag, module, target, data);
    e.origin = EEventOrigin::Server;
    return e;
}

// An 11-byte record: tag, 32-bit table id and three zero bytes. The table id decides which table
// model takes it.
QByteArray Pwls(quint32 table)
{
    return CWireWriter().WriteTag("PWLS").WriteU32(table).WriteU8(0).WriteU8(0).WriteU8(0).Data();
}

// The values are chosen so that a swapped field or a wrong byte order changes the packet: no two
// fields share a value, and the multi-byte ones have different bytes throughout.
QuickSelection::QuickSelectionData Selection()
{
    QuickSelection::QuickSelectionData data;
    data.gameID = 0x0102;
    data.moneyTypeID = 2;
    data.limitID = 4;
    data.seaterID = 6;
    data.playerRating = 7;
    data.stake = 0x0A0B0C0D;
    return data;
}
// Selection() as it stands on the wire, low byte first: 0x0102 becomes 02 01, then the single
// bytes 02 04 06 07, then 0x0A0B0C0D becomes 0d 0c 0b 0a. The same ten bytes serve for requests
// and for the failure packet, so this must change together with Selection().
const QByteArray SelectionBytes = QByteArray::fromHex("0201020406070d0c0b0a");
} // namespace

// Needed so that the enum can be a column type in routing_data() and be fetched again in
// routing().
Q_DECLARE_METATYPE(CPokerLobbyInterface::ERouteStation)

class TestLobbyPackets : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: this one runs once before the tests, cleanup() after each
    // test function and each data row, cleanupTestCase() once at the end. A slot ending in _data
    // fills the table for the slot of the same name without that ending.
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void routing_data();
    void routing();
    void pwlsReachesTableModelThenWindow();

    void requests_data();
    void requests();
    void mainInfoBatches_data();
    void mainInfoBatches();

    void clientTexts_data();
    void clientTexts();
    void clientTextsEveryPrefix();

    void quickSeatFailure_data();
    void quickSeatFailure();
    void quickSeatFailureShortDropped();
    void quickActionAnswer_data();
    void quickActionAnswer();

    void initRequestsOnFirstConnectionOnly();

private:
    // Opened once for the whole run, while the lobby in it is started and stopped for each row, so
    // rows must not count on lobby state left by an earlier one.
    CLobbyFixture m_Fixture;

    // The reference is meant for the current test only, since cleanup() stops the lobby
    // afterwards.
    CPokerLobbyInterface& StartLobby() { return m_Fixture.Start(); }
};

void TestLobbyPackets::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them runs without an
    // installation.
    QVERIFY(m_Fixture.Open());
    // QSignalSpy can store signal arguments only of types known to the meta-type system;
    // quickSeatFailure() reads both of these back out of a spy.
    qRegisterMetaType<QuickSelection::QuickSelectionData>();
    qRegisterMetaType<QuickSelection::QuickActionDlgType>();
}

void TestLobbyPackets::cleanup()
{
    // Runs after a failed check too, as QCOMPARE and QVERIFY merely return from the test function.
    // That is why the tests do not stop the lobby themselves.
    m_Fixture.Stop();
}

void TestLobbyPackets::cleanupTestCase()
{
    m_Fixture.Close();
}

// Each row gives an event, whether a lobby window exists, and the station at which routing must
// end. Pairs of rows that differ only in the window show which events depend on it.
void TestLobbyPackets::routing_data()
{
    using L = CPokerLobbyInterface;
    QTest::addColumn<CEvent>("event");
    QTest::addColumn<bool>("withWindow");
    QTest::addColumn<L::ERouteStation>("station");
    QTest::newRow("GLOB/SAVR reaches nobody") << ServerEvent("GLOB", "SAVR", "SAVROKAY", 1) << true << L::RS_Ignored;
    // The length 8 is given because the data holds a zero byte, at which a plain string literal
    // would be cut.
    QTest::newRow("WSI2 ends the routing")
        << ServerEvent("LGIN", "WSI2", QByteArray("WSI2\x02\x00xy", 8), 1, 4) << true << L::RS_WebSession;
    QTest::newRow("server TRNL/OPEN dropped") << ServerEvent("TRNL", "OPEN", QByteArray(), 1, 5) << true
                                              << L::RS_Refused;
    // Run without a window on purpose: routing() then also checks that the refused request has not
    // created one.
    QTest::newRow("server LOBB/OPEN dropped") << ServerEvent("LOBB", "OPEN", QByteArray(), 1) << false
                                              << L::RS_Refused;
    // Same tags, module and target as the refused server row; only the origin differs, and that
    // alone changes the result.
    QTest::newRow("client TRNL/OPEN") << CEvent("TRNL", "OPEN", 1, 5) << true << L::RS_TournamentOpen;
    QTest::newRow("other TRNL") << ServerEvent("TRNL", "TRI2", "TRI2", 0, 5) << true << L::RS_TournamentLobby;
    QTest::newRow("TTXT taken by the packet controller") << ServerEvent("GLOB", "TTXT", ClientTexts()) << true
                                                         << L::RS_PacketController;
    // The station names who took the event, not whether its data could be read: a bare tag without
    // length or text is still not passed on.
    QTest::newRow("broken TTXT still ends there") << ServerEvent("GLOB", "TTXT", "TTXT") << true
                                                  << L::RS_PacketController;
    QTest::newRow("PWLS goes on to the window") << ServerEvent("GLOB", "PWLS", Pwls(5)) << true << L::RS_Window;
    QTest::newRow("PWLS without a window") << ServerEvent("GLOB", "PWLS", Pwls(5)) << false << L::RS_Nobody;
    // The window's game selection names a list at once: its list takes the
    // record (and drops it, cut short).
    QTest::newRow("list caching taken by the window's list") << ServerEvent("LOBB", "TDE6", "TDE6") << true
                                                             << L::RS_PacketController;
    QTest::newRow("list caching without a window") << ServerEvent("LOBB", "TDE6", "TDE6") << false << L::RS_Nobody;
    QTest::newRow("BEAM without the beam dialog") << ServerEvent("BEAM", "ABIA", "ABIA", 1) << true
                                                  << L::RS_PacketController;
}

void TestLobbyPackets::routing()
{
    QFETCH(CEvent, event);
    QFETCH(bool, withWindow);
    QFETCH(CPokerLobbyInterface::ERouteStation, station);
    CPokerLobbyInterface& lobby = StartLobby();
    // Without this call GetLobbyIF() yields null, which is the case the rows without a window
    // need.
    if (withWindow)
        lobby.CreateLobby();
    QCOMPARE(lobby.RouteEvent(event), station);
    // A refused request of the server opens nothing.
    if (station == CPokerLobbyInterface::RS_Refused)
        QCOMPARE(bool(lobby.GetLobbyIF()), withWindow);
}

void TestLobbyPackets::pwlsReachesTableModelThenWindow()
{
    CPokerLobbyInterface& lobby = StartLobby();
    lobby.CreateLobby();
    CTableWidgetModel* pModel = lobby.GetDataController()->GetTableWidgetModel();
    // Must equal the table id in the record sent below. It is set before the signal is connected,
    // so that nothing emitted by the change of id can get into the order list.
    pModel->SetID(5);
    // Both lambdas append to this one list, so its final content shows the order as well as the
    // number of deliveries. The model has to come first, so that a window reacting to PWLS finds
    // the table data already updated.
    QStringList order;
    connect(pModel, &CTableWidgetModel::signal_InfoChanged, this, [&order] { order << QStringLiteral("model"); });
    // The lobby hands out its window as an interface; the forwarding signal belongs to the
    // concrete controller, hence the cast and the check for null.
    auto* pWindow = dynamic_cast<CUiController*>(lobby.GetLobbyIF());
    QVERIFY(pWindow);
    connect(pWindow, &CUiController::signal_ForwardEvent, this, [&order](CEvent e) { order << e.Tag2Text(); });
    lobby.ReceiveEvent(ServerEvent("GLOB", "PWLS", Pwls(5)));
    QCOMPARE(order, (QStringList{QStringLiteral("model"), QStringLiteral("PWLS")}));
}

void TestLobbyPackets::requests_data()
{
    // Selects the request in the switch of requests(); the numbers there and here must be kept in
    // step. The id column is passed as the argument, or as the list kind for call 8, and is unused
    // by calls 5 to 7.
    QTest::addColumn<int>("call");
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("module");
    QTest::addColumn<quint32>("target");
    QTest::addColumn<QByteArray>("payload"); // empty: nothing is sent
    QTest::addColumn<bool>("needLogin");
    const quint32 beam = 0x30000001;
    // The 16-bit id goes out low byte first, 0x0102 as 02 01, and the target stays 0, unlike the
    // requests below that repeat their id as the target.
    QTest::newRow("SAVT") << 0 << 0x0102u << QByteArray("SAVT") << "GLOB" << 1 << 0u
                          << QByteArray("SAVT\x02\x01", 6) << true;
    QTest::newRow("CRBI") << 1 << 0x30000005u << QByteArray("CRBI") << "BEAM" << 1 << 0x30000005u
                          << QByteArray("CRBI\x05\x00\x00\x30", 8) << true;
    // The three waiting list requests share their layout and their refusals, but RPWL differs in
    // two ways: it goes to module 0 and needs no login, while joining and leaving go to module 1
    // and do.
    for (int call : {2, 3, 4}) {
        const QByteArray tag = call == 2 ? "RPWL" : call == 3 ? "RJWL" : "RLWL";
        const int module = call == 2 ? 0 : 1;
        QTest::addRow("%s", tag.constData()) << call << 0x01020304u << tag << "GLOB" << module << 0x01020304u
                                             << tag + QByteArray::fromHex("04030201") << (call != 2);
        // Id 0 and the beam id give no packet at all. The remaining columns are then not looked
        // at, as requests() returns once it has seen that nothing was sent.
        QTest::addRow("%s for 0", tag.constData()) << call << 0u << tag << "GLOB" << module << 0u << QByteArray()
                                                   << false;
        QTest::addRow("%s for a beam", tag.constData()) << call << beam << tag << "GLOB" << module << beam
                                                        << QByteArray() << false;
    }
    QTest::newRow("OQER") << 5 << 0u << QByteArray("OQER") << "LOBB" << 1 << 0u << QByteArray("OQER") + SelectionBytes
                          << true;
    QTest::newRow("JQWR") << 6 << 0u << QByteArray("JQWR") << "LOBB" << 1 << 0u << QByteArray("JQWR") + SelectionBytes
                          << true;
    QTest::newRow("RTXT with the configured money type")
        << 7 << 0u << QByteArray("RTXT") << "GLOB" << 0 << 0u << QByteArray("RTXT\x01", 5) << false;
    // Read against the selection filled in requests(): kind 01, 0x0203 as 03 02, 04, 0x0605 as 05
    // 06, and 07. The mixedList value 8 does not appear.
    QTest::newRow("LLSL") << 8 << 1u << QByteArray("LLSL") << "LOBB" << 0 << 0u
                          << QByteArray("LLSL") + QByteArray::fromHex("01030204050607") << false;
    QTest::newRow("LLSL of kind 0") << 8 << 0u << QByteArray("LLSL") << "LOBB" << 0 << 0u << QByteArray() << false;
    QTest::newRow("LLSL of kind c") << 8 << quint32('c') << QByteArray("LLSL") << "LOBB" << 0 << 0u << QByteArray()
                                    << false;
}

void TestLobbyPackets::requests()
{
    QFETCH(int, call);
    QFETCH(quint32, id);
    QFETCH(QByteArray, tag);
    QFETCH(QString, group);
    QFETCH(int, module);
    QFETCH(quint32, target);
    QFETCH(QByteArray, payload);
    QFETCH(bool, needLogin);
    CPokerLobbyInterface& lobby = StartLobby();
    // Attached before the request is made, so that the first signal is not missed. The request
    // functions are static and take no lobby; what they send comes out of the one started above.
    QSignalSpy sent(&lobby, &CPluginInterfaceFunctions::signal_SendEvent);
    ListSelectionStruct selection;
    // The narrowing loses nothing for call 8, whose ids are 0, 1 and 'c'. For the other calls the
    // selection is filled but not used.
    selection.listType = quint8(id);
    selection.gameTypeFlags = 0x0203;
    selection.moneyTypeFlags = 4;
    selection.limitTypeFlags = 0x0605;
    selection.extraFlags = 7;
    selection.mixedList = 8; // stays here
    switch (call) {
    case 0: CLobbyPacketController::RequestSelectCartoonAvatar(quint16(id)); break;
    case 1: CLobbyPacketController::RequestBeamInfo(id); break;
    case 2: CLobbyPacketController::RequestPlayerWaitingList(id); break;
    case 3: CLobbyPacketController::RequestJoinWaitingList(id); break;
    case 4: CLobbyPacketController::RequestLeaveWaitingList(id); break;
    case 5: CLobbyPacketController::RequestQuickOpenNewTable(Selection()); break;
    case 6: CLobbyPacketController::RequestQuickJoinWaitingList(Selection()); break;
    case 7: CLobbyPacketController::RequestClientTexts(); break;
    default: CLobbyPacketController::RequestListSelectionChanged(selection); break;
    }
    // Gives queued work a turn first, so that a count of zero below does not merely mean that it
    // was too early to look.
    SpinEventLoop();
    if (payload.isEmpty()) {
        // Counts every signal and not just packets, so a refused request may not ask for the login
        // window either.
        QCOMPARE(sent.count(), 0);
        return;
    }
    if (needLogin) {
        // Logged out, the login window is asked for and the request waits.
        QCOMPARE(Tags(Events(sent)), QStringList{QStringLiteral("P2ME/LGND")});
        // Logging in is what releases the waiting request. This happens through the event loop, so
        // the next line polls for up to five seconds instead of looking once.
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("demo"));
        QTRY_COMPARE_WITH_TIMEOUT(SentPackets(Events(sent), tag).size(), 1, 5000);
    }
    // Filtered by tag, which keeps the login window event out of the count. Exactly one packet
    // must remain, so a request that waited for the login may not go out twice.
    const QList<SSentPacket> packets = SentPackets(Events(sent), tag);
    QCOMPARE(packets.size(), 1);
    QCOMPARE(packets.first().group, group);
    QCOMPARE(packets.first().moduleID, module);
    QCOMPARE(packets.first().targetID, target);
    QCOMPARE(packets.first().payload, payload);
}

void TestLobbyPackets::mainInfoBatches_data()
{
    // 0 stands for tables, 1 for tournaments and 2 for sit-and-gos; mainInfoBatches() picks both
    // the request and the expected tag by it.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<quint32>>("queue");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("left");
    QTest::addColumn<QList<quint32>>("asked"); // in this order; empty: any
    QList<quint32> hundredTwenty;
    // Makes 240 entries of 120 different ids. With at most 50 ids in a packet, 70 must be left; if
    // the doubles were kept in the queue, more than 70 would be.
    for (quint32 id = 1; id <= 120; ++id)
        hundredTwenty << id << id; // every id twice
    QTest::newRow("120 ids: 50 sent, 70 left") << 0 << hundredTwenty << 50 << 70 << QList<quint32>{};
    QTest::newRow("one id five times") << 0 << QList<quint32>{9, 9, 9, 9, 9} << 1 << 0 << QList<quint32>{9};
    QTest::newRow("empty queue sends nothing") << 0 << QList<quint32>{} << 0 << 0 << QList<quint32>{};
    QTest::newRow("tournaments") << 1 << QList<quint32>{3, 4} << 2 << 0 << QList<quint32>{3, 4};
    QTest::newRow("sit-and-gos") << 2 << QList<quint32>{5} << 1 << 0 << QList<quint32>{5};
    // The second 70 and the second 3 are dropped and keep their first place, so the result is
    // neither sorted nor moved to the later position.
    QTest::newRow("first come, first asked") << 0 << QList<quint32>{70, 3, 70, 12, 3, 1} << 4 << 0
                                             << QList<quint32>{70, 3, 12, 1};
}

void TestLobbyPackets::mainInfoBatches()
{
    QFETCH(int, kind);
    QFETCH(QList<quint32>, queue);
    QFETCH(int, count);
    QFETCH(int, left);
    QFETCH(QList<quint32>, asked);
    CPokerLobbyInterface& lobby = StartLobby();
    QSignalSpy sent(&lobby, &CPluginInterfaceFunctions::signal_SendEvent);
    // The request takes the ids it sends out of this queue, so the size checked afterwards is what
    // a later call would still have to ask for.
    CMainInfoQueue ids;
    for (quint32 id : queue)
        ids.Enqueue(id);
    const QByteArray tag = kind == 0 ? "RTD5" : kind == 1 ? "RTR5" : "RSG5";
    switch (kind) {
    case 0: CLobbyPacketController::RequestTableMainInfo(ids); break;
    case 1: CLobbyPacketController::RequestTournamentMainInfo(ids); break;
    default: CLobbyPacketController::RequestSNGMainInfo(ids); break;
    }
    const QList<SSentPacket> packets = SentPackets(Events(sent));
    // One call makes at most one packet, even when ids are left over; an empty queue makes none,
    // not one with a count of 0.
    QCOMPARE(packets.size(), count ? 1 : 0);
    QCOMPARE(ids.Size(), left);
    if (!count)
        return;
    const QByteArray payload = packets.first().payload;
    QCOMPARE(packets.first().group, QStringLiteral("LOBB"));
    QCOMPARE(payload.left(4), tag);
    // Four bytes of tag, one count byte and four bytes for each id: 50 ids make 205 bytes.
    QCOMPARE(payload.size(), 5 + 4 * count);
    QCOMPARE(int(quint8(payload.at(4))), count);
    // Sent and left ids are the distinct ids of the queue, each once.
    QSet<quint32> all(ids.Ids().cbegin(), ids.Ids().cend());
    QList<quint32> order;
    for (int i = 0; i < count; ++i) {
        quint32 id = 0;
        // Copied instead of read through a pointer, because the ids start at offset 5 and are not
        // aligned. The copy takes the host's byte order, which matches the low-byte-first wire
        // order on little-endian machines.
        std::memcpy(&id, payload.constData() + 5 + 4 * i, 4);
        // The set starts with the ids still queued and grows with each one read, so this fails
        // both for an id that was sent but left in the queue and for one sent twice.
        QVERIFY(!all.contains(id));
        all.insert(id);
        order << id;
    }
    if (!asked.isEmpty())
        QCOMPARE(order, asked);
    // Sent and left ids together must give back the whole queue: in the first row 50 + 70 = 120,
    // with none lost and none made up.
    QCOMPARE(all, QSet<quint32>(queue.cbegin(), queue.cend()));
}

void TestLobbyPackets::clientTexts_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("announcement");
    QTest::newRow("valid") << ClientTexts() << true << "Today";
    // The first three records intact, so that the rows below can vary the last one alone.
    const QByteArray head = Record("TTXT", "Ticker") + Record("PPUP", "popup") + Record("BGWN", "Winners");
    QTest::newRow("first record's tag wrong")
        << QByteArray(ClientTexts()).replace(0, 4, "TTXX") << false << QString();
    QTest::newRow("PPUP tag wrong") << QByteArray(ClientTexts()).replace("PPUP", "PPUX") << false << QString();
    QTest::newRow("BGWN tag wrong") << QByteArray(ClientTexts()).replace("BGWN", "BGWX") << false << QString();
    QTest::newRow("TDAY tag wrong") << QByteArray(ClientTexts()).replace("TDAY", "TDAX") << false << QString();
    // Announces 6 bytes where 5 follow, so the text would reach one byte past the end of the data.
    // The whole packet is refused, not shortened to fit.
    QTest::newRow("TDAY one byte too long")
        << head + CWireWriter().WriteTag("TDAY").WriteU16(6).WriteBytes("Today").Data() << false << QString();
    // A length of 0 as the last two bytes is valid: the bounds check must allow a text that ends
    // exactly at the end. The result is stored and empty, unlike the refused rows, where nothing
    // is stored.
    QTest::newRow("TDAY ending exactly at the end") << head + Record("TDAY", "") << true << "";
    // The record is 6 bytes long, but the stored text stops at the zero inside it.
    QTest::newRow("text ends at a zero byte") << head + Record("TDAY", QByteArray("To\0day", 6)) << true << "To";
    // Five bytes for four characters, which shows that the length is in bytes and that decoding
    // comes after the cut.
    QTest::newRow("UTF-8 text") << head + Record("TDAY", "Caf\xc3\xa9") << true << QStringLiteral("Caf\u00e9");
}

void TestLobbyPackets::clientTexts()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, stored);
    QFETCH(QString, announcement);
    CPokerLobbyInterface& lobby = StartLobby();
    CLobbyDataController* pData = lobby.GetDataController();
    QCOMPARE(lobby.GetPacketController()->ProcessClientTexts(data), stored);
    // All or nothing: in the rows with a wrong BGWN or TDAY tag the ticker record before it is
    // intact, and still its text may not be stored.
    QCOMPARE(pData->GetTickerText(), stored ? QStringLiteral("Ticker") : QString());
    QCOMPARE(pData->GetBigWinnersText(), stored ? QStringLiteral("Winners") : QString());
    QCOMPARE(pData->GetAnnouncementText(), announcement);
    // The QML lobby's announcement panel shows it as its text.
    QCOMPARE(CAnnouncementModel::GetInstance()->GetAnnouncementHtml(), announcement);
}

void TestLobbyPackets::clientTextsEveryPrefix()
{
    CPokerLobbyInterface& lobby = StartLobby();
    CLobbyDataController* pData = lobby.GetDataController();
    QSignalSpy changes(pData, &CLobbyDataController::signal_TickerTextChanged);
    const QByteArray full = ClientTexts();
    // Cuts the 47 bytes at each length from 0 to 46. From 12 bytes on the ticker record is
    // complete, yet no change may be signalled: all four records have to be read before the first
    // text is set.
    for (int n = 0; n < full.size(); ++n) {
        QVERIFY(!lobby.GetPacketController()->ProcessClientTexts(full.left(n)));
        QCOMPARE(changes.count(), 0);
    }
    // Bytes after the last record do no harm; only missing ones cause a refusal.
    QVERIFY(lobby.GetPacketController()->ProcessClientTexts(full + "more"));
    QCOMPARE(pData->GetTickerText(), QStringLiteral("Ticker"));
}

void TestLobbyPackets::quickSeatFailure_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text"); // the box's text, or empty for the dialog
    // -1 marks the rows that expect a message box; the others expect the dialog with this type and
    // no box.
    QTest::addColumn<int>("dialogType");
    QTest::newRow("0") << 0 << "No table matches your selection at the moment." << -1;
    QTest::newRow("1 offers the waiting list") << 1 << QString() << int(QuickSelection::QADT_JoinWL);
    QTest::newRow("2 offers both") << 2 << QString() << int(QuickSelection::QADT_OpenNewTableOrJoinWL);
    QTest::newRow("3 offers a new table") << 3 << QString() << int(QuickSelection::QADT_OpenNewTable);
    QTest::newRow("4") << 4 << "Your selection is not valid." << -1;
    // Codes 5, 7 and 255 share this text, the fallback for codes without a message of their own.
    QTest::newRow("5") << 5 << "Quick seating failed for an unknown reason." << -1;
    QTest::newRow("6") << 6 << "You already sit at as many tables as you may." << -1;
    QTest::newRow("7") << 7 << "Quick seating failed for an unknown reason." << -1;
    QTest::newRow("8") << 8 << "Please log in to take a seat." << -1;
    QTest::newRow("255") << 255 << "Quick seating failed for an unknown reason." << -1;
}

void TestLobbyPackets::quickSeatFailure()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, dialogType);
    CPokerLobbyInterface& lobby = StartLobby();
    QSignalSpy dialogs(lobby.GetDlgController(), &CLobbyDlgController::signal_QuickActionDlgRequested);
    // Tag, the ten selection bytes and one code byte, 15 in all. The cast turns 255 into the byte
    // FF, which has to be read back as unsigned to reach the fallback text.
    const QByteArray data = QByteArray("TQSF") + SelectionBytes + char(code);
    lobby.ReceiveEvent(ServerEvent("LOBB", "TQSF", data, 1));
    if (dialogType < 0) {
        QCOMPARE(dialogs.count(), 0);
        QCOMPARE(ShownMessageBox(), (QStringList{QStringLiteral("Quick Seat"), text}));
    } else {
        QVERIFY(ShownMessageBox().isEmpty());
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(int(dialogs.at(0).at(0).value<QuickSelection::QuickActionDlgType>()), dialogType);
        // The selection must come out of the packet unchanged, because the dialog's answer is sent
        // with it; see quickActionAnswer().
        QVERIFY(dialogs.at(0).at(1).value<QuickSelection::QuickSelectionData>() == Selection());
    }
}

void TestLobbyPackets::quickSeatFailureShortDropped()
{
    CPokerLobbyInterface& lobby = StartLobby();
    QSignalSpy dialogs(lobby.GetDlgController(), &CLobbyDlgController::signal_QuickActionDlgRequested);
    const QByteArray full = QByteArray("TQSF") + SelectionBytes + char(2);
    // Starts at 4 so that the tag is whole. The return value true means the packet was recognised
    // and is done with, although it is too short to act on. Code 2 would open the dialog if the
    // packet were complete, so a silent result is meaningful.
    for (int n = 4; n < full.size(); ++n)
        QVERIFY(lobby.GetPacketController()->ProcessTakeQuickSeatFailed(full.left(n)));
    QCOMPARE(dialogs.count(), 0);
    QVERIFY(ShownMessageBox().isEmpty());
    // A foreign tag, in contrast, gives false: the handler does not claim the packet.
    QVERIFY(!lobby.GetPacketController()->ProcessTakeQuickSeatFailed("TQSX"));
    // Whatever follows the tag of the other failures is not read.
    QVERIFY(!lobby.GetPacketController()->ProcessQuickOpenNewTableFailed("JQWF"));
    // The bare tag is enough to show the box. The check for no box has to stand before this call.
    QVERIFY(lobby.GetPacketController()->ProcessQuickJoinWaitingListFailed("JQWF"));
    QCOMPARE(ShownMessageBox(), (QStringList{QStringLiteral("Quick Seat"),
                                             QStringLiteral("You could not join the waiting list for your selection.")}));
}

void TestLobbyPackets::quickActionAnswer_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QByteArray>("tag");
    QTest::newRow("open new table") << int(QuickSelection::QADBT_OpenNewTable) << QByteArray("OQER");
    QTest::newRow("join waiting list") << int(QuickSelection::QADBT_JoinWL) << QByteArray("JQWR");
    // An empty tag means that nothing may be sent.
    QTest::newRow("cancel") << int(QuickSelection::QADBT_Cancel) << QByteArray();
}

void TestLobbyPackets::quickActionAnswer()
{
    QFETCH(int, button);
    QFETCH(QByteArray, tag);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("demo"));
    CPokerLobbyInterface& lobby = StartLobby();
    QSignalSpy sent(&lobby, &CPluginInterfaceFunctions::signal_SendEvent);
    // Calls the slot directly in place of a click, handing over the selection as the dialog would.
    // The button alone decides between the two requests.
    lobby.GetDlgController()->slot_QuickActionDlgButtonClicked(QuickSelection::QuickActionDlgButtonType(button),
                                                               Selection());
    if (tag.isEmpty()) {
        SpinEventLoop();
        QCOMPARE(SentPackets(Events(sent)).size(), 0);
        return;
    }
    // Sent with the need-login flag: it goes once the login is seen.
    QTRY_COMPARE_WITH_TIMEOUT(SentPackets(Events(sent)).size(), 1, 5000);
    QCOMPARE(SentPackets(Events(sent)).first().payload, tag + SelectionBytes);
}

void TestLobbyPackets::initRequestsOnFirstConnectionOnly()
{
    CPokerLobbyInterface& lobby = StartLobby();
    QSignalSpy sent(&lobby, &CPluginInterfaceFunctions::signal_SendEvent);
    lobby.ConnectionEstablished(1);
    QCOMPARE(SentPackets(Events(sent), "RTXT").size(), 1);
    // Drops the first connection's events, so that the count below covers the later connections
    // only.
    sent.clear();
    lobby.ConnectionEstablished(2);
    lobby.ConnectionEstablished(3);
    QCOMPARE(SentPackets(Events(sent), "RTXT").size(), 0);
}

// Supplies main() with an application object, which the event loop waits above need. The moc file
// is included after it because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestLobbyPackets)
#include "tst_lobbypackets.moc"
