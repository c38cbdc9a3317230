#include "CSortListModel.h"

#include "CListAbstractItem.h"
#include "CListItemInterface.h"
#include "CListModel.h"

#include <QTimer>

#include <algorithm>

namespace {
// A change that touches more rows than this is placed by one sort of the
// whole list instead of row by row (each moved row renumbers the rows it
// passes).
constexpr int SortProxyRowByRowLimit = 64;
} // namespace

CSortListModel::CSortListModel(CListModel* model, QObject* parent) : QAbstractProxyModel(parent)
{
    setSourceModel(model);
}

CSortListModel::~CSortListModel()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_vConnections))
        disconnect(connection);
}

void CSortListModel::setSourceModel(QAbstractItemModel* model)
{
    beginResetModel();
    for (const QMetaObject::Connection& connection : qAsConst(m_vConnections))
        disconnect(connection);
    m_vConnections.clear();
    QAbstractProxyModel::setSourceModel(model);
    m_pModel = qobject_cast<CListModel*>(model);
    if (model) {
        auto& c = m_vConnections;
        c << connect(model, &QAbstractItemModel::dataChanged, this, &CSortListModel::SourceDataChanged);
        c << connect(model, &QAbstractItemModel::headerDataChanged, this, &CSortListModel::SourceHeaderDataChanged);
        c << connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                     &CSortListModel::SourceRowsAboutToBeRemoved);
        c << connect(model, &QAbstractItemModel::rowsRemoved, this, &CSortListModel::SourceRowsRemoved);
        c << connect(model, &QAbstractItemModel::rowsInserted, this, &CSortListModel::SourceRowsInserted);
        c << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                     &CSortListModel::SourceLayoutAboutToBeChanged);
        c << connect(model, &QAbstractItemModel::layoutChanged, this, &CSortListModel::SourceLayoutChanged);
        c << connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
                     &CSortListModel::SourceLayoutAboutToBeChanged);
        c << connect(model, &QAbstractItemModel::rowsMoved, this, &CSortListModel::SourceLayoutChanged);
        c << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &CSortListModel::SourceAboutToBeReset);
        c << connect(model, &QAbstractItemModel::modelReset, this, &CSortListModel::SourceReset);
        // Columns change only with a new list: that starts afresh.
        c << connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this,
                     &CSortListModel::SourceAboutToBeReset);
        c << connect(model, &QAbstractItemModel::columnsInserted, this, &CSortListModel::SourceReset);
        c << connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this,
                     &CSortListModel::SourceAboutToBeReset);
        c << connect(model, &QAbstractItemModel::columnsRemoved, this, &CSortListModel::SourceReset);
        c << connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this, &CSortListModel::SourceAboutToBeReset);
        c << connect(model, &QAbstractItemModel::columnsMoved, this, &CSortListModel::SourceReset);
        c << connect(model, &QObject::destroyed, this, &CSortListModel::SourceGone);
        if (m_pModel)
            c << connect(m_pModel, &CListModel::signal_LoadingListChanged, this,
                         &CSortListModel::slot_LoadingListChanged);
    }
    m_bDynamic = !(m_pModel && m_pModel->IsLoadingList());
    Rebuild(true);
    endResetModel();
}

CListAbstractItem* CSortListModel::RowItemAt(const QModelIndex& index) const
{
    // The list's own rows straight from the list: a sort asks for them in
    // every comparison, and the round trip through a variant cost more than
    // the comparison itself.
    if (m_pModel && index.model() == m_pModel)
        return m_pModel->ItemAt(index.row());
    if (!index.model())
        return nullptr;
    return CListModel::ItemFromVariant(index.model()->data(index, Qt::UserRole));
}

bool CSortListModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!sourceModel())
        return false;
    CListAbstractItem* item = RowItemAt(sourceModel()->index(sourceRow, 0, sourceParent));
    if (!item || !item->isVisible())
        return false;
    CListItemInterface* owner = item->GetParent();
    return owner ? owner->Filter() : true;
}

