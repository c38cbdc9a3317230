#include "CSortedProxyModel.h"

#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace {
// A change that touches more rows than this is placed by one sort of the
// whole list instead of row by row.
constexpr int SortedProxyRowByRowLimit = 64;

// New rows join the kept order once they are this share of it (and at
// least the row-by-row limit): a list that grows a row at a time is not
// merged again for every row.
constexpr int KeptOrderMergeShare = 32;

// The sorted `placed` rows merged among the sorted `kept` rows.
std::vector<int> Merged(const std::vector<int>& kept, const std::vector<int>& placed,
                        const std::function<bool(int, int)>& before)
{
    // Each placed row found by a search among the rest: a few comparisons
    // per placed row, not a sort of the whole list.
    std::vector<int> merged;
    merged.reserve(kept.size() + placed.size());
    auto from = kept.cbegin();
    for (int sourceRow : placed) {
        const auto at =
            std::lower_bound(from, kept.cend(), sourceRow, [&before](int a, int b) { return before(a, b); });
        merged.insert(merged.end(), from, at);
        merged.push_back(sourceRow);
        from = at;
    }
    merged.insert(merged.end(), from, kept.cend());
    return merged;
}
} // namespace

CSortedProxyModel::CSortedProxyModel(QObject* parent) : QAbstractProxyModel(parent) {}

CSortedProxyModel::~CSortedProxyModel()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_vConnections))
        disconnect(connection);
}

void CSortedProxyModel::setSourceModel(QAbstractItemModel* model)
{
    beginResetModel();
    for (const QMetaObject::Connection& connection : qAsConst(m_vConnections))
        disconnect(connection);
    m_vConnections.clear();
    QAbstractProxyModel::setSourceModel(model);
    DropKept();
    if (model) {
        auto& c = m_vConnections;
        c << connect(model, &QAbstractItemModel::dataChanged, this, &CSortedProxyModel::SourceDataChanged);
        c << connect(model, &QAbstractItemModel::headerDataChanged, this, &CSortedProxyModel::SourceHeaderDataChanged);
        c << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                     &CSortedProxyModel::SourceRowsAboutToBeRemoved);
        c << connect(model, &QAbstractItemModel::rowsRemoved, this, &CSortedProxyModel::SourceRowsRemoved);
        c << connect(model, &QAbstractItemModel::rowsInserted, this, &CSortedProxyModel::SourceRowsInserted);
        c << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                     &CSortedProxyModel::SourceLayoutAboutToBeChanged);
        c << connect(model, &QAbstractItemModel::layoutChanged, this, &CSortedProxyModel::SourceLayoutChanged);
        c << connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
                     &CSortedProxyModel::SourceLayoutAboutToBeChanged);
        c << connect(model, &QAbstractItemModel::rowsMoved, this, &CSortedProxyModel::SourceLayoutChanged);
        c << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &CSortedProxyModel::SourceAboutToBeReset);
        c << connect(model, &QAbstractItemModel::modelReset, this, &CSortedProxyModel::SourceReset);
        // Columns change only with a new list: that starts afresh.
        c << connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this,
                     &CSortedProxyModel::SourceAboutToBeReset);
        c << connect(model, &QAbstractItemModel::columnsInserted, this, &CSortedProxyModel::SourceReset);
        c << connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this,
                     &CSortedProxyModel::SourceAboutToBeReset);
        c << connect(model, &QAbstractItemModel::columnsRemoved, this, &CSortedProxyModel::SourceReset);
        c << connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this,
                     &CSortedProxyModel::SourceAboutToBeReset);
        c << connect(model, &QAbstractItemModel::columnsMoved, this, &CSortedProxyModel::SourceReset);
        c << connect(model, &QObject::destroyed, this, &CSortedProxyModel::SourceGone);
    }
    Rebuild(true);
    endResetModel();
}

bool CSortedProxyModel::filterAcceptsRow(int, const QModelIndex&) const
{
    return true;
}

void CSortedProxyModel::SetSortKey(int column, Qt::SortOrder order)
{
    m_iSortColumn = column;
    m_eSortOrder = order;
    if (m_bOrderKept && (column != m_iKeptColumn || order != m_eKeptOrder))
        DropKept();
}

