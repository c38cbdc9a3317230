/*
 * Runs one hand-history window per table, replaying a stored hand through a game engine of its
 * own. A shared hash owns the controllers, and destroying one takes it out of the hash first and
 * deletes it later from the event loop. Show only notes which hand is selected; UpdateGameModel
 * then builds a fresh model and engine from the stored record and ends in UpdateElements, which
 * refreshes the game number, the navigation and the title. The navigation can itself select
 * another hand and start a rebuild, so these methods re-enter one another and callers check what
 * changed meanwhile.
 */
#include "CHandHistoryWindowController.h"

#include "CConfig.h"
#include "CDynamicWidget.h"
#include "CGameFactory.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CHandHistoryReader.h"
#include "CHandHistoryWindowViewController.h"
#include "CMessageBox.h"
#include "CPlayerModel.h"
#include "CPluginInterfaceFunctions.h"
#include "CTableDialogController.h"
#include "CTranslationItem.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "TableComposition.h"

#include <QHash>
#include <QLoggingCategory>
#include <QSharedPointer>
#include <QUrl>

Q_DECLARE_LOGGING_CATEGORY(lcHandHistory)

using namespace GameDefines;

namespace {

// Holds the owning reference to each open controller; taking an entry out is what starts its
// deletion.
QHash<quint32, QSharedPointer<CHandHistoryWindowController>>& HistoryWindows()
{
    static QHash<quint32, QSharedPointer<CHandHistoryWindowController>> s_hInstances;
    return s_hInstances;
}

// Deleter of the shared pointers. A controller can drop its own last reference from inside one of
// its methods, as WindowCloseEvent does, so deletion must wait until that call has returned to the
// event loop.
void DeleteControllerLater(CHandHistoryWindowController* controller)
{
    controller->deleteLater();
}

// The game type whose engine replays the record; false for a tag this
// system has no engine for ("HNBB", or no known tag at all).
bool ReplayableGameType(const CHandHistoryModel::SHandHistoryGame& record, GlobalDefines::GameType& type)
{
    const QString tag = CHandHistoryReader::GameCode(record);
    type = Globals::GetGameType(tag);
    char known[4] = {};
    // The type is turned back into its tag and compared with the record's: a tag that GetGameType
    // maps to some fallback type comes back different and is refused. The buffer is compared as
    // exactly four characters, as it need not end in a null.
    Globals::GetGameType(type, known);
    return tag == QLatin1String(known, 4) && type != GlobalDefines::GT_NOBADBEAT;
}

bool DrawGame(GlobalDefines::GameType type)
{
    return type == GlobalDefines::GT_BADUGI || type == GlobalDefines::GT_2TO7 || type == GlobalDefines::GT_5CARD;
}

// The record's values as the engine left them; the reader already refused
// records with a field out of range, and the seat loop keeps to ten seats.
void FillModel(CGameModel& m, const CHandHistoryModel::SHandHistoryGame& r, GlobalDefines::GameType type)
{
    m.SetTableID(r.tableId);
    m.SetTableName(CHandHistoryReader::TableName(r));
    m.SetTournamentID(r.tournamentId);
    m.SetLimitType(char(r.limitType));
    m.SetTableType(char(r.tableType));
    m.SetMoneyType(char(r.moneyType));
    m.SetGameType(type);
    m.SetGameState(GS_SHOWDOWN);
    // Seats beyond the model's limit are cut off here, and the same bound serves the dealer check
    // and the seat loop below, so that neither reaches past the seats the model was given.
    const quint8 seats = quint8(qMin<int>(r.seatCount, CGameModel::MaxSeats));
    m.SetSeatCount(seats);
    m.SetCurrentPlayerTime(20);
    // A dealer seat outside the table means no dealer chip: with 6 seats, 0 to 5 are kept and 6 or
    // more becomes NoSeat.
    m.SetDealerChipPlayer(r.dealerSeat < seats ? r.dealerSeat : CGameModel::NoSeat);
    m.SetStakesLow(r.stakesLow);
    m.SetStakesHigh(r.stakesHigh);
    m.SetSmallBlind(r.smallBlind);
    m.SetBigBlind(r.bigBlind);
    // Ante and bring-in are filled from the same two record fields as the blinds.
    m.SetAnte(r.smallBlind);
    m.SetBringIn(r.bigBlind);
    m.SetTableRotation(r.tableRotation);
    m.SetGameID(r.gameId);
    m.SetPreviousGameID(0);
    for (quint8 i = 0; i < CGameModel::MaxTableCards; ++i)
        m.SetTableCard(i, r.tableCards[i]);
    const bool draws = DrawGame(type);
    for (quint8 seat = 0; seat < seats; ++seat) {
        const CHandHistoryModel::SHandHistorySeat& s = r.seats[seat];
        // The seat is cleared before anything is set, so an unnamed seat stays without a player
        // although its money, state and cards are still copied.
        m.ResetPlayer(seat);
        const QString name = CHandHistoryReader::Nickname(s).left(CHandHistoryReader::MaxNicknameLength);
        if (!name.isEmpty())
            m.SetPlayer(seat, name);
        m.SetPlayerMoney(seat, s.money);
        m.SetPlayerState(seat, s.playerState);
        m.SetPlayerWonMoney(seat, s.wonMoney);
        if (s.badBeated)
            m.SetPlayerBadBeated(seat);
        for (quint8 slot = 0; slot < CGameModel::MaxPlayerCards; ++slot)
            m.SetPlayerCard(seat, slot, s.cards[slot]);
        // Only a player in a draw game has exchanged cards; elsewhere a
        // count (even 0) would label the seat with draws it never had.
        const bool seated = !name.isEmpty();
        for (quint8 round = 0; seated && draws && round < CGameModel::MaxDrawRounds; ++round) {
            m.SetPlayerExchangeCardCount(seat, round, s.exchangeCounts[round]);
        }
        // The model keeps only chances it can show, as at the live table.
        for (quint8 pot = 0; seated && pot < CGameModel::MaxPots; ++pot)
            m.SetWinningChance(pot, seat, qint32(s.winningChances[pot]));
    }
    m.SetRake(r.rake);
    m.SetTableConfigBits(r.tableConfigBits);
    m.SetNBBCutoff(r.nbbCutoff);
    m.SetCurrentBetCap(r.currentBetCap);
    m.SetMaxBetCap(r.maxBetCap);
}

// The page a configured link opens, as the core reads it: after a window's
// "window...:" part or a "browser:" mark; empty when that is no http or
// https address with a host, which the core would not open.
QUrl WebPageOf(const QString& link)
{
    QString address = link;
    if (address.startsWith(QLatin1String("window"))) {
        // Only the part up to the first colon is cut, which leaves the colon of the address's own
        // scheme in place. A window mark without a colon gives an empty address and so an empty
        // result.
        const int colon = address.indexOf(QLatin1Char(':'));
        address = colon < 0 ? QString() : address.mid(colon + 1);
    } else {
        address.remove(QLatin1String("browser:"));
    }
    const QUrl url(address, QUrl::TolerantMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    return url.isValid() && web && !url.host().isEmpty() ? url : QUrl();
}

} // namespace

CHandHistoryWindowController* CHandHistoryWindowController::GetInstance(quint32 tableId)
{
    if (CHandHistoryWindowController* controller = HistoryWindows().value(tableId).data())
        return controller;
    auto* controller = new CHandHistoryWindowController(tableId);
    // Registered before Init runs, because calls made during Init can ask for this table's
    // controller and would otherwise create a second one.
    HistoryWindows().insert(tableId, QSharedPointer<CHandHistoryWindowController>(controller, &DeleteControllerLater));
    // Init can lead to the window being destroyed again; the guard then makes the caller receive
    // null instead of a dangling pointer.
    QPointer<CHandHistoryWindowController> guard(controller);
    controller->Init();
    return guard.data();
}

bool CHandHistoryWindowController::IsExisting(quint32 tableId)
{
    return !HistoryWindows().value(tableId).isNull();
}

bool CHandHistoryWindowController::IsExisting(CHandHistoryWindowController* controller)
{
    // True only for the controller registered now: one already taken out of the hash but still
    // waiting for its deferred deletion answers false, even when a new one serves the same table.
    return controller && HistoryWindows().value(controller->m_ulTableID).data() == controller;
}

void CHandHistoryWindowController::DestroyInstance(quint32 tableId)
{
    // Taken out before the window is hidden: if hiding it leads back here through a close event,
    // the second call finds no entry and does nothing. The local pointer keeps the controller
    // until the end of this function.
    const QSharedPointer<CHandHistoryWindowController> controller = HistoryWindows().take(tableId);
    if (controller)
        controller->ShowWindow(false);
}

void CHandHistoryWindowController::DestroyInstance(CHandHistoryWindowController* controller)
{
    if (IsExisting(controller))
        DestroyInstance(controller->m_ulTableID);
}

void CHandHistoryWindowController::DestroyInstances()
{
    QHash<quint32, QSharedPointer<CHandHistoryWindowController>> controllers;
    // The hash is emptied by the swap first, so a close event raised while hiding the windows
    // cannot change the container this loop walks through.
    controllers.swap(HistoryWindows());
    for (const QSharedPointer<CHandHistoryWindowController>& controller : qAsConst(controllers))
        controller->ShowWindow(false);
    controllers.clear();
}

void CHandHistoryWindowController::SetOriginalSize(quint32 tableId)
{
    CHandHistoryWindowController* controller = HistoryWindows().value(tableId).data();
    // Without a controller, view or widget for the table the call does nothing; it does not open a
    // window.
    CDynamicWidget* window = controller && controller->m_pView ? controller->m_pView->GetDynamicWidget() : nullptr;
    if (!window)
        return;
    window->ResizeToDefault();
    controller->ShowWindow(true);
}

CHandHistoryWindowController::CHandHistoryWindowController(quint32 tableId) : m_ulTableID(tableId)
{
    m_pView = new CHandHistoryWindowViewController(this, tableId);
    connect(m_pView.data(), &CHandHistoryWindowViewController::signal_LeaveTable, this,
            &CHandHistoryWindowController::slot_LeaveTable);
}

CHandHistoryWindowController::~CHandHistoryWindowController()
{
    // The engine was created on the model, so it goes first; the view then lets go of the model
    // before that is deleted. Either of the other orders would leave a pointer to a deleted model
    // in use.
    delete m_pGameEngine.data();
    if (m_pView)
        m_pView->SetGameModel(nullptr);
    delete m_pGameModel;
}

void CHandHistoryWindowController::Init()
{
    // Made here, not in the constructor: the model's reload may ask for this
    // window again, which must find it registered.
    connect(Model(), &CHandHistoryModel::signal_GamesChanged, this,
            &CHandHistoryWindowController::slot_HandHistoryGamesChanged);
    m_pView->Init();
    SetView(m_pView);
    SetTranslationText(QStringLiteral("LB_HHGameID"), QStringLiteral("#hand# #gamenr#"));
    SetTranslationPlaceholder(QStringLiteral("LB_HHGameID"), QStringLiteral("#hand#"), QStringLiteral("HH_HAND"),
                              QStringLiteral("PKRT"));
    // The number starts empty; UpdateGameID fills this placeholder whenever the replay model
    // changes.
    SetTranslationPlaceholder(QStringLiteral("LB_HHGameID"), QStringLiteral("#gamenr#"), QVariant(QString()));
    SetTranslationKey(QStringLiteral("LB_HHTable"), QStringLiteral("HH_HANDHISTORYTABLE"), QStringLiteral("PKRT"));
    SetTranslationKey(QStringLiteral("PB_Replay"), QStringLiteral("HH_WEBREPLAY"), QStringLiteral("PKRT"));
    UpdateElements();
}

CHandHistoryModel* CHandHistoryWindowController::Model() const
{
    // GetInstance creates the table's model when there is none, so callers use the result without
    // a null check.
    return CHandHistoryModel::GetInstance(m_ulTableID);
}

bool CHandHistoryWindowController::IsWindowOpen() const
{
    CDynamicWidget* pWidget = m_pView ? m_pView->GetDynamicWidget() : nullptr;
    QWidget* pForm = pWidget ? pWidget->GetCurrentWidget() : nullptr;
    // The form may sit inside another window, so the minimized state is asked of its top-level
    // window and not of the form itself.
    return pForm && pForm->isVisible() && !pForm->window()->isMinimized();
}

quint32 CHandHistoryWindowController::GetSelectedGameID() const
{
    // 0 stands for no selected hand.
    return m_bShowsHand ? m_ulShownGameID : 0;
}

CGameInterface* CHandHistoryWindowController::GetReplayEngine() const
{
    return m_pGameEngine.data();
}

void CHandHistoryWindowController::Show(const CHandHistoryModel::SHandHistoryInfo* hand)
{
    // Keeps the game ID and not the pointer, because the history drops its oldest hands and would
    // leave the pointer dangling. Null clears the selection. Nothing is redrawn here:
    // UpdateGameModel has to follow.
    m_bShowsHand = hand != nullptr;
    m_ulShownGameID = hand ? hand->record.gameId : 0;
}

void CHandHistoryWindowController::ShowGameID(quint32 gameId)
{
    Show(Model()->GetHandHistoryInfo(gameId, CHandHistoryModel::NT_None));
    // Rebuilding the replay calls out to the engine, the view and the dialog, and the controller
    // may be gone afterwards; members must not be touched then.
    const QPointer<CHandHistoryWindowController> self(this);
    UpdateGameModel();
    if (!self)
        return;
    ShowWindow(true);
    // The ID is read again instead of passing on the argument: it is 0 when the hand was not
    // found, and the rebuild may have moved the selection.
    emit signal_ShowGame(GetSelectedGameID());
}

void CHandHistoryWindowController::slot_PushButtonClicked(QString identifier)
{
    static const QHash<QString, CHandHistoryModel::ENavType> moves{
        {QStringLiteral("PB_First"), CHandHistoryModel::NT_First},
        {QStringLiteral("PB_Prev"), CHandHistoryModel::NT_Previous},
        {QStringLiteral("PB_Next"), CHandHistoryModel::NT_Next},
        {QStringLiteral("PB_Last"), CHandHistoryModel::NT_Last}};
    const auto move = moves.constFind(identifier);
    if (move != moves.constEnd()) {
        // The move is relative to the shown hand, with 0 as the starting point when none is shown.
        // Buttons not listed in the table above go on to the replay check and then to the base
        // class.
        Show(Model()->GetHandHistoryInfo(m_bShowsHand ? m_ulShownGameID : 0, move.value()));
        UpdateGameModel();
        return;
    }
    if (identifier == QLatin1String("PB_Replay")) {
        OpenWebReplay();
        return;
    }
    CUiController::slot_PushButtonClicked(identifier);
}

void CHandHistoryWindowController::OpenWebReplay()
{
    QString link = CConfig::GetInstance()->GetLinkGameHistory();
    // The ID comes from the replay model, so the page belongs to the hand on screen; 0 means there
    // is no hand to open.
    const quint32 gameId = m_pGameModel ? m_pGameModel->GetGameID() : 0;
    if (link.isEmpty() || gameId == 0)
        return;
    link.replace(QStringLiteral("%GAMEID%"), QString::number(gameId));
    const QUrl page = WebPageOf(link);
    if (page.isEmpty()) {
        // The core would drop it with a line in its log only; the player
        // pressed a button and hears why nothing opens.
        qCWarning(lcHandHistory) << "web replay of game" << gameId << "not opened: the configured link is no web page";
        CTranslationItem title;
        title.SetTranslationKey(QStringLiteral("ERROR_DIALOG_TITLE"), QStringLiteral("CORE"));
        CTranslationItem text;
        text.SetTranslationKey(QStringLiteral("HH_WEBREPLAY_NOTOPENED"), QStringLiteral("PKRT"));
        text.SetPlaceholder(QStringLiteral("#gamenr#"), QString::number(gameId));
        QWidget* parent = m_pView ? m_pView->GetDynamicWidget() : nullptr;
        CMessageBox::OK(this, title, text, Qt::AlignCenter, parent ? parent->window() : nullptr, Qt::WindowModal);
        return;
    }
    // The page without its query: a link may carry a session.
    qCInfo(lcHandHistory).noquote() << "web replay of game" << gameId << "opens"
                                    << page.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)
                                           .toDisplayString();
    // The link goes out with its window or browser mark still on it, since the core reads that
    // mark. The parsed page served only for the check and the log line.
    if (CPluginInterfaceFunctions* plugin = TableComposition::Plugin())
        plugin->OpenWebPage(link, false);
}

