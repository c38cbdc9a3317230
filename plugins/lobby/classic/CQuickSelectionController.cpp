/*
 * Drives the quick lobby's selection area between the view, which reports clicks and chosen rows,
 * and CQuickEntries, which supplies the lists and stakes. The ring games form a chain of four row
 * indices, where a new choice at one level clears the levels below it and decides which lists and
 * buttons are enabled. Stakes may have to be requested first; their arrival runs the seats step
 * again to fill the list. Other sections keep a button combination and, where they have them,
 * money types, which are sent to the view again when the section opens or the connection returns.
 */
#include "CQuickSelectionController.h"

#include "CCasinoInfo.h"
#include "CConfig.h"
#include "CFilterModel.h"
#include "CPokerLobbyInterface.h"
#include "CQuickEntries.h"
#include "CUserInfo.h"
#include "CWebSessionHandler.h"

namespace {
using QV = CQuickSelectionViewController;
const QString QuickLobbyArea = QStringLiteral("QLOB");
const QString QuickGameList = QStringLiteral("LW_RinggamesGameType");
const QString QuickLimitList = QStringLiteral("LW_RinggamesLimitType");
const QString QuickSeaterList = QStringLiteral("LW_RinggamesSeater");
const QString QuickStakesList = QStringLiteral("LW_RinggamesStakes");
const QString QuickSeatMe = QStringLiteral("PB_SeatMe");
const QString QuickBrowse = QStringLiteral("PB_BrowseTables");

// The first sorting of each section's list: column, descending.
struct SQuickSorting
{
    int column;
    bool descending;
};
// Indexed by section, so the order must follow the view's section numbers. Section 1, for
// instance, starts sorted by column 0 ascending, and section 2 by column 3 descending.
const SQuickSorting QuickDefaultSorting[QV::SwitchedViews] = {{6, true}, {0, false}, {3, true}, {6, true}};

// Real money stands for two types at once, dollar and euro, while play money is a list of one.
// SwitchRinggamesView relies on that single entry to recognise play money.
QList<GlobalDefines::MoneyType> QuickMoneyTypes(bool play)
{
    if (play)
        return {GlobalDefines::MONEYTYPE_PLAY};
    return {GlobalDefines::MONEYTYPE_DOLLAR, GlobalDefines::MONEYTYPE_EURO};
}
} // namespace

CQuickSelectionController::CQuickSelectionController(QObject* parent) : CUiController(parent)
{
    m_pQuickEntries = CQuickEntries::GetInstance();
    // Both signals lead to the same slot, which compares the reported indices with the current
    // choice before it refills anything.
    connect(m_pQuickEntries, &CQuickEntries::signal_RGStakesEntriesChanged, this,
            &CQuickSelectionController::slot_RGStakesEntriesChanged);
    // An empty answer changes the shown stakes as well.
    connect(m_pQuickEntries, &CQuickEntries::signal_RGStakesEntriesCleared, this,
            &CQuickSelectionController::slot_RGStakesEntriesChanged);
    const bool playOnly = CCasinoInfo::GetInstance()->IsPlaymoneyOnly();
    // Filled before Init, which already sends these lists to the view.
    for (QList<GlobalDefines::MoneyType>& list : m_aMoneyTypes)
        list = QuickMoneyTypes(playOnly);
    const CConfig* pConfig = CConfig::GetInstance();
    // Without a configuration object the ring games start in the quick display. The choice takes
    // effect when UpdateElements calls SwitchRinggamesView.
    m_eRGViewType = pConfig && pConfig->GetOptionQuickLobbyUseClassicView() ? VT_Classic : VT_Quick;
    m_pView = new CQuickSelectionViewController(this);
    Init();
    UpdateElements();
}

CQuickSelectionController::~CQuickSelectionController() = default;

CQuickSelectionViewController* CQuickSelectionController::GetQuickSelectionView() const
{
    return m_pView;
}

bool CQuickSelectionController::IsViewAvailable(int view) const
{
    // Also serves as the range check for callers that index the per-section arrays afterwards.
    return view >= 0 && view < ViewCount && m_abViewAvailable[view];
}

