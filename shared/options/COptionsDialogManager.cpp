/*
 * Keeps the list of registered options pages and passes on requests to show the dialog. Pages
 * enter through AddPage and leave by themselves when their destroyed signal arrives; Show reaches
 * the one instance, whose signal asks a listener to open the dialog.
 */
#include "COptionsDialogManager.h"

#include "COptionsPage.h"
#include "Singleton.h"

#include <algorithm>

KV_DEFINE_SINGLETON(COptionsDialogManager)

COptionsDialogManager::COptionsDialogManager(QWidget* parent) : QObject(nullptr)
{
    Q_UNUSED(parent)
}

COptionsDialogManager::~COptionsDialogManager() = default;

void COptionsDialogManager::Show(QWidget* parent)
{
    GetInstance()->ShowDialog(parent);
}

void COptionsDialogManager::ShowDialog(QWidget* parent)
{
    emit signal_ShowDialog(parent);
}

void COptionsDialogManager::AddPage(COptionsPage* page)
{
    if (!page)
        return;
    // A page added twice is still connected once, which is enough because the slot removes all its
    // entries.
    connect(page, SIGNAL(destroyed()), this, SLOT(slot_PageGotDestroyed()), Qt::UniqueConnection);
    m_listPages.append(page);
}

QList<COptionsPage*> COptionsDialogManager::GetPages() const
{
    return m_listPages;
}

void COptionsDialogManager::slot_PageGotDestroyed()
{
    const QObject* pSender = sender();
    if (!pSender)
        return;
    // The page is only a QObject by now; compare addresses, never cast down.
    m_listPages.erase(std::remove_if(m_listPages.begin(), m_listPages.end(),
                                     [pSender](COptionsPage* p) { return static_cast<QObject*>(p) == pSender; }),
                      m_listPages.end());
}
