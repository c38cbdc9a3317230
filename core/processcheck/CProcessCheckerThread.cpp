#include "CProcessCheckerThread.h"

#include <QMutexLocker>

CProcessCheckerThread::CProcessCheckerThread() : QThread(nullptr) {}

CProcessCheckerThread::~CProcessCheckerThread()
{
    quit();
    wait();
}

void CProcessCheckerThread::AddBlackListEntry(const CProcessChecker::SNameBlackListEntry& entry)
{
    QMutexLocker lock(&m_Mutex);
    m_listNames.append(entry);
}

void CProcessCheckerThread::AddBlackListEntry(const CProcessChecker::SMD5BlackListEntry& entry)
{
    QMutexLocker lock(&m_Mutex);
    m_listMD5.append(entry);
}

QList<CProcessChecker::SNameBlackListEntry> CProcessCheckerThread::NameEntries() const
{
    QMutexLocker lock(&m_Mutex);
    return m_listNames;
}

QList<CProcessChecker::SMD5BlackListEntry> CProcessCheckerThread::MD5Entries() const
{
    QMutexLocker lock(&m_Mutex);
    return m_listMD5;
}

void CProcessCheckerThread::run()
{
    CProcessChecker checker(NameEntries(), MD5Entries());
    bool finished = false;
    connect(&checker, &CProcessChecker::signal_Finished, &checker, [&finished] { finished = true; },
            Qt::DirectConnection);
    connect(&checker, &CProcessChecker::signal_BlackListedProcessDetected, this,
            &CProcessCheckerThread::signal_BlackListedProcessDetected, Qt::DirectConnection);
    checker.CheckProcesses();
    // A check that finished before the loop runs ends the thread at once.
    if (!finished) {
        connect(&checker, &CProcessChecker::signal_Finished, &checker, [] { QThread::currentThread()->quit(); },
                Qt::DirectConnection);
        exec();
    }
}
