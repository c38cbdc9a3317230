#pragma once

#include "dervel_global.h"

#include <QByteArray>
#include <QDataStream>
#include <QDebug>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QVarLengthArray>
#include <QVariant>
#include <QVector>

#include <functional>

class CModelAbstractTable;
class CModelAbstractTableRow;

namespace TableModel {
// Role 256 (Qt's user role) carries the row object itself; row types number
// their own roles above it.
constexpr int ulRowObjectRole = 256;
constexpr int ulAllMapRole = 5256;
extern DERVEL_EXPORT const QByteArray strAllMapRole;

// True when left sorts before right.
typedef std::function<bool(CModelAbstractTableRow* left, CModelAbstractTableRow* right)> SortFunction;
// Positive: left goes first; negative: right goes first; 0: undecided.
typedef std::function<qint32(CModelAbstractTableRow* left, CModelAbstractTableRow* right)> PrimarySortFunction;
// A row's key for a column whose order is its keys' order as plain text
// (the column's sort function says the same): a sort of every row reads it
// once per row instead of comparing through the rows for every pair.
typedef std::function<QString(CModelAbstractTableRow* row)> SortKeyFunction;
} // namespace TableModel

// One row of a sortable QML table: cell values by role number, and what its
// row type says about columns, sorting and filtering.
class DERVEL_EXPORT CModelAbstractTableRow : public QObject
{
    Q_OBJECT

public:
    explicit CModelAbstractTableRow(QObject* parent = nullptr);
    ~CModelAbstractTableRow() override;

    virtual quint32 id() const;
    virtual QVariant data(int role) const;
    virtual QHash<int, QByteArray> roleNames() const;
    virtual QHash<int, TableModel::SortFunction> sortFunctions() const;
    virtual QHash<int, TableModel::PrimarySortFunction> primarySortFunctions() const;
    virtual QHash<int, TableModel::SortKeyFunction> sortKeyFunctions() const;
    virtual bool acceptRow();
    virtual QHash<int, QByteArray> GetRoleNames() const;

    // A row type may render its cells when read instead of storing them.
    virtual QVariant GetRoleValue(int role) const;
    void SetRoleValue(int role, QVariant value);
    void DataChanged();
    // Only these roles' cells changed: a view updates just those.
    void DataChanged(const QVector<int>& roles);

signals:
    void signal_DataChanged();

private:
    friend class CModelAbstractTable;
    // The listing tables hear of a change or the row's end straight from
    // here: two connections a row cost a load of thousands of rows a good
    // part of its time.
    void Changed(const QVector<int>& roles = {});

    QMap<int, QVariant> m_mValues;
    QVarLengthArray<CModelAbstractTable*, 1> m_vTables;
};

// A row carries nothing in a stream: the lobby's lists are filled anew.
DERVEL_EXPORT QDataStream& operator<<(QDataStream& stream, const CModelAbstractTableRow& row);
DERVEL_EXPORT QDataStream& operator>>(QDataStream& stream, CModelAbstractTableRow& row);
DERVEL_EXPORT QDebug operator<<(QDebug debug, const CModelAbstractTableRow& row);
