/*
 * Keeps row items in a flat table, each with an id, and beside them an id-to-row index and sort
 * keys per column that spare a sorting proxy from visiting the items. CreateList sets up the
 * columns; AddData then appends rows, and removals by id, row or leaving item meet in TakeRows,
 * which detaches the items so the caller can retire them after the views were told. Rows, keys and
 * index have to change in step, and before the signal that announces the change, because receivers
 * read them at once. Look-ups by id go through RowOf, which repairs the index lazily after rows
 * have shifted.
 */
#include "CListModel.h"

#include "CCasinoTime.h"
#include "CCssStyle.h"
#include "CListAbstractItem.h"
#include "CListItemColumnInterface.h"
#include "CListItemInterface.h"
#include "CTranslation.h"

#include <QBrush>
#include <QCoreApplication>
#include <QFont>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>

namespace {
// A cleared list's index goes a slice a turn: the nodes of 50,000 ids freed
// at once held up a turn of a new list's transfer.
constexpr int IndexSlice = 4096;

// Erases up to one slice, then posts itself again; the pointer captured by the timer keeps the
// hash alive in between. 10,000 entries go as 4096, 4096 and 1808, in three turns.
void FreeIndexInSlices(const std::shared_ptr<QHash<quint32, int>>& index)
{
    int freed = 0;
    for (auto it = index->begin(); it != index->end() && freed < IndexSlice; ++freed)
        it = index->erase(it);
    // Without an application the rest goes with the last holder at once.
    if (!index->isEmpty() && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [index] { FreeIndexInSlices(index); });
}
// The rows and each column's keys grow in step: doubled at the same added
// row they moved some 10 MB at once (50,000 rows), a turn of 50 ms in a
// list's transfer. Each grows ahead at a point of its own between half and
// all of its capacity, so one at a time moves.
constexpr int GrowAheadFrom = 1024;

// Spreads the thresholds evenly over the upper half of the capacity. With two columns places is 3,
// so at capacity 4096 the rows (place 0) double at 2560 entries, the first column's keys at 3072
// and the second's at 3584. Dividing by places + 1 keeps the last threshold below full, where
// append would reallocate by itself.
template <typename T>
void GrowAhead(QVector<T>& values, int place, int places)
{
    const int capacity = values.capacity();
    // Small vectors are cheap to move and are left to append; the upper bound keeps the doubling
    // below within int.
    if (capacity < GrowAheadFrom || capacity > std::numeric_limits<int>::max() / 4)
        return;
    const qint64 half = capacity / 2;
    if (values.size() >= half + half * (place + 1) / (places + 1))
        values.reserve(capacity * 2);
}
} // namespace

CListModel::CListModel(QObject* parent, const QString& name) : QAbstractTableModel(parent)
{
    qRegisterMetaType<CListAbstractItem*>("CListAbstractItem*");
    qRegisterMetaType<CTranslationItem*>("CTranslationItem *");
    setObjectName(name);
    connect(CTranslation::GetInstance(), &CTranslation::signal_TranslationChanged, this,
            &CListModel::slot_TranslationChanged);
    connect(CCasinoTime::GetInstance(), &CCasinoTime::signal_TimeZoneChanged, this, &CListModel::slot_TimeZoneChanged);
}

CListModel::~CListModel()
{
    // The list is emptied and each item detached before it is retired, so a retiring item no
    // longer finds this model among those it has to leave.
    const QVector<SItem> rows = m_lItems;
    m_lItems.clear();
    m_vSortKeys.clear();
    for (const SItem& row : rows) {
        if (CListAbstractItem* item = row.pItem) {
            Detach(item);
            item->Retire();
        }
    }
}

// Takes the exact pointer type first, then any QObject pointer through qobject_cast; a variant
// holding something else, or an object of another class, gives null.
CListAbstractItem* CListModel::ItemFromVariant(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<CListAbstractItem*>())
        return value.value<CListAbstractItem*>();
    if (!value.canConvert<QObject*>())
        return nullptr;
    return qobject_cast<CListAbstractItem*>(value.value<QObject*>());
}

void CListModel::CreateList(const QList<CHeaderSection>& headers)
{
    m_iColumnCount = headers.size();
    m_lHeaders = headers;
    // One empty key vector per column: empty means that no row has a key there yet.
    m_vSortKeys.assign(size_t(std::max(0, m_iColumnCount)), {});
    for (int i = 0; i < headers.size(); ++i)
        m_vColumnVisibility.append(true);
}

