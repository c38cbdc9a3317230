/*
 * Remembers sent web-session requests until an answer claims them: ids in a set, links in a list
 * kept in order of arrival. Taking a request removes it, so the same answer arriving twice finds
 * nothing the second time.
 */
#include "CPendingWebSessions.h"

#include "CPluginInterfaceFunctions.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcWebSessions, "kestrova.websessions")

CPendingWebSessions::CPendingWebSessions(int maxLinks) : m_iMaxLinks(std::max(1, maxLinks)) {}

void CPendingWebSessions::AddById(quint32 linkId)
{
    if (linkId < WebLinks::Deposit || linkId > WebLinks::SettingsSyncUpload)
        return;
    m_setIds.insert(linkId);
}

void CPendingWebSessions::AddByLink(const QByteArray& wireLink, const QString& link, quint32 requester)
{
    for (const SLinkRequest& request : qAsConst(m_listLinks)) {
        // A repeat keeps the first entry's link and its place in the order. Looking for it before
        // the limit is tested means a repeat pushes nobody out.
        if (request.requester == requester && request.wireLink == wireLink)
            return;
    }
    if (m_listLinks.size() >= m_iMaxLinks) {
        m_listLinks.removeFirst();
        qCWarning(lcWebSessions) << "too many unanswered web-session requests by link: forgetting the oldest";
    }
    m_listLinks.append({requester, wireLink, link});
}

bool CPendingWebSessions::TakeById(quint32 linkId)
{
    return m_setIds.remove(linkId);
}

bool CPendingWebSessions::TakeByLink(const QByteArray& wireLink, QString* pLink, quint32 requester)
{
    for (int i = 0; i < m_listLinks.size(); ++i) {
        const SLinkRequest& request = m_listLinks.at(i);
        // The output is written only on a match; otherwise the caller's string stays as it was.
        if (request.requester == requester && request.wireLink == wireLink) {
            *pLink = m_listLinks.takeAt(i).link;
            return true;
        }
    }
    return false;
}
