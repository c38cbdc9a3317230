/*
 * Keeps what the lobby shows of one selected table: its texts, its buttons and the two lists of
 * entries. An id change resets the model and asks for the player list, and the PWLS answer is
 * checked against m_ulID, kept in m_baLastList and turned into display values and new entries. The
 * reload timer, row changes and the answers to join or leave requests lead back to that same
 * request, while newly stored main information redraws the kept list without asking. Two flags
 * shared by FollowRow and RowAnswered hold a burst of row changes down to one request at a time.
 */
#include "CTableWidgetModel.h"

#include "CConfig.h"
#include "CLobbyIF.h"
#include "CLobbyPacketController.h"
#include "CMessageBox.h"
#include "CPokerLobbyInterface.h"
#include "CUserInfo.h"
#include "CWireReader.h"
#include "GlobalsMoney.h"
#include "LobbyLog.h"
#include "PlayerWaitingListRecord.h"
#include "TableListRecords.h"
#include "TableMainInfo.h"
#include "Tags.h"

#include <QTimer>

namespace {
const QString CoreArea = QStringLiteral("CORE");

// A missing lobby or window gives null here, and slot_SeatMeClicked and slot_OpenTableClicked pass
// that on as it is.
QWidget* LobbyWidget()
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    CLobbyIF* pWindow = pLobby ? pLobby->GetLobbyIF() : nullptr;
    return pWindow ? pWindow->GetWidget() : nullptr;
}
} // namespace

CTableWidgetModel::CTableWidgetModel()
{
    CTableWidgetModel::Reset();
    const int seconds = CConfig::GetInstance()->GetTableWidgetReload();
    // A day at most, so the interval stays a valid number of milliseconds.
    m_pReloadTimer->setInterval(qBound(0, seconds, 86400) * 1000);
    connect(m_pReloadTimer, &QTimer::timeout, this, &CTableWidgetModel::slot_Reload);
    connect(this, &CTableWidgetDataModel::signal_IDChanged, this, &CTableWidgetModel::slot_IDChanged);
    // Main information can arrive after the player list. The kept payload is then processed again,
    // from a copy, because the call assigns m_baLastList itself.
    connect(CTableMainInfoNotifier::GetInstance(), &CTableMainInfoNotifier::signal_Stored, this, [this](quint32 id) {
        if (id == m_ulID && !m_baLastList.isEmpty())
            ProcessPlayerWaitingList(QByteArray(m_baLastList));
    });
}

CTableWidgetModel::~CTableWidgetModel()
{
    // The entries are made without a QObject parent, so Qt does not delete them along with the
    // model.
    ClearLists();
}

void CTableWidgetModel::Reset()
{
    CTableWidgetDataModel::Reset();
    ClearLists();
    m_baLastList.clear();
    // A request still open for the previous table must not hold back the first one a row change
    // makes for the next.
    m_bRowAsked = false;
    m_bRowMovedMeanwhile = false;
    m_LB_PlayerCountText.SetPlaceholder(QStringLiteral("#player#"), QStringLiteral("PLAYERS"), CoreArea);
    m_LB_WaitingCountText.SetPlaceholder(QStringLiteral("#waiting#"), QStringLiteral("WAITING"), CoreArea);
    // A QTimer with interval 0 fires whenever the event loop is idle, so a configured 0, or a
    // negative value bounded to 0, must not start it.
    if (m_pReloadTimer->interval() != 0)
        m_pReloadTimer->start();
    m_PB_JoinLeave.SetVisible(false);
}

void CTableWidgetModel::ClearLists()
{
    // Both lists are emptied before the first delete, so code that reacts to a vanishing entry
    // finds no half-deleted list. An entry already destroyed elsewhere is a null QPointer here,
    // and deleting null does nothing.
    const QList<QPointer<CWaitingListPlayerItem>> entries = m_listPlayingPlayers + m_listWaitingPlayers;
    m_listPlayingPlayers.clear();
    m_listWaitingPlayers.clear();
    for (const QPointer<CWaitingListPlayerItem>& pEntry : entries)
        delete pEntry.data();
}

