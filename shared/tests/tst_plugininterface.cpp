/*
 * Checks the plug-in interface in both directions. Outward, the request methods turn their
 * arguments into events on signal_SendEvent, where a recorder catches them so that their tags and
 * bytes can be compared. Inward, events handed to emit_ReceiveEvent reach the plug-in's virtual
 * methods: at once on the object's own thread, through a queue from another thread. The probe
 * class records what it receives, and its subclasses hold back, pause, drop or nest that delivery.
 * Most queue tests emit from a worker that has finished before the test's event loop turns, so the
 * events are waiting together when delivery begins.
 */
#include "CPluginInterface.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {
// A plug-in object that records the virtual notices it receives.
class CProbePlugin : public CPluginInterface
{
public:
    // One line per notice in order of arrival, with the method name and its arguments as text, so
    // that a test can compare a whole sequence at once.
    QStringList calls;
    QList<CEvent> received;
    // The thread of the latest ReceiveEvent, null until the first one.
    QThread* notifiedOn = nullptr;

    // One registration for a whole group with an empty second tag, and one for a single request.
    // RegisterEvents announces "M2PE" ahead of these two.
    void RegisterForEvents() override
    {
        RegisterForEvent(QStringLiteral("LOBB"), QString());
        RegisterForEvent(QStringLiteral("PKRT"), QStringLiteral("OPEN"));
    }
    void ReceiveEvent(CEvent e) override
    {
        notifiedOn = QThread::currentThread();
        calls << QStringLiteral("ReceiveEvent ") + e.Tag1Text() + QLatin1Char('/') + e.Tag2Text();
        received << e;
    }
    void ConnectionEstablished(quint16 count) override
    {
        calls << QStringLiteral("ConnectionEstablished %1").arg(count);
    }
    void ConnectionStateChanged(EConnectionState::type state) override
    {
        // The state is written as its number, so state 1 reads "ConnectionStateChanged 1".
        calls << QStringLiteral("ConnectionStateChanged %1").arg(quint32(state));
    }
    void LoginFailed(QString reason) override { calls << QStringLiteral("LoginFailed ") + reason; }
    void Init() override {}
    void Shutdown() override {}
    QString GetName() const override { return QStringLiteral("probe"); }
    QString GetAuthor() const override { return QStringLiteral("KESTROVA"); }
    QString GetDescription() const override { return QString(); }
    quint8 GetModuleID() const override { return 1; }
    quint32 GetVersion() const override { return 11245; }
    void CreateDesignerPages() override {}
};

// Takes one event a turn: from each event it takes, it holds the rest back
// until the event loop has turned.
class CHoldingPlugin : public CProbePlugin
{
public:
    // Set after each event taken and cleared by a call queued to this object. HoldsEvents reports
    // it to the base class, which must then leave further events in the queue.
    bool hold = false;
    bool takenWhileHeld = false;
    void ReceiveEvent(CEvent e) override
    {
        // Checked before the flag is set again below, so it records only a hold left by an earlier
        // event. Once true it stays true, and a single early delivery shows at the end of the
        // test.
        takenWhileHeld = takenWhileHeld || hold;
        CProbePlugin::ReceiveEvent(e);
        hold = true;
        // Queued, not called directly, so that the hold lasts until control is back in the event
        // loop.
        QMetaObject::invokeMethod(
            this, [this] { hold = false; }, Qt::QueuedConnection);
    }

protected:
    bool HoldsEvents() const override { return hold; }
};

// Pauses its delivery after its second event until resumed; counts how
// often it is asked whether it pauses.
class CPausingPlugin : public CProbePlugin
{
public:
    bool paused = false;
    bool takenWhilePaused = false;
    // Mutable because PausesEvents is const and yet counts its calls.
    mutable int asked = 0;
    void ReceiveEvent(CEvent e) override
    {
        takenWhilePaused = takenWhilePaused || paused;
        CProbePlugin::ReceiveEvent(e);
        // Compared for equality, so the pause sets in once. After a resume the list has three or
        // more entries and delivery is not paused again.
        if (received.size() == 2)
            paused = true;
    }
    void Resume()
    {
        // The flag is cleared before ResumeEvents, since the base class asks PausesEvents again
        // and would otherwise find the plug-in still paused.
        paused = false;
        ResumeEvents();
    }

protected:
    bool PausesEvents() const override
    {
        ++asked;
        return paused;
    }
};

