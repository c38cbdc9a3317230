// The router on its own, without its thread: the probes live in the test's
// thread, so every delivery runs at once and its order is the log's order.
#include "CEventDispatcher.h"
#include "CProbePlugin.h"
#include "TestPacket.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

namespace {
// Warnings of the event log category, counted while a test runs.
int g_iEventWarnings = 0;
// Holds the handler that was active before initTestCase; CountingHandler passes messages on to it
// and cleanupTestCase puts it back.
QtMessageHandler g_previousHandler = nullptr;

void CountingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type >= QtWarningMsg && context.category && qstrcmp(context.category, "kestrova.event") == 0)
        ++g_iEventWarnings;
    // Every message goes on, counted or not, so the test log still gets what it would have got
    // without the counter.
    g_previousHandler(type, context, message);
}

// Four raw tag bytes, zero padded; zero bytes inside are kept.
QByteArray Tag(const char* text, int size)
{
    // resize() would leave the new bytes undefined; the padding must be zero.
    return QByteArray(text, size) + QByteArray(4 - size, '\0');
}

// Four plug-ins: A (module 1), B and D (module 2), C (module 3).
struct SFixture
{
    // Must stay the first member: the four probes take its address while they are built, and
    // members are built in declaration order. Sharing one list is what makes the order across
    // plug-ins visible.
    QStringList deliveries;
    CProbePlugin a{QStringLiteral("A"), 1, &deliveries};
    CProbePlugin b{QStringLiteral("B"), 2, &deliveries};
    CProbePlugin c{QStringLiteral("C"), 3, &deliveries};
    CProbePlugin d{QStringLiteral("D"), 2, &deliveries};
    // Declared after the probes, so it is destroyed before the plug-ins registered with it; the
    // two spies below need it to exist already.
    CEventDispatcher dispatcher;
    QSignalSpy core{&dispatcher, &CEventDispatcher::signal_ManInTheMiddleEvent};
    QSignalSpy send{&dispatcher, &CEventDispatcher::signal_SendPacket};

    // The order of this list matters: module 2 is reported by both B and D, and the rows expect
    // "B,D". This only makes the plug-ins known by module id; tag registrations come from Apply.
    SFixture()
    {
        for (CProbePlugin* p : {&a, &b, &c, &d})
            dispatcher.RegisterPlugin(p);
    }

    CProbePlugin* ByName(const QString& name)
    {
        for (CProbePlugin* p : {&a, &b, &c, &d}) {
            if (p->GetName() == name)
                return p;
        }
        return nullptr;
    }

    // "A LOBB", "A LOBB TLSL", or with a leading "-" an unregistration.
    void Apply(const QStringList& script)
    {
        // A copy, not a reference, because the leading "-" is cut off below.
        for (QString line : script) {
            const bool remove = line.startsWith(QLatin1Char('-'));
            if (remove)
                line.remove(0, 1);
            // value() gives an empty string for a missing part. So "A LOBB" registers with an
            // empty payload tag, meaning the whole group, and "-A" unregisters with both tags
            // empty, meaning everything A has.
            const QStringList parts = line.split(QLatin1Char(' '));
            CProbePlugin* p = ByName(parts.value(0));
            // A script naming an unknown plug-in fails here, before ByName's null pointer can
            // reach the dispatcher.
            QVERIFY2(p, qPrintable(line));
            if (remove)
                dispatcher.UnRegisterForEvent(p, parts.value(1), parts.value(2));
            else
                dispatcher.slot_RegisterForEvent(p, parts.value(1), parts.value(2));
        }
    }

    // Who got it, in order: plug-in names, "core", "send".
    QString Outcome() const
    {
        // The spies are not part of the shared log, so "core" and "send" are added once each at
        // the end, however many signals came and whenever they came. An event for the core between
        // two for A still reads "A,A,core".
        QStringList who = deliveries;
        if (!core.isEmpty())
            who << QStringLiteral("core");
        if (!send.isEmpty())
            who << QStringLiteral("send");
        return who.join(QLatin1Char(','));
    }
};

