#include "COptionsDialog.h"

#include "CConfig.h"
#include "COptionsDialogController.h"
#include "COptionsDialogManager.h"
#include "CoreRequests.h"

#include <QWidget>

COptionsDialog::COptionsDialog(QObject* parent) : QObject(parent)
{
    connect(COptionsDialogManager::GetInstance(), &COptionsDialogManager::signal_ShowDialog, this,
            &COptionsDialog::slot_ShowOptionsDialog);
}

COptionsDialog::~COptionsDialog()
{
    delete m_pController.data();
}

COptionsDialogController* COptionsDialog::GetController() const
{
    return m_pController;
}

void COptionsDialog::slot_ShowOptionsDialog(QWidget* parent)
{
    const QString link = CConfig::GetInstance()->GetLinkOptionDlg();
    if (!link.isEmpty()) {
        // The options live on a web page, with the player's session.
        CoreRequests::OpenWebLink(link);
        return;
    }
    // An open dialog is only brought forward; its pages stay as they are.
    if (!m_pController)
        m_pController = new COptionsDialogController(this);
    m_pController->SetScreenPosition(Qt::AlignCenter, parent);
    m_pController->ShowWindow(true);
}