// Appends a row and answers false for a variant without an item, a retiring item or one already
// listed. The same id may come twice with different items: both rows stay, and look-ups give the
// first.
bool CListModel::AddData(unsigned int id, QVariant item)
{
    CListAbstractItem* rowItem = ItemFromVariant(item);
    // An item on its way out may not come back, not even in the same turn.
    if (!rowItem || rowItem->IsRetiring() || Holds(rowItem))
        return false;
    const int row = m_lItems.size();
    beginInsertRows(QModelIndex(), row, row);
    const int places = int(m_vSortKeys.size()) + 1;
    GrowAhead(m_lItems, 0, places);
    m_lItems.append(SItem{id, rowItem});
    // The item tells this model of its changes and its leaving.
    rowItem->m_vModels.append(this);
    // A key vector is either empty or as long as the row list. Only columns in use get a slot
    // here; StoreSortKeys fills it, or starts a column at its first key.
    for (size_t column = 0; column < m_vSortKeys.size(); ++column) {
        QVector<SSortKey>& keys = m_vSortKeys[column];
        if (!keys.isEmpty()) {
            GrowAhead(keys, int(column) + 1, places);
            keys.append(SSortKey());
        }
    }
    // Has to come before endInsertRows: a sorting proxy may compare the new row as soon as it
    // hears of it.
    StoreSortKeys(row);
    if (!m_hRowOfID.contains(id)) {
        // Rehashed ahead too: the lists' queues of ids rehash at full.
        const int buckets = m_hRowOfID.capacity();
        if (buckets >= GrowAheadFrom && buckets <= std::numeric_limits<int>::max() / 4
            && m_hRowOfID.size() >= buckets / 4 * 3)
            m_hRowOfID.reserve(buckets * 2);
        m_hRowOfID.insert(id, row);
    }
    endInsertRows();
    return true;
}

// Answers -1 for an unknown id. After a shift it first drops the entries from the stale row on and
// enters those rows again, here in a const look-up, so a run of removals pays when somebody next
// asks.
int CListModel::RowOf(quint32 id) const
{
    const int from = m_iIndexStaleFrom;
    if (from != NoStaleRow) {
        // Entries before the first moved row are right and stay.
        for (auto it = m_hRowOfID.begin(); it != m_hRowOfID.end();) {
            if (it.value() >= from)
                it = m_hRowOfID.erase(it);
            else
                ++it;
        }
        // Walks backwards so that the lowest row of a repeated id wins: with ids 8, 7, 9, 7 all
        // stale, row 3 enters 7 and row 1 then lowers it to 1. An entry in front of the stale part
        // is kept.
        for (int i = m_lItems.size() - 1; i >= from; --i) {
            auto it = m_hRowOfID.find(m_lItems.at(i).uID);
            if (it == m_hRowOfID.end())
                m_hRowOfID.insert(m_lItems.at(i).uID, i);
            else if (it.value() >= from)
                it.value() = i;
        }
        m_iIndexStaleFrom = NoStaleRow;
    }
    return m_hRowOfID.value(id, -1);
}

// Takes only the first row of the id; a later row with the same id stays in the list.
bool CListModel::RemoveData(unsigned int id)
{
    const int row = RowOf(id);
    return row >= 0 && removeRows(row, 1);
}

int CListModel::RemoveDataBatch(const QList<quint32>& ids)
{
    std::vector<int> rows;
    rows.reserve(size_t(ids.size()));
    for (quint32 id : ids) {
        const int row = RowOf(id);
        if (row >= 0)
            rows.push_back(row);
    }
    // An id given twice finds the same row twice; sorting brings the copies together for unique,
    // and puts the first row that moves in front for MarkIndexStaleFrom.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty())
        return 0;
    if (rows.size() == 1)
        return removeRows(rows.front(), 1) ? 1 : 0;

    const int total = m_lItems.size();
    const int count = int(rows.size());
    std::vector<char> leaving(size_t(total), 0);
    for (int row : rows) {
        leaving[size_t(row)] = 1;
        // Hidden first: a proxy filters them out within the layout change
        // and has nothing to take away when they go.
        if (CListAbstractItem* item = m_lItems.at(row).pItem)
            item->SetVisible(false);
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    // Staying rows keep their order in front, the leaving ones follow.
    std::vector<int> to(static_cast<size_t>(total));
    // Maps old rows to new ones. Of five rows with 1 and 3 leaving, behind starts at 3 and to
    // becomes 0, 3, 1, 4, 2.
    int staying = 0;
    int behind = total - count;
    for (int i = 0; i < total; ++i)
        to[size_t(i)] = leaving[size_t(i)] ? behind++ : staying++;
    QVector<SItem> items;
    items.reserve(total);
    // The first pass collects the staying rows (0), the second the leaving ones (1), which gives
    // the same order as the map in to.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < total; ++i) {
            if (leaving[size_t(i)] == pass)
                items.append(m_lItems.at(i));
        }
    }
    m_lItems.swap(items);
    MarkIndexStaleFrom(rows.front());
    for (QVector<SSortKey>& keys : m_vSortKeys) {
        if (keys.isEmpty())
            continue;
        // Keys travel with their rows before layoutChanged goes out, else a proxy sorting on that
        // signal would compare the keys of other rows.
        QVector<SSortKey> moved(keys.size());
        for (int i = 0; i < keys.size() && size_t(i) < to.size(); ++i)
            moved[to[size_t(i)]] = keys.at(i);
        keys.swap(moved);
    }
    // Persistent indexes held by views and proxies have to be moved between the two layout
    // signals, or selections would point at whatever row took the old place.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList dest;
    dest.reserve(from.size());
    for (const QModelIndex& index : from)
        dest << (index.isValid() ? createIndex(to[size_t(index.row())], index.column()) : QModelIndex());
    changePersistentIndexList(from, dest);
    emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);

    CListAbstractItem::RetireAll(TakeRows(total - count, count));
    return count;
}

