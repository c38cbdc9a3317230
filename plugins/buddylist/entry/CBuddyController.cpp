/*
 * Drives one buddy's entry in the list window, turning clicks into requests to the server and
 * replies into model changes and signals to the view. Online state, rating, block flag and avatar
 * live in the player's model, the expanded flag in the buddy registry, and the entry itself keeps
 * the nickname, two row lists and a refresh timer. Block, unblock and remove clicks change nothing
 * by themselves: the change is made when an OKAY reply with this nickname reaches ProcessPacket.
 * Each accepted tables reply starts the timer, whose timeout sends the next request.
 */
#include "CBuddyController.h"

#include "BuddyListLog.h"
#include "BuddyListPackets.h"
#include "CBuddyList.h"
#include "CBuddyListController.h"
#include "CBuddyListInterface.h"
#include "CBuddyViewController.h"
#include "CDynamicWidget.h"
#include "CListModel.h"
#include "CPlayerLists.h"
#include "CPlayerModel.h"
#include "CTableItem.h"
#include "CTournamentItem.h"
#include "Pathes.h"

using namespace BuddyListPackets;

namespace {
const QString CoreArea = QStringLiteral("CORE");

// Gives null when there is no registry, so callers test the result before they use it.
CBuddyItem* RegistryItem(const QString& nickname)
{
    return CBuddyList::IsExisting() ? CBuddyList::GetInstance()->GetBuddy(nickname) : nullptr;
}
} // namespace

CBuddyController::CBuddyController(QObject* parent, QString const& nick, int lineHeight)
    : CUiController(parent), m_strNickname(nick), m_RefreshTimer(this)
{
    m_RefreshTimer.setObjectName(QStringLiteral("refreshTimer"));
    m_RefreshTimer.setInterval(RefreshInterval);
    connect(&m_RefreshTimer, &QTimer::timeout, this, &CBuddyController::slot_RequestTablesAndTournaments);

    // A parent that is not a widget casts to null, and the view then gets no parent widget.
    m_pView = new CBuddyViewController(nick, this, qobject_cast<QWidget*>(parent), lineHeight);
    Init();
    UpdateElements();

    connect(this, &CBuddyController::signal_CollapseBuddyInfo, m_pView, &CBuddyViewController::slot_CollapseBuddyInfo);
    connect(this, &CBuddyController::signal_ExpandBuddyInfo, m_pView, &CBuddyViewController::slot_ExpandBuddyInfo);
    connect(this, &CBuddyController::signal_StatusOnline, m_pView, &CBuddyViewController::slot_StatusOnline);
    connect(this, &CBuddyController::signal_RatingChanged, m_pView, &CBuddyViewController::slot_RatingChanged);
    connect(this, &CBuddyController::signal_PlayerBlocked, m_pView, &CBuddyViewController::slot_PlayerBlocked);
    connect(this, &CBuddyController::signal_SetAvatar, m_pView, &CBuddyViewController::slot_SetAvatar);
    connect(m_pView, &CBuddyViewController::signal_PartMade, this, &CBuddyController::slot_ShowMadePart);
    CPlayerModel* pModel = PlayerModel();
    connect(pModel, &CPlayerDataModel::signal_CustomAvatarChanged, this, &CBuddyController::slot_UpdateAvatar);
    // The online state follows the model while the entry shows, as the
    // window's counts do.
    connect(pModel, &CPlayerDataModel::signal_OnlineChanged, this, &CBuddyController::signal_StatusOnline);

    // The signals of the first call had no receiver yet. This one, after the connections, is what
    // tells the view the online state, rating, block flag and avatar at the start.
    UpdateElements();
}

CBuddyController::~CBuddyController()
{
    m_RefreshTimer.stop();
}

void CBuddyController::Init()
{
    m_pView->Init();
    SetView(m_pView);
    SetSimpleText(QStringLiteral("LB_Nick"), m_strNickname);
}

CBuddyViewController* CBuddyController::GetBuddyView() const
{
    return m_pView;
}

