/*
 * Counts waiting bytes and items under one mutex and parks readers while the count is at its
 * bound. Take adds an item and returns a ticket whose deleter calls Release, so the two stay
 * paired. A reader that finds the count full leaves a wake through WaitForRoom; Release or
 * SetLimits later empties the waiter list and calls the wakes, after which a reader must register
 * again to be woken again.
 */
#include "CReceiveBudget.h"

#include <QMutexLocker>

CReceiveBudget& CReceiveBudget::Instance()
{
    // Never destroyed: queues emptied at exit may still give back to it.
    static CReceiveBudget* s_pBudget = new CReceiveBudget;
    return *s_pBudget;
}

void CReceiveBudget::Hold(qint64 bytes)
{
    QMutexLocker locker(&m_Mutex);
    m_llBytes += qMax<qint64>(0, bytes);
    ++m_iItems;
    m_llPeakBytes = qMax(m_llPeakBytes, m_llBytes);
    m_iPeakItems = qMax(m_iPeakItems, m_iItems);
}

void CReceiveBudget::Release(qint64 bytes)
{
    // Declared outside the lock's scope, so the wake functions are destroyed after the mutex is
    // free.
    std::vector<SWaiter> woken;
    {
        QMutexLocker locker(&m_Mutex);
        m_llBytes = qMax<qint64>(0, m_llBytes - qMax<qint64>(0, bytes));
        m_iItems = qMax(0, m_iItems - 1);
        // Both counts must be down to half: at the default 2,048 items, 1,025 left still wakes
        // nobody, since 2 * 1,025 is 2,050. The cast keeps the doubling from overflowing an int.
        if (m_vecWaiters.empty() || 2 * m_llBytes > m_llLimitBytes || 2 * qint64(m_iItems) > m_iLimitItems)
            return;
        woken.swap(m_vecWaiters);
        // Called under the lock, so that RemoveWaiter's return means what it
        // says; a wake only posts to the reader's thread.
        for (const SWaiter& waiter : woken)
            waiter.wake();
    }
}

CReceiveBudget::Ticket CReceiveBudget::Take(qint64 bytes)
{
    Hold(bytes);
    // The ticket points at the budget but never deletes it; its deleter remembers the bytes to
    // give back.
    return Ticket(this, [bytes](void* pBudget) { static_cast<CReceiveBudget*>(pBudget)->Release(bytes); });
}

bool CReceiveBudget::IsFullLocked() const
{
    return m_llBytes >= m_llLimitBytes || m_iItems >= m_iLimitItems;
}

bool CReceiveBudget::IsFull() const
{
    QMutexLocker locker(&m_Mutex);
    return IsFullLocked();
}

bool CReceiveBudget::WaitForRoom(const void* key, std::function<void()> wake)
{
    QMutexLocker locker(&m_Mutex);
    // Checked again under the lock Release takes, so room made since the reader's IsFull() is not
    // missed.
    if (!IsFullLocked())
        return false;
    for (SWaiter& waiter : m_vecWaiters) {
        if (waiter.key == key) {
            waiter.wake = std::move(wake);
            return true;
        }
    }
    m_vecWaiters.push_back({key, std::move(wake)});
    return true;
}

void CReceiveBudget::RemoveWaiter(const void* key)
{
    QMutexLocker locker(&m_Mutex);
    for (auto it = m_vecWaiters.begin(); it != m_vecWaiters.end(); ++it) {
        if (it->key == key) {
            m_vecWaiters.erase(it);
            return;
        }
    }
}

qint64 CReceiveBudget::HeldBytes() const
{
    QMutexLocker locker(&m_Mutex);
    return m_llBytes;
}

int CReceiveBudget::HeldItems() const
{
    QMutexLocker locker(&m_Mutex);
    return m_iItems;
}

qint64 CReceiveBudget::PeakBytes() const
{
    QMutexLocker locker(&m_Mutex);
    return m_llPeakBytes;
}

int CReceiveBudget::PeakItems() const
{
    QMutexLocker locker(&m_Mutex);
    return m_iPeakItems;
}

void CReceiveBudget::ResetPeak()
{
    QMutexLocker locker(&m_Mutex);
    m_llPeakBytes = m_llBytes;
    m_iPeakItems = m_iItems;
}

qint64 CReceiveBudget::LimitBytes() const
{
    QMutexLocker locker(&m_Mutex);
    return m_llLimitBytes;
}

int CReceiveBudget::LimitItems() const
{
    QMutexLocker locker(&m_Mutex);
    return m_iLimitItems;
}

void CReceiveBudget::SetLimits(qint64 bytes, int items)
{
    std::vector<SWaiter> woken;
    QMutexLocker locker(&m_Mutex);
    m_llLimitBytes = bytes > 0 ? bytes : DefaultBytes;
    m_iLimitItems = items > 0 ? items : DefaultItems;
    // Any room below the new bound is enough here, not half of it as in Release.
    if (IsFullLocked())
        return;
    // A wider bound may leave room for a reader that stopped.
    woken.swap(m_vecWaiters);
    for (const SWaiter& waiter : woken)
        waiter.wake();
}
