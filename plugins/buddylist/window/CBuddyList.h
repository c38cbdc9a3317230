#pragma once

#include "CBuddyItem.h"
#include "Singleton.h"

#include <QString>

#include <map>
#include <memory>

// The entries' open state by nickname, kept while the window rebuilds its
// entries and until the plug-in shuts down. The registry owns its items: an
// item filed under a nickname that already has one replaces and frees it.
class CBuddyList
{
    KV_DECLARE_SINGLETON(CBuddyList)

public:
    ~CBuddyList();

    // The item of the nickname (exact), or null.
    CBuddyItem* GetBuddy(const QString& nickname) const;
    // Takes the item; null is ignored.
    void AddBuddy(CBuddyItem* item);
    void RemoveBuddy(const QString& nickname);
    void Clear();
    int Count() const { return int(m_mapItems.size()); }

private:
    CBuddyList() = default;

    std::map<QString, std::unique_ptr<CBuddyItem>> m_mapItems;
};

// Deletes the registry at once: its items are plain objects with no queued
// work, and the plug-in's shutdown wants them gone before it returns.
void InstanceDelete(CBuddyList* pList);