void CHandHistoryWindowController::UpdateGameModel()
{
    // Both old objects are remembered here and deleted only after the new model is installed, so
    // that the view never holds a deleted model.
    CGameModel* oldModel = m_pGameModel;
    QPointer<CGameInterface> oldEngine = m_pGameEngine;
    CTableDialogController* dialog = m_pView ? m_pView->GetTableDialog() : nullptr;

    // The pointer leads into the history's own list and is used only within this call. A selected
    // hand that has meanwhile left the list gives null and is treated as not found.
    const CHandHistoryModel::SHandHistoryInfo* hand =
        m_bShowsHand ? Model()->GetHandHistoryInfo(m_ulShownGameID, CHandHistoryModel::NT_None) : nullptr;
    auto* model = new CGameModel(m_ulTableID);
    GlobalDefines::GameType type = GlobalDefines::GT_HOLDEM;
    const bool replayable = hand && ReplayableGameType(hand->record, type);
    if (replayable) {
        FillModel(*model, hand->record, type);
    } else if (hand) {
        // No engine for this game: the empty table, named and numbered.
        model->SetTableName(CHandHistoryReader::TableName(hand->record));
        model->SetTournamentID(hand->record.tournamentId);
        model->SetGameID(hand->record.gameId);
    }
    model->SetIsHandHistory(true);
    model->SetShowOtherPlayersBigCards(true);
    m_pGameModel = model;
    m_pGameEngine = nullptr;
    if (m_pView)
        m_pView->SetGameModel(model);

    // The old engine goes before the new one talks to the scene.
    delete oldEngine.data();
    delete oldModel;

    // An engine is requested even without a replayable hand, for the model's own game type, so
    // that the empty table is drawn too. The factory may return null.
    CGameInterface* engine = CGameFactory::CreateGameInstance(model->GetGameType(), this, dialog, model);
    m_pGameEngine = engine;
    if (engine)
        engine->TableInfoReceived();

    if (replayable) {
        SetProperty(QStringLiteral("TB_History"), "plainText", hand->text);
    } else {
        // Covers both a missing hand and one without an engine. In the second case the message
        // stands on the table while the stored text is still shown beside it.
        CTranslationItem message;
        message.SetTranslationKey(QStringLiteral("GAME_HISTORY_NOT_FOUND"), QStringLiteral("PKRT"));
        model->SetTableMessage(message);
        if (dialog)
            dialog->emit_TableMessageChanged();
        SetProperty(QStringLiteral("TB_History"), "plainText", hand ? hand->text : QString());
    }

    if (replayable && dialog) {
        // The winner's badge covers the name for good in a replay: it carries
        // the name, so the picture still says who won.
        CTranslationItem winner;
        winner.SetTranslationKey(QStringLiteral("WINNER"), QStringLiteral("CORE"));
        for (quint8 seat = 0; seat < model->GetSeatCount(); ++seat) {
            // Seats that won nothing get no badge, and neither do bad-beat seats, even when they
            // received money. With winnings of 0, 300 and 150 and the last seat bad-beated, only
            // the middle one is marked.
            if (model->GetPlayerWonMoney(seat) == 0 || model->IsPlayerBadBeated(seat))
                continue;
            const CPlayerModel* player = model->IsTakenSeat(seat) ? model->GetPlayer(seat) : nullptr;
            const QString name = player ? player->GetNickname() : QString();
            dialog->emit_PlayerAction(seat, MT_WINNER, name.isEmpty() ? winner.GetTranslatedText() : name);
        }
    }
    // Comes last, because number, navigation and title are read from the model installed above.
    UpdateElements();
}

