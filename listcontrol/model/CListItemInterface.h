#pragma once

#include "ListFunctions.h"
#include "rowane_global.h"

#include <QString>

class CListAbstractItem;

// Base of the plug-ins' row owners. An owner lives as long as its row item:
// the item deletes it.
class ROWANE_EXPORT CListItemInterface
{
public:
    explicit CListItemInterface(ListFilterFunction filterFunction = nullptr);
    virtual ~CListItemInterface();

    virtual void TranslationChanged() {}
    virtual void TimeZoneChanged() {}
    virtual QString GetIconPath(QString key) { return QString(); }

    CListAbstractItem* GetModelItem() const { return m_pModelItem; }
    bool Filter();

protected:
    ListFilterFunction m_pFilterFunction = nullptr;
    CListAbstractItem* m_pModelItem = nullptr;

private:
    friend class CListAbstractItem;
};
