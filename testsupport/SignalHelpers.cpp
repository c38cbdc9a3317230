/*
 * Lets tests collect events and give the event loop time to work. The recorder's slot appends to a
 * list that TagList turns into text; the free functions drive the loop for some turns or until a
 * condition holds.
 */
#include "SignalHelpers.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

CEventRecorder::CEventRecorder(const QObject* sender, const char* signal)
{
    connect(sender, signal, this, SLOT(slot_Record(CEvent)));
}

void CEventRecorder::slot_Record(CEvent e)
{
    m_lstEvents.append(e);
}

QStringList CEventRecorder::TagList() const
{
    QStringList tags;
    for (const CEvent& e : m_lstEvents)
        tags << e.Tag1Text() + QLatin1Char('/') + e.Tag2Text();
    return tags;
}

void SpinEventLoop(int n)
{
    for (int i = 0; i < n; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // processEvents() can leave objects passed to deleteLater() waiting, so their deletion is
        // asked for here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

bool RunLoopUntil(const std::function<bool()>& done, int timeoutMs)
{
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start(2);
    loop.exec();
    return done();
}
