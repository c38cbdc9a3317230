#pragma once

#include "orvelle_global.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

// The web-session requests sent and not yet seen answered, for the core and
// the lobby alike. An answer opens a page only when it matches one of them, so
// the server (or whoever speaks for it) cannot make the client open a link it
// never asked for. Each answer uses up its request.
//
// Requests by link id and requests by link are kept apart: a link id waits
// at most once, so the table of ids cannot grow past the known ids, and the
// links give way only to each other. However many links a page asks for, a
// pending login page or settings synchronisation stays.
//
// A request by link also names its requester (the lobby's requester ids, 0
// for the core): an answer must echo both.
class ORVELLE_EXPORT CPendingWebSessions
{
public:
    static constexpr int MaxPendingLinks = 8;

    explicit CPendingWebSessions(int maxLinks = MaxPendingLinks);

    // A request by web-link id ("RWID"); an id that already waits stays once.
    // Only ids a web session is asked for (1 to 39) are kept: an answer for
    // any other id opens nothing anyway.
    void AddById(quint32 linkId);
    // A request by link ("RWI2"): the bytes it travelled as and the link
    // that opens when the answer echoes them. The same bytes of the same
    // requester wait once; the oldest link gives way when too many wait.
    void AddByLink(const QByteArray& wireLink, const QString& link, quint32 requester = 0);

    // Uses up the matching request; false when none waits.
    bool TakeById(quint32 linkId);
    bool TakeByLink(const QByteArray& wireLink, QString* pLink, quint32 requester = 0);

    bool IsPendingId(quint32 linkId) const { return m_setIds.contains(linkId); }
    int Count() const { return m_setIds.size() + m_listLinks.size(); }
    int MaxLinks() const { return m_iMaxLinks; }
    void Clear()
    {
        m_setIds.clear();
        m_listLinks.clear();
    }

private:
    struct SLinkRequest
    {
        quint32 requester;
        QByteArray wireLink;
        QString link;
    };

    int m_iMaxLinks;
    QSet<quint32> m_setIds;
    QList<SLinkRequest> m_listLinks; // oldest first
};
