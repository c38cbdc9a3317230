#pragma once

#include "CEvent.h"
#include "CReceiveBudget.h"
#include "orvelle_global.h"

#include <QMutex>
#include <QObject>
#include <QQueue>
#include <QString>

class QWidget;

// State of the core's server connection; travels as an unsigned 32-bit number.
namespace EConnectionState {
enum type : quint32 {
    NotConnected = 0,
    Connected = 1,
};
}

// Numbers of the configured web links; the core maps each to a link getter of
// the configuration. The numbers are fixed, the names are ours.
namespace WebLinks {
enum id : quint32 {
    Deposit = 1,
    Cashout = 2,
    Cashier = 3,
    Login = 4,
    UploadCustomAvatar = 5,
    GamerulesGeneral = 6,
    GamerulesHoldem = 7,
    GamerulesOmaha = 8,
    GamerulesOmahaHiLo = 9,
    Gamerules7card = 10,
    GamerulesTournaments = 11,
    NewsNewsletter = 12,
    NewsNewsletterArchiv = 13,
    NewsTournaments = 14,
    PlayerClub = 15,
    PlayerClubConditions = 16,
    TellAFriend = 17,
    TellAFriendConditions = 18,
    AboutUsTerms = 19,
    AboutUsLicence = 20,
    AboutUsSecurity = 21,
    AboutUsPrivacy = 22,
    AboutUsFairGames = 23,
    MailTo = 24,
    HelpContactUs = 25,
    HelpSitemap = 26,
    HelpFaq = 27,
    CommunityLogin = 28,
    CommunityForum = 29,
    CommunityEvents = 30,
    GotoMyAccount = 31,
    MyAccountChangePwd = 32,
    MyAccountChangeEmail = 33,
    UpgradeAccount = 34,
    MyAccountHandHistoryOverview = 35,
    InfoAboutUs = 36,
    Website = 37,
    SettingsSyncStart = 38,
    SettingsSyncUpload = 39,
};
}

// A plug-in's side of the event traffic: registration, every request to the
// core, and the core's "M2PE" notices turned into virtual calls.
class ORVELLE_EXPORT CPluginInterfaceFunctions : public QObject
{
    Q_OBJECT

public:
    CPluginInterfaceFunctions();
    // Gives back to the receive budget what still waits in its queue.
    ~CPluginInterfaceFunctions() override;

    // Called by the core once after loading: the whole "M2PE" group first,
    // then whatever the plug-in asks for in RegisterForEvents().
    void RegisterEvents();
    void RegisterForEvent(const QString& tag1, const QString& tag2) const;

    void SendToServer(const char* packet, int length, bool needLogin);
    void SendToServer(const char* group, unsigned char moduleID, unsigned int targetID, const char* payload, int length,
                      bool needLogin);
    void SendToWebServer(const char* packet, int length, bool needLogin);
    void SendToWebServer(const char* group, unsigned char moduleID, unsigned int targetID, const char* payload,
                         int length, bool needLogin);

    // The one exit of every event.
    void SendInternEvent(CEvent e, bool needLogin);
    void SendInternEvent(unsigned char moduleID, unsigned int targetID, const QString& tag1, const QString& tag2,
                         bool needLogin);

    void OpenLoginDialog();
    void RequestCashierInformation();
    void RequestShutDown();
    void OpenWebPage(WebLinks::id link, bool needLogin);
    void OpenWebPage(const QString& url, bool needLogin);
    void OpenWebPage(const QString& url, const QString& windowName, bool needLogin);
    void AddDesignerPage(const QString& name, QWidget* page);

    // The core's readers of what OpenWebPage(url, windowName) and
    // AddDesignerPage write: each text a u16 byte count and its UTF-8 bytes.
    // False, with the outputs untouched, for data cut short or running on.
    static bool ReadWebPageRequest(const QByteArray& data, QString& url, QString& windowName);
    static bool ReadDesignerPageName(const QByteArray& data, QString& name);

    // A plug-in that cannot start calls this from its Init(); the core then
    // drops it (it still gets Shutdown() to free what Init() made) and names
    // it in the log, and the other plug-ins start as usual.
    void ReportInitFailure(const QString& reason);
    bool HasInitFailed() const { return m_bInitFailed; }
    QString InitFailure() const { return m_strInitFailure; }

    // Called by the core from its event thread; the delivery is queued to the
    // plug-in object's own thread, in order, through one queue of the
    // plug-in's: a burst of events is one call there, not a call each. A
    // server's event counts in the receive budget (CReceiveBudget) until it
    // is handled or dropped.
    void emit_ReceiveEvent(CEvent e);
    // Drops the events queued for the plug-in's thread and not yet handled
    // (the core stops delivering to it). Called in the object's thread.
    void DropQueuedEvents();

protected:
    // True while the plug-in holds events back in a queue of its own: the
    // ones queued for its thread wait there for a later turn of the event
    // loop too. A burst of tens of thousands (a long list) was taken in one
    // turn, a few microseconds each, however little of it the plug-in
    // handled in that turn.
    virtual bool HoldsEvents() const { return false; }
    // True while the plug-in takes no events at all, for a while that ends
    // by its own ResumeEvents(): unlike a hold, nothing is taken again on
    // every pass of the loop meanwhile, which would keep the thread busy
    // while it waits on another.
    virtual bool PausesEvents() const { return false; }
    // Takes what came during a pause, from the loop's next pass on.
    void ResumeEvents();

public slots:
    virtual void ReceiveEvent(CEvent e) = 0;
    virtual void RegisterForEvents() = 0;
    virtual void ConnectionEstablished(quint16 connectionCount) = 0;
    virtual void ConnectionStateChanged(EConnectionState::type state) = 0;
    virtual void LoginFailed(QString reason) = 0;

signals:
    void signal_RegisterForEvent(QString tag1, QString tag2) const;
    void signal_SendEvent(CEvent e) const;
    void signal_ReceiveEvent(CEvent e);

private slots:
    // Runs in the emitting thread; another thread's events are queued.
    void slot_ReceiveEvent(CEvent e);

private:
    void Handle(const CEvent& e);
    // In the object's thread: the queued events in order, until the
    // plug-in holds events back.
    void TakeQueued();

    // An event and, for a server's, its place in the receive budget, given
    // back when the entry goes, however it goes.
    struct SQueued
    {
        CEvent e;
        CReceiveBudget::Ticket ticket;
    };
    QMutex m_mutexQueued;
    QQueue<SQueued> m_qQueued;
    bool m_bTakePosted = false;
    // The object's thread's alone: events taken from the queue and not yet
    // handled (held back, or left by a handler that stopped the delivery).
    QQueue<SQueued> m_qTaken;
    // Counts DropQueuedEvents, so that a take in progress stops.
    unsigned m_uDrops = 0;
    void SendPacketEvent(const char* request, const char* packet, int length, bool needLogin);
    void SendBuiltPacket(const char* request, const char* group, unsigned char moduleID, unsigned int targetID,
                         const char* payload, int length, bool needLogin);

    QString m_strInitFailure;
    bool m_bInitFailed = false;
};
