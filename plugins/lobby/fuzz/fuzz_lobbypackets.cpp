// Feeds the lobby's server packets to the lobby's readers: the client texts
// ("TTXT"), the quick-seat failure ("TQSF"), the web-session answer ("WSI2")
// and the selected table's lists and replies ("PWLS", "JWLR", "LWLR").
// Whatever the packet, nothing may read out of bounds, no link may come out
// that was not asked for, and a table model may hold no more entries than a
// table has seats and the packet names waiting players.
//
// Input: one byte choosing the reader, then the payload.
#include "CLobbyDataController.h"
#include "CLobbyListDB.h"
#include "CLobbyPacketController.h"
#include "CMessageBox.h"
#include "CTableWidgetModel.h"
#include "CWebSessionHandler.h"
#include "LobbyListRecords.h"
#include "TableMainInfo.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr quint32 Table = 0x0100;
const QString AskedLink = QStringLiteral("http://lobby.test/?s=%SESSION%");

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_lobbypackets: %s\n", what);
    std::abort();
}

CLobbyDataController* g_pData = nullptr;
CLobbyPacketController* g_pPackets = nullptr;
int g_iFinished = 0;

void Prepare()
{
    static bool s_bDone = false;
    if (s_bDone)
        return;
    s_bDone = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_lobbypackets";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false\n*.info=false\n*.debug=false"));

    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir root(base + QStringLiteral("/fuzz_lobbypackets-XXXXXX"));
    if (!root.isValid() || !QDir(root.path()).mkpath(QStringLiteral("Contents/Client")) ||
        !QDir(root.path()).mkpath(QStringLiteral("Contents/Tmp")) ||
        !QDir(root.path()).mkpath(QStringLiteral("Contents/Resources")) ||
        !QDir::setCurrent(root.path() + QStringLiteral("/Contents/Client")))
        Fail("no installation tree");
    if (!CLobbyListDB::GetInstance()->Init())
        Fail("the lobby list store does not open");
    _LL_TABLE_MAIN_INFO info;
    info.ulID = Table;
    info.strName = QStringLiteral("Fuzz");
    std::memcpy(info.szGameType, "HOLD", 4);
    info.cMoneyType = 'R';
    info.ucMaxPlayers = 6;
    if (!TableMainInfo::UpdateTableMainInfo(info))
        Fail("the table's main information is not stored");

    g_pData = new CLobbyDataController;
    g_pPackets = new CLobbyPacketController;
    QObject::connect(CWebSessionHandler::GetInstance(), &CWebSessionHandler::signal_ProcessWebSession,
                     [](const QString& link, quint32) {
                         if (!link.startsWith(QLatin1String("http://lobby.test/?s=")))
                             Fail("a link came out that was not asked for");
                         ++g_iFinished;
                     });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    Prepare();
    if (uSize < 1 || uSize > 64 * 1024)
        return 0;
    const QByteArray data(reinterpret_cast<const char*>(pData) + 1, int(uSize - 1));
    CTableWidgetModel* pModel = g_pData->GetTableWidgetModel();
    switch (pData[0] % 5) {
    case 0: g_pPackets->ProcessClientTexts(data); break;
    case 1: g_pPackets->ProcessTakeQuickSeatFailed(data); break;
    case 2: {
        CWebSessionHandler* pHandler = CWebSessionHandler::GetInstance();
        pHandler->RequestWebSessionForLink(AskedLink, 12);
        const int before = g_iFinished;
        CEvent e("LGIN", "WSI2", 1, 12, data);
        pHandler->ProcessWebSessionID2(e);
        if (g_iFinished - before > 1)
            Fail("one request was answered twice");
        break;
    }
    default: {
        if (pModel->GetID() != Table)
            pModel->SetID(Table);
        const char* tags[] = {"PWLS", "JWLR", "LWLR"};
        CEvent e("GLOB", tags[pData[0] % 3], 1, 0, data);
        pModel->ProcessEvent(e);
        if (pModel->GetPlayingPlayers().size() > CTableWidgetModel::MaxSeats)
            Fail("more seats than a table has");
        if (pModel->GetWaitingPlayers().size() > 255)
            Fail("more waiting players than a packet names");
        break;
    }
    }
    // The boxes of refusals and failures go at once, with their windows.
    qDeleteAll(g_pPackets->findChildren<CMessageBox*>(QString(), Qt::FindDirectChildrenOnly));
    qDeleteAll(pModel->findChildren<CMessageBox*>(QString(), Qt::FindDirectChildrenOnly));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
