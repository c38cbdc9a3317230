#include "CListAbstractItem.h"

#include "CListItemInterface.h"
#include "CListModel.h"

#include <QCoreApplication>
#include <QTimer>

// Deletes retired items a share at a time. It starts when a deferred
// deletion of its own comes due, so no item goes inside the turn (or a
// nested event loop of the turn) that retired it; from then on one share
// per turn. Like a deferred deletion, it does not outlive the event loop:
// what is left when the application goes stays undeleted.
class CListItemReaper : public QObject
{
public:
    static constexpr int Share = 1000;

    explicit CListItemReaper(QVector<CListAbstractItem*> items) : m_vItems(std::move(items))
    {
        for (int i = 0; i < m_vItems.size(); ++i) {
            m_vItems.at(i)->m_pReaper = this;
            m_vItems.at(i)->m_iReaperSlot = i;
        }
        auto* gate = new QObject;
        connect(gate, &QObject::destroyed, this, &CListItemReaper::Reap);
        gate->deleteLater();
    }

    // An item deleted elsewhere before its share came.
    void Forget(int slot)
    {
        if (slot >= 0 && slot < m_vItems.size())
            m_vItems[slot] = nullptr;
    }

private:
    void Reap()
    {
        for (int n = 0; n < Share && !m_vItems.isEmpty(); ++n) {
            CListAbstractItem* item = m_vItems.takeLast();
            if (!item)
                continue;
            item->m_pReaper = nullptr;
            delete item;
        }
        if (m_vItems.isEmpty())
            deleteLater();
        else
            QTimer::singleShot(0, this, &CListItemReaper::Reap);
    }

    QVector<CListAbstractItem*> m_vItems;
};

CListAbstractItem::CListAbstractItem(QObject* parent, unsigned int id, QString styleIdentifier,
                                     CListItemInterface* owner)
    : QObject(parent), m_pOwner(owner), m_uID(id), m_strCssIdentifier(styleIdentifier)
{}

CListAbstractItem::~CListAbstractItem()
{
    if (m_pReaper)
        m_pReaper->Forget(m_iReaperSlot);
    Leave();
    for (SAliveGuard* guard = m_pAliveGuards; guard; guard = guard->pNext)
        guard->bGone = true;
    qDeleteAll(m_vColumns);
    m_vColumns.clear();
    m_iColumnCount = 0;
    if (m_pOwner) {
        CListItemInterface* owner = m_pOwner;
        m_pOwner = nullptr;
        // The owner must not schedule this item again.
        if (owner->m_pModelItem == this)
            owner->m_pModelItem = nullptr;
        delete owner;
    }
}

void CListAbstractItem::ForgetOwner(CListItemInterface* owner)
{
    if (m_pOwner != owner)
        return;
    m_pOwner = nullptr;
    // Nobody is left to make them.
    m_bCellsDeferred = false;
    for (CListItemColumnInterface* cell : qAsConst(m_vColumns)) {
        if (cell->m_pOwner == owner)
            cell->m_pOwner = nullptr;
    }
}

template <typename Tell>
bool CListAbstractItem::TellModels(Tell tell)
{
    SAliveGuard guard;
    guard.pNext = m_pAliveGuards;
    m_pAliveGuards = &guard;
    const QVarLengthArray<CListModel*, 1> models = m_vModels;
    for (CListModel* model : models) {
        if (m_vModels.contains(model))
            tell(model);
        if (guard.bGone)
            return false;
    }
    m_pAliveGuards = guard.pNext;
    return true;
}

void CListAbstractItem::Leave()
{
    if (m_bRetiring)
        return;
    m_bRetiring = true;
    // Each model takes the row and lets go of the item.
    if (!TellModels([this](CListModel* model) { model->RowItemLeaving(this); }))
        return;
    emit signal_Leaving(this, QPrivateSignal());
}

void CListAbstractItem::Changed()
{
    // A caller bundling several changes into one blocks the item's signals;
    // its models hear of them then.
    if (signalsBlocked())
        return;
    if (!TellModels([this](CListModel* model) { model->ItemDataChanged(this, m_uID); }))
        return;
    emit signal_DataChanged(m_uID);
}

void CListAbstractItem::Retire()
{
    Leave();
    deleteLater();
}

void CListAbstractItem::RetireAll(const QList<CListAbstractItem*>& items)
{
    QVector<CListAbstractItem*> leaving;
    leaving.reserve(items.size());
    for (CListAbstractItem* item : items) {
        if (!item || item->m_bRetiring)
            continue;
        // A receiver of its leaving may delete it: then it is gone already.
        SAliveGuard guard;
        guard.pNext = item->m_pAliveGuards;
        item->m_pAliveGuards = &guard;
        item->Leave();
        if (guard.bGone)
            continue;
        item->m_pAliveGuards = guard.pNext;
        leaving << item;
    }
    if (leaving.isEmpty())
        return;
    if (!QCoreApplication::instance()) {
        for (CListAbstractItem* item : qAsConst(leaving))
            item->deleteLater();
        return;
    }
    new CListItemReaper(std::move(leaving));
}

bool CListAbstractItem::AddColumn(CListItemColumnInterface* cell)
{
    if (!cell)
        return false;
    m_vColumns.append(cell);
    m_iColumnCount = m_vColumns.size();
    return true;
}

bool CListAbstractItem::RemoveColumn(int n)
{
    if (n < 0 || n >= m_iColumnCount || !m_vColumns.at(n))
        return false;
    m_vColumns.remove(n);
    m_iColumnCount = m_vColumns.size();
    return true;
}