// Looked up by nickname at each use, so the entry stores no model pointer of its own.
CPlayerModel* CBuddyController::PlayerModel() const
{
    return CPlayerLists::GetInstance()->GetPlayerModel(m_strNickname);
}

void CBuddyController::UpdateElements()
{
    slot_ShowMadePart();
    SetSimpleText(QStringLiteral("LB_Nick"), m_strNickname);
    UpdateExpandStatus();
    slot_RequestTablesAndTournaments();
    UpdateListModels();
}

// Sends the whole state again and not just what changed: it also runs when the view reports a
// newly made part, whose widgets did not exist when the earlier signals and tooltips went out.
void CBuddyController::slot_ShowMadePart()
{
    CPlayerModel* pModel = PlayerModel();
    emit signal_StatusOnline(pModel->GetOnline());
    emit signal_RatingChanged(pModel->GetRating());
    emit signal_PlayerBlocked(pModel->GetBuddyBlocked());
    slot_UpdateAvatar();
    UpdateToolTips();
}

// The tooltips are set as finished text and not as translation keys, so they have to be set again
// in the new language.
void CBuddyController::ChangeTranslation()
{
    UpdateToolTips();
}

void CBuddyController::UpdateBlockStatus()
{
    emit signal_PlayerBlocked(PlayerModel()->GetBuddyBlocked());
}

// Without a registry item neither signal is sent, and the view stays as it is.
void CBuddyController::UpdateExpandStatus()
{
    CBuddyItem* pItem = RegistryItem(m_strNickname);
    if (!pItem)
        return;
    if (pItem->IsExpanded())
        emit signal_ExpandBuddyInfo();
    else
        emit signal_CollapseBuddyInfo();
}

void CBuddyController::UpdateListModels()
{
    SetListViewModel(m_TableList.GetListName(), m_TableList.GetModel());
    SetListViewModel(m_TournamentList.GetListName(), m_TournamentList.GetModel());
}

// Each action has two buttons, ending in _E and _C, which share one text; a changed key has to be
// changed in both rows.
void CBuddyController::UpdateToolTips()
{
    const struct
    {
        const char* button;
        const char* key;
    } tips[] = {{"PB_Remove_E", "BL_REMOVE"}, {"PB_Remove_C", "BL_REMOVE"}, {"PB_Block_E", "BL_BLOCK"},
                {"PB_Block_C", "BL_BLOCK"},   {"PB_UnBlock_E", "BL_UNBLOCK"}, {"PB_UnBlock_C", "BL_UNBLOCK"}};
    for (const auto& tip : tips) {
        CTranslationItem text;
        text.SetTranslationKey(QLatin1String(tip.key), CoreArea);
        SetProperty(QLatin1String(tip.button), "toolTip", text.GetTranslatedText());
    }
}

// An id of 0 means there is no custom picture, and the view gets an empty path.
void CBuddyController::slot_UpdateAvatar()
{
    const quint32 id = PlayerModel()->GetCustomAvatar();
    emit signal_SetAvatar(id ? Pathes::CustomAvatar(id) : QString());
}

// Common way out for the entry's requests, each made of a tag and the nickname. Without a plug-in
// object the request is dropped with a warning and is not kept for later.
void CBuddyController::SendRequest(const char* tag)
{
    CBuddyListInterface* pPlugin = CBuddyListInterface::GetInstance();
    if (!pPlugin) {
        qCWarning(lcBuddyList) << "no plug-in object to send" << tag;
        return;
    }
    const QByteArray payload = EntryRequest(tag, m_strNickname);
    pPlugin->SendToServer("BLST", 0, 0, payload.constData(), payload.size(), true);
}

void CBuddyController::slot_RequestTablesAndTournaments()
{
    SendRequest("RBT2");
}

// Only asks. The buttons change when the BBLK reply has set the flag in the model.
void CBuddyController::RequestBlockBuddy()
{
    SendRequest("RBBL");
}

void CBuddyController::RequestUnBlockBuddy()
{
    SendRequest("RBUB");
}

