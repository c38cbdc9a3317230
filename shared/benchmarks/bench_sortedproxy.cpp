// One changed row of a sorted and filtered 10,000-row list: our sorted proxy
// against QSortFilterProxyModel with the same comparison and filter. The
// source is a plain item model, so the figures are the proxies' own cost.
#include "CSortedProxyModel.h"

#include <QCoreApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>
#include <type_traits>

namespace {
constexpr int Rows = 10000;
constexpr int PassRole = Qt::UserRole + 1;

bool Passes(const QAbstractItemModel* source, int row)
{
    return source->index(row, 0).data(PassRole).toBool();
}

bool RankLess(const QModelIndex& left, const QModelIndex& right)
{
    return left.data().toInt() < right.data().toInt();
}

class OwnProxy : public CSortedProxyModel
{
public:
    mutable quint64 m_uComparisons = 0;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex&) const override { return Passes(sourceModel(), sourceRow); }
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        ++m_uComparisons;
        return RankLess(left, right);
    }
};

class QtProxy : public QSortFilterProxyModel
{
public:
    mutable quint64 m_uComparisons = 0;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex&) const override { return Passes(sourceModel(), sourceRow); }
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        ++m_uComparisons;
        return RankLess(left, right);
    }
};

// Ten ranks, every tenth row filtered out, as an empty-table filter does.
void Fill(QStandardItemModel& source)
{
    for (int row = 0; row < Rows; ++row) {
        auto* id = new QStandardItem(QString::number(row));
        id->setData(row % 10 != 0, PassRole);
        auto* rank = new QStandardItem;
        rank->setData(row % 10, Qt::DisplayRole);
        source.appendRow({id, rank});
    }
}

template <class Proxy>
void OneChange(benchmark::State& state)
{
    QStandardItemModel source(0, 2);
    Fill(source);
    Proxy proxy;
    if constexpr (std::is_same_v<Proxy, QtProxy>)
        proxy.setDynamicSortFilter(true);
    proxy.setSourceModel(&source);
    proxy.sort(1, Qt::DescendingOrder);
    const quint64 before = proxy.m_uComparisons;
    quint32 n = 0;
    for (auto _ : state) {
        const int row = int((n * 7919u) % Rows);
        ++n;
        source.item(row, 1)->setData(int(n % 10), Qt::DisplayRole);
    }
    state.counters["comparisons/change"] =
        benchmark::Counter(double(proxy.m_uComparisons - before) / double(std::max<quint32>(n, 1)));
    state.counters["shown"] = proxy.rowCount();
}

void BM_OneChangeSortedProxy(benchmark::State& state)
{
    OneChange<OwnProxy>(state);
}

void BM_OneChangeQSortFilterProxyModel(benchmark::State& state)
{
    OneChange<QtProxy>(state);
}
} // namespace

// A fixed count: which rows move depends on it.
BENCHMARK(BM_OneChangeSortedProxy)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_OneChangeQSortFilterProxyModel)->Unit(benchmark::kMicrosecond)->Iterations(20000);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
