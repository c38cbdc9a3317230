#pragma once

#include "CModelAbstractTableRow.h"
#include "TRowPlaces.h"
#include "dervel_global.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QVariantList>

class CModelAbstractTableHeader;
class CModelAbstractSortFilterTable;

// The model of a sortable QML table: a list of row objects, one header per
// role name of the row type, and the sort-filter proxy the view binds to.
// Column widths and the sort state are kept in the settings under the
// table's name.
class DERVEL_EXPORT CModelAbstractTable : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(CModelAbstractSortFilterTable* pSortedTable READ GetSortedTable CONSTANT)
    Q_PROPERTY(int resizing READ GetResizing CONSTANT)
    Q_PROPERTY(bool filtering READ IsFilteringEnabled CONSTANT)
    Q_PROPERTY(bool sorting READ IsSortingEnabled NOTIFY signal_propSortingChanged)

public:
    struct SIconData
    {
        QString strPath;
        QString strToolTip;
    };

    explicit CModelAbstractTable(QObject* parent = nullptr);
    // The table owns the prototype, which gives role names and functions.
    CModelAbstractTable(CModelAbstractTableRow* prototype, const QString& name, bool resizing, bool sorting,
                        bool filtering, QObject* parent = nullptr);
    ~CModelAbstractTable() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Sorting happens in the proxy.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    QHash<int, QByteArray> roleNames() const override;

    virtual void RowClicked(quint32 id);
    virtual void RowDoubleClicked(quint32 id);

    // Refuses a row already listed. A listed row that its owner deletes
    // leaves the table at once. The first row the sorted view shows goes to
    // RowClicked, unless the choice is held.
    void AppendRow(CModelAbstractTableRow* row);
    // The rows in one insertion, as AppendRow would list each; rows already
    // listed (or listed twice here) are refused and stay with the caller.
    void AppendRows(const QList<CModelAbstractTableRow*>& rows);
    // While a list loads, its rows come and go in bulk: the load's end
    // decides the selection (SelectChosenOrFirst), not its first row.
    void HoldChoice(bool hold) { m_bHoldChoice = hold; }
    // The id last handed to RowClicked or RowDoubleClicked; it outlives the
    // rows, so a list loaded anew can find the player's choice again.
    quint32 GetChosenID() const { return m_ulChosenID; }
    // Asks the view to select the chosen row while the sorted view shows it,
    // else the first row.
    void SelectChosenOrFirst();
    // The row leaves the table and goes back to its creator, no longer
    // connected: its later changes are none of the table's business.
    bool RemoveRow(quint32 id);
    void ClearList();
    CModelAbstractTableRow* Find(quint32 id) const;
    CModelAbstractTableRow* RowAt(int row) const;
    QModelIndex GetIndexFromItem(const CModelAbstractTableRow* row) const;
    const QString& GetName() const { return m_strName; }

    CModelAbstractSortFilterTable* GetSortedTable() const;

    void SetSortFunctions(const QHash<int, TableModel::SortFunction>& functions);
    void SetPrimarySortFunctions(const QHash<int, TableModel::PrimarySortFunction>& functions);
    bool HasSortFunction(int column) const;
    TableModel::SortFunction GetSortFunction(int column) const;
    bool HasPrimarySortFunction(int key) const;
    TableModel::PrimarySortFunction GetPrimarySortFunction(int key) const;
    int GetPrimarySortFunctionCount() const { return m_hPrimarySortFunctions.size(); }
    // The tables themselves, for comparisons that run per pair of rows.
    const QHash<int, TableModel::SortFunction>& SortFunctions() const { return m_hSortFunctions; }
    const QHash<int, TableModel::PrimarySortFunction>& PrimarySortFunctions() const { return m_hPrimarySortFunctions; }
    // The row type's keys; new sort functions drop them, as they may no
    // longer agree.
    const QHash<int, TableModel::SortKeyFunction>& SortKeyFunctions() const { return m_hSortKeyFunctions; }
    // Counts the changes of the two tables above, so a copy knows it is old.
    quint32 SortFunctionsGeneration() const { return m_uSortFunctionsGeneration; }

    void RegisterIcon(int id, const QString& path, const QString& toolTip);
    void SetIconToolTip(int id, QString toolTip);

    void SetResizingEnable(bool enable) { m_bResizing = enable; }
    void SetFilteringEnable(bool enable) { m_bFiltering = enable; }
    void SetSortingEnable(bool enable);
    int GetResizing() const { return m_bResizing ? 1 : 0; }
    bool IsFilteringEnabled() const { return m_bFiltering; }
    bool IsSortingEnabled() const { return m_bSorting; }

    Q_INVOKABLE QVariantList getHeaders() const;
    const QList<CModelAbstractTableHeader*>& GetHeaders() const { return m_lHeaders; }
    Q_INVOKABLE void rowClicked(int rowId, bool doubleclick);
    // The id of the element a row of the sorted view shows (undefined for
    // no row), and the row that shows an element now (-1: none): a view
    // names a row by its element across a move of the sorting.
    Q_INVOKABLE QVariant rowIdAt(int rowId) const;
    Q_INVOKABLE int rowOfId(quint32 id) const;
    // The sorted view's row that shows the chosen element now; -1 when none
    // does (nothing chosen, or it left or is filtered out).
    Q_INVOKABLE int chosenRow() const;
    // The widths fitted to totalwidth; with `needs` (the least width of each
    // column's title, as the view draws it), each column holds its title,
    // and with `cellNeeds` (its widest cell's) its cells while the row has
    // room for them all.
    Q_INVOKABLE QList<qreal> recalculateColumns(double totalwidth, QList<qreal> cols, int changedcol,
                                                QList<qreal> needs = {}, QList<qreal> cellNeeds = {});
    Q_INVOKABLE QList<qreal> restoreDefault(double totalwidth, QList<qreal> needs = {}, QList<qreal> cellNeeds = {});
    Q_INVOKABLE QList<qreal> loadStored(double totalwidth, QList<qreal> needs = {}, QList<qreal> cellNeeds = {});
    Q_INVOKABLE QString getIconPath(int id) const;
    Q_INVOKABLE QString getIconToolTip(int id) const;

