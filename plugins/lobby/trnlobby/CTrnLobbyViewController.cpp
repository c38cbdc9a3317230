/*
 * Binds a tournament lobby form to the controller, so that commands addressed by widget name reach
 * the right widget. SetWidget takes a form, fills the name table m_hWidgets through LookUp, then
 * places the lists, web views and tab bar, which are built in code rather than found in the form.
 * After that slot_SetProperty picks a route for a name from TrnDispatch, and slot_SetListViewModel
 * joins a model to its view, through a sorting proxy for the players and the tables. Commands,
 * models and columns that are not handled here go on to CUiViewController. The list views must
 * exist before their models arrive, so a form has to be set first.
 */
#include "CTrnLobbyViewController.h"

#include "CBrands.h"
#include "CDynamicWidget.h"
#include "CListModel.h"
#include "CSortListModel.h"
#include "CTableView.h"
#include "CTitleBar.h"
#include "CWebView.h"
#include "CWidgetPlaceLog.h"
#include "LobbyForms.h"
#include "Pathes.h"
#include "Themes.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace {
// The names the view looks up, in the order it does.
const char* const TrnLabelNames[] = {
    "LB_Entrants", "LB_Rebuys", "LB_Addons", "LB_NowInThePot", "LB_PrizePoolMoney", "LB_Welcome",
    "LB_TournamentLobby", "LB_TournamentLobbyHeader", "LB_TournamentInfoHeader", "LB_TournamentStatusHeader",
    "LB_PlayersTablesHeader", "LB_TournamentName", "LB_GameType", "LB_BuyIn", "LB_StartingTime",
    "LB_RegistrationTime", "LB_TournamentStatus", "LB_TournamentStatus2", "LB_PrizepoolHeader",
    "LB_NextBreakHeader", "LB_NextBreakValue", "LB_BlindClockHeader", "LB_BlindClockValue",
    "LB_CurrentBlindsHeader", "LB_CurrentBlindsValue", "LB_EntrantsHeader", "LB_EntrantsValue",
    "LB_CurrentPlayersHeader", "LB_CurrentPlayersValue", "LB_StacksHeader", "LB_LargestStackHeader",
    "LB_LargestStackValue", "LB_AverageStackHeader", "LB_AverageStackValue", "LB_SmallestStackHeader",
    "LB_SmallestStackValue", "LB_RebuysHeader", "LB_RebuysValue", "LB_AddonsHeader", "LB_AddonsValue", "LB_Clock",
    "LB_Logo"};
// Used in three places: TrnDispatch makes these names plain targets, and SetWidget looks them up
// and then connects their clicks. A button added here needs no further wiring in those places.
const char* const TrnButtonNames[] = {"PB_MainLobby", "PB_Close", "PB_Detach", "PB_Register", "PB_TournamentMoreInfo",
                                      "PB_WatchTable", "PB_PlayerInfo", "PB_PrizeInfo", "PB_OpenTrnLobby"};
