/*
 * Drives the lobby window from the session's side: it fills captions, cashier figures, VIP frames
 * and button visibility from the config, casino and user singletons, and turns button names into
 * actions. CreateView() has to come before Init(), which wires the view and then sends it the
 * stored selection and sort order. After that, user-data signals lead to small slots that rewrite
 * one group of widgets, and UpdateElements() calls the same slots to bring the window up to date.
 * The chosen game type and filter live in two members, mirrored in CSettings when the view reports
 * a change.
 */
#include "CLobbyController.h"

#include "CCasinoInfo.h"
#include "CCasinoTime.h"
#include "CConfig.h"
#include "CFilterModel.h"
#include "CGameButtons.h"
#include "CGameListsController.h"
#include "CLobbyViewController.h"
#include "CPlayerModel.h"
#include "CPokerLobbyInterface.h"
#include "CSettings.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "LobbyLog.h"
#include "TableView.h"
#include "WindowPaintHold.h"

#include <QWidget>

namespace {
const QString LobbyArea = QStringLiteral("CORE");
const QString SortKey = QStringLiteral("UI");

// Gives null when the view is gone or is of another class, so callers test the result before use.
CLobbyViewController* LobbyView(const QPointer<CUiViewController>& view)
{
    return qobject_cast<CLobbyViewController*>(view.data());
}
} // namespace

namespace {
// A list's rows go in turns of this much work. The window's list, its
// repaint and the next turn's rows came to two turns of some 25 ms each
// between two looks at the clock: 50 ms without a turn for a click.
constexpr int ClassicTurnBudgetMs = 12;
} // namespace

CLobbyController::CLobbyController(QObject* parent) : CLobbyMainController(parent)
{
    // The budget belongs to the interface's delivery object, not to this window, so the destructor
    // puts the default back. The interface can be missing at either end, and then there is nothing
    // to set.
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->Delivery().SetTurnBudgetMs(ClassicTurnBudgetMs);
}

CLobbyController::~CLobbyController()
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->Delivery().SetTurnBudgetMs(CPacedDelivery::DefaultTurnBudgetMs);
}

void CLobbyController::CreateView()
{
    // The view is kept twice: m_pView is what LobbyView() casts back later, and SetView() hands
    // the same object to the base class. Init() finds no view to wire if this has not run.
    auto* pView = new CLobbyViewController(this);
    m_pView = pView;
    SetView(pView);
}

void CLobbyController::StoredSelection(int& gameIndex, int& filterIndex)
{
    CSettings* pSettings = CSettings::GetInstance();
    gameIndex = pSettings->GetSelectedGametype();
    filterIndex = pSettings->GetSelectedFilter();
    CGameButtons* pButtons = CGameButtons::GetInstance();
    // The game type is settled first because the filter is checked against it. With 5 and 3 stored
    // and button 5 no longer in use, the game becomes 0 and filter 3 is then tested under game 0,
    // not under 5. Without a button model both end at 0.
    if (!pButtons || !pButtons->IsGameTypeButtonUsed(gameIndex))
        gameIndex = 0;
    if (!pButtons || !pButtons->IsFilterButtonUsed(gameIndex, filterIndex))
        filterIndex = 0;
}

