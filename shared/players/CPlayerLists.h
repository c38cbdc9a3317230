#pragma once

#include "CPlayerModel.h"
#include "Singleton.h"
#include "orvelle_global.h"

#include <QList>
#include <QPointer>

// The user's buddy list: player models in the order they were added. The same
// model may be listed more than once; the table of CPlayerModel owns them.
class ORVELLE_EXPORT CPlayerLists
{
    KV_DECLARE_SINGLETON(CPlayerLists)

public:
    typedef QList<QPointer<CPlayerModel>> TBuddyList;

    CPlayerModel* GetPlayerModel(const QString& nickname);

    // Guarded entries: a model destroyed while listed reads as null.
    TBuddyList& GetBuddyList() { return m_listBuddies; }
    // Empties the list; the models stay.
    void ResetBuddyList();
    // Appends without touching the model's buddy flag.
    void AddToBuddyList(CPlayerModel* pModel);
    // Appends and marks the model as buddy.
    void AddNewBuddy(CPlayerModel* pModel);
    // Removes every entry of the nickname and clears those models' buddy flag.
    void RemoveFromBuddyList(const QString& nickname);

    int GetOnlineBuddiesCount() const;
    int GetOfflineBuddiesCount() const;

private:
    CPlayerLists() = default;

    TBuddyList m_listBuddies;
};

// Deletes the list at once.
ORVELLE_EXPORT void InstanceDelete(CPlayerLists* pLists);
