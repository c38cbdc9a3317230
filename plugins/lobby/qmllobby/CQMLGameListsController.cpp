/*
 * Owns one list for each of the four kinds and routes the lobby's traffic to the one selected. A
 * new selection empties the lists, makes the matching one active and tells the server side through
 * CLobbyPacketController. Payloads and info strings then go to the active list alone; until a kind
 * has been chosen there is none, and they are refused or come back empty.
 */
#include "CQMLGameListsController.h"

#include "CLobbyPacketController.h"
#include "CQMLGameListModelFactory.h"
#include "CQMLListModel.h"

#include <cstring>

KV_DEFINE_SINGLETON(CQMLGameListsController)

CQMLGameListsController::CQMLGameListsController()
{
    m_timerKindChange.setSingleShot(true);
    m_timerKindChange.setInterval(KindChangeDelayMs);
    connect(&m_timerKindChange, &QTimer::timeout, this, &CQMLGameListsController::slot_RequestListSelection);
    Init();
}

CQMLGameListsController::~CQMLGameListsController()
{
    delete m_pListRinggames;
    delete m_pListTRNs;
    delete m_pListSNGs;
    delete m_pListBeams;
}

void CQMLGameListsController::Init()
{
    // The null checks let Init run again without replacing lists, whose models may already be in
    // use.
    if (!m_pListRinggames)
        m_pListRinggames = CQMLGameListModelFactory::GetInstance(LobbyGameList::LISTTYPE_RINGGAMES);
    if (!m_pListTRNs)
        m_pListTRNs = CQMLGameListModelFactory::GetInstance(LobbyGameList::LISTTYPE_TOURNAMENTS);
    if (!m_pListSNGs)
        m_pListSNGs = CQMLGameListModelFactory::GetInstance(LobbyGameList::LISTTYPE_SNGS);
    if (!m_pListBeams)
        m_pListBeams = CQMLGameListModelFactory::GetInstance(LobbyGameList::LISTTYPE_BEAMS);
}

CQMLGameListModelFactory* CQMLGameListsController::List(uchar listType) const
{
    switch (listType) {
    case LobbyGameList::LISTTYPE_RINGGAMES: return m_pListRinggames;
    case LobbyGameList::LISTTYPE_SNGS: return m_pListSNGs;
    case LobbyGameList::LISTTYPE_TOURNAMENTS: return m_pListTRNs;
    case LobbyGameList::LISTTYPE_BEAMS: return m_pListBeams;
    default: return nullptr;
    }
}

CQMLListModel* CQMLGameListsController::GetListModel(LobbyGameList::ListType type) const
{
    CQMLGameListModelFactory* pList = List(type);
    return pList ? pList->GetModel() : nullptr;
}

void CQMLGameListsController::SetCurrentListSelection(const ListSelectionStruct* pSelection)
{
    // Compares the raw bytes, so any differing field counts as a new selection, while an identical
    // one neither clears rows nor sends a request.
    if (!pSelection || std::memcmp(pSelection, &m_sCurrentListSelection, sizeof(ListSelectionStruct)) == 0)
        return;
    const quint8 previousType = m_sCurrentListSelection.listType;
    m_sCurrentListSelection = *pSelection;
    const quint8 type = m_sCurrentListSelection.listType;
    // A kind outside the range leaves m_pListActive as it was; that list is still emptied below.
    if (type >= LobbyGameList::LISTTYPE_RINGGAMES && type <= LobbyGameList::LISTTYPE_BEAMS) {
        m_pListActive = List(type);
        // Rows of the kinds not selected would go stale, as ProcessListCachingPacket no longer
        // feeds them.
        for (uchar other = LobbyGameList::LISTTYPE_RINGGAMES; other <= LobbyGameList::LISTTYPE_BEAMS; ++other) {
            CQMLGameListModelFactory* pList = List(other);
            if (other != type && pList && pList->GetModel())
                pList->GetModel()->clearList();
        }
    }
    if (m_pListActive) {
        if (CQMLListModel* pModel = m_pListActive->GetModel())
            pModel->clearList();
        m_pListActive->SetListType(m_sCurrentListSelection.mixedList != 0);
    }
    // The same kind with other settings is requested at once. A change of kind waits, and start()
    // restarts a running timer: going from ring games to sit-and-goes and on to tournaments within
    // the delay sends one request, for tournaments.
    if (previousType == type)
        CLobbyPacketController::RequestListSelectionChanged(m_sCurrentListSelection);
    else
        m_timerKindChange.start();
}

void CQMLGameListsController::slot_RequestListSelection()
{
    // Reads the member when the timer fires, so the latest selection is sent and not the one that
    // started the timer.
    CLobbyPacketController::RequestListSelectionChanged(m_sCurrentListSelection);
}

void CQMLGameListsController::RefreshListSelection()
{
    // A pending change of kind names the selection when it fires.
    if (m_timerKindChange.isActive())
        return;
    CLobbyPacketController::RequestListSelectionChanged(m_sCurrentListSelection);
}

bool CQMLGameListsController::ProcessListCachingPacket(QByteArray packet)
{
    // False means no list is active or the payload's tag wasn't one of the active list's.
    return m_pListActive && m_pListActive->ProcessListCachingPacket(packet);
}

CTranslationItem CQMLGameListsController::GetInfoString(quint32 id)
{
    return m_pListActive ? m_pListActive->GetInfoString(id) : CTranslationItem();
}
