/*
 * Holds the prize dialog's form and routes commands to its widgets by name. SetWidget takes a
 * form, looks up the labels and the button into m_lstWidgets, and moves the table view into the
 * form's container. Widget and slot_SetProperty find entries through PrizeFormIndex, so the name
 * table, that function and the order of appending in SetWidget must change together. The table
 * view is created apart from the form and may have no parent, hence its own cleanup.
 */
#include "CTrnPrizeInfoView.h"

#include "CDynamicWidget.h"
#include "CListModel.h"
#include "CTableView.h"
#include "CTitleBar.h"
#include "LobbyForms.h"
#include "Pathes.h"
#include "Themes.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The order is the index into m_lstWidgets: LB_PrizePoolAmount is 3, and PB_Close follows the
// eight labels at 8.
constexpr const char* PrizeFormLabels[] = {"LB_PlayerCountText", "LB_PlayerCountAmount", "LB_PrizePoolText",
                                           "LB_PrizePoolAmount", "LB_RebuysText",        "LB_RebuysAmount",
                                           "LB_AddonsText",      "LB_AddonsAmount"};
constexpr int PrizeFormLabelCount = int(sizeof PrizeFormLabels / sizeof PrizeFormLabels[0]);

// The labels, then PB_Close.
int PrizeFormIndex(const QString& name)
{
    for (int i = 0; i < PrizeFormLabelCount; ++i) {
        if (name == QLatin1String(PrizeFormLabels[i]))
            return i;
    }
    return name == QLatin1String("PB_Close") ? PrizeFormLabelCount : -1;
}
} // namespace

CTrnPrizeInfoView::CTrnPrizeInfoView(QObject* parent, QWidget* parentWidget)
    : CUiViewController(parent, parentWidget, Qt::Dialog | Qt::WindowCloseButtonHint, Qt::WindowModal)
{
    LobbyForms::Init();
    CreateWidget(Themes::General(), QStringLiteral("tournamentprizeinfo"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/tournamentprizeinfo.ui"), false));
    // With no form, all nine entries of m_lstWidgets are null and there is no table view.
    SetWidget(nullptr);
}

CTrnPrizeInfoView::~CTrnPrizeInfoView()
{
    // The table view has no parent while no form holds it.
    if (m_pPrizesView && !m_pPrizesView->parent())
        delete m_pPrizesView;
}

void CTrnPrizeInfoView::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()), QString(), nullptr, false);
}

QWidget* CTrnPrizeInfoView::Widget(const QString& name) const
{
    if (name == QLatin1String("TV_Prizes"))
        return m_pPrizesView;
    const int index = PrizeFormIndex(name);
    // An unknown name (-1) gives null, and so does a widget already destroyed with its form,
    // through the QPointer.
    return index >= 0 && index < m_lstWidgets.size() ? m_lstWidgets.at(index).data() : nullptr;
}

CTableView* CTrnPrizeInfoView::PrizesView() const
{
    return m_pPrizesView;
}

void CTrnPrizeInfoView::SetWidget(QWidget* form)
{
    m_lstWidgets.clear();
    for (const char* name : PrizeFormLabels) {
        QLabel* pLabel = form ? GetLabel(form, QLatin1String(name)) : nullptr;
        if (pLabel)
            pLabel->setTextFormat(Qt::PlainText);
        // A missing label is still appended, as null; skipping it would shift the index of each
        // later entry.
        m_lstWidgets << QPointer<QWidget>(pLabel);
    }
    QPushButton* pClose = form ? GetPushButton(form, QStringLiteral("PB_Close")) : nullptr;
    m_lstWidgets << QPointer<QWidget>(pClose);
    if (pClose)
        connect(pClose, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked, Qt::UniqueConnection);
    m_pPrizesHost = form ? GetWidget(form, QStringLiteral("W_TournamentPrizes")) : nullptr;
    // Without a container the table view has no place. Its model is detached now because
    // deleteLater keeps the view alive until the event loop runs.
    if (!m_pPrizesHost) {
        if (m_pPrizesView) {
            m_pPrizesView->setModel(nullptr);
            m_pPrizesView->deleteLater();
        }
        m_pPrizesView = nullptr;
        return;
    }
    // A view that still exists is reused; addWidget below moves it to the new container as its
    // parent.
    if (!m_pPrizesView)
        m_pPrizesView =
            new CTableView(QStringLiteral("TV_Prizes"), QStringLiteral("20,80"), true, QString(), false, nullptr);
    // A theme's container without a layout gets a plain column.
    if (!m_pPrizesHost->layout()) {
        auto* pLayout = new QVBoxLayout(m_pPrizesHost);
        pLayout->setSpacing(0);
        pLayout->setContentsMargins(0, 0, 0, 0);
    }
    m_pPrizesHost->layout()->addWidget(m_pPrizesView);
}

void CTrnPrizeInfoView::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    // A name of this form ends here even when its widget is missing; only other names go to the
    // base class.
    if (PrizeFormIndex(identifier) >= 0 || identifier == QLatin1String("TV_Prizes")) {
        if (QWidget* pWidget = Widget(identifier))
            SetProperty(pWidget, name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}

void CTrnPrizeInfoView::slot_SetListViewModel(const QString& identifier, CListModel* model)
{
    if (identifier != QLatin1String("PrizeStructureList") || !m_pPrizesView) {
        CUiViewController::slot_SetListViewModel(identifier, model);
        return;
    }
    QHeaderView* pHeader = m_pPrizesView->horizontalHeader();
    // The header emits nothing while the model is swapped; afterwards its earlier blocked state is
    // restored, not simply cleared.
    const bool blocked = pHeader->blockSignals(true);
    if (model) {
        if (CDynamicWidget* pWidget = GetDynamicWidget()) {
            // Styles the model before the view takes it. The controller passes the list's model
            // twice while it is constructed, so the unique connection keeps one style change from
            // arriving twice.
            model->slot_CssChanged(pWidget->GetCurrentCss());
            connect(pWidget, &CDynamicWidget::signal_CssChanged, model, &CListModel::slot_CssChanged,
                    Qt::UniqueConnection);
        }
    }
    m_pPrizesView->setModel(model);
    pHeader->blockSignals(blocked);
}
