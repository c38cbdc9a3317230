#include "CLobbyController.h"

#include "CConfig.h"
#include "CLobbyViewController.h"
#include "CPokerLobbyInterface.h"
#include "CUserInfo.h"

CLobbyController::CLobbyController(QObject* parent) : CLobbyMainController(parent) {}

CLobbyController::~CLobbyController() = default;

void CLobbyController::CreateView()
{
    auto* pView = new CLobbyViewController(this);
    m_pView = pView;
    SetView(pView);
}

void CLobbyController::Init()
{
    CLobbyMainController::Init();
    SetWindowTitleKey(QStringLiteral("LOBBY_WINDOWTITLE"), QStringLiteral("CORE"));
    SetWindowTitlePlaceholder(QStringLiteral("#pn#"), CConfig::GetInstance()->GetProductname());
}

void CLobbyController::ConnectionEstablished(quint16 count)
{
    CLobbyMainController::ConnectionEstablished(count);
    if (count == 1 && !CUserInfo::GetInstance()->IsLoggedIn()) {
        if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
            pLobby->OpenLoginDialog();
    }
}

void CLobbyController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_LoginLogout") || identifier == QLatin1String("PB_Login") ||
        identifier == QLatin1String("PB_Logout")) {
        if (CUserInfo::GetInstance()->IsLoggedIn())
            WindowCloseEvent();
        else if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
            pLobby->OpenLoginDialog();
        return;
    }
    CLobbyMainController::slot_PushButtonClicked(identifier);
}
