#include "CTablePopupManager.h"

#include "CCasinoTime.h"
#include "CSettings.h"
#include "CTableMainWindowController.h"

#include <algorithm>
#include <limits>

KV_DEFINE_SINGLETON_DELETE_NOW(CTablePopupManager)

CTablePopupManager::CTablePopupManager()
{
    m_PopNextTimer.setSingleShot(true);
    m_PopNextTimer.setInterval(0);
    m_TimeoutTimer.setSingleShot(true);
    connect(&m_PopNextTimer, &QTimer::timeout, this, &CTablePopupManager::slot_PopupNextTable);
    connect(&m_TimeoutTimer, &QTimer::timeout, this, &CTablePopupManager::slot_Timeout);
}

CTablePopupManager::~CTablePopupManager() = default;

int CTablePopupManager::TimeoutInterval(quint32 dueTime, quint32 now)
{
    // The due time is in seconds, the timer in milliseconds.
    const qint64 left = dueTime > now ? qint64(dueTime - now) * 1000 : 0;
    return int(std::min<qint64>(left + TimeoutMarginMs, std::numeric_limits<int>::max()));
}

void CTablePopupManager::SetClock(Clock clock)
{
    m_Clock = std::move(clock);
}

quint32 CTablePopupManager::Now() const
{
    return m_Clock ? m_Clock() : CCasinoTime::GetInstance()->GetTimeUTC();
}

void CTablePopupManager::UpdateTable(quint32 tableId, quint32 dueTime)
{
    if (tableId == 0)
        return;
    RemoveTable(tableId);
    AddTable(tableId, dueTime);
}

void CTablePopupManager::AddTable(quint32 tableId, quint32 dueTime)
{
    if (dueTime == 0 || dueTime < Now())
        return;
    const auto at = std::upper_bound(m_lstQueue.begin(), m_lstQueue.end(), dueTime,
                                     [](quint32 due, const PopupItem& item) { return due < item.dueTime; });
    m_lstQueue.insert(at, PopupItem{tableId, dueTime});
    if (m_Current.tableId == 0)
        m_PopNextTimer.start();
}

void CTablePopupManager::RemoveTable(quint32 tableId)
{
    const auto it = std::find_if(m_lstQueue.begin(), m_lstQueue.end(),
                                 [tableId](const PopupItem& item) { return item.tableId == tableId; });
    if (it != m_lstQueue.end()) {
        m_lstQueue.erase(it);
        return;
    }
    if (m_Current.tableId != 0 && m_Current.tableId == tableId) {
        m_Current = PopupItem();
        m_TimeoutTimer.stop();
        m_PopNextTimer.start();
    }
}

void CTablePopupManager::Clear()
{
    m_lstQueue.clear();
    m_Current = PopupItem();
    m_PopNextTimer.stop();
    m_TimeoutTimer.stop();
}

void CTablePopupManager::RemoveLateFromQueue()
{
    const quint32 now = Now();
    while (!m_lstQueue.isEmpty() && m_lstQueue.first().dueTime < now)
        m_lstQueue.removeFirst();
}

void CTablePopupManager::slot_PopupNextTable()
{
    RemoveLateFromQueue();
    if (m_lstQueue.isEmpty()) {
        Clear();
        return;
    }
    m_Current = m_lstQueue.takeFirst();
    m_TimeoutTimer.start(TimeoutInterval(m_Current.dueTime, Now()));
    // A table whose window is gone stays current until it ends or times out.
    if (!CSettings::GetInstance()->GetDisableTablePopup() && CTableMainWindowController::IsExisting(m_Current.tableId))
        CTableMainWindowController::GetInstance(m_Current.tableId)->PopupForTurn();
}

void CTablePopupManager::slot_Timeout()
{
    RemoveTable(m_Current.tableId);
}