void CHandHistoryWindowController::UpdateElements()
{
    UpdateGameID();
    // The navigation may rebuild the replay, which ends here again.
    const QPointer<CHandHistoryWindowController> self(this);
    // Kept only to be compared, never dereferenced: a rebuild inside UpdateNavigation deletes this
    // model. If the pointer changed, the inner pass has already set the title and this one has
    // nothing left to do.
    const CGameModel* before = m_pGameModel;
    UpdateNavigation();
    if (self && m_pGameModel == before)
        UpdateWindowTitle();
}

void CHandHistoryWindowController::UpdateGameID()
{
    const QString link = CConfig::GetInstance()->GetLinkGameHistory();
    const quint32 gameId = m_pGameModel ? m_pGameModel->GetGameID() : 0;
    SetTranslationPlaceholder(QStringLiteral("LB_HHGameID"), QStringLiteral("#gamenr#"),
                              m_pGameModel ? QVariant(QString::number(gameId)) : QVariant(QString()));
    // The replay button is hidden when no link is configured, but only greyed out when a link
    // exists and the shown model has no game number.
    SetVisible(QStringLiteral("PB_Replay"), !link.isEmpty());
    SetEnabled(QStringLiteral("PB_Replay"), m_pGameModel && gameId != 0);
}

void CHandHistoryWindowController::UpdateNavigation()
{
    static const char* const Buttons[] = {"PB_First", "PB_Prev", "PB_Next", "PB_Last"};
    // This branch also ends the recursion: when the history is empty, the fallback to the newest
    // hand below selects nothing, and the pass started by its rebuild stops here.
    if (!m_bShowsHand) {
        for (const char* button : Buttons)
            SetEnabled(QLatin1String(button), false);
        SetSimpleText(QStringLiteral("LB_HHHand"), QString());
        return;
    }
    int index = -1;
    int count = 0;
    Model()->GetNavigationValues(m_ulShownGameID, index, count);
    // A missing replay model takes this path as well. The rebuild calls UpdateElements, which runs
    // this method again for the new selection, so this pass returns without touching the buttons.
    if (!m_pGameModel || index < 0) {
        // The shown hand was dropped as the oldest: the newest takes its place.
        Show(Model()->GetHandHistoryInfo(0, CHandHistoryModel::NT_Last));
        UpdateGameModel();
        return;
    }
    if (count < 1) {
        SetSimpleText(QStringLiteral("LB_HHHand"), QStringLiteral("- / -"));
        for (const char* button : Buttons)
            SetEnabled(QLatin1String(button), false);
        return;
    }
    // The index counts from 0 and the display from 1: index 0 of 5 reads "1 / 5" with First and
    // Prev off, index 4 reads "5 / 5" with Next and Last off, and a single hand has all of them
    // off.
    const QString position = QString::number(index + 1) + QStringLiteral(" / ") + QString::number(count);
    SetSimpleText(QStringLiteral("LB_HHHand"), position);
    qCDebug(lcHandHistory).noquote() << "table" << m_ulTableID << "window shows game" << m_ulShownGameID << position;
    SetEnabled(QStringLiteral("PB_First"), index != 0);
    SetEnabled(QStringLiteral("PB_Prev"), index != 0);
    SetEnabled(QStringLiteral("PB_Next"), index < count - 1);
    SetEnabled(QStringLiteral("PB_Last"), index < count - 1);
}