// Stops its own delivery from its second event on, as a plug-in shut down
// by what it handles.
class CStoppingPlugin : public CProbePlugin
{
public:
    void ReceiveEvent(CEvent e) override
    {
        CProbePlugin::ReceiveEvent(e);
        // Drops the queue from inside the handler, while delivery is under way. Of five waiting
        // events, 3 to 5 must then never arrive.
        if (received.size() == 2)
            DropQueuedEvents();
    }
};

// Its first event opens a loop of its own (as a modal dialog does) until the
// third has come, or a second has passed.
class CLoopingPlugin : public CProbePlugin
{
public:
    // Tells a loop ended by the third event from one ended by the time limit. In both cases three
    // events may arrive in the end, but only the first proves that they came inside the nested
    // loop.
    bool timedOut = false;
    void ReceiveEvent(CEvent e) override
    {
        CProbePlugin::ReceiveEvent(e);
        // Events 2 and 3 arrive while the handler of event 1 is still running, and they return
        // here; otherwise each would open a loop of its own.
        if (received.size() != 1)
            return;
        QEventLoop loop;
        QTimer poll;
        // Looks every 5 ms whether the third event has come. The handler of that event cannot end
        // the loop itself, because the loop is local to the first call.
        QObject::connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
            if (received.size() >= 3)
                loop.quit();
        });
        poll.start(5);
        // The loop is the context object, so a timer still pending when this call returns is
        // cancelled and does not touch the destroyed loop.
        QTimer::singleShot(1000, &loop, [this, &loop] {
            timedOut = true;
            loop.quit();
        });
        loop.exec();
    }
};

// Emits the events from a thread of its own, as the core's event thread
// does, and returns once they are all emitted.
void EmitFromAnotherThread(CPluginInterfaceFunctions& plugin, quint32 first, quint32 count)
{
    // The target IDs run from first to first + count - 1 and serve as sequence numbers for
    // checking order. The lambda holds a reference to the plug-in, which is valid because the
    // thread is waited for before this function returns.
    std::unique_ptr<QThread> worker(QThread::create([&plugin, first, count] {
        for (quint32 id = first; id < first + count; ++id)
            plugin.emit_ReceiveEvent(CEvent("LOBB", "TDE6", 0, id));
    }));
    worker->start();
    // Blocks the calling thread without turning its event loop, so events queued for that thread
    // are still undelivered when the function returns.
    worker->wait();
}

// Reduces the events to their sequence numbers, to be compared with Range.
QList<quint32> TargetIDs(const QList<CEvent>& events)
{
    QList<quint32> ids;
    for (const CEvent& e : events)
        ids << e.targetID;
    return ids;
}

// The expected sequence for the same arguments as EmitFromAnotherThread; Range(5001, 2) is 5001,
// 5002.
QList<quint32> Range(quint32 first, quint32 count)
{
    QList<quint32> ids;
    for (quint32 id = first; id < first + count; ++id)
        ids << id;
    return ids;
}

// Builds a core notice with module and target 0. The origin keeps its default, which the dispatch
// accepts; the rows for server events change it explicitly.
CEvent M2PE(const char* request, const QByteArray& payload)
{
    return CEvent("M2PE", request, 0, 0, payload);
}
} // namespace

class TestPluginInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void loadsRealPluginModule();
    void registersM2PEFirst();
    void registrationNeedsFullTags_data();
    void registrationNeedsFullTags();
    void sendToServerBuildsOnePacket();
    void sendToServerRefusesWhatDoesNotFit();
    void sendsFinishedPacketsAsGiven();
    void webPageRequests();
    void designerPageCarriesNameAndObject();
    void requestTextsReadBack_data();
    void requestTextsReadBack();
    void internEventPadsShortTags();
    void dispatchesCoreNotices_data();
    void dispatchesCoreNotices();
    void deliveryIsQueuedToTheObjectsThread();
    void burstArrivesWholeAndInOrder();
    void heldEventsWaitForLaterTurns();
    void pausedEventsWaitWithoutBusyTurns();
    void droppedQueueLeavesDeliveryWorking();
    void cashierRequestWaitsForLogin();
};

void TestPluginInterface::initTestCase()
{
    // Done once before the tests, because Qt has to know the type by name to carry it through
    // queued connections and signal spies.
    CEvent::RegisterMetaType();
}