// A has all of LOBB while B has only TLSL in it, so LOBB/LEND reaches A alone and LOBB/TLSL
// reaches A and B. Many expected outcomes below depend on exactly these entries.
const QStringList Standard = {"A LOBB", "B LOBB TLSL", "C SERV", "A TRNL", "B GLOB", "C CASH"};
} // namespace

class TestEventDispatcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void routing_data();
    void routing();
    void registrations_data();
    void registrations();
    void packetBecomesOneEventPerSubPacket();
    void malformedPacketsAreDroppedWhole();
};

void TestEventDispatcher::initTestCase()
{
    // The spies keep each CEvent argument in a QVariant, which needs the type known to Qt's
    // meta-object system before the first fixture is built.
    CEvent::RegisterMetaType();
    g_previousHandler = qInstallMessageHandler(CountingHandler);
}

void TestEventDispatcher::cleanupTestCase()
{
    qInstallMessageHandler(g_previousHandler);
}

// Each row gives a registration script, one event (group, tag, module id, origin), the expected
// Outcome() text and the number of event log warnings, 0 unless stated.
void TestEventDispatcher::routing_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<int>("moduleID");
    QTest::addColumn<bool>("fromServer");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("warnings");

    // Plain literals suit only tags of exactly four characters, because routing() copies four
    // bytes from each. Shorter tags, or those with zero bytes inside, have to go through Tag().
    auto row = [](const char* name, const QStringList& script, const QByteArray& group, const QByteArray& tag,
                  int moduleID, bool fromServer, const char* outcome, int warnings = 0) {
        QTest::newRow(name) << script << group << tag << moduleID << fromServer << QString::fromLatin1(outcome)
                            << warnings;
    };
    const QByteArray none = Tag("", 0);

    // Delivery by module id: tags and registrations play no part.
    row("module id to every plug-in reporting it", Standard, "LOBB", "TLSL", 2, true, "B,D");
    row("module id without registration", Standard, "ZZZZ", "ABCD", 3, true, "C");
    // The same event with module id 0 goes to the core, as the RSRV row below shows, so a module
    // id is looked at before the core's own events.
    row("module id never to the core, even P2ME", Standard, "P2ME", "RSRV", 2, false, "B,D");
    // No falling back to tags: with module id 0 this event would reach A and B.
    row("module id nobody reports", Standard, "LOBB", "TLSL", 9, true, "");
    // B and D report module 2, yet get nothing: an incomplete group stops the event before its
    // module id counts.
    row("module id with a short group", Standard, Tag("LOB", 3), "TLSL", 2, true, "");

    // The send request and the rest of "SERV".
    row("SERV/SEND leaves as a packet", Standard, "SERV", "SEND", 0, false, "send");
    row("SERV with another tag to its plug-ins", Standard, "SERV", "ABCD", 0, true, "C");
    // LGNI goes to the core from LOBB and PKRT, but SERV is decided earlier and keeps it for its
    // plug-ins.
    row("SERV/LGNI to the SERV plug-ins", Standard, "SERV", "LGNI", 0, true, "C");

    // The core's own events.
    row("plug-in request P2ME/RSHD", Standard, "P2ME", "RSHD", 0, false, "core");
    row("plug-in request P2ME/DESI", Standard, "P2ME", "DESI", 0, false, "core");
    row("plug-in request P2ME/RSRV", Standard, "P2ME", "RSRV", 0, false, "core");
    // A is registered for the whole of LOBB and still gets none of these: the core takes them
    // instead of the plug-ins, not in addition to them.
    for (const char* t :
         {"LGNI", "CINA", "CIN2", "WSID", "WSI2", "PBLK", "CBLK", "TPRZ", "TCAN", "PWCO", "PWCF", "PRCH"})
        row(qPrintable(QStringLiteral("%1 in any group").arg(QLatin1String(t))), Standard, "LOBB", t, 0, true, "core");
    row("LGNI in PKRT", Standard, "PKRT", "LGNI", 0, true, "core");
    row("CMSG in GLOB", Standard, "GLOB", "CMSG", 0, true, "core");
    row("RATC in GLOB", Standard, "GLOB", "RATC", 0, true, "core");
    row("CMSG in TRNL to its plug-ins", Standard, "TRNL", "CMSG", 0, true, "A");
    row("GLOB with another tag to its plug-ins", Standard, "GLOB", "ABCD", 0, true, "B");
    // GLOB has core tags of its own, but a tag that is not among them must still be tried against
    // those the core takes from any group.
    row("GLOB with a tag of a later row", Standard, "GLOB", "PBLK", 0, true, "core");
    row("ABAL in CASH", Standard, "CASH", "ABAL", 0, true, "core");
    row("ABAL in LOBB to its plug-ins", Standard, "LOBB", "ABAL", 0, true, "A");
    row("CASH with a tag of a later row", Standard, "CASH", "TPRZ", 0, true, "core");
    row("CASH with another tag to its plug-ins", Standard, "CASH", "ABCD", 0, true, "C");

    // Group and tag registrations.
    row("group registration", Standard, "LOBB", "LEND", 0, true, "A");
    row("group first, then group and tag", Standard, "LOBB", "TLSL", 0, true, "A,B");
    // With an empty payload tag, the key for group and tag is the same text as the key for the
    // group, "LOBB". Looking up both would deliver to A twice.
    row("empty payload tag once per plug-in", Standard, "LOBB", none, 0, true, "A");
    row("payload tag beginning with zero reads empty", Standard, "LOBB", Tag("\0ABC", 4), 0, true, "A");
    row("nobody registered", Standard, "ZZZZ", "ABCD", 0, true, "");
    // A holds one registration afterwards, not two, so the event arrives once; the next row checks
    // the same for the opposite order.
    row("whole group replaces single event", {"A LOBB LEND", "A LOBB"}, "LOBB", "LEND", 0, true, "A");
    row("single event under a whole group", {"A LOBB", "A LOBB LEND"}, "LOBB", "LEND", 0, true, "A");
    row("repeating moves to the end", {"A LOBB", "B LOBB", "A LOBB"}, "LOBB", "LEND", 0, true, "B,A");
    row("long group cut to four", {"A LOBBY"}, "LOBB", "LEND", 0, true, "A");
    row("long payload tag cut to four", {"A LOBB TLSLX"}, "LOBB", "TLSL", 0, true, "A");
    // Too long is cut, too short is ignored: "TL" neither matches as a prefix nor widens to the
    // whole group.
    row("two-character payload tag ignored", {"A LOBB TL"}, "LOBB", "TLSL", 0, true, "");

    // Short tags in the event.
    row("three-character group", Standard, Tag("LOB", 3), "TLSL", 0, true, "");
    row("zero byte inside the group", Standard, Tag("LO\0B", 4), "TLSL", 0, true, "");
    // An incomplete payload tag is not treated like an empty one: even A, with the whole group,
    // gets nothing.
    row("three-character payload tag", Standard, "LOBB", Tag("TLS", 3), 0, true, "");

    // What the server must never ask of the core.
    for (const char* t : {"RSRV", "RWEB", "RSHD", "WLID", "WLNK", "WEBW", "DESI", "LGND", "RQCI"})
        row(qPrintable(QStringLiteral("server P2ME/%1 dropped").arg(QLatin1String(t))), Standard, "P2ME", t, 0, true,
            "", 1);
    // Unlike the local P2ME event with module id 2 above, this one reaches neither B nor D, so the
    // origin is checked before delivery by module id.
    row("server P2ME with a module id dropped", Standard, "P2ME", "RSRV", 2, true, "", 1);
    // A and C are registered for M2PE here so that an empty outcome in the server rows proves a
    // drop, and not merely that nobody was listening.
    const QStringList withCore = Standard + QStringList{"A M2PE", "C M2PE"};
    row("core's M2PE to every plug-in", withCore, "M2PE", "XYZW", 0, false, "A,C");
    for (const char* t : {"SCOE", "SCOC", "LGNF", "ABCD"})
        row(qPrintable(QStringLiteral("server M2PE/%1 dropped").arg(QLatin1String(t))), withCore, "M2PE", t, 0, true,
            "", 1);
    row("server M2PE with a module id dropped", withCore, "M2PE", "LGNF", 1, true, "", 1);
    // Only SEND is refused: SERV/ABCD from the server reaches C in the row further up.
    row("server SERV/SEND dropped", Standard, "SERV", "SEND", 0, true, "", 1);
    row("server SERV/SEND with a module id dropped", Standard, "SERV", "SEND", 3, true, "", 1);
    row("local event in the same group goes on", Standard, "LOBB", "TLSL", 0, false, "A,B");
}

