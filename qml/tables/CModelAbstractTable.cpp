#include "CModelAbstractTable.h"

#include <cmath>

#include "CModelAbstractSortFilterTable.h"
#include "CModelAbstractTableHeader.h"
#include "TableView.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {
void RegisterRowType()
{
    static const int id = qRegisterMetaType<CModelAbstractTableRow*>("CModelAbstractTableRow*");
    Q_UNUSED(id)
}
} // namespace

CModelAbstractTable::CModelAbstractTable(QObject* parent) : QAbstractTableModel(parent)
{
    Init();
}

CModelAbstractTable::CModelAbstractTable(CModelAbstractTableRow* prototype, const QString& name, bool resizing,
                                         bool sorting, bool filtering, QObject* parent)
    : QAbstractTableModel(parent), m_pPrototype(prototype), m_strName(name), m_bFiltering(filtering),
      m_bResizing(resizing), m_bSorting(sorting)
{
    Init();
}

CModelAbstractTable::~CModelAbstractTable()
{
    qDeleteAll(m_lHeaders);
    m_lHeaders.clear();
    m_hRowsById.clear();
    m_hIdsByRow.clear();
    m_Places.Clear();
    const QList<CModelAbstractTableRow*> rows = std::exchange(m_lRows, {});
    for (CModelAbstractTableRow* row : rows)
        Unlink(row);
    qDeleteAll(rows);
    delete m_pPrototype.data();
    delete m_pSortedTable.data();
}

void CModelAbstractTable::Init()
{
    RegisterRowType();
    m_iClickedRow = 0;
    // Before the sorted table, which takes the role names when it is given
    // this table.
    if (m_pPrototype)
        m_hRoleNames = m_pPrototype->roleNames();
    m_pSortedTable = new CModelAbstractSortFilterTable(this, m_strName, this);
    // A view highlights by row number: a row that comes or goes above the
    // chosen one, or a sort that moves it, would move the highlight to
    // another element while the panel follows the chosen id.
    const auto shownChanged = [this] { NoteShownRowsChanged(); };
    connect(m_pSortedTable.data(), &QAbstractItemModel::rowsInserted, this, shownChanged);
    connect(m_pSortedTable.data(), &QAbstractItemModel::rowsRemoved, this, shownChanged);
    connect(m_pSortedTable.data(), &QAbstractItemModel::rowsMoved, this, shownChanged);
    connect(m_pSortedTable.data(), &QAbstractItemModel::layoutChanged, this, shownChanged);
    connect(m_pSortedTable.data(), &QAbstractItemModel::modelReset, this, shownChanged);
    if (!m_pPrototype)
        return;
    m_hSortFunctions = m_pPrototype->sortFunctions();
    m_hPrimarySortFunctions = m_pPrototype->primarySortFunctions();
    m_hSortKeyFunctions = m_pPrototype->sortKeyFunctions();
    const QHash<int, QByteArray>& names = m_hRoleNames;
    QList<int> roles = names.keys();
    std::sort(roles.begin(), roles.end());
    for (int role : qAsConst(roles)) {
        const QByteArray& name = names.value(role);
        if (name == TableModel::strAllMapRole)
            continue;
        auto* header = new CModelAbstractTableHeader(this);
        header->GetTitle()->SetText(QString::fromUtf8(name));
        header->SetRole(QString::fromUtf8(name));
        header->SetWidth(-1);
        header->SetResizeable(m_bResizing);
        m_lHeaders.append(header);
    }
}

int CModelAbstractTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_lRows.size();
}

int CModelAbstractTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_pPrototype ? 0 : m_hRoleNames.size();
}

QVariant CModelAbstractTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lRows.size() || index.model() != this)
        return {};
    CModelAbstractTableRow* row = m_lRows.at(index.row());
    if (role > TableModel::ulRowObjectRole)
        return row->data(role);
    if (role == TableModel::ulRowObjectRole)
        return QVariant::fromValue(row);
    return {};
}

