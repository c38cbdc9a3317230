// Feeds sequences of server packets through the event dispatcher into the
// core mediator, as the event thread does: login answers, web-session answers
// with and without a pending request, server messages, cashier and balance
// records, the process blacklist, password-change answers, and packets in the
// groups the dispatcher must refuse. Between them, the client may ask for
// what the server then answers (a web session, a login, the password dialog).
//
// Input: a list of records, each one kind byte, a 16-bit little-endian length
// and that many bytes (a record cut short by the input's end takes what is
// left). Kinds (low three bits):
//   0 a server packet built here: group (index into Groups, else the next
//     four bytes), module id, target id (32), then sub-packets, each a tag
//     (index into Tags, else the next four bytes), a 16-bit length and the
//     payload after the tag
//   1 raw bytes as the connection hands them over
//   2 the client asks for a web session by link id (32)
//   3 the client opens a link that needs a session (the record is its path)
//   4 the client logs in (the record is the user name)
//   5 the change-password dialog opens
// Everything else is one more kind 0.
//
// Checked, besides "no crash": a server packet never makes the core send a
// login request, nor a web-session request (the settings sync that follows a
// first login excepted), nor open a page or browser unless it used up a
// pending session request; no server packet in the groups only the client
// makes reaches a plug-in.
#include "CEvent.h"
#include "CEventDispatcher.h"
#include "CEventThread.h"
#include "CManInTheMiddle.h"
#include "CPacketLayerWrapper.h"
#include "CPluginInterface.h"
#include "CProcessCheckerThread.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "FuzzBoxes.h"
#include "FuzzSupport.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "KivaneRecorder.h"
#include "Pathes.h"
#include "Tags.h"


#include <algorithm>
#include <cstdint>
#include <memory>

using FuzzSupport::Fail;
using FuzzSupport::Pick;

namespace {

constexpr int MaxRecords = 48;

const char* const Groups[] = {"GLOB", "CASH", "LGIN", "SERV", "P2ME", "M2PE", "PKRT", "LOBB", "CONN", "TRNL"};
const char* const Tags[] = {"LGNI", "CINA", "CIN2", "WSID", "WSI2", "PBLK", "CMSG", "RATC", "CBLK", "ABAL",
                            "TPRZ", "TCAN", "PWCO", "PWCF", "PRCH", "LGND", "RWEB", "WEBW", "RQCI", "RSHD",
                            "RSRV", "WLID", "WLNK", "DESI", "SEND", "SCOE", "SCOC", "LGNF", "OPEN"};

// Kind 0: a frame in the packet layer's format, with correct lengths.
QByteArray BuildServerPacket(const QByteArray& record)
{
    CWireReader r(record);
    const QByteArray group = Pick(r, Groups);
    const quint8 moduleId = r.ReadU8();
    const quint32 targetId = r.ReadU32();
    CPacketLayerWrapper packet(group.constData(), moduleId, targetId);
    while (r.IsOk() && !r.AtEnd()) {
        const QByteArray tag = Pick(r, Tags);
        const quint16 length = r.ReadU16();
        const QByteArray payload = tag + r.ReadBytes(std::min<int>(length, r.Remaining()));
        if (!packet.AddPacket(payload))
            break;
    }
    return packet.ToByteArray();
}

// A plug-in that keeps what reaches it.
class CRecordingPlugin : public CPluginInterface
{
public:
    QList<CEvent> received;
    // Connection news; only the core's connection manager makes them, and
    // it never runs here.
    int connectionNews = 0;

    void RegisterForEvents() override {}
    void ReceiveEvent(CEvent e) override { received << e; }
    void ConnectionEstablished(quint16) override { ++connectionNews; }
    void ConnectionStateChanged(EConnectionState::type) override { ++connectionNews; }
    void LoginFailed(QString) override {}
    void Init() override {}
    void Shutdown() override {}
    QString GetName() const override { return QStringLiteral("recorder"); }
    QString GetAuthor() const override { return ExpectedAuthor(); }
    QString GetDescription() const override { return QString(); }
    quint8 GetModuleID() const override { return 2; }
    quint32 GetVersion() const override { return 1; }
    void CreateDesignerPages() override {}
};

struct SFuzzer
{
    std::unique_ptr<CTestInstallation> install;
    CEventDispatcher dispatcher;
    CRecordingPlugin plugin;
    CManInTheMiddle* mediator = nullptr;
    // Payload tags of what the core handed to the connection.
    QList<quint32> sent;

