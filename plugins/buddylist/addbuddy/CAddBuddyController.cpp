/*
 * Keeps the add-buddy dialog's logic apart from its form: widget events arrive as widget names,
 * are matched here, and anything not matched goes to the base class. The typed text is copied into
 * m_strNickname on each change, and both OK's enabled state and the request read that copy, not
 * the line edit. OK and Enter share RequestAndClose, Cancel goes straight to Close, and both paths
 * end with the dialog hidden at once and deleted later by the event loop.
 */
#include "CAddBuddyController.h"

#include "CAddBuddyViewController.h"
#include "CDynamicWidget.h"

CAddBuddyController::CAddBuddyController(QObject* parent, QWidget* parentWidget) : CUiController(parent)
{
    m_pView = new CAddBuddyViewController(this, parentWidget);
    Init();
}

CAddBuddyController::~CAddBuddyController() = default;

void CAddBuddyController::Init()
{
    m_pView->Init();
    SetView(m_pView);
    SetWindowTitleKey(QStringLiteral("PLRMENU_ADDTOBUDDYLIST"), QStringLiteral("BLST"));
    SetTranslationKey(QStringLiteral("PB_OK"), QStringLiteral("OK"), QStringLiteral("CORE"));
    SetTranslationKey(QStringLiteral("PB_Cancel"), QStringLiteral("CANCEL"), QStringLiteral("CORE"));
    SetTranslationKey(QStringLiteral("LB_NickName"), QStringLiteral("CASHIER_NNAME"), QStringLiteral("BLST"));
    // The nickname is still empty here, so OK starts disabled until the first change of the line
    // edit.
    UpdateElements();
}

void CAddBuddyController::UpdateElements()
{
    UpdateButtons();
}

void CAddBuddyController::UpdateButtons()
{
    SetEnabled(QStringLiteral("PB_OK"), !m_strNickname.isEmpty());
}

void CAddBuddyController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_OK")) {
        RequestAndClose();
        return;
    }
    if (identifier == QLatin1String("PB_Cancel")) {
        Close();
        return;
    }
    CUiController::slot_PushButtonClicked(identifier);
}

void CAddBuddyController::slot_LineEditChanged(QString identifier, QString text)
{
    if (identifier != QLatin1String("LE_NickName")) {
        CUiController::slot_LineEditChanged(identifier, text);
        return;
    }
    m_strNickname = text;
    UpdateButtons();
}

void CAddBuddyController::slot_LineEditEnterPressed(QString identifier)
{
    if (identifier != QLatin1String("LE_NickName")) {
        CUiController::slot_LineEditEnterPressed(identifier);
        return;
    }
    RequestAndClose();
}

void CAddBuddyController::RequestAndClose()
{
    // A second press before the deferred deletion asks nothing more.
    if (m_bClosing)
        return;
    emit signal_AddBuddyRequested(m_strNickname);
    Close();
}

void CAddBuddyController::Close()
{
    m_bClosing = true;
    ShowWindow(false);
    // Close runs from this object's own slots, so a plain delete would destroy the object under
    // the call still in progress.
    deleteLater();
}

CAddBuddyViewController* CAddBuddyController::GetAddBuddyView() const
{
    return m_pView;
}