QList<GlobalDefines::MoneyType> CQuickSelectionController::GetMoneyTypes(int view) const
{
    // A section without a money switch, or a number out of range, gives an empty list.
    return view >= 0 && view < QV::SwitchedViews ? m_aMoneyTypes[view] : QList<GlobalDefines::MoneyType>();
}

// Wires up the view, finds out which sections exist, opens the first of them and sets the texts.
// It is meant to run once: a second call would connect the signals again and deliver them twice.
void CQuickSelectionController::Init()
{
    if (!m_pView)
        return;
    m_pView->Init();
    SetView(m_pView);

    connect(CWebSessionHandler::GetInstance(), &CWebSessionHandler::signal_ProcessWebSession, this,
            &CQuickSelectionController::slot_ProcessWebSessionID);
    connect(CUserInfo::GetInstance(), &CUserInfoDataModel::signal_LoginStateChanged, this,
            &CQuickSelectionController::slot_LoginStateChanged);
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        connect(pLobby, &CPokerLobbyInterface::signal_ConnectEstablished, this,
                &CQuickSelectionController::slot_ConnectionEstablished);

    using C = CQuickSelectionController;
    // These connections must stand before the section loop below, because the signals emitted
    // there carry the button setup to the view and would otherwise be lost.
    connect(this, &C::signal_ShowView, m_pView.data(), &QV::slot_ShowView);
    connect(this, &C::signal_SetGameSelectionButtonConfig, m_pView.data(), &QV::slot_SetGameSelectionButtonConfig);
    connect(this, &C::signal_SetCurrentGameButtonCombination, m_pView.data(),
            &QV::slot_SetCurrentGameButtonCombination);
    connect(this, &C::signal_SetCurrentSortingCombination, m_pView.data(), &QV::slot_SetCurrentSortingCombination);
    connect(this, &C::signal_SetEnabledMoneyTypes, m_pView.data(), &QV::slot_SetEnabledMoneyTypes);
    connect(this, &C::signal_SetMaxPlayers, m_pView.data(), &QV::slot_SetMaxPlayers);
    connect(this, &C::signal_SetStakes, m_pView.data(), &QV::slot_SetStakes);
    connect(this, &C::signal_ProcessWebSessionID, m_pView.data(), &QV::slot_ProcessWebSessionID);
    connect(m_pView.data(), &QV::signal_GameViewHeaderClicked, this, &C::slot_GameViewHeaderClicked);
    connect(m_pView.data(), &QV::signal_MoneyTypeChanged, this, &C::slot_MoneyTypeChanged);
    connect(m_pView.data(), &QV::signal_GameSelectionChanged, this, &C::slot_GameSelectionChanged);
    connect(m_pView.data(), &QV::signal_OpenGameWebURL, this, &C::slot_OpenGameWebURL);

    // The order has to match the section numbers, since the loop below uses the index as the
    // section.
    const QList<CGameButtons::SGameTypeButton> configs[ViewCount] = {
        m_pQuickEntries->GetRGButtonConfig(), m_pQuickEntries->GetTrnButtonConfig(),
        m_pQuickEntries->GetSNGButtonConfig(), m_pQuickEntries->GetBeamButtonConfig(),
        m_pQuickEntries->GetOthersButtonConfig()};
    for (int v = 0; v < ViewCount; ++v) {
        // A section without buttons is left out: its availability flag stays false, so
        // SetCurrentGameTypeView refuses it and UpdateElements hides its frame.
        if (configs[v].isEmpty())
            continue;
        emit signal_SetGameSelectionButtonConfig(GameTypeView(v), configs[v]);
        // The other sections get their combination from SetCurrentGameTypeView when they are
        // opened.
        if (v == QV::GTV_Ringgames)
            emit signal_SetCurrentGameButtonCombination(GameTypeView(v), m_aGameCombination[v][0],
                                                        m_aGameCombination[v][1]);
        SendSectionSetup(v);
        // Must be set before the opening loop below, as SetCurrentGameTypeView checks this flag.
        m_abViewAvailable[v] = true;
    }

    bool opened = false;
    // Stops at the first section that opens. If ring games have no buttons but tournaments do, the
    // first call returns false and the second opens the tournaments.
    for (int v = QV::GTV_Ringgames; v <= QV::GTV_Beams && !opened; ++v)
        opened = SetCurrentGameTypeView(GameTypeView(v));
    // The last resort. If this section is missing too, the call changes nothing and the current
    // section keeps its initial value.
    if (!opened)
        SetCurrentGameTypeView(QV::GTV_Others);

    CFilterModel* pFilter = CFilterModel::GetInstance();
    pFilter->SetRinggamesFilterVisible(true);
    pFilter->SetTournamentsFilterVisible(true);
    pFilter->SetSNGsFilterVisible(true);

    // Pairs of widget name and translation key; the loop below looks all of them up in the same
    // area.
    static const char* const Keys[][2] = {
        {"OR_MoneyHeader", "QL_MONEYSWITCH_HEADER"},
        {"OR_MoneyReal", "QL_MONEYSWITCH_REAL"},
        {"OR_MoneyPlay", "QL_MONEYSWITCH_PLAY"},
        {"OR_FilterHeader", "QL_FILTERSWITCH_HEADER"},
        {"OR_FilterShow", "QL_FILTERSWITCH_SHOW"},
        {"OR_FilterHide", "QL_FILTERSWITCH_HIDE"},
        {"PB_RinggamesClassic", "QL_CLASSIC_DISPLAY"},
        {"PB_TournamentsClassic", "QL_CLASSIC_DISPLAY"},
        {"PB_SNGsClassic", "QL_CLASSIC_DISPLAY"},
        {"PB_BeamsClassic", "QL_CLASSIC_DISPLAY"},
        {"PB_RinggamesQuick", "QL_QUICK_DISPLAY"},
        {"PB_TournamentsQuick", "QL_QUICK_DISPLAY"},
        {"PB_SNGsQuick", "QL_QUICK_DISPLAY"},
        {"PB_BeamsQuick", "QL_QUICK_DISPLAY"},
        {"LB_RinggamesHeader", "QL_RINGGAMES_HEADER"},
        {"LB_TournamentsHeader", "QL_TOURNAMENTS_HEADER"},
        {"LB_SNGsHeader", "QL_SNGS_HEADER"},
        {"LB_BeamsHeader", "QL_BEAMS_HEADER"},
        {"LB_OthersHeader", "QL_OTHERS_HEADER"},
        {"PB_SeatMe", "QL_SEATME"},
        {"PB_BrowseTables", "QL_BROWSETABLES"},
        {"LB_RinggamesGameTypeHeader", "QL_RG_GAMETYPE_HEADER"},
        {"LB_RinggamesLimitHeader", "QL_RG_LIMITTYPE_HEADER"},
        {"LB_RinggamesSeatsHeader", "QL_RG_SEATS_HEADER"},
        {"LB_RinggamesStakesHeader", "QL_RG_STAKES_HEADER"},
    };
    for (const auto& key : Keys)
        SetTranslationKey(QLatin1String(key[0]), QLatin1String(key[1]), QuickLobbyArea);

    // Only the ring games switch between the displays.
    for (const char* name : {"PB_TournamentsClassic", "PB_SNGsClassic", "PB_BeamsClassic"})
        SetVisible(QLatin1String(name), false);
    for (const char* name : {"PB_TournamentsQuick", "PB_SNGsQuick", "PB_BeamsQuick"})
        SetEnabled(QLatin1String(name), false);
}

