/*
 * Holds what the lobby's game lists share: the choice of list class for a kind, the request timer,
 * the start and end of a transfer, and the storing of replies. Derived lists pass payloads they
 * don't match to ProcessFraming and parsed replies to TakeReply, updating rows inside it through
 * TakeMainData. The timer, the end of a transfer and a stored reply all lead to the virtual
 * UpdateTimer, where a derived list sends its queued requests.
 */
#include "CQMLGameListModelFactory.h"

#include "CLobbyListDB.h"
#include "CQMLGameItem.h"
#include "CQMLGameListSNGs.h"
#include "CQMLGameListTables.h"
#include "CQMLGameListTournaments.h"
#include "CQMLListModel.h"
#include "ListFraming.h"
#include "Tags.h"

#include <QSignalBlocker>


CQMLGameListModelFactory* CQMLGameListModelFactory::GetInstance(uchar listType)
{
    switch (listType) {
    case 1:
    case 4: return new CQMLGameListTables();
    case 2: return new CQMLGameListSNGs();
    case 3: return new CQMLGameListTournaments();
    default: return nullptr;
    }
}

CQMLGameListModelFactory::CQMLGameListModelFactory()
{
    m_timerUpdate.setInterval(UpdateIntervalMs);
    connect(&m_timerUpdate, &QTimer::timeout, this, &CQMLGameListModelFactory::slot_UpdateTimer);
    m_timerUpdate.start();
}

CQMLGameListModelFactory::~CQMLGameListModelFactory()
{
    // The derived destructors are defaulted, so the model their CreateModel made is freed here;
    // GetModel hands out a borrowed pointer.
    delete m_pModel;
}

void CQMLGameListModelFactory::SetListType(bool) {}

CTranslationItem CQMLGameListModelFactory::GetInfoString(quint32)
{
    return CTranslationItem();
}

void CQMLGameListModelFactory::UpdateTimer() {}

void CQMLGameListModelFactory::slot_UpdateTimer()
{
    UpdateTimer();
}

quint32 CQMLGameListModelFactory::PayloadTag(const QByteArray& payload)
{
    return ListFraming::PayloadTag(payload);
}

bool CQMLGameListModelFactory::ProcessFraming(const QByteArray& payload, std::initializer_list<quint32> recordTags)
{
    const quint32 frame = ListFraming::FrameOf(payload, recordTags);
    if (frame == 0)
        return false;
    if (frame == KvTag("LDEL")) {
        if (m_pModel) {
            m_pModel->clearList();
            m_pModel->SetLoadingList(true);
        }
        return true;
    }
    if (m_pModel)
        m_pModel->SetLoadingList(false);
    // Asks at once instead of waiting up to 5000 ms for the next tick.
    UpdateTimer();
    return true;
}

void CQMLGameListModelFactory::TakeReply(const std::function<void()>& storeRecords)
{
    CLobbyListDB* pStore = CLobbyListDB::GetInstance();
    if (pStore)
        pStore->StartTransaction();
    storeRecords();
    if (pStore)
        pStore->EndTransaction(true);
    // Committed: the next batch, with what the reply left queued.
    UpdateTimer();
}

void CQMLGameListModelFactory::TakeMainData(CQMLGameItem* pRow, const std::function<void()>& update)
{
    if (!pRow)
        return;
    if (pRow->IsMainInfoValid() || !m_pModel) {
        update();
        return;
    }
    {
        // With the row's own signal let through, it would be announced now and again with the
        // batch.
        const QSignalBlocker blocker(pRow);
        update();
    }
    m_pModel->ShowLater(pRow);
}
