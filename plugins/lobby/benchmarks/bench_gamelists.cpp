// The table list at lobby size: a transfer of 10,000 tables with its 200
// main-information replies (cold cache, then warm), against filling a plain
// QStandardItemModel; one change of a row on a sorted and filtered list; and
// filtering the whole list again. The tournament list: a transfer of 5,000
// tournaments with their replies, and sorting it by date with the
// tournaments in late registration first.
#include "CFilterModel.h"
#include "CGameListTables.h"
#include "CGameListTournaments.h"
#include "CGameListsController.h"
#include "CListModel.h"
#include "CLobbyListDB.h"
#include "CSortListModel.h"
#include "CTableItem.h"
#include "CTournamentItem.h"
#include "CWireWriter.h"
#include "TableListBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

namespace {
// The benchmarks pick rows with (n * 7919) % Count. 7919 is a prime that does not divide 10,000,
// so the first 10,000 steps reach 10,000 different rows; a new count should not be a multiple of
// it.
constexpr quint32 Count = 10000;
constexpr quint32 FirstID = 100000;

using TableListBench::Prepare;

// Each call begins with a list begin, so it can be repeated on a list that is already filled.
void Transfer(CGameListTables& list)
{
    TableListBench::Transfer(list, FirstID, Count);
}

// Every pass empties the stored table records outside the timing, so none are left over from the
// pass before. The list itself is kept: from the second pass on, the timed transfer also includes
// the list begin on a filled list.
void BM_TransferColdCache(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    CGameListTables list(LobbyGameList::LISTTYPE_RINGGAMES);
    for (auto _ : state) {
        state.PauseTiming();
        CLobbyListDB::GetInstance()->Delete(CLobbyListDB::strTableNameTable, {});
        state.ResumeTiming();
        Transfer(list);
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

void BM_TransferWarmCache(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    CGameListTables list(LobbyGameList::LISTTYPE_RINGGAMES);
    // Untimed first transfer, so that the timed ones find the main information already stored.
    Transfer(list);
    for (auto _ : state)
        Transfer(list);
    state.SetItemsProcessed(state.iterations() * Count);
}

// The yardstick for the transfers, with the same number of rows but no packets and no
// installation. The model is local to the pass, so destroying it with all its items is timed too.
void BM_FillStandardItemModel(benchmark::State& state)
{
    for (auto _ : state) {
        QStandardItemModel model(0, CTableItem::ColumnCount);
        for (quint32 id = FirstID; id < FirstID + Count; ++id) {
            QList<QStandardItem*> row;
            for (int c = 0; c < CTableItem::ColumnCount; ++c)
                row << new QStandardItem(QString::number(id + quint32(c)));
            // The model takes ownership of the items, which is why nothing deletes them here.
            model.appendRow(row);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

// Apart, so that an instruction count can be taken of the changes alone
// (valgrind --tool=callgrind --toggle-collect='*ApplyOneChange*').
__attribute__((noinline)) void ApplyOneChange(CGameListTables& list, quint32 id, quint8 players)
{
    list.ProcessListCachingPacket(TableListBench::PlayersChange(id, players));
}

void BM_OneChangeSortedFiltered(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    CGameListTables list(LobbyGameList::LISTTYPE_RINGGAMES);
    // The proxy is attached, sorted and filtered before the transfer, so the rows arrive in a list
    // that is already being watched.
    CSortListModel proxy(list.GetModel(), nullptr);
    proxy.sort(CTableItem::ColPlayers, Qt::AscendingOrder);
    CFilterModel::GetInstance()->qmlsetRGHideEmpty(true);
    Transfer(list);
    // Read after the transfer, so that the comparisons made while loading are not counted as part
    // of the changes.
    const quint64 before = proxy.LessThanCount();
    quint32 n = 0;
    for (auto _ : state) {
        // Scatters the changes over the list: steps 0, 1 and 2 give the offsets 0, 7919 and 5838
        // (15838 % 10000).
        const quint32 id = FirstID + (n * 7919) % Count;
        ++n;
        // n has already been advanced, so the first change sets 1 player. Every tenth sets 0,
        // which the filter for empty tables hides, so changes also move rows in and out of the
        // shown list.
        ApplyOneChange(list, id, quint8(n % 10));
    }
    state.counters["lessThan/change"] =
        benchmark::Counter(double(proxy.LessThanCount() - before) / double(std::max<quint32>(n, 1)));
    state.counters["shown"] = proxy.rowCount();
    // The filter is a singleton that outlives this benchmark; left on, it would hide empty tables
    // from the ones that run later.
    CFilterModel::GetInstance()->qmlsetRGHideEmpty(false);
}

// A wave of 1,000 closing tables on the sorted and filtered list of 10,000:
// the records as they come, then the turn of the event loop they end.
void BM_CloseWaveSortedFiltered(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    CGameListTables list(LobbyGameList::LISTTYPE_RINGGAMES);
    CSortListModel proxy(list.GetModel(), nullptr);
    proxy.sort(CTableItem::ColPlayers, Qt::AscendingOrder);
    for (auto _ : state) {
        state.PauseTiming();
        // Lists the closed tables again before each wave, and the event turn below handles pending
        // events outside the timing.
        Transfer(list);
        QCoreApplication::processEvents();
        QList<QByteArray> closing;
        // The records are built ahead, so the timing covers handling them and not writing them.
        // The 1,000 ids are all different.
        for (quint32 i = 0; i < 1000; ++i) {
            closing << CWireWriter()
                           .WriteTag("TDE6")
                           .WriteU32(FirstID + (i * 7919) % Count)
                           .WriteU16(0x2000) // the list state alone
                           .WriteU8(0)
                           .Data();
        }
        state.ResumeTiming();
        for (const QByteArray& record : qAsConst(closing))
            list.ProcessListCachingPacket(record);
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["rows"] = list.GetModel()->rowCount();
        state.ResumeTiming();
    }
}

// A new transfer's start on the sorted list of 10,000 (the list after the
// login replaces the one before it): the "LDEL" itself, and the longest
// turn of the event loop after it until the old rows are gone.
void BM_NewTransferClear(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    CGameListTables list(LobbyGameList::LISTTYPE_RINGGAMES);
    CSortListModel proxy(list.GetModel(), nullptr);
    proxy.sort(CTableItem::ColPlayers, Qt::AscendingOrder);
    // Kept across all passes: the counter shows the worst single turn, not an average.
    double longestTurnMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Transfer(list);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        list.ProcessListCachingPacket("LDELTDE6");
        state.PauseTiming();
        QElapsedTimer turn;
        // Follows the clean-up over 100 turns, timing each with its own clock while the
        // benchmark's is paused. The benchmark's time is therefore that of the list begin alone.
        for (int n = 0; n < 100; ++n) {
            turn.start();
            // Deferred deletions have to be sent explicitly, because processEvents() does not
            // deliver them while no event loop is running.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            longestTurnMs = std::max(longestTurnMs, turn.nsecsElapsed() / 1e6);
        }
        state.ResumeTiming();
    }
    state.counters["longest later turn ms"] = longestTurnMs;
}

void BM_RefilterTenThousand(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    CGameListTables list(LobbyGameList::LISTTYPE_RINGGAMES);
    CSortListModel proxy(list.GetModel(), nullptr);
    proxy.sort(CTableItem::ColPlayers, Qt::AscendingOrder);
    Transfer(list);
    bool hide = false;
    for (auto _ : state) {
        // Switches the filter on every pass, so that the set of accepted rows differs from the one
        // before. The first pass hides the empty tables.
        hide = !hide;
        // Writes the field directly and leaves it to invalidate() below to request the new
        // filtering and sorting.
        CFilterModel::GetInstance()->m_RinggameFilter.hideEmpty = hide ? 1 : 0;
        proxy.invalidate();
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

constexpr quint32 TournamentCount = 5000;

QByteArray Tournament(quint32 id)
{
    // Every eighth in late registration, the rest registering or running.
    const quint8 status = id % 8 == 0 ? 22 : (id % 3 == 0 ? 4 : 2);
    // With id 100000 the status is 22 (divisible by 8), with 100001 it is 2 and with 100002 it is
    // 4 (divisible by 3). The value taken modulo 86400 scatters the records: id 100000 gives
    // 791900000 % 86400 = 44000, so 2000044000 is written. The product stays within 32 bits for
    // the ids used here.
    return CWireWriter()
        .WriteTag("TRN6")
        .WriteU32(id)
        .WriteU16(0x0331)
        .WriteU32(1)
        .WriteU32(2000000000 + (id * 7919) % 86400)
        .WriteU32(1999000000)
        .WriteU32(id % 500)
        .WriteU8(status)
        .Data();
}

QByteArray TournamentReply(quint32 first, quint32 n)
{
    CWireWriter w;
    // The number of entries is a single byte, so one reply can hold at most 255.
    w.WriteTag("TRD6").WriteU8(quint8(n));
    for (quint32 id = first; id < first + n; ++id) {
        w.WriteU32(id).WriteU32(1).WriteUtf8Fixed(QStringLiteral("Tournament %1").arg(id), 75).WriteBytes("HOLD", 4);
        w.WriteU8('N').WriteU8('R').WriteU32(1000).WriteU32(100).WriteU64(id % 5 == 0 ? 0x28000 : 0);
    }
    return w.Data();
}

// List begin, one record per tournament, list end, then the replies in batches of 50. The last
// batch is not shortened, so TournamentCount must stay a multiple of 50; 5,000 gives exactly 100
// replies.
void TournamentTransfer(CGameListTournaments& list)
{
    list.ProcessListCachingPacket("LDELTRN6");
    for (quint32 id = FirstID; id < FirstID + TournamentCount; ++id)
        list.ProcessListCachingPacket(Tournament(id));
    list.ProcessListCachingPacket("LENDTRN6");
    for (quint32 first = FirstID; first < FirstID + TournamentCount; first += 50)
        list.ProcessListCachingPacket(TournamentReply(first, 50));
}

void BM_TournamentTransfer(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    CGameListTournaments list;
    for (auto _ : state) {
        state.PauseTiming();
        // Clears the stored tournaments untimed, so that each pass starts without the records of
        // the last.
        CLobbyListDB::GetInstance()->Delete(CLobbyListDB::strTableNameTourn, {});
        state.ResumeTiming();
        TournamentTransfer(list);
    }
    state.SetItemsProcessed(state.iterations() * TournamentCount);
}

void BM_TournamentsByDate(benchmark::State& state)
{
    if (!Prepare())
        return state.SkipWithError("no installation");
    CGameListTournaments list;
    CSortListModel proxy(list.GetModel(), nullptr);
    TournamentTransfer(list);
    bool ascending = false;
    quint64 comparisons = 0;
    for (auto _ : state) {
        // Turns the order round on every pass, since sorting again by the same column and order
        // could leave nothing to do.
        ascending = !ascending;
        // The difference is taken around each sort and added up, so comparisons from the transfer
        // stay out of the average.
        const quint64 before = proxy.LessThanCount();
        proxy.sort(CTournamentItem::ColDate, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        comparisons += proxy.LessThanCount() - before;
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    state.counters["lessThan/sort"] = benchmark::Counter(double(comparisons) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * TournamentCount);
}
} // namespace

// Three fixed passes, as each one also runs costly untimed preparation; benchmarks without a fixed
// count let the library choose one.
BENCHMARK(BM_TransferColdCache)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TransferWarmCache)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FillStandardItemModel)->Unit(benchmark::kMillisecond);
// A fixed count: which rows move, and so the comparisons per change, depend on it.
BENCHMARK(BM_OneChangeSortedFiltered)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_CloseWaveSortedFiltered)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NewTransferClear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefilterTenThousand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TournamentTransfer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TournamentsByDate)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Has to be set before the QApplication is constructed, which is when Qt loads its platform
    // plugin. With "offscreen" no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The singletons are taken down while the application object still exists. The deferred
    // deletions are sent last, since no event loop runs afterwards to deliver them.
    CGameListsController::DestroyInstance();
    CFilterModel::DestroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
