#include "CQMLListModel.h"

#include "CTranslation.h"
#include "LobbyLog.h"

#include <QPair>
#include <QPointer>
#include <QVector>

#include <algorithm>
#include <utility>

CQMLListModel::CQMLListModel(CQMLListItem* pPrototype, QObject* parent)
    : QAbstractTableModel(parent), m_pPrototypeItem(pPrototype)
{
    if (m_pPrototypeItem) {
        m_hashSortFunctions = m_pPrototypeItem->sortFunctions();
        m_hashPrimarySortFunctions = m_pPrototypeItem->primarySortFunctions();
    }
    m_timerChanges.setSingleShot(true);
    connect(&m_timerChanges, &QTimer::timeout, this, &CQMLListModel::FlushChanges);
    // Once for the list, not once per row.
    if (CTranslation* pTranslation = CTranslation::GetInstance())
        connect(pTranslation, &CTranslation::signal_TranslationChanged, this, &CQMLListModel::TranslationChanged);
}

CQMLListModel::~CQMLListModel()
{
    for (CQMLListItem* pItem : qAsConst(m_listItems))
        pItem->m_pListModel = nullptr;
    qDeleteAll(m_listItems);
    delete m_pPrototypeItem;
}

int CQMLListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_listItems.size();
}

int CQMLListModel::columnCount(const QModelIndex& parent) const
{
    // At least one: QML reads every role from column 0.
    return parent.isValid() ? 0 : qMax(1, m_hashSortFunctions.size());
}

QVariant CQMLListModel::data(const QModelIndex& index, int role) const
{
    CQMLListItem* pItem = index.isValid() ? itemAt(index.row()) : nullptr;
    if (!pItem)
        return {};
    if (role == CQMLListItem::ItemRole)
        return QVariant::fromValue(pItem);
    if (role > CQMLListItem::ItemRole)
        return pItem->data(role);
    return {};
}

QHash<int, QByteArray> CQMLListModel::roleNames() const
{
    return m_pPrototypeItem ? m_pPrototypeItem->roleNames() : QHash<int, QByteArray>();
}

void CQMLListModel::sort(int, Qt::SortOrder) {}

void CQMLListModel::SetLoadingList(bool loading)
{
    if (m_bLoadingList == loading)
        return;
    m_bLoadingList = loading;
    emit signal_LoadingListChanged(loading);
}

void CQMLListModel::SetChangeDelay(int ms)
{
    m_iChangeDelayMs = qMax(0, ms);
    m_timerChanges.setInterval(m_iChangeDelayMs);
    if (m_iChangeDelayMs == 0)
        FlushChanges();
}

void CQMLListModel::ShowLater(const CQMLListItem* pItem)
{
    if (RowOf(pItem) < 0)
        return;
    if (m_iChangeDelayMs == 0) {
        ItemChanged(pItem);
        return;
    }
    m_setPendingIds.insert(pItem->id());
    if (!m_timerChanges.isActive())
        m_timerChanges.start();
}

void CQMLListModel::FlushChanges()
{
    m_timerChanges.stop();
    if (m_setPendingIds.isEmpty())
        return;
    // Taken first: a receiver may change rows again.
    const QSet<quint32> ids = std::exchange(m_setPendingIds, {});
    const QPointer<CQMLListModel> alive(this);
    QVector<QPair<int, quint32>> rows;
    rows.reserve(ids.size());
    for (const quint32 id : ids) {
        const int row = m_rowPlaces.RowOf(id);
        if (row >= 0)
            rows.append({row, id});
    }
    std::sort(rows.begin(), rows.end());
    if (ids.size() > RowByRowLimit) {
        // Nothing moves here. The proxies are told which rows changed, so
        // they place those alone: sorting every row again for each batch
        // made a long list's transfer quadratic.
        m_vLayoutRows.clear();
        m_vLayoutRows.reserve(size_t(rows.size()));
        for (const auto& entry : qAsConst(rows))
            m_vLayoutRows.push_back(entry.first);
        m_bLayoutRows = true;
        emit layoutAboutToBeChanged();
        if (alive)
            emit layoutChanged();
        if (!alive)
            return;
        m_bLayoutRows = false;
        m_vLayoutRows.clear();
        emit signal_ChangesFlushed();
        return;
    }
    // Row by row: these rows were hidden, so the proxy places each among
    // rows whose order holds. Each row is looked up again: a receiver may
    // have removed rows before it.
    for (const auto& entry : qAsConst(rows)) {
        const int row = m_rowPlaces.RowOf(entry.second);
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        if (!alive)
            return;
    }
    emit signal_ChangesFlushed();
}