QVariant CModelAbstractTable::headerData(int, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return roleNames().value(0);
}

void CModelAbstractTable::sort(int, Qt::SortOrder) {}

QHash<int, QByteArray> CModelAbstractTable::roleNames() const
{
    return m_pPrototype ? m_hRoleNames : QHash<int, QByteArray>();
}

void CModelAbstractTable::RowClicked(quint32) {}

void CModelAbstractTable::RowDoubleClicked(quint32) {}

void CModelAbstractTable::AppendRow(CModelAbstractTableRow* row)
{
    if (!row)
        return;
    // Listed twice, ClearList would delete it twice.
    if (IndexOf(row) >= 0) {
        qWarning() << "table" << m_strName << "refused a row it already lists";
        return;
    }
    // Shown rows, not rows: a row the filter hides names nothing to select.
    const int shownBefore = m_pSortedTable ? m_pSortedTable->rowCount() : 0;
    const int n = m_lRows.size();
    beginInsertRows(QModelIndex(), n, n);
    Link(row);
    endInsertRows();
    ChooseFirstShown(shownBefore);
}

void CModelAbstractTable::AppendRows(const QList<CModelAbstractTableRow*>& rows)
{
    // Repeats within the batch are looked for in a sorted copy of the
    // addresses: a set of them cost a load of thousands of rows an
    // allocation per row.
    std::vector<const CModelAbstractTableRow*> sorted(rows.cbegin(), rows.cend());
    std::sort(sorted.begin(), sorted.end());
    const bool repeats = std::adjacent_find(sorted.cbegin(), sorted.cend()) != sorted.cend();
    QList<CModelAbstractTableRow*> fresh;
    fresh.reserve(rows.size());
    QSet<const CModelAbstractTableRow*> seen;
    for (CModelAbstractTableRow* row : rows) {
        if (!row)
            continue;
        if (IndexOf(row) >= 0 || (repeats && seen.contains(row))) {
            qWarning() << "table" << m_strName << "refused a row it already lists";
            continue;
        }
        if (repeats)
            seen.insert(row);
        fresh.append(row);
    }
    if (fresh.isEmpty())
        return;
    const int shownBefore = m_pSortedTable ? m_pSortedTable->rowCount() : 0;
    const int n = m_lRows.size();
    beginInsertRows(QModelIndex(), n, n + fresh.size() - 1);
    // No reserve of the exact size: a load appends batch after batch, and
    // each exact reserve copied the whole list again.
    for (CModelAbstractTableRow* row : qAsConst(fresh))
        Link(row);
    endInsertRows();
    ChooseFirstShown(shownBefore);
}

void CModelAbstractTable::Link(CModelAbstractTableRow* row)
{
    row->m_vTables.append(this);
    m_lRows.append(row);
    Listed(row);
}

void CModelAbstractTable::Unlink(CModelAbstractTableRow* row)
{
    for (int i = row->m_vTables.size() - 1; i >= 0; --i) {
        if (row->m_vTables.at(i) == this)
            row->m_vTables.remove(i);
    }
}

void CModelAbstractTable::ChooseFirstShown(int shownBefore)
{
    if (shownBefore == 0 && !m_bHoldChoice && m_pSortedTable && m_pSortedTable->rowCount() > 0) {
        m_iClickedRow = 0;
        const quint32 id = m_pSortedTable->FindElementID(0);
        m_ulChosenID = id;
        m_bChosen = true;
        emit signal_RowClicked(int(id), false);
        RowClicked(id);
    }
}

void CModelAbstractTable::SelectChosenOrFirst()
{
    const int row = m_bChosen && m_pSortedTable ? m_pSortedTable->RowOfID(m_ulChosenID) : -1;
    if (row > 0)
        emit signal_SelectRow(row);
    else
        emit signal_SelectFirst();
}

