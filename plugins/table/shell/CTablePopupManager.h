#pragma once

#include "Singleton.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class CTableMainWindowController;
class QLineEdit;
class QWidget;

// Brings the tables where it is my turn to the front, one at a time: the
// table whose decision is due first becomes the current table; when its
// turn ends (or it times out) the next one follows on the next turn of the
// event loop. Due times are casino time in UTC seconds.
//
// A table comes forward without taking the keyboard, and never over an open
// menu, another window's modal dialog or question, or a line being typed in
// another window: it waits until that closes (or the line is sent, emptied
// or left), and comes then if its turn is still on (TurnRaise.h). Nor does
// it come while the player presses a button or key in another window, or
// just did: a click meant for that window would land on the table's buttons.
class CTablePopupManager : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CTablePopupManager)

public:
    struct PopupItem
    {
        quint32 tableId = 0;
        quint32 dueTime = 0;
        bool operator==(const PopupItem& other) const
        {
            return tableId == other.tableId && dueTime == other.dueTime;
        }
    };
    // The current casino time in UTC seconds.
    using Clock = std::function<quint32()>;
    // Puts one window on top; TurnRaise::RaiseWithoutActivating unless a
    // test puts its own.
    using Raiser = std::function<void(QWidget*)>;

    // How long a table stays current: until 5 s after it is due, never less
    // than 5 s (an overdue table still gets its 5 s).
    static constexpr int TimeoutMarginMs = 5000;
    static int TimeoutInterval(quint32 dueTime, quint32 now);
    // How often a table that waits for another table's scene menu looks
    // again: such a menu closes by itself a second after the pointer left it.
    static constexpr int SceneMenuPollMs = 250;
    // The quiet moment after the player's last click or key in another
    // window before a table comes forward over it.
    static constexpr int InputQuietMs = 700;
    // A press whose release never came (it went to another program) holds
    // a table back no longer than this.
    static constexpr int PressHeldMaxMs = 10000;

    ~CTablePopupManager() override;

    // Takes the table out of the queue (or ends it as the current table) and
    // queues it again for a due time in the future; 0 only removes it.
    // Table id 0 is ignored.
    void UpdateTable(quint32 tableId, quint32 dueTime);
    void AddTable(quint32 tableId, quint32 dueTime);
    void RemoveTable(quint32 tableId);
    // Idle: no queue, no current table, no timer running.
    void Clear();
    // Drops overdue entries from the front of the queue.
    void RemoveLateFromQueue();

    // Waiting tables in due order, earliest first; equal times keep their order.
    const QList<PopupItem>& GetQueue() const { return m_lstQueue; }
    // Table id 0: none.
    PopupItem GetCurrent() const { return m_Current; }
    const QTimer& GetTimeoutTimer() const { return m_TimeoutTimer; }

    // The casino clock unless a test puts its own; an empty clock restores it.
    void SetClock(Clock clock);
    // An empty raiser restores the real one.
    void SetRaiser(Raiser raiser);
    // The window the current table waits for before it comes forward; null
    // when it waits for nothing.
    QWidget* GetBlocker() const { return m_pBlocker.data(); }

public slots:
    void slot_PopupNextTable();
    void slot_Timeout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void slot_RaiseWaitingTable();

private:
    CTablePopupManager();

    quint32 Now() const;
    // Brings the current table's windows forward, or waits for what blocks them.
    void RaiseCurrentTable();
    // Forgets a raise that waits.
    void StopWaiting();
    // Notes a click or key of the player's.
    void NoteInput(QObject* receiver, QEvent* event);
    // The window of the player's last input when `table` must wait for it
    // to end; `waitMs`: how long at most.
    QWidget* InputBlocker(const QWidget* table, int* waitMs) const;

    QList<PopupItem> m_lstQueue;
    PopupItem m_Current;
    QTimer m_PopNextTimer;
    QTimer m_TimeoutTimer;
    Clock m_Clock;
    Raiser m_Raiser;
    // A raise that waits: for which window, and for which table; either may
    // be deleted meanwhile.
    QPointer<QWidget> m_pBlocker;
    QPointer<CTableMainWindowController> m_pWaitingTable;
    // The line being typed in the blocker, when that is what it waits for.
    QPointer<QLineEdit> m_pTypedLine;
    // Tries the waiting raise again on the turn of the event loop after the
    // blocker went, when whatever closed it has settled.
    QTimer m_RetryTimer;
    // The player's last click or key: its window, when, and whether a
    // mouse button is still down.
    QPointer<QWidget> m_pInputWindow;
    QElapsedTimer m_LastInput;
    bool m_bPressing = false;
    // The waiting raise waits for the player's input to end.
    bool m_bWaitingForInput = false;
};