void CHandHistoryWindowController::UpdateWindowTitle()
{
    CTranslationItem title;
    // The title grows by one part for each value that is not 0. A cash hand with game, table and
    // blinds but tournament 0 gives "#title# - #hand# #gamenr# - #tablename# (#tableid#) - #limit#
    // #gametype# - #blinds# #sb#/#bb#". Each placeholder is set in the same branch that adds it to
    // the text, so no unfilled mark shows.
    QString text = QStringLiteral("#title#");
    title.SetPlaceholder(QStringLiteral("#title#"), QStringLiteral("HH_HANDHISTORYTABLE"), QStringLiteral("PKRT"));
    if (const CGameModel* m = m_pGameModel) {
        if (m->GetGameID() != 0) {
            text += QStringLiteral(" - #hand# #gamenr#");
            title.SetPlaceholder(QStringLiteral("#hand#"), QStringLiteral("HH_HAND"), QStringLiteral("PKRT"));
            title.SetPlaceholder(QStringLiteral("#gamenr#"), QString::number(m->GetGameID()));
        }
        if (m->GetTournamentID() != 0) {
            text += QStringLiteral(" - #trn# #trnid#");
            title.SetPlaceholder(QStringLiteral("#trn#"), QStringLiteral("TOURNAMENT_ID"), QStringLiteral("CORE"));
            title.SetPlaceholder(QStringLiteral("#trnid#"), QString::number(m->GetTournamentID()));
        }
        if (m->GetTableID() != 0) {
            text += QStringLiteral(" - #tablename# (#tableid#) - #limit# #gametype#");
            title.SetOutsidePlaceholder(QStringLiteral("#tablename#"), m->GetTableName());
            title.SetPlaceholder(QStringLiteral("#tableid#"), QString::number(m->GetTableID()));
            title.SetPlaceholder(QStringLiteral("#limit#"), Globals::GetLimitKey(m->GetLimitType(), true),
                                 QStringLiteral("CORE"));
            title.SetPlaceholder(QStringLiteral("#gametype#"), Globals::GetGameNameKey(m->GetGameType()),
                                 QStringLiteral("CORE"));
        }
        // Both blinds must be set; a hand with only one of them shows no blinds part.
        if (m->GetSmallBlind() != 0 && m->GetBigBlind() != 0) {
            text += QStringLiteral(" - #blinds# #sb#/#bb#");
            title.SetPlaceholder(QStringLiteral("#blinds#"), QStringLiteral("BLINDS"), QStringLiteral("CORE"));
            title.SetPlaceholder(QStringLiteral("#sb#"), Globals::MoneyToString(m->GetMoneyType(), m->GetSmallBlind(), true));
            title.SetPlaceholder(QStringLiteral("#bb#"), Globals::MoneyToString(m->GetMoneyType(), m->GetBigBlind(), true));
        }
    }
    // The text last would drop nothing: placeholders are kept by name and
    // filled into whatever text the item has.
    title.SetText(text);
    SetWindowTitleItem(title);
}

void CHandHistoryWindowController::slot_HandHistoryGamesChanged()
{
    // A new hand does not move the player away from the one being viewed: only position and
    // buttons follow, so "3 / 3" can become "3 / 4" with Next enabled. The replay is rebuilt only
    // when the shown hand has left the list.
    UpdateNavigation();
}

void CHandHistoryWindowController::ChangeTranslation()
{
    // The model carries translated items of its own, such as the message for a hand that was not
    // found, so it is retranslated before the base class handles the window's texts.
    if (m_pGameModel)
        m_pGameModel->Retranslate();
    CUiController::ChangeTranslation();
}

void CHandHistoryWindowController::WindowCloseEvent()
{
    // Closing the window ends the controller, and the next GetInstance for this table starts a new
    // one. The deferred deletion lets this handler return first.
    DestroyInstance(m_ulTableID);
}

void CHandHistoryWindowController::slot_LeaveTable()
{
    // Leaving from the view ends the window the same way as closing it; if both happen, the second
    // call finds no entry.
    DestroyInstance(m_ulTableID);
}