void CTableWidgetModel::slot_IDChanged(quint32 id)
{
    Reset();
    // The id is set again after the reset with signals blocked; otherwise signal_IDChanged could
    // lead straight back into this slot. The earlier blocking state is restored, not simply
    // switched off.
    const bool blocked = blockSignals(true);
    SetID(id);
    blockSignals(blocked);
    if (id != 0)
        RequestPlayerWaitingList();
}

void CTableWidgetModel::RequestPlayerWaitingList()
{
    if (m_ulID != 0)
        CLobbyPacketController::RequestPlayerWaitingList(m_ulID);
}

void CTableWidgetModel::FollowRow(const QByteArray& payload)
{
    if (m_ulID == 0)
        return;
    _TABLE_LIST_ITEM_TDE6 record;
    // Lists send change records for all their rows, so most name a table other than the selected
    // one and end here.
    if (!TableListRecords::ReadChangeRecord(payload, &record) || record.ulID != m_ulID)
        return;
    // The flags tell which fields a record carries. One without either player count cannot have
    // moved the lists, so it costs no request.
    if (!(record.usFlags & (TableListRecords::FlagCurrentPlayers | TableListRecords::FlagWaitingPlayers)))
        return;
    if (lcLobbyLists().isDebugEnabled()) {
        // A count whose flag is missing is logged as "-", since its value in the record means
        // nothing.
        const auto field = [&](quint16 flag, quint8 value) {
            return record.usFlags & flag ? QString::number(value) : QStringLiteral("-");
        };
        qCDebug(lcLobbyLists).noquote() << QStringLiteral("selected table %1's row: players %2 waiting %3")
                                               .arg(m_ulID)
                                               .arg(field(TableListRecords::FlagCurrentPlayers, record.ucCurrentPlayers),
                                                    field(TableListRecords::FlagWaitingPlayers, record.ucWaitingPlayers));
    }
    // With three changes in quick succession, the first sends a request and the other two only set
    // m_bRowMovedMeanwhile. The answer then sends one more request, two in all instead of three.
    if (m_bRowAsked) {
        m_bRowMovedMeanwhile = true;
        return;
    }
    m_bRowAsked = true;
    RequestPlayerWaitingList();
}

void CTableWidgetModel::RowAnswered()
{
    // The row moved again while its answer was on the way: once more.
    const bool askAgain = m_bRowMovedMeanwhile;
    // The flag stays set when a second request follows, so changes that come during that one wait
    // for its answer too.
    m_bRowAsked = askAgain;
    m_bRowMovedMeanwhile = false;
    if (askAgain)
        RequestPlayerWaitingList();
}

// The timer's request goes past the two row flags: it neither waits for an open row request nor
// marks one as open.
void CTableWidgetModel::slot_Reload()
{
    RequestPlayerWaitingList();
}

void CTableWidgetModel::ProcessEvent(CEvent event)
{
    const quint32 tag = event.Tag2();
    if (tag == KvTag("PWLS"))
        ProcessPlayerWaitingList(event.data);
    else if (tag == KvTag("JWLR") || tag == KvTag("LWLR"))
        ProcessWaitingListReply(event.data);
}