void CSortedProxyModel::SetPlacingRows(bool placing)
{
    // The rows shown before are merged in with the first batch.
    if (!placing && m_bPlacing && m_bKeepOrder && IsSorting()) {
        DropKept();
        m_bOrderKept = true;
        m_iKeptColumn = m_iSortColumn;
        m_eKeptOrder = m_eSortOrder;
    }
    m_bPlacing = placing;
}

void CSortedProxyModel::SetKeepingOrder(bool keep)
{
    m_bKeepOrder = keep;
    if (!keep)
        DropKept();
}

void CSortedProxyModel::DropKept()
{
    m_bOrderKept = false;
    std::vector<int>().swap(m_vKept);
}

std::function<bool(int, int)> CSortedProxyModel::RowsBefore() const
{
    // The subclass's row order when it has one: Before() makes two indexes
    // and asks lessThan twice for every pair of equal rows.
    std::function<bool(int, int)> order = IsSorting() ? RowOrder(m_iSortColumn, m_eSortOrder) : nullptr;
    if (!order)
        return [this](int a, int b) { return Before(a, b); };
    // Shared: the sorts and searches copy their comparison at every step,
    // and the order holds a key per row.
    const auto shared = std::make_shared<const std::function<bool(int, int)>>(std::move(order));
    return [shared](int a, int b) {
        if ((*shared)(a, b))
            return true;
        // Equal rows keep the source's order, as in Before().
        return !(*shared)(b, a) && a < b;
    };
}

std::vector<int> CSortedProxyModel::OrderedByKept(const std::vector<int>& rows) const
{
    const int sourceRows = m_Index.SourceCount();
    // 1: asked for; 2: already taken.
    std::vector<char> wanted(size_t(sourceRows), 0);
    for (int sourceRow : rows) {
        if (sourceRow >= 0 && sourceRow < sourceRows)
            wanted[size_t(sourceRow)] = 1;
    }
    std::vector<int> kept;
    kept.reserve(rows.size());
    for (int sourceRow : m_vKept) {
        if (sourceRow >= 0 && sourceRow < sourceRows && wanted[size_t(sourceRow)] == 1) {
            wanted[size_t(sourceRow)] = 2;
            kept.push_back(sourceRow);
        }
    }
    std::vector<int> placed;
    for (int sourceRow : rows) {
        if (sourceRow >= 0 && sourceRow < sourceRows && wanted[size_t(sourceRow)] == 1) {
            wanted[size_t(sourceRow)] = 2;
            placed.push_back(sourceRow);
        }
    }
    if (placed.empty())
        return kept;
    const std::function<bool(int, int)> before = RowsBefore();
    std::sort(placed.begin(), placed.end(), [&before](int a, int b) { return before(a, b); });
    return Merged(kept, placed, before);
}

void CSortedProxyModel::KeptSourcesInserted(int first, int count)
{
    for (int& sourceRow : m_vKept) {
        if (sourceRow >= first)
            sourceRow += count;
    }
}

void CSortedProxyModel::KeptSourcesRemoved(int first, int last)
{
    const int count = last - first + 1;
    m_vKept.erase(std::remove_if(m_vKept.begin(), m_vKept.end(),
                                 [first, last](int sourceRow) { return sourceRow >= first && sourceRow <= last; }),
                  m_vKept.end());
    for (int& sourceRow : m_vKept) {
        if (sourceRow > last)
            sourceRow -= count;
    }
}

void CSortedProxyModel::KeptRowsChanged(int first, int last)
{
    m_vKept.erase(std::remove_if(m_vKept.begin(), m_vKept.end(),
                                 [first, last](int sourceRow) { return sourceRow >= first && sourceRow <= last; }),
                  m_vKept.end());
}

std::function<bool(int, int)> CSortedProxyModel::RowOrder(int, Qt::SortOrder) const
{
    return {};
}

bool CSortedProxyModel::Accepts(int sourceRow) const
{
    return filterAcceptsRow(sourceRow, QModelIndex());
}

bool CSortedProxyModel::IsSorting() const
{
    return m_iSortColumn >= 0 && sourceModel() && m_iSortColumn < sourceModel()->columnCount();
}

