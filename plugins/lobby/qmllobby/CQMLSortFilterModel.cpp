#include "CQMLSortFilterModel.h"

#include "CQMLListModel.h"
#include "LobbyLog.h"

CQMLSortFilterModel::CQMLSortFilterModel(CQMLListModel* pModel, QObject* parent)
    : CSortedProxyModel(parent), m_pListModel(pModel)
{
    // A row's change reaches the proxy as a change of its whole row, which
    // the proxy answers by re-placing that row alone.
    SetPlacingRows(!(pModel && pModel->IsLoadingList()));
    setSourceModel(pModel);
    if (pModel)
        connect(pModel, &CQMLListModel::signal_LoadingListChanged, this, &CQMLSortFilterModel::slot_LoadingListChanged);
    // One signal to the page once the rows hold still, not one per row: a
    // page handler per inserted row made a transfer's rows cost script calls
    // and garbage, and nobody reads the log with the category off.
    if (lcLobbyRows().isDebugEnabled()) {
        m_timerRowsSettled.setSingleShot(true);
        m_timerRowsSettled.setInterval(RowsSettledMs);
        connect(&m_timerRowsSettled, &QTimer::timeout, this, &CQMLSortFilterModel::rowsSettled);
        const auto changed = [this] { m_timerRowsSettled.start(); };
        connect(this, &QAbstractItemModel::layoutChanged, this, changed);
        connect(this, &QAbstractItemModel::rowsInserted, this, changed);
        connect(this, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(this, &QAbstractItemModel::dataChanged, this, changed);
        connect(this, &QAbstractItemModel::modelReset, this, changed);
    }
}

CQMLSortFilterModel::~CQMLSortFilterModel() = default;

bool CQMLSortFilterModel::IsValidColumn(int column) const
{
    return column == -1 || (m_pListModel && m_pListModel->hasSortFunction(column));
}

bool CQMLSortFilterModel::setSorting(int column, int order)
{
    if (!IsValidColumn(column) || !IsValidOrder(order)) {
        qCWarning(lcLobby) << "ignoring the list sorting" << column << order;
        return false;
    }
    m_iSortColumn = column;
    m_iSortOrder = order;
    emit sortColumnChanged();
    emit sortOrderChanged();
    Resort(m_iSortColumn, m_iSortOrder);
    return true;
}

void CQMLSortFilterModel::qmlSetSortColumn(int column)
{
    if (!IsValidColumn(column)) {
        qCWarning(lcLobby) << "ignoring the list sort column" << column;
        return;
    }
    const bool changed = column != m_iSortColumn;
    m_iSortColumn = column;
    // The header marks its column and arrow by the property.
    if (changed)
        emit sortColumnChanged();
    Resort(m_iSortColumn, m_iSortOrder);
}

void CQMLSortFilterModel::qmlSetSortOrder(int order)
{
    if (!IsValidOrder(order)) {
        qCWarning(lcLobby) << "ignoring the list sort order" << order;
        return;
    }
    const bool changed = order != m_iSortOrder;
    m_iSortOrder = order;
    if (changed)
        emit sortOrderChanged();
    Resort(m_iSortColumn, m_iSortOrder);
}

void CQMLSortFilterModel::sortBy(int column, int order)
{
    if (!IsValidColumn(column) || !IsValidOrder(order)) {
        qCWarning(lcLobby) << "ignoring the list sorting" << column << order;
        return;
    }
    Resort(column, order);
}

void CQMLSortFilterModel::slot_FilteringChanged()
{
    RefilterThenSort();
}

void CQMLSortFilterModel::slot_LoadingListChanged(bool loading)
{
    // A transfer's rows go in as they come, unplaced: placing each among
    // the others would cost a search per row for an order the end redoes.
    SetPlacingRows(!loading);
    if (loading)
        return;
    // One pass: every row filtered and sorted together, with a sort hint so
    // that the page keeps the rows it has made.
    ++m_ullFullSorts;
    SetSortKey(m_iSortColumn, m_iSortOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    RefilterThenSort();
}

void CQMLSortFilterModel::Resort(int column, int order)
{
    ++m_ullFullSorts;
    CSortedProxyModel::sort(column, order ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool CQMLSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    ++m_ullFilterCalls;
    if (sourceParent.isValid() || !m_pListModel)
        return true;
    CQMLListItem* pItem = m_pListModel->itemAt(sourceRow);
    return pItem ? pItem->acceptRow() : true;
}

bool CQMLSortFilterModel::SourceLayoutKeptRows(std::vector<int>* changedRows) const
{
    const std::vector<int>* rows = m_pListModel ? m_pListModel->RowsOfLayoutChange() : nullptr;
    if (!rows || !changedRows)
        return false;
    *changedRows = *rows;
    return true;
}

std::function<bool(int, int)> CQMLSortFilterModel::RowOrder(int column, Qt::SortOrder order) const
{
    if (!m_pListModel)
        return {};
    // As lessThan, with the comparators looked up once rather than through
    // indexes and hashes for every pair: a batch of 6,000 rows merged into
    // 50,000 compares some 200,000 pairs.
    std::vector<CQMLListItem::PrimarySortFunction> primary;
    const auto& primaryTable = m_pListModel->primarySortFunctionTable();
    for (int key = 0; key < primaryTable.size(); ++key) {
        const auto it = primaryTable.constFind(key);
        if (it != primaryTable.constEnd() && it.value())
            primary.push_back(it.value());
    }
    const CQMLListItem::SortFunction secondary = m_pListModel->sortFunctionTable().value(column);
    const bool firstIsUpper = m_iSortOrder == 0;
    const bool ascending = order == Qt::AscendingOrder;
    const CQMLListModel* model = m_pListModel.data();
    quint64* comparisons = &m_ullComparisons;
    return [model, primary = std::move(primary), secondary, firstIsUpper, ascending, comparisons](int a, int b) {
        ++*comparisons;
        // lessThan is asked with the pair swapped for a descending order.
        if (!ascending)
            std::swap(a, b);
        const CQMLListItem* left = model->itemAt(a);
        const CQMLListItem* right = model->itemAt(b);
        if (!left || !right)
            return false;
        for (const CQMLListItem::PrimarySortFunction& function : primary) {
            const int r = function(left, right);
            if (r != 0)
                return firstIsUpper ? r > 0 : r < 0;
        }
        return secondary ? secondary(left, right) : false;
    };
}

bool CQMLSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    ++m_ullComparisons;
    if (!m_pListModel)
        return false;
    const CQMLListItem* a = m_pListModel->itemAt(left.row());
    const CQMLListItem* b = m_pListModel->itemAt(right.row());
    const auto& primary = m_pListModel->primarySortFunctionTable();
    const int count = primary.size();
    for (int key = 0; key < count; ++key) {
        const auto it = primary.constFind(key);
        if (it == primary.constEnd() || !it.value())
            continue;
        const int r = it.value()(a, b);
        if (r != 0)
            return m_iSortOrder == 0 ? r > 0 : r < 0;
    }
    const auto& columns = m_pListModel->sortFunctionTable();
    const auto it = columns.constFind(left.column());
    return it != columns.constEnd() && it.value() ? it.value()(a, b) : false;
}
