/*
 * Turns clicks on game-type and filter buttons, and choices put back by the lobby, into a
 * selection: a list for CGameListsController or a link emitted to the owner. An accepted game type
 * always goes on to GameFilterButtonClicked, which applies the filter and reports the resulting
 * pair. m_pButtons holds the menu with its active tab and filter, while the view is driven through
 * signals and named items. The constructor needs its order: Init wires the view before
 * UpdateElements pushes captions and visibility to it. Sorting runs both ways, with the last
 * column and direction for TV_List kept here.
 */
#include "CGameSelectionController.h"

#include "CGameListsController.h"
#include "CGameSelectionViewController.h"

namespace {
QString GameTypeButtonName(int n)
{
    return QStringLiteral("PB_GameType") + QString::number(n);
}

// The form numbers its buttons from 1 and CGameButtons counts from 0, so callers pass the index
// plus one: filter slot 0 is PB_GameFilter1.
QString GameFilterButtonName(int n)
{
    return QStringLiteral("PB_GameFilter") + QString::number(n);
}
} // namespace

CGameSelectionController::CGameSelectionController(QObject* parent, bool showFilterOpenClose, QWidget* host)
    : CUiController(parent)
{
    m_pView = new CGameSelectionViewController(this, showFilterOpenClose, host);
    Init();
    // Has to exist before UpdateElements, because both button updates return at once while
    // m_pButtons is null.
    m_pButtons = new CGameButtons(this);
    UpdateElements();
}

CGameSelectionViewController* CGameSelectionController::GetGameSelectionView() const
{
    return m_pView.data();
}

CGameSelectionController::~CGameSelectionController()
{
    // Only drops the tracked pointer; the view itself is not deleted by this line.
    m_pView.clear();
}

// Meant for a single run, by the constructor: the connections are not unique ones, so a second run
// would deliver these signals twice.
void CGameSelectionController::Init()
{
    CGameSelectionViewController* pView = m_pView.data();
    if (pView) {
        pView->Init();
        SetView(pView);
        connect(this, &CGameSelectionController::signal_SetFilterType, pView,
                &CGameSelectionViewController::signal_SetFilterType);
        connect(this, &CGameSelectionController::signal_ShowFilterWindow, pView,
                &CGameSelectionViewController::signal_ShowFilterWindow);
        connect(this, &CGameSelectionController::signal_SetEnabledMoneyTypes, pView,
                &CGameSelectionViewController::signal_SetEnabledMoneyTypes);
        connect(this, &CGameSelectionController::signal_SetMaxPlayers, pView,
                &CGameSelectionViewController::signal_SetMaxPlayers);
        connect(this, &CGameSelectionController::signal_SetStakes, pView,
                &CGameSelectionViewController::signal_SetStakes);
        // Unlike the relays above, which go from signal to signal for the view's filter panel,
        // this ends in a slot that checks the link before showing a page.
        connect(this, &CGameSelectionController::signal_SetWebViewURL, pView,
                &CGameSelectionViewController::slot_SetWebViewURL);
        connect(pView, &CGameSelectionViewController::signal_GameTypeButtonClicked, this,
                &CGameSelectionController::slot_GameTypeButtonClicked);
        connect(pView, &CGameSelectionViewController::signal_GameFilterClicked, this,
                &CGameSelectionController::slot_GameFilterButtonClicked);
    }
    CGameListsController* pLists = CGameListsController::GetInstance();
    if (!pLists)
        return;
    connect(pLists, &CGameListsController::signal_SetModel, this, &CUiController::signal_SetListViewModel);
    // A change of list type leaves through this controller's own signal_SetFilterType, and so
    // reaches the filter panel by the relay set up above.
    connect(pLists, &CGameListsController::signal_ListTypeChanged, this,
            &CGameSelectionController::signal_SetFilterType);
    SetTranslationKey(QStringLiteral("OR_MoneyHeader"), QStringLiteral("QL_MONEYSWITCH_HEADER"), QStringLiteral("QLOB"));
    SetTranslationKey(QStringLiteral("OR_MoneyReal"), QStringLiteral("QL_MONEYSWITCH_REAL"), QStringLiteral("QLOB"));
    SetTranslationKey(QStringLiteral("OR_MoneyPlay"), QStringLiteral("QL_MONEYSWITCH_PLAY"), QStringLiteral("QLOB"));
}

void CGameSelectionController::UpdateElements()
{
    UpdateGameTypeButtons();
    UpdateGameFilterButtons();
    if (CGameListsController* pLists = CGameListsController::GetInstance())
        pLists->UpdateListModels();
}

