#include "CModelAbstractSortFilterTable.h"

#include "CModelAbstractTable.h"
#include "TableView.h"

#include <memory>
#include <utility>
#include <vector>

CModelAbstractSortFilterTable::CModelAbstractSortFilterTable(QObject* parent) : CSortedProxyModel(parent) {}

CModelAbstractSortFilterTable::CModelAbstractSortFilterTable(CModelAbstractTable* table, const QString& name,
                                                             QObject* parent)
    : CSortedProxyModel(parent), m_pTable(table), m_strName(name)
{
    // Until the first SortBy the rows keep the table's order.
    setSourceModel(table);
    // A streamed load's batches are merged into an order kept aside, so
    // that the load's end has only its last batch to sort.
    SetKeepingOrder(true);
    m_iSortColumn = TableView::GetSortingColumn(name);
    m_iSortOrder = TableView::GetSortingOrder(name) ? 1 : 0;
}

CModelAbstractSortFilterTable::~CModelAbstractSortFilterTable() = default;

void CModelAbstractSortFilterTable::SetSortColumn(int column)
{
    if (column == m_iSortColumn)
        return;
    m_iSortColumn = column;
    emit signal_propSortColumnChanged();
    SortBy();
}

void CModelAbstractSortFilterTable::SetSortOrder(int order)
{
    if (order == m_iSortOrder)
        return;
    m_iSortOrder = order;
    emit signal_propSortOrderChanged();
    SortBy();
}

void CModelAbstractSortFilterTable::propSetSortColumn(int column)
{
    if (column == m_iSortColumn)
        return;
    m_iSortColumn = column;
    emit signal_sortColumnChanged();
    SortBy();
}

void CModelAbstractSortFilterTable::propSetSortOrder(int order)
{
    if (order == m_iSortOrder)
        return;
    m_iSortOrder = order;
    emit signal_sortOrderChanged();
    SortBy();
}

void CModelAbstractSortFilterTable::SetDefaultSortColumn(int column)
{
    if (m_iSortColumn != 0 || column == m_iSortColumn)
        return;
    m_iSortColumn = column;
    emit signal_propSortColumnChanged();
    SortBy();
}

void CModelAbstractSortFilterTable::SortBy()
{
    if (Sort())
        emit m_pTable->signal_SelectFirst();
}

bool CModelAbstractSortFilterTable::Sort()
{
    if (!m_pTable || !m_pTable->IsSortingEnabled())
        return false;
    // Every list end sorts again with the state it had: only a change is
    // worth a write to the settings.
    if (TableView::GetSortingColumn(m_strName) != m_iSortColumn)
        TableView::SetSortingColumn(m_strName, m_iSortColumn);
    if (TableView::GetSortingOrder(m_strName) != (m_iSortOrder == 1))
        TableView::SetSortingOrder(m_strName, m_iSortOrder == 1);
    ++m_ullFullSorts;
    SetSortKey(m_iSortColumn, m_iSortOrder == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    // Rows the filter keeps are only moved, in a layout change with the
    // sort hint: a QML view keeps the rows it made rather than building
    // them all anew (the view's selection follows its row count, see
    // CAbstractTable.qml).
    RefilterThenSort();
    return true;
}

int CModelAbstractSortFilterTable::RowOfID(quint32 id) const
{
    if (!m_pTable)
        return -1;
    const CModelAbstractTableRow* row = m_pTable->Find(id);
    if (!row)
        return -1;
    const QModelIndex shown = mapFromSource(m_pTable->GetIndexFromItem(row));
    return shown.isValid() ? shown.row() : -1;
}

quint32 CModelAbstractSortFilterTable::FindElementID(unsigned int row) const
{
    const QHash<int, QByteArray> names = roleNames();
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        if (it.value() == "id")
            return quint32(data(index(int(row), 0), it.key()).toInt());
    }
    return quint32(-1);
}

void CModelAbstractSortFilterTable::slot_FilteringChanged()
{
    invalidate();
}