void CBuddyController::slot_PushButtonClicked(QString identifier)
{
    if (identifier == QLatin1String("PB_Expand")) {
        if (CBuddyItem* pItem = RegistryItem(m_strNickname))
            pItem->SetExpanded(true);
        // The view is not told to expand here. The registry remembers the wish, and the OKAY reply
        // fills the rows first and then opens the entry through UpdateExpandStatus. Collapsing
        // needs nothing from the server, so it is shown at once.
        slot_RequestTablesAndTournaments();
    } else if (identifier == QLatin1String("PB_Collapse")) {
        if (CBuddyItem* pItem = RegistryItem(m_strNickname))
            pItem->SetExpanded(false);
        emit signal_CollapseBuddyInfo();
        m_RefreshTimer.stop();
    } else if (identifier == QLatin1String("PB_Block_E") || identifier == QLatin1String("PB_Block_C")) {
        RequestBlockBuddy();
    } else if (identifier == QLatin1String("PB_UnBlock_E") || identifier == QLatin1String("PB_UnBlock_C")) {
        RequestUnBlockBuddy();
    } else if (identifier == QLatin1String("PB_Remove_E") || identifier == QLatin1String("PB_Remove_C")) {
        CTranslationItem title;
        title.SetTranslationKey(QStringLiteral("BL_REMOVE"), CoreArea);
        CTranslationItem text;
        text.SetTranslationKey(QStringLiteral("BUDDY_LIST_REMOVE_CONFIRM"), CoreArea);
        // The box shows plain text; the nickname stands there as it is.
        text.SetOutsidePlaceholder(QStringLiteral("#buddyNick#"), m_strNickname);
        // The call returns the box before it is answered; the answer comes later through the
        // signal connected below, so nothing is removed here.
        CMessageBox* pBox = CMessageBox::YesNo(this, title, text, Qt::AlignCenter,
                                               m_pView ? m_pView->GetDynamicWidget() : nullptr, Qt::WindowModal);
        if (pBox)
            connect(pBox, &CMessageBox::signal_ButtonClicked, this,
                    &CBuddyController::slot_MessageBoxRemoveBuddyClicked);
    } else {
        CUiController::slot_PushButtonClicked(identifier);
    }
}

void CBuddyController::slot_MessageBoxRemoveBuddyClicked(CMessageBox::EButtonID buttonID)
{
    // Any other button leaves the buddy alone. Yes only sends a request, and the entry acts on the
    // BREM reply to it.
    if (buttonID == CMessageBox::BUTTON_YES)
        CBuddyListController::RequestRemoveBuddy(m_strNickname);
}

void CBuddyController::slot_TableViewDoubleClicked(QString identifier, quint32 itemID)
{
    CBuddyListInterface* pPlugin = CBuddyListInterface::GetInstance();
    // Only an id that one of the rows holds opens anything.
    if (identifier == QLatin1String("TV_TableList")) {
        if (pPlugin && m_TableList.GetModel() && m_TableList.GetModel()->FindItem(itemID))
            pPlugin->OpenTable(itemID);
    } else if (identifier == QLatin1String("TV_TournamentList")) {
        if (pPlugin && m_TournamentList.GetModel() && m_TournamentList.GetModel()->FindItem(itemID))
            pPlugin->OpenTournament(itemID);
    } else {
        CUiController::slot_TableViewDoubleClicked(identifier, itemID);
    }
}

// Picks the handler by the first four bytes. False means an unknown tag or a payload that could
// not be read; true means the packet was understood, even if it changed nothing.
bool CBuddyController::ProcessPacket(QByteArray const& payload)
{
    if (payload.startsWith("BBLK"))
        return ProcessBlockBuddy(payload);
    if (payload.startsWith("BUBL"))
        return ProcessUnBlockBuddy(payload);
    if (payload.startsWith("BREM"))
        return ProcessRemoveBuddy(payload);
    if (payload.startsWith("BTTL"))
        return ProcessTablesAndTournaments(payload);
    return false;
}

