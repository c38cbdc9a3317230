#pragma once

#include "CLobbyListDataModel.h"
#include "ListSelectionStruct.h"

#include <QByteArray>
#include <QQueue>
#include <QSet>
#include <QTimer>

#include <functional>
#include <initializer_list>

// One game list of the second-generation lobby. This plain list stands for
// the pages without a list: it takes no packet and names no list. The lists
// of the game kinds derive from it; each keeps the selection it accepted
// last and sends it in lobby type "qml2".
class CLobbyListModel : public CLobbyListDataModel
{
    Q_OBJECT

public:
    CLobbyListModel();
    ~CLobbyListModel() override;

    // One list-caching payload, tag first; true when the list took it.
    virtual bool ProcessListCachingPacket(QByteArray packet);
    // The list kind (LobbyGameList::ListType) this list shows.
    virtual int GetCurrentListType() const;

    // Sends the stored selection again (lobby type "qml2" only).
    void RefreshListSelection();
    // Keeps a selection of this list's kind that differs from the stored
    // one and, in lobby type "qml2", sends it.
    void SetCurrentListSelection(const ListSelectionStruct& selection);
    const ListSelectionStruct& GetListSelection() const { return m_ListSelection; }

    // The wait before keys queued outside a list's load are asked for.
    static constexpr int MainInfoAskDelayMs = 500;
    bool IsMainInfoAskPending() const { return m_timerAsk.isActive(); }
    // From a list end that asked for main information until a reply leaves
    // nothing more to ask for: the rows of a load come in batch after batch.
    bool IsMainInfoStreaming() const { return m_bMainInfoStreaming; }
    // A table of this list still joins and places the rows of a load whose
    // stream ended: until each says it is done, they do not count as shown.
    void SetTableJoining(bool joining);
    bool IsTableJoining() const { return m_iTablesJoining > 0; }

signals:
    void signal_MainInfoStreamingChanged(bool streaming);
    // A main-information reply's records are in the items: the moment a
    // table may show the rows they completed.
    void signal_MainInfoReplyTaken();

protected:
    typedef void (*MainInfoRequest)(QQueue<quint32>& keys);

    // Queues a key whose main information the list lacks. During a load the
    // list end asks for it; after it no reply is awaited that would send the
    // next batch, so the keys of a short while go together.
    void QueueMainInfo(quint32 key);
    // Sends the queued keys (the kind's request); the plain list has none.
    virtual void AskQueuedMainInfo() {}
    // The last table that joined a load's rows has placed them.
    virtual void TablesJoined() {}

    static bool IsSecondGenerationLobby();
    // The payload's tag, 0 when it has none.
    static quint32 PayloadTag(const QByteArray& packet);
    // A list begin ("LDEL") or end ("LEND") of one of the record tags: the
    // begin clears the list and starts loading, the end stops it and asks
    // for the first batch of main information.
    bool ProcessListFraming(const QByteArray& packet, std::initializer_list<quint32> recordTags,
                            const std::function<void()>& clear, MainInfoRequest request);
    // One main-information reply: its records go to the cache and the items
    // in one transaction; once it is committed the next batch is asked for.
    void TakeMainInfoReply(const std::function<void()>& merge, MainInfoRequest request);
    // Sends the next batch of queued keys with the kind's request; false
    // when none was queued.
    bool AskMainInfo(MainInfoRequest request);

    ListSelectionStruct m_ListSelection;

private:
    // Drops repeats from a queue written from outside (a model read back).
    void IndexQueue();
    void SetMainInfoStreaming(bool streaming);

    QTimer m_timerAsk;
    // The keys in the queue, each queued once: a whole list's transfer
    // queues thousands, and looking for repeats in the whole queue before
    // every request of 50 cost seconds.
    QSet<quint32> m_setMainInfoQueued;
    bool m_bQueueIndexStale = false;
    bool m_bMainInfoStreaming = false;
    int m_iTablesJoining = 0;
};
