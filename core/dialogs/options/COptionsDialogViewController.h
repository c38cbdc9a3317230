#pragma once

#include "CUiViewController.h"

#include <QList>
#include <QMetaType>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QWidget>

class COptionsPage;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// What a tree item of the options dialog stands for: the page and its widget
// in the page stack. Both are guarded, since pages come from every
// deliverable and may go while the dialog is open.
struct SPageData
{
    int iIndex = -1; // the widget's place in the stack, counted over pages with a widget
    QPointer<COptionsPage> pPage;
    QPointer<QWidget> pWidget;
};
Q_DECLARE_METATYPE(SPageData)

// The options dialog's window: the page tree, the page stack with its title
// line and the Apply, OK and Cancel buttons.
class COptionsDialogViewController : public CUiViewController
{
    Q_OBJECT

public:
    enum ERenew { Texts, Icons };

    explicit COptionsDialogViewController(QObject* parent);
    ~COptionsDialogViewController() override;

    void Init();
    void UpdateCurrentPage();
    // Takes the tree's texts or icons from the pages again.
    void RenewItems(ERenew what);

    QTreeWidget* Tree() const { return m_pTreeView; }
    QStackedWidget* PageStack() const { return m_pPageWidget; }
    QLabel* PageTitle() const { return m_pPageTitle; }
    QLabel* IconLabel() const { return m_pIcon; }

public slots:
    void slot_SetTreeViewModel(QList<QTreeWidgetItem*>& items);
    void slot_SetPageWidgets(QList<QWidget*> widgets);
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    void slot_TreeViewItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    QPointer<QTreeWidget> m_pTreeView;
    QPointer<QStackedWidget> m_pPageWidget;
    QPointer<QPushButton> m_pOK;
    QPointer<QPushButton> m_pCancel;
    QPointer<QPushButton> m_pApply;
    QPointer<QLabel> m_pPageTitle;
    QPointer<QLabel> m_pIcon;
};