bool CSortedProxyModel::Before(int a, int b) const
{
    if (!IsSorting())
        return a < b;
    const QModelIndex left = sourceModel()->index(a, m_iSortColumn);
    const QModelIndex right = sourceModel()->index(b, m_iSortColumn);
    const bool ascending = m_eSortOrder == Qt::AscendingOrder;
    if (lessThan(ascending ? left : right, ascending ? right : left))
        return true;
    if (lessThan(ascending ? right : left, ascending ? left : right))
        return false;
    // Equal rows keep the source's order, in both directions.
    return a < b;
}

int CSortedProxyModel::PlaceOf(int sourceRow, int skip) const
{
    int low = 0;
    int high = m_Index.size() - (skip >= 0 ? 1 : 0);
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int at = skip >= 0 && middle >= skip ? middle + 1 : middle;
        if (Before(m_Index.At(at), sourceRow))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void CSortedProxyModel::ShowRow(int sourceRow)
{
    // While rows are not placed they go in as they come.
    const int row = m_bPlacing ? PlaceOf(sourceRow, -1) : m_Index.size();
    beginInsertRows(QModelIndex(), row, row);
    m_Index.Insert(row, sourceRow);
    endInsertRows();
}

void CSortedProxyModel::HideRow(int proxyRow)
{
    beginRemoveRows(QModelIndex(), proxyRow, proxyRow);
    m_Index.RemoveAt(proxyRow);
    endRemoveRows();
}

void CSortedProxyModel::PlaceRow(int proxyRow)
{
    if (!IsSorting())
        return;
    const int sourceRow = m_Index.At(proxyRow);
    const int last = m_Index.size() - 1;
    // Still between its neighbours: the usual case, two comparisons.
    if ((proxyRow == 0 || Before(m_Index.At(proxyRow - 1), sourceRow)) &&
        (proxyRow == last || Before(sourceRow, m_Index.At(proxyRow + 1))))
        return;
    const int target = PlaceOf(sourceRow, proxyRow);
    if (target == proxyRow)
        return;
    if (!beginMoveRows(QModelIndex(), proxyRow, proxyRow, QModelIndex(), target > proxyRow ? target + 1 : target))
        return;
    m_Index.Move(proxyRow, target);
    endMoveRows();
}

void CSortedProxyModel::Rebuild(bool refilter, const std::vector<char>* accepted)
{
    const int sourceRows = sourceModel() ? sourceModel()->rowCount() : 0;
    std::vector<int> shown;
    if (accepted && int(accepted->size()) != sourceRows)
        accepted = nullptr;
    // The kept order holds for the rows the index numbers now.
    const bool useKept = m_bOrderKept && IsSorting() && m_iKeptColumn == m_iSortColumn &&
                         m_eKeptOrder == m_eSortOrder && m_Index.SourceCount() == sourceRows;
    if (refilter || accepted || m_Index.SourceCount() != sourceRows) {
        shown.reserve(size_t(sourceRows));
        for (int row = 0; row < sourceRows; ++row) {
            if (accepted ? (*accepted)[size_t(row)] != 0 : Accepts(row))
                shown.push_back(row);
        }
    } else {
        shown = m_Index.ToVector();
        // Sorted from the source's order, so that equal rows keep it.
        if (!useKept)
            std::sort(shown.begin(), shown.end());
    }
    if (useKept) {
        shown = OrderedByKept(shown);
    } else if (IsSorting()) {
        const int column = m_iSortColumn;
        if (const std::function<bool(int, int)> order = RowOrder(column, m_eSortOrder)) {
            // By reference: the sort copies its comparison at every step.
            std::stable_sort(shown.begin(), shown.end(), [&order](int a, int b) { return order(a, b); });
        } else {
            QAbstractItemModel* source = sourceModel();
            const bool ascending = m_eSortOrder == Qt::AscendingOrder;
            std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) {
                const QModelIndex left = source->index(a, column);
                const QModelIndex right = source->index(b, column);
                return ascending ? lessThan(left, right) : lessThan(right, left);
            });
        }
    }
    m_Index.Reset(sourceRows, shown);
    // While rows are not placed, the order just made is kept for the rows
    // that follow; once they are placed, nothing keeps it up to date.
    if (!m_bPlacing && m_bKeepOrder && IsSorting()) {
        m_vKept = std::move(shown);
        m_bOrderKept = true;
        m_iKeptColumn = m_iSortColumn;
        m_eKeptOrder = m_eSortOrder;
    } else {
        DropKept();
    }
}

