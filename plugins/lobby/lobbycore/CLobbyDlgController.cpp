/*
 * Asks the quit question and offers the quick-seat fallback, then turns the player's answers into
 * actions. A Yes closes the lobby and requests the shutdown, in that order and from the event
 * loop; a fallback answer leaves as a packet through the static requests of
 * CLobbyPacketController. One guarded pointer remembers the fallback dialog, which is how a second
 * offer is refused while the first is open.
 */
#include "CLobbyDlgController.h"

#include "CLobbyPacketController.h"
#include "CPokerLobbyInterface.h"
#include "LobbyComposition.h"

namespace {
const QString LobbyDlgArea = QStringLiteral("CORE");
}

CLobbyDlgController::CLobbyDlgController(QObject* parent) : QObject(parent) {}

CLobbyDlgController::~CLobbyDlgController() = default;

void CLobbyDlgController::ShowCloseMessageBox(QWidget* parent)
{
    // The answer is no return value: it arrives later through the signal connected below.
    CMessageBox* pBox =
        CMessageBox::YesNo(this, QStringLiteral("AREYOUSURE_TITLE"), LobbyDlgArea, QStringLiteral("AREYOUSURE_QUIT"),
                           LobbyDlgArea, Qt::AlignCenter, parent, Qt::WindowModal);
    if (pBox)
        connect(pBox, &CMessageBox::signal_ButtonClicked, this,
                &CLobbyDlgController::slot_CloseMessageBoxButtonClicked);
}

void CLobbyDlgController::slot_CloseMessageBoxButtonClicked(CMessageBox::EButtonID buttonID)
{
    if (buttonID != CMessageBox::BUTTON_YES)
        return;
    // The box sits on the lobby window and answers from inside its button's
    // click: the window goes on the next turn of the event loop, then the
    // core is asked to end the client.
    QMetaObject::invokeMethod(
        this,
        [] {
            // The lobby is looked up when the queued call runs, since it may have gone after the
            // click. With this object as context, Qt drops the call if the controller is destroyed
            // first.
            CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
            if (!pLobby)
                return;
            pLobby->CloseLobby();
            pLobby->RequestShutDown();
        },
        Qt::QueuedConnection);
}

CQuickActionDlgController* CLobbyDlgController::GetQuickActionDlg() const
{
    return LobbyComposition::QuickActionDlg(m_pQuickActionDlg);
}

void CLobbyDlgController::OpenQuickActionDlg(QuickSelection::QuickActionDlgType type,
                                             QuickSelection::QuickSelectionData data)
{
    // An answered dialog is only waiting for its deletion.
    if (LobbyComposition::IsQuickActionDlgOpen(m_pQuickActionDlg))
        return;
    // Stored before the signal, so a receiver that calls GetQuickActionDlg() already finds the new
    // dialog.
    m_pQuickActionDlg = LobbyComposition::OpenQuickActionDlg(this, type, data);
    emit signal_QuickActionDlgRequested(type, data);
}

void CLobbyDlgController::slot_QuickActionDlgButtonClicked(QuickSelection::QuickActionDlgButtonType buttonType,
                                                           QuickSelection::QuickSelectionData selectionData)
{
    switch (buttonType) {
    case QuickSelection::QADBT_OpenNewTable: CLobbyPacketController::RequestQuickOpenNewTable(selectionData); break;
    case QuickSelection::QADBT_JoinWL: CLobbyPacketController::RequestQuickJoinWaitingList(selectionData); break;
    case QuickSelection::QADBT_Cancel: break;
    }
}
