/*
 * Collects blacklist entries under a mutex and runs one check per thread start on copies of them.
 * Entries added after run() has copied the lists count from the next start. run() passes the
 * checker's hits on as this object's own signal and returns once the check has finished.
 */
#include "CProcessCheckerThread.h"

#include <QLoggingCategory>
#include <QMutexLocker>

Q_DECLARE_LOGGING_CATEGORY(lcCore)

namespace {
// The server may send its list again (every login) or without end: repeats
// are kept once and each list has a ceiling, so the checks stay bounded.
constexpr int MaxEntries = 4096;

bool SameEntry(const CProcessChecker::SNameBlackListEntry& a, const CProcessChecker::SNameBlackListEntry& b)
{
    return a.id == b.id && a.name == b.name && a.folder == b.folder;
}

bool SameEntry(const CProcessChecker::SMD5BlackListEntry& a, const CProcessChecker::SMD5BlackListEntry& b)
{
    return a.id == b.id && a.size == b.size && a.md5 == b.md5;
}

template <typename T>
void AddOnce(QList<T>& list, const T& entry)
{
    for (const T& known : qAsConst(list)) {
        if (SameEntry(known, entry))
            return;
    }
    if (list.size() >= MaxEntries)
        return;
    list.append(entry);
    // Testing for equality logs this once per list, when entry 4096 goes in; later entries return
    // above without a message.
    if (list.size() == MaxEntries)
        qCWarning(lcCore) << "process blacklist full at" << MaxEntries << "entries, dropping the rest";
}
} // namespace

CProcessCheckerThread::CProcessCheckerThread() : QThread(nullptr) {}

CProcessCheckerThread::~CProcessCheckerThread()
{
    quit();
    // Destroying a QThread that still runs aborts the program, so this blocks until run() has
    // returned.
    wait();
}

void CProcessCheckerThread::AddBlackListEntry(const CProcessChecker::SNameBlackListEntry& entry)
{
    QMutexLocker lock(&m_Mutex);
    AddOnce(m_listNames, entry);
}

void CProcessCheckerThread::AddBlackListEntry(const CProcessChecker::SMD5BlackListEntry& entry)
{
    QMutexLocker lock(&m_Mutex);
    AddOnce(m_listMD5, entry);
}

QList<CProcessChecker::SNameBlackListEntry> CProcessCheckerThread::NameEntries() const
{
    QMutexLocker lock(&m_Mutex);
    // The copy is made while the lock is held, so the caller can read it without the mutex.
    return m_listNames;
}

QList<CProcessChecker::SMD5BlackListEntry> CProcessCheckerThread::MD5Entries() const
{
    QMutexLocker lock(&m_Mutex);
    return m_listMD5;
}

void CProcessCheckerThread::run()
{
    // Made here and not in the constructor, so that the checker belongs to the new thread.
    CProcessChecker checker(NameEntries(), MD5Entries());
    bool finished = false;
    connect(&checker, &CProcessChecker::signal_Finished, &checker, [&finished] { finished = true; },
            Qt::DirectConnection);
    // This object belongs to the thread that created it, so an automatic connection would queue
    // the hits there. With the direct one the signal is emitted on the checker thread.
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