void TestEventDispatcher::routing()
{
    QFETCH(QStringList, script);
    QFETCH(QByteArray, group);
    QFETCH(QByteArray, tag);
    QFETCH(int, moduleID);
    QFETCH(bool, fromServer);
    QFETCH(QString, outcome);
    QFETCH(int, warnings);

    // A new fixture for each row, so no registration or logged delivery carries over.
    SFixture f;
    f.Apply(script);
    CEvent e;
    // The tags are four raw bytes without a terminator, so zero bytes must be copied too; a string
    // copy would stop at the first one.
    std::memcpy(e.tag1, group.constData(), 4);
    std::memcpy(e.tag2, tag.constData(), 4);
    e.moduleID = quint8(moduleID);
    e.targetID = 4711;
    e.data = QByteArray("payload");
    e.origin = fromServer ? EEventOrigin::Server : EEventOrigin::Local;

    // Reset after the script has run, so that only warnings from routing this one event are
    // counted.
    g_iEventWarnings = 0;
    f.dispatcher.slot_AddEvent(e);
    QCOMPARE(f.Outcome(), outcome);
    QCOMPARE(g_iEventWarnings, warnings);

    // Whoever receives it gets the event unchanged.
    if (!f.send.isEmpty())
        QCOMPARE(f.send.at(0).at(0).toByteArray(), e.data);
    QList<CEvent> got;
    for (CProbePlugin* p : {&f.a, &f.b, &f.c, &f.d})
        got << p->received;
    if (!f.core.isEmpty())
        got << f.core.at(0).at(0).value<CEvent>();
    // Runs zero times when nobody received the event; the Outcome() check above has already
    // settled whether that is right.
    for (const CEvent& r : qAsConst(got)) {
        QCOMPARE(QByteArray(r.tag1, 4), group);
        QCOMPARE(QByteArray(r.tag2, 4), tag);
        QCOMPARE(int(r.moduleID), moduleID);
        QCOMPARE(r.targetID, 4711u);
        QCOMPARE(r.data, e.data);
        QCOMPARE(r.IsFromServer(), fromServer);
    }
}

