/*
 * Runs the panel of the selected table: it takes server packets, turns them into texts, flags and
 * list rows, and pushes those to the view. Selecting a table empties the panel; a later player
 * list for that table fills it, with name, seat count and money type looked up in the
 * main-information cache. If that information is stored after the list, the kept packet is
 * processed again. Button and seat clicks send requests and leave the panel's state alone, which
 * changes with the next list.
 */
#include "CPlayerWaitingListController.h"

#include "CBeamWidgetModel.h"
#include "CDynamicWidget.h"
#include "CLobbyDataController.h"
#include "CLobbyPacketController.h"
#include "CListModel.h"
#include "CMessageBox.h"
#include "CPlayerWaitingListViewController.h"
#include "CPokerLobbyInterface.h"
#include "CPokerTablePreviewWidget.h"
#include "CTableWidgetModel.h"
#include "CUserInfo.h"
#include "LobbyLog.h"
#include "CWireReader.h"
#include "TableMainInfo.h"
#include "Tags.h"

namespace {
// The refusal code of a join or leave answer: from offset 8 up to its first
// zero byte or the end, at most four characters.
QString WaitingListCode(const QByteArray& data)
{
    // The eight bytes skipped are the tag and table id that ProcessWaitingListReply reads first.
    QByteArray code = data.mid(8, 4);
    const int end = code.indexOf('\0');
    if (end >= 0)
        code.truncate(end);
    return QString::fromLatin1(code);
}

const QString PanelCore = QStringLiteral("CORE");
} // namespace

CPlayerWaitingListController::CPlayerWaitingListController(QObject* parent)
    : CUiController(parent)
{
    m_PlayersText.SetText(QStringLiteral("#player#: #cur#/#max#"));
    m_PlayersText.SetPlaceholder(QStringLiteral("#player#"), QStringLiteral("PLAYERS"), PanelCore);
    m_WaitingText.SetText(QStringLiteral("#waiting#: #count# #mypos#"));
    m_WaitingText.SetPlaceholder(QStringLiteral("#waiting#"), QStringLiteral("WAITING"), PanelCore);
    // Runs before the view is made and before CreateModel, so the refresh inside it must cope with
    // a missing view and missing models.
    Reset();
    m_pView = new CPlayerWaitingListViewController(this);
    connect(m_pView, &CPlayerWaitingListViewController::signal_SeatClicked, this,
            &CPlayerWaitingListController::slot_SeatClicked);
    Init();
    UpdateElements();
    m_PlayerList.CreateModel();
    m_WaitingList.CreateModel();
    // The refreshes above came before CreateModel, so the lists get their models here.
    SetListViewModel(QStringLiteral("PlayerList"), m_PlayerList.GetModel());
    SetListViewModel(QStringLiteral("WaitingList"), m_WaitingList.GetModel());
    // The notifier lives as long as the process; passing this as the context ends the connection
    // when the panel is destroyed. The empty test skips tables whose list has not come yet, as
    // there is nothing to draw again.
    connect(CTableMainInfoNotifier::GetInstance(), &CTableMainInfoNotifier::signal_Stored, this, [this](quint32 id) {
        if (id == m_uiCurrentTable && !m_baLastList.isEmpty())
            ProcessPlayerWaitingList(QByteArray(m_baLastList));
    });
}

CPlayerWaitingListController::~CPlayerWaitingListController() = default;

CPlayerWaitingListViewController* CPlayerWaitingListController::GetPanelView() const
{
    return m_pView;
}

// Does nothing without a view. Both buttons start hidden and are shown by UpdateElements once the
// state calls for them.
void CPlayerWaitingListController::Init()
{
    if (!m_pView)
        return;
    m_pView->Init();
    SetView(m_pView);
    SetTranslationKey(QStringLiteral("PB_WaitingList"), QStringLiteral("JOIN"), PanelCore);
    SetTranslationKey(QStringLiteral("PB_Open"), QStringLiteral("TRN_BUTTON_VIEWTABLE"), PanelCore);
    SetVisible(QStringLiteral("PB_WaitingList"), false);
    SetVisible(QStringLiteral("PB_Open"), false);
    SetTranslationKey(QStringLiteral("TAB_TableView"), QStringLiteral("TABLE"), PanelCore);
}

// Clears what was derived from a player list but leaves the selected table, the kept packet and
// the list rows alone. ProcessPlayerWaitingList relies on this, as it stores the packet just
// before calling here. The button caption goes back to JOIN, so a new list has to set LEAVE again.
void CPlayerWaitingListController::Reset()
{
    m_PlayersText.SetPlaceholder(QStringLiteral("#cur#"), QString());
    m_PlayersText.SetPlaceholder(QStringLiteral("#max#"), QString());
    m_WaitingText.SetPlaceholder(QStringLiteral("#count#"), QString());
    m_WaitingText.SetPlaceholder(QStringLiteral("#mypos#"), QString());
    m_strTableName.clear();
    m_bOnWaitingList = false;
    m_bTableFull = false;
    m_ucSeatCount = 0;
    UpdateElements();
    SetTranslationKey(QStringLiteral("PB_WaitingList"), QStringLiteral("JOIN"), PanelCore);
}

