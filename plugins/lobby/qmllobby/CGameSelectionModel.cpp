/*
 * Keeps the QML lobby's selection of game type, game and filter button, along with the money types
 * and the quick seating choice. A selection runs downwards: a game type brings back its current
 * game, a game its default filter, and SelectFilter then either sets the streamed list or loads a
 * link page. Link pages take a round trip through the web session handler: loadLink sends the link
 * with its button's indexes in front, and slot_ProcessWebSessionID uses them to find the button
 * again. A login change drops both the stored pages and the open requests.
 */
#include "CGameSelectionModel.h"

#include "CCasinoInfo.h"
#include "CConfig.h"
#include "CFilterModel.h"
#include "CGametypeModel.h"
#include "CLobbyIF.h"
#include "CLobbyPacketController.h"
#include "COptionsDialogManager.h"
#include "CPokerLobbyInterface.h"
#include "CQMLGameListsController.h"
#include "CQuickEntries.h"
#include "CTrnLobbyController.h"
#include "CUserInfo.h"
#include "CWebSessionHandler.h"
#include "LobbyLog.h"

KV_DEFINE_SINGLETON(CGameSelectionModel)

namespace {
// The text a link button's session request carries before its link.
QString SessionPrefix(int type, int game, int filter)
{
    // Type 1, game 0 and filter 2 give "1|0|2|". SplitSessionText reads this back, and the same
    // text is the key in m_setAskedLinks, so the two functions must agree on the format.
    return QStringLiteral("%1|%2|%3|").arg(type).arg(game).arg(filter);
}
} // namespace

CGameSelectionModel::CGameSelectionModel()
{
    Init();
}

CGameSelectionModel::~CGameSelectionModel()
{
    // The game types are owned here; pointers returned by Gametype are valid until the next Init
    // or the end of this object.
    qDeleteAll(m_listGametypes);
}

// Can run again: the connections are unique and the game types are rebuilt from the button
// configuration.
void CGameSelectionModel::Init()
{
    CQuickEntries* pQuick = CQuickEntries::GetInstance();
    if (pQuick)
        connect(pQuick, &CQuickEntries::signal_RGStakesEntriesChanged, this,
                &CGameSelectionModel::slot_RGStakesEntriesChanged, Qt::UniqueConnection);
    if (CWebSessionHandler* pSessions = CWebSessionHandler::GetInstance())
        connect(pSessions, &CWebSessionHandler::signal_ProcessWebSession, this,
                &CGameSelectionModel::slot_ProcessWebSessionID, Qt::UniqueConnection);
    if (CUserInfo* pUser = CUserInfo::GetInstance())
        connect(pUser, &CUserInfoDataModel::signal_LoginStateChanged, this,
                &CGameSelectionModel::slot_LoginStateChanged, Qt::UniqueConnection);

    qDeleteAll(m_listGametypes);
    // qDeleteAll frees the objects but leaves their pointers in the list.
    m_listGametypes.clear();
    // Quick seating is at index 0. The rows after it appear only when they have buttons, so their
    // indexes depend on the configuration: with buttons for "rg" and "sng" alone, these are 1 and
    // 2.
    m_listGametypes << new CGametypeModel(QStringLiteral("HEADER_QUICKSEATING"), QStringLiteral("qs"), false, true,
                                          {});
    if (pQuick) {
        const struct
        {
            const char* key;
            const char* icon;
            QList<CGameButtons::SGameTypeButton> buttons;
        } rows[] = {
            {"QL_RINGGAMES_HEADER", "rg", pQuick->GetRGButtonConfig()},
            {"QL_TOURNAMENTS_HEADER", "trn", pQuick->GetTrnButtonConfig()},
            {"QL_SNGS_HEADER", "sng", pQuick->GetSNGButtonConfig()},
            {"QL_BEAMS_HEADER", "beam", pQuick->GetBeamButtonConfig()},
            {"QL_OTHERS_HEADER", "ot", pQuick->GetOthersButtonConfig()},
        };
        for (const auto& row : rows) {
            if (!row.buttons.isEmpty())
                m_listGametypes << new CGametypeModel(QLatin1String(row.key), QLatin1String(row.icon), true, false,
                                                      row.buttons);
        }
    }
    const CCasinoInfo* pCasino = CCasinoInfo::GetInstance();
    // Without casino information the lobby starts with real money.
    SetMoneyTypes(!(pCasino && pCasino->IsPlaymoneyOnly()));
}

