#pragma once

#include "CCustomViewData.h"
#include "sarnet_global.h"

#include <QHash>
#include <QPointer>
#include <QString>

class CBaseData;
class CSceneContainerItem;

// What the scene learnt of one change of its view's document, from one
// document to another: the entries of the first that the second gives alike
// under the same alias, in the same container. Documents only get read once
// built, so what held for one element's rebind holds for every later change
// between the same two; a change back and forth (a table's seat count) then
// rebinds only the items whose entries differ.
class SARNET_EXPORT CSceneAlikeEntries
{
public:
    struct SAlike
    {
        CBaseData* pEntry = nullptr;
        const CSceneContainerItem* pContainer = nullptr;
        QString strAlias;
    };

    CSceneAlikeEntries() = default;
    CSceneAlikeEntries(CCustomViewData* from, CCustomViewData* to);

    // Both documents still there.
    bool IsValid() const { return m_pFrom && m_pTo; }
    const CCustomViewData* GetFrom() const { return m_pFrom; }
    const CCustomViewData* GetTo() const { return m_pTo; }
    // Null when the entry of the first document was not found alike.
    const SAlike* Find(const CBaseData* from) const;
    void Learn(const CBaseData* from, CBaseData* to, const CSceneContainerItem* container, const QString& alias);
    int GetCount() const { return m_hshAlike.size(); }

private:
    QPointer<CCustomViewData> m_pFrom;
    QPointer<CCustomViewData> m_pTo;
    QHash<const CBaseData*, SAlike> m_hshAlike;
};
