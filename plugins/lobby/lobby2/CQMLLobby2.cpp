#include "CQMLLobby2.h"

#include "CLobbyPromoWindow.h"
#include "CScreenPositionHelper.h"
#include "GlobalsHelpers.h"

#include <QWidget>

CQMLLobby2::CQMLLobby2(QObject* parent) : QObject(parent), m_pDisplay(new CLobbyDisplay) {}

CQMLLobby2::~CQMLLobby2()
{
    // The view's container goes first and takes the view with it, as a
    // container does; then the window around it. A window that lost its
    // view first would hand the container a view that is gone.
    QPointer<CLobbyPromoWindow> pWindow = m_pDisplay ? m_pDisplay->GetPromoWindow() : nullptr;
    QPointer<QWidget> pContainer = pWindow ? pWindow->GetContent() : nullptr;
    delete pContainer.data();
    delete m_pDisplay.data();
    delete pWindow.data();
}

void CQMLLobby2::Show(QWidget* parent)
{
    if (!m_pDisplay)
        return;
    m_pDisplay->GetScreenPositionHelper()->SetScreenPosition(Qt::AlignCenter, parent);
    // The promotion window is the top-level window: it is the one placed.
    if (CLobbyPromoWindow* pWindow = m_pDisplay->GetPromoWindow())
        pWindow->GetScreenPosition()->SetScreenPosition(Qt::AlignCenter, parent);
    QWidget* pWidget = GetWidget();
    if (!pWidget)
        return;
    pWidget->show();
    Globals::PopupWidget(pWidget);
}

bool CQMLLobby2::ProcessEvents(CEvent event)
{
    if (m_pDisplay)
        m_pDisplay->ProcessEvents(event);
    return false;
}

void CQMLLobby2::ConnectionEstablished(quint16 count)
{
    if (m_pDisplay)
        m_pDisplay->ConnectionEstablished(count);
}

void CQMLLobby2::LoginFailed(QString reason)
{
    if (m_pDisplay)
        m_pDisplay->LoginFailed(reason);
}

QWidget* CQMLLobby2::GetWidget()
{
    return m_pDisplay ? m_pDisplay->GetWidget() : nullptr;
}

QWidget* CQMLLobby2::GetInfoWidget()
{
    return nullptr;
}
