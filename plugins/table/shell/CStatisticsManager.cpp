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
