/*
 * Links the buddy-list window with the server and the shared player data. Requests leave through
 * SendRequest; replies come in through ProcessEvents, which handles the list, hide and add replies
 * itself and passes others to the view by nickname. The data lives elsewhere: buddies in
 * CPlayerLists, open state in CBuddyList, the hide flag in CUserInfo. The Update methods copy it
 * from there to the window, so a reply is stored first and shown afterwards.
 */
#include "CBuddyListController.h"

#include "BuddyListLog.h"
#include "BuddyListPackets.h"
#include "CAddBuddyController.h"
#include "CBuddyList.h"
#include "CBuddyListInterface.h"
#include "CBuddyListViewController.h"
#include "CDynamicWidget.h"
#include "CMessageBox.h"
#include "CPlayerLists.h"
#include "CPlayerModel.h"
#include "CUserInfo.h"
#include "Pathes.h"

using namespace BuddyListPackets;

namespace {
const QString BuddyListArea = QStringLiteral("BLST");

// Null while no user info exists; callers have to test for it.
CPlayerModel* OwnPlayerModel()
{
    return CUserInfo::IsExisting() ? CUserInfo::GetInstance()->GetPlayerModel() : nullptr;
}
} // namespace

CBuddyListController::CBuddyListController(QObject* parent) : CUiController(parent)
{
    // Init calls the view and connects to it, so the view must exist first.
    m_pView = new CBuddyListViewController(this);
    Init();
}

CBuddyListController::~CBuddyListController()
{
    // The dialog is made on first use; if it was never opened this deletes null, which does
    // nothing.
    delete m_pAddBuddyController.data();
}

void CBuddyListController::Init()
{
    m_pView->Init();
    SetView(m_pView);
    connect(this, &CBuddyListController::signal_ForwardEvent, m_pView,
            QOverload<QString, CEvent>::of(&CBuddyListViewController::slot_ForwardEvent));
    connect(this, &CBuddyListController::signal_RefreshBuddyList, m_pView,
            &CBuddyListViewController::slot_RefreshBuddyList);
    if (CPlayerModel* pOwn = OwnPlayerModel())
        connect(pOwn, &CPlayerDataModel::signal_CustomAvatarChanged, this,
                &CBuddyListController::slot_UpdateUserAvatar);
    // This has to be connected before slot_UpdateUserAvatar runs at the end of Init, or the first
    // avatar would not reach the view.
    connect(this, &CBuddyListController::signal_SetUserAvatar, m_pView, &CBuddyListViewController::slot_SetUserAvatar);
    connect(m_pView, &CBuddyListViewController::signal_CustomAvatarClicked, this,
            &CBuddyListController::slot_CustomAvatarClicked);

    SetWindowTitleKey(QStringLiteral("BL_HEADER"), QStringLiteral("CORE"));
    SetTranslationKey(QStringLiteral("CB_HideMe"), QStringLiteral("BL_HIDEME"), BuddyListArea);
    SetTranslationKey(QStringLiteral("LB_OnlineBuddies"), QStringLiteral("BL_ONLINE"), BuddyListArea);
    SetTranslationKey(QStringLiteral("LB_OfflineBuddies"), QStringLiteral("BL_OFFLINE"), BuddyListArea);
    SetTranslationKey(QStringLiteral("PB_AddBuddy"), QStringLiteral("PLRMENU_ADDTOBUDDYLIST"), BuddyListArea);

    // The answer comes later through ProcessEvents; the updates below show what is known by now.
    SendRequest(ListRequest(), ListRequestModuleID);

    UpdateMyInformation();
    UpdateHideStatus();
    UpdateBuddiesCount();
    slot_UpdateUserAvatar();
}

// Fills the window again from stored data without asking the server. The refresh comes last
// because the window may be gone when it returns.
void CBuddyListController::UpdateElements()
{
    UpdateMyInformation();
    UpdateHideStatus();
    UpdateBuddiesCount();
    slot_UpdateUserAvatar();
    emit signal_RefreshBuddyList();
}

void CBuddyListController::RequestBuddyList()
{
    SendRequest(ListRequest(), ListRequestModuleID);
}

void CBuddyListController::RequestHideFromBuddyList(bool const& hide)
{
    SendRequest(HideRequest(hide), 0);
}

void CBuddyListController::UpdateMyInformation()
{
    const QString nickname = CUserInfo::IsExisting() ? CUserInfo::GetInstance()->GetNickname() : QString();
    SetSimpleText(QStringLiteral("LB_UserName"), nickname);
}