void TestPluginInterface::cleanup()
{
    // The user object is shared by the whole process, so a login made by one test must not reach
    // the next. The loop then runs whatever the logout has queued.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    SpinEventLoop();
}

void TestPluginInterface::loadsRealPluginModule()
{
    // The macro has to be a string literal supplied by the build, as QStringLiteral accepts
    // nothing else.
    QPluginLoader loader(QStringLiteral(KV_TEST_PLUGIN_PATH));
    QObject* pRoot = loader.instance();
    QVERIFY2(pRoot, qPrintable(loader.errorString()));
    // The interface ID is read from the module's metadata, the same ID that the cast below relies
    // on.
    QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(), QStringLiteral("Kestrova.Plugin.Interface"));

    CPluginInterface* pPlugin = qobject_cast<CPluginInterface*>(pRoot);
    QVERIFY(pPlugin);
    QCOMPARE(pPlugin->GetAuthor(), CPluginInterface::ExpectedAuthor());
    QCOMPARE(int(pPlugin->GetModuleID()), 3);
    QCOMPARE(pPlugin->GetVersion(), 11245u);

    // The plug-in shares this process's orvelle: its events arrive here.
    QSignalSpy registrations(pPlugin, SIGNAL(signal_RegisterForEvent(QString, QString)));
    pPlugin->RegisterEvents();
    // The first registration is the "M2PE" one that the interface adds itself, so the module's own
    // is at index 1.
    QCOMPARE(registrations.count(), 2);
    QCOMPARE(registrations.at(1).at(0).toString(), QStringLiteral("TEST"));

    // An object that is not a plug-in does not cast.
    QObject plain;
    QVERIFY(!qobject_cast<CPluginInterface*>(&plain));
    // Comes last because unloading deletes the root object, after which pRoot and pPlugin must not
    // be used.
    QVERIFY(loader.unload());
}

void TestPluginInterface::registersM2PEFirst()
{
    CProbePlugin plugin;
    QSignalSpy spy(&plugin, SIGNAL(signal_RegisterForEvent(QString, QString)));
    plugin.RegisterEvents();
    // Three in total: "M2PE" from the interface, then the two of the probe in the order in which
    // it makes them.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0), QVariantList({QStringLiteral("M2PE"), QString()}));
    QCOMPARE(spy.at(1), QVariantList({QStringLiteral("LOBB"), QString()}));
    QCOMPARE(spy.at(2), QVariantList({QStringLiteral("PKRT"), QStringLiteral("OPEN")}));
}

void TestPluginInterface::registrationNeedsFullTags_data()
{
    QTest::addColumn<QString>("tag1");
    QTest::addColumn<QString>("tag2");
    QTest::addColumn<bool>("emitted");
    // A tag needs at least four characters. Only the second one may be empty, which registers the
    // group without a request.
    QTest::newRow("short group") << "BLS"
                                 << "" << false;
    QTest::newRow("short request") << "BLST"
                                   << "OP" << false;
    QTest::newRow("group") << "BLST"
                           << "" << true;
    QTest::newRow("group and request") << "LOBB"
                                       << "OPEN" << true;
    // Longer tags are not cut: "LOBBY" is emitted with its five characters.
    QTest::newRow("long group passed whole") << "LOBBY"
                                             << "" << true;
}

void TestPluginInterface::registrationNeedsFullTags()
{
    QFETCH(QString, tag1);
    QFETCH(QString, tag2);
    QFETCH(bool, emitted);
    CProbePlugin plugin;
    QSignalSpy spy(&plugin, SIGNAL(signal_RegisterForEvent(QString, QString)));
    plugin.RegisterForEvent(tag1, tag2);
    QCOMPARE(spy.count(), emitted ? 1 : 0);
    // The arguments are compared only if a signal came, since spy.at(0) needs an entry.
    if (emitted)
        QCOMPARE(spy.at(0), QVariantList({tag1, tag2}));
}

