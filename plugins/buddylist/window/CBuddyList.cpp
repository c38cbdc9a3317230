/*
 * Files open-state items by nickname in a map that owns them. Replacing, removing or clearing
 * frees the item, so a pointer from GetBuddy lasts only until then.
 */
#include "CBuddyList.h"

void InstanceDelete(CBuddyList* pList)
{
    delete pList;
}

KV_DEFINE_SINGLETON_WITH_DELETER(CBuddyList, [](CBuddyList* p) { InstanceDelete(p); })

CBuddyList::~CBuddyList() = default;

CBuddyItem* CBuddyList::GetBuddy(const QString& nickname) const
{
    const auto it = m_mapItems.find(nickname);
    return it == m_mapItems.end() ? nullptr : it->second.get();
}

void CBuddyList::AddBuddy(CBuddyItem* item)
{
    if (!item)
        return;
    std::unique_ptr<CBuddyItem>& slot = m_mapItems[item->GetNickName()];
    // Resetting a slot to the pointer it already holds would delete that very item.
    if (slot.get() != item)
        slot.reset(item);
}

void CBuddyList::RemoveBuddy(const QString& nickname)
{
    m_mapItems.erase(nickname);
}

void CBuddyList::Clear()
{
    m_mapItems.clear();
}
