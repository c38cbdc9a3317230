/*
 * Binds a promotion window to the lobby's promotion model: the constructor connects six change
 * signals to the base class's slots, then pushes the six current values through the same slots.
 */
#include "CLobbyPromoWindow.h"

#include "CLobbyDataController.h"
#include "CPokerLobbyInterface.h"

CLobbyPromoWindow::CLobbyPromoWindow(QWidget* content, Fit fit) : CPromoWindow(content, fit)
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    CLobbyDataController* pData = pLobby ? pLobby->GetDataController() : nullptr;
    // Without a plug-in object or a data controller the window stays unconnected, as nothing here
    // tries again later.
    if (!pData)
        return;
    CLobbyPromoDataModel* pModel = pData->GetPromoModel();
    connect(pModel, &CLobbyPromoDataModel::signal_LongerBottomChanged, this, &CPromoWindow::slot_SetLongerBottom);
    connect(pModel, &CLobbyPromoDataModel::signal_WidthChanged, this, &CPromoWindow::slot_SetWidth);
    connect(pModel, &CLobbyPromoDataModel::signal_HeightChanged, this, &CPromoWindow::slot_SetHeight);
    connect(pModel, &CLobbyPromoDataModel::signal_BottomChanged, this, &CPromoWindow::slot_SetBottom);
    connect(pModel, &CLobbyPromoDataModel::signal_RightChanged, this, &CPromoWindow::slot_SetRight);
    connect(pModel, &CLobbyPromoDataModel::signal_CornerChanged, this, &CPromoWindow::slot_SetCorner);
    // A signal reports only later changes, so values set before this window existed have to be
    // copied once.
    slot_SetLongerBottom(pModel->IsLongerBottom());
    slot_SetWidth(pModel->GetWidth());
    slot_SetHeight(pModel->GetHeight());
    slot_SetBottom(pModel->GetBottom());
    slot_SetRight(pModel->GetRight());
    slot_SetCorner(pModel->GetCorner());
}
