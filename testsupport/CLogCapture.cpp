/*
 * Collects Qt log messages while a CLogCapture exists and hands each on to the handler installed
 * before it. The lines are shared by the whole process under one mutex, and constructing a capture
 * empties them.
 */
#include "CLogCapture.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex s_mutex;
QStringList s_lines;
QtMessageHandler s_previous = nullptr;

void Capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker lock(&s_mutex);
        s_lines << message;
        previous = s_previous;
    }
    // Called without the lock: a handler that read the captured lines would otherwise wait for the
    // mutex forever.
    if (previous)
        previous(type, context, message);
}
} // namespace

CLogCapture::CLogCapture()
{
    // Held until s_previous is set, so a message from another thread cannot miss the previous
    // handler.
    QMutexLocker lock(&s_mutex);
    s_lines.clear();
    m_previous = qInstallMessageHandler(Capture);
    s_previous = m_previous;
}

CLogCapture::~CLogCapture()
{
    qInstallMessageHandler(m_previous);
    QMutexLocker lock(&s_mutex);
    s_previous = nullptr;
}

QStringList CLogCapture::Lines() const
{
    QMutexLocker lock(&s_mutex);
    return s_lines;
}

int CLogCapture::Count(const QString& text) const
{
    QMutexLocker lock(&s_mutex);
    int count = 0;
    for (const QString& line : qAsConst(s_lines))
        count += line.contains(text);
    return count;
}