void CGameSelectionController::ChangeTranslation() {}

void CGameSelectionController::UpdateGameTypeButtons()
{
    if (!m_pButtons)
        return;
    // With one type or none there is nothing to choose, so the whole frame is hidden and the
    // buttons inside keep their former state. They are set afresh before the frame is shown again
    // at the end.
    if (m_pButtons->GetGameTypeButtonCount() <= 1) {
        SetVisible(QStringLiteral("F_Gametype"), false);
        return;
    }
    int n = 1;
    for (int j = 0; j < CGameButtons::MaxGameTypes; ++j) {
        if (!m_pButtons->IsGameTypeButtonUsed(j))
            continue;
        SetTranslationItem(GameTypeButtonName(n), m_pButtons->GetGameTypeButtonTranslationItem(j));
        SetVisible(GameTypeButtonName(n), true);
        ++n;
    }
    // Continues from the number the fill loop stopped at: with four captions placed, n is 5 and
    // PB_GameType5 up to the last one are hidden.
    for (; n <= CGameButtons::MaxGameTypes; ++n)
        SetVisible(GameTypeButtonName(n), false);
    for (int j = 0; j < CGameButtons::MaxGameTypes; ++j)
        SetChecked(GameTypeButtonName(j + 1), j == m_pButtons->GetActiveGameTab());
    SetVisible(QStringLiteral("F_Gametype"), true);
}

// Shows the filters of the active game type, so the tab must already be set in m_pButtons, as
// GameTypeButtonClicked does before calling this.
void CGameSelectionController::UpdateGameFilterButtons()
{
    if (!m_pButtons)
        return;
    const int game = m_pButtons->GetActiveGameTab();
    if (m_pButtons->GetFilterButtonCount(game) <= 1) {
        SetVisible(QStringLiteral("F_Limits"), false);
        return;
    }
    // Filters keep their position: slot b belongs to button b + 1 even when slots are unused. With
    // slots 0 and 2 in use, buttons 1 and 3 show and button 2 is hidden.
    for (int b = 0; b < CGameButtons::MaxFilters; ++b) {
        CTranslationItem caption = m_pButtons->GetFilterButtonText(game, b);
        caption.ReTranslate();
        SetTranslationItem(GameFilterButtonName(b + 1), caption);
        SetVisible(GameFilterButtonName(b + 1), m_pButtons->IsFilterButtonUsed(game, b));
    }
    for (int b = 0; b < CGameButtons::MaxFilters; ++b)
        SetChecked(GameFilterButtonName(b + 1), b == m_pButtons->GetActiveFilter());
    SetVisible(QStringLiteral("F_Limits"), true);
}

void CGameSelectionController::GameTypeButtonClicked(int gameIndex, int filterIndex)
{
    // A refused tab ends the click here, before any button changes or a selection is reported.
    if (!m_pButtons || !m_pButtons->SetGameTab(gameIndex))
        return;
    for (int j = 0; j < CGameButtons::MaxGameTypes; ++j)
        SetChecked(GameTypeButtonName(j + 1), j == gameIndex);
    UpdateGameFilterButtons();
    // -1 asks for the type's default filter, which is what a plain click on a type passes; a
    // stored combination names its own filter.
    if (filterIndex == -1)
        filterIndex = m_pButtons->GetDefaultFilter(gameIndex);
    GameFilterButtonClicked(filterIndex);
}

void CGameSelectionController::GameFilterButtonClicked(int filterIndex)
{
    if (!m_pButtons)
        return;
    // The signal and the lists controller run code that may delete this object, so its life is
    // tracked from outside its members.
    QPointer<CGameSelectionController> self(this);
    // A default filter of 255 (an entry without a number) names no button.
    const bool inRange = filterIndex >= 0 && filterIndex < CGameButtons::MaxFilters;
    if (inRange && m_pButtons->SetFilter(filterIndex)) {
        for (int b = 0; b < CGameButtons::MaxFilters; ++b)
            SetChecked(GameFilterButtonName(b + 1), b == filterIndex);
        const int game = m_pButtons->GetActiveGameTab();
        const int filter = m_pButtons->GetActiveFilter();
        if (m_pButtons->IsFilterButtonLink(game, filter)) {
            emit signal_OpenGameWebURL(m_pButtons->GetFilterButtonLink(game, filter));
        } else {
            ListSelectionStruct selection;
            CGameListsController* pLists = CGameListsController::GetInstance();
            if (pLists && m_pButtons->GetListCachingData(game, filter, &selection)) {
                // A choice being put back by slot_SetCurrentGameButtonCombination is applied
                // through another call than one made by a click.
                if (m_bReapplying)
                    pLists->ApplyListSelection(&selection);
                else
                    pLists->SetCurrentListSelection(&selection);
            }
        }
        // self is tested first, since m_pButtons is a member and may not be read once the object
        // is gone.
        if (!self || !m_pButtons)
            return;
    }
    // Sent even when the filter was out of range or refused, and then carries the pair still
    // active: an index of 255 changes nothing above but is answered with the current tab and
    // filter.
    emit signal_GameSelectionChanged(m_pButtons->GetActiveGameTab(), m_pButtons->GetActiveFilter());
}