// Checks the stored registrations themselves rather than deliveries. A key is the group, or group
// and payload tag joined, and the names after it stand in delivery order.
void TestEventDispatcher::registrations_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("keys"); // "KEY=P,Q" in key order

    QTest::newRow("group and tag keys") << Standard
                                        << QStringList{"CASH=C", "GLOB=B", "LOBB=A", "LOBBTLSL=B", "SERV=C", "TRNL=A"};
    // The emptied key LOBBLEND has to vanish altogether, not stay behind with no plug-ins.
    QTest::newRow("whole group empties the single key")
        << QStringList{"A LOBB LEND", "A LOBB"} << QStringList{"LOBB=A"};
    QTest::newRow("whole group leaves other plug-ins' single key")
        << QStringList{"A LOBB LEND", "B LOBB LEND", "A LOBB"} << QStringList{"LOBB=A", "LOBBLEND=B"};
    QTest::newRow("single event under a whole group") << QStringList{"A LOBB", "A LOBB LEND"} << QStringList{"LOBB=A"};
    QTest::newRow("listed once, at the end") << QStringList{"A LOBB", "B LOBB", "A LOBB"} << QStringList{"LOBB=B,A"};
    QTest::newRow("long tags cut") << QStringList{"A LOBBY", "B LOBBX TLSLX"} << QStringList{"LOBB=A", "LOBBTLSL=B"};
    // "A LOBB TLS" is dropped entirely; it must not turn into a registration for all of LOBB.
    QTest::newRow("short tags ignored") << QStringList{"A LOB", "A LOBB TL", "A LOBB TLS"} << QStringList{};
    QTest::newRow("unregistering one event")
        << QStringList{"A LOBB TLSL", "A LOBB LEND", "A TRNL", "-A LOBB LEND"} << QStringList{"LOBBTLSL=A", "TRNL=A"};
    QTest::newRow("unregistering a group")
        << QStringList{"A LOBB TLSL", "A LOBB LEND", "B LOBB LEND", "A TRNL", "-A LOBB"}
        << QStringList{"LOBBLEND=B", "TRNL=A"};
    QTest::newRow("unregistering everything")
        << QStringList{"A LOBB TLSL", "A TRNL", "B TRNL", "-A"} << QStringList{"TRNL=B"};
    // Tags are compared whole, so "LOB" does not remove "LOBB" as a prefix would.
    QTest::newRow("unregistering with a short group matches nothing")
        << QStringList{"A LOBB", "-A LOB"} << QStringList{"LOBB=A"};
}

