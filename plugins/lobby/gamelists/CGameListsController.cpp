/*
 * Switches the lobby between its four game lists and looks after the selected row of the current
 * one. SetCurrentListSelection stores the choice, points m_pCurrentList at the matching list,
 * announces its model and has NameSelection ask the server for it; payloads then go to that list
 * alone. m_bNamed and m_NamedSelection hold what the server was last asked for, and a login change
 * clears the flag so that the request goes out again. RowClicked sets the selected row, both for
 * clicks and when CheckSelection or RowAdded picks one.
 */
#include "CGameListsController.h"

#include "CFilterModel.h"
#include "CGameListModelFactory.h"
#include "CListModel.h"
#include "CLobbyPacketController.h"
#include "CUserInfo.h"

#include <QTimer>

#include <cstring>


KV_DEFINE_SINGLETON(CGameListsController)

CGameListsController::CGameListsController()
{
    // Qt can carry these types in queued signals only once they are registered.
    qRegisterMetaType<LobbyGameList::ListType>("LobbyGameList::ListType");
    qRegisterMetaType<CListModel*>("CListModel*");
    Init();
    // Made before any lobby controller (their constructors ask for this
    // object first), so a login is seen here before the lobby re-applies
    // its selection for it.
    CUserInfo* pUser = CUserInfo::GetInstance();
    // Read before connecting, so that slot_LoginStateChanged has a state to compare with.
    m_bLoggedIn = pUser->IsLoggedIn();
    connect(pUser, &CUserInfo::signal_LoginStateChanged, this, &CGameListsController::slot_LoginStateChanged);
    // A filter that hides the selected row takes it from the panels too.
    connect(CFilterModel::GetInstance(), &CFilterModel::signal_FilterChanged, this,
            [this] { CheckSelection(m_pCurrentList); });
}

CGameListsController::~CGameListsController()
{
    // This only points at one of the four lists deleted below; it owns nothing itself.
    m_pCurrentList = nullptr;
    delete m_pTableList;
    delete m_pTournamentList;
    delete m_pSNGList;
    delete m_pBeamList;
}

void CGameListsController::Init()
{
    // Calling Init again keeps the lists already made, so m_pCurrentList stays valid.
    if (!m_pTableList)
        m_pTableList = CGameListModelFactory::GetInstance(LobbyGameList::LISTTYPE_RINGGAMES);
    if (!m_pTournamentList)
        m_pTournamentList = CGameListModelFactory::GetInstance(LobbyGameList::LISTTYPE_TOURNAMENTS);
    if (!m_pSNGList)
        m_pSNGList = CGameListModelFactory::GetInstance(LobbyGameList::LISTTYPE_SNGS);
    if (!m_pBeamList)
        m_pBeamList = CGameListModelFactory::GetInstance(LobbyGameList::LISTTYPE_BEAMS);
}

CGameListModelFactory* CGameListsController::List(unsigned char kind) const
{
    switch (kind) {
    case LobbyGameList::LISTTYPE_RINGGAMES: return m_pTableList;
    case LobbyGameList::LISTTYPE_SNGS: return m_pSNGList;
    case LobbyGameList::LISTTYPE_TOURNAMENTS: return m_pTournamentList;
    case LobbyGameList::LISTTYPE_BEAMS: return m_pBeamList;
    default: return nullptr;
    }
}

void CGameListsController::SetCurrentListSelection(const ListSelectionStruct* pSelection)
{
    if (!pSelection)
        return;
    const quint8 previousType = m_CurrentSelection.listType;
    m_CurrentSelection = *pSelection;
    const quint8 type = m_CurrentSelection.listType;
    // A kind outside 1 to 4 leaves the previous list current, and it goes on receiving payloads,
    // but RowClicked has no signal for such a kind.
    if (type >= LobbyGameList::LISTTYPE_RINGGAMES && type <= LobbyGameList::LISTTYPE_BEAMS)
        m_pCurrentList = List(type);
    if (m_pCurrentList) {
        // The mixed flag is set first, so the name and model announced below are read with it in
        // place.
        m_pCurrentList->SetListType(m_CurrentSelection.mixedList != 0);
        const QString name = m_pCurrentList->GetListName();
        emit signal_SetModel(name, m_pCurrentList->GetModel());
    }
    if (type != previousType)
        emit signal_ListTypeChanged(LobbyGameList::ListType(type));
    // Every choice asks for a fresh transfer, the same list again included;
    // putting back the stored one asks only when the server streams another.
    if (!m_bReapplying || !m_bNamed ||
        std::memcmp(&m_NamedSelection, &m_CurrentSelection, sizeof m_CurrentSelection) != 0)
        NameSelection();
    // Comes last, when the new list is current and its kind is stored, because RowClicked picks
    // its signal by that kind.
    CheckSelection(m_pCurrentList);
}

