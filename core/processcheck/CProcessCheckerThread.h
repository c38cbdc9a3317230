#pragma once

#include "CProcessChecker.h"

#include <QList>
#include <QMutex>
#include <QThread>

// Runs one check of the running programs per start, on its own thread, with
// the blacklist entries received so far.
class CProcessCheckerThread : public QThread
{
    Q_OBJECT

public:
    CProcessCheckerThread();
    ~CProcessCheckerThread() override;

    void AddBlackListEntry(const CProcessChecker::SNameBlackListEntry& entry);
    void AddBlackListEntry(const CProcessChecker::SMD5BlackListEntry& entry);
    QList<CProcessChecker::SNameBlackListEntry> NameEntries() const;
    QList<CProcessChecker::SMD5BlackListEntry> MD5Entries() const;

signals:
    void signal_BlackListedProcessDetected(quint8 type, quint32 id);

protected:
    void run() override;

private:
    // Entries arrive on the GUI thread while a check may be copying them.
    mutable QMutex m_Mutex;
    QList<CProcessChecker::SNameBlackListEntry> m_listNames;
    QList<CProcessChecker::SMD5BlackListEntry> m_listMD5;
};