// Expects a range the caller has checked, with count above zero. The items come back detached but
// not retired: removeRows and RemoveDataBatch retire them afterwards, while RowItemLeaving leaves
// that to the item already on its way out.
QList<CListAbstractItem*> CListModel::TakeRows(int row, int count)
{
    QList<CListAbstractItem*> items;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    for (int i = row; i < row + count; ++i) {
        auto entry = m_hRowOfID.find(m_lItems.at(i).uID);
        // An entry that names another row is not this row's to erase: for a repeated id it may
        // stand for the earlier row, which stays.
        if (entry != m_hRowOfID.end() && entry.value() == i)
            m_hRowOfID.erase(entry);
    }
    // From the end, no row moves; a later row of a taken id is looked for
    // again from here.
    MarkIndexStaleFrom(row + count < m_lItems.size() ? row : NoStaleRow);
    for (QVector<SSortKey>& keys : m_vSortKeys) {
        if (!keys.isEmpty())
            keys.remove(row, count);
    }
    items.reserve(count);
    for (int i = row; i < row + count; ++i) {
        if (CListAbstractItem* item = m_lItems.at(i).pItem) {
            Detach(item);
            items << item;
        }
    }
    // One move of the rows behind, not one per row taken.
    m_lItems.erase(m_lItems.begin() + row, m_lItems.begin() + row + count);
    endRemoveRows();
    return items;
}

bool CListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Comparing with the size less count avoids the overflow that row + count could run into.
    if (parent.isValid() || row < 0 || count <= 0 || row > m_lItems.size() - count)
        return false;
    // Retired after the removal: the other models showing them drop them too.
    for (CListAbstractItem* item : TakeRows(row, count))
        item->Retire();
    return true;
}

bool CListModel::Holds(const CListAbstractItem* item) const
{
    // The item's own list of models answers this without a search through the rows; the cast
    // serves the pointer comparison only.
    return item && item->m_vModels.contains(const_cast<CListModel*>(this));
}

void CListModel::Detach(CListAbstractItem* item)
{
    // One removal is enough, since AddData refuses an item this model already holds.
    const int at = item->m_vModels.indexOf(this);
    if (at >= 0)
        item->m_vModels.remove(at);
}

// Takes the item's row out without retiring the item. One this model does not hold, such as an
// item detached by a removal under way, is passed over.
void CListModel::RowItemLeaving(CListAbstractItem* item)
{
    if (!Holds(item))
        return;
    // Usually the item sits in the row of its id.
    const int row = RowOf(item->GetID());
    if (row >= 0 && m_lItems.at(row).pItem == item) {
        TakeRows(row, 1);
        return;
    }
    // The item's id may differ from the one given to AddData, or belong to an earlier row, so the
    // row is then found by the item's address.
    for (int i = 0; i < m_lItems.size(); ++i) {
        if (m_lItems.at(i).pItem == item) {
            TakeRows(i, 1);
            return;
        }
    }
}