// Gives null for an index outside the list. Indexes come from QML and from session texts, so
// callers test the result instead of the index.
CGametypeModel* CGameSelectionModel::Gametype(int index) const
{
    return index >= 0 && index < m_listGametypes.size() ? m_listGametypes.at(index) : nullptr;
}

bool CGameSelectionModel::quickRG() const
{
    const CGametypeModel* pType = Gametype(m_iSelectedGametype);
    return pType && pType->QuickView();
}

int CGameSelectionModel::listtype() const
{
    const CGametypeModel* pType = Gametype(m_iSelectedGametype);
    return pType ? pType->GetListType(m_iSelectedGame, m_iSelectedGameFilter) : 0;
}

// Sets the flag and the list together, then gives the same list to all three filters. It sends no
// signal itself; qmlsetMoneytype does that.
void CGameSelectionModel::SetMoneyTypes(bool realMoney)
{
    m_bMoneyType = realMoney;
    m_listMoneyTypes = realMoney ? QList<GlobalDefines::MoneyType>{GlobalDefines::MONEYTYPE_DOLLAR,
                                                                   GlobalDefines::MONEYTYPE_EURO}
                                 : QList<GlobalDefines::MoneyType>{GlobalDefines::MONEYTYPE_PLAY};
    if (CFilterModel* pFilter = CFilterModel::GetInstance()) {
        pFilter->SetEnabledRinggamesMoneyTypes(m_listMoneyTypes);
        pFilter->SetEnabledTournamentsMoneyTypes(m_listMoneyTypes);
        pFilter->SetEnabledSNGsMoneyTypes(m_listMoneyTypes);
    }
}

// An unknown index leaves the whole selection as it was. The index is stored before the game and
// the filter are chosen, because SelectFilter looks the type up through it.
void CGameSelectionModel::qmlsetSelectedGametype(int index)
{
    CGametypeModel* pType = Gametype(index);
    if (!pType) {
        qCWarning(lcLobby) << "ignoring game type" << index << "of" << m_listGametypes.size();
        return;
    }
    m_iSelectedGametype = index;
    emit selectedGametypeChanged();
    // Quick seating has no games or filters to choose, so the earlier game and filter indexes stay
    // untouched while it is shown.
    if (!pType->QuickView()) {
        // The type's own current game is taken up again; one outside its games falls back to the
        // first.
        int game = pType->GetCurrentGame();
        if (game < 0 || game >= pType->GameCount())
            game = 0;
        m_iSelectedGame = game;
        emit selectedGameChanged();
        pType->SetCurrentGame(game);
        SelectFilter(pType->GetDefaultFilter(game));
    }
    emit viewChanged();
}

void CGameSelectionModel::qmlsetSelectedGame(int index)
{
    CGametypeModel* pType = Gametype(m_iSelectedGametype);
    if (!pType || index < 0 || index >= pType->GameCount()) {
        qCWarning(lcLobby) << "ignoring game" << index << "of game type" << m_iSelectedGametype;
        return;
    }
    m_iSelectedGame = index;
    emit selectedGameChanged();
    // Stored in the type as well, so that coming back to this game type opens the same game.
    pType->SetCurrentGame(index);
    SelectFilter(pType->GetDefaultFilter(index));
}

void CGameSelectionModel::qmlsetSelectedGameFilter(int index)
{
    const CGametypeModel* pType = Gametype(m_iSelectedGametype);
    // The index is checked against the common maximum of filters, not against this game's buttons;
    // SelectFilter copes with a button that gives no selection.
    if (!pType || pType->QuickView() || index < 0 || index >= CGameButtons::MaxFilters) {
        qCWarning(lcLobby) << "ignoring filter button" << index << "of game type" << m_iSelectedGametype;
        return;
    }
    SelectFilter(index);
}