// The order counts: the base class sets up first, then the view is connected, and the stored
// choices are sent after that, since a signal emitted before its connection would reach no one.
void CLobbyController::Init()
{
    CLobbyMainController::Init();

    if (CLobbyViewController* pView = LobbyView(m_pView)) {
        connect(this, &CLobbyMainController::signal_ShowInfoArea, pView, &CLobbyViewController::slot_ShowInfoArea);
        connect(this, &CLobbyController::signal_SetCurrentGameButtonCombination, pView,
                &CLobbyViewController::signal_SetCurrentGameButtonCombination);
        connect(this, &CLobbyController::signal_SetCurrentSortingCombination, pView,
                &CLobbyViewController::signal_SetCurrentSortingCombination);
        // The way back: what the player picks in the view comes here to be stored.
        connect(pView, &CLobbyViewController::signal_GameSelectionChanged, this,
                &CLobbyController::slot_GameSelectionChanged);
        connect(pView, &CLobbyViewController::signal_SortingChanged, this, &CLobbyController::slot_SortingChanged);
    }
    CUserInfo* pUser = CUserInfo::GetInstance();
    // Four balance signals share one slot that rewrites the four amounts together, so it need not
    // know which one changed.
    connect(pUser, &CUserInfo::signal_RealMoneyChanged, this, &CLobbyController::slot_CashierInfoChanged);
    connect(pUser, &CUserInfo::signal_PointsRMChanged, this, &CLobbyController::slot_CashierInfoChanged);
    connect(pUser, &CUserInfo::signal_PlayMoneyChanged, this, &CLobbyController::slot_CashierInfoChanged);
    connect(pUser, &CUserInfo::signal_PointsPMChanged, this, &CLobbyController::slot_CashierInfoChanged);
    connect(pUser, &CUserInfo::signal_LoginStateChanged, this, &CLobbyController::slot_LoginStateChange);
    connect(CCasinoTime::GetInstance(), &CCasinoTime::signal_TimeZoneChanged, this,
            &CLobbyController::slot_TimeZoneChanged);

    // The members are filled before the signal goes out, and ConnectionEstablished() sends the
    // same pair again later.
    StoredSelection(m_iGameIndex, m_iFilterIndex);
    emit signal_SetCurrentGameButtonCombination(m_iGameIndex, m_iFilterIndex);
    emit signal_SetCurrentSortingCombination(TableView::GetSortingColumn(SortKey), TableView::GetSortingOrder(SortKey));

    SetWindowTitleKey(QStringLiteral("LOBBY_WINDOWTITLE"), LobbyArea);
    SetWindowTitlePlaceholder(QStringLiteral("#pn#"), CConfig::GetInstance()->GetProductname());

    struct SText
    {
        const char* widget;
        const char* key;
        const char* area;
    };
    // A further caption takes one more row; the loop after the table registers it. The thousands
    // separator has a single row although the window has two labels for it: the view's
    // slot_SetProperty() writes both.
    static const SText Texts[] = {
        {"LB_CashierRealMoneyText", "BANKROLL", "CORE"},
        {"LB_CashierPokerPointsText", "RAKEPOINTS", "CORE"},
        {"LB_CashierPlayMoneyText", "PLAYMONEY", "CORE"},
        {"LB_CashierPlayPointsText", "PMPOKERPOINTS", "CORE"},
        {"LB_NicknameText", "CASHIER_NNAME", "BLST"},
        {"LB_VipLevelText", "VIP_LEVEL", "BLST"},
        {"PB_Cashier", "CASHIER", "CORE"},
        {"PB_Filter", "FILTER", "CORE"},
        {"PB_BuddyList", "BL_HEADER", "CORE"},
        {"PB_GoToTable", "TRN_BUTTON_VIEWTABLE", "CORE"},
        {"PB_LiveSupport", "HANDREP", "CORE"},
        {"PB_TermsOfUse", "TERMSOFUSE", "CORE"},
        {"PB_AboutUs", "MENU_ABOUTUS", "CORE"},
        {"PB_SpecialButton1", "SPECIALBUTTON1_TEXT", "CORE"},
        {"PB_SpecialButton2", "SPECIALBUTTON2_TEXT", "CORE"},
        {"PB_SpecialButton3", "SPECIALBUTTON3_TEXT", "CORE"},
        {"PB_SpecialButton4", "SPECIALBUTTON4_TEXT", "CORE"},
        {"LB_VipLevel0", "VIP_LEVEL0", "CORE"},
        {"LB_VipLevel1", "VIP_LEVEL1", "CORE"},
        {"LB_VipLevel2", "VIP_LEVEL2", "CORE"},
        {"LB_VipLevel3", "VIP_LEVEL3", "CORE"},
        {"LB_VipLevel4", "VIP_LEVEL4", "CORE"},
        {"LB_VipLevel5", "VIP_LEVEL5", "CORE"},
        {"LB_VipLevel6", "VIP_LEVEL6", "CORE"},
        {"LB_BadBeatJackpot_DS", "MONEY_DECIMALSEPERATOR", "CORE"},
        {"LB_BadBeatJackpot_TS", "MONEY_THOUSANDSSEPERATOR", "CORE"},
    };
    for (const SText& text : Texts)
        SetTranslationKey(QLatin1String(text.widget), QLatin1String(text.key), QLatin1String(text.area));

    if (CFilterModel* pFilter = CFilterModel::GetInstance())
        connect(pFilter, &CFilterModel::signal_FilterChanged, this, &CLobbyController::slot_FilterChanged);
}