// Swaps rows and index out inside the reset, so whoever hears of it finds an empty list, and
// retires the items only after that.
void CListModel::ClearList()
{
    beginResetModel();
    QVector<SItem> rows;
    rows.swap(m_lItems);
    QHash<quint32, int> index;
    index.swap(m_hRowOfID);
    m_iIndexStaleFrom = NoStaleRow;
    for (QVector<SSortKey>& keys : m_vSortKeys)
        keys.clear();
    endResetModel();
    QList<CListAbstractItem*> items;
    items.reserve(rows.size());
    for (const SItem& row : qAsConst(rows)) {
        Detach(row.pItem);
        items << row.pItem;
    }
    CListAbstractItem::RetireAll(items);
    // Freeing a long list's entries was half of the clearing turn: they go
    // on the next, the index over several.
    if (QCoreApplication::instance() && rows.size() > 1) {
        // The timer's lambda shares the row vector and the index, so they outlive this call.
        // Without an application, or with one row at most, they are freed on return.
        auto pIndex = std::make_shared<QHash<quint32, int>>();
        pIndex->swap(index);
        QTimer::singleShot(0, QCoreApplication::instance(), [rows, pIndex] { FreeIndexInSlices(pIndex); });
    }
}

// An item without an owner counts as accepted. CSortListModel::filterAcceptsRow makes the same
// test and has to agree, or IsListed would contradict what the views show.
bool CListModel::IsListedItem(CListAbstractItem* item)
{
    if (!item || !item->isVisible())
        return false;
    CListItemInterface* owner = item->GetParent();
    return !owner || owner->Filter();
}

quint32 CListModel::FirstListedID() const
{
    for (const SItem& row : m_lItems) {
        // Id 0 is passed over because 0 is the answer for no row.
        if (row.uID != 0 && IsListedItem(row.pItem))
            return row.uID;
    }
    return 0;
}

QVariant CListModel::Find(unsigned int id) const
{
    const int row = RowOf(id);
    return row >= 0 ? QVariant::fromValue(m_lItems.at(row).pItem) : QVariant();
}

QModelIndex CListModel::GetIndex(unsigned int id) const
{
    const int row = RowOf(id);
    return row >= 0 ? index(row, 0) : QModelIndex();
}

// Searches row by row and gives the first match, as an index in column 0 whatever column was
// searched.
QModelIndex CListModel::GetIndex(int column, const QVariant& value) const
{
    for (int i = 0; i < m_lItems.size(); ++i) {
        CListAbstractItem* item = m_lItems.at(i).pItem;
        if (!item)
            continue;
        const QVariant data = item->GetColumnData(column);
        // Cells holding a translation are compared by their text in the current language, not by
        // the pointer in the variant.
        if (data.userType() == qMetaTypeId<CTranslationItem*>()) {
            if (CTranslationItem* text = data.value<CTranslationItem*>()) {
                if (QVariant(text->GetTranslatedText()) == value)
                    return index(i, 0);
                continue;
            }
        }
        if (data == value)
            return index(i, 0);
    }
    return QModelIndex();
}

quint32 CListModel::GetIdentifier(QModelIndex index) const
{
    if (!index.model())
        return 0;
    // Asks the index's own model for the item, so an index of a proxy works here too, as long as
    // that passes Qt::UserRole on.
    CListAbstractItem* item = ItemFromVariant(index.model()->data(index, Qt::UserRole));
    return item ? item->GetID() : 0;
}

// Uses the row number alone, so the index has to be this model's: a sorted proxy's row would name
// a different item.
CListAbstractItem* CListModel::GetRow(const QModelIndex& index) const
{
    return index.isValid() ? ItemAt(index.row()) : nullptr;
}

CListItemColumnInterface* CListModel::GetCell(const QModelIndex& index) const
{
    CListAbstractItem* item = GetRow(index);
    return item ? item->GetColumn(index.column()) : nullptr;
}

void CListModel::ShowColumn(int col, bool show)
{
    if (col < 0 || col >= m_iColumnCount || col >= m_vColumnVisibility.size() || m_vColumnVisibility.at(col) == show)
        return;
    m_vColumnVisibility[col] = show;
    if (show)
        emit signal_ShowColumn(col);
    else
        emit signal_HideColumn(col);
}

void CListModel::SetLoadingList(bool loading)
{
    // Repeated calls have to stay silent: CSortListModel sorts the whole list each time it hears
    // that loading ended.
    if (m_bLoading == loading)
        return;
    m_bLoading = loading;
    emit signal_LoadingListChanged(loading);
}

void CListModel::RefreshModel()
{
    if (m_lItems.isEmpty() || m_iColumnCount <= 0)
        return;
    // The keys are taken again before dataChanged, since a proxy may sort by them in answer to it.
    for (int row = 0; row < m_lItems.size(); ++row)
        StoreSortKeys(row);
    emit dataChanged(index(0, 0), index(m_lItems.size() - 1, m_iColumnCount - 1));
}

int CListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_lItems.size();
}

int CListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_iColumnCount;
}

