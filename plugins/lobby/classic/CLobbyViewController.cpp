#include "CLobbyViewController.h"

#include "CDynamicWidget.h"
#include "CMenuManager.h"
#include "Pathes.h"
#include "Themes.h"

#include <QLayout>
#include <QPushButton>

namespace {
const char* const Buttons[] = {"PB_LoginLogout", "PB_Login", "PB_Logout", "PB_CasinoLogo"};
const QSize DefaultSize(800, 560);
} // namespace

static void InitLobbyForms()
{
    Q_INIT_RESOURCE(lobby);
}

CLobbyViewController::CLobbyViewController(QObject* parent) : CUiViewController(parent, nullptr)
{
    InitLobbyForms();
    CreateWidget(Themes::General(), QStringLiteral("lobbymain"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/lobbymain.ui")));
    SetWidget(nullptr);
    Init();

    // The window's own layout holds the bar, so it stays when a theme
    // switch brings a new form.
    CDynamicWidget* pWindow = GetDynamicWidget();
    // Without a size from the theme the window opens at its form's size,
    // not at the least size its labels need.
    if (pWindow && !pWindow->GetDefaultSize().isValid())
        pWindow->resize(DefaultSize);
    m_pMenuBar = CMenuManager::GetInstance()->GetMenuBar();
    if (pWindow && pWindow->layout() && m_pMenuBar) {
        pWindow->layout()->setMenuBar(m_pMenuBar);
        m_pMenuBar->show();
    }
}

CLobbyViewController::~CLobbyViewController()
{
    if (m_pMenuBar && GetDynamicWidget() && m_pMenuBar->parentWidget() == GetDynamicWidget()) {
        m_pMenuBar->hide();
        m_pMenuBar->setParent(nullptr);
    }
}

void CLobbyViewController::SetWidget(QWidget* form)
{
    for (const char* name : Buttons) {
        if (QPushButton* pButton = GetPushButton(form, QLatin1String(name)))
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
    }
}

void CLobbyViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    CDynamicWidget* pWindow = GetDynamicWidget();
    // A widget the form lacks is no error: forms hold what they show.
    SetProperty(GetWidget(pWindow ? pWindow->GetCurrentWidget() : nullptr, identifier), name, value);
}