// Shows the stored flag, not the last click; without user info the box is unticked.
void CBuddyListController::UpdateHideStatus()
{
    const bool hidden = CUserInfo::IsExisting() && CUserInfo::GetInstance()->GetHiddenFromBuddyList();
    SetChecked(QStringLiteral("CB_HideMe"), hidden);
}

void CBuddyListController::UpdateBuddiesCount()
{
    CPlayerLists* pLists = CPlayerLists::GetInstance();
    const int online = pLists->GetOnlineBuddiesCount();
    const int offline = pLists->GetOfflineBuddiesCount();
    SetTranslationPlaceholder(QStringLiteral("LB_OnlineBuddies"), QStringLiteral("#count#"), online);
    SetTranslationPlaceholder(QStringLiteral("LB_OfflineBuddies"), QStringLiteral("#count#"), offline);
    qCDebug(lcBuddyListShown) << "buddy counts: online" << online << "offline" << offline;
}

void CBuddyListController::slot_UpdateUserAvatar()
{
    CPlayerModel* pOwn = OwnPlayerModel();
    // Id 0 stands for no custom avatar, and the view then gets an empty string in place of a path.
    const quint32 id = pOwn ? pOwn->GetCustomAvatar() : 0;
    emit signal_SetUserAvatar(id ? Pathes::CustomAvatar(id) : QString());
}

void CBuddyListController::slot_CustomAvatarClicked()
{
    CPlayerModel* pOwn = OwnPlayerModel();
    CBuddyListInterface* pPlugin = CBuddyListInterface::GetInstance();
    // pOwn is tested before GetInstance is used, since a model implies that user info exists. The
    // upload page opens only for a logged-in player without a custom avatar.
    if (!pPlugin || !pOwn || !CUserInfo::GetInstance()->IsLoggedIn() || pOwn->GetCustomAvatar() != 0)
        return;
    pPlugin->OpenWebPage(WebLinks::UploadCustomAvatar, false);
}

void CBuddyListController::slot_PushButtonClicked(QString identifier)
{
    if (identifier != QLatin1String("PB_AddBuddy")) {
        CUiController::slot_PushButtonClicked(identifier);
        return;
    }
    // The dialog is created and connected once, then reused. Connecting at every click would send
    // one add request for each earlier click.
    if (!m_pAddBuddyController) {
        m_pAddBuddyController = new CAddBuddyController(this, WindowWidget());
        connect(m_pAddBuddyController, &CAddBuddyController::signal_AddBuddyRequested, this,
                &CBuddyListController::slot_RequestAddBuddy);
    }
    m_pAddBuddyController->ShowWindow(true);
}

void CBuddyListController::slot_CheckBoxChangedState(QString identifier, int state)
{
    if (identifier != QLatin1String("CB_HideMe")) {
        CUiController::slot_CheckBoxChangedState(identifier, state);
        return;
    }
    // Qt's check states are 0, 1 and 2, so a partly ticked box also counts as hide. The stored
    // flag changes only when the server's reply arrives.
    RequestHideFromBuddyList(state > 0);
}

void CBuddyListController::slot_RequestAddBuddy(QString nickname)
{
    RequestAddBuddy(nickname);
}

// Returns true when the event was consumed. Tags other than the three below are routed by the
// nickname in their data, and an event without a readable one is left unhandled.
bool CBuddyListController::ProcessEvents(CEvent e)
{
    const QString tag = e.Tag2Text();
    if (tag == QLatin1String("BLST"))
        return ProcessBuddyList(e.data);
    if (tag == QLatin1String("BHID"))
        return ProcessHideFromBuddyList(e.data);
    if (tag == QLatin1String("BADD"))
        return ProcessAddBuddy(e.data);
    QString nickname;
    if (!ReadRoutedNickname(e.data, nickname))
        return false;
    emit signal_ForwardEvent(nickname, e);
    return true;
}

bool CBuddyListController::ProcessBuddyList(QByteArray data)
{
    if (!data.startsWith("BLST"))
        return false;
    SBuddyListReply reply;
    // The reply is read before the lists are reset, so an unreadable one leaves the present
    // buddies alone. It still counts as handled.
    if (!ReadBuddyList(data, reply))
        return true;
    CPlayerLists* pLists = CPlayerLists::GetInstance();
    pLists->ResetBuddyList();
    if (reply.noList)
        return true;
    CBuddyList* pRegistry = CBuddyList::GetInstance();
    for (const SBuddyRecord& record : qAsConst(reply.records)) {
        // The model gets its values before it joins the buddy list, so the list receives it
        // filled.
        CPlayerModel* pModel = pLists->GetPlayerModel(record.nickname);
        pModel->SetBuddy(true);
        pModel->SetOnline(record.online);
        pModel->SetRating(record.rating);
        pModel->SetBuddyBlocked(record.blocked);
        pModel->SetCustomAvatar(record.customAvatar);
        pLists->AddToBuddyList(pModel);
        // The registry takes ownership and frees any item already under this nickname; the new one
        // starts closed. Without a registry nothing is allocated.
        if (pRegistry)
            pRegistry->AddBuddy(new CBuddyItem(record.nickname));
    }
    UpdateBuddiesCount();
    // The refresh delivers what the event loop has queued; the window may be
    // gone when it returns.
    emit signal_RefreshBuddyList();
    return true;
}