void CQuickSelectionController::SendSectionSetup(int view)
{
    // Sections from SwitchedViews on have no entry in either array, so for them nothing is sent.
    if (view >= 0 && view < QV::SwitchedViews) {
        emit signal_SetCurrentSortingCombination(GameTypeView(view), QuickDefaultSorting[view].column,
                                                 QuickDefaultSorting[view].descending);
        emit signal_SetEnabledMoneyTypes(GameTypeView(view), m_aMoneyTypes[view]);
    }
}

// Opens a section and returns false, with nothing changed, when it is not available. Calling it
// for the section already open sends its state to the view again, which UpdateElements and
// slot_LoginStateChanged make use of.
bool CQuickSelectionController::SetCurrentGameTypeView(GameTypeView view)
{
    if (!IsViewAvailable(view))
        return false;
    m_eCurrentGameTypeView = view;
    emit signal_SetCurrentGameButtonCombination(view, m_aGameCombination[view][0], m_aGameCombination[view][1]);
    if (view < QV::SwitchedViews)
        emit signal_SetEnabledMoneyTypes(view, m_aMoneyTypes[view]);
    // Sent last, so the view has the combination and money types before it is told to show the
    // section.
    emit signal_ShowView(view);
    return true;
}

// Rebuilds the texts and lists while keeping the user's choice. It starts with everything below
// the game list disabled and then enables one level after another, as far down as a row had been
// chosen.
void CQuickSelectionController::UpdateElements()
{
    if (IsViewAvailable(QV::GTV_Ringgames)) {
        SetVisible(QStringLiteral("F_Ringgames"), true);
        for (const QString& name : {QuickLimitList, QuickSeaterList, QuickStakesList, QuickSeatMe, QuickBrowse})
            SetEnabled(name, false);
        // Each refilled list reports its kept row at once, which resets the
        // levels below; they come back from these copies.
        const int limit = m_iQuickRGLimitIndex;
        // With game 2, limit 1, seats 3 and stakes 0 chosen, refilling the game list sets the last
        // three members to -1, while these copies still hold 1, 3 and 0 for the refills that
        // follow.
        const int seater = m_iQuickRGSeaterIndex;
        const int stakes = m_iQuickRGStakesIndex;
        SetListWidgetEntries(QuickGameList, m_pQuickEntries->GetRGGameTypes(), m_iQuickRGGameIndex);
        if (m_iQuickRGGameIndex >= 0) {
            SetListWidgetEntries(QuickLimitList, m_pQuickEntries->GetRGLimitTypes(m_iQuickRGGameIndex), limit);
            SetEnabled(QuickLimitList, true);
            // The copy decides here, but the calls below read the member again: it holds the limit
            // once more because the refilled limit list has reported its row.
            if (limit >= 0) {
                SetListWidgetEntries(QuickSeaterList,
                                     m_pQuickEntries->GetRGSeater(m_iQuickRGGameIndex, m_iQuickRGLimitIndex), seater);
                SetEnabled(QuickSeaterList, true);
                SetEnabled(QuickBrowse, true);
                if (seater >= 0) {
                    // Refilling the seats list runs RefillStakes, which drops the stakes choice,
                    // so the stakes are listed once more with the saved row.
                    SetListWidgetEntries(QuickStakesList,
                                         m_pQuickEntries->GetRGStakes(m_iQuickRGGameIndex, m_iQuickRGLimitIndex,
                                                                      m_iQuickRGSeaterIndex,
                                                                      m_aMoneyTypes[QV::GTV_Ringgames]),
                                         stakes);
                    SetEnabled(QuickStakesList, true);
                    if (stakes >= 0)
                        SetEnabled(QuickSeatMe, true);
                }
            }
        }
        // Passes false, since a mere refresh must not overwrite the classic list's filter with the
        // quick choice.
        SwitchRinggamesView(m_eRGViewType, false);
    } else {
        SetVisible(QStringLiteral("F_Ringgames"), false);
    }
    SetVisible(QStringLiteral("F_Tournaments"), IsViewAvailable(QV::GTV_Tournaments));
    SetVisible(QStringLiteral("F_SNGs"), IsViewAvailable(QV::GTV_SNGs));
    SetVisible(QStringLiteral("F_Beams"), IsViewAvailable(QV::GTV_Beams));
    SetVisible(QStringLiteral("F_Others"), IsViewAvailable(QV::GTV_Others));
    // Sends the open section's state again; if that section is not available, this does nothing.
    SetCurrentGameTypeView(m_eCurrentGameTypeView);
}