bool CSortListModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    ++m_uLessThanCount;
    CListAbstractItem* leftItem = RowItemAt(left);
    CListAbstractItem* rightItem = RowItemAt(right);
    if (!leftItem || !rightItem)
        return false;
    return leftItem->LessThan(rightItem, left.column(), sortOrder());
}

bool CSortListModel::Accepts(int sourceRow) const
{
    return filterAcceptsRow(sourceRow, QModelIndex());
}

bool CSortListModel::IsSorting() const
{
    return m_iSortColumn >= 0 && sourceModel() && m_iSortColumn < sourceModel()->columnCount();
}

bool CSortListModel::Before(int a, int b) const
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
    // Equal rows keep the list's order, in both directions.
    return a < b;
}

int CSortListModel::PlaceOf(int sourceRow, int skip) const
{
    const int* shown = m_vProxyToSource.constData();
    int low = 0;
    int high = m_vProxyToSource.size() - (skip >= 0 ? 1 : 0);
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int at = skip >= 0 && middle >= skip ? middle + 1 : middle;
        if (Before(shown[at], sourceRow))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void CSortListModel::Renumber(int from, int to)
{
    const int* shown = m_vProxyToSource.constData();
    int* place = m_vSourceToProxy.data();
    for (int i = from; i < to; ++i)
        place[shown[i]] = i;
}

void CSortListModel::ShowRow(int sourceRow)
{
    // While a list loads its rows go in as they come; nothing is placed yet.
    const int row = m_bDynamic ? PlaceOf(sourceRow, -1) : m_vProxyToSource.size();
    beginInsertRows(QModelIndex(), row, row);
    m_vProxyToSource.insert(row, sourceRow);
    Renumber(row, m_vProxyToSource.size());
    endInsertRows();
}

void CSortListModel::HideRow(int proxyRow)
{
    beginRemoveRows(QModelIndex(), proxyRow, proxyRow);
    m_vSourceToProxy[m_vProxyToSource.at(proxyRow)] = -1;
    m_vProxyToSource.remove(proxyRow);
    Renumber(proxyRow, m_vProxyToSource.size());
    endRemoveRows();
}

void CSortListModel::PlaceRow(int proxyRow)
{
    if (!IsSorting())
        return;
    const int sourceRow = m_vProxyToSource.at(proxyRow);
    const int last = m_vProxyToSource.size() - 1;
    // Still between its neighbours: the usual case, two comparisons.
    if ((proxyRow == 0 || Before(m_vProxyToSource.at(proxyRow - 1), sourceRow)) &&
        (proxyRow == last || Before(sourceRow, m_vProxyToSource.at(proxyRow + 1))))
        return;
    const int target = PlaceOf(sourceRow, proxyRow);
    if (target == proxyRow)
        return;
    if (!beginMoveRows(QModelIndex(), proxyRow, proxyRow, QModelIndex(), target > proxyRow ? target + 1 : target))
        return;
    int* shown = m_vProxyToSource.data();
    if (target > proxyRow)
        std::rotate(shown + proxyRow, shown + proxyRow + 1, shown + target + 1);
    else
        std::rotate(shown + target, shown + proxyRow, shown + proxyRow + 1);
    Renumber(std::min(proxyRow, target), std::max(proxyRow, target) + 1);
    endMoveRows();
}

void CSortListModel::Rebuild(bool refilter)
{
    const int sourceRows = sourceModel() ? sourceModel()->rowCount() : 0;
    if (refilter || m_vSourceToProxy.size() != sourceRows) {
        m_vProxyToSource.clear();
        for (int row = 0; row < sourceRows; ++row) {
            if (Accepts(row))
                m_vProxyToSource.append(row);
        }
    } else {
        // Sorted from the list's order, so that equal rows keep it.
        std::sort(m_vProxyToSource.begin(), m_vProxyToSource.end());
    }
    if (IsSorting()) {
        const int column = m_iSortColumn;
        QAbstractItemModel* source = sourceModel();
        const bool ascending = m_eSortOrder == Qt::AscendingOrder;
        std::stable_sort(m_vProxyToSource.begin(), m_vProxyToSource.end(), [&](int a, int b) {
            const QModelIndex left = source->index(a, column);
            const QModelIndex right = source->index(b, column);
            return ascending ? lessThan(left, right) : lessThan(right, left);
        });
    }
    m_vSourceToProxy.fill(-1, sourceRows);
    Renumber(0, m_vProxyToSource.size());
}

void CSortListModel::Relayout(bool refilter, QAbstractItemModel::LayoutChangeHint hint)
{
    emit layoutAboutToBeChanged({}, hint);
    const QModelIndexList from = persistentIndexList();
    QVector<int> sourceRows;
    sourceRows.reserve(from.size());
    for (const QModelIndex& index : from) {
        const bool shown = index.isValid() && index.row() < m_vProxyToSource.size();
        sourceRows << (shown ? m_vProxyToSource.at(index.row()) : -1);
    }
    Rebuild(refilter);
    QModelIndexList to;
    to.reserve(from.size());
    for (int i = 0; i < from.size(); ++i) {
        const int sourceRow = sourceRows.at(i);
        const int row = sourceRow >= 0 && sourceRow < m_vSourceToProxy.size() ? m_vSourceToProxy.at(sourceRow) : -1;
        to << (row >= 0 ? createIndex(row, from.at(i).column()) : QModelIndex());
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, hint);
}

void CSortListModel::sort(int column, Qt::SortOrder order)
{
    m_iSortColumn = column;
    m_eSortOrder = order;
    Relayout(false, QAbstractItemModel::VerticalSortHint);
}

void CSortListModel::invalidate()
{
    Relayout(true, QAbstractItemModel::NoLayoutChangeHint);
}

void CSortListModel::slot_FilterChanged()
{
    if (m_bFilterPending)
        return;
    m_bFilterPending = true;
    QTimer::singleShot(0, this, [this] {
        m_bFilterPending = false;
        // A list still loading is filtered at its end anyway.
        if (m_bDynamic)
            invalidate();
    });
}

void CSortListModel::slot_LoadingListChanged(bool loading)
{
    if (loading) {
        // Rows of a transfer go in as they come; nothing is placed yet.
        m_bDynamic = false;
        return;
    }
    m_bDynamic = true;
    if (m_iSortColumn < 0)
        m_iSortColumn = 0;
    // One sort of the whole list, which views hear of once; rows that
    // changed while the transfer ran are asked again.
    Relayout(true, QAbstractItemModel::NoLayoutChangeHint);
}

QModelIndex CSortListModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= m_vProxyToSource.size() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex CSortListModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

QModelIndex CSortListModel::sibling(int row, int column, const QModelIndex&) const
{
    return index(row, column);
}

int CSortListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_vProxyToSource.size();
}

int CSortListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

bool CSortListModel::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && rowCount() > 0 && columnCount() > 0;
}

QVariant CSortListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!sourceModel())
        return QAbstractProxyModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return sourceModel()->headerData(section, orientation, role);
    if (section >= 0 && section < m_vProxyToSource.size())
        return sourceModel()->headerData(m_vProxyToSource.at(section), orientation, role);
    return QAbstractItemModel::headerData(section, orientation, role);
}

QModelIndex CSortListModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this || !sourceModel() || proxyIndex.row() < 0 ||
        proxyIndex.row() >= m_vProxyToSource.size())
        return QModelIndex();
    return sourceModel()->index(m_vProxyToSource.at(proxyIndex.row()), proxyIndex.column());
}

QModelIndex CSortListModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid() || !sourceModel() || sourceIndex.model() != sourceModel() ||
        sourceIndex.parent().isValid() || sourceIndex.row() >= m_vSourceToProxy.size())
        return QModelIndex();
    const int row = m_vSourceToProxy.at(sourceIndex.row());
    return row >= 0 ? createIndex(row, sourceIndex.column()) : QModelIndex();
}

void CSortListModel::SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                       const QVector<int>& roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.parent().isValid())
        return;
    const int first = std::max(0, topLeft.row());
    const int last = std::min(bottomRight.row(), m_vSourceToProxy.size() - 1);
    if (first > last)
        return;
    const int left = topLeft.column();
    const int right = bottomRight.column();
    // Rows are placed one at a time by a search among the others, which
    // holds only while those others are in order: several changed rows at
    // once are sorted together.
    if (m_bDynamic && (last - first >= SortProxyRowByRowLimit || (last > first && IsSorting()))) {
        Relayout(true, QAbstractItemModel::NoLayoutChangeHint);
        if (!m_vProxyToSource.isEmpty())
            emit dataChanged(index(0, left), index(m_vProxyToSource.size() - 1, right), roles);
        return;
    }
    for (int sourceRow = first; sourceRow <= last && sourceRow < m_vSourceToProxy.size(); ++sourceRow) {
        int row = m_vSourceToProxy.at(sourceRow);
        if (m_bDynamic) {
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
            row = m_vSourceToProxy.at(sourceRow);
        }
        if (row >= 0)
            emit dataChanged(index(row, left), index(row, right), roles);
    }
}

