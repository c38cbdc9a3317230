/*
 * Ties the player and waiting-list panel to whichever form is loaded. SetWidget looks up each part
 * by its object name, keeps it in a guarded pointer and puts the list views and the table preview
 * into their containers; a null form leaves every part null. The two slots then route texts and
 * models to those parts by string identifier and hand names they don't know to the base class. The
 * views and the preview outlive a single call of SetWidget: they are moved into the next form's
 * containers instead of being made again.
 */
#include "CPlayerWaitingListViewController.h"

#include "CDynamicWidget.h"
#include "CListModel.h"
#include "CPokerTablePreviewWidget.h"
#include "CTableView.h"
#include "LobbyForms.h"
#include "Pathes.h"
#include "Themes.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {
// A container without a layout gets one, so the view has a place.
QLayout* PanelLayoutOf(QWidget* container)
{
    if (!container->layout()) {
        // A layout built with a widget as its parent installs itself there, so the return below
        // finds it.
        auto* pLayout = new QVBoxLayout(container);
        pLayout->setSpacing(0);
        pLayout->setContentsMargins(0, 0, 0, 0);
    }
    return container->layout();
}

// Makes the view the first time a container turns up and moves it afterwards: adding it to a
// layout gives it the container as parent, and it keeps its model. Without a container the view
// goes away.
void PlaceListView(QWidget* container, QPointer<CTableView>& view, const char* name, const char* widths)
{
    if (container) {
        if (!view)
            view = new CTableView(QLatin1String(name), QLatin1String(widths), true, QString(), false, nullptr);
        PanelLayoutOf(container)->addWidget(view);
    } else if (view) {
        view->deleteLater();
        // Cleared at once, since deletion waits for the event loop and a call before that would
        // place the dying view again.
        view = nullptr;
    }
}
} // namespace

