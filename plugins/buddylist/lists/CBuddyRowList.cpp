/*
 * Keeps the model of a buddy's list and passes rows to it. CreateModel has to run before AddRow,
 * because a row added without a model is deleted on the spot. RowAt goes the other way, from an
 * index through the model's item back to the row object.
 */
#include "CBuddyRowList.h"

#include "CHeaderSection.h"
#include "CListAbstractItem.h"
#include "CListItemInterface.h"
#include "CListModel.h"

CBuddyRowList::CBuddyRowList(const QString& listName, const QStringList& headerKeys)
    : CListModelInterface(listName), m_lstHeaderKeys(headerKeys)
{
}

CBuddyRowList::~CBuddyRowList() = default;

void CBuddyRowList::CreateModel()
{
    // A second call keeps the model and the rows already in it.
    if (m_pModel)
        return;
    m_pModel = new CListModel(nullptr, m_strListName);
    QList<CHeaderSection> headers;
    for (const QString& key : qAsConst(m_lstHeaderKeys)) {
        CTranslationItem text;
        text.SetTranslationKey(key, QStringLiteral("CORE"));
        headers << CHeaderSection(text, Qt::AlignCenter);
    }
    m_pModel->CreateList(headers);
}

void CBuddyRowList::Clear()
{
    if (m_pModel)
        m_pModel->ClearList();
}

int CBuddyRowList::Count() const
{
    return m_pModel ? m_pModel->rowCount() : 0;
}

void CBuddyRowList::AddRow(unsigned int id, CListItemInterface* row)
{
    if (!row)
        return;
    CListAbstractItem* item = row->GetModelItem();
    // A row the model refuses would belong to nobody.
    if (m_pModel && item && m_pModel->AddData(id, QVariant::fromValue(item)))
        return;
    // A row the model refuses would belong to nobody; the item takes its
    // row object with it.
    if (item)
        delete item;
    else
        delete row;
}

CListItemInterface* CBuddyRowList::RowAt(const QModelIndex& index) const
{
    // An invalid index has a null model and so ends here too, as does an index of some other list.
    if (!m_pModel || index.model() != m_pModel)
        return nullptr;
    CListAbstractItem* item = m_pModel->GetRow(index);
    return item ? item->GetParent() : nullptr;
}