// Carries out the choice of a filter button and may be called again for the current one, as after
// a login change. Game type and game must be set before the call.
void CGameSelectionModel::SelectFilter(int filter)
{
    m_iSelectedGameFilter = filter;
    emit selectedGameFilterChanged();
    CGametypeModel* pType = Gametype(m_iSelectedGametype);
    // List type 99 marks a button that opens a page instead of a list. The filter is already
    // stored, as loadLink compares its arguments with the current selection.
    if (pType && pType->GetListType(m_iSelectedGame, filter) == 99) {
        loadLink(m_iSelectedGametype, m_iSelectedGame, filter);
    } else {
        ListSelectionStruct selection;
        // A button that gives no selection leaves the list that streams.
        if (pType && pType->GetListCachingData(m_iSelectedGame, filter, &selection)) {
            if (CQMLGameListsController* pLists = CQMLGameListsController::GetInstance())
                pLists->SetCurrentListSelection(&selection);
        }
        // A list button has no page, so the one of an earlier link button is cleared.
        m_strCurrentGameUrl.clear();
        emit currentGameUrlChanged();
    }
    emit listtypeChanged();
}

void CGameSelectionModel::qmlsetMoneytype(bool realMoney)
{
    m_bMoneyType = realMoney;
    emit moneytypeChanged();
    // Must come before quickUpdateModels: quickRGBlinds passes m_listMoneyTypes on, and would
    // otherwise still ask with the old money types.
    SetMoneyTypes(realMoney);
    emit quickUpdateModels();
}

void CGameSelectionModel::setCurrentGameUrl(const QString& url)
{
    m_strCurrentGameUrl = url;
    emit currentGameUrlChanged();
}

// Null while there is no lobby or it has no window yet.
QWidget* CGameSelectionModel::LobbyWidget()
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    CLobbyIF* pWindow = pLobby ? pLobby->GetLobbyIF() : nullptr;
    return pWindow ? pWindow->GetWidget() : nullptr;
}

void CGameSelectionModel::optionsClicked()
{
    COptionsDialogManager::Show(LobbyWidget());
}

void CGameSelectionModel::cashierClicked()
{
    const CUserInfo* pUser = CUserInfo::GetInstance();
    // Nothing happens without a login, not even a message.
    if (!pUser || !pUser->IsLoggedIn())
        return;
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->OpenWebPage(WebLinks::Cashier, false);
}

QVariantList CGameSelectionModel::getGametypes() const
{
    QVariantList types;
    // Each entry is a list with the index in front of the type's own information. The QVariant
    // around it matters: appending a bare list would add its elements one by one and flatten the
    // result.
    for (int i = 0; i < m_listGametypes.size(); ++i)
        types.append(QVariant(QVariantList{i} + m_listGametypes.at(i)->GetGametypeInfo()));
    return types;
}

QVariantList CGameSelectionModel::getGames(int gametypeIndex) const
{
    const CGametypeModel* pType = Gametype(gametypeIndex);
    return pType ? pType->GetGamesList() : QVariantList();
}

QVariantList CGameSelectionModel::getFilters(int gametypeIndex, int gameIndex) const
{
    const CGametypeModel* pType = Gametype(gametypeIndex);
    if (!pType || gameIndex < 0 || gameIndex >= pType->GameCount())
        return QVariantList();
    // The range check has to come before the cast, since as uchar -1 would turn into 255 and 256
    // into 0, which is another game.
    return pType->GetGameFilterList(uchar(gameIndex));
}