void CGameListsController::ApplyListSelection(const ListSelectionStruct* pSelection)
{
    // The old value is put back rather than false, so a nested call does not end the outer one's
    // reapplying state.
    const bool reapplying = m_bReapplying;
    m_bReapplying = true;
    SetCurrentListSelection(pSelection);
    m_bReapplying = reapplying;
}

void CGameListsController::CheckSelection(CGameListModelFactory* pList)
{
    if (!pList || pList != m_pCurrentList)
        return;
    CListModel* pModel = pList->GetModel();
    if (!pModel)
        return;
    if (m_ulSelectedIdentifier != 0 && pModel->IsListed(m_ulSelectedIdentifier))
        return;
    // If row 12 is selected but no longer listed and row 7 is now first, row 7 is taken. With
    // nothing selected and nothing listed both ids are 0, and no signal goes out.
    const quint32 first = pModel->FirstListedID();
    if (first != m_ulSelectedIdentifier)
        RowClicked(first, false);
}

void CGameListsController::RowAdded(CGameListModelFactory* pList, quint32 id)
{
    if (!pList || pList != m_pCurrentList || m_ulSelectedIdentifier != 0)
        return;
    CListModel* pModel = pList->GetModel();
    // A row that arrives but is not listed, for instance because a filter hides it, is not
    // selected.
    if (pModel && pModel->IsListed(id))
        RowClicked(id, false);
}

void CGameListsController::UpdateListModels()
{
    if (m_pCurrentList)
        emit signal_SetModel(m_pCurrentList->GetListName(), m_pCurrentList->GetModel());
}

void CGameListsController::RowClicked(unsigned int id, bool doubleClicked)
{
    // Listeners ask for the selected row inside the signal: it is this one.
    m_ulSelectedIdentifier = id;
    // Id 0 takes the same way and tells the listeners that no row is selected.
    switch (m_CurrentSelection.listType) {
    case LobbyGameList::LISTTYPE_RINGGAMES: emit signal_TableClicked(id, doubleClicked); break;
    case LobbyGameList::LISTTYPE_SNGS: emit signal_SNGClicked(id, doubleClicked); break;
    case LobbyGameList::LISTTYPE_TOURNAMENTS: emit signal_TournamentClicked(id, doubleClicked); break;
    case LobbyGameList::LISTTYPE_BEAMS: emit signal_BeamClicked(id, doubleClicked); break;
    default: break;
    }
}

CTranslationItem CGameListsController::GetInfoString(unsigned int id)
{
    return m_pCurrentList ? m_pCurrentList->GetInfoString(id) : CTranslationItem();
}

void CGameListsController::RefreshListSelection()
{
    // Sends the request without comparing, so an unchanged selection is asked for again.
    NameSelection();
}

void CGameListsController::NameSelection()
{
    CLobbyPacketController::RequestListSelectionChanged(m_CurrentSelection);
    const quint8 type = m_CurrentSelection.listType;
    // Kinds 0 and 'c' go nowhere: nothing is streamed for them.
    m_bNamed = type != LobbyGameList::LISTTYPE_NONE && type != LobbyGameList::LISTTYPE_WEBVIEW;
    m_NamedSelection = m_CurrentSelection;
}

void CGameListsController::ForgetNamedSelection()
{
    m_bNamed = false;
    if (m_bNamingPending)
        return;
    // Several calls before the timer fires share one timer. A list selection named in the meantime
    // sets m_bNamed, and the timer then sends nothing.
    m_bNamingPending = true;
    QTimer::singleShot(0, this, [this] {
        m_bNamingPending = false;
        if (!m_bNamed)
            NameSelection();
    });
}

void CGameListsController::slot_LoginStateChanged()
{
    const bool loggedIn = CUserInfo::GetInstance()->IsLoggedIn();
    // A signal that brings no real change must not cause another request; both login and logout
    // get past this check.
    if (loggedIn == m_bLoggedIn)
        return;
    m_bLoggedIn = loggedIn;
    ForgetNamedSelection();
}

bool CGameListsController::ProcessListCachingPacket(QByteArray payload)
{
    // False when no list has been chosen yet or when the current list does not take the payload.
    return m_pCurrentList && m_pCurrentList->ProcessListCachingPacket(payload);
}
