#pragma once

#include "CEvent.h"
#include "Singleton.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// The lobby's broker of links that need the player's web session: lobby code
// hands it a link and its requester id, the plug-in object asks the server
// ("RWI2"), and the answer "WSI2" comes back here, where the placeholders are
// filled and the finished link goes to the requester with its id.
//
// Only answers to requests really sent are taken, each once: a server (or
// whoever speaks for it) cannot push a page of its own choosing into a web
// view. Finished links carry the session: no log line names one.
//
// A session belongs to whoever was logged in when it was asked for. On every
// login and logout the unanswered requests are asked again, and the answers
// still on their way to the old ones are dropped as they come (the server
// answers in order), so a page never shows the session of another login.
class CWebSessionHandler : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CWebSessionHandler)

public:
    // The core's rule: so many unanswered requests are kept, the oldest go.
    static constexpr int MaxPending = 32;

    ~CWebSessionHandler() override;

    // Asks for a session for url on behalf of requester id. An empty link,
    // or one too long for a request, asks nothing; nor does a link the same
    // requester is still waiting for under the same login: its one answer
    // reaches every view of that requester.
    void RequestWebSessionForLink(QString url, quint32 id);
    // A new connection: answers to the requests of the old one never come.
    void ForgetPending()
    {
        m_listPending.clear();
        m_listStale.clear();
    }
    // True when the event was a "WSI2" answer, taken or dropped; it ends the
    // lobby's routing either way.
    bool ProcessWebSessionID2(CEvent event);

    // Requests of the current login still waiting, and those of earlier
    // logins whose answers are still to be dropped.
    int PendingCount() const { return m_listPending.size() + m_listStale.size(); }
    int StaleCount() const { return m_listStale.size(); }

    // Only http and https pages with a host, and the empty page, may be
    // shown in a web view.
    static bool IsShowableLink(const QString& link);
    // The page of a finished link: the QML lobby's game selection (requester
    // 11) sends its links behind "type|game|filter|", a tournament's prizes
    // and levels (14 and 15) behind "id|", which come back.
    static QString PageOf(const QString& link, quint32 requester);

    static constexpr quint32 GameSelectionRequester = 11;
    // A tournament's prize and levels pages.
    static constexpr quint32 TrnPrizesRequester = 14;
    static constexpr quint32 TrnLevelsRequester = 15;

signals:
    void signal_RequestWebSession(QString url, quint32 targetID);
    void signal_ProcessWebSession(QString url, quint32 targetID);

private slots:
    void slot_LoginStateChanged();

private:
    struct SRequest
    {
        quint32 requester;
        QByteArray wireLink;
        QString link;
    };

    CWebSessionHandler();

    // The player logged in now, empty for nobody.
    static QString SessionOwner();
    // A login or logout since the requests were sent: they become stale and
    // are asked again for the new owner.
    void FollowLogin();
    static int IndexOf(const QList<SRequest>& list, const QByteArray& wireLink, quint32 requester);
    // Appends, the oldest giving way beyond MaxPending.
    static void Append(QList<SRequest>& list, SRequest request);

    QString m_strOwner;
    QList<SRequest> m_listPending; // oldest first
    QList<SRequest> m_listStale;   // oldest first
};

// Deferred deletion: the handler may be inside its own signal when dropped.
void InstanceDelete(CWebSessionHandler* pHandler);
