/*
 * Keeps at most one statistics model per table id in a hash of guarded pointers and makes, hands
 * out, moves and deletes them.
 */
#include "CStatisticsManager.h"

#include "CStatisticsModel.h"

KV_DEFINE_SINGLETON_DELETE_NOW(CStatisticsManager)

CStatisticsManager::CStatisticsManager() = default;

CStatisticsManager::~CStatisticsManager()
{
    for (const QPointer<CStatisticsModel>& pModel : qAsConst(m_hModels))
        delete pModel.data();
}

CStatisticsModel* CStatisticsManager::GetStatisticsModel(quint32 tableId)
{
    QPointer<CStatisticsModel>& rpModel = m_hModels[tableId];
    // A null guard means a new id or a model deleted elsewhere; both get a fresh one.
    if (!rpModel)
        rpModel = new CStatisticsModel();
    return rpModel.data();
}

void CStatisticsManager::DeleteStatisticsModel(quint32 tableId)
{
    delete m_hModels.take(tableId).data();
}

void CStatisticsManager::MoveStatisticsModel(quint32 to, quint32 from)
{
    if (to == from || !m_hModels.contains(from))
        return;
    QPointer<CStatisticsModel> pMoved = m_hModels.take(from);
    // Taking both entries out first leaves no key pointing at a deleted model.
    delete m_hModels.take(to).data();
    m_hModels.insert(to, pMoved);
}