// An entry here is both looked up by SetWidget and accepted by slot_SetProperty. The prefix
// matters, since LookUp picks the kind of widget to search for from it.
const char* const TrnStatusNames[] = {
    // Row 1.
    "LB_PlayersHeader", "LB_TrnStartsHeader", "LB_TrnStartsValue", "LB_TablesHeader", "LB_TablePlayersHeader",
    "LB_RunningHeader", "LB_RunningValue", "LB_StartsInHeader", "LB_StartsInValue", "LB_RegisterEndsHeader",
    "LB_RegisterEndsValue", "LB_RegisterStartsHeader", "LB_RegisterStartsValue", "LB_NextBreakInHeader",
    "LB_NextBreakInValue", "LB_AddonEndsHeader", "LB_AddonEndsValue", "LB_PlayersRemainingHeader",
    "LB_RegisteredPlayers", "LB_RegisteredPlayersHeader", "LB_RegisteredPlayers2", "LB_MaxPlayers",
    "LB_BlindLevelsHeader", "LB_CurrentLevelHeader", "LB_CurrentLevelValue", "LB_NextLevelInHeader",
    "LB_NextLevelInValue", "LB_CurrentAntesValue", "LB_NextBlindsHeader", "LB_NextBlindsValue",
    "LB_NextAntesValue", "LB_AnteHeader", "LB_AnteHeader2", "LB_CurrentBlindsSeperator", "LB_NextBlindsSeperator",
    "LB_AddonCostHeader", "LB_AddonCostValue", "LB_RebuyCostHeader", "LB_RebuyCostValue", "LB_SeatCountHeader",
    "LB_SeatCountValue", "LB_LateRegLimitHeader", "LB_LateRegLimitValue", "LB_StartingStackHeader",
    "LB_StartingStackValue",
    // Row 2.
    "F_Running", "F_StartsIn", "F_RegisterEnds", "F_RegisterStarts", "F_NextBreakIn", "F_RemainingPlayers",
    "F_PlayersRegistered", "F_AddonEnds",
    // Row 3.
    "F_TournOver", "LB_TournOver", "F_TournCanceled", "LB_TournCanceled", "F_Winner", "F_BlindLevelsOuter",
    "F_CountDowns", "F_StacksOuter",
    // Row 4.
    "LB_WinnerHeader", "LB_WinnerValue", "LB_WinnerMaxPlayers", "LB_WinnerRegPlayers", "LB_WinnerTotalTimeHeader",
    "LB_WinnerTotalTimeValue",
    // Row 5.
    "F_TrnName", "LB_TrnNameHeader", "LB_TrnNameValue", "F_TrnInfo", "LB_TrnInfoName", "LB_TrnInfoPrizePoolHeader",
    "LB_TrnInfoPrizePoolValue"};
const char* const TrnInfoNames[] = {"LB_MinPlayerHeader", "LB_MinPlayerValue", "LB_GameTypeHeader",
                                    "LB_GameTypeValue",   "LB_LimitTypeHeader", "LB_LimitTypeValue",
                                    "LB_BuyinHeader",     "LB_BuyinValue",      "F_Loading",
                                    "LB_Loading",         "F_Main"};
// Texts that come from the server or from players: never markup.
const char* const TrnPlainNames[] = {"LB_TournamentName", "LB_TournamentLobbyHeader", "LB_TrnNameValue",
                                     "LB_TrnInfoName", "LB_WinnerValue", "LB_Welcome"};

// Names whose commands the view takes, and how; built once.
const QHash<QString, CTrnLobbyViewController::ETarget>& TrnDispatch()
{
    // The table depends on its order of building: the arrays go in first as plain, then three
    // names are taken out, then the special targets go in. A name missing from the finished table
    // is not an error; slot_SetProperty hands it to the base class.
    static const QHash<QString, CTrnLobbyViewController::ETarget> dispatch = [] {
        using V = CTrnLobbyViewController;
        QHash<QString, V::ETarget> d;
        auto plain = [&d](const char* const* names, size_t count) {
            for (size_t i = 0; i < count; ++i)
                d.insert(QLatin1String(names[i]), V::T_Plain);
        };
        plain(TrnLabelNames, sizeof TrnLabelNames / sizeof *TrnLabelNames);
        plain(TrnButtonNames, sizeof TrnButtonNames / sizeof *TrnButtonNames);
        plain(TrnStatusNames, sizeof TrnStatusNames / sizeof *TrnStatusNames);
        plain(TrnInfoNames, sizeof TrnInfoNames / sizeof *TrnInfoNames);
        // This name is in none of the arrays, so it is entered here and looked up on its own in
        // SetWidget.
        d.insert(QStringLiteral("F_Register"), V::T_Plain);
        // Reached only through their partners, or not at all.
        for (const char* name : {"LB_TournamentStatus2", "LB_RegisteredPlayers2", "LB_Logo"})
            d.remove(QLatin1String(name));
        // QHash::insert replaces the value of an existing key, so this turns the plain entry made
        // from the array into a paired one. The same holds for LB_RegisteredPlayers below. Placed
        // before the array loops, both would end up plain again and their twins would get no
        // updates.
        d.insert(QStringLiteral("LB_TournamentStatus"), V::T_Paired);
        d.insert(QStringLiteral("LB_RegisteredPlayers"), V::T_Paired);
        // The page names map to a tab widget's page, not to the page's own properties:
        // T_PlayerPage means m_pPlayerListTab and T_InfoPage means m_pTrnInfoTable.
        d.insert(QStringLiteral("TAB_AllPlayers"), V::T_PlayerPage);
        d.insert(QStringLiteral("TAB_TablePlayers"), V::T_PlayerPage);
        d.insert(QStringLiteral("TAB_Info"), V::T_InfoPage);
        d.insert(QStringLiteral("TAB_Prizes"), V::T_InfoPage);
        d.insert(QStringLiteral("TAB_Levels"), V::T_InfoPage);
        d.insert(QStringLiteral("TB_TrnTabs"), V::T_TrnTabs);
        d.insert(QStringLiteral("TW_TrnInfoTable"), V::T_InfoTable);
        d.insert(QStringLiteral("WV_Prizes"), V::T_WebView);
        d.insert(QStringLiteral("WV_Levels"), V::T_WebView);
        return d;
    }();
    return dispatch;
}