void TestPluginInterface::sendToServerBuildsOnePacket()
{
    CProbePlugin plugin;
    CEventRecorder sent(&plugin, SIGNAL(signal_SendEvent(CEvent)));
    // Ten bytes: the four of the tag and six of text.
    const QByteArray payload = Bytes().Tag("CMSG").Raw("abcdef");
    plugin.SendToServer("GLOB", 0, 0, payload.constData(), payload.size(), false);
    plugin.SendToWebServer("GLOB", 4, 9, payload.constData(), payload.size(), false);

    QCOMPARE(sent.TagList(), QStringList({"P2ME/RSRV", "P2ME/RWEB"}));
    QCOMPARE(sent.At(0).data, TestPacket("GLOB", 0, 0).Sub(payload).Build());
    // 11 bytes of header, 2 of length and 10 of payload make 23.
    QCOMPARE(sent.At(0).data.size(), 23);
    // The length at offset 11 is little-endian and counts itself: 2 + 10 = 12, or 0C 00.
    QCOMPARE(sent.At(0).data.mid(11, 2), QByteArray("\x0C\x00", 2));
    // The module 4 and target 9 belong inside the packet. The event that carries it keeps 0 for
    // both, as the lines below show for the first one.
    QCOMPARE(sent.At(1).data, TestPacket("GLOB", 4, 9).Sub(payload).Build());
    QCOMPARE(int(sent.At(0).moduleID), 0);
    QCOMPARE(sent.At(0).targetID, 0u);
    QVERIFY(sent.At(0).object.isNull());
}

void TestPluginInterface::sendToServerRefusesWhatDoesNotFit()
{
    CProbePlugin plugin;
    CEventRecorder sent(&plugin, SIGNAL(signal_SendEvent(CEvent)));
    const QByteArray big(70000, 'x');
    // A length cut to 16 bits would turn 70000 into 4464 and look acceptable, so the size has to
    // be checked before it is narrowed.
    plugin.SendToServer("GLOB", 0, 0, big.constData(), big.size(), false); // past 16 bits
    // The packet adds 13 bytes to the payload, so 32755 bytes would make 32768, one more than the
    // limit of 32767.
    plugin.SendToServer("GLOB", 0, 0, big.constData(), 32767 - 12, false); // one byte over the packet limit
    plugin.SendToWebServer("GLOB", 0, 0, big.constData(), -1, false);
    QCOMPARE(sent.Count(), 0);
    // The largest payload that fits: 32754 + 13 = 32767. It also shows that the refusals above did
    // not stop later sends.
    plugin.SendToServer("GLOB", 0, 0, big.constData(), 32767 - 13, false);
    QCOMPARE(sent.Count(), 1);
    QCOMPARE(sent.At(0).data.size(), 32767);
}

void TestPluginInterface::sendsFinishedPacketsAsGiven()
{
    CProbePlugin plugin;
    CEventRecorder sent(&plugin, SIGNAL(signal_SendEvent(CEvent)));
    const QByteArray packet = TestPacket("LOBB", 1, 2).Sub(Bytes().Tag("LLSL")).Build();
    plugin.SendToServer(packet.constData(), packet.size(), false);
    // A finished packet is passed on byte for byte. Even the first 11 bytes alone go out without a
    // length being added or checked against the content.
    plugin.SendToWebServer(packet.constData(), 11, false);
    QCOMPARE(sent.TagList(), QStringList({"P2ME/RSRV", "P2ME/RWEB"}));
    QCOMPARE(sent.At(0).data, packet);
    QCOMPARE(sent.At(1).data, packet.left(11));
}

void TestPluginInterface::webPageRequests()
{
    CProbePlugin plugin;
    CEventRecorder sent(&plugin, SIGNAL(signal_SendEvent(CEvent)));
    plugin.OpenWebPage(WebLinks::UploadCustomAvatar, false);
    plugin.OpenWebPage(QStringLiteral("http://127.0.0.1/x"), false);
    plugin.OpenWebPage(QString(), false); // sends nothing
    // The URL is the first argument, but the window name is written first in the event.
    plugin.OpenWebPage(QStringLiteral("http://a"), QStringLiteral("w"), false);
    plugin.OpenWebPage(QString(), QString(), false); // sent even when empty
    plugin.OpenWebPage(QStringLiteral("u"), QString::fromUtf8("\xC3\xA9t\xC3\xA9"), false);
    plugin.RequestShutDown();
    plugin.OpenLoginDialog();

    QCOMPARE(sent.TagList(),
             QStringList({"P2ME/WLID", "P2ME/WLNK", "P2ME/WEBW", "P2ME/WEBW", "P2ME/WEBW", "P2ME/RSHD", "P2ME/LGND"}));
    // The link number goes out as four bytes, lowest byte first.
    QCOMPARE(sent.At(0).data, QByteArray("\x05\x00\x00\x00", 4));
    QCOMPARE(sent.At(1).data, QByteArray("http://127.0.0.1/x"));
    // Two texts, each behind a little-endian 16-bit byte count: 2 + 1 for "w" and 2 + 8 for the
    // URL, 13 bytes in all.
    QCOMPARE(sent.At(2).data, QByteArray("\x01\x00w\x08\x00http://a", 13));
    // Two empty texts leave just their two zero counts.
    QCOMPARE(sent.At(3).data, QByteArray(4, '\0'));
    // Counts are bytes actually written, and the texts are UTF-8.
    QCOMPARE(sent.At(4).data, QByteArray("\x05\x00\xC3\xA9t\xC3\xA9\x01\x00u", 10));
    QVERIFY(sent.At(5).data.isEmpty());
    QVERIFY(sent.At(6).data.isEmpty());
}

