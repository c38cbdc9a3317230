/*
 * Folds the show, move, resize and title events of a watched widget and its ancestors into single
 * debug lines. Each watcher is a child object of its widget, which is how Refresh finds it again.
 * Events pass through eventFilter to LogLater, which queues one Log; Refresh calls Log at once.
 * Both paths end in the comparison with the last line written.
 */
#include "CWidgetPlaceLog.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>

Q_LOGGING_CATEGORY(lcWidgetPlaces, "kestrova.places", QtWarningMsg)

void CWidgetPlaceLog::Watch(QWidget* widget, const QString& name, std::function<QString()> extra)
{
    // The category is read only here, so enabling it later does not watch widgets already passed
    // in.
    if (widget && lcWidgetPlaces().isDebugEnabled())
        new CWidgetPlaceLog(widget, name, std::move(extra));
}

bool CWidgetPlaceLog::Enabled()
{
    return lcWidgetPlaces().isDebugEnabled();
}

void CWidgetPlaceLog::Note(const QString& line)
{
    qCDebug(lcWidgetPlaces).noquote() << line;
}

void CWidgetPlaceLog::Refresh(QWidget* widget)
{
    if (!widget || !lcWidgetPlaces().isDebugEnabled())
        return;
    for (auto* pWatch : widget->findChildren<CWidgetPlaceLog*>(QString(), Qt::FindDirectChildrenOnly))
        pWatch->Log();
}

CWidgetPlaceLog::CWidgetPlaceLog(QWidget* widget, const QString& name, std::function<QString()> extra)
    : QObject(widget), m_pWidget(widget), m_strName(name), m_Extra(std::move(extra))
{
    widget->installEventFilter(this);
    WatchAncestors();
    // A widget already visible gets no further Show event; this queues its first line.
    LogLater();
}

void CWidgetPlaceLog::WatchAncestors()
{
    // Installing a filter again keeps it once.
    QWidget* pAncestor = m_pWidget ? m_pWidget->parentWidget() : nullptr;
    for (; pAncestor && !pAncestor->isWindow(); pAncestor = pAncestor->parentWidget())
        pAncestor->installEventFilter(this);
    // The lines name the window by its title, which may come after the
    // widget showed (a lobby titled from the server's answer).
    if (pAncestor)
        pAncestor->installEventFilter(this);
}

bool CWidgetPlaceLog::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // The parents may have changed since construction, so the chain is walked again.
        if (watched == m_pWidget)
            WatchAncestors();
        LogLater();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The window's own place on the screen is not in the lines.
        if (watched == m_pWidget || !static_cast<QWidget*>(watched)->isWindow())
            LogLater();
        break;
    case QEvent::WindowTitleChange:
        if (watched != m_pWidget)
            LogLater();
        break;
    default: break;
    }
    // False passes the event on; true would keep it from the widget.
    return false;
}

void CWidgetPlaceLog::LogLater()
{
    if (m_bPending)
        return;
    m_bPending = true;
    // The timer is this object's: it goes with the widget.
    QTimer::singleShot(0, this, [this] {
        // Cleared before Log, so that an event raised while m_Extra runs can queue another line.
        m_bPending = false;
        Log();
    });
}

void CWidgetPlaceLog::Log()
{
    // m_strLast survives hiding: shown again at the same place, the widget writes nothing.
    if (!m_pWidget || !m_pWidget->isVisible())
        return;
    const QPoint at = m_pWidget->mapTo(m_pWidget->window(), QPoint(0, 0));
    // With extra "on": ok at 10,20 size 80x24 on in "Lobby". The space before the extra comes with
    // it, so none is left over without one.
    const QString line = QStringLiteral("%1 at %2,%3 size %4x%5%6 in \"%7\"")
                             .arg(m_strName)
                             .arg(at.x())
                             .arg(at.y())
                             .arg(m_pWidget->width())
                             .arg(m_pWidget->height())
                             .arg(m_Extra ? QLatin1Char(' ') + m_Extra() : QString())
                             .arg(m_pWidget->window()->windowTitle());
    if (line == m_strLast)
        return;
    m_strLast = line;
    qCDebug(lcWidgetPlaces).noquote() << line;
}
