/*
 * Owns a named list's model, releases it with deleteLater, and answers whether a column holds a
 * value, false without a model.
 */
#include "CListModelInterface.h"

#include "CListModel.h"

CListModelInterface::CListModelInterface(const QString& listName) : m_strListName(listName) {}

CListModelInterface::~CListModelInterface()
{
    if (m_pModel)
        m_pModel->deleteLater();
}

bool CListModelInterface::Contains(int column, const QVariant& value) const
{
    return m_pModel && m_pModel->GetIndex(column, value).isValid();
}
