#pragma once

#include "CListItemColumnInterface.h"
#include "rowane_global.h"

#include <QObject>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

class CCssStyle;
class CListItemInterface;
class CListItemReaper;
class CListModel;

// One row of a list: its id, style identifier and cells. It owns its cells
// and its owner.
class ROWANE_EXPORT CListAbstractItem : public QObject
{
    Q_OBJECT

public:
    CListAbstractItem(QObject* parent, unsigned int id, QString styleIdentifier, CListItemInterface* owner);
    ~CListAbstractItem() override;

    quint32 GetID() const { return m_uID; }
    CListItemInterface* GetParent() const { return m_pOwner; }
    QString GetCssIdentifier() const { return m_strCssIdentifier; }
    void SetCssIdentifier(QString identifier) { m_strCssIdentifier = identifier; }
    bool isVisible() const { return m_bVisible; }
    void SetVisible(bool visible) { m_bVisible = visible; }

    bool AddColumn(CListItemColumnInterface* cell);
    bool RemoveColumn(int n);
    CListItemColumnInterface* GetColumn(int n) const;
    int GetColumnCount() const
    {
        MakeCells();
        return m_iColumnCount;
    }
    // The owner makes the cells when one is first looked at (a view shows
    // the row, a caller reads or sets a cell): of a list of thousands, few
    // rows are ever shown, and the cells were most of a row's memory.
    void DeferCells() { m_bCellsDeferred = m_pOwner != nullptr; }
    bool HasCells() const { return !m_bCellsDeferred; }
    // Column n's sort function where it compares the owners, and its sort
    // key function where it has one too; null elsewhere. Asked of the owner
    // while the cells wait.
    ListSortFunction SortFunctionAt(int n) const;
    ListSortKeyFunction SortKeyFunctionAt(int n) const;
    QVariant GetColumnData(int n) const;
    QString GetColumnPaintData(int n) const;

    bool SetColumnVariant(int n, QVariant value);
    bool SetColumnItem(int n, CTranslationItem text);
    bool SetColumnPlaceHolder(int n, const QString& placeholder, const QVariant& value);
    bool SetColumnPlaceHolder(int n, const QString& placeholder, CTranslationItem& text);
    bool SetColumnKey(int n, const QString& key, const QString& area);
    bool InsertColumnIcon(int n, int pos, const QString& name, const QString& key, CTranslationItem toolTip);
    bool SetColumnIcon(int n, const QString& name, const QString& key, CTranslationItem toolTip);

    // Takes the row out of every model at once, then deletes the item when
    // the event loop next runs. Models and owners retire items this way.
    void Retire();
    // The same for the rows of a whole list at once: they leave now, and go
    // a share per turn of the event loop once this turn is over. One
    // deferred deletion per row cost a wake-up of the event loop each, and
    // the deletions of 10,000 rows together held the window for a moment.
    static void RetireAll(const QList<CListAbstractItem*>& items);
    bool IsRetiring() const { return m_bRetiring; }

    void ReTranslate();
    void UpdateCss(const QString& styleIdentifier, CCssStyle* style);
    void DataChanged();
    bool LessThan(CListAbstractItem* other, int column, Qt::SortOrder order) const;

signals:
    void signal_DataChanged(quint32 identifier);
    // Sent once, when the item is retired or destroyed, while its cells and
    // owner still stand: models drop its row before the item goes.
    void signal_Leaving(CListAbstractItem* item, QPrivateSignal);

private:
    friend class CListItemInterface;
    friend class CListItemReaper;
    friend class CListModel;
    // Marks the item gone for the calls on the stack that notify its models.
    struct SAliveGuard
    {
        SAliveGuard* pNext = nullptr;
        bool bGone = false;
    };
    // The signal, then each model that lists the row.
    void Changed();
    // Called by an owner destroyed ahead of its item.
    void ForgetOwner(CListItemInterface* owner);
    CTranslationItem* TranslationItemOf(int n) const;
    void Leave();
    void MakeCells() const;
    // Calls `tell` with each model that still lists the item; false when
    // the item was deleted meanwhile (a receiver may delete it, or take it
    // from a model).
    template <typename Tell>
    bool TellModels(Tell tell);

    QVector<CListItemColumnInterface*> m_vColumns;
    int m_iColumnCount = 0;
    CListItemInterface* m_pOwner;
    quint32 m_uID;
    bool m_bVisible = false;
    bool m_bRetiring = false;
    mutable bool m_bCellsDeferred = false;
    QString m_strCssIdentifier;
    // The models listing this row, told of its changes and its leaving
    // directly: two connections per row were a third of taking a long
    // list's rows, most of it in allocations.
    QVarLengthArray<CListModel*, 1> m_vModels;
    SAliveGuard* m_pAliveGuards = nullptr;
    // The reaper holding this retired item, and the item's place there: an
    // item deleted meanwhile empties its place. A guarded pointer per item
    // cost two allocations each when a long list was cleared.
    CListItemReaper* m_pReaper = nullptr;
    int m_iReaperSlot = -1;
};

Q_DECLARE_METATYPE(CListAbstractItem*)