void TestEventDispatcher::registrations()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, keys);

    SFixture f;
    f.Apply(script);
    QStringList actual;
    for (const QString& key : f.dispatcher.RegisteredKeys()) {
        QStringList names;
        for (CPluginInterface* p : f.dispatcher.RegisteredFor(key))
            names << p->GetName();
        actual << key + QLatin1Char('=') + names.join(QLatin1Char(','));
    }
    QCOMPARE(actual, keys);
}

void TestEventDispatcher::packetBecomesOneEventPerSubPacket()
{
    SFixture f;
    f.Apply({"A LOBB"});
    const QByteArray tlsl = Bytes().Tag("TLSL").U32(7);
    const QByteArray lend = Bytes().Tag("LEND");
    const QByteArray lgni = Bytes().Tag("LGNI").U8(1).U8(2);
    f.dispatcher.slot_SocketHasData(TestPacket("LOBB", 0, 0xA1B2C3D4).Sub(tlsl).Sub(lgni).Sub(lend).Build());

    // In sub-packet order; each handled completely before the next.
    QCOMPARE(f.Outcome(), QStringLiteral("A,A,core"));
    QCOMPARE(f.a.received.size(), 2);
    const CEvent core = f.core.at(0).at(0).value<CEvent>();
    // Put together by hand in sub-packet order, since the probe's list and the core spy each know
    // only their own events.
    const QList<CEvent> events = {f.a.received.at(0), core, f.a.received.at(1)};
    const QList<QByteArray> data = {tlsl, lgni, lend};
    for (int i = 0; i < events.size(); ++i) {
        const CEvent& e = events.at(i);
        QCOMPARE(e.Tag1Text(), QStringLiteral("LOBB"));
        QCOMPARE(QByteArray(e.tag2, 4), data.at(i).left(4));
        QCOMPARE(e.data, data.at(i)); // from the payload tag to the end
        QCOMPARE(int(e.moduleID), 0);
        QCOMPARE(e.targetID, 0xA1B2C3D4u);
        QVERIFY(e.IsFromServer());
        QVERIFY(e.object.isNull());
    }

    // The header's module id routes the events.
    f.dispatcher.slot_SocketHasData(TestPacket("PKRT", 2, 9).Sub(Bytes().Tag("OPEN")).Build());
    // The fixture is the same, so the log still starts with A,A and "core" still comes from the
    // first packet. New are B and D, reached by module id 2 without any registration for PKRT.
    QCOMPARE(f.Outcome(), QStringLiteral("A,A,B,D,core"));
    QCOMPARE(int(f.b.received.at(0).moduleID), 2);
    QCOMPARE(f.b.received.at(0).targetID, 9u);
    QVERIFY(f.b.received.at(0).IsFromServer());
}