void CGameSelectionController::UpdateSortingColumn()
{
    emit signal_SetSortingColumn(QStringLiteral("TV_List"), m_iSortColumn,
                                 m_bSortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void CGameSelectionController::slot_GameTypeButtonClicked(int buttonIndex)
{
    GameTypeButtonClicked(buttonIndex, -1);
}

void CGameSelectionController::slot_GameFilterButtonClicked(int buttonIndex)
{
    GameFilterButtonClicked(buttonIndex);
}

void CGameSelectionController::slot_SetCurrentGameTypeButton(int buttonIndex)
{
    GameTypeButtonClicked(buttonIndex, -1);
}

void CGameSelectionController::slot_SetCurrontGameFilterButton(int buttonIndex)
{
    GameFilterButtonClicked(buttonIndex);
}

void CGameSelectionController::slot_SetCurrentGameButtonCombination(int typeIndex, int filterIndex)
{
    QPointer<CGameSelectionController> self(this);
    m_bReapplying = true;
    GameTypeButtonClicked(typeIndex, filterIndex);
    // The call above can end in this object's deletion, and the flag may then no longer be
    // written.
    if (self)
        m_bReapplying = false;
}

// Keeps the pair and pushes it to the view: (3, true) is sent on as column 3 of TV_List in
// descending order.
void CGameSelectionController::slot_SetCurrentSortingCombination(int col, bool order)
{
    m_iSortColumn = col;
    m_bSortDescending = order;
    UpdateSortingColumn();
}

void CGameSelectionController::slot_SetButtonConfig(QList<CGameButtons::SGameTypeButton> buttonList)
{
    // The old set lives until control returns to the event loop, so a caller further up the stack
    // can finish with it, while m_pButtons names the new one at once.
    if (m_pButtons)
        m_pButtons->deleteLater();
    m_pButtons = new CGameButtons(this, buttonList);
    UpdateElements();
}

void CGameSelectionController::slot_TableViewClicked(QString identifier, quint32 itemID)
{
    CGameListsController* pLists = CGameListsController::GetInstance();
    if (pLists && identifier == QLatin1String("TV_List"))
        pLists->RowClicked(itemID, false);
}

void CGameSelectionController::slot_TableViewDoubleClicked(QString identifier, quint32 itemID)
{
    CGameListsController* pLists = CGameListsController::GetInstance();
    if (pLists && identifier == QLatin1String("TV_List"))
        pLists->RowClicked(itemID, true);
}

// The way back from the header: a change for TV_List is stored as column and a descending flag.
// The signal below always carries the stored pair, so a change in another table repeats the last
// known one.
void CGameSelectionController::slot_SortingColumnChanged(QString identifier, int col, Qt::SortOrder order)
{
    if (identifier == QLatin1String("TV_List")) {
        m_iSortColumn = col;
        m_bSortDescending = order == Qt::DescendingOrder;
    }
    emit signal_SortingChanged(m_iSortColumn, m_bSortDescending);
}

void CGameSelectionController::slot_SetEnabledMoneyTypes(QList<GlobalDefines::MoneyType> moneyTypes)
{
    emit signal_SetEnabledMoneyTypes(moneyTypes);
}

void CGameSelectionController::slot_SetMaxPlayers(int playercount)
{
    emit signal_SetMaxPlayers(playercount);
}

void CGameSelectionController::slot_SetStakes(quint32 minStakeLow, quint32 maxStakeLow)
{
    emit signal_SetStakes(minStakeLow, maxStakeLow);
}

// Takes the finished address for a link button; the view's slot_SetWebViewURL decides whether it
// is shown.
void CGameSelectionController::slot_OpenGameWebURL(QString url)
{
    emit signal_SetWebViewURL(url);
}