// Pushes the current members and rows to the view without changing them, so whoever changes the
// state calls it afterwards.
void CPlayerWaitingListController::UpdateElements()
{
    // A table name is the server's text: shown as it is, never a key.
    for (const char* label : {"LB_Tablename", "LB_Tablename_2", "LB_Tablename_3"})
        SetSimpleText(QLatin1String(label), m_strTableName);
    SetTranslationItem(QStringLiteral("LB_Players"), m_PlayersText);
    SetTranslationItem(QStringLiteral("TAB_PlayerList"), m_PlayersText);
    SetTranslationItem(QStringLiteral("LB_Waiting"), m_WaitingText);
    SetTranslationItem(QStringLiteral("TAB_WaitingList"), m_WaitingText);
    // One button serves both joining and leaving, so either is offered just while the table is
    // full and the user is logged in.
    SetVisible(QStringLiteral("PB_WaitingList"), m_bTableFull && CUserInfo::GetInstance()->IsLoggedIn());
    SetVisible(QStringLiteral("PB_Open"), m_uiCurrentTable != 0);
    CListModel* pPlayers = m_PlayerList.GetModel();
    if (pPlayers) {
        SetListViewModel(QStringLiteral("PlayerList"), pPlayers);
        SetListViewModel(QStringLiteral("WaitingList"), m_WaitingList.GetModel());
    }
    CPokerTablePreviewWidget* pPreview = m_pView ? m_pView->GetPreview() : nullptr;
    if (pPreview && pPlayers) {
        QList<QString> nicknames;
        QList<QString> chips;
        for (int row = 0; row < pPlayers->rowCount(); ++row) {
            // The preview takes names from column 1 and chips from column 3 of the player model;
            // moving those columns means changing these indexes too.
            nicknames << pPlayers->data(pPlayers->index(row, 1)).toString();
            chips << pPlayers->data(pPlayers->index(row, 3)).toString();
        }
        pPreview->SetTable(nicknames, chips, true);
    }
}

// Choosing the table already shown keeps its rows and texts, but still hands the id to the widget
// models below.
void CPlayerWaitingListController::SetCurrentSelectedTable(unsigned int tableId)
{
    if (tableId != m_uiCurrentTable) {
        // Until its own list comes the panel shows nothing of another table.
        m_baLastList.clear();
        m_uiCurrentTable = tableId;
        // Emptied before the reset, whose refresh then shows them once.
        m_PlayerList.ProcessPlayingPlayers(0, '-', {});
        m_WaitingList.ProcessWaitingPlayers({});
        Reset();
    }
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    CLobbyDataController* pData = pLobby ? pLobby->GetDataController() : nullptr;
    if (!pData)
        return;
    // Beam ids and table ids belong to different models. The one that does not apply gets 0, so it
    // does not keep the earlier selection.
    const bool beam = CLobbyPacketController::IsBeamID(tableId);
    if (CBeamWidgetModel* pBeam = pData->GetBeamWidgetModel())
        pBeam->SetID(beam ? tableId : 0);
    pData->GetTableWidgetModel()->SetID(beam ? 0 : tableId);
    pData->GetTableWidgetModel()->SetRefusalTeller(this);
}

// Routes by the event's second tag; join and leave answers share a handler, and other tags are
// ignored.
void CPlayerWaitingListController::ProcessEvent(CEvent e)
{
    const quint32 tag = e.Tag2();
    if (tag == KvTag("PWLS"))
        ProcessPlayerWaitingList(e.data);
    else if (tag == KvTag("JWLR") || tag == KvTag("LWLR"))
        ProcessWaitingListReply(e.data);
}

