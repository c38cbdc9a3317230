/*
 * Makes the table view on demand, places it in a parent widget and keeps layout and background in
 * step with the game model and sub-theme. Changes of model, parent or sub-theme all end in
 * RefreshTable, which does nothing until the view exists.
 */
#include "CTableDialogViewController.h"

#include "CBackground.h"
#include "CGameModel.h"
#include "CPokerTableConfig.h"
#include "CTableCustomView.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QWidget>

CTableDialogViewController::CTableDialogViewController(QObject* parent) : QObject(parent)
{
    connect(CPokerTableConfig::GetInstance(), &CPokerTableConfig::signal_SubThemeChanged, this,
            &CTableDialogViewController::slot_SubThemeChanged);
}

CTableDialogViewController::~CTableDialogViewController() = default;

bool CTableDialogViewController::Init()
{
    // The view has to come first, since RefreshTable returns at once without it.
    GetView();
    RefreshTable();
    return true;
}

QStringList CTableDialogViewController::VariableElements(const CGameModel* model, const QString& subThemeElement)
{
    const int seats = model ? model->GetSeatCount() : 9;
    const int cards = model ? model->GetMaxPlayerCards() : 2;
    // Six seats and four cards give "6x0" and "6x4"; without a model the ids are "9x0" and "9x2".
    QStringList elements{QStringLiteral("%1x0").arg(seats), QStringLiteral("%1x%2").arg(seats).arg(cards)};
    if (!subThemeElement.isEmpty())
        elements << subThemeElement;
    return elements;
}

void CTableDialogViewController::RefreshTable()
{
    // Nothing to lay out before the view is made.
    if (!m_pView)
        return;
    const CPokerTableConfig::SSubTheme* pSubTheme = CPokerTableConfig::GetInstance()->GetSubTheme(-1);
    // The layout's variable elements are chosen before the background is created and updated, so
    // that it works from the layout for the current seats.
    m_pView->SetCustomViewDataVariableElements(
        VariableElements(m_pGameModel, pSubTheme ? pSubTheme->strElementId : QString()));
    if (!m_pBackground)
        m_pBackground = new CBackground(this, m_pView);
    m_pBackground->UpdateItem();
}

void CTableDialogViewController::SetParentWidget(QWidget* widget)
{
    GetView();
    RefreshTable();
    // The same widget again only refreshes the table. The view can also be null here, when it was
    // destroyed earlier and is not remade.
    if (widget == m_pParentWidget || !m_pView)
        return;
    m_pParentWidget = widget;
    if (!widget) {
        // Unparenting hides the view and keeps it from being deleted along with its former window.
        m_pView->setParent(nullptr);
        return;
    }
    QLayout* pLayout = widget->layout();
    if (!pLayout)
        pLayout = new QHBoxLayout(widget);
    pLayout->addWidget(m_pView);
    // A view that was taken out of a parent is hidden, and adding it to a layout does not undo
    // that.
    m_pView->show();
}

QWidget* CTableDialogViewController::GetParentWidget() const
{
    return m_pParentWidget.data();
}

CTableCustomView* CTableDialogViewController::GetView()
{
    if (!m_pView && !m_bViewMade) {
        m_bViewMade = true;
        m_pView = new CTableCustomView(this);
        // The view lives in the window's widgets, not among this object's
        // children: it goes on the next turn after its controller.
        connect(this, &QObject::destroyed, m_pView.data(), &QObject::deleteLater);
    }
    return m_pView.data();
}

void CTableDialogViewController::SetGameModel(CGameModel* model)
{
    m_pGameModel = model;
    RefreshTable();
}

void CTableDialogViewController::slot_SubThemeChanged()
{
    RefreshTable();
}