bool CSortedProxyModel::SourceLayoutKeptRows(std::vector<int>*) const
{
    return false;
}

void CSortedProxyModel::PlaceChangedRows(const std::vector<int>& changedRows)
{
    const int sourceRows = m_Index.SourceCount();
    std::vector<char> changed(size_t(sourceRows), 0);
    for (int sourceRow : changedRows) {
        if (sourceRow >= 0 && sourceRow < sourceRows)
            changed[size_t(sourceRow)] = 1;
    }
    std::vector<int> placed;
    for (int sourceRow = 0; sourceRow < sourceRows; ++sourceRow) {
        if (changed[size_t(sourceRow)] && Accepts(sourceRow))
            placed.push_back(sourceRow);
    }
    MergeRows(changed, std::move(placed));
}

void CSortedProxyModel::MergeRows(const std::vector<char>& changed, std::vector<int> placed)
{
    const int sourceRows = m_Index.SourceCount();
    // The others keep their places: still in order among themselves.
    std::vector<int> kept;
    kept.reserve(size_t(m_Index.size()));
    for (int sourceRow : m_Index.ToVector()) {
        if (!changed[size_t(sourceRow)])
            kept.push_back(sourceRow);
    }
    // A big batch (thousands of rows into 50,000) made the merge a long
    // turn with lessThan for every pair: the subclass's row order, if any.
    const std::function<bool(int, int)> before = RowsBefore();
    std::sort(placed.begin(), placed.end(), [&before](int a, int b) { return before(a, b); });
    m_Index.Reset(sourceRows, Merged(kept, placed, before));
    // Only reached while rows are placed: a kept order would be stale.
    DropKept();
}

void CSortedProxyModel::Relayout(bool refilter, QAbstractItemModel::LayoutChangeHint hint)
{
    Relayout(refilter, hint, nullptr);
}

void CSortedProxyModel::Relayout(bool refilter, QAbstractItemModel::LayoutChangeHint hint,
                                 const std::vector<char>* accepted)
{
    ReorderKeepingIndexes(hint, [&] { Rebuild(refilter, accepted); });
}

void CSortedProxyModel::ReorderKeepingIndexes(QAbstractItemModel::LayoutChangeHint hint,
                                              const std::function<void()>& reorder)
{
    emit layoutAboutToBeChanged({}, hint);
    const QModelIndexList from = persistentIndexList();
    QVector<int> sourceRows;
    sourceRows.reserve(from.size());
    for (const QModelIndex& index : from)
        sourceRows << (index.isValid() ? m_Index.At(index.row()) : -1);
    reorder();
    QModelIndexList to;
    to.reserve(from.size());
    for (int i = 0; i < from.size(); ++i) {
        const int row = m_Index.PositionOf(sourceRows.at(i));
        to << (row >= 0 ? createIndex(row, from.at(i).column()) : QModelIndex());
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, hint);
}

void CSortedProxyModel::sort(int column, Qt::SortOrder order)
{
    SetSortKey(column, order);
    Relayout(false, QAbstractItemModel::VerticalSortHint);
}

void CSortedProxyModel::invalidate()
{
    Relayout(true, QAbstractItemModel::NoLayoutChangeHint);
}

void CSortedProxyModel::RefilterThenSort()
{
    const int sourceRows = sourceModel() ? sourceModel()->rowCount() : 0;
    if (m_Index.SourceCount() != sourceRows) {
        invalidate();
        return;
    }
    std::vector<char> accepted(size_t(sourceRows), 0);
    std::vector<int> hide;
    std::vector<int> show;
    for (int sourceRow = 0; sourceRow < sourceRows; ++sourceRow) {
        accepted[size_t(sourceRow)] = Accepts(sourceRow) ? 1 : 0;
        const bool shown = m_Index.IsShown(sourceRow);
        if (shown && !accepted[size_t(sourceRow)])
            hide.push_back(m_Index.PositionOf(sourceRow));
        else if (!shown && accepted[size_t(sourceRow)])
            show.push_back(sourceRow);
    }
    if (int(hide.size() + show.size()) > SortedProxyRowByRowLimit) {
        Relayout(true, QAbstractItemModel::NoLayoutChangeHint, &accepted);
        return;
    }
    std::sort(hide.begin(), hide.end());
    RemoveShownRuns(hide);
    // At the end as they come: the sort below places them.
    AppendShown(show);
    Relayout(false, QAbstractItemModel::VerticalSortHint);
}

