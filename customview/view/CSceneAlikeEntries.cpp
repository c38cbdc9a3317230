/*
 * Stores which entry of one layout document matches which entry of another, and answers lookups
 * while both documents live.
 */
#include "CSceneAlikeEntries.h"

#include "CCustomViewData.h"

CSceneAlikeEntries::CSceneAlikeEntries(CCustomViewData* from, CCustomViewData* to) : m_pFrom(from), m_pTo(to) {}

const CSceneAlikeEntries::SAlike* CSceneAlikeEntries::Find(const CBaseData* from) const
{
    if (!IsValid())
        return nullptr;
    auto it = m_hshAlike.constFind(from);
    // Points into the hash, so a later Learn() can invalidate it.
    return it == m_hshAlike.constEnd() ? nullptr : &it.value();
}

void CSceneAlikeEntries::Learn(const CBaseData* from, CBaseData* to, const CSceneContainerItem* container,
                               const QString& alias)
{
    if (IsValid() && from && to)
        m_hshAlike.insert(from, SAlike{to, container, alias});
}
