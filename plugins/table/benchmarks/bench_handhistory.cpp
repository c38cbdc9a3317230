// The hand history's costs on the GUI thread: one own hand written (its text
// appended to the day's file, its row queued), a batch of 50 rows in one
// transaction, the reload of 50 stored rows when a table's model is made,
// and the window stepping through hands of all seven games, each step a new
// replay (model, engine, table information, scene), with and without
// painting the window. Last, the two look-ups of a large store, with and
// without its index on user and game id: the saver's search for the row of a
// hand, and the reload of a table's recent hands.

#include "CCasinoInfo.h"
#include "CDynamicWidget.h"
#include "CHandHistoryDB.h"
#include "CHandHistoryModel.h"
#include "CHandHistoryReader.h"
#include "CHandHistorySaver.h"
#include "CHandHistoryWindowController.h"
#include "CHandHistoryWindowViewController.h"
#include "CCasinoTime.h"
#include "CUserInfo.h"
#include "HandHistoryRecords.h"
#include "SignalHelpers.h"
#include "TableBenchmark.h"

#include <QTemporaryDir>
#include <QWidget>

#include <cstring>

namespace {

constexpr quint32 TableID = 4711;
constexpr quint32 Now = 1800000000;
const char* const GameCodes[] = {"HOLD", "OMNM", "7CNM", "BADU", "7CHO", "2TO7", "5CAR"};

CHandHistoryModel::SHandHistoryInfo Hand(quint32 gameId)
{
    CHandHistoryModel::SHandHistoryInfo hand{HandHistoryRecords::MakeRecord(gameId, TableID), QString(), Now, true};
    for (int line = 0; line < 30; ++line)
        hand.text += QStringLiteral("Seat %1: alice bets 1,200 [ As Kd ] and the dealer says so\n").arg(line);
    return hand;
}

void ClearStore()
{
    CHandHistoryDB::GetInstance()->Exec(QStringLiteral("DELETE FROM ") + CHandHistoryDB::strTableName);
}

void BM_SaveOneHand(benchmark::State& state)
{
    CHandHistorySaver* saver = CHandHistorySaver::GetInstance();
    quint32 id = 1;
    for (auto _ : state) {
        saver->Save(Hand(id++));
        if (saver->GetQueuedCount() >= 1000) {
            state.PauseTiming();
            saver->SaveHandHistorys();
            state.ResumeTiming();
        }
    }
    saver->SaveHandHistorys();
    ClearStore();
}
BENCHMARK(BM_SaveOneHand)->Unit(benchmark::kMicrosecond);

void BM_BatchOf50(benchmark::State& state)
{
    CHandHistorySaver* saver = CHandHistorySaver::GetInstance();
    quint32 id = 1;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 50; ++i)
            saver->Save(Hand(id++));
        state.ResumeTiming();
        saver->SaveHandHistorys();
    }
    ClearStore();
}
BENCHMARK(BM_BatchOf50)->Unit(benchmark::kMillisecond);

void BM_Reload50(benchmark::State& state)
{
    CHandHistorySaver* saver = CHandHistorySaver::GetInstance();
    for (quint32 id = 1; id <= 50; ++id)
        saver->Save(Hand(id));
    saver->SaveHandHistorys();
    for (auto _ : state) {
        CHandHistoryModel* model = CHandHistoryModel::GetInstance(TableID);
        if (model->GetCount() != 50) {
            state.SkipWithError("not every stored hand came back");
            break;
        }
        state.PauseTiming();
        CHandHistoryModel::DestroyInstance(TableID);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    ClearStore();
}
BENCHMARK(BM_Reload50)->Unit(benchmark::kMillisecond);

void BM_ReplayStep(benchmark::State& state)
{
    const bool painted = state.range(0) != 0;
    CHandHistoryModel* model = CHandHistoryModel::GetInstance(TableID);
    CHandHistoryWindowController* window = CHandHistoryWindowController::GetInstance(TableID);
    QWidget* shown = window->GetWindowView()->GetDynamicWidget()->window();
    quint32 id = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // A store of 1,000 hands of all seven games, one after another.
        CHandHistoryModel::SHandHistoryGame record = HandHistoryRecords::MakeRecord(id, TableID);
        std::memcpy(record.gameCode, GameCodes[id % 7], 4);
        for (auto& seat : record.seats) {
            for (int card = 2; card < 7; ++card)
                seat.cards[card] = 255;
        }
        model->AppendHistory(record, Hand(id).text, 0, false);
        state.ResumeTiming();
        window->ShowGameID(id);
        if (painted)
            shown->repaint();
        else
            shown->hide();
        id = id % 1000 + 1;
    }
    CHandHistoryWindowController::DestroyInstance(TableID);
    CHandHistoryModel::DestroyInstance(TableID);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ReplayStep)->Arg(0)->Arg(1)->ArgName("painted")->Unit(benchmark::kMillisecond);