void CSortedProxyModel::RemoveShownRuns(const std::vector<int>& positions)
{
    // Runs of neighbouring rows, the last first, each one removal.
    size_t end = positions.size();
    while (end > 0) {
        size_t start = end - 1;
        while (start > 0 && positions[start - 1] == positions[start] - 1)
            --start;
        beginRemoveRows(QModelIndex(), positions[start], positions[end - 1]);
        for (size_t i = end; i > start; --i)
            m_Index.RemoveAt(positions[i - 1]);
        endRemoveRows();
        end = start;
    }
}

void CSortedProxyModel::AppendShown(const std::vector<int>& sourceRows)
{
    if (sourceRows.empty())
        return;
    const int first = m_Index.size();
    beginInsertRows(QModelIndex(), first, first + int(sourceRows.size()) - 1);
    for (size_t i = 0; i < sourceRows.size(); ++i)
        m_Index.Insert(first + int(i), sourceRows[i]);
    endInsertRows();
}

void CSortedProxyModel::InvalidateLater()
{
    if (m_bInvalidatePending)
        return;
    m_bInvalidatePending = true;
    QTimer::singleShot(0, this, [this] {
        m_bInvalidatePending = false;
        // Rows not placed yet are filtered when they are placed anyway.
        if (m_bPlacing)
            invalidate();
    });
}

QModelIndex CSortedProxyModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= m_Index.size() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex CSortedProxyModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

QModelIndex CSortedProxyModel::sibling(int row, int column, const QModelIndex&) const
{
    return index(row, column);
}

int CSortedProxyModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Index.size();
}

int CSortedProxyModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

bool CSortedProxyModel::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && rowCount() > 0 && columnCount() > 0;
}

QVariant CSortedProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!sourceModel())
        return QAbstractProxyModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return sourceModel()->headerData(section, orientation, role);
    const int sourceRow = m_Index.At(section);
    if (sourceRow >= 0)
        return sourceModel()->headerData(sourceRow, orientation, role);
    return QAbstractItemModel::headerData(section, orientation, role);
}

QModelIndex CSortedProxyModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this || !sourceModel())
        return QModelIndex();
    const int sourceRow = m_Index.At(proxyIndex.row());
    return sourceRow >= 0 ? sourceModel()->index(sourceRow, proxyIndex.column()) : QModelIndex();
}

QModelIndex CSortedProxyModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || !sourceModel() || sourceIndex.model() != sourceModel() ||
        sourceIndex.parent().isValid())
        return QModelIndex();
    const int row = m_Index.PositionOf(sourceIndex.row());
    return row >= 0 ? createIndex(row, sourceIndex.column()) : QModelIndex();
}

void CSortedProxyModel::SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                          const QVector<int>& roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.parent().isValid())
        return;
    const int first = std::max(0, topLeft.row());
    const int last = std::min(bottomRight.row(), m_Index.SourceCount() - 1);
    if (first > last)
        return;
    const int left = topLeft.column();
    const int right = bottomRight.column();
    if (m_bOrderKept) {
        if (m_bPlacing)
            DropKept();
        else
            KeptRowsChanged(first, last);
    }
    // Rows are placed one at a time by a search among the others, which
    // holds only while those others are in order: several changed rows at
    // once are sorted together.
    if (m_bPlacing && (last - first >= SortedProxyRowByRowLimit || (last > first && IsSorting()))) {
        Relayout(true, QAbstractItemModel::NoLayoutChangeHint);
        if (!m_Index.empty())
            emit dataChanged(index(0, left), index(m_Index.size() - 1, right), roles);
        return;
    }
    // A listener may change the source inside any signal below: the bounds
    // are asked again each turn.
    for (int sourceRow = first; sourceRow <= last && sourceRow < m_Index.SourceCount(); ++sourceRow) {
        int row = m_Index.PositionOf(sourceRow);
        if (m_bPlacing) {
            const bool accepted = Accepts(sourceRow);
            if (row < 0) {
                if (accepted)
                    ShowRow(sourceRow);
                continue;
            }
            if (!accepted) {
                HideRow(row);
                continue;
            }
            PlaceRow(row);
            row = m_Index.PositionOf(sourceRow);
        }
        if (row >= 0)
            emit dataChanged(index(row, left), index(row, right), roles);
    }
}

