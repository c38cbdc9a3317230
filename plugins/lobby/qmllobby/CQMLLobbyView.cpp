/*
 * Builds the lobby window around a loaded form and holds it at one fixed size. The constructor
 * creates the form, puts the display into its content frame through SetWidget, passes on the user
 * area's logout signal and last wraps the window in its promotion frame. UpdateSize reads the
 * general theme anew on each call, so it runs again after a form or a style arrives.
 */
#include "CQMLLobbyView.h"

#include "CDynamicWidget.h"
#include "CLobbyPromoWindow.h"
#include "CLobbyTitleBar.h"
#include "CQMLLobbyDisplay.h"
#include "CScreenPositionHelper.h"
#include "CThemeContainer.h"
#include "CUserAreaModel.h"
#include "Pathes.h"
#include "Themes.h"

#include <QFrame>
#include <QLayout>

// The built-in form sits in the lobby's static library.
static void InitQmlLobbyForm()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function has to stay at global
    // scope.
    Q_INIT_RESOURCE(salvix_forms);
}

namespace {
int ThemeSide(CThemeContainer* pTheme, const char* key, int fallback)
{
    if (!pTheme)
        return fallback;
    bool ok = false;
    // The whole text must be a decimal number: "1024" gives 1024, while "1024px" or "-5" clears ok
    // and the fallback is used.
    const uint value = pTheme->GetConfig(QLatin1String(key)).toUInt(&ok, 10);
    // A side of 0 or one past any screen is no size.
    if (!ok || value == 0 || value > 16384)
        return fallback;
    return static_cast<int>(value);
}
} // namespace

CQMLLobbyDisplay* CQMLLobbyView::GetDisplay() const
{
    return m_pDisplay;
}

CQMLLobbyView::CQMLLobbyView(QObject* parent) : CUiViewController(parent, nullptr)
{
    InitQmlLobbyForm();
    CreateWidget(Themes::General(), QStringLiteral("qmllobby"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/qmllobby.ui"), false));
    SetWidget(nullptr);
    if (CUserAreaModel* pUserArea = CUserAreaModel::GetInstance())
        connect(pUserArea, &CUserAreaModel::signal_Logout, this, &CQMLLobbyView::signal_Logout);
    InitWindow();
}

CQMLLobbyView::~CQMLLobbyView()
{
    // The display is no child of the form: it goes first, with its views of
    // the lists, then the window inside its promotion frame.
    delete m_pDisplay.data();
    // The QPointer reads null once its window has been destroyed elsewhere, so nothing is deleted
    // twice.
    if (m_pPromoWindow) {
        delete GetDynamicWidget();
        delete m_pPromoWindow.data();
    }
}

void CQMLLobbyView::InitWindow()
{
    Init();
    CDynamicWidget* pWindow = GetDynamicWidget();
    if (pWindow) {
        m_pPromoWindow = new CLobbyPromoWindow(pWindow);
        CScreenPositionHelper* pPlace = pWindow->GetScreenPositionHelper();
        // The promotion window becomes the outer one, so it takes over the alignment and reference
        // of the window it wraps.
        m_pPromoWindow->GetScreenPosition()->SetScreenPosition(pPlace->GetAlignment(), pPlace->GetReference());
        UseCustomWindow(new CLobbyTitleBar(), QStringLiteral("qmllobby"), m_pPromoWindow, true);
    }
    UpdateSize();
}

QSize CQMLLobbyView::ThemeSize()
{
    CThemeContainer* pGeneral = Themes::General();
    return QSize(ThemeSide(pGeneral, "lobby-width", DefaultWidth), ThemeSide(pGeneral, "lobby-height", DefaultHeight));
}

void CQMLLobbyView::UpdateSize()
{
    CDynamicWidget* pWindow = GetDynamicWidget();
    if (!pWindow)
        return;
    const QSize size = ThemeSize();
    pWindow->setFixedSize(size);
    pWindow->resize(size);
}

void CQMLLobbyView::SetWidget(QWidget* form)
{
    m_pContentFrame = GetFrame(form, QStringLiteral("F_Content"));
    if (m_pContentFrame) {
        // A display made by an earlier call is kept, and its host widget is added to the new
        // frame's layout.
        if (!m_pDisplay)
            m_pDisplay = new CQMLLobbyDisplay;
        QWidget* pHost = m_pDisplay->GetWidget();
        if (pHost && m_pContentFrame->layout())
            m_pContentFrame->layout()->addWidget(pHost);
    }
    UpdateSize();
}

void CQMLLobbyView::SetCssStyle(CCssStyle* style)
{
    if (style)
        UpdateSize();
}

void CQMLLobbyView::slot_SetProperty(QString, const char*, QVariant) {}
