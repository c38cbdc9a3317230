/*
 * Binds the "gameselection" form to the parts shown in it: button rows, list table, web page,
 * money switch and filter panel. SetWidget looks the frames up anew for each form and moves its
 * own parts into them, making those that do not exist. slot_SetListViewModel and
 * slot_SetWebViewURL take turns showing the list frame and the web frame. The filter panel may
 * come later than the form, so KeepFilterCall stores calls until MakeFilter replays them.
 * m_strSortKey ties the header's sorting to one list and must change before the header does, since
 * a header change is stored under it.
 */
#include "CGameSelectionViewController.h"

#include "CCasinoInfo.h"
#include "CDynamicWidget.h"
#include "CFilterDialogController.h"
#include "CFilterModel.h"
#include "CListModel.h"
#include "COrWidget.h"
#include "CSortListModel.h"
#include "TableView.h"
#include "CTableView.h"
#include "CWidgetPlaceLog.h"
#include "CWebSessionHandler.h"
#include "CWebView.h"
#include "LobbyLog.h"
#include "Pathes.h"
#include "Themes.h"
#include "WindowPaintHold.h"

#include <QLayout>
#include <QPushButton>
#include <QSignalMapper>
#include <QUrl>

#include <utility>

// Stands outside the namespace below because Q_INIT_RESOURCE cannot be used inside one.
static void InitGameSelectionForm()
{
    Q_INIT_RESOURCE(salvix_forms);
}

namespace {
// One list the table can show: `name` is matched with the identifier given to
// slot_SetListViewModel, `storageKey` files its sorting and table settings, and `weights` holds
// one comma-separated entry per column.
struct SListForm
{
    const char* name;
    const char* storageKey;
    const char* weights;
};

// Column widths by list: a -1 gives the column no share (the table list's
// hidden columns). The table and tournament lists' are the pixels their
// titles (beside a sort arrow) and the room's longest texts take at the
// lobby's own size.
const SListForm ListForms[] = {
    {"TableListStandard", "LobbyTable", "136,34,-1,96,-1,51,83,82,87,88,88"},
    {"TableListMixed", "LobbyTableM", "18,5,8,11,-1,8,9,8,9,9,10"},
    {"TournamentList", "LobbyTrn", "173,108,39,143,123,70,141"},
    {"SNGList", "LobbySNG", "25,7,17,16,12,23"},
};

// The number behind a prefix ("PB_GameType" + "3"), 0 when there is none.
int GameSelectionButtonNumber(const QString& identifier, int prefixLength)
{
    bool ok = false;
    // "PB_GameType12" with a prefix of 11 gives 12. An empty or non-numeric rest gives 0, which no
    // button has, as their numbers start at 1.
    const int n = identifier.mid(prefixLength).toInt(&ok, 10);
    return ok ? n : 0;
}

// Accepts null for both, so callers need not check for a missing frame or part. Adding a widget to
// an installed layout also makes it a child of the host, which is how a kept part moves to a new
// form.
void AddToLayout(QWidget* host, QWidget* widget)
{
    if (host && widget && host->layout())
        host->layout()->addWidget(widget);
}
} // namespace

