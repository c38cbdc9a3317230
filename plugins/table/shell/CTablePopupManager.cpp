/*
 * Keeps a queue of tables ordered by due time and lets one of them at a time be current, bringing
 * its windows to the front. Adding or ending a table starts a zero-length timer, whose slot takes
 * the queue's first entry, starts the timeout and tries the raise. If something blocks the raise,
 * the manager remembers the blocker and the waiting table, and a retry timer started by signals,
 * by the application-wide event filter or by polling repeats the attempt. StopWaiting undoes that
 * waiting state and runs before each new attempt, so connections don't pile up.
 */
#include "CTablePopupManager.h"

#include "CCasinoTime.h"
#include "CSettings.h"
#include "CTableMainWindowController.h"
#include "EngineLog.h"
#include "TurnRaise.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <limits>

KV_DEFINE_SINGLETON_DELETE_NOW(CTablePopupManager)

CTablePopupManager::CTablePopupManager()
{
    // An interval of 0 fires once control is back in the event loop, so tables added together are
    // all in the queue before the earliest is picked, and starting it again while it is pending
    // still gives one call.
    m_PopNextTimer.setSingleShot(true);
    m_PopNextTimer.setInterval(0);
    m_TimeoutTimer.setSingleShot(true);
    connect(&m_PopNextTimer, &QTimer::timeout, this, &CTablePopupManager::slot_PopupNextTable);
    connect(&m_TimeoutTimer, &QTimer::timeout, this, &CTablePopupManager::slot_Timeout);
    m_RetryTimer.setSingleShot(true);
    // The quiet moment after a click is waited for to the millisecond: a coarse
    // timer firing early only made the table wait once more.
    m_RetryTimer.setTimerType(Qt::PreciseTimer);
    m_RetryTimer.setInterval(0);
    connect(&m_RetryTimer, &QTimer::timeout, this, &CTablePopupManager::slot_RaiseWaitingTable);
    // Installed on the application, the filter sees the events of all windows, which is how clicks
    // in any of them and the blocker's hiding are noticed.
    if (QCoreApplication* pApp = QCoreApplication::instance())
        pApp->installEventFilter(this);
}

CTablePopupManager::~CTablePopupManager()
{
    if (QCoreApplication* pApp = QCoreApplication::instance())
        pApp->removeEventFilter(this);
    StopWaiting();
}

// Due at 100 with now at 90 gives 10 * 1000 + 5000 = 15000 ms; due at 80 gives just the margin,
// 5000. Testing dueTime > now before subtracting matters because the unsigned difference would
// wrap around, and the 64-bit sum is capped to what fits the timer's int.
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

void CTablePopupManager::SetRaiser(Raiser raiser)
{
    m_Raiser = std::move(raiser);
}

quint32 CTablePopupManager::Now() const
{
    return m_Clock ? m_Clock() : CCasinoTime::GetInstance()->GetTimeUTC();
}

void CTablePopupManager::UpdateTable(quint32 tableId, quint32 dueTime)
{
    if (tableId == 0)
        return;
    // If the table is current this ends its turn at the front, so it competes again by its new due
    // time and may come after another table.
    RemoveTable(tableId);
    AddTable(tableId, dueTime);
}

void CTablePopupManager::AddTable(quint32 tableId, quint32 dueTime)
{
    if (dueTime == 0 || dueTime < Now())
        return;
    // upper_bound gives the place behind entries with an equal time: adding 20 to 10, 20, 30 puts
    // it between 20 and 30.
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
        StopWaiting();
        m_TimeoutTimer.stop();
        // The next table follows from the event loop, not from inside this call, so UpdateTable
        // can queue the same table again first.
        m_PopNextTimer.start();
    }
}

void CTablePopupManager::Clear()
{
    m_lstQueue.clear();
    m_Current = PopupItem();
    StopWaiting();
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
    RaiseCurrentTable();
}