void TestEventDispatcher::malformedPacketsAreDroppedWhole()
{
    // Nearly every packet below is broken on purpose; without this filter each could log a warning
    // and bury the test output.
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.packet.warning=false"));
    const QList<QByteArray> subs = {Bytes().Tag("TLSL").U32(7), Bytes().Tag("LEND").U16(3), Bytes().Tag("LGNI")};
    TestPacket builder("LOBB", 0, 5);
    // Packet lengths at which a sub-packet ends exactly. Each adds two bytes for its length field
    // plus its content: 8, 6 and 4 bytes here, so the ends lie 10, 18 and 24 bytes after the start
    // of the list, the header size.
    QList<int> boundaries = {CPacketLayerWrapper::HeaderSize};
    for (const QByteArray& s : subs) {
        builder.Sub(s);
        boundaries << boundaries.last() + 2 + s.size();
    }
    const QByteArray packet = builder.Build();

    for (int n = 0; n < packet.size(); ++n) {
        // A cut packet disagrees with its size field: nothing of it goes.
        {
            SFixture f;
            f.Apply({"A LOBB"});
            f.dispatcher.slot_SocketHasData(packet.left(n));
            QVERIFY2(f.Outcome().isEmpty(), qPrintable(QStringLiteral("prefix %1").arg(n)));
        }
        // With the size field made to agree, only whole sub-packets count, and
        // a cut last one takes the packet's earlier ones with it.
        if (n >= CPacketLayerWrapper::HeaderSize) {
            SFixture f;
            f.Apply({"A LOBB"});
            QByteArray patched = packet.left(n);
            // The size field is two bytes with the low one first: for n = 300 they become 0x2C and
            // 0x01.
            patched[9] = char(n & 0xFF);
            patched[10] = char(n >> 8);
            f.dispatcher.slot_SocketHasData(patched);
            QStringList expected;
            // indexOf gives the number of whole sub-packets, or -1 when the cut falls inside one,
            // and then nothing is expected. At header size + 18 it is 2, so "A,A". The third, for
            // the core, never counts here because n stays below the full size.
            for (int i = 0; i < boundaries.indexOf(n); ++i)
                expected << QStringLiteral("A");
            QVERIFY2(f.Outcome() == expected.join(QLatin1Char(',')),
                     qPrintable(QStringLiteral("patched prefix %1: %2").arg(n).arg(f.Outcome())));
        }
    }
    // The second one is shaped like a further sub-packet, but the size field does not cover it, so
    // the whole packet must still go.
    for (const QByteArray& extra : {QByteArray(1, '\0'), QByteArray("\x06\x00LEND", 6), QByteArray(40, 'x')}) {
        SFixture f;
        f.Apply({"A LOBB"});
        f.dispatcher.slot_SocketHasData(packet + extra);
        QVERIFY(f.Outcome().isEmpty());
    }
    // The untouched packet is the counter-check: it delivers everything, so the empty outcomes
    // above come from the damage and not from the set-up.
    SFixture f;
    f.Apply({"A LOBB"});
    f.dispatcher.slot_SocketHasData(packet);
    QCOMPARE(f.Outcome(), QStringLiteral("A,A,core"));
    // Filter rules hold for the whole process; an empty set brings the packet warnings back.
    QLoggingCategory::setFilterRules(QString());
}

QTEST_GUILESS_MAIN(TestEventDispatcher)
#include "tst_eventdispatcher.moc"
