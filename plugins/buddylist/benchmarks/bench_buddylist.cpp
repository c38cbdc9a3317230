#include "CBuddyController.h"
#include "CBuddyListController.h"
#include "CBuddyListInterface.h"
#include "CBuddyListViewController.h"
#include "CBuddyViewController.h"
#include "CDynamicWidget.h"
#include "CPlayerLists.h"
#include "CPlayerModel.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "TestPacket.h"
#include "Themes.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

// The buddy list at the size of a long-time player's: 1,000 buddies, every
// one an entry in the window.
namespace {

constexpr int Buddies = 1000;

std::unique_ptr<CTestInstallation> g_pInstall;
std::unique_ptr<CBuddyListInterface> g_pPlugin;
int g_iSent = 0;

void Flush()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString Nick(int i)
{
    return QStringLiteral("buddy%1").arg(i);
}

void FillBuddies(int count)
{
    CPlayerLists* pLists = CPlayerLists::GetInstance();
    pLists->ResetBuddyList();
    for (int i = 0; i < count; ++i) {
        CPlayerModel* pModel = pLists->GetPlayerModel(Nick(i));
        pModel->SetBuddy(true);
        pModel->SetOnline(i % 3 == 0);
        pModel->SetRating(quint8(i % 6));
        pLists->AddToBuddyList(pModel);
    }
}

void CloseWindow()
{
    delete g_pPlugin->GetBuddyListController();
    Flush();
}

// What opening left for the event loop (the views' first layouts, queued
// shows) done, as the client's loop does before the next packet comes: Qt
// scans its queues of pending events and timers on every post and stop.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        Flush();
    }
}

// The window, shown with an entry for every buddy of the player's lists,
// then made again as the list's reply does. The loop turns in between, as
// the client's does before the reply comes: without it every widget of the
// first entries would still have posted events when it goes, and each such
// deletion scans Qt's whole queue.
CBuddyListController* OpenWindow()
{
    g_pPlugin->OpenBuddyList(nullptr);
    Flush();
    Settle();
    CBuddyListController* pWindow = g_pPlugin->GetBuddyListController();
    if (pWindow)
        emit pWindow->signal_RefreshBuddyList();
    QApplication::processEvents();
    return pWindow;
}

void Receive(const QByteArray& payload)
{
    CEvent e("BLST", "", 0, 0, payload);
    e.SetTag2(QString::fromLatin1(payload.left(4)));
    e.origin = EEventOrigin::Server;
    g_pPlugin->ReceiveEvent(e);
}

// The heap in use: what the window holds while it is open. (The resident
// size only grows, so after the first opening it showed the reuse of freed
// memory rather than the entries'.) Benchmarks are release builds, where
// glibc's figures are the whole heap.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The window opened with 1,000 buddies and shown with all their entries.
void BM_ShowThousandBuddies(benchmark::State& state)
{
    FillBuddies(Buddies);
    int entries = 0;
    size_t perEntry = 0;
    int sent = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        const int sentBefore = g_iSent;
        CBuddyListController* pWindow = OpenWindow();
        QApplication::processEvents();
        state.PauseTiming();
        entries = pWindow->GetBuddyListView()->EntryOrder().size();
        const size_t after = HeapInUse();
        perEntry = (after > before ? after - before : 0) / size_t(qMax(entries, 1));
        sent = g_iSent - sentBefore;
        CloseWindow();
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
    state.counters["bytes_per_entry"] = double(perEntry);
    state.counters["events_sent_at_opening"] = sent;
}
BENCHMARK(BM_ShowThousandBuddies)->Unit(benchmark::kMillisecond)->Iterations(1);

// A list reply of 255 records applied to an open window.
void BM_ListOf255(benchmark::State& state)
{
    FillBuddies(0);
    OpenWindow();
    Bytes list;
    list.Tag("BLST").Tag("OKAY").U8(255);
    for (int i = 0; i < 255; ++i)
        list.U32(0).Latin1(Nick(i).toLatin1(), 12).U8(i % 2).U8(0).U32(0).U8(quint8(i % 6)).U32(0);
    const QByteArray payload = list;
    for (auto _ : state) {
        Receive(payload);
        Flush();
    }
    CloseWindow();
}
BENCHMARK(BM_ListOf255)->Unit(benchmark::kMillisecond)->Iterations(1);