void CTableWidgetModel::ProcessPlayerWaitingList(const QByteArray& data)
{
    SPlayerWaitingList list;
    if (!list.Read(data)) {
        qCWarning(lcLobby) << "dropping a player list of" << data.size() << "bytes: not a whole player list";
        // The answer the row's request waited for may be this one: the
        // selected table goes on following its row all the same. One that
        // still names another table is that table's.
        CWireReader header(data);
        // The table id follows the four-byte tag. A payload too short to hold it names no table,
        // and it too counts as the awaited answer, or m_bRowAsked would stay set and FollowRow
        // would stop asking.
        header.Skip(4);
        const quint32 id = header.ReadU32();
        if (!header.IsOk() || id == m_ulID)
            RowAnswered();
        return;
    }
    // A late answer for a table chosen earlier is dropped without touching the row flags, which by
    // now belong to the new selection.
    if (list.tableID != m_ulID || m_ulID == 0)
        return;
    // Kept before anything is drawn, so that signal_Stored can run the same bytes through this
    // method again.
    m_baLastList = data;
    RowAnswered();

    _LL_TABLE_MAIN_INFO info;
    const bool known = TableMainInfo::GetTableMainInfo(list.tableID, info);
    m_LB_Name.SetText(known ? info.strName : QString());
    SetPlayerCount(list.playerCount);
    SetWaitingCount(list.waitingCount);
    // Without main information the seat count is unknown: the seated players
    // are listed as they come, and the table never counts as full.
    SetSeatCount(known ? qMin(info.ucMaxPlayers, MaxSeats) : 0);
    SetMyWaitingListPos(list.myWaitingPos);
    SetMoneyType(Globals::GetMoneyType(known ? info.cMoneyType : 0));
    SetFull(m_ucSeatCount != 0 && m_ucSeatCount <= m_ucPlayerCount);
    // Cleared first: the seat loop below sets it again only when the user's nickname is among the
    // seated players.
    SetMyPlayerPos(NoSeat);

    CUserInfo* pUser = CUserInfo::GetInstance();
    const bool loggedIn = pUser->IsLoggedIn();
    // A waiting user keeps the button even when a seat has become free, as it is the way to leave
    // the waiting list. JOIN is offered only at a full table.
    if ((m_bFull || m_ucMyWaitingListPos != 0) && loggedIn) {
        m_PB_JoinLeave.SetVisible(true);
        m_PB_JoinLeave.SetTranslationKey(m_ucMyWaitingListPos != 0 ? QStringLiteral("LEAVE") : QStringLiteral("JOIN"),
                                         CoreArea);
    } else {
        m_PB_JoinLeave.SetVisible(false);
    }
    m_LB_PlayerCountText.SetPlaceholder(QStringLiteral("#cur#"), m_ucPlayerCount);
    if (m_ucSeatCount != 0)
        m_LB_PlayerCountText.SetPlaceholder(QStringLiteral("#max#"), m_ucSeatCount);
    else
        m_LB_PlayerCountText.SetPlaceholder(QStringLiteral("#max#"), QStringLiteral("-"));
    m_LB_WaitingCountText.SetPlaceholder(QStringLiteral("#count#"), m_ucWaitingCount);
    m_LB_WaitingCountText.SetPlaceholder(QStringLiteral("#mypos#"),
                                         m_ucMyWaitingListPos != 0
                                             ? QStringLiteral("(%1)").arg(m_ucMyWaitingListPos)
                                             : QString());

    ClearLists();
    const QString myName = loggedIn ? pUser->GetNickname() : QString();
    // Seats beyond the count (or beyond every table's) and seats already
    // listed are not the server's to add.
    const int seatLimit = m_ucSeatCount != 0 ? m_ucSeatCount : MaxSeats;
    // The lowest place not yet listed. With six seats and records for seats 1, 1 and 4, place 0 is
    // filled as empty, the first record takes 1, the second moves to 2, place 3 is filled, the
    // third takes 4, and the loop after this one adds 5.
    int next = 0;
    for (const SPlayerWaitingList::SSeated& seated : qAsConst(list.seated)) {
        // Records come in ascending seats; one naming a taken place gets the
        // next free one.
        const int place = qMax(int(seated.seat), next);
        // Moving up can push a record past the end: of two records for seat 5 at a six-seat table,
        // the second would get place 6 and is left out.
        if (seated.seat >= seatLimit || place >= seatLimit)
            continue;
        // Gaps get empty entries only when the seat count is known. Otherwise the list holds just
        // the seated players, and each entry's place still tells its seat.
        if (m_ucSeatCount != 0) {
            for (; next < place; ++next)
                m_listPlayingPlayers.append(
                    new CWaitingListPlayerItem(uchar(next), QString(), GlobalDefines::MONEYTYPE_UNKNOWN, 0));
        }
        next = place;
        m_listPlayingPlayers.append(new CWaitingListPlayerItem(uchar(next), seated.name, m_mtMoneyType, seated.money));
        // The user's seat is the place given here, which differs from the record's seat when that
        // one was taken.
        if (loggedIn && !myName.isEmpty() && seated.name == myName)
            SetMyPlayerPos(uchar(next));
        ++next;
    }
    // Fills up to the last seat, so a known seat count gives exactly one entry per seat and the
    // index equals the place. With an unknown count it adds nothing.
    for (; next < m_ucSeatCount; ++next)
        m_listPlayingPlayers.append(
            new CWaitingListPlayerItem(uchar(next), QString(), GlobalDefines::MONEYTYPE_UNKNOWN, 0));
    // Waiting records carry names without money, hence the unknown money type and 0. The place is
    // the index from 0.
    for (int i = 0; i < list.waiting.size(); ++i)
        m_listWaitingPlayers.append(
            new CWaitingListPlayerItem(uchar(i), list.waiting.at(i), GlobalDefines::MONEYTYPE_UNKNOWN, 0));

    // Must come after the seat loop, which decides m_ucMyPlayerPos.
    m_PB_SeatMe.SetVisible(m_ucMyPlayerPos == NoSeat && loggedIn);
    if (lcLobbyLists().isDebugEnabled()) {
        QStringList seated;
        for (const SPlayerWaitingList::SSeated& player : qAsConst(list.seated))
            seated << QStringLiteral("%1:%2:%3").arg(player.seat).arg(player.name).arg(player.money);
        qCDebug(lcLobbyLists).noquote() << QStringLiteral("selected table %1: players %2 waiting %3 seated %4")
                                               .arg(m_ulID)
                                               .arg(m_ucPlayerCount)
                                               .arg(m_ucWaitingCount)
                                               .arg(seated.join(QLatin1Char(' ')));
    }
    // Emitted last, when the texts, buttons and both lists belong to the same answer. The entries
    // of the previous list are already deleted by then.
    emit signal_InfoChanged();
}