// Brings the whole window in line with config, casino and session. The slots are called as plain
// functions, so the widgets get their values even if no signal has come yet.
void CLobbyController::UpdateElements()
{
    CLobbyMainController::UpdateElements();
    const CConfig* pConfig = CConfig::GetInstance();
    // A button whose link is empty in the config is hidden.
    SetVisible(QStringLiteral("PB_SpecialButton1"), !pConfig->GetLinkSpecial1().isEmpty());
    SetVisible(QStringLiteral("PB_SpecialButton2"), !pConfig->GetLinkSpecial2().isEmpty());
    SetVisible(QStringLiteral("PB_SpecialButton3"), !pConfig->GetLinkSpecial3().isEmpty());
    SetVisible(QStringLiteral("PB_SpecialButton4"), !pConfig->GetLinkSpecial4().isEmpty());
    SetVisible(QStringLiteral("PB_LiveSupport"), !pConfig->GetLinkLiveSupport().isEmpty());
    SetVisible(QStringLiteral("PB_TermsOfUse"), !pConfig->GetLinkAboutUsTerms().isEmpty());
    SetVisible(QStringLiteral("PB_AboutUs"), !pConfig->GetLinkInfoAboutUs().isEmpty());

    slot_CashierInfoChanged();
    slot_TimeChanged();
    if (CGameListsController* pLists = CGameListsController::GetInstance())
        pLists->UpdateListModels();

    const CCasinoInfo* pCasino = CCasinoInfo::GetInstance();
    const bool counts = pCasino->IsShowPlayerAndTableCounts();
    for (const char* name : {"F_CasinoPlayers", "F_CasinoTables", "LB_PlayerCountText", "LB_PlayerCount",
                             "LB_TableCountText", "LB_TableCount", "LB_TournamentCountText", "LB_TournamentCount"})
        SetVisible(QLatin1String(name), counts);

    // Real-money points go away in a play-money-only casino; play points show there, or where the
    // play balance is shown. With points on and the other two off, just the real-money points are
    // left; with points and playOnly on, just the play points. With points off, both groups are
    // hidden.
    const bool points = pConfig->GetPokerPoints();
    const bool playOnly = pCasino->IsPlaymoneyOnly();
    const bool playBalance = pConfig->GetShowPlaymoneyBalance();
    for (const char* name : {"LB_CashierPokerPointsText", "LB_CashierPokerPointsAmount", "F_CashierPokerPointsText",
                             "F_CashierPokerPointsAmount"})
        SetVisible(QLatin1String(name), points && !playOnly);
    for (const char* name : {"LB_CashierPlayPointsText", "LB_CashierPlayPointsAmount", "F_CashierPlayPointsText",
                             "F_CashierPlayPointsAmount"})
        SetVisible(QLatin1String(name), points && (playOnly || playBalance));
    for (const char* name : {"LB_CashierRealMoneyAmount", "F_CashierRealMoneyAmount", "LB_CashierRealMoneyText",
                             "F_CashierRealMoneyText"})
        SetVisible(QLatin1String(name), !playOnly);

    // This also sets the VIP frames, because it ends up in slot_VipLevelChanged().
    slot_LoginStateChange();
    slot_TimeZoneChanged();
    slot_FilterChanged();
}

void CLobbyController::ChangeTranslation()
{
    if (CGameButtons* pButtons = CGameButtons::GetInstance())
        pButtons->ReTranslate();
}

// Null until CreateView() has run, and also when the form has no area for the tournament lobby.
QWidget* CLobbyController::GetInfoWidget()
{
    CLobbyViewController* pView = LobbyView(m_pView);
    return pView ? pView->GetInfoWidget() : nullptr;
}

// The amounts are formatted here and set as ready text. The real balance takes the account's own
// currency, the other three a fixed money type.
void CLobbyController::slot_CashierInfoChanged()
{
    const CUserInfo* pUser = CUserInfo::GetInstance();
    SetTranslationText(QStringLiteral("LB_CashierRealMoneyAmount"),
                       Globals::MoneyToString(pUser->GetAccountCurrency(), pUser->GetRealMoney(), true));
    SetTranslationText(QStringLiteral("LB_CashierPokerPointsAmount"),
                       Globals::MoneyToString(GlobalDefines::MONEYTYPE_POINTS, pUser->GetPointsRM(), true));
    SetTranslationText(QStringLiteral("LB_CashierPlayMoneyAmount"),
                       Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, pUser->GetPlayMoney(), true));
    SetTranslationText(QStringLiteral("LB_CashierPlayPointsAmount"),
                       Globals::MoneyToString(GlobalDefines::MONEYTYPE_POINTS, pUser->GetPointsPM(), true));
    // The room checks time the balance against the room's own lines.
    qCDebug(lcLobbyLists).noquote() << QStringLiteral("lobby balance: real %1, play %2")
                                           .arg(Globals::MoneyToString(pUser->GetAccountCurrency(),
                                                                       pUser->GetRealMoney(), true),
                                                Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY,
                                                                       pUser->GetPlayMoney(), true));
}

