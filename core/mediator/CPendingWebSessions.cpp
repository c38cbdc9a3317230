/*
 * Matches web-session answers against two tables, a set of ids and a list of links in order of
 * arrival. An Add call enters a request, and a Take call finds and removes it in one step, so a
 * second answer to the same request finds nothing.
 */
#include "CPendingWebSessions.h"

#include "CPluginInterfaceFunctions.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCore)

void CPendingWebSessions::AddById(quint32 linkId)
{
    if (linkId < WebLinks::Deposit || linkId > WebLinks::SettingsSyncUpload)
        return;
    m_setIds.insert(linkId);
}

void CPendingWebSessions::AddByLink(const QByteArray& wireLink, const QString& link)
{
    // A repeated request keeps its old place and the link first stored with it.
    for (const SLinkRequest& request : qAsConst(m_listLinks)) {
        if (request.wireLink == wireLink)
            return;
    }
    // Comes after the search for duplicates, so repeating a waiting link pushes nothing out. With
    // eight waiting, a ninth new one drops the first.
    if (m_listLinks.size() >= MaxPendingLinks) {
        m_listLinks.removeFirst();
        qCWarning(lcCore) << "too many unanswered web-session requests by link: forgetting the oldest";
    }
    m_listLinks.append({wireLink, link});
}

bool CPendingWebSessions::TakeById(quint32 linkId)
{
    return m_setIds.remove(linkId);
}

bool CPendingWebSessions::TakeByLink(const QByteArray& wireLink, QString* pLink)
{
    for (int i = 0; i < m_listLinks.size(); ++i) {
        if (m_listLinks.at(i).wireLink == wireLink) {
            *pLink = m_listLinks.takeAt(i).link;
            return true;
        }
    }
    return false;
}