bool CBuddyController::ProcessBlockBuddy(QByteArray const& payload)
{
    SBuddyReply reply;
    if (!payload.startsWith("BBLK") || !ReadBuddyReply(payload, reply))
        return false;
    // A refusal or another buddy's nickname is still a readable packet, so the answer is true with
    // the model untouched: an OKAY for Bob handed to Alice's entry does not block Alice.
    if (reply.status != "OKAY" || reply.nickname != m_strNickname)
        return true;
    // The model comes first, because UpdateBlockStatus reads the flag back from it to tell the
    // view.
    PlayerModel()->SetBuddyBlocked(true);
    UpdateBlockStatus();
    return true;
}

bool CBuddyController::ProcessUnBlockBuddy(QByteArray const& payload)
{
    SBuddyReply reply;
    if (!payload.startsWith("BUBL") || !ReadBuddyReply(payload, reply))
        return false;
    if (reply.status != "OKAY" || reply.nickname != m_strNickname)
        return true;
    PlayerModel()->SetBuddyBlocked(false);
    UpdateBlockStatus();
    return true;
}

bool CBuddyController::ProcessRemoveBuddy(QByteArray const& payload)
{
    SBuddyReply reply;
    if (!payload.startsWith("BREM") || !ReadBuddyReply(payload, reply))
        return false;
    if (reply.status != "OKAY" || reply.nickname != m_strNickname)
        return true;
    // Taken off the list before the signal, so a receiver that reads the player lists finds the
    // buddy already gone. The nickname passed on is the local reply's, which outlives the entry if
    // that is deleted.
    CPlayerLists::GetInstance()->RemoveFromBuddyList(reply.nickname);
    // The window may delete the entry on this signal: nothing of the entry
    // is touched after it.
    emit signal_PlayerRemoved(reply.nickname);
    return true;
}

// Writes one line for each list, with cells parted by " | " and rows by "; ". A list without a
// model or without rows is logged as "none".
void CBuddyController::LogRows() const
{
    // The two lists are of different types, so both are cast to their common base to fit into one
    // loop.
    for (const CBuddyRowList* pList : {static_cast<const CBuddyRowList*>(&m_TableList),
                                       static_cast<const CBuddyRowList*>(&m_TournamentList)}) {
        QStringList rows;
        CListModel* pModel = pList->GetModel();
        for (int r = 0; pModel && r < pModel->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < pModel->columnCount(); ++c)
                cells << pModel->index(r, c).data().toString();
            rows << cells.join(QStringLiteral(" | "));
        }
        qCDebug(lcBuddyListShown).noquote() << "buddy" << m_strNickname << pList->GetListName() << "shows:"
                                            << (rows.isEmpty() ? QStringLiteral("none") : rows.join(QStringLiteral("; ")));
    }
}

bool CBuddyController::ProcessTablesAndTournaments(QByteArray const& payload)
{
    STablesReply reply;
    if (!ReadTablesAndTournaments(payload, reply))
        return false;
    if (reply.status != "OKAY" || reply.nickname != m_strNickname)
        return true;
    // Cleared only after the reply has been read and accepted, so an unreadable or refused answer
    // leaves the old rows in place. The rows are replaced, not merged: a reply with 2 tables and 1
    // tournament leaves exactly those.
    m_TableList.Clear();
    m_TournamentList.Clear();
    for (const STableRecord& r : qAsConst(reply.tables))
        m_TableList.AddTable(new CTableItem(r.id, r.name, r.game, r.limit, r.money, r.smallBlind, r.bigBlind,
                                            r.unused, r.seated, r.seats));
    for (const STournamentRecord& r : qAsConst(reply.tournaments))
        m_TournamentList.AddTournament(new CTournamentItem(r.id, r.name, r.game, r.limit, r.money, r.buyIn, r.fee,
                                                           r.voucher, r.players, r.status, 0));
    UpdateListModels();
    // Comes after the rows are filled, so an entry waiting to expand opens with its new content.
    UpdateExpandStatus();
    // Starting a running timer begins its interval anew, so the next request is due a full
    // RefreshInterval after the latest accepted reply.
    m_RefreshTimer.start();
    // LogRows reads every cell as text, so that work is done only when its log category is on.
    if (lcBuddyListShown().isDebugEnabled())
        LogRows();
    return true;
}