bool CModelAbstractSortFilterTable::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    ++m_ullFilterCalls;
    if (!m_pTable || !m_pTable->IsFilteringEnabled())
        return true;
    if (sourceParent.isValid())
        return false;
    CModelAbstractTableRow* row = m_pTable->RowAt(sourceRow);
    return row ? row->acceptRow() : true;
}

const CModelAbstractSortFilterTable::SFunctions& CModelAbstractSortFilterTable::FunctionsOf(int column) const
{
    if (m_Functions.iColumn != column || m_Functions.uGeneration != m_pTable->SortFunctionsGeneration()) {
        m_Functions.iColumn = column;
        m_Functions.uGeneration = m_pTable->SortFunctionsGeneration();
        m_Functions.primary = m_pTable->PrimarySortFunctions().value(column);
        m_Functions.secondary = m_pTable->SortFunctions().value(column);
        m_Functions.key = m_pTable->SortKeyFunctions().value(column);
    }
    return m_Functions;
}

bool CModelAbstractSortFilterTable::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    ++m_ullComparisons;
    if (!m_pTable)
        return false;
    // Asked for every pair a sort compares: the rows are looked up in
    // place, the functions once per column.
    CModelAbstractTableRow* leftRow = m_pTable->RowAt(left.row());
    CModelAbstractTableRow* rightRow = m_pTable->RowAt(right.row());
    const SFunctions& functions = FunctionsOf(left.column());
    // A column's primary function groups its rows the same way in both
    // directions: a descending sort asks with the two rows swapped, so the
    // sign flips.
    if (functions.primary) {
        const qint32 result = functions.primary(leftRow, rightRow);
        if (result != 0)
            return sortOrder() == Qt::AscendingOrder ? result > 0 : result < 0;
    }
    return functions.secondary ? functions.secondary(leftRow, rightRow) : false;
}

std::function<bool(int, int)> CModelAbstractSortFilterTable::RowOrder(int column, Qt::SortOrder order) const
{
    if (!m_pTable)
        return {};
    // The rows looked up once, and with a key function each row's key read
    // once, when a comparison first needs it: a sort of 50,000 rows compares
    // some 800,000 pairs, and a batch merged into a kept order reads the
    // keys of a few rows per new row only.
    struct SState
    {
        std::vector<CModelAbstractTableRow*> rows;
        std::vector<QString> keys;
        std::vector<char> keyRead;
        SFunctions functions;
        const QString& Key(size_t row)
        {
            if (!keyRead[row]) {
                keyRead[row] = 1;
                if (rows[row])
                    keys[row] = functions.key(rows[row]);
            }
            return keys[row];
        }
    };
    const int count = m_pTable->rowCount();
    auto state = std::make_shared<SState>();
    state->rows.resize(size_t(count), nullptr);
    for (int row = 0; row < count; ++row)
        state->rows[size_t(row)] = m_pTable->RowAt(row);
    state->functions = FunctionsOf(column);
    if (state->functions.key) {
        state->keys.resize(size_t(count));
        state->keyRead.resize(size_t(count), 0);
    }
    const bool ascending = order == Qt::AscendingOrder;
    quint64* comparisons = &m_ullComparisons;
    return [state, ascending, comparisons](int a, int b) {
        ++*comparisons;
        // As lessThan, asked with the pair swapped for a descending order.
        if (!ascending)
            std::swap(a, b);
        const std::vector<CModelAbstractTableRow*>& rows = state->rows;
        if (a < 0 || b < 0 || size_t(a) >= rows.size() || size_t(b) >= rows.size())
            return false;
        CModelAbstractTableRow* left = rows[size_t(a)];
        CModelAbstractTableRow* right = rows[size_t(b)];
        const SFunctions& functions = state->functions;
        if (functions.primary) {
            const qint32 result = functions.primary(left, right);
            if (result != 0)
                return ascending ? result > 0 : result < 0;
        }
        if (functions.key)
            return state->Key(size_t(a)) < state->Key(size_t(b));
        return functions.secondary ? functions.secondary(left, right) : false;
    };
}
