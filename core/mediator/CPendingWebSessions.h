#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The web-session requests the client has sent and not yet seen answered.
// An answer opens a page only when it matches one of them, so the server (or
// whoever speaks for it) cannot make the client open a link it never asked
// for. Each answer uses up one request; the oldest requests give way when
// too many wait, so unanswered requests hold no more than a little memory.
class CPendingWebSessions
{
public:
    static constexpr int MaxPending = 32;

    // A request by web-link id ("RWID").
    void AddById(quint32 linkId);
    // A request by link ("RWI2"): the bytes it travelled as and the link
    // that opens when the answer echoes them.
    void AddByLink(const QByteArray& wireLink, const QString& link);

    // Uses up the oldest matching request; false when none waits.
    bool TakeById(quint32 linkId);
    bool TakeByLink(const QByteArray& wireLink, QString* pLink);

    int Count() const { return m_listPending.size(); }
    void Clear() { m_listPending.clear(); }

private:
    struct SRequest
    {
        bool byId = false;
        quint32 linkId = 0;
        QByteArray wireLink;
        QString link;
    };

    void Add(const SRequest& request);

    QList<SRequest> m_listPending; // oldest first
};