void TestPluginInterface::designerPageCarriesNameAndObject()
{
    CProbePlugin plugin;
    CEventRecorder sent(&plugin, SIGNAL(signal_SendEvent(CEvent)));
    // The test keeps ownership of the page and deletes it below; the event only refers to it.
    auto* pPage = new QWidget;
    plugin.AddDesignerPage(QStringLiteral("x"), nullptr); // no page
    plugin.AddDesignerPage(QString(), pPage);             // no name
    QCOMPARE(sent.Count(), 0);

    // One character whose UTF-8 form has two bytes: the count is the bytes.
    plugin.AddDesignerPage(QString::fromUtf8("\xC3\xA9"), pPage);
    QCOMPARE(sent.TagList(), QStringList({"DESI/ADDW"}));
    QCOMPARE(sent.At(0).data, QByteArray("\x02\x00\xC3\xA9", 4));
    QCOMPARE(sent.At(0).object.data(), static_cast<QObject*>(pPage));
    delete pPage;
    // The event holds a guarded pointer, so a page deleted before the event is handled reads as
    // null and does not dangle.
    QVERIFY(sent.At(0).object.isNull());
}

void TestPluginInterface::requestTextsReadBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url");
    QTest::newRow("plain") << "core" << "http://127.0.0.1/x";
    QTest::newRow("empty") << "" << "";
    // Covers characters of two, three and four UTF-8 bytes, the last being a surrogate pair in
    // QString, so that a count of characters would differ from the count of bytes.
    QTest::newRow("several bytes per character") << QString::fromUtf8("\xC3\xA9t\xC3\xA9")
                                                 << QString::fromUtf8("http://x/\xE2\x82\xAC?\xF0\x9F\x82\xA1");
    // The explicit length 3 keeps the zero inside the text. It reads back whole only if the reader
    // goes by the count and does not stop at a zero.
    QTest::newRow("zero character inside") << QString::fromLatin1("a\0b", 3) << "u";
    // 300 is 2C 01 as a little-endian count, so the high byte matters here, unlike in the shorter
    // rows.
    QTest::newRow("count above one byte") << "w" << QString(300, QLatin1Char('a'));
}

void TestPluginInterface::requestTextsReadBack()
{
    QFETCH(QString, name);
    QFETCH(QString, url);

    CProbePlugin plugin;
    CEventRecorder sent(&plugin, SIGNAL(signal_SendEvent(CEvent)));
    QWidget page;
    plugin.OpenWebPage(url, name, false);
    plugin.AddDesignerPage(name, &page);
    // AddDesignerPage sends nothing for an empty name, while OpenWebPage sends its event in either
    // case.
    QCOMPARE(sent.Count(), name.isEmpty() ? 1 : 2);

    const QString untouched = QStringLiteral("untouched");
    const QByteArray web = sent.At(0).data;
    QString readUrl, readWindow;
    QVERIFY(CPluginInterfaceFunctions::ReadWebPageRequest(web, readUrl, readWindow));
    QCOMPARE(readUrl, url);
    QCOMPARE(readWindow, name);
    // Only the whole request reads; a cut or lengthened one leaves the outputs alone.
    for (int n = 0; n <= web.size() + 1; ++n) {
        // The full length is the valid request already read above. For 26 bytes the loop tries the
        // cuts of 0 to 25 bytes, and n = 27 stands for the request with one byte added.
        if (n == web.size())
            continue;
        const QByteArray data = n < web.size() ? web.left(n) : web + '\0';
        // Reset on every pass, so that an output written by a failed read shows up at once.
        readUrl = readWindow = untouched;
        QVERIFY2(!CPluginInterfaceFunctions::ReadWebPageRequest(data, readUrl, readWindow), qPrintable(data.toHex()));
        QCOMPARE(readUrl, untouched);
        QCOMPARE(readWindow, untouched);
    }

    // With an empty name there is no second event, and At(1) below would have nothing to return.
    if (name.isEmpty())
        return;
    const QByteArray designer = sent.At(1).data;
    QString readName;
    QVERIFY(CPluginInterfaceFunctions::ReadDesignerPageName(designer, readName));
    QCOMPARE(readName, name);
    for (int n = 0; n <= designer.size() + 1; ++n) {
        if (n == designer.size())
            continue;
        const QByteArray data = n < designer.size() ? designer.left(n) : designer + 'x';
        readName = untouched;
        QVERIFY(!CPluginInterfaceFunctions::ReadDesignerPageName(data, readName));
        QCOMPARE(readName, untouched);
    }
}

