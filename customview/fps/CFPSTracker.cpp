/*
 * Counts paint events into the sample at the list's front; each timer tick closes that sample with
 * its duration, averages those kept and opens another.
 */
#include "CFPSTracker.h"

#include <QEvent>

CFPSTracker::CFPSTracker(QObject* parent) : QObject(parent), m_Timer(this)
{
    m_Clock.start();
    AddFPS();
    m_Timer.setInterval(ReportIntervalMs);
    connect(&m_Timer, &QTimer::timeout, this, &CFPSTracker::slot_Timer);
    m_Timer.start();
}

CFPSTracker::~CFPSTracker() = default;

void CFPSTracker::AddFPS()
{
    m_lstSamples.prepend(SFPS());
    while (m_lstSamples.size() > MaxSamples)
        m_lstSamples.removeLast();
}

bool CFPSTracker::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_lstSamples.isEmpty())
        ++m_lstSamples.first().iFrames;
    // The base filter returns false, so the watched object still gets its paint.
    return QObject::eventFilter(object, event);
}

void CFPSTracker::slot_Timer()
{
    m_lstSamples.first().iMs = int(qMin<qint64>(Elapsed(), INT_MAX));
    quint64 ms = 0;
    quint64 frames = 0;
    for (const SFPS& sample : qAsConst(m_lstSamples)) {
        ms += quint64(qMax(sample.iMs, 0));
        frames += quint64(qMax(sample.iFrames, 0));
    }
    // Four samples of 250 ms with 15 frames each give 60 * 1000 / 1000 = 60.
    const int rate = ms == 0 || frames == 0 ? 0 : int(qMin<quint64>(frames * 1000 / ms, INT_MAX));
    // The initial -1 matches no rate, so the first tick reports even 0.
    if (rate != m_iLastReported) {
        m_iLastReported = rate;
        emit signal_FPS(rate);
    }
    AddFPS();
    m_Clock.restart();
}
