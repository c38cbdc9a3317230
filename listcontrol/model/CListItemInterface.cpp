#include "CListItemInterface.h"

#include "CListAbstractItem.h"

CListItemInterface::CListItemInterface(ListFilterFunction filterFunction) : m_pFilterFunction(filterFunction) {}

CListItemInterface::~CListItemInterface()
{
    if (m_pModelItem) {
        // An owner destroyed before its item must not leave the item (or
        // its cells) pointing at it, nor the row in a model.
        m_pModelItem->ForgetOwner(this);
        m_pModelItem->Retire();
        m_pModelItem = nullptr;
    }
}

bool CListItemInterface::Filter()
{
    return m_pFilterFunction ? m_pFilterFunction(this) : true;
}
