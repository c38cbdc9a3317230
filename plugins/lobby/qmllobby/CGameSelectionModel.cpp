#include "CGameSelectionModel.h"

#include "CGameButtons.h"
#include "CLobbyIF.h"
#include "CLobbyPacketController.h"
#include "CPokerLobbyInterface.h"
#include "CQMLGameListsController.h"

KV_DEFINE_SINGLETON(CGameSelectionModel)

CGameSelectionModel::CGameSelectionModel() = default;

CGameSelectionModel::~CGameSelectionModel() = default;

int CGameSelectionModel::listtype() const
{
    if (!CQMLGameListsController::IsExisting())
        return LobbyGameList::LISTTYPE_NONE;
    return CQMLGameListsController::GetInstance()->CurrentSelection().listType;
}

bool CGameSelectionModel::SelectList(const ListSelectionStruct& selection)
{
    if (selection.listType < LobbyGameList::LISTTYPE_RINGGAMES || selection.listType > LobbyGameList::LISTTYPE_BEAMS)
        return false;
    CQMLGameListsController* pLists = CQMLGameListsController::GetInstance();
    if (!pLists)
        return false;
    const int before = listtype();
    pLists->SetCurrentListSelection(&selection);
    if (listtype() != before)
        emit listtypeChanged();
    return true;
}

bool CGameSelectionModel::SelectFirstList()
{
    CGameButtons* pButtons = CGameButtons::GetInstance();
    if (!pButtons)
        return false;
    for (int game = 0; game < pButtons->GetGameTypeButtonCount(); ++game) {
        ListSelectionStruct selection;
        if (pButtons->GetListCachingData(game, pButtons->GetDefaultFilter(game), &selection) && SelectList(selection))
            return true;
    }
    return false;
}

QWidget* CGameSelectionModel::LobbyWidget()
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    CLobbyIF* pWindow = pLobby ? pLobby->GetLobbyIF() : nullptr;
    return pWindow ? pWindow->GetWidget() : nullptr;
}

void CGameSelectionModel::seatMe(uint tableId)
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->SeatMe(tableId, 255, LobbyWidget());
}

void CGameSelectionModel::openTable(uint tableId)
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->OpenTable(tableId, LobbyWidget());
}

void CGameSelectionModel::openBeam(uint beamId)
{
    CLobbyPacketController::RequestBeamInfo(beamId);
}

void CGameSelectionModel::joinWaitinglist(uint tableId)
{
    CLobbyPacketController::RequestJoinWaitingList(tableId);
}

void CGameSelectionModel::leaveWaitinglist(uint tableId)
{
    CLobbyPacketController::RequestLeaveWaitingList(tableId);
}

void CGameSelectionModel::joinBeam(uint beamId)
{
    openBeam(beamId);
}