void CSortedProxyModel::SourceHeaderDataChanged(Qt::Orientation orientation, int first, int last)
{
    if (orientation == Qt::Horizontal)
        emit headerDataChanged(orientation, first, last);
    else if (!m_Index.empty())
        emit headerDataChanged(orientation, 0, m_Index.size() - 1);
}

void CSortedProxyModel::SourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    QVector<int> rows;
    for (int sourceRow = std::max(0, first); sourceRow <= last && sourceRow < m_Index.SourceCount(); ++sourceRow) {
        const int row = m_Index.PositionOf(sourceRow);
        if (row >= 0)
            rows << row;
    }
    std::sort(rows.begin(), rows.end());
    // Runs of neighbouring shown rows, the last first, each one removal.
    int end = rows.size();
    while (end > 0) {
        int start = end - 1;
        while (start > 0 && rows.at(start - 1) == rows.at(start) - 1)
            --start;
        const int low = rows.at(start);
        const int high = rows.at(end - 1);
        beginRemoveRows(QModelIndex(), low, high);
        for (int row = high; row >= low; --row)
            m_Index.RemoveAt(row);
        endRemoveRows();
        end = start;
    }
}

void CSortedProxyModel::SourceRowsRemoved(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    // Rows shown meanwhile (none, unless the source told us nothing) are
    // hidden without a signal; the ones before were announced.
    if (!m_Index.RemoveSources(first, last)) {
        DropKept();
        return;
    }
    if (m_bOrderKept && m_bPlacing)
        DropKept();
    else if (m_bOrderKept)
        KeptSourcesRemoved(first, last);
}

void CSortedProxyModel::SourceRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    if (!m_Index.InsertSources(first, last - first + 1)) {
        DropKept();
        return;
    }
    if (m_bOrderKept && m_bPlacing)
        DropKept();
    else if (m_bOrderKept)
        KeptSourcesInserted(first, last - first + 1);
    if (!m_bPlacing) {
        // Unplaced rows go in at the end as they come: one insertion, not
        // one per row.
        std::vector<int> shown;
        for (int sourceRow = first; sourceRow <= last && sourceRow < m_Index.SourceCount(); ++sourceRow) {
            if (!m_Index.IsShown(sourceRow) && Accepts(sourceRow))
                shown.push_back(sourceRow);
        }
        AppendShown(shown);
    } else {
        for (int sourceRow = first; sourceRow <= last && sourceRow < m_Index.SourceCount(); ++sourceRow) {
            if (!m_Index.IsShown(sourceRow) && Accepts(sourceRow))
                ShowRow(sourceRow);
        }
    }
    // A listener may have placed the rows or changed the key meanwhile.
    if (!m_bOrderKept || m_bPlacing || !IsSorting())
        return;
    const int loose = m_Index.size() - int(m_vKept.size());
    if (loose >= std::max(SortedProxyRowByRowLimit, int(m_vKept.size()) / KeptOrderMergeShare))
        m_vKept = OrderedByKept(m_Index.ToVector());
}

