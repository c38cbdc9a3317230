/*
 * Shows the options pages as a category tree and a stack of page widgets, with a title line, an
 * icon and three buttons. The tree's current item decides what is shown: each item carries an
 * SPageData, and UpdateCurrentPage turns the current one into stack page, title and icon. It runs
 * after the tree or the widgets are set, after a renewal, and when the tree reports another
 * current item. Button clicks are forwarded to the inherited slot, and property commands for the
 * buttons are routed by name.
 */
#include "COptionsDialogViewController.h"

#include "COptionsPage.h"
#include "CTitleBar.h"
#include "CoreResources.h"
#include "Pathes.h"
#include "Themes.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {
// A null item, or one without SPageData, gives an empty value whose pPage is null; callers test
// pPage before using the rest.
SPageData DataOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).value<SPageData>() : SPageData();
}
} // namespace

COptionsDialogViewController::COptionsDialogViewController(QObject* parent)
    : CUiViewController(parent, nullptr, Qt::Dialog | Qt::WindowCloseButtonHint, Qt::NonModal)
{
    CoreResources::Init();
    CreateWidget(Themes::General(), QStringLiteral("optionsdialog"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/optionsdialog.ui"), false));
}

COptionsDialogViewController::~COptionsDialogViewController() = default;

void COptionsDialogViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()));
}

void COptionsDialogViewController::SetWidget(QWidget* form)
{
    m_pTreeView = GetTreeWidget(form, QStringLiteral("TW_TreeView"));
    m_pPageWidget = GetStackedWidget(form, QStringLiteral("SW_PageWidget"));
    m_pOK = GetPushButton(form, QStringLiteral("PB_OK"));
    m_pCancel = GetPushButton(form, QStringLiteral("PB_Cancel"));
    m_pApply = GetPushButton(form, QStringLiteral("PB_Apply"));
    m_pPageTitle = GetLabel(form, QStringLiteral("LB_PageTitle"));
    m_pIcon = GetLabel(form, QStringLiteral("LB_Icon"));

    if (m_pIcon)
        m_pIcon->setScaledContents(true);
    if (m_pTreeView) {
        m_pTreeView->setHeaderHidden(true);
        m_pTreeView->setColumnCount(1);
        // The user cannot fold a category; together with expandAll in slot_SetTreeViewModel this
        // keeps every page in view.
        m_pTreeView->setItemsExpandable(false);
        connect(m_pTreeView, &QTreeWidget::currentItemChanged, this,
                &COptionsDialogViewController::slot_TreeViewItemChanged, Qt::UniqueConnection);
    }
    for (QPushButton* pButton : {m_pOK.data(), m_pCancel.data(), m_pApply.data()}) {
        if (pButton)
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
    }
}

void COptionsDialogViewController::slot_SetTreeViewModel(QList<QTreeWidgetItem*>& items)
{
    if (!m_pTreeView) {
        // Nobody else would ever own them.
        qDeleteAll(items);
        items.clear();
        return;
    }
    // clear() deletes the old items, and blocking keeps currentItemChanged from starting page
    // updates meanwhile. The former state is put back instead of plain false, so a block set by a
    // caller outlasts this step.
    const bool wasBlocked = m_pTreeView->blockSignals(true);
    m_pTreeView->clear();
    m_pTreeView->blockSignals(wasBlocked);
    // From here on the tree owns the items.
    m_pTreeView->addTopLevelItems(items);
    if (!items.isEmpty()) {
        m_pTreeView->expandAll();
        m_pTreeView->setCurrentItem(items.first());
    }
    // Needed besides the signal from setCurrentItem, which does not arrive while a caller blocks
    // the tree's signals.
    UpdateCurrentPage();
}

void COptionsDialogViewController::slot_SetPageWidgets(QList<QWidget*> widgets)
{
    if (!m_pPageWidget)
        return;
    for (int i = 0; i < widgets.size(); ++i) {
        if (!widgets.at(i))
            continue;
        // The stack becomes the widget's parent. Inserting at i puts the dialog's pages in front
        // of any the stack already holds, in the order in which the controller counted them.
        m_pPageWidget->insertWidget(i, widgets.at(i));
        m_pPageWidget->setCurrentWidget(widgets.at(i));
    }
    // Page 0 is just the starting point; the update that follows moves on to the page of the
    // tree's current item.
    m_pPageWidget->setCurrentIndex(0);
    UpdateCurrentPage();
}

void COptionsDialogViewController::UpdateCurrentPage()
{
    QTreeWidgetItem* pItem = m_pTreeView ? m_pTreeView->currentItem() : nullptr;
    if (!pItem)
        return;
    const SPageData data = DataOf(pItem);
    // A page that has gone leaves the window as it was.
    if (!data.pPage)
        return;
    // The controller sends the tree before the widgets, so on the first call a page's widget is
    // not in the stack yet and indexOf gives -1. Title and icon are set then, and the call from
    // slot_SetPageWidgets switches the stack.
    if (m_pPageWidget && data.pWidget && m_pPageWidget->indexOf(data.pWidget) >= 0)
        m_pPageWidget->setCurrentWidget(data.pWidget);
    if (m_pPageTitle) {
        // A page named like its category is named once ("General", not
        // "General - General").
        const QString category = data.pPage->Category();
        const QString name = data.pPage->Name();
        m_pPageTitle->setText(category == name ? name : category + QStringLiteral(" - ") + name);
    }
    if (m_pIcon)
        m_pIcon->setPixmap(QPixmap(data.pPage->PageIcon()));
}

void COptionsDialogViewController::RenewItems(ERenew what)
{
    if (m_pTreeView) {
        for (int i = 0; i < m_pTreeView->topLevelItemCount(); ++i) {
            QTreeWidgetItem* pCategory = m_pTreeView->topLevelItem(i);
            // A category takes its text and icon from the page it was created for. If that page
            // has gone, the category keeps its old ones, while its remaining children are still
            // renewed.
            const SPageData category = DataOf(pCategory);
            if (category.pPage) {
                if (what == Texts)
                    pCategory->setData(0, Qt::DisplayRole, category.pPage->Category());
                else
                    pCategory->setData(0, Qt::DecorationRole, QIcon(category.pPage->CategoryIcon()));
            }
            for (int j = 0; j < pCategory->childCount(); ++j) {
                QTreeWidgetItem* pItem = pCategory->child(j);
                const SPageData page = DataOf(pItem);
                if (!page.pPage)
                    continue;
                if (what == Texts)
                    pItem->setData(0, Qt::DisplayRole, page.pPage->Name());
                else
                    pItem->setData(0, Qt::DecorationRole, QIcon(page.pPage->PageIcon()));
            }
        }
    }
    // The title line and the large icon come from the same page calls as the items, so they are
    // renewed with them.
    UpdateCurrentPage();
}

void COptionsDialogViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    if (identifier == QLatin1String("PB_OK"))
        SetProperty(m_pOK, name, value);
    else if (identifier == QLatin1String("PB_Cancel"))
        SetProperty(m_pCancel, name, value);
    else if (identifier == QLatin1String("PB_Apply"))
        SetProperty(m_pApply, name, value);
    else
        CUiViewController::slot_SetProperty(identifier, name, value);
}

void COptionsDialogViewController::slot_TreeViewItemChanged(QTreeWidgetItem*, QTreeWidgetItem*)
{
    // Only a signal from this dialog's own tree counts; in a direct call sender() is null and
    // nothing happens. The item arguments are not needed, as UpdateCurrentPage reads the current
    // item from the tree.
    if (sender() && sender() == m_pTreeView)
        UpdateCurrentPage();
}