// A store as a year of play leaves it: two users, hands at 20 tables, all
// but the last 50 hands older than the reload's ten minutes.
constexpr quint32 LargeStoreHands = 10000;

bool FillLargeStore()
{
    CHandHistoryDB* store = CHandHistoryDB::GetInstance();
    const QString data = QString::fromLatin1(CHandHistoryReader::ToBytes(Hand(1).record).toBase64());
    const QString text = Hand(1).text;
    if (!store->StartTransaction())
        return false;
    bool ok = true;
    for (quint32 id = 1; ok && id <= LargeStoreHands; ++id) {
        const quint32 start = id > LargeStoreHands - 50 ? Now - 100 : Now - 86400 + id;
        ok = store->Exec(QStringLiteral("INSERT INTO ") + CHandHistoryDB::strTableName +
                             QStringLiteral(" (PHH_cUser, PHH_iGameID, PHH_iTableID, PHH_iTimestamp, "
                                            "PHH_iHistoryVersion, PHH_cHistoryText, PHH_cHistoryData) "
                                            "VALUES (?, ?, ?, ?, '1', ?, ?)"),
                         {id % 2 ? QStringLiteral("alice") : QStringLiteral("bob"), id, TableID + id % 20, start,
                          text, data});
    }
    return store->EndTransaction(ok) && ok;
}

bool SetIndexed(bool indexed)
{
    CHandHistoryDB* store = CHandHistoryDB::GetInstance();
    return indexed ? store->CreateIndexUserGame()
                   : store->Exec(QStringLiteral("DROP INDEX IF EXISTS ") + CHandHistoryDB::strIndexUserGame);
}

void BM_LargeStoreRowLookup(benchmark::State& state)
{
    const bool indexed = state.range(0) != 0;
    CHandHistoryDB* store = CHandHistoryDB::GetInstance();
    if (!FillLargeStore() || !SetIndexed(indexed))
        return state.SkipWithError("store not filled");
    quint32 id = 1;
    for (auto _ : state) {
        // What InsertOrUpdate asks before it writes a hand's row.
        CLocalDB::Row row;
        const bool found = store->SelectOne(row, CHandHistoryDB::strTableName, {QStringLiteral("PHH_iID")},
                                            {{QStringLiteral("PHH_cUser"), QStringLiteral("alice")},
                                             {QStringLiteral("PHH_iGameID"), QString::number(id)}});
        if (!found) {
            state.SkipWithError("stored row not found");
            break;
        }
        id = (id + 7918) % LargeStoreHands | 1;
    }
    SetIndexed(true);
    ClearStore();
}
BENCHMARK(BM_LargeStoreRowLookup)->Arg(0)->Arg(1)->ArgName("indexed")->Unit(benchmark::kMicrosecond);

void BM_LargeStoreReload(benchmark::State& state)
{
    const bool indexed = state.range(0) != 0;
    if (!FillLargeStore() || !SetIndexed(indexed))
        return state.SkipWithError("store not filled");
    // Of alice's last 50 hands, those at one table.
    const quint32 table = TableID + (LargeStoreHands - 1) % 20;
    for (auto _ : state) {
        const QList<QHash<QString, QVariant>> rows = CHandHistoryModel::LoadHandHistory(table);
        if (rows.isEmpty()) {
            state.SkipWithError("no recent hand came back");
            break;
        }
        benchmark::DoNotOptimize(rows.size());
    }
    SetIndexed(true);
    ClearStore();
}
BENCHMARK(BM_LargeStoreReload)->Arg(0)->Arg(1)->ArgName("indexed")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    return RunTableBenchmarks(argc, argv, [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
        CCasinoTime::GetInstance()->SetTicking(false);
        CCasinoTime::GetInstance()->SetTimeUTCServer(Now);
        CSettings::GetInstance()->SetSaveHandHistory(true, nullptr, false);
        CCasinoInfo::GetInstance()->InitPersonalDirPath();
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("alice"));
    });
}