void CSortedProxyModel::ShowChangedRows(const std::vector<int>& changedRows)
{
    const int sourceRows = m_Index.SourceCount();
    std::vector<char> changed(size_t(sourceRows), 0);
    std::vector<int> hide;
    std::vector<int> show;
    std::vector<int> placed;
    for (int sourceRow : changedRows) {
        if (sourceRow < 0 || sourceRow >= sourceRows || changed[size_t(sourceRow)])
            continue;
        changed[size_t(sourceRow)] = 1;
        const bool accepted = Accepts(sourceRow);
        const bool shown = m_Index.IsShown(sourceRow);
        if (shown && !accepted)
            hide.push_back(m_Index.PositionOf(sourceRow));
        else if (!shown && accepted)
            show.push_back(sourceRow);
        if (accepted)
            placed.push_back(sourceRow);
    }
    std::sort(hide.begin(), hide.end());
    int runs = 0;
    for (size_t i = 0; i < hide.size(); ++i)
        runs += i == 0 || hide[i - 1] != hide[i] - 1 ? 1 : 0;
    if (runs > SortedProxyRowByRowLimit) {
        // One layout change without the hint, the answers already asked.
        BeginSourceLayout();
        MergeRows(changed, std::move(placed));
        EndSourceLayout();
        return;
    }
    RemoveShownRuns(hide);
    if (m_Index.SourceCount() != int(changed.size())) {
        // A listener changed the source's rows meanwhile.
        invalidate();
        return;
    }
    if (placed.empty())
        return;
    const bool wasEmpty = m_Index.empty();
    if (wasEmpty) {
        // Nothing to sort among: the rows go in in their order at once.
        const auto before = [this](int a, int b) { return Before(a, b); };
        std::sort(show.begin(), show.end(), before);
    }
    AppendShown(show);
    if (wasEmpty)
        return;
    if (m_Index.SourceCount() != int(changed.size())) {
        // A listener changed the source's rows meanwhile.
        invalidate();
        return;
    }
    ReorderKeepingIndexes(QAbstractItemModel::VerticalSortHint, [&] {
        // Rows that left meanwhile or were never shown take no place.
        placed.erase(std::remove_if(placed.begin(), placed.end(), [this](int r) { return !m_Index.IsShown(r); }),
                     placed.end());
        MergeRows(changed, std::move(placed));
    });
}

void CSortedProxyModel::SourceLayoutAboutToBeChanged()
{
    // The source rows may be numbered anew.
    DropKept();
    std::vector<int> changedRows;
    // Our rows stand for the same source rows until the change ends: what
    // it does is told then.
    m_bKeptLayout = m_bPlacing && sourceModel() && m_Index.SourceCount() == sourceModel()->rowCount() &&
                    SourceLayoutKeptRows(&changedRows);
    if (!m_bKeptLayout)
        BeginSourceLayout();
}

void CSortedProxyModel::BeginSourceLayout()
{
    emit layoutAboutToBeChanged();
    m_lLayoutFrom = persistentIndexList();
    m_lLayoutSources.clear();
    for (const QModelIndex& index : qAsConst(m_lLayoutFrom))
        m_lLayoutSources << QPersistentModelIndex(mapToSource(index));
}

void CSortedProxyModel::SourceLayoutChanged()
{
    std::vector<int> changedRows;
    // Unplaced rows (a list loading) are in no order to merge into.
    const bool kept = m_bPlacing && sourceModel() && m_Index.SourceCount() == sourceModel()->rowCount() &&
                      SourceLayoutKeptRows(&changedRows);
    if (std::exchange(m_bKeptLayout, false)) {
        if (kept) {
            ShowChangedRows(changedRows);
            return;
        }
        BeginSourceLayout();
    }
    if (kept)
        PlaceChangedRows(changedRows);
    else
        Rebuild(true);
    EndSourceLayout();
}

void CSortedProxyModel::EndSourceLayout()
{
    QModelIndexList to;
    for (const QPersistentModelIndex& source : qAsConst(m_lLayoutSources))
        to << mapFromSource(source);
    if (to.size() == m_lLayoutFrom.size())
        changePersistentIndexList(m_lLayoutFrom, to);
    m_lLayoutFrom.clear();
    m_lLayoutSources.clear();
    emit layoutChanged();
}

void CSortedProxyModel::SourceAboutToBeReset()
{
    DropKept();
    beginResetModel();
}

void CSortedProxyModel::SourceReset()
{
    Rebuild(true);
    endResetModel();
}

void CSortedProxyModel::SourceGone()
{
    m_bKeptLayout = false;
    DropKept();
    beginResetModel();
    m_Index.Clear();
    m_lLayoutFrom.clear();
    m_lLayoutSources.clear();
    endResetModel();
}