void CTableWidgetModel::ProcessWaitingListReply(const QByteArray& data)
{
    // Twelve bytes are read: the tag, the table id and a result tag, four each.
    CWireReader reader(data);
    const quint32 tag = reader.ReadTag();
    const quint32 tableID = reader.ReadU32();
    const quint32 result = reader.ReadTag();
    if (!reader.IsOk() || (tag != KvTag("JWLR") && tag != KvTag("LWLR"))) {
        qCWarning(lcLobby) << "dropping a waiting-list answer of" << data.size() << "bytes: not a whole record";
        return;
    }
    const bool join = tag == KvTag("JWLR");
    // The player may have chosen another table before the answer came: the
    // place is the named table's all the same, and the lists show it.
    if (result == KvTag("OKAY") && tableID != 0) {
        if (join)
            CUserInfo::GetInstance()->AddWaitingListTable(tableID, 1);
        else
            CUserInfo::GetInstance()->RemoveWaitingListTable(tableID);
    }
    // The box speaks of "this table" and the lists refreshed are the shown
    // table's: both only for the selected one.
    if (tableID == 0 || tableID != m_ulID)
        return;
    // The classic lobby's panel tells a refusal itself, with the server's code.
    if (result != KvTag("OKAY") && !m_pRefusalTeller)
        CMessageBox::OK(this, join ? QStringLiteral("JOIN_WAITINGLIST") : QStringLiteral("LEAVE_WAITINGLIST"),
                        QStringLiteral("PKRT"),
                        join ? QStringLiteral("WAITLIST_JOIN_FAIL") : QStringLiteral("WAITLIST_LEAVE_FAIL"),
                        QStringLiteral("PKRT"), Qt::AlignCenter, nullptr, Qt::NonModal);
    // Asked after a refusal as well as a success, so the position, the counts and the button come
    // from the server's list and are not worked out from the answer.
    RequestPlayerWaitingList();
}

void CTableWidgetModel::slot_JoinLeaveClicked()
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    if (!CUserInfo::GetInstance()->IsLoggedIn()) {
        if (pLobby)
            pLobby->OpenLoginDialog();
        return;
    }
    // The same position chose the button's text, so a click does what the button says. It changes
    // with the next player list, not with the click.
    if (m_ucMyWaitingListPos != 0)
        CLobbyPacketController::RequestLeaveWaitingList(m_ulID);
    else
        CLobbyPacketController::RequestJoinWaitingList(m_ulID);
}

void CTableWidgetModel::slot_SeatMeClicked()
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->SeatMe(m_ulID, NoSeat, LobbyWidget());
}

void CTableWidgetModel::slot_OpenTableClicked()
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->OpenTable(m_ulID, LobbyWidget());
}