signals:
    void signal_RowClicked(int id, bool doubleclick);
    void signal_SelectFirst();
    // A row of the sorted view to select, as a key press would.
    void signal_SelectRow(int row);
    // Rows came, went or moved in the sorted view while the player's choice
    // stands: the view highlights chosenRow() again, choosing nothing. Sent
    // once per turn, after every view has taken the change.
    void signal_ChosenRowMoved();
    void signal_propSortingChanged();

public slots:
    void slot_HandleItemChange();
    void slot_ClearAll();

private:
    friend class CModelAbstractTableRow;

    void Init();
    // Listing and the first shown row's choice, around one insertion.
    void Link(CModelAbstractTableRow* row);
    void ChooseFirstShown(int shownBefore);
    void NoteShownRowsChanged();
    void DropDestroyedRow(CModelAbstractTableRow* row);
    // The row no longer tells this table of its changes or its end.
    void Unlink(CModelAbstractTableRow* row);
    // The row's place in m_lRows, -1 when it is not listed.
    int IndexOf(const CModelAbstractTableRow* row) const;
    // The row's change as a change of its whole row; no roles: every cell.
    void RowChanged(const CModelAbstractTableRow* row, const QVector<int>& roles = {});
    void Listed(CModelAbstractTableRow* row);
    void Unlisted(CModelAbstractTableRow* row);
    QList<qreal> Fit(double totalwidth, const QList<qreal>& widths, int changedcol, const QList<qreal>& needs,
                     const QList<qreal>& cellNeeds);

    QPointer<CModelAbstractTableRow> m_pPrototype;
    // The prototype's, taken once: every index and comparison asks for the
    // column count.
    QHash<int, QByteArray> m_hRoleNames;
    QList<CModelAbstractTableRow*> m_lRows;
    // Rows by id and places by row, so one row's change or removal does not
    // walk the list, nor renumber it.
    QHash<quint32, CModelAbstractTableRow*> m_hRowsById;
    QHash<const CModelAbstractTableRow*, quint32> m_hIdsByRow;
    TRowPlaces<const CModelAbstractTableRow*> m_Places;
    QList<CModelAbstractTableHeader*> m_lHeaders;
    int m_iClickedRow = 0;
    quint32 m_ulChosenID = 0;
    bool m_bChosen = false;
    bool m_bHoldChoice = false;
    bool m_bChosenRowMovePending = false;
    QHash<int, TableModel::SortFunction> m_hSortFunctions;
    QHash<int, TableModel::PrimarySortFunction> m_hPrimarySortFunctions;
    QHash<int, TableModel::SortKeyFunction> m_hSortKeyFunctions;
    quint32 m_uSortFunctionsGeneration = 0;
    QPointer<CModelAbstractSortFilterTable> m_pSortedTable;
    QString m_strName;
    QHash<int, SIconData> m_hIcons;
    bool m_bFiltering = false;
    bool m_bResizing = false;
    bool m_bSorting = false;
};

// A table carries nothing in a stream: the lobby's lists are filled anew.
DERVEL_EXPORT QDataStream& operator<<(QDataStream& stream, const CModelAbstractTable& table);
DERVEL_EXPORT QDataStream& operator>>(QDataStream& stream, CModelAbstractTable& table);
DERVEL_EXPORT QDebug operator<<(QDebug debug, const CModelAbstractTable& table);
