#pragma once

#include "CEvent.h"
#include "ListSelectionStruct.h"
#include "QuickSelection.h"

#include <QByteArray>
#include <QObject>
#include <QQueue>

// The lobby's server-packet layer, shared by every lobby type: it sends the
// lobby's requests, asks for web sessions for the lobby's configured links,
// and is the router's station for the lobby's answers. The requests use no
// state and can be sent without an object.
class CLobbyPacketController : public QObject
{
    Q_OBJECT

public:
    // Ids a batch of main-information requests names at most.
    static constexpr int MaxMainInfoIds = 50;
    static constexpr int TqsfSize = 15;

    explicit CLobbyPacketController(QObject* parent = nullptr);
    ~CLobbyPacketController() override;

    // A table id with 0x3 in its top four bits names a beam, a pool of tables.
    static bool IsBeamID(quint32 id) { return (id >> 28) == 0x3; }

    static void RequestSelectCartoonAvatar(quint16 avatarID);
    static void RequestBeamInfo(quint32 beamID);
    // Nothing is sent for id 0 or a beam id.
    static void RequestPlayerWaitingList(quint32 tableID);
    static void RequestJoinWaitingList(quint32 tableID);
    static void RequestLeaveWaitingList(quint32 tableID);
    static void RequestQuickOpenNewTable(QuickSelection::QuickSelectionData data);
    static void RequestQuickJoinWaitingList(QuickSelection::QuickSelectionData data);
    static void RequestClientTexts();
    // Nothing is sent for the list kinds 0 and 99 ('c').
    static void RequestListSelectionChanged(const ListSelectionStruct& selection);
    // At most 50 ids go in one request, the first, and the rest stay in the
    // queue for the caller's next call; the caller queues each id once.
    static void RequestTableMainInfo(QQueue<quint32>& ids);
    static void RequestTournamentMainInfo(QQueue<quint32>& ids);
    static void RequestSNGMainInfo(QQueue<quint32>& ids);
    // The same from a queue that holds each id once already and hands out
    // its front (the lists' main-information queue).
    template <class UniqueQueue> static void RequestTableMainInfo(UniqueQueue& ids)
    {
        SendMainInfoRequest("RTD5", ids.TakeFront(MaxMainInfoIds));
    }
    template <class UniqueQueue> static void RequestTournamentMainInfo(UniqueQueue& ids)
    {
        SendMainInfoRequest("RTR5", ids.TakeFront(MaxMainInfoIds));
    }
    template <class UniqueQueue> static void RequestSNGMainInfo(UniqueQueue& ids)
    {
        SendMainInfoRequest("RSG5", ids.TakeFront(MaxMainInfoIds));
    }

    // handled: whether the routing ends here.
    void ProcessEvents(CEvent event, bool& handled);
    bool ProcessListCachingPacket(QByteArray data);
    bool ProcessClientTexts(QByteArray data);
    bool ProcessTakeQuickSeatFailed(QByteArray data);
    bool ProcessQuickOpenNewTableFailed(QByteArray data);
    bool ProcessQuickJoinWaitingListFailed(QByteArray data);

    // The first connection's requests: client texts and the lobby's links.
    void InitRequests();
    void RequestNewPromoLinks();
    void RequestAnnouncementsLink();
    void RequestLinkNews();
    void RequestLinkOthers();

public slots:
    void slot_LoginStateChanged();

private:
    // One "RTD5", "RTR5" or "RSG5" of the ids; nothing for none.
    static void SendMainInfoRequest(const char* tag, const QList<quint32>& ids);
    void ShowQuickSeatFailure(const QString& textKey);
};
