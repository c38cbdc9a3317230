#include "CPendingWebSessions.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCore)

void CPendingWebSessions::Add(const SRequest& request)
{
    if (m_listPending.size() >= MaxPending) {
        m_listPending.removeFirst();
        qCWarning(lcCore) << "too many unanswered web-session requests: forgetting the oldest";
    }
    m_listPending.append(request);
}

void CPendingWebSessions::AddById(quint32 linkId)
{
    SRequest request;
    request.byId = true;
    request.linkId = linkId;
    Add(request);
}

void CPendingWebSessions::AddByLink(const QByteArray& wireLink, const QString& link)
{
    SRequest request;
    request.wireLink = wireLink;
    request.link = link;
    Add(request);
}

bool CPendingWebSessions::TakeById(quint32 linkId)
{
    for (int i = 0; i < m_listPending.size(); ++i) {
        if (m_listPending.at(i).byId && m_listPending.at(i).linkId == linkId) {
            m_listPending.removeAt(i);
            return true;
        }
    }
    return false;
}

bool CPendingWebSessions::TakeByLink(const QByteArray& wireLink, QString* pLink)
{
    for (int i = 0; i < m_listPending.size(); ++i) {
        if (!m_listPending.at(i).byId && m_listPending.at(i).wireLink == wireLink) {
            *pLink = m_listPending.takeAt(i).link;
            return true;
        }
    }
    return false;
}
