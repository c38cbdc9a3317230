/*
 * Common ground of the lobby's game lists: recognises the start and end of a list transfer,
 * gathers row removals into batches and wraps main-information replies in one store transaction. A
 * payload reaches a derived list first, which handles its own records and leaves the framing to
 * ProcessFraming. Closed ids wait in a queue until FlushRemovals takes their rows out together.
 * After rows come or go, the lists controller is told so that it can check the selection.
 */
#include "CGameListModelFactory.h"

#include "CGameListSNGs.h"
#include "CGameListTables.h"
#include "CGameListTournaments.h"
#include "CGameListsController.h"
#include "CListAbstractItem.h"
#include "CListModel.h"
#include "CLobbyListDB.h"
#include "CWireReader.h"
#include "ListSelectionStruct.h"
#include "LobbyLog.h"
#include "Tags.h"

#include <algorithm>
#include <utility>

// Makes a new object on each call and keeps no reference to it, so the caller owns the result and
// has to handle null for other kinds.
CGameListModelFactory* CGameListModelFactory::GetInstance(unsigned char kind)
{
    switch (kind) {
    case LobbyGameList::LISTTYPE_RINGGAMES:
    case LobbyGameList::LISTTYPE_BEAMS: return new CGameListTables(LobbyGameList::ListType(kind));
    case LobbyGameList::LISTTYPE_TOURNAMENTS: return new CGameListTournaments;
    case LobbyGameList::LISTTYPE_SNGS: return new CGameListSNGs;
    default: return nullptr;
    }
}

CGameListModelFactory::CGameListModelFactory()
{
    m_UpdateTimer.setInterval(UpdateIntervalMs);
    connect(&m_UpdateTimer, &QTimer::timeout, this, &CGameListModelFactory::slot_UpdateTimer);
    // Ticks arrive through the event loop, so none can reach the virtual UpdateTimer before the
    // derived constructor has finished.
    m_UpdateTimer.start();
}

CGameListModelFactory::~CGameListModelFactory()
{
    // The model goes on a later turn of the event loop, so code still working with it further up
    // the call stack does not lose it.
    if (m_pModel)
        m_pModel->deleteLater();
}

void CGameListModelFactory::SetListType(bool) {}

CTranslationItem CGameListModelFactory::GetInfoString(unsigned int)
{
    return CTranslationItem();
}

void CGameListModelFactory::UpdateTimer() {}

void CGameListModelFactory::ListCleared() {}

quint32 CGameListModelFactory::PayloadTag(const QByteArray& payload)
{
    CWireReader reader(payload);
    const quint32 tag = reader.ReadTag();
    return reader.IsOk() ? tag : 0;
}

bool CGameListModelFactory::ProcessFraming(const QByteArray& payload, std::initializer_list<quint32> recordTags)
{
    CWireReader reader(payload);
    const quint32 frame = reader.ReadTag();
    const quint32 record = reader.ReadTag();
    if (!reader.IsOk() || (frame != KvTag("LDEL") && frame != KvTag("LEND")))
        return false;
    if (std::find(recordTags.begin(), recordTags.end(), record) == recordTags.end())
        return false;
    if (frame == KvTag("LDEL")) {
        // Ids still waiting belong to the old rows. Left in the queue, they would remove rows of
        // the new transfer that carry the same ids.
        m_lClosed.clear();
        if (m_pModel) {
            m_pModel->ClearList();
            m_pModel->SetLoadingList(true);
        }
        ListCleared();
        CGameListsController::GetInstance()->CheckSelection(this);
        return true;
    }
    if (m_pModel)
        m_pModel->SetLoadingList(false);
    // The end of a transfer asks for what it left unknown, as a tick would.
    UpdateTimer();
    return true;
}

void CGameListModelFactory::slot_UpdateTimer()
{
    UpdateTimer();
}

void CGameListModelFactory::TakeReply(const std::function<void()>& storeRecords)
{
    CLobbyListDB* pStore = CLobbyListDB::GetInstance();
    pStore->StartTransaction();
    // Runs before this method returns, so the callback may capture the caller's locals by
    // reference.
    storeRecords();
    pStore->EndTransaction(true);
    // The next batch once this one is committed, with whatever it left
    // queued; the room answers it while the rows are shown.
    UpdateTimer();
    // Rows known now may be the first the list shows.
    CGameListsController::GetInstance()->CheckSelection(this);
}

void CGameListModelFactory::RowRemoved()
{
    CGameListsController::GetInstance()->CheckSelection(this);
}

// The row stays in the model and FindItem still returns it until the flush.
bool CGameListModelFactory::QueueRemoval(quint32 id)
{
    if (!m_pModel || !FindItem(id))
        return false;
    m_lClosed << id;
    if (!m_bFlushScheduled) {
        m_bFlushScheduled = true;
        QTimer::singleShot(0, this, &CGameListModelFactory::FlushRemovals);
    }
    return true;
}

void CGameListModelFactory::FlushRemovals()
{
    // A direct call may come before the scheduled one. The late call then finds an empty queue and
    // returns, or flushes newer ids a little early.
    m_bFlushScheduled = false;
    if (m_lClosed.isEmpty())
        return;
    // The queue is emptied before the rows go, so code reached by their removal can queue further
    // ids without disturbing this batch.
    const QList<quint32> closed = std::exchange(m_lClosed, {});
    if (m_pModel && m_pModel->RemoveDataBatch(closed) > 0)
        RowRemoved();
}

CListAbstractItem* CGameListModelFactory::FindItem(quint32 id) const
{
    return m_pModel ? m_pModel->FindItem(id) : nullptr;
}

void CGameListModelFactory::LogShortReply(const char* what, const QByteArray& payload, int wholeRecords)
{
    qCWarning(lcLobby) << what << "main information of" << payload.size() << "bytes holds" << wholeRecords
                       << "whole records of those it announces";
}

bool CGameListModelFactory::AddRow(quint32 id, CListAbstractItem* item)
{
    if (!m_pModel || !m_pModel->AddData(id, QVariant::fromValue(item))) {
        // Not in a model: the item, and with it the row, go here.
        item->Retire();
        return false;
    }
    CGameListsController::GetInstance()->RowAdded(this, id);
    return true;
}