// Runs on the user's login signal and again from UpdateElements(), so it can be called many times
// in one session. The comparison with m_bLoggedIn keeps the connection to the player model to the
// change into the logged-in state; the visibility below is set on every call.
void CLobbyController::slot_LoginStateChange()
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    const bool loggedIn = pUser->IsLoggedIn();
    if (loggedIn != m_bLoggedIn) {
        m_bLoggedIn = loggedIn;
        // A logout leaves the old connection in place, and the next login drops it. The first
        // login disconnects an empty handle, which Qt takes as nothing to do.
        if (loggedIn) {
            // Another model may be bound at this login: the old one's
            // connection goes, so the level is followed once.
            disconnect(m_VipConnection);
            if (CPlayerModel* pModel = pUser->GetPlayerModel())
                m_VipConnection = connect(pModel, &CPlayerModel::signal_VipLevelChanged, this,
                                          &CLobbyController::slot_VipLevelChanged);
        }
    }
    slot_VipLevelChanged();
    SetVisible(QStringLiteral("LB_Nickname"), loggedIn);
    SetVisible(QStringLiteral("PB_Login"), !loggedIn);
    SetVisible(QStringLiteral("PB_Logout"), loggedIn);
    SetVisible(QStringLiteral("PB_RefreshCashier"), loggedIn);
}

void CLobbyController::slot_VipLevelChanged()
{
    // Level 0 stands for logged out and for no player model as well as for a real level 0.
    quint32 level = 0;
    const CUserInfo* pUser = CUserInfo::GetInstance();
    if (pUser->IsLoggedIn()) {
        if (CPlayerModel* pModel = pUser->GetPlayerModel())
            level = pModel->GetVipLevel();
    }
    // Seven frames, F_VipLevel0 to F_VipLevel6, of which at most one shows: level 3 leaves
    // F_VipLevel3 visible. A level above 6 hides them all, since no i equals it.
    for (quint32 i = 0; i <= 6; ++i)
        SetVisible(QStringLiteral("F_VipLevel") + QString::number(i), level == i);
}

// Not to be mixed up with slot_LoginStateChange(): this one overrides the base slot and puts the
// view back on the stored choices. It reads them into locals and leaves m_iGameIndex and
// m_iFilterIndex to slot_GameSelectionChanged().
void CLobbyController::slot_LoginStateChanged()
{
    CLobbyMainController::slot_LoginStateChanged();
    int gameIndex = -1;
    int filterIndex = -1;
    StoredSelection(gameIndex, filterIndex);
    emit signal_SetCurrentGameButtonCombination(gameIndex, filterIndex);
    emit signal_SetCurrentSortingCombination(TableView::GetSortingColumn(SortKey), TableView::GetSortingOrder(SortKey));
    if (CLobbyViewController* pView = LobbyView(m_pView))
        pView->slot_RefreshWaitingList();
}

// Updates the members as well as the settings, because ConnectionEstablished() sends the members
// back to the view.
void CLobbyController::slot_GameSelectionChanged(int gameIndex, int filterIndex)
{
    m_iGameIndex = gameIndex;
    m_iFilterIndex = filterIndex;
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetSelectedGametype(gameIndex, this, true);
    pSettings->SetSelectedFilter(filterIndex, this, true);
}

// Stored under the same SortKey that Init() and slot_LoginStateChanged() read, so the order comes
// back at the next login.
void CLobbyController::slot_SortingChanged(int column, bool order)
{
    TableView::SetSortingColumn(SortKey, column);
    TableView::SetSortingOrder(SortKey, order);
}

void CLobbyController::slot_TimeZoneChanged()
{
    SetTranslationText(QStringLiteral("LB_CasinoGMT"), CCasinoTime::GetInstance()->GetTimezoneString());
}

// The button shows as checked when any filter is visible, while a click on it in
// slot_PushButtonClicked() goes by the ring-game filter alone.
void CLobbyController::slot_FilterChanged()
{
    if (CFilterModel* pFilter = CFilterModel::GetInstance())
        SetChecked(QStringLiteral("PB_Filter"), pFilter->IsAnyFilterVisible());
}