// A host without a layout gets one before anything is added to it.
QLayout* TrnLayoutOf(QWidget* host)
{
    // A layout constructed with the host as parent installs itself on it, so host->layout() below
    // returns the new one. Zero spacing and margins let the added widget fill the host. A layout
    // that the form brings along is used as it is.
    if (!host->layout()) {
        auto* pLayout = new QVBoxLayout(host);
        pLayout->setSpacing(0);
        pLayout->setContentsMargins(0, 0, 0, 0);
    }
    return host->layout();
}
} // namespace

// The small flag picks the widget name here and decides in Init whether a custom window is set up;
// the form path is the same for both variants.
CTrnLobbyViewController::CTrnLobbyViewController(QObject* parent, bool small)
    : CUiViewController(parent, nullptr, Qt::WindowFlags(), Qt::NonModal), m_bSmall(small)
{
    LobbyForms::Init();
    CreateWidget(Themes::General(),
                 small ? QStringLiteral("lobbytournamentinside") : QStringLiteral("lobbytournament"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/lobbytournament.ui"), false));
    // Starts without a form: the names are entered with null, and no list view, web view or tab
    // bar is made until SetWidget gets a form that has their hosts.
    SetWidget(nullptr);
}

CTrnLobbyViewController::~CTrnLobbyViewController()
{
    // The views let go of their models first. The sorting proxies are children of this controller
    // and die later, in the QObject destructor, while a view inside a form may outlive it.
    for (CTableView* pView : {m_pPlayersView.data(), m_pTablePlayersView.data(), m_pTablesView.data()}) {
        if (pView)
            pView->setModel(nullptr);
    }
    // Views kept outside any form are ours.
    for (QWidget* pWidget : {static_cast<QWidget*>(m_pPlayersView.data()), static_cast<QWidget*>(m_pTablesView.data()),
                             static_cast<QWidget*>(m_pTablePlayersView.data())}) {
        // A view with a parent belongs to that parent and is deleted with it; deleting it here as
        // well would take it out of a form that may still be in use. The pointers are null for
        // views that are already gone.
        if (pWidget && !pWidget->parent())
            delete pWidget;
    }
}

bool CTrnLobbyViewController::Init()
{
    // The base set-up runs before the custom window is requested. Its result is not looked at:
    // this method returns true in either case.
    CUiViewController::Init();
    if (!m_bSmall)
        UseCustomWindow(new CTitleBar(Themes::General(), QString()), QString(), nullptr, false);
    return true;
}

// Widgets made in code are not in m_hWidgets, so their names are answered from the members first.
// The result is null for an unknown name and for a widget the current form lacks, so callers must
// check it.
QWidget* CTrnLobbyViewController::Widget(const QString& name) const
{
    if (name == QLatin1String("TB_TrnTabs"))
        return m_pTrnTabs;
    if (name == QLatin1String("WV_Prizes"))
        return m_pPrizes;
    if (name == QLatin1String("WV_Levels"))
        return m_pLevels;
    if (name == QLatin1String("TV_TournamentPlayers"))
        return m_pPlayersView;
    if (name == QLatin1String("TV_TournamentTables"))
        return m_pTablesView;
    if (name == QLatin1String("TV_TournamentTablePlayers"))
        return m_pTablePlayersView;
    return m_hWidgets.value(name);
}

// Chooses the getter by prefix: LB_BuyIn goes to GetLabel, while TAB_Info and W_TournamentTables
// match no prefix and go to GetWidget. With a null form nothing is searched.
void CTrnLobbyViewController::LookUp(QWidget* form, const QString& name)
{
    QWidget* pFound = nullptr;
    if (form) {
        if (name.startsWith(QLatin1String("LB_")))
            pFound = GetLabel(form, name);
        else if (name.startsWith(QLatin1String("F_")))
            pFound = GetFrame(form, name);
        else if (name.startsWith(QLatin1String("PB_")))
            pFound = GetPushButton(form, name);
        else if (name.startsWith(QLatin1String("TW_")))
            pFound = GetTabWidget(form, name);
        else
            pFound = GetWidget(form, name);
    }
    // The result is stored even when it is null, so a name absent from this form cannot keep a
    // widget of an earlier one.
    m_hWidgets.insert(name, pFound);
}

// Can run again with another form, or with null to let go of the present one. Lookups come before
// the code that reads their results from m_hWidgets, and that order has to stay when steps are
// added.
void CTrnLobbyViewController::SetWidget(QWidget* form)
{
    m_hWidgets.clear();
    for (const char* name : {"TW_PlayerListTab", "TAB_AllPlayers", "TAB_TablePlayers"})
        LookUp(form, QLatin1String(name));
    m_pPlayerListTab = qobject_cast<QTabWidget*>(m_hWidgets.value(QStringLiteral("TW_PlayerListTab")).data());
    for (const char* name : TrnLabelNames)
        LookUp(form, QLatin1String(name));
    if (auto* pLogo = qobject_cast<QLabel*>(m_hWidgets.value(QStringLiteral("LB_Logo")).data()))
        pLogo->setPixmap(CBrands::GetInstance()->GetLogoTournamentLobby(1.0, 1.0));
    for (const char* name : TrnPlainNames) {
        if (auto* pLabel = qobject_cast<QLabel*>(m_hWidgets.value(QLatin1String(name)).data()))
            pLabel->setTextFormat(Qt::PlainText);
    }
    for (const char* name : TrnButtonNames)
        LookUp(form, QLatin1String(name));
    LookUp(form, QStringLiteral("F_Register"));

    // The width lists have three, four and three entries, and each adds up to 100. The last
    // argument makes the first two lists sortable; the table players list is not, and it gets no
    // proxy in slot_SetListViewModel either.
    PlaceList(form, "W_TournamentPlayers", m_pPlayersView, "TV_TournamentPlayers", "35,30,35", true);
    PlaceList(form, "W_TournamentTables", m_pTablesView, "TV_TournamentTables", "15,15,35,35", true);
    PlaceList(form, "W_TournamentTablePlayers", m_pTablePlayersView, "TV_TournamentTablePlayers", "20,40,40", false);

    for (const char* name : TrnButtonNames) {
        if (auto* pButton = qobject_cast<QPushButton*>(m_hWidgets.value(QLatin1String(name)).data())) {
            // With Qt::UniqueConnection a second call for the same button adds no second
            // connection, so one click still gives one call of the slot.
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
            CWidgetPlaceLog::Watch(pButton, QLatin1String(name));
        }
    }

    for (const char* name : TrnStatusNames)
        LookUp(form, QLatin1String(name));
    LookUp(form, QStringLiteral("TW_TrnInfoTable"));
    m_pTrnInfoTable = qobject_cast<QTabWidget*>(m_hWidgets.value(QStringLiteral("TW_TrnInfoTable")).data());
    if (m_pTrnInfoTable)
        connect(m_pTrnInfoTable, &QTabWidget::currentChanged, this, &CUiViewController::slot_TabWidgetIndexChanged,
                Qt::UniqueConnection);
    LookUp(form, QStringLiteral("TAB_Info"));
    PlaceWebView(form, "TAB_Prizes", m_pPrizes, "WV_Prizes");
    PlaceWebView(form, "TAB_Levels", m_pLevels, "WV_Levels");
    for (const char* name : TrnInfoNames)
        LookUp(form, QLatin1String(name));

    // Reset before the early return, so that a form without F_TrnTabs leaves slot_SetProperty and
    // Widget with null instead of a bar from an earlier form.
    m_pTrnTabs = nullptr;
    QFrame* pTabsFrame = form ? GetFrame(form, QStringLiteral("F_TrnTabs")) : nullptr;
    if (!pTabsFrame)
        return;
    auto* pTabs = new QTabBar(nullptr);
    pTabs->setObjectName(QStringLiteral("TB_TrnTabs"));
    pTabs->setContextMenuPolicy(Qt::NoContextMenu);
    pTabs->setDrawBase(false);
    TrnLayoutOf(pTabsFrame)->addWidget(pTabs);
    m_pTrnTabs = pTabs;
    // The bar has just been created, so these connections cannot double and need no
    // Qt::UniqueConnection.
    connect(pTabs, &QTabBar::currentChanged, this, &CUiViewController::slot_TabWidgetIndexChanged);
    connect(pTabs, &QTabBar::tabCloseRequested, this, &CTrnLobbyViewController::signal_TabCloseRequested);
}

// Puts a list view into its container on the form, making the view if there is none. An existing
// view moves to the new container with its model, sorting and connections, unlike the web views,
// which PlaceWebView makes anew. The view parameter is a reference to the member itself, so
// changes to it here change the controller's state.
void CTrnLobbyViewController::PlaceList(QWidget* form, const char* container, QPointer<CTableView>& view,
                                        const char* name, const char* widths, bool sortable)
{
    LookUp(form, QLatin1String(container));
    QWidget* pHost = m_hWidgets.value(QLatin1String(container));
    if (!pHost) {
        if (view) {
            // The model is detached at once because deleteLater only deletes when control is back
            // in the event loop; until then the view would still follow its model.
            view->setModel(nullptr);
            view->deleteLater();
        }
        view = nullptr;
        return;
    }
    if (!view) {
        view = new CTableView(QLatin1String(name), QLatin1String(widths), true, QString(), sortable, nullptr);
        CTableView* pView = view;
        // The member was assigned through the reference just above, so comparing with the members
        // tells which list is being built. The table players view matches neither branch, and its
        // clicks are not passed on here.
        if (pView == m_pPlayersView) {
            connect(pView->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
                    &CUiViewController::slot_SortingColumnChanged);
            connect(pView, &CTableView::signal_TableViewClicked, this, &CUiViewController::signal_TableViewClicked);
            // Connected after slot_SortingColumnChanged on the same signal. Qt calls directly
            // connected slots in the order of connection, so the scroll comes after that slot has
            // run.
            connect(pView->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
                    &CTrnLobbyViewController::slot_ScrollToSelection);
        } else if (pView == m_pTablesView) {
            connect(pView, &CTableView::signal_TableViewClicked, this, &CUiViewController::signal_TableViewClicked);
            connect(pView, &CTableView::signal_TableViewDoubleClicked, this,
                    &CUiViewController::signal_TableViewDoubleClicked);
        }
    }
    // Adding the view to the layout also makes the container its parent, so from here on the form
    // owns it and the destructor leaves it alone.
    TrnLayoutOf(pHost)->addWidget(view);
}

// Replaces the web view on each call, even for the same page. If the form lacks the page, the old
// view is still dropped and the member stays null.
void CTrnLobbyViewController::PlaceWebView(QWidget* form, const char* page, QPointer<CWebView>& view,
                                           const char* name)
{
    LookUp(form, QLatin1String(page));
    if (view)
        view->deleteLater();
    view = nullptr;
    QWidget* pPage = m_hWidgets.value(QLatin1String(page));
    if (!pPage)
        return;
    view = new CWebView(nullptr);
    view->setObjectName(QLatin1String(name));
    TrnLayoutOf(pPage)->addWidget(view);
}

// Routes a property by the widget's name. The property name is mostly passed through, but a few
// are commands of this view: "title" for pages, "tabs" for the tab bar and "removetab" for the
// info table.
void CTrnLobbyViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    const auto it = TrnDispatch().constFind(identifier);
    if (it == TrnDispatch().cend()) {
        CUiViewController::slot_SetProperty(identifier, name, value);
        return;
    }
    const bool title = qstrcmp(name, "title") == 0;
    switch (it.value()) {
    case T_Plain:
        SetProperty(m_hWidgets.value(identifier), name, value);
        // The check that clicks the buttons on the screen reads what they say.
        if (qstrcmp(name, "text") == 0 && CWidgetPlaceLog::Enabled()) {
            if (auto* pButton = qobject_cast<QPushButton*>(m_hWidgets.value(identifier).data()))
                CWidgetPlaceLog::Note(QStringLiteral("%1 says \"%2\" in \"%3\"")
                                          .arg(identifier, pButton->text(), pButton->window()->windowTitle()));
        }
        return;
    // One command sets two widgets: LB_TournamentStatus also sets LB_TournamentStatus2, by adding
    // a 2 to the name. The twins are not in the dispatch table, so they follow their partner here.
    case T_Paired:
        SetProperty(m_hWidgets.value(identifier), name, value);
        SetProperty(m_hWidgets.value(identifier + QLatin1Char('2')), name, value);
        return;
    case T_PlayerPage:
    case T_InfoPage: {
        QTabWidget* pTabs = it.value() == T_PlayerPage ? m_pPlayerListTab.data() : m_pTrnInfoTable.data();
        QWidget* pPage = m_hWidgets.value(identifier);
        // QTabWidget::removeTab does not delete the page, so m_hWidgets can still hold one that
        // "removetab" took out. indexOf then gives -1 and the title is dropped. Properties other
        // than "title" are ignored for pages.
        const int index = pTabs && pPage ? pTabs->indexOf(pPage) : -1;
        if (title && index >= 0)
            pTabs->setTabText(index, value.toString());
        return;
    }
    case T_TrnTabs:
        if (m_pTrnTabs) {
            // Without the blocker, adding, removing or selecting a tab would emit currentChanged
            // and reach slot_TabWidgetIndexChanged as if the user had switched tabs.
            const QSignalBlocker blocker(m_pTrnTabs);
            if (qstrcmp(name, "tabs") == 0) {
                // Every tournament reply sends the captions: the bar lays
                // itself out anew on each tab added, removed or renamed, so
                // only what differs changes.
                const QStringList captions = value.toStringList();
                // Surplus tabs go from the end, so the remaining ones keep their positions. Going
                // from A, B, C to A, X removes index 2, leaves index 0 alone and renames index 1;
                // an empty list removes all tabs.
                while (m_pTrnTabs->count() > captions.size())
                    m_pTrnTabs->removeTab(m_pTrnTabs->count() - 1);
                for (int i = 0; i < captions.size(); ++i) {
                    if (i >= m_pTrnTabs->count())
                        m_pTrnTabs->addTab(captions.at(i));
                    else if (m_pTrnTabs->tabText(i) != captions.at(i))
                        m_pTrnTabs->setTabText(i, captions.at(i));
                }
            } else {
                m_pTrnTabs->setProperty(name, value);
            }
        }
        return;
    case T_InfoTable:
        if (m_pTrnInfoTable) {
            // Blocks only the tab widget's own signals, so slot_TabWidgetIndexChanged is not
            // called. Its inner tab bar is a separate object and still switches the page shown.
            const QSignalBlocker blocker(m_pTrnInfoTable);
            if (qstrcmp(name, "removetab") == 0) {
                // The index is the present position, not a fixed page number. After removing 0 of
                // three tabs, the former tab 2 is at 1, so several removals are best sent from the
                // highest index down. An index out of range is ignored.
                const int index = value.toInt();
                if (index >= 0 && index < m_pTrnInfoTable->count())
                    m_pTrnInfoTable->removeTab(index);
            } else {
                m_pTrnInfoTable->setProperty(name, value);
            }
        }
        return;
    case T_WebView:
        // The value is turned into a QUrl whatever the property name is, so these two names only
        // suit properties that take a URL.
        SetProperty(identifier == QLatin1String("WV_Prizes") ? m_pPrizes.data() : m_pLevels.data(), name,
                    QVariant(QUrl(value.toString())));
        return;
    }
}

// Hands over the current style at once, since the signal only tells of later changes. The
// connection is unique because slot_SetListViewModel binds again when it gets the same model
// twice. Without a dynamic widget the model is left as it is.
void CTrnLobbyViewController::BindStyle(CListModel* model)
{
    CDynamicWidget* pWidget = GetDynamicWidget();
    if (!pWidget)
        return;
    model->slot_CssChanged(pWidget->GetCurrentCss());
    connect(pWidget, &CDynamicWidget::signal_CssChanged, model, &CListModel::slot_CssChanged, Qt::UniqueConnection);
}

// Each of the three branches needs both a model and its view; a null model, or a list the form
// does not have, falls through to the base class. The identifiers are model names such as
// TournamentPlayers, not the TV_ names of the views.
void CTrnLobbyViewController::slot_SetListViewModel(const QString& identifier, CListModel* model)
{
    if (model && identifier == QLatin1String("TournamentPlayers") && m_pPlayersView) {
        m_pPlayersModel = model;
        BindStyle(model);
        connect(model, &QAbstractItemModel::rowsInserted, this, &CTrnLobbyViewController::slot_ScrollToSelection,
                Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &CTrnLobbyViewController::slot_ScrollToSelection,
                Qt::UniqueConnection);
        connect(model, &CListModel::signal_LoadingListChanged, this, &CTrnLobbyViewController::slot_ScrollToSelection,
                Qt::UniqueConnection);
        connect(model, &CListModel::signal_HideColumn, this,
                &CTrnLobbyViewController::slot_TournamentPlayersHideColumn, Qt::UniqueConnection);
        connect(model, &CListModel::signal_ShowColumn, this,
                &CTrnLobbyViewController::slot_TournamentPlayersShowColumn, Qt::UniqueConnection);
        // The same model again keeps its proxy: sorting and selection stay.
        if (m_pPlayersSortModel && m_pPlayersSortModel->sourceModel() == model)
            return;
        // The view still uses the old proxy at this point. deleteLater keeps that proxy alive
        // until the view has been given the new one below.
        if (m_pPlayersSortModel)
            m_pPlayersSortModel->deleteLater();
        m_pPlayersSortModel = new CSortListModel(model, this);
        m_pPlayersSortModel->setObjectName(model->objectName());
        m_pPlayersView->setModel(m_pPlayersSortModel);
        return;
    }
    if (model && identifier == QLatin1String("TournamentTables") && m_pTablesView) {
        m_pTablesModel = model;
        BindStyle(model);
        if (m_pTablesSortModel && m_pTablesSortModel->sourceModel() == model)
            return;
        if (m_pTablesSortModel)
            m_pTablesSortModel->deleteLater();
        m_pTablesSortModel = new CSortListModel(model, this);
        // Only a new proxy gets this starting order, by column 0 ascending. The same model sent
        // again returns above, so an order the user has chosen is not reset.
        m_pTablesSortModel->sort(0, Qt::AscendingOrder);
        // The header's arrow says so, not the header's own first order.
        m_pTablesView->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
        m_pTablesSortModel->setObjectName(model->objectName());
        m_pTablesView->setModel(m_pTablesSortModel);
        return;
    }
    if (model && identifier == QLatin1String("TrnTablePlayers") && m_pTablePlayersView) {
        m_pTablePlayersModel = model;
        BindStyle(model);
        // This list shows the model directly, so rows in the view and the model are the same;
        // slot_SelectTablePlayer relies on that. Setting a new model gives a view a new selection
        // model, so an unchanged one is not set again.
        if (m_pTablePlayersView->model() != model)
            m_pTablePlayersView->setModel(model);
        return;
    }
    CUiViewController::slot_SetListViewModel(identifier, model);
}

// Sorts the players by command. The header shows the order and the proxy applies it, so both are
// set. The direct call to sort also covers a header that already stands at this column and order,
// and so has no change to report.
void CTrnLobbyViewController::slot_SetSortingColumn(QString identifier, int col, Qt::SortOrder order)
{
    if (identifier != QLatin1String("TV_TournamentPlayers")) {
        CUiViewController::slot_SetSortingColumn(identifier, col, order);
        return;
    }
    if (m_pPlayersView)
        m_pPlayersView->horizontalHeader()->setSortIndicator(col, order);
    if (m_pPlayersSortModel)
        m_pPlayersSortModel->sort(col, order);
}

void CTrnLobbyViewController::slot_ScrollToSelection()
{
    // Rows of a transfer come one by one; the list scrolls once, at its end.
    if (m_pPlayersModel && m_pPlayersModel->IsLoadingList())
        return;
    // A view has no selection model until a model has been set, and the header's signals can come
    // before that.
    if (!m_pPlayersView || !m_pPlayersView->selectionModel())
        return;
    // selectedRows gives only rows that are selected in full, as indexes of column 0. They come
    // from the view's own model, the proxy, so scrollTo can use them without mapping. With several
    // rows selected, the first in the list is centred.
    const QModelIndexList rows = m_pPlayersView->selectionModel()->selectedRows(0);
    if (!rows.isEmpty())
        m_pPlayersView->scrollTo(rows.first(), QAbstractItemView::PositionAtCenter);
}

void CTrnLobbyViewController::ShowPlayersColumn(int col, bool show)
{
    if (!m_pPlayersView)
        return;
    QHeaderView* pHeader = m_pPlayersView->horizontalHeader();
    // setSectionResizeMode needs an existing section, so the range is checked: with three columns,
    // 0 to 2 pass and 3 or -1 skip the call. The header has no sections before a model is set.
    if (col >= 0 && col < pHeader->count())
        pHeader->setSectionResizeMode(col, QHeaderView::Fixed);
    m_pPlayersView->setColumnHidden(col, !show);
    // Comes last, so that the column's new hidden state is already in place when the view
    // recalculates.
    m_pPlayersView->Recalculate();
}

void CTrnLobbyViewController::slot_TournamentPlayersHideColumn(int col)
{
    ShowPlayersColumn(col, false);
}

void CTrnLobbyViewController::slot_TournamentPlayersShowColumn(int col)
{
    ShowPlayersColumn(col, true);
}

// Selects the row of a table given by an index of the source model or of the proxy. An invalid
// index clears the selection.
void CTrnLobbyViewController::slot_SelectTable(const QModelIndex& index)
{
    if (!m_pTablesView)
        return;
    if (!index.isValid()) {
        m_pTablesView->clearSelection();
        return;
    }
    // The index is the model's; the view shows it sorted.
    QModelIndex shown = index;
    // Only source indexes are mapped. With five tables sorted in reverse, source row 0 is shown at
    // row 4, and using the row unmapped would select another table. An index of the proxy already
    // has the shown row. If the proxy has no row for the index, mapping gives an invalid one and
    // the selection is cleared.
    if (m_pTablesSortModel && index.model() == m_pTablesSortModel->sourceModel())
        shown = m_pTablesSortModel->mapFromSource(index);
    if (shown.isValid())
        m_pTablesView->selectRow(shown.row());
    else
        m_pTablesView->clearSelection();
}

// Uses the row of the index as it is, which is right only while the view has no proxy. If this
// list is ever sorted, the index must be mapped as in slot_SelectTable.
void CTrnLobbyViewController::slot_SelectTablePlayer(const QModelIndex& index)
{
    if (!m_pTablePlayersView)
        return;
    if (!index.isValid())
        m_pTablePlayersView->clearSelection();
    else
        m_pTablePlayersView->selectRow(index.row());
}