void TestPluginInterface::internEventPadsShortTags()
{
    CProbePlugin plugin;
    CEventRecorder sent(&plugin, SIGNAL(signal_SendEvent(CEvent)));
    plugin.SendInternEvent(2, 77, QStringLiteral("PKRT"), QStringLiteral("OP"), false);
    QCOMPARE(sent.Count(), 1);
    QCOMPARE(QByteArray(sent.At(0).tag1, 4), QByteArray("PKRT"));
    // Read with an explicit length of four, because the padding zeros are part of what is checked
    // and a plain C string would end at the first of them.
    QCOMPARE(QByteArray(sent.At(0).tag2, 4), QByteArray("OP\0\0", 4));
    QCOMPARE(int(sent.At(0).moduleID), 2);
    QCOMPARE(sent.At(0).targetID, 77u);
}

void TestPluginInterface::dispatchesCoreNotices_data()
{
    QTest::addColumn<CEvent>("event");
    QTest::addColumn<QStringList>("calls");
    // SCOE carries a 16-bit count and SCOC a 32-bit state, both lowest byte first. The rows with 1
    // and 3 bytes below are one byte short and must cause no call at all.
    QTest::newRow("SCOE") << M2PE("SCOE", QByteArray("\x01\x00", 2)) << QStringList{"ConnectionEstablished 1"};
    QTest::newRow("SCOC") << M2PE("SCOC", QByteArray("\x01\x00\x00\x00", 4)) << QStringList{"ConnectionStateChanged 1"};
    // The reason ends at the first zero byte if there is one, and otherwise runs to the end of the
    // data. It is read as UTF-8, and empty data gives an empty reason but still a call.
    QTest::newRow("LGNF cut at zero") << M2PE("LGNF", QByteArray("abc\0def", 7)) << QStringList{"LoginFailed abc"};
    QTest::newRow("LGNF empty") << M2PE("LGNF", QByteArray()) << QStringList{"LoginFailed "};
    QTest::newRow("LGNF without zero") << M2PE("LGNF", QByteArray("Fehler \xC3\xBC"))
                                       << QStringList{QString::fromUtf8("LoginFailed Fehler \xC3\xBC")};
    QTest::newRow("short SCOE dropped") << M2PE("SCOE", QByteArray("\x01", 1)) << QStringList{};
    QTest::newRow("short SCOC dropped") << M2PE("SCOC", QByteArray("\x01\x00\x00", 3)) << QStringList{};
    // An "M2PE" request without a method of its own goes to ReceiveEvent like an ordinary event.
    QTest::newRow("other M2PE") << M2PE("XYZW", QByteArray()) << QStringList{"ReceiveEvent M2PE/XYZW"};
    // Takes the event by value and marks the copy as coming from the server. "M2PE" notices belong
    // to the core, so the four rows using this expect nothing to be called, even for an unknown
    // request.
    auto fromServer = [](CEvent e) {
        e.origin = EEventOrigin::Server;
        return e;
    };
    QTest::newRow("server's SCOE dropped") << fromServer(M2PE("SCOE", QByteArray("\x11\x43", 2))) << QStringList{};
    QTest::newRow("server's SCOC dropped")
        << fromServer(M2PE("SCOC", QByteArray("\x01\x00\x00\x00", 4))) << QStringList{};
    QTest::newRow("server's LGNF dropped") << fromServer(M2PE("LGNF", QByteArray("made up"))) << QStringList{};
    QTest::newRow("server's other M2PE dropped") << fromServer(M2PE("XYZW", QByteArray())) << QStringList{};
    // The request tag alone does not make a core notice; under another group the event goes to
    // ReceiveEvent unchanged.
    QTest::newRow("SCOE of another group")
        << CEvent("LOBB", "SCOE", 0, 0, QByteArray("\x01\x00", 2)) << QStringList{"ReceiveEvent LOBB/SCOE"};
}