void CLobbyController::ConnectionEstablished(quint16 count)
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    // pLobby is part of the test, so the later call to OpenLoginDialog() needs no check of its
    // own.
    const bool askLogin = count == 1 && !CUserInfo::GetInstance()->IsLoggedIn() && pLobby;
    // The login window asked for next is what the player waits for; the
    // lobby shown first paints once that window has.
    bool held = false;
    if (askLogin) {
        // Whether the window is really held is read back from updatesEnabled() instead of being
        // assumed. Without a widget nothing is held, and the waiting work runs at once.
        if (QWidget* pWidget = GetWidget()) {
            WindowPaintHold::Hold(pWidget->window());
            held = !pWidget->window()->updatesEnabled();
        }
    }
    // A lobby that paints at once gets at once the parts made after the hold.
    if (!held)
        WindowPaintHold::RunWaitingWork();
    CLobbyMainController::ConnectionEstablished(count);
    if (askLogin)
        pLobby->OpenLoginDialog();
    // Sent again from the members, so a choice made since Init() is kept.
    emit signal_SetCurrentGameButtonCombination(m_iGameIndex, m_iFilterIndex);
}

// Dispatches by the object name that the view forwards on a click. Names not handled here go to
// the base class at the end.
void CLobbyController::slot_PushButtonClicked(QString identifier)
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    const CConfig* pConfig = CConfig::GetInstance();
    if (identifier == QLatin1String("PB_RefreshCashier")) {
        if (pLobby)
            pLobby->RequestCashierInformation();
    } else if (identifier == QLatin1String("PB_Cashier")) {
        if (pLobby)
            pLobby->OpenWebPage(WebLinks::Cashier, true);
    } else if (identifier == QLatin1String("PB_LiveSupport")) {
        if (pLobby)
            pLobby->OpenWebPage(pConfig->GetLinkLiveSupport(), false);
    } else if (identifier == QLatin1String("PB_BuddyList")) {
        QWidget* pWidget = GetWidget();
        if (pLobby)
            pLobby->OpenBuddyList(pWidget ? pWidget->window() : nullptr);
    } else if (identifier == QLatin1String("PB_Filter")) {
        CFilterModel* pFilter = CFilterModel::GetInstance();
        if (!pFilter)
            return;
        // The ring-game filter decides for the three: with ring games hidden and tournaments
        // shown, one click shows them all and the next hides them all.
        const bool visible = !pFilter->IsRinggamesFilterVisible();
        pFilter->SetRinggamesFilterVisible(visible);
        pFilter->SetTournamentsFilterVisible(visible);
        pFilter->SetSNGsFilterVisible(visible);
    } else if (identifier == QLatin1String("PB_LoginLogout") || identifier == QLatin1String("PB_Login") ||
               identifier == QLatin1String("PB_Logout")) {
        // Logging out ends the client here: it asks whether to quit.
        if (CUserInfo::GetInstance()->IsLoggedIn())
            WindowCloseEvent();
        else if (pLobby)
            pLobby->OpenLoginDialog();
    } else if (identifier.startsWith(QLatin1String("PB_SpecialButton")) && identifier.size() == 17 &&
               identifier.at(16) >= QLatin1Char('1') && identifier.at(16) <= QLatin1Char('4')) {
        // The prefix has 16 characters, so a matching name is 17 long with its digit at index 16.
        // PB_SpecialButton3 gives '3' - '1' = 2, the third link, and the test on the digit keeps
        // the index within 0 to 3. PB_SpecialButton12 is too long and falls to the base class.
        const QString links[] = {pConfig->GetLinkSpecial1(), pConfig->GetLinkSpecial2(), pConfig->GetLinkSpecial3(),
                                 pConfig->GetLinkSpecial4()};
        if (pLobby)
            pLobby->OpenWebPage(links[identifier.at(16).unicode() - '1'], false);
    } else if (identifier == QLatin1String("PB_TermsOfUse")) {
        if (pLobby)
            pLobby->OpenWebPage(WebLinks::AboutUsTerms, false);
    } else if (identifier == QLatin1String("PB_AboutUs")) {
        if (pLobby)
            pLobby->OpenWebPage(WebLinks::InfoAboutUs, false);
    } else if (identifier == QLatin1String("PB_GoToTable")) {
        // The caption says what it does: after a table row the table opens,
        // after a tournament or sit-and-go row that tournament's lobby.
        CGameListsController* pLists = CGameListsController::GetInstance();
        const quint32 id = pLists ? pLists->GetCurrentSelectedIdentifier() : 0;
        // These are the numbers the view's slot_ShowInfoArea() works with: 1 table, 2 tournament,
        // 3 beam. With another value the click does nothing.
        if (m_iLastClickedType == 1)
            slot_TableClicked(id, true);
        else if (m_iLastClickedType == 2)
            slot_TournamentClicked(id, true);
        else if (m_iLastClickedType == 3)
            slot_BeamClicked(id, true);
    } else {
        CLobbyMainController::slot_PushButtonClicked(identifier);
    }
}
