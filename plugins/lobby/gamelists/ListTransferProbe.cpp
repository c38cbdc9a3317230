#include "ListTransferProbe.h"

#include "LobbyLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace {

// A turn of the event loop every few milliseconds at most is what the
// window needs to repaint and take clicks; a tick that comes late tells how
// long the loop was held up.
constexpr int TickMs = 5;

struct SProbe
{
    QPointer<QTimer> timer;
    QElapsedTimer sinceTick;
    qint64 longestMs = 0;
};

SProbe& Probe()
{
    static SProbe probe;
    return probe;
}

} // namespace

namespace ListTransferProbe {

void TransferBegun()
{
    if (!lcLobbyLists().isDebugEnabled() || !QCoreApplication::instance())
        return;
    SProbe& probe = Probe();
    if (!probe.timer) {
        probe.timer = new QTimer(QCoreApplication::instance());
        probe.timer->setTimerType(Qt::PreciseTimer);
        probe.timer->setInterval(TickMs);
        QObject::connect(probe.timer.data(), &QTimer::timeout, [] {
            SProbe& p = Probe();
            p.longestMs = qMax(p.longestMs, p.sinceTick.restart());
        });
    }
    probe.timer->start();
    probe.longestMs = 0;
    probe.sinceTick.start();
}

void LogShown(const QString& list, int shown, int rows, bool transferEnded, int logged[2])
{
    if (!lcLobbyLists().isDebugEnabled())
        return;
    if (!transferEnded && logged[0] == shown && logged[1] == rows)
        return;
    logged[0] = shown;
    logged[1] = rows;
    qCDebug(lcLobbyLists).noquote() << QStringLiteral("%1 list: %2%3 of %4 rows shown")
                                           .arg(list)
                                           .arg(transferEnded ? QStringLiteral("transfer ended, ") : QString())
                                           .arg(shown)
                                           .arg(rows);
    SProbe& probe = Probe();
    if (!probe.timer || !probe.timer->isActive())
        return;
    // The wait still running counts too: a transfer taken in one pass of the
    // loop lets no tick come at all.
    probe.longestMs = qMax(probe.longestMs, probe.sinceTick.elapsed());
    qCDebug(lcLobbyLists).noquote()
        << QStringLiteral("%1 list: longest event-loop gap %2 ms").arg(list).arg(probe.longestMs);
    // A whole list shown ends the watch: its ticks would be counted in the
    // figures taken of the list from then on.
    if (rows > 0 && shown == rows)
        probe.timer->stop();
}

} // namespace ListTransferProbe