void CModelAbstractTable::NoteShownRowsChanged()
{
    // Queued: the views hear of the change after this table does, and a
    // load's bulk changes end in SelectChosenOrFirst, not here.
    if (!m_bChosen || m_bHoldChoice || m_bChosenRowMovePending)
        return;
    m_bChosenRowMovePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bChosenRowMovePending = false;
            if (m_bChosen && !m_bHoldChoice)
                emit signal_ChosenRowMoved();
        },
        Qt::QueuedConnection);
}

int CModelAbstractTable::chosenRow() const
{
    return m_bChosen && m_pSortedTable ? m_pSortedTable->RowOfID(m_ulChosenID) : -1;
}

bool CModelAbstractTable::RemoveRow(quint32 id)
{
    CModelAbstractTableRow* row = Find(id);
    if (!row)
        return false;
    const int index = IndexOf(row);
    beginRemoveRows(QModelIndex(), index, index);
    Unlink(row);
    m_lRows.removeAt(index);
    Unlisted(row);
    endRemoveRows();
    return true;
}

void CModelAbstractTable::DropDestroyedRow(CModelAbstractTableRow* gone)
{
    // Only the address is compared: the row is past its own destructor.
    const int index = IndexOf(gone);
    if (index < 0)
        return;
    beginRemoveRows(QModelIndex(), index, index);
    m_lRows.removeAt(index);
    Unlisted(gone);
    endRemoveRows();
}

void CModelAbstractTable::ClearList()
{
    if (m_lRows.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_lRows.size() - 1);
    const QList<CModelAbstractTableRow*> rows = std::exchange(m_lRows, {});
    m_hRowsById.clear();
    m_hIdsByRow.clear();
    m_Places.Clear();
    for (CModelAbstractTableRow* row : rows)
        Unlink(row);
    qDeleteAll(rows);
    endRemoveRows();
}

void CModelAbstractTable::slot_ClearAll()
{
    ClearList();
}

CModelAbstractTableRow* CModelAbstractTable::Find(quint32 id) const
{
    // The hash knows the id a row had when it was listed; a row whose id
    // changed since, or one of several sharing an id, is looked for in order.
    CModelAbstractTableRow* known = m_hRowsById.value(id);
    if (known && known->id() == id)
        return known;
    for (CModelAbstractTableRow* row : m_lRows) {
        if (row->id() == id)
            return row;
    }
    return nullptr;
}

int CModelAbstractTable::IndexOf(const CModelAbstractTableRow* row) const
{
    return m_Places.RowOf(row);
}

void CModelAbstractTable::Listed(CModelAbstractTableRow* row)
{
    m_Places.Append(row);
    const quint32 id = row->id();
    m_hIdsByRow.insert(row, id);
    if (!m_hRowsById.contains(id))
        m_hRowsById.insert(id, row);
}

void CModelAbstractTable::Unlisted(CModelAbstractTableRow* row)
{
    // Called once the row left m_lRows.
    m_Places.Remove(row, m_lRows.size(),
                    [this](int i) { return static_cast<const CModelAbstractTableRow*>(m_lRows.at(i)); });
    // By the id it was listed under: a destroyed row cannot be asked.
    const auto listed = m_hIdsByRow.constFind(row);
    if (listed == m_hIdsByRow.constEnd())
        return;
    const auto byId = m_hRowsById.find(listed.value());
    if (byId != m_hRowsById.end() && byId.value() == row)
        m_hRowsById.erase(byId);
    m_hIdsByRow.erase(listed);
}

CModelAbstractTableRow* CModelAbstractTable::RowAt(int row) const
{
    return row >= 0 && row < m_lRows.size() ? m_lRows.at(row) : nullptr;
}

QModelIndex CModelAbstractTable::GetIndexFromItem(const CModelAbstractTableRow* row) const
{
    const int index = IndexOf(row);
    return index < 0 ? QModelIndex() : this->index(index, 0);
}

CModelAbstractSortFilterTable* CModelAbstractTable::GetSortedTable() const
{
    return m_pSortedTable.data();
}