void CQuickSelectionController::ChangeTranslation()
{
    // The list rows are texts fetched from CQuickEntries, so a new language needs the lists filled
    // again.
    UpdateElements();
}

// Switches the ring games between the quick chain and the classic list. With apply set, the quick
// choice becomes the classic filter; without it, the classic list gets back its own last
// combination. In the quick display apply has no effect.
void CQuickSelectionController::SwitchRinggamesView(ViewType type, bool apply)
{
    const bool quick = type != VT_Classic;
    SetVisible(QStringLiteral("F_RinggamesClassic"), !quick);
    SetVisible(QStringLiteral("F_RinggamesQuick"), quick);
    // Each button leads to the other display, so the one for the display now shown is hidden.
    SetVisible(QStringLiteral("PB_RinggamesClassic"), quick);
    SetVisible(QStringLiteral("PB_RinggamesQuick"), !quick);
    SetVisible(QStringLiteral("F_RinggamesFilterSwitch"), !quick);
    if (!quick) {
        // A reference to the stored pair, so the assignments below also change what later openings
        // of the section send.
        int(&pair)[2] = m_aGameCombination[QV::GTV_Ringgames];
        if (apply) {
            pair[0] = m_iQuickRGGameIndex;
            pair[1] = m_iQuickRGLimitIndex;
            emit signal_SetCurrentGameButtonCombination(QV::GTV_Ringgames, pair[0], pair[1]);
            // Seats and stakes are optional when browsing, as the button is enabled once a limit
            // is chosen. With no seats row the player count is sent as 0.
            const int seats = m_iQuickRGSeaterIndex < 0
                                  ? 0
                                  : m_pQuickEntries->GetRGSeaterID(m_iQuickRGGameIndex, m_iQuickRGLimitIndex,
                                                                   m_iQuickRGSeaterIndex);
            emit signal_SetMaxPlayers(QV::GTV_Ringgames, seats);
            if (m_iQuickRGStakesIndex < 0) {
                // Zero for both ends goes out when no stakes row is chosen.
                emit signal_SetStakes(0, 0);
            } else {
                const QList<GlobalDefines::MoneyType>& money = m_aMoneyTypes[QV::GTV_Ringgames];
                quint32 value = m_pQuickEntries->GetRGStakesLow(m_iQuickRGGameIndex, m_iQuickRGLimitIndex,
                                                                m_iQuickRGSeaterIndex, m_iQuickRGStakesIndex, money);
                // The play-money list counts in cents of the quick stakes.
                if (money.size() == 1 && money.first() == GlobalDefines::MONEYTYPE_PLAY)
                    value *= 100;
                // The same value as lower and upper end narrows the list to the one chosen level.
                emit signal_SetStakes(value, value);
            }
        } else {
            emit signal_SetCurrentGameButtonCombination(QV::GTV_Ringgames, pair[0], pair[1]);
        }
    }
    m_eRGViewType = type;
}