    SFuzzer() : install(new CTestInstallation)
    {
        // No post and no settings sync may leave the machine.
        const QStringList statements{QStringLiteral("UPDATE tbl_config SET COV_cValue = '' WHERE COV_cKey IN "
                                                    "('link_webserver', 'link_settingssync')")};
        if (!install->IsValid() || !TestStores::Exec(Pathes::ConfigDB(), statements, {QVariantList()}) ||
            !TestStores::OpenAll())
            Fail("no test installation", -1);
        // The boxes' windows were a third of an input's time.
        FuzzBoxes::Install();
        CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
        CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
        // Every sound opens an audio device: the handlers run, nothing plays.
        CSettings::GetInstance()->SetSoundsEnabled(false, nullptr, false);

        mediator = CManInTheMiddle::GetInstance();
        // The event thread never runs here: the dispatcher works in this
        // thread, and what the core sends comes back through it.
        QObject::disconnect(mediator, &CManInTheMiddle::signal_AddEvent, mediator->GetEventThread(), nullptr);
        QObject::connect(mediator, &CManInTheMiddle::signal_AddEvent, &dispatcher, &CEventDispatcher::slot_AddEvent,
                         Qt::DirectConnection);
        QObject::connect(&dispatcher, &CEventDispatcher::signal_ManInTheMiddleEvent, mediator,
                         &CManInTheMiddle::slot_ManInTheMiddleEvent, Qt::DirectConnection);
        QObject::connect(&dispatcher, &CEventDispatcher::signal_SendPacket, &dispatcher, [this](QByteArray packet) {
            CPacketLayerWrapper layer(packet);
            while (layer.GetNext())
                sent << CWireReader(layer.GetPayloadData()).ReadTag();
        });
        dispatcher.RegisterPlugin(&plugin);
        for (const char* group : {"M2PE", "P2ME", "PKRT", "GLOB", "CASH", "LOBB"})
            dispatcher.slot_RegisterForEvent(&plugin, QLatin1String(group), QString());
        // The blacklist's checks would scan this machine's processes.
        delete mediator->GetProcessCheckerThread();
    }

    // What one input leaves that the next would see.
    void Tidy()
    {
        FuzzBoxes::DeleteAll();
        // And any box window made past the recorder.
        FuzzSupport::CloseMessageBoxes();
        mediator->ForgetWebSessions();
        mediator->SetEnableHourlyReport(false);
        CUserInfo::GetInstance()->SetLoggedIn(QString());
        KivaneRecorder::Clear();
        plugin.received.clear();
        plugin.connectionNews = 0;
        sent.clear();
    }
};

SFuzzer& Fuzzer()
{
    static SFuzzer s_fuzzer;
    return s_fuzzer;
}

bool IsOpening(const SKivaneRequest& request)
{
    return request.kind == SKivaneRequest::OpenWindow || request.kind == SKivaneRequest::OpenBrowser;
}

void CheckServerRecord(SFuzzer& f, int sentBefore, int opensBefore, int pendingBefore, bool loggedInBefore,
                       int receivedBefore, int record)
{
    const bool firstLogin = !loggedInBefore && CUserInfo::GetInstance()->IsLoggedIn();
    int syncRequests = 0;
    for (int i = sentBefore; i < f.sent.size(); ++i) {
        const quint32 tag = f.sent.at(i);
        if (tag == KvTag("ULLG"))
            Fail("a server packet made the core send a login request", record);
        if (tag == KvTag("RWI2") || (tag == KvTag("RWID") && (!firstLogin || ++syncRequests > 1)))
            Fail("a server packet made the core ask for a web session", record);
    }
    const QVector<SKivaneRequest> requests = KivaneRecorder::Requests();
    const int opens = int(std::count_if(requests.cbegin(), requests.cend(), IsOpening));
    const int used = pendingBefore - f.mediator->PendingWebSessions() + syncRequests;
    if (opens - opensBefore > std::max(used, 0))
        Fail("a server packet opened a page nobody asked for", record);
    for (int i = receivedBefore; i < f.plugin.received.size(); ++i) {
        const CEvent& e = f.plugin.received.at(i);
        if (!e.IsFromServer())
            continue;
        if (e.Tag1() == KvTag("P2ME") || e.Tag1() == KvTag("M2PE"))
            Fail("a server packet in the core's own groups reached a plug-in", record);
    }
    if (f.plugin.connectionNews != 0)
        Fail("a server packet posed as the core's connection news", record);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Q_UNUSED(argc)
    // The installation and the mediator are made once.
    FuzzSupport::Initialize("fuzz_corepackets", *argv, [] {
        CEvent::RegisterMetaType();
        Fuzzer();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SFuzzer& fuzzer = Fuzzer();
    CWireReader input = FuzzSupport::Input(data, size);

    FuzzSupport::SRecord next;
    for (int record = 0; record < MaxRecords && FuzzSupport::NextRecord(input, next); ++record) {
        const quint8 kind = next.kind & 0x07;
        const QByteArray& bytes = next.bytes;

        switch (kind) {
        case 2: fuzzer.mediator->RequestWebSession(bytes.constData(), bytes.size()); continue;
        case 3:
            fuzzer.mediator->OpenWebLink(QStringLiteral("http://127.0.0.1/%SESSION%/") +
                                         QString::fromLatin1(bytes.left(64).toHex()));
            continue;
        case 4: fuzzer.mediator->RequestLogin(QString::fromLatin1(bytes.left(20).toHex()), QStringLiteral("hash")); continue;
        case 5: fuzzer.mediator->ShowChangePasswordDialog(QStringLiteral("question")); continue;
        default: break;
        }

        const QVector<SKivaneRequest> requests = KivaneRecorder::Requests();
        const int opensBefore = int(std::count_if(requests.cbegin(), requests.cend(), IsOpening));
        const int sentBefore = fuzzer.sent.size();
        const int pendingBefore = fuzzer.mediator->PendingWebSessions();
        const bool loggedInBefore = CUserInfo::GetInstance()->IsLoggedIn();
        const int receivedBefore = fuzzer.plugin.received.size();
        fuzzer.dispatcher.slot_SocketHasData(kind == 1 ? bytes : BuildServerPacket(bytes));
        CheckServerRecord(fuzzer, sentBefore, opensBefore, pendingBefore, loggedInBefore, receivedBefore, record);
    }
    fuzzer.Tidy();
    return 0;
}