void CModelAbstractTable::SetSortFunctions(const QHash<int, TableModel::SortFunction>& functions)
{
    m_hSortFunctions = functions;
    m_hSortKeyFunctions.clear();
    ++m_uSortFunctionsGeneration;
}

void CModelAbstractTable::SetPrimarySortFunctions(const QHash<int, TableModel::PrimarySortFunction>& functions)
{
    m_hPrimarySortFunctions = functions;
    ++m_uSortFunctionsGeneration;
}

bool CModelAbstractTable::HasSortFunction(int column) const
{
    return bool(m_hSortFunctions.value(column));
}

TableModel::SortFunction CModelAbstractTable::GetSortFunction(int column) const
{
    return m_hSortFunctions.value(column);
}

bool CModelAbstractTable::HasPrimarySortFunction(int key) const
{
    return bool(m_hPrimarySortFunctions.value(key));
}

TableModel::PrimarySortFunction CModelAbstractTable::GetPrimarySortFunction(int key) const
{
    return m_hPrimarySortFunctions.value(key);
}

void CModelAbstractTable::RegisterIcon(int id, const QString& path, const QString& toolTip)
{
    m_hIcons.insert(id, {path, toolTip});
}

void CModelAbstractTable::SetIconToolTip(int id, QString toolTip)
{
    auto it = m_hIcons.find(id);
    if (it != m_hIcons.end())
        it->strToolTip = std::move(toolTip);
}

QString CModelAbstractTable::getIconPath(int id) const
{
    return m_hIcons.value(id).strPath;
}

QString CModelAbstractTable::getIconToolTip(int id) const
{
    return m_hIcons.value(id).strToolTip;
}

void CModelAbstractTable::SetSortingEnable(bool enable)
{
    if (m_bSorting == enable)
        return;
    m_bSorting = enable;
    emit signal_propSortingChanged();
}

QVariantList CModelAbstractTable::getHeaders() const
{
    QVariantList headers;
    for (CModelAbstractTableHeader* header : m_lHeaders)
        headers.append(QVariant::fromValue(header));
    return headers;
}

void CModelAbstractTable::rowClicked(int rowId, bool doubleclick)
{
    // A row the sorted view does not have names no element: its id would
    // read as 0.
    if (!m_pSortedTable || rowId < 0 || rowId >= m_pSortedTable->rowCount())
        return;
    m_iClickedRow = rowId;
    const quint32 id = m_pSortedTable->FindElementID(rowId);
    m_ulChosenID = id;
    m_bChosen = true;
    emit signal_RowClicked(int(id), doubleclick);
    if (doubleclick)
        RowDoubleClicked(id);
    else
        RowClicked(id);
}

QVariant CModelAbstractTable::rowIdAt(int rowId) const
{
    if (!m_pSortedTable || rowId < 0 || rowId >= m_pSortedTable->rowCount())
        return QVariant();
    return QVariant::fromValue(m_pSortedTable->FindElementID(rowId));
}

int CModelAbstractTable::rowOfId(quint32 id) const
{
    return m_pSortedTable ? m_pSortedTable->RowOfID(id) : -1;
}