CGameSelectionViewController::CGameSelectionViewController(QObject* parent, bool showFilterOpenClose, QWidget* host)
    : CUiViewController(parent, host), m_bShowFilterOpenClose(showFilterOpenClose)
{
    InitGameSelectionForm();
    using C = CFilterDialogController;
    // These five connections only feed the store for the waiting panel. MakeFilter connects the
    // panel itself to the same signals, and from then on KeepFilterCall ignores them.
    connect(this, &CGameSelectionViewController::signal_SetFilterType, this, [this](LobbyGameList::ListType type) {
        KeepFilterCall(EFilterCall::ListType, [type](C* pFilter) { pFilter->slot_SetListType(type); });
    });
    connect(this, &CGameSelectionViewController::signal_ShowFilterWindow, this, [this](bool visible) {
        KeepFilterCall(EFilterCall::Show, [visible](C* pFilter) { pFilter->slot_ShowWindow(visible); });
    });
    connect(this, &CGameSelectionViewController::signal_SetEnabledMoneyTypes, this,
            [this](const QList<GlobalDefines::MoneyType>& types) {
                KeepFilterCall(EFilterCall::MoneyTypes,
                               [types](C* pFilter) { pFilter->slot_SetEnabledMoneyTypes(types); });
            });
    connect(this, &CGameSelectionViewController::signal_SetMaxPlayers, this, [this](int count) {
        KeepFilterCall(EFilterCall::MaxPlayers, [count](C* pFilter) { pFilter->slot_SetMaxPlayers(count); });
    });
    connect(this, &CGameSelectionViewController::signal_SetStakes, this, [this](quint32 low, quint32 high) {
        KeepFilterCall(EFilterCall::Stakes, [low, high](C* pFilter) { pFilter->slot_SetStakes(low, high); });
    });
    CreateWidget(Themes::General(), QStringLiteral("gameselection"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/gameselection.ui")));
    // Without a form this does no more than look up the four frames and return; the parts are made
    // when a real form is passed.
    SetWidget(nullptr);
}

CGameSelectionViewController::~CGameSelectionViewController()
{
    // The table is made without a parent and may never have entered a form. If a form has already
    // deleted it, the pointer is null and this does nothing; otherwise the deletion also takes it
    // out of its parent.
    delete m_pTableView.data();
}

CTableView* CGameSelectionViewController::TableView() const
{
    return m_pTableView.data();
}

CSortListModel* CGameSelectionViewController::Proxy() const
{
    return m_pProxy.data();
}

CWebView* CGameSelectionViewController::WebView() const
{
    return m_pWebView.data();
}

COrWidget* CGameSelectionViewController::MoneySwitch() const
{
    return m_pMoneySwitch.data();
}

CFilterDialogController* CGameSelectionViewController::FilterDialog() const
{
    return m_pFilterDialog.data();
}

bool CGameSelectionViewController::Init()
{
    CUiViewController::Init();
    return true;
}

// May run again with another form. Each part is kept if it still exists, made if its pointer is
// null, and, apart from the web view, removed when the new form has no place for it.
void CGameSelectionViewController::SetWidget(QWidget* form)
{
    m_pLimitsFrame = GetFrame(form, QStringLiteral("F_Limits"));
    m_pGameTypeFrame = GetFrame(form, QStringLiteral("F_Gametype"));
    m_pListFrame = GetFrame(form, QStringLiteral("F_List"));
    m_pWebViewFrame = GetFrame(form, QStringLiteral("F_WebView"));
    // Leaves the existing parts and the button mappings as they are when there is no form.
    if (!form)
        return;

    // The view is a child of the form, so a deleted form can take it along; the null pointer then
    // leads to a new one here.
    if (!m_pWebView) {
        m_pWebView = new CWebView(form);
        m_pWebView->setObjectName(QStringLiteral("WV_WebView"));
    }
    AddToLayout(m_pWebViewFrame, m_pWebView);

    m_pListWidget = GetWidget(form, QStringLiteral("W_List"));
    if (m_pListWidget) {
        if (!m_pTableView) {
            m_pTableView = new CTableView(QStringLiteral("TV_List"), QString(), false, QString(), true, nullptr);
            // Qt calls these three in the order they are connected: the change is forwarded to the
            // controller, the selected row is brought back into sight, and the sorting is stored.
            connect(m_pTableView->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
                    &CUiViewController::slot_SortingColumnChanged);
            connect(m_pTableView->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
                    &CGameSelectionViewController::slot_ScrollToSelection);
            connect(m_pTableView->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
                    [this](int col, Qt::SortOrder order) {
                        // Reads m_strSortKey when the header changes, not when connected, so one
                        // connection serves whichever list is shown.
                        TableView::SetSortingColumn(m_strSortKey, col);
                        TableView::SetSortingOrder(m_strSortKey, order == Qt::DescendingOrder);
                    });
            connect(m_pTableView, &CTableView::signal_TableViewClicked, this,
                    &CUiViewController::signal_TableViewClicked);
            connect(m_pTableView, &CTableView::signal_TableViewDoubleClicked, this,
                    &CUiViewController::signal_TableViewDoubleClicked);
        }
        AddToLayout(m_pListWidget, m_pTableView);
    } else if (m_pTableView) {
        m_pTableView->deleteLater();
        m_pTableView.clear();
    }
    if (m_pTableView) {
        // A new form starts unsorted; the list keeps what it stored.
        m_strSortKey.clear();
        m_pTableView->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
        // Lets slot_SetListViewModel read the resize mode anew from the header.
        m_bResizeModeSaved = false;
    }

    // New mappers hold only this form's buttons; the old mappings and connections go with the old
    // objects.
    if (m_pGameTypeMapper)
        m_pGameTypeMapper->deleteLater();
    if (m_pFilterMapper)
        m_pFilterMapper->deleteLater();
    m_pGameTypeMapper = new QSignalMapper(this);
    m_pFilterMapper = new QSignalMapper(this);
    for (int n = 1; n <= GameTypeButtons; ++n) {
        // Names count from 1 and the ids sent out from 0: PB_GameType3 is kept at index 2 and
        // reports 2. A button the form lacks leaves a null entry.
        QPushButton* pButton = GetPushButton(form, QStringLiteral("PB_GameType") + QString::number(n));
        m_apGameTypeButtons[n - 1] = pButton;
        if (!pButton)
            continue;
        connect(pButton, &QPushButton::clicked, m_pGameTypeMapper.data(), QOverload<>::of(&QSignalMapper::map));
        m_pGameTypeMapper->setMapping(pButton, n - 1);
        CWidgetPlaceLog::Watch(pButton, pButton->objectName());
    }
    connect(m_pGameTypeMapper.data(), &QSignalMapper::mappedInt, this,
            &CGameSelectionViewController::signal_GameTypeButtonClicked);
    for (int n = 1; n <= FilterButtons; ++n) {
        QPushButton* pButton = GetPushButton(form, QStringLiteral("PB_GameFilter") + QString::number(n));
        m_apFilterButtons[n - 1] = pButton;
        if (!pButton)
            continue;
        connect(pButton, &QPushButton::clicked, m_pFilterMapper.data(), QOverload<>::of(&QSignalMapper::map));
        m_pFilterMapper->setMapping(pButton, n - 1);
        CWidgetPlaceLog::Watch(pButton, pButton->objectName());
    }
    connect(m_pFilterMapper.data(), &QSignalMapper::mappedInt, this,
            &CGameSelectionViewController::signal_GameFilterClicked);

    m_pMoneySwitchFrame = GetFrame(form, QStringLiteral("F_MoneySwitch"));
    if (m_pMoneySwitchFrame) {
        // Play money is the starting point: it stays when there is no casino information or the
        // room has play money only, and no switch is made then.
        bool value = true;
        const CCasinoInfo* pCasino = CCasinoInfo::GetInstance();
        if (pCasino && !pCasino->IsPlaymoneyOnly()) {
            if (!m_pMoneySwitch) {
                m_pMoneySwitch = new COrWidget;
                connect(m_pMoneySwitch.data(), &COrWidget::signal_ValueChanged, this,
                        &CGameSelectionViewController::slot_OrWidgetChanged);
            }
            value = false;
            // A new form starts on real money, and the switch shows it.
            m_pMoneySwitch->SetValue(false, false);
        }
        // Called directly so that the filter model gets its money types even where no switch
        // exists to report a value.
        slot_OrWidgetChanged(value);
        AddToLayout(m_pMoneySwitchFrame, m_pMoneySwitch);
        // Without a switch the frame would keep its styled width empty and
        // squeeze the game-type buttons.
        m_pMoneySwitchFrame->setVisible(!m_pMoneySwitch.isNull());
    } else if (m_pMoneySwitch) {
        m_pMoneySwitch->deleteLater();
        m_pMoneySwitch.clear();
    }

    m_pFilterFrame = GetFrame(form, QStringLiteral("F_Filter"));
    if (m_pFilterFrame) {
        // The panel is the costliest part of the lobby, which paints only
        // after the login window: made then, the login window shows sooner.
        if (!m_pFilterDialog && !m_bFilterWaiting) {
            // Set before the call is handed over, because MakeFilter clears it whenever it runs. A
            // second form arriving meanwhile finds it set and does not schedule another panel.
            m_bFilterWaiting = true;
            // Read now, since the hold is over by the time the function runs and MakeFilter could
            // no longer tell that there had been one.
            const bool holding = WindowPaintHold::IsHolding();
            WindowPaintHold::AfterHold(this, [this, holding] { MakeFilter(holding); });
        } else if (m_pFilterDialog) {
            // An existing panel costs no new construction and moves into the new frame at once.
            MakeFilter(false);
        }
    } else if (m_pFilterDialog) {
        m_pFilterDialog->deleteLater();
        m_pFilterDialog.clear();
    }
}

// Makes the panel if needed, puts it into the current frame and replays the stored calls.
// afterHold tells that it comes after a paint hold and so must not activate the window.
void CGameSelectionViewController::MakeFilter(bool afterHold)
{
    // Flag and store are emptied before anything can return, so a form that lost its filter frame
    // during the wait leaves no old calls for the next one.
    m_bFilterWaiting = false;
    const auto calls = std::exchange(m_lstFilterCalls, {});
    if (!m_pFilterFrame)
        return;
    if (!m_pFilterDialog) {
        // Made inside its frame: styled once there, not moved in after.
        m_pFilterDialog = new CFilterDialogController(this, m_bShowFilterOpenClose, m_pFilterFrame);
        CFilterDialogController* pFilter = m_pFilterDialog.data();
        connect(this, &CGameSelectionViewController::signal_SetFilterType, pFilter,
                &CFilterDialogController::slot_SetListType);
        // Part of the one-time wiring: it stays inside this branch because a panel moved to
        // another form keeps its connections, and repeating them would double each call.
        connect(pFilter, &QObject::destroyed, this, &CGameSelectionViewController::slot_FilterDestroyed);
        connect(this, &CGameSelectionViewController::signal_ShowFilterWindow, pFilter,
                &CFilterDialogController::slot_ShowWindow);
        connect(this, &CGameSelectionViewController::signal_SetEnabledMoneyTypes, pFilter,
                &CFilterDialogController::slot_SetEnabledMoneyTypes);
        connect(this, &CGameSelectionViewController::signal_SetMaxPlayers, pFilter,
                &CFilterDialogController::slot_SetMaxPlayers);
        connect(this, &CGameSelectionViewController::signal_SetStakes, pFilter,
                &CFilterDialogController::slot_SetStakes);
    }
    m_pFilterDialog->IncludeIntoWidget(m_pFilterFrame);
    CUiViewController* pView = afterHold ? m_pFilterDialog->GetView() : nullptr;
    if (QWidget* pPanel = pView ? pView->GetDynamicWidget() : nullptr) {
        // Shown in its frame without ShowWindow(), which would activate the
        // lobby window over the login window open now.
        pPanel->show();
    } else {
        m_pFilterDialog->ShowWindow(true);
    }
    // Runs after the panel is wired and shown. The pointer is tested before each call because the
    // one before may have ended the panel.
    for (const auto& call : calls) {
        if (!m_pFilterDialog)
            return;
        call.second(m_pFilterDialog.data());
    }
}

void CGameSelectionViewController::KeepFilterCall(EFilterCall kind, std::function<void(CFilterDialogController*)> call)
{
    if (!m_bFilterWaiting)
        return;
    // Holds at most one entry per kind, so the first match is the only one. The new call goes to
    // the end: Show, Stakes, Show leaves Stakes followed by the second Show.
    for (int i = 0; i < m_lstFilterCalls.size(); ++i) {
        if (m_lstFilterCalls.at(i).first == kind) {
            m_lstFilterCalls.removeAt(i);
            break;
        }
    }
    m_lstFilterCalls.append({kind, std::move(call)});
}

// Sets the same money types for ring games, tournaments and SNGs. Real money means dollar and euro
// together.
void CGameSelectionViewController::slot_OrWidgetChanged(bool value)
{
    // true: play money.
    const QList<GlobalDefines::MoneyType> types =
        value ? QList<GlobalDefines::MoneyType>{GlobalDefines::MONEYTYPE_PLAY}
              : QList<GlobalDefines::MoneyType>{GlobalDefines::MONEYTYPE_DOLLAR, GlobalDefines::MONEYTYPE_EURO};
    CFilterModel* pModel = CFilterModel::GetInstance();
    if (!pModel)
        return;
    pModel->SetEnabledRinggamesMoneyTypes(types);
    pModel->SetEnabledTournamentsMoneyTypes(types);
    pModel->SetEnabledSNGsMoneyTypes(types);
}

// Keeps the chosen row in view when sorting, or rows coming and going, move it. With nothing
// selected the scroll position is left alone.
void CGameSelectionViewController::slot_ScrollToSelection()
{
    if (!m_pTableView || !m_pTableView->selectionModel())
        return;
    const QModelIndexList rows = m_pTableView->selectionModel()->selectedRows();
    if (!rows.isEmpty())
        m_pTableView->scrollTo(rows.first().siblingAtColumn(0), QAbstractItemView::PositionAtCenter);
}

void CGameSelectionViewController::slot_HideColumn(int col)
{
    // The header has no sections before a model is set, so the column is checked against its
    // present count: with 7 sections, 0 to 6 pass.
    if (!m_pTableView || col < 0 || col >= m_pTableView->horizontalHeader()->count())
        return;
    m_pTableView->horizontalHeader()->setSectionResizeMode(col, QHeaderView::Fixed);
    m_pTableView->setColumnHidden(col, true);
    m_pTableView->Recalculate();
}

void CGameSelectionViewController::slot_ShowColumn(int col)
{
    if (!m_pTableView || col < 0 || col >= m_pTableView->horizontalHeader()->count())
        return;
    // Undoes the Fixed mode that hiding gave the column, using the mode saved from the header.
    m_pTableView->horizontalHeader()->setSectionResizeMode(col, m_ColumnResizeMode);
    m_pTableView->setColumnHidden(col, false);
    m_pTableView->Recalculate();
}

void CGameSelectionViewController::slot_FilterDestroyed()
{
    // A panel dropped by deleteLater can end after its successor was made. The sender then differs
    // from the stored pointer, which is not null, and the new panel stays known.
    if (sender() == m_pFilterDialog.data() || !m_pFilterDialog)
        m_pFilterDialog.clear();
}

// The filter model is connected to this slot rather than to a proxy, so replacing the proxy needs
// no new connection.
void CGameSelectionViewController::slot_RefreshModelFilter()
{
    if (m_pProxy)
        m_pProxy->slot_FilterChanged();
}

void CGameSelectionViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    QWidget* pTarget = nullptr;
    if (identifier.startsWith(QLatin1String("PB_GameType"))) {
        // 11 is the length of "PB_GameType", as 13 is that of "PB_GameFilter" below. Rebuilding
        // the name from the number rejects other spellings: "PB_GameType03" parses as 3 but is not
        // the name of button 3.
        const int n = GameSelectionButtonNumber(identifier, 11);
        if (n >= 1 && n <= GameTypeButtons && identifier == QStringLiteral("PB_GameType") + QString::number(n))
            pTarget = m_apGameTypeButtons[n - 1];
    } else if (identifier.startsWith(QLatin1String("PB_GameFilter"))) {
        const int n = GameSelectionButtonNumber(identifier, 13);
        if (n >= 1 && n <= FilterButtons && identifier == QStringLiteral("PB_GameFilter") + QString::number(n))
            pTarget = m_apFilterButtons[n - 1];
    } else if (identifier == QLatin1String("F_Limits")) {
        pTarget = m_pLimitsFrame;
    } else if (identifier == QLatin1String("F_Gametype")) {
        pTarget = m_pGameTypeFrame;
    } else if (identifier == QLatin1String("F_WebView")) {
        pTarget = m_pWebViewFrame;
    } else if (identifier == QLatin1String("F_List")) {
        pTarget = m_pListFrame;
    } else if (identifier == QLatin1String("WV_WebView")) {
        pTarget = m_pWebView;
    } else if (identifier == QLatin1String("OR_MoneyHeader") || identifier == QLatin1String("OR_MoneyReal") ||
               identifier == QLatin1String("OR_MoneyPlay")) {
        // The three names are parts of one widget, not widgets of their own, so a text is turned
        // into its header, left (real) or right (play) property. Other properties are ignored.
        if (m_pMoneySwitch && QByteArray(name).startsWith("text")) {
            const char* part = identifier == QLatin1String("OR_MoneyHeader") ? "header"
                               : identifier == QLatin1String("OR_MoneyReal") ? "left"
                                                                             : "right";
            m_pMoneySwitch->setProperty(part, value);
        }
        return;
    }
    SetProperty(pTarget, name, value);
}

// Puts a list's model into the table behind a new proxy and brings the list frame to the front.
// The same model can come again, hence the unique connections.
void CGameSelectionViewController::slot_SetListViewModel(const QString& identifier, CListModel* model)
{
    if (!m_pTableView || !model)
        return;
    CDynamicWidget* pWindow = GetDynamicWidget();
    if (pWindow) {
        model->slot_CssChanged(pWindow->GetCurrentCss());
        connect(pWindow, &CDynamicWidget::signal_CssChanged, model, &CListModel::slot_CssChanged,
                Qt::UniqueConnection);
    }
    connect(model, &QAbstractItemModel::rowsInserted, this, &CGameSelectionViewController::slot_ScrollToSelection,
            Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CGameSelectionViewController::slot_ScrollToSelection,
            Qt::UniqueConnection);

    const SListForm* pForm = nullptr;
    for (const SListForm& form : ListForms) {
        if (identifier == QLatin1String(form.name))
            pForm = &form;
    }
    // An identifier outside ListForms leaves the table with the list it had.
    if (!pForm)
        return;

    // The old proxy outlives this call, so it is still there until SetData below has handed the
    // table the new one.
    if (m_pProxy)
        m_pProxy->deleteLater();
    m_pProxy = new CSortListModel(model, this);
    // A filter change re-filters the shown list.
    if (CFilterModel* pFilterModel = CFilterModel::GetInstance())
        connect(pFilterModel, &CFilterModel::signal_FilterChanged, this,
                &CGameSelectionViewController::slot_RefreshModelFilter, Qt::UniqueConnection);
    m_pProxy->setObjectName(model->objectName());
    m_pTableView->SetData(QLatin1String(pForm->storageKey), QLatin1String(pForm->weights), m_pProxy);

    QHeaderView* pHeader = m_pTableView->horizontalHeader();
    // Another list: its own sorting, which the controller hears of as any
    // other change of the header's.
    const QString sortKey = QLatin1String(pForm->storageKey);
    if (sortKey != m_strSortKey) {
        // Stored before the indicator is set, so the resulting change is filed under the new list.
        // Going from LobbyTable to LobbyTrn must not write the tournament column into the table
        // list's entry.
        m_strSortKey = sortKey;
        pHeader->setSortIndicator(TableView::GetSortingColumn(sortKey),
                                  TableView::GetSortingOrder(sortKey) ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    // Must come before the loop below, which may make column 0 Fixed; read after that, the saved
    // mode would keep shown columns fixed too. An empty header has no section 0 to ask.
    if (!m_bResizeModeSaved && pHeader->count() > 0) {
        m_ColumnResizeMode = pHeader->sectionResizeMode(0);
        m_bResizeModeSaved = true;
    }
    const QList<bool> visible = model->GetColumnsVisibility();
    // Bounded by both counts, as the model's visibility list and the header may differ in length.
    for (int col = 0; col < visible.size() && col < pHeader->count(); ++col) {
        pHeader->setSectionResizeMode(col, visible.at(col) ? m_ColumnResizeMode : QHeaderView::Fixed);
        m_pTableView->setColumnHidden(col, !visible.at(col));
    }
    connect(model, &CListModel::signal_HideColumn, this, &CGameSelectionViewController::slot_HideColumn,
            Qt::UniqueConnection);
    connect(model, &CListModel::signal_ShowColumn, this, &CGameSelectionViewController::slot_ShowColumn,
            Qt::UniqueConnection);
    m_pListModel = model;
    SetProperty(m_pListFrame, "visible", true);
    SetProperty(m_pWebViewFrame, "visible", false);
}

void CGameSelectionViewController::slot_SetSortingColumn(QString identifier, int col, Qt::SortOrder order)
{
    if (identifier != QLatin1String("TV_List"))
        return;
    // The arrow and the rows are set separately: the header shows the column and direction, and
    // the proxy is sorted explicitly to match. Before the first list there is no proxy and only
    // the header changes.
    if (m_pTableView)
        m_pTableView->horizontalHeader()->setSortIndicator(col, order);
    if (m_pProxy)
        m_pProxy->sort(col, order);
}

void CGameSelectionViewController::slot_SetWebViewURL(QString url)
{
    // Only web pages go into the view: a link of another scheme (a file, a
    // script) is no page the lobby shows.
    if (!CWebSessionHandler::IsShowableLink(url) || url.isEmpty()) {
        // A refused link, an empty one included, leaves the list or page on show as it was.
        qCWarning(lcLobby) << "game selection: a link that is no web page is not shown";
        return;
    }
    if (m_pWebView)
        m_pWebView->setUrl(QUrl(url));
    // The counterpart of the end of slot_SetListViewModel: the page takes the list's place until a
    // list model is set again.
    SetProperty(m_pWebViewFrame, "visible", true);
    SetProperty(m_pListFrame, "visible", false);
}