void CQuickSelectionController::RinggamesGameTypeSelectionChanged(int row)
{
    // The lower levels are cleared together with the new game, because their rows were indices
    // into lists that belonged to the previous game.
    m_iQuickRGGameIndex = row;
    m_iQuickRGLimitIndex = -1;
    m_iQuickRGSeaterIndex = -1;
    m_iQuickRGStakesIndex = -1;
    SetListWidgetEntries(QuickLimitList, m_pQuickEntries->GetRGLimitTypes(row), -1);
    // No game: nothing below it means anything.
    SetEnabled(QuickLimitList, row >= 0);
    // With a valid game the seats and stakes lists keep their old rows but are disabled below;
    // without one they are emptied as well.
    if (row < 0) {
        SetListWidgetEntries(QuickSeaterList, QList<QString>(), -1);
        SetListWidgetEntries(QuickStakesList, QList<QString>(), -1);
    }
    for (const QString& name : {QuickSeaterList, QuickStakesList, QuickBrowse, QuickSeatMe})
        SetEnabled(name, false);
}

void CQuickSelectionController::RinggamesLimitTypeSelectionChanged(int row)
{
    m_iQuickRGLimitIndex = row;
    // A cleared selection is just recorded. The code that clears the list also sets the levels
    // below, so nothing is refilled or enabled here.
    if (row == -1)
        return;
    SetListWidgetEntries(QuickSeaterList, m_pQuickEntries->GetRGSeater(m_iQuickRGGameIndex, row), -1);
    // Cleared after the refill, so that a row reported by the list meanwhile cannot remain as the
    // choice.
    m_iQuickRGSeaterIndex = -1;
    m_iQuickRGStakesIndex = -1;
    // The stakes column names stakes, or blinds where the limit says so.
    if (m_pQuickEntries->GetRGStakesType(m_iQuickRGGameIndex, row))
        SetTranslationKey(QStringLiteral("LB_RinggamesStakesHeader"), QStringLiteral("QL_RG_STAKES_HEADER"),
                          QuickLobbyArea);
    else
        SetTranslationKey(QStringLiteral("LB_RinggamesStakesHeader"), QStringLiteral("QL_RG_BLINDS_HEADER"),
                          QuickLobbyArea);
    SetEnabled(QuickSeaterList, true);
    SetEnabled(QuickStakesList, false);
    // A limit is enough for browsing, whereas a seat request waits for a stakes row.
    SetEnabled(QuickBrowse, true);
    SetEnabled(QuickSeatMe, false);
}