QList<qreal> CModelAbstractTable::Fit(double totalwidth, const QList<qreal>& widths, int changedcol,
                                      const QList<qreal>& needs, const QList<qreal>& cellNeeds)
{
    if (!(totalwidth > 0))
        return {};
    QList<double> defaults;
    for (CModelAbstractTableHeader* header : qAsConst(m_lHeaders))
        defaults.append(header->GetDefaultWidth());
    QList<qreal> result = TableView::Recalculate(totalwidth, widths, defaults, changedcol);
    // Nothing to fit (no visible default yet) must not wipe what the player
    // stored earlier. The widths are kept as they were before the titles'
    // fit, which follows the sorted column: sorting by one column after
    // another would move pixels for good.
    if (!result.isEmpty())
        TableView::Store(m_strName, result);
    if (!result.isEmpty() && needs.size() == result.size()) {
        QVector<int> whole;
        QVector<int> least;
        for (int i = 0; i < result.size(); ++i) {
            whole << (result.at(i) < 0 ? -1 : TableView::WholeWidth(result.at(i)));
            least << (std::isfinite(needs.at(i)) ? TableView::WholeWidth(std::ceil(needs.at(i))) : 0);
        }
        // The first shown column (the names, which end in an ellipsis by
        // design) gives first to the titles; the cells' room goes to the
        // names first (the list's rows are told apart by them), then to the
        // stakes and dates.
        int shown = 0;
        while (shown < whole.size() && whole.at(shown) < 0)
            ++shown;
        QVector<int> first;
        for (const char* role : {"name", "blinds", "buyin", "date"}) {
            for (int i = 0; i < m_lHeaders.size() && i < whole.size(); ++i) {
                if (m_lHeaders.at(i)->GetRole() == QLatin1String(role))
                    first << i;
            }
        }
        QVector<int> cells(result.size(), 0);
        for (int i = 0; i < result.size() && i < cellNeeds.size(); ++i)
            cells[i] = std::isfinite(cellNeeds.at(i)) ? TableView::WholeWidth(std::ceil(cellNeeds.at(i))) : 0;
        const QVector<int> fitted = TableView::FitTexts(whole, least, cells, first, shown < whole.size() ? shown : -1);
        // Columns the titles leave alone keep their fraction of a pixel.
        for (int i = 0; i < result.size(); ++i) {
            if (fitted.at(i) != whole.at(i))
                result[i] = fitted.at(i);
        }
    }
    return result;
}

QList<qreal> CModelAbstractTable::recalculateColumns(double totalwidth, QList<qreal> cols, int changedcol,
                                                     QList<qreal> needs, QList<qreal> cellNeeds)
{
    // The view shows its titles' fit; unless the player dragged a column,
    // the kept widths are the ones to fit again, where the same columns show.
    if (changedcol < 0 && !needs.isEmpty()) {
        const QList<qreal> kept = TableView::Load(m_strName);
        bool same = kept.size() == cols.size();
        for (int i = 0; same && i < cols.size(); ++i)
            same = (kept.at(i) < 0) == (cols.at(i) < 0);
        if (same)
            cols = kept;
    }
    return Fit(totalwidth, cols, changedcol, needs, cellNeeds);
}

QList<qreal> CModelAbstractTable::restoreDefault(double totalwidth, QList<qreal> needs, QList<qreal> cellNeeds)
{
    return Fit(totalwidth, {}, -1, needs, cellNeeds);
}

QList<qreal> CModelAbstractTable::loadStored(double totalwidth, QList<qreal> needs, QList<qreal> cellNeeds)
{
    if (!(totalwidth > 0))
        return {};
    return Fit(totalwidth, TableView::Load(m_strName), -1, needs, cellNeeds);
}

void CModelAbstractTable::slot_HandleItemChange()
{
    RowChanged(static_cast<CModelAbstractTableRow*>(sender()));
}

void CModelAbstractTable::RowChanged(const CModelAbstractTableRow* row, const QVector<int>& roles)
{
    const int index = IndexOf(row);
    if (index < 0)
        return;
    // The whole row, so the sorted view sees the sort column among the
    // changed ones and moves just this row to its place. Named roles keep
    // a view from reading every cell of the row again; the map of all
    // cells changes with any of them.
    QVector<int> changed = roles;
    if (!changed.isEmpty() && !changed.contains(TableModel::ulAllMapRole))
        changed.append(TableModel::ulAllMapRole);
    emit dataChanged(this->index(index, 0), this->index(index, qMax(0, columnCount() - 1)), changed);
}

QDataStream& operator<<(QDataStream& stream, const CModelAbstractTable&)
{
    return stream;
}

QDataStream& operator>>(QDataStream& stream, CModelAbstractTable&)
{
    return stream;
}

QDebug operator<<(QDebug debug, const CModelAbstractTable&)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << "CModelAbstractTable";
    return debug;
}