void CSortListModel::SourceHeaderDataChanged(Qt::Orientation orientation, int first, int last)
{
    if (orientation == Qt::Horizontal)
        emit headerDataChanged(orientation, first, last);
    else if (!m_vProxyToSource.isEmpty())
        emit headerDataChanged(orientation, 0, m_vProxyToSource.size() - 1);
}

void CSortListModel::SourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    QVector<int> rows;
    for (int sourceRow = std::max(0, first); sourceRow <= last && sourceRow < m_vSourceToProxy.size(); ++sourceRow) {
        if (m_vSourceToProxy.at(sourceRow) >= 0)
            rows << m_vSourceToProxy.at(sourceRow);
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
        for (int row = low; row <= high; ++row)
            m_vSourceToProxy[m_vProxyToSource.at(row)] = -1;
        m_vProxyToSource.remove(low, high - low + 1);
        Renumber(low, m_vProxyToSource.size());
        endRemoveRows();
        end = start;
    }
}

void CSortListModel::SourceRowsRemoved(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid() || first < 0 || last < first || last >= m_vSourceToProxy.size())
        return;
    const int count = last - first + 1;
    m_vSourceToProxy.remove(first, count);
    for (int& sourceRow : m_vProxyToSource) {
        if (sourceRow > last)
            sourceRow -= count;
    }
}

void CSortListModel::SourceRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid() || first < 0 || last < first || first > m_vSourceToProxy.size())
        return;
    const int count = last - first + 1;
    if (first < m_vSourceToProxy.size()) {
        for (int& sourceRow : m_vProxyToSource) {
            if (sourceRow >= first)
                sourceRow += count;
        }
    }
    m_vSourceToProxy.insert(first, count, -1);
    for (int sourceRow = first; sourceRow <= last; ++sourceRow) {
        if (Accepts(sourceRow))
            ShowRow(sourceRow);
    }
}

void CSortListModel::SourceLayoutAboutToBeChanged()
{
    emit layoutAboutToBeChanged();
    m_lLayoutFrom = persistentIndexList();
    m_lLayoutSources.clear();
    for (const QModelIndex& index : qAsConst(m_lLayoutFrom))
        m_lLayoutSources << QPersistentModelIndex(mapToSource(index));
}

void CSortListModel::SourceLayoutChanged()
{
    Rebuild(true);
    QModelIndexList to;
    for (const QPersistentModelIndex& source : qAsConst(m_lLayoutSources))
        to << mapFromSource(source);
    if (to.size() == m_lLayoutFrom.size())
        changePersistentIndexList(m_lLayoutFrom, to);
    m_lLayoutFrom.clear();
    m_lLayoutSources.clear();
    emit layoutChanged();
}

void CSortListModel::SourceAboutToBeReset()
{
    beginResetModel();
}

void CSortListModel::SourceReset()
{
    Rebuild(true);
    endResetModel();
}

void CSortListModel::SourceGone()
{
    beginResetModel();
    m_vProxyToSource.clear();
    m_vSourceToProxy.clear();
    m_lLayoutFrom.clear();
    m_lLayoutSources.clear();
    endResetModel();
}
