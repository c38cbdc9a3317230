/*
 * Builds the options dialog from the registry's pages and passes Apply, OK and Cancel on to them.
 * InitPages asks each page for its widget, groups the pages by category into tree items, and hands
 * tree and widgets to the view by signal. Init must run before UpdateElements, because the signals
 * reach the view only once Init has connected them. OK applies and then finishes the pages, Cancel
 * only finishes them, and both leave the controller's deletion to the event loop.
 */
#include "COptionsDialogController.h"

#include "COptionsDialogManager.h"
#include "COptionsDialogViewController.h"
#include "COptionsPage.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidgetItem>

namespace {
// The registry's pages, each guarded: a page may go while another one runs.
QList<QPointer<COptionsPage>> GuardedPages(const COptionsDialogManager* pRegistry)
{
    if (!pRegistry)
        return {};
    // A copy of the list, so the callers' loops stay valid even if the registry's own list changes
    // while a page runs.
    const QList<COptionsPage*> pages = pRegistry->GetPages();
    return QList<QPointer<COptionsPage>>(pages.cbegin(), pages.cend());
}

QTreeWidgetItem* MakeItem(const QString& text, const QString& icon, const SPageData& data)
{
    QTreeWidgetItem* pItem = new QTreeWidgetItem;
    pItem->setData(0, Qt::DisplayRole, text);
    pItem->setData(0, Qt::DecorationRole, QIcon(icon));
    pItem->setData(0, Qt::UserRole, QVariant::fromValue(data));
    return pItem;
}
} // namespace

COptionsDialogController::COptionsDialogController(QObject* parent)
    : CUiController(parent), m_pRegistry(COptionsDialogManager::GetInstance())
{
    m_pOptionsView = new COptionsDialogViewController(this);
    Init();
    UpdateElements();
}

COptionsDialogController::~COptionsDialogController()
{
    // Closing by the window's button ends here too, which makes it a Cancel.
    DestroyPages();
}

COptionsDialogViewController* COptionsDialogController::GetOptionsView() const
{
    return m_pOptionsView;
}

void COptionsDialogController::Init()
{
    m_pOptionsView->Init();
    SetView(m_pOptionsView);
    connect(this, &COptionsDialogController::signal_SetTreeViewModel, m_pOptionsView,
            &COptionsDialogViewController::slot_SetTreeViewModel);
    connect(this, &COptionsDialogController::signal_SetPageWidgets, m_pOptionsView,
            &COptionsDialogViewController::slot_SetPageWidgets);
    SetWindowTitleKey(QStringLiteral("OPTIONSDIALOGHEADER"), QStringLiteral("CORE"));
    SetTranslationKey(QStringLiteral("PB_OK"), QStringLiteral("OK"), QStringLiteral("CORE"));
    SetTranslationKey(QStringLiteral("PB_Cancel"), QStringLiteral("CANCEL"), QStringLiteral("CORE"));
    SetTranslationKey(QStringLiteral("PB_Apply"), QStringLiteral("APPLY_BTN"), QStringLiteral("CORE"));
}

void COptionsDialogController::UpdateElements()
{
    InitPages();
}

void COptionsDialogController::InitPages()
{
    QList<QTreeWidgetItem*> topItems;
    QHash<QString, QTreeWidgetItem*> categories;
    QList<QWidget*> widgets;
    int index = 0;
    for (const QPointer<COptionsPage>& pPage : GuardedPages(m_pRegistry)) {
        QWidget* pWidget = pPage ? pPage->CreatePage() : nullptr;
        // The page is tested a second time because it may go during its own CreatePage. A page
        // without a widget gets neither a tree item nor an index: if the second of three pages has
        // none, the others get 0 and 1, their places in the widget list.
        if (!pWidget || !pPage)
            continue;
        const SPageData data{index, pPage, pWidget};
        const QString category = pPage->Category();
        QTreeWidgetItem* pCategory = categories.value(category);
        if (!pCategory) {
            // The category item carries the data of its first page, so selecting the category
            // shows that page. Categories keep the order in which they first turn up.
            pCategory = MakeItem(category, pPage->CategoryIcon(), data);
            categories.insert(category, pCategory);
            topItems.append(pCategory);
        }
        pCategory->addChild(MakeItem(pPage->Name(), pPage->PageIcon(), data));
        widgets.append(pWidget);
        ++index;
    }
    // Until here nothing owns the items. The view puts them into its tree, or deletes them and
    // empties the list if it has no tree.
    emit signal_SetTreeViewModel(topItems);
    emit signal_SetPageWidgets(widgets);
}

void COptionsDialogController::DestroyPages()
{
    // Runs on OK or Cancel and again from the destructor, so a page still registered by then gets
    // Finish() twice and must bear the second call.
    for (const QPointer<COptionsPage>& pPage : GuardedPages(m_pRegistry)) {
        if (pPage)
            pPage->Finish();
    }
}

void COptionsDialogController::Apply()
{
    // Pages that gave no widget apply as well.
    for (const QPointer<COptionsPage>& pPage : GuardedPages(m_pRegistry)) {
        if (pPage)
            pPage->Apply();
    }
    UpdateIcons();
}

void COptionsDialogController::OK()
{
    Apply();
    DestroyPages();
    // Deleted later, not at once, because OK is reached from slot_PushButtonClicked, which is
    // still running on this object.
    deleteLater();
}

void COptionsDialogController::Cancel()
{
    DestroyPages();
    deleteLater();
}

void COptionsDialogController::UpdateIcons()
{
    // Asks the pages for their icon paths again, so a path that changed through Apply shows
    // without reopening the dialog.
    if (m_pOptionsView)
        m_pOptionsView->RenewItems(COptionsDialogViewController::Icons);
}

void COptionsDialogController::ChangeTranslation()
{
    if (m_pOptionsView)
        m_pOptionsView->RenewItems(COptionsDialogViewController::Texts);
}

void COptionsDialogController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_Apply"))
        Apply();
    else if (identifier == QLatin1String("PB_OK"))
        OK();
    else if (identifier == QLatin1String("PB_Cancel"))
        Cancel();
    else
        CUiController::slot_PushButtonClicked(identifier);
}