// Text, icon, tooltip and alignment come from the cell, font and foreground from the style by the
// item's CSS identifier; without a style those two stay empty. Qt::UserRole hands out the row item
// itself, which GetIdentifier and the proxies rely on.
QVariant CListModel::data(const QModelIndex& index, int role) const
{
    switch (role) {
    case Qt::DisplayRole: {
        CListItemColumnInterface* cell = GetCell(index);
        return cell ? QVariant(cell->GetPaintData()) : QVariant();
    }
    case Qt::DecorationRole: {
        CListItemColumnInterface* cell = GetCell(index);
        return cell ? cell->GetIconPixmap() : QPixmap();
    }
    case Qt::ToolTipRole: {
        CListItemColumnInterface* cell = GetCell(index);
        return cell ? QVariant(cell->GetToolTip()) : QVariant();
    }
    case Qt::FontRole: {
        CListAbstractItem* item = GetRow(index);
        return (m_pStyle && item) ? QVariant(m_pStyle->GetFont(item->GetCssIdentifier())) : QVariant();
    }
    case Qt::TextAlignmentRole: {
        CListItemColumnInterface* cell = GetCell(index);
        return cell ? QVariant(cell->GetAlignment()) : QVariant();
    }
    case Qt::ForegroundRole: {
        CListAbstractItem* item = GetRow(index);
        return (m_pStyle && item) ? QVariant(m_pStyle->GetForeground(item->GetCssIdentifier())) : QVariant();
    }
    case Qt::UserRole:
        if (index.isValid() && index.row() >= 0 && index.row() < m_lItems.size())
            return QVariant::fromValue(m_lItems.at(index.row()).pItem);
        return QVariant();
    default: return QVariant();
    }
}

QVariant CListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const bool inRange = section >= 0 && section < m_iColumnCount && section < m_lHeaders.size();
    // A section without a header shows its number counted from one: section 5 of a five-column
    // list reads 6.
    if (role == Qt::DisplayRole)
        return inRange ? m_lHeaders.at(section).GetText() : QString::number(section + 1);
    if (role == Qt::TextAlignmentRole && inRange)
        return int(m_lHeaders.at(section).GetAlignment());
    return QVariant();
}

void CListModel::ItemDataChanged(CListAbstractItem* item, quint32 identifier)
{
    if (!Holds(item))
        return;
    const int row = RowOf(identifier);
    if (row < 0 || m_iColumnCount <= 0)
        return;
    StoreSortKeys(row);
    emit dataChanged(index(row, 0), index(row, m_iColumnCount - 1));
}

// Expects the row to be in m_lItems already. A row without a key is stored as unkeyed, which also
// clears an older key; SortKeyLess then answers false and the proxy compares the items.
void CListModel::StoreSortKeys(int row)
{
    CListAbstractItem* item = ItemAt(row);
    for (size_t column = 0; column < m_vSortKeys.size(); ++column) {
        // Only where the cell's sort function would compare the owners:
        // elsewhere the proxy asks the rows themselves, as without keys.
        const ListSortKeyFunction keyOf = item ? item->SortKeyFunctionAt(int(column)) : nullptr;
        SSortKey key;
        if (keyOf) {
            key.uValue = keyOf(item->GetParent());
            key.bKeyed = true;
        }
        QVector<SSortKey>& keys = m_vSortKeys[column];
        if (keys.isEmpty()) {
            if (!key.bKeyed)
                continue;
            // The column's first key makes room for every row: when row 9 of ten brings it, rows 0
            // to 8 get unkeyed entries.
            keys.resize(m_lItems.size());
        }
        keys[row] = key;
    }
}

void CListModel::slot_TranslationChanged()
{
    if (m_iColumnCount <= 0)
        return;
    for (CHeaderSection& header : m_lHeaders)
        header.ReTranslate();
    emit headerDataChanged(Qt::Horizontal, 0, m_iColumnCount - 1);
    for (const SItem& row : qAsConst(m_lItems)) {
        CListAbstractItem* item = row.pItem;
        if (!item)
            continue;
        // The item's cells are translated before its owner is told, so TranslationChanged can
        // build on the new texts.
        item->ReTranslate();
        if (CListItemInterface* owner = item->GetParent())
            owner->TranslationChanged();
    }
}

void CListModel::slot_TimeZoneChanged()
{
    for (const SItem& row : qAsConst(m_lItems)) {
        CListAbstractItem* item = row.pItem;
        if (item && item->GetParent())
            item->GetParent()->TimeZoneChanged();
    }
}

void CListModel::slot_CssChanged(CCssStyle* newstyle)
{
    // Only remembers the style; no dataChanged goes out, so fonts and colours follow when a view
    // next asks for them.
    m_pStyle = newstyle;
}
