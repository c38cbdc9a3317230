// The mediator's process blacklist: the request, the server's list, the
// periodic checks and the reports of hits.
#include "CManInTheMiddle.h"
#include "CProcessCheckerThread.h"
#include "ProcessCheckPackets.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCore)

CProcessCheckerThread* CManInTheMiddle::GetProcessCheckerThread() const
{
    // Hands out the bare pointer without giving up ownership. It may be null, as the tests of
    // m_pProcessChecker below show.
    return m_pProcessChecker.data();
}

void CManInTheMiddle::RequestProcessesCheckBlackList()
{
    SendToServer(ProcessCheckPackets::BuildRequest());
}

// The payload is read in full before the checker is touched, so a refused list adds no entry.
// False means only that; without a checker a readable list is dropped and still counts as handled.
bool CManInTheMiddle::ProcessProcessesCheckBlackList(const QByteArray& payload)
{
    const ProcessCheckPackets::SBlackList list = ProcessCheckPackets::ReadBlackList(payload);
    if (list.end == ProcessCheckPackets::SBlackList::Refused) {
        qCWarning(lcCore) << "dropping a malformed process blacklist of" << payload.size() << "bytes";
        return false;
    }
    if (!m_pProcessChecker)
        return true;
    for (const CProcessChecker::SNameBlackListEntry& entry : list.names)
        m_pProcessChecker->AddBlackListEntry(entry);
    for (const CProcessChecker::SMD5BlackListEntry& entry : list.md5s)
        m_pProcessChecker->AddBlackListEntry(entry);
    // A list that ended neither Refused nor Complete keeps the entries it brought, but starts
    // neither the check nor the schedule.
    if (list.end == ProcessCheckPackets::SBlackList::Complete) {
        StartProcessCheck();
        m_ProcessCheckSchedule.Start();
    }
    return true;
}

// Does nothing without a checker or once shutdown has begun, so callers need not test for either.
void CManInTheMiddle::StartProcessCheck()
{
    // A check still running is left to finish.
    if (m_pProcessChecker && !m_bShuttingDown)
        m_pProcessChecker->start();
}

void CManInTheMiddle::slot_BlackListedProcessDetected(quint8 type, quint32 id)
{
    SendToServer(ProcessCheckPackets::BuildReport(type, id));
}