void CListAbstractItem::MakeCells() const
{
    if (!m_bCellsDeferred)
        return;
    // Cleared first: the owner adds and sets its cells through this item.
    m_bCellsDeferred = false;
    if (m_pOwner)
        m_pOwner->MakeCells();
}

ListSortFunction CListAbstractItem::SortFunctionAt(int n) const
{
    if (m_bCellsDeferred)
        return m_pOwner ? m_pOwner->CellSortFunction(n) : nullptr;
    CListItemColumnInterface* cell = GetColumn(n);
    return cell && cell->HasSortFunction() && cell->GetParent() ? cell->GetSortFunction() : nullptr;
}

ListSortKeyFunction CListAbstractItem::SortKeyFunctionAt(int n) const
{
    if (m_bCellsDeferred)
        return m_pOwner && m_pOwner->CellSortFunction(n) ? m_pOwner->CellSortKeyFunction(n) : nullptr;
    CListItemColumnInterface* cell = GetColumn(n);
    return cell && cell->HasSortFunction() && cell->GetParent() ? cell->GetSortKeyFunction() : nullptr;
}

CListItemColumnInterface* CListAbstractItem::GetColumn(int n) const
{
    MakeCells();
    return (n >= 0 && n < m_iColumnCount) ? m_vColumns.at(n) : nullptr;
}

QVariant CListAbstractItem::GetColumnData(int n) const
{
    CListItemColumnInterface* cell = GetColumn(n);
    return cell ? cell->GetData() : QVariant();
}

QString CListAbstractItem::GetColumnPaintData(int n) const
{
    CListItemColumnInterface* cell = GetColumn(n);
    return cell ? cell->GetPaintData() : QString();
}

bool CListAbstractItem::SetColumnVariant(int n, QVariant value)
{
    auto* cell = dynamic_cast<CListVariantItemColumn*>(GetColumn(n));
    if (!cell)
        return false;
    cell->SetData(value);
    Changed();
    return true;
}

bool CListAbstractItem::SetColumnItem(int n, CTranslationItem text)
{
    auto* cell = dynamic_cast<CListTranslationItemColumn*>(GetColumn(n));
    if (!cell)
        return false;
    cell->SetData(text);
    Changed();
    return true;
}

CTranslationItem* CListAbstractItem::TranslationItemOf(int n) const
{
    auto* cell = dynamic_cast<CListTranslationItemColumn*>(GetColumn(n));
    if (!cell)
        return nullptr;
    return cell->GetData().value<CTranslationItem*>();
}

bool CListAbstractItem::SetColumnPlaceHolder(int n, const QString& placeholder, const QVariant& value)
{
    CTranslationItem* text = TranslationItemOf(n);
    if (!text)
        return false;
    text->SetPlaceholder(placeholder, value);
    Changed();
    return true;
}

bool CListAbstractItem::SetColumnPlaceHolder(int n, const QString& placeholder, CTranslationItem& nested)
{
    CTranslationItem* text = TranslationItemOf(n);
    if (!text)
        return false;
    text->SetPlaceholder(placeholder, nested);
    Changed();
    return true;
}

bool CListAbstractItem::SetColumnKey(int n, const QString& key, const QString& area)
{
    auto* cell = dynamic_cast<CListTranslationItemColumn*>(GetColumn(n));
    if (!cell)
        return false;
    CTranslationItem text;
    text.SetTranslationKey(key, area);
    cell->SetData(text);
    return true;
}

bool CListAbstractItem::InsertColumnIcon(int n, int pos, const QString& name, const QString& key,
                                         CTranslationItem toolTip)
{
    CListItemColumnInterface* cell = GetColumn(n);
    return cell && cell->InsertIcon(pos, name, key, toolTip);
}

bool CListAbstractItem::SetColumnIcon(int n, const QString& name, const QString& key, CTranslationItem toolTip)
{
    CListItemColumnInterface* cell = GetColumn(n);
    return cell && cell->SetIcon(name, key, toolTip);
}

void CListAbstractItem::ReTranslate()
{
    for (CListItemColumnInterface* cell : qAsConst(m_vColumns))
        cell->ReTranslate();
}

void CListAbstractItem::UpdateCss(const QString& styleIdentifier, CCssStyle* style)
{
    for (CListItemColumnInterface* cell : qAsConst(m_vColumns))
        cell->UpdateCss(styleIdentifier, style);
}

void CListAbstractItem::DataChanged()
{
    Changed();
}

bool CListAbstractItem::LessThan(CListAbstractItem* other, int column, Qt::SortOrder order) const
{
    // Rows whose sort function compares their owners need no cells.
    if (other && m_pOwner && other->m_pOwner && (m_bCellsDeferred || other->m_bCellsDeferred)) {
        const ListSortFunction mineSort = SortFunctionAt(column);
        if (mineSort && mineSort == other->SortFunctionAt(column))
            return mineSort(m_pOwner, other->m_pOwner, order);
    }
    CListItemColumnInterface* mine = GetColumn(column);
    CListItemColumnInterface* theirs = other ? other->GetColumn(column) : nullptr;
    // A row without the cell goes after every row and never before itself,
    // so the sort keeps a strict order.
    if (!mine || !theirs)
        return mine && !theirs;
    // Sort functions read their owners; a cell without one sorts by its text.
    if (mine->HasSortFunction() && mine->GetParent() && theirs->GetParent())
        return mine->GetSortFunction()(mine->GetParent(), theirs->GetParent(), order);
    return mine->GetPaintData() < theirs->GetPaintData();
}