void CQMLListModel::setSortFunctions(const QHash<int, CQMLListItem::SortFunction>& functions)
{
    // The columns are the comparators: their count may change.
    beginResetModel();
    m_hashSortFunctions = functions;
    endResetModel();
}

void CQMLListModel::setPrimarySortFunctions(const QHash<int, CQMLListItem::PrimarySortFunction>& functions)
{
    m_hashPrimarySortFunctions = functions;
}

bool CQMLListModel::appendRow(CQMLListItem* pItem)
{
    if (!pItem)
        return false;
    if (m_rowPlaces.Contains(pItem->id())) {
        qCWarning(lcLobby) << "dropping a second row of id" << pItem->id();
        delete pItem;
        return false;
    }
    const int row = m_listItems.size();
    m_bLayoutRows = false;
    beginInsertRows(QModelIndex(), row, row);
    pItem->m_pListModel = this;
    m_listItems.append(pItem);
    m_rowPlaces.Append(pItem->id());
    endInsertRows();
    return true;
}

bool CQMLListModel::removeRow(quint32 id)
{
    const int row = m_rowPlaces.RowOf(id);
    if (row < 0)
        return false;
    m_bLayoutRows = false;
    beginRemoveRows(QModelIndex(), row, row);
    CQMLListItem* pItem = m_listItems.takeAt(row);
    m_rowPlaces.Remove(id, m_listItems.size(), [this](int i) { return m_listItems.at(i)->id(); });
    m_setPendingIds.remove(id);
    pItem->m_pListModel = nullptr;
    endRemoveRows();
    // Later: the removal may come from inside the row's own signal.
    pItem->deleteLater();
    return true;
}

CQMLListItem* CQMLListModel::find(quint32 id) const
{
    return itemAt(m_rowPlaces.RowOf(id));
}

QModelIndex CQMLListModel::indexFromItem(const CQMLListItem* pItem) const
{
    const int row = RowOf(pItem);
    return row < 0 ? QModelIndex() : index(row, 0);
}

void CQMLListModel::clearList()
{
    if (m_listItems.isEmpty())
        return;
    m_bLayoutRows = false;
    beginRemoveRows(QModelIndex(), 0, m_listItems.size() - 1);
    const QList<CQMLListItem*> items = m_listItems;
    for (CQMLListItem* pItem : items)
        pItem->m_pListModel = nullptr;
    m_listItems.clear();
    m_rowPlaces.Clear();
    m_setPendingIds.clear();
    m_timerChanges.stop();
    endRemoveRows();
    qDeleteAll(items);
}

CQMLListItem* CQMLListModel::itemAt(int row) const
{
    return row >= 0 && row < m_listItems.size() ? m_listItems.at(row) : nullptr;
}

bool CQMLListModel::hasSortFunction(int column) const
{
    return m_hashSortFunctions.contains(column);
}

CQMLListItem::SortFunction CQMLListModel::sortFunction(int column) const
{
    return m_hashSortFunctions.value(column);
}

int CQMLListModel::primarySortFunctionsCount() const
{
    return m_hashPrimarySortFunctions.size();
}

bool CQMLListModel::hasPrimarySortFunctions() const
{
    return !m_hashPrimarySortFunctions.isEmpty();
}

bool CQMLListModel::hasPrimarySortFunction(int key) const
{
    return m_hashPrimarySortFunctions.contains(key);
}

CQMLListItem::PrimarySortFunction CQMLListModel::primarySortFunction(int key) const
{
    return m_hashPrimarySortFunctions.value(key);
}

int CQMLListModel::RowOf(const CQMLListItem* pItem) const
{
    if (!pItem)
        return -1;
    const int row = m_rowPlaces.RowOf(pItem->id());
    return row >= 0 && m_listItems.at(row) == pItem ? row : -1;
}

void CQMLListModel::TranslationChanged()
{
    // Row by row, as each row's own change: the page keeps its rows. Each
    // turn asks the count again, as a receiver may remove rows.
    const QPointer<CQMLListModel> alive(this);
    for (int row = 0; alive && row < m_listItems.size(); ++row)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void CQMLListModel::ItemChanged(const CQMLListItem* pItem)
{
    const int row = RowOf(pItem);
    if (row < 0)
        return;
    // The whole row: the proxy re-places a changed row only when the change
    // covers its sort column.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
