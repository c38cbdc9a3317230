/*
 * Stores a row's cells by role number and tells the tables that list the row when they change.
 * SetRoleValue and both DataChanged functions lead to Changed, which calls each listing table
 * directly and then emits the row's own signal. The virtual functions here are defaults that a row
 * type overrides.
 */
#include "CModelAbstractTableRow.h"

#include "CModelAbstractTable.h"

#include <QPointer>
#include <QVariantMap>

#include <utility>

const QByteArray TableModel::strAllMapRole = QByteArrayLiteral("allmap");

CModelAbstractTableRow::CModelAbstractTableRow(QObject* parent) : QObject(parent) {}

CModelAbstractTableRow::~CModelAbstractTableRow()
{
    // Only the address is left to the tables: the row is past its own
    // class's destructors.
    const QVarLengthArray<CModelAbstractTable*, 1> tables = std::exchange(m_vTables, {});
    for (CModelAbstractTable* table : tables)
        table->DropDestroyedRow(this);
}

quint32 CModelAbstractTableRow::id() const
{
    return 0;
}

QVariant CModelAbstractTableRow::data(int role) const
{
    if (role == TableModel::ulAllMapRole) {
        QVariantMap all;
        // GetRoleNames rather than roleNames, so the map does not contain itself; GetRoleValue
        // lets cells rendered on reading take part.
        const QHash<int, QByteArray> names = GetRoleNames();
        for (auto it = names.constBegin(); it != names.constEnd(); ++it)
            all.insert(QString::fromUtf8(it.value()), GetRoleValue(it.key()));
        return all;
    }
    const auto it = m_mValues.constFind(role);
    // An unset cell shows its role number, so a missing value is visible.
    return it != m_mValues.constEnd() ? it.value() : QVariant(role);
}

QHash<int, QByteArray> CModelAbstractTableRow::roleNames() const
{
    QHash<int, QByteArray> names = GetRoleNames();
    names.insert(TableModel::ulAllMapRole, TableModel::strAllMapRole);
    return names;
}

QHash<int, TableModel::SortFunction> CModelAbstractTableRow::sortFunctions() const
{
    return {};
}

QHash<int, TableModel::PrimarySortFunction> CModelAbstractTableRow::primarySortFunctions() const
{
    return {};
}

QHash<int, TableModel::SortKeyFunction> CModelAbstractTableRow::sortKeyFunctions() const
{
    return {};
}

bool CModelAbstractTableRow::acceptRow()
{
    return true;
}

QHash<int, QByteArray> CModelAbstractTableRow::GetRoleNames() const
{
    return {};
}

// Unlike data(), an unset role gives an invalid QVariant: with nothing stored for role 300,
// data(300) returns 300.
QVariant CModelAbstractTableRow::GetRoleValue(int role) const
{
    return m_mValues.value(role);
}

void CModelAbstractTableRow::SetRoleValue(int role, QVariant value)
{
    auto it = m_mValues.find(role);
    // An equal value stops here and no view is updated; the first value stored for a role counts
    // as a change even if it is invalid.
    if (it != m_mValues.end() && it.value() == value)
        return;
    m_mValues.insert(role, std::move(value));
    Changed();
}

void CModelAbstractTableRow::DataChanged()
{
    Changed();
}

void CModelAbstractTableRow::DataChanged(const QVector<int>& roles)
{
    // Changed takes an empty list as every cell, so passing one on would refresh the whole row for
    // no change.
    if (!roles.isEmpty())
        Changed(roles);
}

void CModelAbstractTableRow::Changed(const QVector<int>& roles)
{
    if (!m_vTables.isEmpty()) {
        // A view told of the change may end the row.
        QPointer<CModelAbstractTableRow> self(this);
        // Walks a copy, as a table may unlist the row during the loop; the contains check below
        // then skips tables that have left.
        const QVarLengthArray<CModelAbstractTable*, 1> tables = m_vTables;
        for (CModelAbstractTable* table : tables) {
            if (!self)
                return;
            if (m_vTables.contains(table))
                table->RowChanged(this, roles);
        }
        // The last table's call may also have ended the row, and the emit below needs it alive.
        if (!self)
            return;
    }
    emit signal_DataChanged();
}

QDataStream& operator<<(QDataStream& stream, const CModelAbstractTableRow&)
{
    return stream;
}

QDataStream& operator>>(QDataStream& stream, CModelAbstractTableRow&)
{
    return stream;
}

QDebug operator<<(QDebug debug, const CModelAbstractTableRow&)
{
    // Restores the caller's quoting, which noquote() changes.
    QDebugStateSaver saver(debug);
    debug.noquote() << "CModelAbstractTableRow";
    return debug;
}