bool CBuddyListController::ProcessHideFromBuddyList(QByteArray data)
{
    if (!data.startsWith("BHID"))
        return false;
    SHideReply reply;
    if (ReadHideReply(data, reply) && reply.status == "OKAY" && CUserInfo::IsExisting())
        CUserInfo::GetInstance()->SetHiddenFromBuddyList(reply.hidden);
    // Runs after a refusal or an unreadable reply too: the flag is then unchanged, and the box
    // goes back to it. A player who ticks it and is refused sees it unticked again.
    UpdateHideStatus();
    return true;
}

bool CBuddyListController::ProcessAddBuddy(QByteArray data)
{
    if (!data.startsWith("BADD"))
        return false;
    SBuddyReply reply;
    if (!ReadBuddyReply(data, reply))
        return true;
    if (reply.status == "OKAY") {
        // The reply does not fill the lists here; the new buddy appears with the list that this
        // request brings.
        RequestBuddyList();
        return true;
    }
    CTranslationItem text;
    // One status has its own text; every other failure gets the general one.
    text.SetTranslationKey(reply.status == "BUDE" ? QStringLiteral("ERROR_ADDBUDDYON") : QStringLiteral("ERROR_ADDBUDDY"),
                           BuddyListArea);
    // The box shows plain text: the nickname stands there as it came.
    text.SetOutsidePlaceholder(QStringLiteral("#name#"), reply.nickname);
    CTranslationItem title;
    title.SetText(QString());
    // Window-modal, so the box blocks the buddy-list window it belongs to and not the whole
    // application.
    CMessageBox::OK(this, title, text, Qt::AlignCenter, WindowWidget(), Qt::WindowModal);
    return true;
}

// The way out for every request here: the tag is the same for list, hide, add and remove, and the
// payload tells them apart. Without a plug-in object the request is logged by its first four bytes
// and dropped, not queued.
void CBuddyListController::SendRequest(const QByteArray& payload, quint8 moduleID)
{
    CBuddyListInterface* pPlugin = CBuddyListInterface::GetInstance();
    if (!pPlugin) {
        qCWarning(lcBuddyList) << "no plug-in object to send" << payload.left(4);
        return;
    }
    pPlugin->SendToServer("BLST", moduleID, 0, payload.constData(), payload.size(), true);
}

void CBuddyListController::RequestAddBuddy(QString const& nickname)
{
    // An empty nickname is dropped here, before it reaches the server.
    if (nickname.isEmpty())
        return;
    SendRequest(AddRequest(nickname), 0);
}

void CBuddyListController::RequestRemoveBuddy(QString const& nickname)
{
    SendRequest(RemoveRequest(nickname), 0);
}

// Puts the player into the shared lists directly, where ProcessAddBuddy asks for the whole list.
// Counts and view are not updated here. True means the tag matched, not that a buddy was added.
bool CBuddyListController::AddBuddy(QByteArray data)
{
    if (!data.startsWith("BADD"))
        return false;
    SBuddyReply reply;
    if (ReadBuddyReply(data, reply) && reply.status == "OKAY") {
        CPlayerLists* pLists = CPlayerLists::GetInstance();
        pLists->AddNewBuddy(pLists->GetPlayerModel(reply.nickname));
    }
    return true;
}

// Takes the player out only on an OKAY reply; a refused or unreadable one changes nothing and
// still returns true.
bool CBuddyListController::RemoveBuddy(QByteArray data)
{
    if (!data.startsWith("BREM"))
        return false;
    SBuddyReply reply;
    if (ReadBuddyReply(data, reply) && reply.status == "OKAY")
        CPlayerLists::GetInstance()->RemoveFromBuddyList(reply.nickname);
    return true;
}

CBuddyListViewController* CBuddyListController::GetBuddyListView() const
{
    return m_pView;
}

CAddBuddyController* CBuddyListController::GetAddBuddyDialog() const
{
    return m_pAddBuddyController;
}

// Parent for the add dialog and the message box; null when there is no view.
QWidget* CBuddyListController::WindowWidget() const
{
    return m_pView ? m_pView->GetDynamicWidget() : nullptr;
}
