/*
 * Tracks a list's load and fetches the main information of its rows in batches. Keys wait in a
 * queue, and a set beside it tells whether a key is already waiting. A list end sends the first
 * batch, each reply merges its records and sends the next, and a reply that finds the queue empty
 * ends the streaming state. Keys queued outside a load start a timer instead.
 */
#include "CLobbyListModel.h"

#include "CLobbyListDB.h"
#include "CLobbyPacketController.h"
#include "CPokerLobbyInterface.h"
#include "CWireReader.h"
#include "Tags.h"

#include <QPointer>

#include <algorithm>
#include <cstring>

CLobbyListModel::CLobbyListModel() : CLobbyListDataModel(nullptr)
{
    m_timerAsk.setSingleShot(true);
    m_timerAsk.setInterval(MainInfoAskDelayMs);
    connect(&m_timerAsk, &QTimer::timeout, this, [this] { AskQueuedMainInfo(); });
    // After this signal the set may no longer match the queue; the flag puts off the rebuild until
    // the set is next used.
    connect(this, &CLobbyListDataModel::signal_MainInfoRequestChanged, this, [this] { m_bQueueIndexStale = true; });
}

CLobbyListModel::~CLobbyListModel() = default;

bool CLobbyListModel::ProcessListCachingPacket(QByteArray)
{
    return false;
}

int CLobbyListModel::GetCurrentListType() const
{
    return LobbyGameList::LISTTYPE_NONE;
}

bool CLobbyListModel::IsSecondGenerationLobby()
{
    const CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    return pLobby && pLobby->GetLobbyType() == CPokerLobbyInterface::LT_QML2;
}

void CLobbyListModel::RefreshListSelection()
{
    if (IsSecondGenerationLobby())
        CLobbyPacketController::RequestListSelectionChanged(m_ListSelection);
}

void CLobbyListModel::SetCurrentListSelection(const ListSelectionStruct& selection)
{
    if (std::memcmp(&selection, &m_ListSelection, sizeof(ListSelectionStruct)) == 0)
        return;
    if (int(selection.listType) != GetCurrentListType())
        return;
    m_ListSelection = selection;
    if (IsSecondGenerationLobby())
        CLobbyPacketController::RequestListSelectionChanged(m_ListSelection);
}

quint32 CLobbyListModel::PayloadTag(const QByteArray& packet)
{
    CWireReader reader(packet);
    const quint32 tag = reader.ReadTag();
    return reader.IsOk() ? tag : 0;
}

bool CLobbyListModel::ProcessListFraming(const QByteArray& packet, std::initializer_list<quint32> recordTags,
                                         const std::function<void()>& clear, MainInfoRequest request)
{
    CWireReader reader(packet);
    const quint32 frame = reader.ReadTag();
    const quint32 record = reader.ReadTag();
    // Both tags are read before the check, so a packet too short for two tags changes nothing and
    // returns false, as does an unlisted record tag.
    if (!reader.IsOk() || std::find(recordTags.begin(), recordTags.end(), record) == recordTags.end())
        return false;
    if (frame == KvTag("LDEL")) {
        clear();
        SetLoadingList(true);
        return true;
    }
    if (frame == KvTag("LEND")) {
        SetLoadingList(false);
        // Streaming starts only when keys were sent: with none, no reply would come to switch it
        // off.
        if (AskMainInfo(request))
            SetMainInfoStreaming(true);
        return true;
    }
    return false;
}

void CLobbyListModel::IndexQueue()
{
    m_bQueueIndexStale = false;
    m_setMainInfoQueued.clear();
    QQueue<quint32> kept;
    // The first of each repeated key keeps its place: 7, 9, 7 becomes 7, 9.
    for (quint32 key : qAsConst(m_queueMainInfoRequest)) {
        if (!m_setMainInfoQueued.contains(key)) {
            m_setMainInfoQueued.insert(key);
            kept.enqueue(key);
        }
    }
    m_queueMainInfoRequest.swap(kept);
}

bool CLobbyListModel::AskMainInfo(MainInfoRequest request)
{
    if (m_bQueueIndexStale)
        IndexQueue();
    const int count = qMin(m_queueMainInfoRequest.size(), int(CLobbyPacketController::MaxMainInfoIds));
    // The set lets go of the front keys because the request is expected to take exactly that many
    // off the queue; a key left behind in the queue could be queued a second time.
    for (int i = 0; i < count; ++i)
        m_setMainInfoQueued.remove(m_queueMainInfoRequest.at(i));
    request(m_queueMainInfoRequest);
    return count > 0;
}

void CLobbyListModel::SetMainInfoStreaming(bool streaming)
{
    if (m_bMainInfoStreaming == streaming)
        return;
    m_bMainInfoStreaming = streaming;
    emit signal_MainInfoStreamingChanged(streaming);
}

void CLobbyListModel::SetTableJoining(bool joining)
{
    if (joining) {
        ++m_iTablesJoining;
        return;
    }
    // A surplus end is ignored, so the count never drops below zero. With two tables joining, the
    // first end leaves 1, the second reaches 0 and calls TablesJoined().
    if (m_iTablesJoining == 0)
        return;
    if (--m_iTablesJoining == 0)
        TablesJoined();
}

void CLobbyListModel::QueueMainInfo(quint32 key)
{
    if (m_bQueueIndexStale)
        IndexQueue();
    if (m_setMainInfoQueued.contains(key))
        return;
    m_setMainInfoQueued.insert(key);
    m_queueMainInfoRequest.enqueue(key);
    // A running timer is not restarted: with the 500 ms wait, keys queued at 0 and 400 ms go out
    // together at 500.
    if (!m_bLoadingList && !m_timerAsk.isActive())
        m_timerAsk.start();
}

void CLobbyListModel::TakeMainInfoReply(const std::function<void()>& merge, MainInfoRequest request)
{
    CLobbyListDB* pStore = CLobbyListDB::GetInstance();
    if (pStore)
        pStore->StartTransaction();
    merge();
    if (pStore)
        pStore->EndTransaction(true);
    // Committed: the next batch, with what the reply left queued. One batch
    // in flight; each reply releases the next.
    const bool more = AskMainInfo(request);
    // A listener may delete this list during the signal, so the member access after it needs the
    // guard.
    const QPointer<CLobbyListModel> guard(this);
    emit signal_MainInfoReplyTaken();
    if (!guard)
        return;
    // The last batch of a load is in.
    if (!more)
        SetMainInfoStreaming(false);
}
