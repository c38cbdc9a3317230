/*
 * Keeps one statistics model per table id, created on demand and owned by the manager.
 */
#include "CStatisticsManager.h"

#include "CStatisticsModel.h"

KV_DEFINE_SINGLETON(CStatisticsManager)

CStatisticsManager::CStatisticsManager() = default;

CStatisticsModel* CStatisticsManager::GetStatisticsModel(quint32 tableId)
{
    CStatisticsModel*& rpModel = m_hModels[tableId];
    if (!rpModel)
        rpModel = new CStatisticsModel(this);
    return rpModel;
}

void CStatisticsManager::DeleteStatisticsModel(quint32 tableId)
{
    delete m_hModels.take(tableId);
}

void CStatisticsManager::MoveStatisticsModel(quint32 to, quint32 from)
{
    if (to == from || !m_hModels.contains(from))
        return;
    // The target's old model is freed first, since insert() would only overwrite its pointer.
    delete m_hModels.take(to);
    m_hModels.insert(to, m_hModels.take(from));
}