// Shows a stored session page at once, and otherwise asks for a session and returns; the page then
// arrives in slot_ProcessWebSessionID.
void CGameSelectionModel::loadLink(int gametypeIndex, int gameIndex, int filterIndex)
{
    const CGametypeModel* pType = Gametype(gametypeIndex);
    if (!pType)
        return;
    const QString sessionLink = pType->GetSessionLink(gameIndex, filterIndex);
    if (!sessionLink.isEmpty()) {
        setCurrentGameUrl(sessionLink);
        return;
    }
    const QString link = pType->GetLink(gameIndex, filterIndex);
    if (link.isEmpty())
        return;
    // Until its session comes the chosen button shows no page, not the
    // page of the button before it.
    if (gametypeIndex == m_iSelectedGametype && gameIndex == m_iSelectedGame && filterIndex == m_iSelectedGameFilter &&
        !m_strCurrentGameUrl.isEmpty())
        setCurrentGameUrl(QString());
    const QString prefix = SessionPrefix(gametypeIndex, gameIndex, filterIndex);
    // Noted before the request goes out, so an answer finds its entry however soon it comes. Being
    // a set, it holds a button once: if the button is asked for twice before the first answer,
    // that answer is taken and the second one dropped.
    m_setAskedLinks.insert(prefix);
    if (CWebSessionHandler* pSessions = CWebSessionHandler::GetInstance())
        pSessions->RequestWebSessionForLink(prefix + link, CWebSessionHandler::GameSelectionRequester);
}

// Takes "1|0|2|page?a|b" apart into 1, 0, 2 and "page?a|b": the first three bars separate, later
// ones belong to the link. With fewer than three bars it returns false and leaves the outputs
// unwritten.
bool CGameSelectionModel::SplitSessionText(const QString& text, int* pType, int* pGame, int* pFilter, QString* pLink)
{
    int parts[3] = {0, 0, 0};
    int from = 0;
    for (int& part : parts) {
        const int bar = text.indexOf(QLatin1Char('|'), from);
        if (bar < 0)
            return false;
        bool ok = false;
        part = text.midRef(from, bar - from).toInt(&ok);
        // A part that is no number counts as 0 and doesn't fail the split; the caller's test for a
        // link button decides whether the result is of use.
        if (!ok)
            part = 0;
        from = bar + 1;
    }
    *pType = parts[0];
    *pGame = parts[1];
    *pFilter = parts[2];
    *pLink = text.mid(from);
    return true;
}

void CGameSelectionModel::slot_ProcessWebSessionID(QString url, quint32 targetID)
{
    // The handler's signal also carries answers for other requesters.
    if (targetID != CWebSessionHandler::GameSelectionRequester)
        return;
    int type = 0;
    int game = 0;
    int filter = 0;
    QString link;
    if (!SplitSessionText(url, &type, &game, &filter, &link)) {
        qCWarning(lcLobby) << "dropping a game selection page without its button";
        return;
    }
    CGametypeModel* pType = Gametype(type);
    // The indexes come out of a text, so they are checked against the present buttons before
    // anything is stored.
    if (!pType || !pType->IsFilterButtonLink(game, filter)) {
        qCWarning(lcLobby) << "dropping a game selection page for button" << type << game << filter
                           << ": no such link button";
        return;
    }
    // An answer asked for before the last login change carries the session
    // of that login.
    if (!m_setAskedLinks.remove(SessionPrefix(type, game, filter))) {
        qCWarning(lcLobby) << "dropping a game selection page for button" << type << game << filter
                           << ": not asked for since the login changed";
        return;
    }
    // Stored even if another button has been chosen meanwhile, so that choosing this one later
    // needs no new request. The page is shown only if its button is still the selected one.
    pType->SetSessionLink(game, filter, link);
    if (type == m_iSelectedGametype && game == m_iSelectedGame && filter == m_iSelectedGameFilter)
        setCurrentGameUrl(link);
}

void CGameSelectionModel::slot_LoginStateChanged()
{
    // The order counts: SelectFilter below may ask again through loadLink. Clearing the requests
    // after it would drop the new one, and without the reset loadLink would show the page of the
    // old login.
    m_setAskedLinks.clear();
    for (CGametypeModel* pType : qAsConst(m_listGametypes))
        pType->ResetSessionLinks();
    const CGametypeModel* pType = Gametype(m_iSelectedGametype);
    if (pType && pType->IsFilterButtonLink(m_iSelectedGame, m_iSelectedGameFilter))
        SelectFilter(m_iSelectedGameFilter);
}

