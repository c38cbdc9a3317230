/*
 * A background thread wakes every 20 ms and, once the ceiling has passed, tries to open the pipe
 * for writing and closes it again at once.
 */
#include "CPipeWatch.h"

#include <QElapsedTimer>
#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <unistd.h>

CPipeWatch::CPipeWatch(const QString& strPath, int iCeilingMs)
{
    const QByteArray baPath = QFile::encodeName(strPath);
    m_Thread = std::thread([this, baPath, iCeilingMs] {
        QElapsedTimer clock;
        clock.start();
        while (!m_bStop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (clock.elapsed() < iCeilingMs)
                continue;
            // Succeeds only while a reader waits on the pipe.
            const int iFile = ::open(baPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (iFile >= 0) {
                m_bReleased = true;
                ::close(iFile);
            }
        }
    });
}

CPipeWatch::~CPipeWatch()
{
    // The flag goes up before the join, or the loop would never end and the join would block.
    m_bStop = true;
    m_Thread.join();
}