void CTablePopupManager::RaiseCurrentTable()
{
    // Copied before StopWaiting clears it, so that a retry stopped by the same window doesn't log
    // the wait again.
    const QPointer<QWidget> pWaitedFor = m_pBlocker;
    StopWaiting();
    // A table whose window is gone stays current until it ends or times out.
    if (CSettings::GetInstance()->GetDisableTablePopup() || !CTableMainWindowController::IsExisting(m_Current.tableId))
        return;
    CTableMainWindowController* pTable = CTableMainWindowController::GetInstance(m_Current.tableId);
    QList<QWidget*> windows = pTable->GetTurnWindows();
    if (windows.isEmpty())
        return;
    QList<QWidget*> withOpenMenu;
    for (quint32 id : CTableMainWindowController::TableIDs()) {
        CTableMainWindowController* pOther = CTableMainWindowController::GetInstance(id);
        if (pOther != pTable && pOther->HasOpenSceneMenu())
            withOpenMenu << pOther->GetTopLevelWindow();
    }
    QWidget* pKeyboard = QApplication::focusWidget();
    QWidget* pBlocker = TurnRaise::Blocker(windows.first(), QApplication::activePopupWidget(),
                                           QApplication::topLevelWidgets(), withOpenMenu, pKeyboard);
    int inputWaitMs = 0;
    QWidget* pInput = pBlocker ? nullptr : InputBlocker(windows.first(), &inputWaitMs);
    if (pInput)
        pBlocker = pInput;
    if (pBlocker) {
        m_pBlocker = pBlocker;
        m_pWaitingTable = pTable;
        // With m_RetryTimer as the receiver, StopWaiting can cut these connections by naming it
        // and leave other connections of the window alone.
        connect(pBlocker, &QObject::destroyed, &m_RetryTimer, [this]() { m_RetryTimer.start(0); });
        // A line being typed is done once it is sent or emptied, or once
        // the keyboard leaves it.
        if (QLineEdit* pLine = pKeyboard && pKeyboard->window() == pBlocker ? TurnRaise::TypedLine(pKeyboard)
                                                                            : nullptr) {
            m_pTypedLine = pLine;
            connect(pLine, &QLineEdit::textChanged, &m_RetryTimer, [this]() { m_RetryTimer.start(0); });
            connect(qApp, &QApplication::focusChanged, &m_RetryTimer, [this]() { m_RetryTimer.start(0); });
        }
        // A menu drawn in a table's scene tells no one when it closes.
        if (withOpenMenu.contains(pBlocker))
            m_RetryTimer.start(SceneMenuPollMs);
        // Each click or key meanwhile starts the quiet moment again.
        m_bWaitingForInput = pInput != nullptr;
        if (m_bWaitingForInput)
            m_RetryTimer.start(inputWaitMs);
        if (pBlocker != pWaitedFor)
            qCDebug(lcTableEngine) << "table" << m_Current.tableId << "waits to come forward for"
                                   << pBlocker->metaObject()->className() << pBlocker->windowTitle();
        return;
    }
    pTable->ClearTurnWindows(windows);
    qCDebug(lcTableEngine) << "table" << m_Current.tableId << "comes forward for the turn";
    for (QWidget* pWindow : windows) {
        if (m_Raiser)
            m_Raiser(pWindow);
        else
            TurnRaise::RaiseWithoutActivating(pWindow);
    }
}

void CTablePopupManager::StopWaiting()
{
    m_RetryTimer.stop();
    if (m_pBlocker)
        disconnect(m_pBlocker, nullptr, &m_RetryTimer, nullptr);
    if (m_pTypedLine) {
        disconnect(m_pTypedLine, nullptr, &m_RetryTimer, nullptr);
        disconnect(qApp, &QApplication::focusChanged, &m_RetryTimer, nullptr);
    }
    m_pTypedLine = nullptr;
    m_pBlocker = nullptr;
    m_pWaitingTable = nullptr;
    m_bWaitingForInput = false;
}

void CTablePopupManager::NoteInput(QObject* receiver, QEvent* event)
{
    // Only the player's own: what the program sends itself is no click.
    auto* pWidget = event->spontaneous() ? qobject_cast<QWidget*>(receiver) : nullptr;
    if (!pWidget)
        return;
    m_pInputWindow = pWidget->window();
    m_LastInput.start();
    // buttons() on a release holds the buttons still down, so letting go of the left one while the
    // right is held keeps m_bPressing true. A key press leaves the flag as it is.
    if (event->type() == QEvent::MouseButtonRelease)
        m_bPressing = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
    else if (event->type() != QEvent::KeyPress)
        m_bPressing = true;
    if (m_bWaitingForInput)
        m_RetryTimer.start(m_bPressing ? PressHeldMaxMs : InputQuietMs);
}

QWidget* CTablePopupManager::InputBlocker(const QWidget* table, int* waitMs) const
{
    QWidget* pWindow = m_pInputWindow.data();
    if (!pWindow || !m_LastInput.isValid() || !pWindow->isVisible())
        return nullptr;
    // Input in the table itself or in a window it owns is no reason to hold that table back.
    if (table && (pWindow == table->window() || TurnRaise::IsOwnedBy(pWindow, table)))
        return nullptr;
    // A key 200 ms ago leaves 700 - 200 = 500 ms to wait; a button pressed 3 s ago and still held
    // leaves 10000 - 3000 = 7000.
    const qint64 left = (m_bPressing ? PressHeldMaxMs : InputQuietMs) - m_LastInput.elapsed();
    if (left <= 0)
        return nullptr;
    *waitMs = int(left);
    return pWindow;
}

bool CTablePopupManager::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress: NoteInput(watched, event); break;
    case QEvent::Hide:
        // The event arrives while the window is still being hidden, so the retry is left to the
        // event loop.
        if (watched == m_pBlocker)
            m_RetryTimer.start(0);
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void CTablePopupManager::slot_RaiseWaitingTable()
{
    // Kept aside since StopWaiting clears the member; as a QPointer it turns null if the
    // controller is deleted.
    const QPointer<CTableMainWindowController> pWaiting = m_pWaitingTable;
    StopWaiting();
    // The turn may have ended, or the table closed, while it waited.
    if (!pWaiting || m_Current.tableId == 0 || pWaiting->GetTableID() != m_Current.tableId)
        return;
    if (!CTableMainWindowController::IsExisting(m_Current.tableId) ||
        CTableMainWindowController::GetInstance(m_Current.tableId) != pWaiting)
        return;
    RaiseCurrentTable();
}

void CTablePopupManager::slot_Timeout()
{
    RemoveTable(m_Current.tableId);
}