// Rebuilds the whole panel from one list packet. It also runs for a kept packet when main
// information arrives late, so it must give a correct result when repeated with the same data.
void CPlayerWaitingListController::ProcessPlayerWaitingList(QByteArray data)
{
    SPlayerWaitingList list;
    if (!list.Read(data)) {
        qCWarning(lcLobby) << "player panel: dropping a player list of" << data.size() << "bytes";
        return;
    }
    // A list for a table selected earlier can still arrive and must not overwrite the present one.
    // The test for 0 keeps a list with id 0 from matching when no table is selected.
    if (list.tableID != m_uiCurrentTable || m_uiCurrentTable == 0)
        return;
    // Kept even when the main information is already cached, so a later update of it redraws the
    // panel as well.
    m_baLastList = data;
    Reset();
    _LL_TABLE_MAIN_INFO info;
    const bool known = TableMainInfo::GetTableMainInfo(list.tableID, info);
    m_strTableName = known ? info.strName : QString();
    // Limited to MaxSeats before narrowing to a byte; 0 stands for an unknown count. With 6 seats,
    // 6 players make the table full and 5 do not, while a count of 0 shows "-" as the maximum.
    m_ucSeatCount = known ? static_cast<unsigned char>(qMin<unsigned int>(info.ucMaxPlayers, CPlayerList::MaxSeats)) : 0;
    m_PlayersText.SetPlaceholder(QStringLiteral("#cur#"), int(list.playerCount));
    m_PlayersText.SetPlaceholder(QStringLiteral("#max#"),
                                 m_ucSeatCount != 0 ? QString::number(m_ucSeatCount) : QStringLiteral("-"));
    // An uncached table has no seat count: it is never full.
    m_bTableFull = m_ucSeatCount != 0 && list.playerCount >= m_ucSeatCount;
    m_WaitingText.SetPlaceholder(QStringLiteral("#count#"), int(list.waitingCount));
    // Position 0 means the user is not waiting, which Reset has already set up. Position 3 shows
    // as "(3)" behind the count.
    if (list.myWaitingPos != 0) {
        m_WaitingText.SetPlaceholder(QStringLiteral("#mypos#"), QStringLiteral("(%1)").arg(list.myWaitingPos));
        m_bOnWaitingList = true;
        SetTranslationKey(QStringLiteral("PB_WaitingList"), QStringLiteral("LEAVE"), PanelCore);
    }
    // Both lists are filled before UpdateElements, which reads the player rows back for the
    // preview.
    m_PlayerList.ProcessPlayingPlayers(m_ucSeatCount, known ? info.cMoneyType : '-', list.seated);
    m_WaitingList.ProcessWaitingPlayers(list.waiting);
    UpdateElements();
    // The seat text is built just for the debug log, so the work is skipped when that is off.
    if (lcLobbyLists().isDebugEnabled()) {
        QStringList seated;
        for (const SPlayerWaitingList::SSeated& player : qAsConst(list.seated))
            seated << QStringLiteral("%1@%2").arg(player.name).arg(player.seat);
        qCDebug(lcLobbyLists).noquote() << QStringLiteral("player panel of table %1: %2 rows, seated %3")
                                               .arg(list.tableID)
                                               .arg(m_PlayerList.GetModel() ? m_PlayerList.GetModel()->rowCount() : 0)
                                               .arg(seated.join(QLatin1Char(' ')));
    }
}

void CPlayerWaitingListController::ProcessWaitingListReply(QByteArray data)
{
    CWireReader reader(data);
    // The reads follow the order of the packet, and one IsOk check after them covers all three.
    const quint32 tag = reader.ReadTag();
    const quint32 tableID = reader.ReadU32();
    const quint32 result = reader.ReadTag();
    if (!reader.IsOk() || (tag != KvTag("JWLR") && tag != KvTag("LWLR"))) {
        qCWarning(lcLobby) << "player panel: dropping a waiting-list answer of" << data.size() << "bytes";
        return;
    }
    // Only a refusal of the table shown is told, with the server's code;
    // the next list of the table shows what changed.
    if (tableID != m_uiCurrentTable || result == KvTag("OKAY"))
        return;
    CTranslationItem text;
    text.SetText(QStringLiteral("Waiting List Error: #code#"));
    // The code is the server's text: plain, never markup.
    text.SetOutsidePlaceholder(QStringLiteral("#code#"), WaitingListCode(data));
    CMessageBox::OK(this, CTranslationItem(), text, Qt::AlignCenter, nullptr, Qt::NonModal);
}

// The view is held by a QPointer, so this gives null once the view is gone.
QWidget* CPlayerWaitingListController::PanelWidget() const
{
    return m_pView ? m_pView->GetDynamicWidget() : nullptr;
}

void CPlayerWaitingListController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_Open")) {
        CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
        if (pLobby && m_uiCurrentTable != 0)
            pLobby->OpenTable(m_uiCurrentTable, PanelWidget());
    } else if (identifier == QLatin1String("PB_WaitingList")) {
        // The flag comes from the last list and is not flipped here: until the next list arrives,
        // a second click sends the same request again.
        if (m_bOnWaitingList)
            CLobbyPacketController::RequestLeaveWaitingList(m_uiCurrentTable);
        else
            CLobbyPacketController::RequestJoinWaitingList(m_uiCurrentTable);
    } else {
        // Buttons this panel does not know go to the base class.
        CUiController::slot_PushButtonClicked(identifier);
    }
}

void CPlayerWaitingListController::slot_SeatClicked(int index)
{
    // Checked as an int before narrowing, since 256 would otherwise become seat index 0.
    if (index >= 0 && index < int(CPlayerList::MaxSeats))
        RequestTakeSeatIndex(static_cast<unsigned char>(index));
}

// Expects an index below MaxSeats, as slot_SeatClicked ensures. Without a lobby interface the
// request is dropped.
void CPlayerWaitingListController::RequestTakeSeatIndex(unsigned char index)
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->SeatMe(m_uiCurrentTable, index, PanelWidget());
}
