#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

// The web-session requests the client has sent and not yet seen answered.
// An answer opens a page only when it matches one of them, so the server (or
// whoever speaks for it) cannot make the client open a link it never asked
// for. Each answer uses up its request.
//
// Requests by link id and requests by link are kept apart: a link id waits
// at most once, so the table of ids cannot grow past the known ids, and the
// links that pages hand over give way only to each other. However many links
// a page asks for, a pending login page or settings synchronisation stays.
class CPendingWebSessions
{
public:
    static constexpr int MaxPendingLinks = 8;

    // A request by web-link id ("RWID"); an id that already waits stays once.
    // Only ids a web session is asked for (1 to 39) are kept: an answer for
    // any other id opens nothing anyway.
    void AddById(quint32 linkId);
    // A request by link ("RWI2"): the bytes it travelled as and the link
    // that opens when the answer echoes them. The same bytes wait once; the
    // oldest link gives way when too many wait.
    void AddByLink(const QByteArray& wireLink, const QString& link);

    // Uses up the matching request; false when none waits.
    bool TakeById(quint32 linkId);
    bool TakeByLink(const QByteArray& wireLink, QString* pLink);

    bool IsPendingId(quint32 linkId) const { return m_setIds.contains(linkId); }
    int Count() const { return m_setIds.size() + m_listLinks.size(); }
    void Clear()
    {
        m_setIds.clear();
        m_listLinks.clear();
    }

private:
    struct SLinkRequest
    {
        QByteArray wireLink;
        QString link;
    };

    QSet<quint32> m_setIds;
    QList<SLinkRequest> m_listLinks; // oldest first
};