// One per-buddy reply routed to its entry among 1,000 (or as many as the
// argument says: the look-up is by nickname). The entry is the last one
// whose closed line is made (the list's last has none until it is scrolled
// to), below the window's sight: the reply swaps its buttons, and the
// window's repaint, once for any number of replies, is not counted.
void BM_RoutedReply(benchmark::State& state)
{
    const int buddies = int(state.range(0));
    FillBuddies(buddies);
    CBuddyListController* pWindow = OpenWindow();
    int target = 0;
    for (int i = 0; i < buddies; ++i) {
        CBuddyController* pEntry = pWindow->GetBuddyListView()->GetEntry(Nick(i));
        if (pEntry && pEntry->GetBuddyView() && pEntry->GetBuddyView()->IsClosedLineMade())
            target = i;
    }
    state.counters["entry"] = target;
    const QByteArray block = Bytes().Tag("BBLK").Latin1(Nick(target).toLatin1(), 12).Tag("OKAY");
    const QByteArray unblock = Bytes().Tag("BUBL").Latin1(Nick(target).toLatin1(), 12).Tag("OKAY");
    Settle();
    bool flip = false;
    for (auto _ : state) {
        Receive(flip ? unblock : block);
        // The layout requests the swapped buttons posted belong to the reply.
        QCoreApplication::sendPostedEvents();
        flip = !flip;
    }
    CloseWindow();
}
BENCHMARK(BM_RoutedReply)->Unit(benchmark::kMicrosecond)->Arg(Buddies)->Arg(50);

// An open entry's answer of 255 tables and 255 tournaments.
void BM_TablesOf255And255(benchmark::State& state)
{
    FillBuddies(1);
    CBuddyListController* pWindow = OpenWindow();
    CBuddyController* pEntry = pWindow->GetBuddyListView()->GetEntry(Nick(0));
    pEntry->slot_PushButtonClicked(QStringLiteral("PB_Expand"));
    Bytes reply;
    reply.Tag("BTTL").Latin1(Nick(0).toLatin1(), 12).Tag("OKAY").U8(255).U8(255);
    for (int i = 0; i < 255; ++i)
        reply.U32(quint32(i)).Latin1("Table " + QByteArray::number(i), 20).Latin1("HOLD", 4).U8('N').U8('R')
            .U32(50).U32(100).U32(0).U8(3).U8(6).U8(0);
    for (int i = 0; i < 255; ++i)
        reply.U32(quint32(i)).Latin1("Tournament " + QByteArray::number(i), 30).Latin1("OMAH", 4).U8('P').U8('R')
            .U32(1000).U32(100).U8(4).U8(0).U8(50).U8(0);
    const QByteArray payload = reply;
    for (auto _ : state) {
        Receive(payload);
        QApplication::processEvents();
        Flush();
    }
    CloseWindow();
}
BENCHMARK(BM_TablesOf255And255)->Unit(benchmark::kMillisecond)->Iterations(5);

// Where an entry's time goes: its form alone (parsed, built and styled)
// against the whole entry with its lists, notes editor and requests.
void BM_EntryFormOnly(benchmark::State& state)
{
    for (auto _ : state) {
        auto* pView = new CBuddyViewController(QStringLiteral("buddy0"), nullptr);
        pView->Init();
        delete pView;
        Flush();
    }
}
BENCHMARK(BM_EntryFormOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WholeEntry(benchmark::State& state)
{
    QWidget host;
    for (auto _ : state) {
        delete new CBuddyController(&host, QStringLiteral("buddy0"));
        Flush();
    }
}
BENCHMARK(BM_WholeEntry)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CEvent::RegisterMetaType();
    g_pInstall = TestStores::OpenEnglishInstallation();
    if (!g_pInstall)
        return 1;
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("bench"));
    g_pPlugin.reset(new CBuddyListInterface);
    g_pPlugin->Init();
    QObject::connect(g_pPlugin.get(), &CPluginInterfaceFunctions::signal_SendEvent, [](CEvent) { ++g_iSent; });
    // The client starts its general theme long before anyone opens the
    // buddy list; started here by the first window, its switch to the stored
    // theme would land on the next turn of the loop, inside the first
    // measurement, and rebuild that window and all its entries.
    Themes::General();
    QApplication::processEvents();
    Flush();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_pPlugin->Shutdown();
    g_pPlugin.reset();
    Flush();
    g_pInstall.reset();
    return 0;
}