void CQuickSelectionController::RinggamesSeaterSelectionChanged(int row)
{
    m_iQuickRGSeaterIndex = row;
    if (row == -1)
        return;
    // Also reached with an unchanged row, when the stakes arrive or the money type changes, in
    // order to list the stakes afresh.
    RefillStakes(row);
}

// Lists the stakes for a seats row, or requests them if that has not been done yet. In that case
// the list stays empty until slot_RGStakesEntriesChanged comes back through here. Either way the
// stakes choice is lost and the seat button is disabled.
void CQuickSelectionController::RefillStakes(int seaterRow)
{
    QList<QString> rows;
    if (m_pQuickEntries->GetRGStakesRequested(m_iQuickRGGameIndex, m_iQuickRGLimitIndex, seaterRow))
        rows = m_pQuickEntries->GetRGStakes(m_iQuickRGGameIndex, m_iQuickRGLimitIndex, seaterRow,
                                            m_aMoneyTypes[QV::GTV_Ringgames]);
    else
        m_pQuickEntries->RequestQuickListStakesEntries(m_iQuickRGGameIndex, m_iQuickRGLimitIndex, seaterRow);
    SetListWidgetEntries(QuickStakesList, rows, -1);
    m_iQuickRGStakesIndex = -1;
    SetEnabled(QuickStakesList, true);
    SetEnabled(QuickSeatMe, false);
}

void CQuickSelectionController::RinggamesStakesSelectionChanged(int row)
{
    m_iQuickRGStakesIndex = row;
    // Clearing the row does not disable the button here; the steps that clear the stakes do that
    // themselves.
    if (row != -1)
        SetEnabled(QuickSeatMe, true);
}

void CQuickSelectionController::slot_GameViewHeaderClicked(GameTypeView viewType)
{
    // A click on the header of the open section is ignored, so the section neither closes nor is
    // set up again.
    if (viewType != m_eCurrentGameTypeView)
        SetCurrentGameTypeView(viewType);
}

void CQuickSelectionController::slot_MoneyTypeChanged(GameTypeView viewType, bool play)
{
    // Guards the array, which has no entry for sections without a money switch.
    if (viewType < 0 || viewType >= QV::SwitchedViews)
        return;
    m_aMoneyTypes[viewType] = QuickMoneyTypes(play);
    emit signal_SetEnabledMoneyTypes(viewType, m_aMoneyTypes[viewType]);
    // The stakes depend on the money type, so a complete choice down to the seats lists them again
    // and loses the stakes row. With a shorter chain there are no stakes to renew.
    if (viewType == QV::GTV_Ringgames && m_iQuickRGGameIndex >= 0 && m_iQuickRGLimitIndex >= 0 &&
        m_iQuickRGSeaterIndex >= 0)
        RinggamesSeaterSelectionChanged(m_iQuickRGSeaterIndex);
}

void CQuickSelectionController::slot_GameSelectionChanged(GameTypeView viewtype, int game, int filter)
{
    if (viewtype < 0 || viewtype >= ViewCount)
        return;
    // Remembered so that reopening the section or reconnecting restores the same buttons.
    m_aGameCombination[viewtype][0] = game;
    m_aGameCombination[viewtype][1] = filter;
}