void TestPluginInterface::dispatchesCoreNotices()
{
    QFETCH(CEvent, event);
    QFETCH(QStringList, calls);
    CProbePlugin plugin;
    plugin.emit_ReceiveEvent(event);
    // Compared without turning the event loop: on the object's own thread the call is made before
    // emit_ReceiveEvent returns.
    QCOMPARE(plugin.calls, calls);
}

void TestPluginInterface::deliveryIsQueuedToTheObjectsThread()
{
    CProbePlugin plugin;
    QThread worker;
    QObject* pContext = new QObject;
    // Moved before the thread starts, so that the lambda invoked with this context is queued to
    // the worker and both emits run there.
    pContext->moveToThread(&worker);
    worker.start();
    QMetaObject::invokeMethod(pContext, [&plugin] {
        plugin.emit_ReceiveEvent(CEvent("LOBB", "LLSL", 0, 1, QByteArray("LLSL1")));
        plugin.emit_ReceiveEvent(CEvent("LOBB", "LEND", 0, 1, QByteArray("LEND2")));
    });
    QVERIFY(WaitUntil([&] { return plugin.received.size() == 2; }, 5000));
    // The handler ran on the plug-in's thread although the events were emitted on the worker.
    QCOMPARE(plugin.notifiedOn, QThread::currentThread());
    QCOMPARE(plugin.calls, QStringList({"ReceiveEvent LOBB/LLSL", "ReceiveEvent LOBB/LEND"}));
    QCOMPARE(plugin.received.at(1).data, QByteArray("LEND2"));
    // The deletion is posted before the thread is told to quit, and Qt carries it out in the
    // worker as the thread ends. The wait is needed because a QThread must not be destroyed while
    // it is running.
    pContext->deleteLater();
    worker.quit();
    worker.wait();
}

void TestPluginInterface::burstArrivesWholeAndInOrder()
{
    CProbePlugin plugin;
    EmitFromAnotherThread(plugin, 1, 5000);
    // This thread's loop has not turned since the worker emitted, so nothing may have arrived yet.
    // A direct call from the worker would show here.
    QVERIFY(plugin.received.isEmpty());
    QVERIFY(WaitUntil([&] { return plugin.received.size() == 5000; }, 5000));
    QCOMPARE(TargetIDs(plugin.received), Range(1, 5000));
    QCOMPARE(plugin.notifiedOn, QThread::currentThread());
    // The queue starts over once empty.
    EmitFromAnotherThread(plugin, 5001, 2);
    QVERIFY(WaitUntil([&] { return plugin.received.size() == 5002; }, 5000));
    // The first 5000 entries are left over from the first burst, so only the two after them are
    // compared.
    QCOMPARE(TargetIDs(plugin.received).mid(5000), Range(5001, 2));
}

// Events the plug-in holds back wait in the core's queue, not taken in the
// same turn, and come in their order once it takes events again.
void TestPluginInterface::heldEventsWaitForLaterTurns()
{
    CHoldingPlugin plugin;
    EmitFromAnotherThread(plugin, 1, 20);
    // A single pass with 20 events waiting. The hold set by the first must stop the rest from
    // being taken along with it.
    QCoreApplication::processEvents();
    QCOMPARE(plugin.received.size(), 1);
    QVERIFY(WaitUntil([&] { return plugin.received.size() == 20; }, 5000));
    QCOMPARE(TargetIDs(plugin.received), Range(1, 20));
    // Arriving complete and in order is not enough; this also excludes an event delivered between
    // the hold and its release.
    QVERIFY(!plugin.takenWhileHeld);
}