void CGameSelectionModel::seatMe(uint tableId)
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->SeatMe(tableId, 255, LobbyWidget());
}

void CGameSelectionModel::openTable(uint tableId)
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->OpenTable(tableId, LobbyWidget());
}

void CGameSelectionModel::openBeam(uint beamId)
{
    CLobbyPacketController::RequestBeamInfo(beamId);
}

void CGameSelectionModel::joinWaitinglist(uint tableId)
{
    CLobbyPacketController::RequestJoinWaitingList(tableId);
}

void CGameSelectionModel::leaveWaitinglist(uint tableId)
{
    CLobbyPacketController::RequestLeaveWaitingList(tableId);
}

// Sends no join itself; like openBeam it asks for the beam's information.
void CGameSelectionModel::joinBeam(uint beamId)
{
    openBeam(beamId);
}

void CGameSelectionModel::openTournamentLobby(uint tournId)
{
    CTrnLobbyController::OpenTournament(tournId, LobbyWidget());
}

QStringList CGameSelectionModel::quickRGGames() const
{
    const CQuickEntries* pQuick = CQuickEntries::GetInstance();
    return pQuick ? QStringList(pQuick->GetRGGameTypes()) : QStringList();
}

// The quick seating lists build on one another: limits need a game, seats a limit, blinds all
// three. An index below 0 means not chosen yet, and the lists that depend on it are empty.
QStringList CGameSelectionModel::quickRGLimits() const
{
    const CQuickEntries* pQuick = CQuickEntries::GetInstance();
    if (!pQuick || m_iQuickRGGameIndex < 0)
        return QStringList();
    return pQuick->GetRGLimitTypes(m_iQuickRGGameIndex);
}

QStringList CGameSelectionModel::quickRGSeater() const
{
    const CQuickEntries* pQuick = CQuickEntries::GetInstance();
    if (!pQuick || m_iQuickRGGameIndex < 0 || m_iQuickRGLimitIndex < 0)
        return QStringList();
    return pQuick->GetRGSeater(m_iQuickRGGameIndex, m_iQuickRGLimitIndex);
}

// Not const, as it may send a request. The first call for a combination asks for the stakes and
// returns an empty list; slot_RGStakesEntriesChanged later emits quickUpdateModels, upon which the
// list can be read again.
QStringList CGameSelectionModel::quickRGBlinds()
{
    CQuickEntries* pQuick = CQuickEntries::GetInstance();
    if (!pQuick || m_iQuickRGGameIndex < 0 || m_iQuickRGLimitIndex < 0 || m_iQuickRGSeaterIndex < 0)
        return QStringList();
    const int game = m_iQuickRGGameIndex;
    const int limit = m_iQuickRGLimitIndex;
    const int seater = m_iQuickRGSeaterIndex;
    if (pQuick->GetRGStakesRequested(game, limit, seater))
        return pQuick->GetRGStakes(game, limit, seater, m_listMoneyTypes);
    pQuick->RequestQuickListStakesEntries(game, limit, seater);
    return QStringList();
}

// A change at one level discards the choices below it, even those passed in. From 0, 1, 2, 3 a
// call with 1, 1, 2, 3 leaves 1, -1, -1, -1, and a call with 0, 1, 0, 3 leaves 0, 1, 0, -1.
void CGameSelectionModel::setQuickIndexes(int game, int limit, int seater, int blinds)
{
    bool changed = false;
    if (game != m_iQuickRGGameIndex) {
        m_iQuickRGGameIndex = game;
        changed = true;
        limit = -1;
    }
    const int limitShown = game < 0 ? -1 : limit;
    if (limitShown != m_iQuickRGLimitIndex) {
        m_iQuickRGLimitIndex = limitShown;
        changed = true;
        seater = -1;
    }
    // This test is needed besides the resets above, which act only on a change. With all indexes
    // at -1, a call with 0, 2, 1, 0 drops the limit to -1, which is no change, so seater is still
    // 1 here and only the test makes it -1.
    const int seaterShown = limitShown < 0 ? -1 : seater;
    if (seaterShown != m_iQuickRGSeaterIndex) {
        m_iQuickRGSeaterIndex = seaterShown;
        changed = true;
        blinds = -1;
    }
    const int blindsShown = seaterShown < 0 ? -1 : blinds;
    if (blindsShown != m_iQuickRGBlindsIndex) {
        m_iQuickRGBlindsIndex = blindsShown;
        changed = true;
    }
    // One signal covers all four indexes, sent after they agree with each other; a call that
    // changes nothing sends none.
    if (changed)
        emit quickUpdateModels();
}

