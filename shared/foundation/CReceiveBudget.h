#pragma once

#include "orvelle_global.h"

#include <QMutex>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

// What the server sent and nobody has handled yet, counted in bytes and in
// items wherever it waits: the packets between the socket and the event
// thread, the events queued for the plug-ins and the core, the table
// plug-in's events behind a new hand, the table engines' packet queues. One
// count for the process, since one connection feeds them all. Each waiting
// item holds a ticket that gives its share back when the item goes, however
// it goes: a count kept by hand at every place an item may leave lost track
// of one such place.
//
// At the bound the socket stops reading, so the flood stays in the network
// (TCP slows the sender) instead of in memory; it reads again once the count
// is down to half the bound. What waits is never dropped, so nothing the
// server said is lost and the order stays as it was sent.
//
// Thread-safe; the count lives as long as the process.
class ORVELLE_EXPORT CReceiveBudget
{
public:
    // Items are what the client is behind by: a chat line takes a table
    // about half a millisecond, so 2,048 of them are about a second.
    static constexpr qint64 DefaultBytes = 2 * 1024 * 1024;
    static constexpr int DefaultItems = 2048;

    static CReceiveBudget& Instance();

    // One item of `bytes` waits from now on, until the last copy of its
    // ticket goes: keep the ticket with the item.
    using Ticket = std::shared_ptr<void>;
    Ticket Take(qint64 bytes);

    // At or past the bound in bytes or items: stop reading.
    bool IsFull() const;
    // For a reader that found the count full: false when it no longer is
    // (read on); otherwise `wake` is called once, from whichever thread gives
    // back what brings the count down to half the bound. `key` is the
    // reader's, for RemoveWaiter.
    bool WaitForRoom(const void* key, std::function<void()> wake);
    // The reader goes: its wake is never called after this returns.
    void RemoveWaiter(const void* key);

    qint64 HeldBytes() const;
    int HeldItems() const;
    // The most held at once since ResetPeak().
    qint64 PeakBytes() const;
    int PeakItems() const;
    void ResetPeak();

    qint64 LimitBytes() const;
    int LimitItems() const;
    // Tests and benchmarks narrow the bound; values below 1 restore the defaults.
    void SetLimits(qint64 bytes, int items);

private:
    CReceiveBudget() = default;
    void Hold(qint64 bytes);
    void Release(qint64 bytes);
    bool IsFullLocked() const;

    struct SWaiter
    {
        const void* key;
        std::function<void()> wake;
    };

    mutable QMutex m_Mutex;
    qint64 m_llBytes = 0;
    int m_iItems = 0;
    qint64 m_llPeakBytes = 0;
    int m_iPeakItems = 0;
    qint64 m_llLimitBytes = DefaultBytes;
    int m_iLimitItems = DefaultItems;
    std::vector<SWaiter> m_vecWaiters;
};
