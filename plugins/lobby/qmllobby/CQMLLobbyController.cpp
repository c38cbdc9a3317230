/*
 * Ties the QML view into the shared lobby controller. The view is made in CreateView() and later
 * fetched through GetLobbyView(), which Init() uses to wire the logout; the connection and event
 * overrides add their own step to the base class's handling, while a refused login is handled here
 * alone.
 */
#include "CQMLLobbyController.h"

#include "CConfig.h"
#include "CInfoAreaModel.h"
#include "CMessageBox.h"
#include "CPokerLobbyInterface.h"
#include "CQMLLobbyView.h"
#include "CTranslationItem.h"
#include "CUserInfo.h"
#include "Tags.h"

CQMLLobbyController::CQMLLobbyController(QObject* parent) : CLobbyMainController(parent) {}

CQMLLobbyController::~CQMLLobbyController() = default;

void CQMLLobbyController::CreateView()
{
    auto* pView = new CQMLLobbyView(this);
    m_pView = pView;
    SetView(pView);
}

CQMLLobbyView* CQMLLobbyController::GetLobbyView() const
{
    // Null when there is no view or it is of another class, so callers must check.
    return qobject_cast<CQMLLobbyView*>(m_pView.data());
}

void CQMLLobbyController::Init()
{
    CLobbyMainController::Init();
    if (CQMLLobbyView* pView = GetLobbyView())
        connect(pView, &CQMLLobbyView::signal_Logout, this, &CLobbyMainController::slot_Logout);
    SetWindowTitleKey(QStringLiteral("LOBBY_WINDOWTITLE"), QStringLiteral("CORE"));
    SetWindowTitlePlaceholder(QStringLiteral("#pn#"), CConfig::GetInstance()->GetProductname());
}

void CQMLLobbyController::ConnectionEstablished(quint16 count)
{
    CLobbyMainController::ConnectionEstablished(count);
    // The dialog opens only for a count of 1 with nobody logged in and a link login configured; a
    // count of 2 gets just the shared handling.
    if (count != 1 || CUserInfo::GetInstance()->IsLoggedIn() || CConfig::GetInstance()->GetLinkLogin().isEmpty())
        return;
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->OpenLoginDialog();
}

void CQMLLobbyController::LoginFailed(QString reason)
{
    if (reason.isEmpty())
        return;
    CTranslationItem title;
    title.SetTranslationKey(QStringLiteral("RECUNRECOG_LOGININFO"), QStringLiteral("LOGINDIALOG"));
    QWidget* pWindow = GetWidget();
    // The reason comes from the server: shown as plain text.
    CMessageBox::OK(this, title.GetTranslatedText(), reason, Qt::AlignCenter, pWindow, Qt::WindowModal);
}

bool CQMLLobbyController::ProcessEvents(CEvent event)
{
    // The information area shows the selected table's seats; the shared
    // handling then follows the user's waiting lists and the view.
    const quint32 tag = event.Tag2();
    if (tag == KvTag("PWLS") || tag == KvTag("JWLR") || tag == KvTag("LWLR")) {
        if (CInfoAreaModel* pInfoArea = CInfoAreaModel::GetInstance())
            pInfoArea->ProcessPlayerWaitingList(event.data);
    }
    // Runs for the three tags above as well, and its result alone is returned.
    return CLobbyMainController::ProcessEvents(event);
}