void CGameSelectionModel::slot_RGStakesEntriesChanged(int gameindex, int limitindex, int seatindex)
{
    // Stakes that arrive for a combination no longer chosen don't touch the view.
    if (gameindex == m_iQuickRGGameIndex && limitindex == m_iQuickRGLimitIndex && seatindex == m_iQuickRGSeaterIndex)
        emit quickUpdateModels();
}

// Needs all four choices. A player who may not play for the current money types gets a message box
// instead of a seat.
void CGameSelectionModel::takeQuickSeat()
{
    if (m_iQuickRGGameIndex < 0 || m_iQuickRGLimitIndex < 0 || m_iQuickRGSeaterIndex < 0 ||
        m_iQuickRGBlindsIndex < 0)
        return;
    const CUserInfo* pUser = CUserInfo::GetInstance();
    // Without user information the status is 0, and only the play money test can still allow the
    // seat.
    const quint8 status = pUser ? pUser->GetPlayerStatus() : 0;
    const bool allowed = m_listMoneyTypes.contains(GlobalDefines::MONEYTYPE_PLAY) ||
                         status == StatusRealMoneyValidated || status == StatusRealMoneyLegitimated;
    if (allowed) {
        if (CQuickEntries* pQuick = CQuickEntries::GetInstance())
            pQuick->RequestTakeQuickSeat(m_iQuickRGGameIndex, m_iQuickRGLimitIndex, m_iQuickRGSeaterIndex,
                                         m_iQuickRGBlindsIndex, m_listMoneyTypes);
        return;
    }
    const CConfig* pConfig = CConfig::GetInstance();
    // The question about upgrading is asked only if the configuration has a link for it; otherwise
    // the box just informs.
    const bool upgrade = pConfig && !pConfig->GetLinkUpgradeAccount().isEmpty();
    CMessageBox* pBox =
        upgrade ? CMessageBox::YesNo(this, QString(), QString(), QStringLiteral("NOTREALMONEYPLAYER"),
                                     QStringLiteral("CORE"), Qt::AlignCenter, nullptr, Qt::WindowModal)
                : CMessageBox::OK(this, QString(), QString(), QStringLiteral("NOTREALMONEYPLAYER2"),
                                  QStringLiteral("CORE"), Qt::AlignCenter, nullptr, Qt::WindowModal);
    if (!pBox)
        return;
    // The answer comes later, by signal. Either way the box is deleted after it: by the slot for
    // the question, by its own deleteLater for the plain message.
    if (upgrade)
        connect(pBox, &CMessageBox::signal_ButtonClicked, this, &CGameSelectionModel::slot_MessageBoxUpgradeAccount);
    else
        connect(pBox, &CMessageBox::signal_ButtonClicked, pBox, &QObject::deleteLater);
}

// Relies on sender() being the box, so it has to be reached through the box's signal. The deletion
// is deferred because the box is still emitting at this point.
void CGameSelectionModel::slot_MessageBoxUpgradeAccount(CMessageBox::EButtonID buttonID)
{
    // The box is done once answered.
    if (QObject* pBox = sender())
        pBox->deleteLater();
    // Any other answer just closes the matter; only a yes opens the upgrade page.
    if (buttonID != CMessageBox::BUTTON_YES)
        return;
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->OpenWebPage(WebLinks::UpgradeAccount, false);
}