void CQuickSelectionController::slot_OpenGameWebURL(GameTypeView viewtype, QString url)
{
    if (viewtype < 0 || viewtype >= ViewCount)
        return;
    // Noted before the request, so the answer is recognised however soon it comes. The section is
    // added to the base id: section 2 asks with 7, and an answer with 7 leads back to section 2.
    m_setPendingWebSessions.insert(viewtype);
    CWebSessionHandler::GetInstance()->RequestWebSessionForLink(url, FirstWebSessionID + quint32(viewtype));
}

void CQuickSelectionController::slot_ProcessWebSessionID(QString url, quint32 identifier)
{
    // Every requester sees every answer: only ours, and only one we wait for.
    if (identifier < FirstWebSessionID || identifier >= FirstWebSessionID + ViewCount)
        return;
    const int view = int(identifier - FirstWebSessionID);
    // Removing the entry makes a repeated answer for the same link fall through here.
    if (!m_setPendingWebSessions.remove(view))
        return;
    emit signal_ProcessWebSessionID(GameTypeView(view), url);
}

void CQuickSelectionController::slot_LoginStateChanged()
{
    // Has the open section show itself again with the combination and money types kept here; the
    // user's choice is not reset.
    SetCurrentGameTypeView(m_eCurrentGameTypeView);
}

void CQuickSelectionController::slot_ConnectionEstablished()
{
    // The server forgets the list choice with the connection: the open
    // section tells it again, with its own money types and sorting.
    if (!IsViewAvailable(m_eCurrentGameTypeView))
        return;
    // Sorting and money types go out before the button combination.
    SendSectionSetup(m_eCurrentGameTypeView);
    emit signal_SetCurrentGameButtonCombination(m_eCurrentGameTypeView,
                                                m_aGameCombination[m_eCurrentGameTypeView][0],
                                                m_aGameCombination[m_eCurrentGameTypeView][1]);
}

void CQuickSelectionController::slot_RGStakesEntriesChanged(int gameindex, int limitindex, int seatindex)
{
    // Stakes can arrive after the user has moved on, so only those for the current game, limit and
    // seats refill the list. The check on seatindex keeps -1 from matching when no seats are
    // chosen.
    if (gameindex == m_iQuickRGGameIndex && limitindex == m_iQuickRGLimitIndex && seatindex == m_iQuickRGSeaterIndex &&
        seatindex >= 0)
        RinggamesSeaterSelectionChanged(seatindex);
}

void CQuickSelectionController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QuickSeatMe) {
        // Reached with a stakes row chosen, as the button is disabled until then. The row numbers
        // alone do not name the stakes, so the money types the list was built with go along.
        m_pQuickEntries->RequestTakeQuickSeat(m_iQuickRGGameIndex, m_iQuickRGLimitIndex, m_iQuickRGSeaterIndex,
                                              m_iQuickRGStakesIndex, m_aMoneyTypes[QV::GTV_Ringgames]);
    } else if (identifier == QuickBrowse) {
        // Browsing carries the quick choice over into the classic list, while the plain display
        // button below leaves that list's filter as it was.
        SwitchRinggamesView(VT_Classic, true);
    } else if (identifier == QLatin1String("PB_RinggamesClassic")) {
        SwitchRinggamesView(VT_Classic, false);
    } else if (identifier == QLatin1String("PB_RinggamesQuick")) {
        SwitchRinggamesView(VT_Quick, false);
    } else {
        CUiController::slot_PushButtonClicked(identifier);
    }
}

void CQuickSelectionController::slot_ListWidgetIndexChanged(QString identifier, int index)
{
    // Entry point of the chain, for the user's clicks as well as for rows that a refilled list
    // reports itself. An index of -1 means that no row is chosen.
    if (identifier == QuickGameList)
        RinggamesGameTypeSelectionChanged(index);
    else if (identifier == QuickLimitList)
        RinggamesLimitTypeSelectionChanged(index);
    else if (identifier == QuickSeaterList)
        RinggamesSeaterSelectionChanged(index);
    else if (identifier == QuickStakesList)
        RinggamesStakesSelectionChanged(index);
    else
        CUiController::slot_ListWidgetIndexChanged(identifier, index);
}
