#include "CTablePopupManager.h"

#include "CCasinoTime.h"

#include <algorithm>

KV_DEFINE_SINGLETON(CTablePopupManager)

CTablePopupManager::CTablePopupManager() = default;

void CTablePopupManager::UpdateTable(quint32 tableId, quint32 time)
{
    if (tableId == 0)
        return;
    m_lstQueue.erase(std::remove_if(m_lstQueue.begin(), m_lstQueue.end(),
                                    [tableId](const QPair<quint32, quint32>& e) { return e.first == tableId; }),
                     m_lstQueue.end());
    if (time == 0 || time < CCasinoTime::GetInstance()->GetTimeUTC())
        return;
    const auto at = std::upper_bound(m_lstQueue.begin(), m_lstQueue.end(), time,
                                     [](quint32 t, const QPair<quint32, quint32>& e) { return t < e.second; });
    m_lstQueue.insert(at, qMakePair(tableId, time));
}