CPlayerWaitingListViewController::CPlayerWaitingListViewController(QObject* parent)
    : CUiViewController(parent, nullptr)
{
    LobbyForms::Init();
    CreateWidget(Themes::General(), QStringLiteral("playerwaitinglist"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/playerwaitinglist.ui"), false));
    SetWidget(nullptr);
}

// If a form destroyed the preview along with its own children, the guarded pointer is already null
// and nothing is deleted twice.
CPlayerWaitingListViewController::~CPlayerWaitingListViewController()
{
    // The views and the preview live in the form; a kept one outside any
    // form is ours.
    if (m_pPreview && !m_pPreview->parent())
        delete m_pPreview;
}

void CPlayerWaitingListViewController::SetWidget(QWidget* form)
{
    m_pPlayerContainer = form ? GetWidget(form, QStringLiteral("W_PlayerList")) : nullptr;
    // The widths match the player list's four columns: number, nickname, notes mark and chips, 15
    // + 40 + 10 + 35 = 100. The waiting list below has three, 15 + 75 + 10. A column added to a
    // model needs a width here as well.
    PlaceListView(m_pPlayerContainer, m_pPlayerView, "TV_PlayerList", "15,40,10,35");
    m_pWaitingContainer = form ? GetWidget(form, QStringLiteral("W_WaitingList")) : nullptr;
    PlaceListView(m_pWaitingContainer, m_pWaitingView, "TV_WaitingList", "15,75,10");

    m_pTablename = form ? GetLabel(form, QStringLiteral("LB_Tablename")) : nullptr;
    m_pTablename2 = form ? GetLabel(form, QStringLiteral("LB_Tablename_2")) : nullptr;
    m_pTablename3 = form ? GetLabel(form, QStringLiteral("LB_Tablename_3")) : nullptr;
    m_pPlayers = form ? GetLabel(form, QStringLiteral("LB_Players")) : nullptr;
    m_pWaiting = form ? GetLabel(form, QStringLiteral("LB_Waiting")) : nullptr;
    // Table names are the server's texts.
    for (QLabel* pLabel : {m_pTablename.data(), m_pTablename2.data(), m_pTablename3.data()}) {
        // Qt's default format guesses, and would render a name that looks like markup as rich
        // text.
        if (pLabel)
            pLabel->setTextFormat(Qt::PlainText);
    }

    m_pOpen = form ? GetPushButton(form, QStringLiteral("PB_Open")) : nullptr;
    m_pWaitingList = form ? GetPushButton(form, QStringLiteral("PB_WaitingList")) : nullptr;
    // SetWidget may see the same button again; the unique connection keeps one click from being
    // reported twice.
    for (QPushButton* pButton : {m_pOpen.data(), m_pWaitingList.data()}) {
        if (pButton)
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
    }

    // The tab pages are kept as widgets, and their index is looked up when needed, so their order
    // in the form doesn't matter.
    m_pTabs = form ? GetTabWidget(form, QStringLiteral("TW_ListsTab")) : nullptr;
    m_pTabPlayerList = form ? GetWidget(form, QStringLiteral("TAB_PlayerList")) : nullptr;
    m_pTabWaitingList = form ? GetWidget(form, QStringLiteral("TAB_WaitingList")) : nullptr;
    m_pTabTableView = form ? GetWidget(form, QStringLiteral("TAB_TableView")) : nullptr;

    m_pTableFrame = form ? GetFrame(form, QStringLiteral("F_Table")) : nullptr;
    // The preview exists only while the form has the frame. It starts without a parent, and the
    // layout gives it one; its signal is connected once, together with its creation.
    if (m_pTableFrame) {
        if (!m_pPreview) {
            m_pPreview = new CPokerTablePreviewWidget(nullptr);
            connect(m_pPreview, &CPokerTablePreviewWidget::signal_SeatClicked, this,
                    &CPlayerWaitingListViewController::signal_SeatClicked);
        }
        PanelLayoutOf(m_pTableFrame)->addWidget(m_pPreview);
    } else if (m_pPreview) {
        delete m_pPreview;
        m_pPreview = nullptr;
    }
}

// Tries the labels and buttons first, then the tab pages, then the base class. A known name whose
// widget the current form lacks leaves pTarget null and so ends up in the base class too.
void CPlayerWaitingListViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    QWidget* pTarget = nullptr;
    if (identifier == QLatin1String("LB_Tablename"))
        pTarget = m_pTablename;
    else if (identifier == QLatin1String("LB_Tablename_2"))
        pTarget = m_pTablename2;
    else if (identifier == QLatin1String("LB_Tablename_3"))
        pTarget = m_pTablename3;
    else if (identifier == QLatin1String("LB_Players"))
        pTarget = m_pPlayers;
    else if (identifier == QLatin1String("LB_Waiting"))
        pTarget = m_pWaiting;
    else if (identifier == QLatin1String("PB_WaitingList"))
        pTarget = m_pWaitingList;
    else if (identifier == QLatin1String("PB_Open"))
        pTarget = m_pOpen;
    if (pTarget) {
        SetProperty(pTarget, name, value);
        return;
    }
    QWidget* pPage = nullptr;
    if (identifier == QLatin1String("TAB_PlayerList"))
        pPage = m_pTabPlayerList;
    else if (identifier == QLatin1String("TAB_WaitingList"))
        pPage = m_pTabWaitingList;
    else if (identifier == QLatin1String("TAB_TableView"))
        pPage = m_pTabTableView;
    // Tab names end here even when their page is missing or unknown. An index of -1 means there is
    // no tab to rename, and "title" is the one property handled.
    if (pPage || identifier.startsWith(QLatin1String("TAB_"))) {
        const int index = pPage && m_pTabs ? m_pTabs->indexOf(pPage) : -1;
        if (index >= 0 && qstrcmp(name, "title") == 0)
            m_pTabs->setTabText(index, value.toString());
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}

void CPlayerWaitingListViewController::slot_SetListViewModel(const QString& identifier, CListModel* model)
{
    CTableView* pView = nullptr;
    if (identifier == QLatin1String("PlayerList"))
        pView = m_pPlayerView;
    else if (identifier == QLatin1String("WaitingList"))
        pView = m_pWaitingView;
    else {
        CUiViewController::slot_SetListViewModel(identifier, model);
        return;
    }
    // A null model is ignored, so the view keeps the model it has.
    if (!pView || !model)
        return;
    if (CDynamicWidget* pWidget = GetDynamicWidget()) {
        // The model gets the current style before the view shows it, then follows later changes.
        // The connection is unique because the same model may be set again.
        model->slot_CssChanged(pWidget->GetCurrentCss());
        connect(pWidget, &CDynamicWidget::signal_CssChanged, model, &CListModel::slot_CssChanged,
                Qt::UniqueConnection);
    }
    if (pView->model() != model)
        pView->setModel(model);
}
