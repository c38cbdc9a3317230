/*
 * Keeps the buddy list as guarded pointers to models owned by the CPlayerModel table, so clearing
 * or erasing entries deletes no model. Appending does not check for duplicates; a caller that
 * wants a model listed once looks first, as PlayerInfo::LoadInfo does. Changes to the list come
 * before changes to a buddy flag, whose listeners may read the list.
 */
#include "CPlayerLists.h"

#include "Singleton.h"

void InstanceDelete(CPlayerLists* pLists)
{
    delete pLists;
}

KV_DEFINE_SINGLETON_WITH_DELETER(CPlayerLists, [](CPlayerLists* p) { InstanceDelete(p); })

CPlayerModel* CPlayerLists::GetPlayerModel(const QString& nickname)
{
    return CPlayerModel::GetInstance(nickname);
}

void CPlayerLists::ResetBuddyList()
{
    m_listBuddies.clear();
}

void CPlayerLists::AddToBuddyList(CPlayerModel* pModel)
{
    m_listBuddies.append(pModel);
}

void CPlayerLists::AddNewBuddy(CPlayerModel* pModel)
{
    m_listBuddies.append(pModel);
    if (pModel)
        pModel->SetBuddy(true);
}

void CPlayerLists::RemoveFromBuddyList(const QString& nickname)
{
    QList<CPlayerModel*> removed;
    for (auto it = m_listBuddies.begin(); it != m_listBuddies.end();) {
        CPlayerModel* pModel = it->data();
        if (pModel && pModel->GetNickname() == nickname) {
            removed.append(pModel);
            it = m_listBuddies.erase(it);
        } else {
            ++it;
        }
    }
    // Flags are cleared only after the list is settled, since listeners of
    // the buddy signal may read the list.
    for (CPlayerModel* pModel : qAsConst(removed))
        pModel->SetBuddy(false);
}

// Entries whose model is gone count neither here nor as offline, so the two counts may sum to less
// than the list's size.
int CPlayerLists::GetOnlineBuddiesCount() const
{
    int count = 0;
    for (const QPointer<CPlayerModel>& pModel : m_listBuddies) {
        if (pModel && pModel->GetOnline())
            ++count;
    }
    return count;
}

int CPlayerLists::GetOfflineBuddiesCount() const
{
    int count = 0;
    for (const QPointer<CPlayerModel>& pModel : m_listBuddies) {
        if (pModel && !pModel->GetOnline())
            ++count;
    }
    return count;
}