void TestPluginInterface::pausedEventsWaitWithoutBusyTurns()
{
    CPausingPlugin plugin;
    EmitFromAnotherThread(plugin, 1, 10);
    SpinEventLoop();
    // The probe pauses after its second event, so 3 to 10 stay in the queue.
    QCOMPARE(TargetIDs(plugin.received), Range(1, 2));
    // A burst during the pause joins the wait, behind the events taken.
    EmitFromAnotherThread(plugin, 11, 10);
    // Taken after the second burst, so the difference below covers only the time spent waiting.
    const int askedBefore = plugin.asked;
    QElapsedTimer waited;
    waited.start();
    // Keeps the event loop going for 100 ms, long enough for a delivery that posts itself again on
    // every pass to push the count far above the limit.
    while (waited.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QCOMPARE(plugin.received.size(), 2);
    // Asked once per burst or resume, not on every pass of the loop while
    // it waits: a take posted again each pass kept the thread busy.
    QVERIFY2(plugin.asked - askedBefore < 10, qPrintable(QString::number(plugin.asked - askedBefore)));

    plugin.Resume();
    QVERIFY(WaitUntil([&] { return plugin.received.size() == 20; }, 5000));
    // Events 3 to 10 come before 11 to 20, although the second burst arrived during the pause.
    QCOMPARE(TargetIDs(plugin.received), Range(1, 20));
    QVERIFY(!plugin.takenWhilePaused);
    // Delivery goes on as before after the pause.
    EmitFromAnotherThread(plugin, 21, 3);
    QVERIFY(WaitUntil([&] { return plugin.received.size() == 23; }, 5000));
    QCOMPARE(TargetIDs(plugin.received), Range(1, 23));
}

void TestPluginInterface::droppedQueueLeavesDeliveryWorking()
{
    CProbePlugin plugin;
    EmitFromAnotherThread(plugin, 1, 3);
    // As the core stops a plug-in's delivery.
    QCoreApplication::removePostedEvents(&plugin, QEvent::MetaCall);
    // The posted call that would have taken the events has just been removed, so the queue has to
    // forget it as well. Event 4 further down arrives only if a new call is posted for it.
    plugin.DropQueuedEvents();
    SpinEventLoop();
    QVERIFY(plugin.received.isEmpty());
    EmitFromAnotherThread(plugin, 4, 1);
    QVERIFY(WaitUntil([&] { return plugin.received.size() == 1; }, 5000));
    QCOMPARE(plugin.received.first().targetID, 4u);

    // A loop that a handler opens gets the events that follow.
    CLoopingPlugin looping;
    EmitFromAnotherThread(looping, 1, 3);
    QVERIFY(WaitUntil([&] { return looping.received.size() == 3; }, 5000));
    // Reaching three events does not settle it, since they could have come after the nested loop
    // gave up. No timeout means that events 2 and 3 were delivered while the handler of event 1
    // was still running.
    QVERIFY(!looping.timedOut);
    QCOMPARE(TargetIDs(looping.received), Range(1, 3));

    // Stopped by a handler: the events taken with the one it handles go too.
    CStoppingPlugin stopping;
    EmitFromAnotherThread(stopping, 1, 5);
    SpinEventLoop();
    QCOMPARE(TargetIDs(stopping.received), Range(1, 2));
}

void TestPluginInterface::cashierRequestWaitsForLogin()
{
    CProbePlugin plugin;
    CEventRecorder sent(&plugin, SIGNAL(signal_SendEvent(CEvent)));

    plugin.RequestCashierInformation();
    QCOMPARE(sent.TagList(), QStringList({"P2ME/LGND"}));
    // Turning the loop without a login must not release the cashier request; only the login
    // request has gone out so far.
    SpinEventLoop();
    QCOMPARE(sent.Count(), 1);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("alice"));
    QCOMPARE(sent.Count(), 1); // never within the login signal
    // The request follows on a later turn of the event loop, so the test has to wait for it.
    QVERIFY(WaitUntil([&] { return sent.Count() == 2; }, 2000));
    QCOMPARE(sent.TagList().last(), QStringLiteral("P2ME/RQCI"));

    // Logged in already: "LGND" at once, the request on a later turn.
    sent.Clear();
    plugin.RequestCashierInformation();
    QCOMPARE(sent.TagList(), QStringList({"P2ME/LGND"}));
    QVERIFY(WaitUntil([&] { return sent.Count() == 2; }, 2000));
    QCOMPARE(sent.TagList().last(), QStringLiteral("P2ME/RQCI"));
}

// The designer page tests create QWidgets, which need a QApplication; QTEST_MAIN makes one when Qt
// Widgets is part of the build.
QTEST_MAIN(TestPluginInterface)
#include "tst_plugininterface.moc"
