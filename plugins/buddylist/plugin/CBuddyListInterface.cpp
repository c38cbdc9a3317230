/*
 * Connects the buddy list to the menus and to the events of group "BLST". Init adds the menu
 * entries; their update slots set visibility and text from the login state and the player name
 * stored as a menu parameter, and their triggered slots act on that same name. Events open the
 * window, ask for a buddy to be added or removed, or go on to the controller. The controller is
 * created when the window is first opened, so code here has to cope with its absence. Shutdown
 * removes the controller and the listed entries.
 */
#include "CBuddyListInterface.h"

#include "BuddyListLog.h"
#include "BuddyListPackets.h"
#include "BuddyListVersion.h"
#include "CAction.h"
#include "CBuddyList.h"
#include "CBuddyListController.h"
#include "CDynamicWidget.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "CPlayerLists.h"
#include "CPlayerModel.h"
#include "CUiViewController.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "MenuDefines.h"
#include "MenuWidgetParameter.h"

#include <QWidget>

namespace {

CBuddyListInterface* s_pBuddyListInstance = nullptr;

const QString BuddyListMenu = QStringLiteral("BUDDYLISTMENU");
const QString PlayerMenu = QStringLiteral("POKERTABLE_PLAYERMENU");
const QString PlayerNameParameter = QStringLiteral("playername");
const QString CoreArea = QStringLiteral("CORE");

// The user info is asked for its state only once it is known to exist.
bool BuddyLoggedIn()
{
    return CUserInfo::IsExisting() && CUserInfo::GetInstance()->IsLoggedIn();
}

QString OwnNickname()
{
    return CUserInfo::IsExisting() ? CUserInfo::GetInstance()->GetNickname() : QString();
}

// Another player's seat, while logged in: what the seat menu's buddy
// entries are offered for.
bool IsOtherPlayer(const QString& name)
{
    return BuddyLoggedIn() && !name.isEmpty() && name != OwnNickname();
}

} // namespace

CBuddyListInterface::CBuddyListInterface()
{
    s_pBuddyListInstance = this;
}

CBuddyListInterface::~CBuddyListInterface()
{
    // Only the registered object clears the pointer; if a newer one has taken its place, that one
    // stays reachable.
    if (s_pBuddyListInstance == this)
        s_pBuddyListInstance = nullptr;
}

CBuddyListInterface* CBuddyListInterface::GetInstance()
{
    return s_pBuddyListInstance;
}

QString CBuddyListInterface::GetName() const
{
    return BuddyListVersion::strName;
}

QString CBuddyListInterface::GetAuthor() const
{
    return QStringLiteral("KESTROVA");
}

QString CBuddyListInterface::GetDescription() const
{
    return QStringLiteral(" ");
}

quint8 CBuddyListInterface::GetModuleID() const
{
    return ModuleID;
}

quint32 CBuddyListInterface::GetVersion() const
{
    return Version;
}

void CBuddyListInterface::CreateDesignerPages() {}

void CBuddyListInterface::RegisterForEvents()
{
    RegisterForEvent(QStringLiteral("BLST"), QString());
}

void CBuddyListInterface::Init()
{
    AddMenuEntries();
}

void CBuddyListInterface::Shutdown()
{
    CBuddyList::DestroyInstance();
    // Deleting null does nothing, so this also holds when the window was never opened.
    delete m_pBuddyListController.data();
    // The core's menus outlive this module's code.
    for (const QPointer<QObject>& pEntry : qAsConst(m_lstMenuEntries))
        delete pEntry.data();
    m_lstMenuEntries.clear();
}

void CBuddyListInterface::AddMenuEntries()
{
    CMenuManager* pManager = CMenuManager::GetInstance();
    // Entries a released menu manager took with it are made again.
    m_lstMenuEntries.removeAll(QPointer<QObject>());
    // One entry still alive is enough to stop here, so repeated calls do not add anything twice.
    if (!pManager || !m_lstMenuEntries.isEmpty())
        return;
    // Looked up before anything is created, so a missing account menu leaves no entry half set up.
    CMenu* pAccount = pManager->GetMenu(MenuDefines::str_MENU_MYACCOUNT);
    if (!pAccount)
        return;

    auto* pOpen = new CAction(QStringLiteral("BL_HEADER"), CoreArea);
    connect(pOpen, &QAction::triggered, this, &CBuddyListInterface::slot_ActionOpenBuddyList);
    connect(pOpen, &CAction::signal_Update, this, &CBuddyListInterface::slot_UpdateActionOpenBuddyList);
    pAccount->AddAction(pOpen);
    m_lstMenuEntries << pOpen;

    CMenu* pBuddyMenu = pManager->GetMenu(BuddyListMenu, QStringLiteral("BL_HEADER"), CoreArea);
    connect(pBuddyMenu, &CMenu::signal_Update, this, &CBuddyListInterface::slot_UpdateMenuBuddyList);
    m_lstMenuEntries << pBuddyMenu;

    // Created without a text, because slot_UpdateActionAddRemoveBuddy chooses "add" or "remove"
    // for the player at hand.
    auto* pAddRemove = new CAction(QString(), QString());
    connect(pAddRemove, &QAction::triggered, this, &CBuddyListInterface::slot_ActionAddRemoveBuddy);
    connect(pAddRemove, &CAction::signal_Update, this, &CBuddyListInterface::slot_UpdateActionAddRemoveBuddy);
    pBuddyMenu->AddAction(pAddRemove);

    CMenu* pPlayerMenu = pManager->GetMenu(PlayerMenu, QStringLiteral("PLAYER"), CoreArea);
    // The buddy menu becomes a submenu of the player menu, while the chat block entry goes
    // directly into the player menu.
    pPlayerMenu->AddMenu(pBuddyMenu);

    auto* pBlock = new CAction(QStringLiteral("PLRMENU_BLOCKCHAT"), CoreArea);
    pBlock->setCheckable(true);
    connect(pBlock, &QAction::triggered, this, &CBuddyListInterface::slot_ActionBlockChat);
    connect(pBlock, &CAction::signal_Update, this, &CBuddyListInterface::slot_UpdateActionBlockChat);
    pPlayerMenu->AddAction(pBlock);
    m_lstMenuEntries << pBlock;
}

QString CBuddyListInterface::SenderPlayerName() const
{
    // sender() is set only while a slot runs through a signal. Called in any other way this gives
    // an empty name, which the callers take as nothing to do.
    if (auto* pAction = qobject_cast<CAction*>(sender()))
        return pAction->GetParameter(PlayerNameParameter).toString();
    return QString();
}

void CBuddyListInterface::slot_ActionOpenBuddyList()
{
    auto* pAction = qobject_cast<CAction*>(sender());
    QWidget* pParent =
        pAction ? MenuParameters::LiveWidget(pAction->GetParameter(MenuDefines::str_PARAM_WIDGETPOINTER)) : nullptr;
    OpenBuddyList(pParent);
}

void CBuddyListInterface::slot_UpdateActionOpenBuddyList(CAction* action)
{
    if (action)
        action->setVisible(BuddyLoggedIn());
}

void CBuddyListInterface::slot_UpdateMenuBuddyList(CMenu* menu)
{
    if (menu)
        menu->SetVisible(IsOtherPlayer(menu->GetParameter(PlayerNameParameter).toString()));
}

void CBuddyListInterface::slot_UpdateActionAddRemoveBuddy(CAction* action)
{
    if (!action)
        return;
    const QString name = action->GetParameter(PlayerNameParameter).toString();
    // Only the name is tested here; hiding the entry for one's own seat or while logged out is
    // left to slot_UpdateMenuBuddyList, which hides the whole submenu.
    action->setVisible(!name.isEmpty());
    if (name.isEmpty())
        return;
    const bool buddy = CPlayerLists::GetInstance()->GetPlayerModel(name)->GetBuddy();
    action->SetTranslationKey(buddy ? QStringLiteral("BL_REMOVE") : QStringLiteral("BL_ADD"), CoreArea);
}

void CBuddyListInterface::slot_ActionAddRemoveBuddy()
{
    const QString name = SenderPlayerName();
    if (name.isEmpty())
        return;
    // The state is read again at the click, so the request follows the player's state now and not
    // the text the menu was showing.
    if (CPlayerLists::GetInstance()->GetPlayerModel(name)->GetBuddy())
        CBuddyListController::RequestRemoveBuddy(name);
    else
        CBuddyListController::RequestAddBuddy(name);
}

void CBuddyListInterface::slot_UpdateActionBlockChat(CAction* action)
{
    if (!action)
        return;
    const QString name = action->GetParameter(PlayerNameParameter).toString();
    const bool offered = IsOtherPlayer(name);
    action->setVisible(offered);
    // The player's model is asked for only when the entry is offered, not for an empty name or
    // one's own.
    if (offered)
        action->setChecked(CPlayerModel::GetInstance(name)->GetChatBlock());
}

void CBuddyListInterface::slot_ActionBlockChat()
{
    const QString name = SenderPlayerName();
    if (name.isEmpty())
        return;
    CPlayerModel* pModel = CPlayerModel::GetInstance(name);
    // The model's flag is flipped, not copied from the entry: Qt has already toggled a checkable
    // action when it emits triggered. The tick is set from the model again at the next update.
    pModel->SetChatBlock(!pModel->GetChatBlock());
}

void CBuddyListInterface::ReceiveEvent(CEvent e)
{
    // The second tag is looked at only within this group.
    if (e.Tag1Text() != QLatin1String("BLST"))
        return;
    const QString tag = e.Tag2Text();
    // The server's packets are never the other plug-ins' requests.
    if (!e.IsFromServer()) {
        if (tag == QLatin1String("OPEN")) {
            OpenBuddyList(qobject_cast<QWidget*>(e.object.data()));
            return;
        }
        if (tag == QLatin1String("ADDB")) {
            CBuddyListController::RequestAddBuddy(BuddyListPackets::ReadEventNickname(e.data));
            return;
        }
        if (tag == QLatin1String("REMB")) {
            CBuddyListController::RequestRemoveBuddy(BuddyListPackets::ReadEventNickname(e.data));
            return;
        }
    }
    // Server packets arrive here, and so do internal events with a tag other than the three above.
    if (m_pBuddyListController) {
        m_pBuddyListController->ProcessEvents(e);
        return;
    }
    // With no controller, the payload goes to the static handlers: RemoveBuddy gets it only when
    // AddBuddy answers false.
    if (!CBuddyListController::AddBuddy(e.data))
        CBuddyListController::RemoveBuddy(e.data);
}

void CBuddyListInterface::OpenBuddyList(QWidget* parent)
{
    // Tested first, so no controller is created while nobody is logged in; the login dialog opens
    // instead, and the buddy list has to be asked for again.
    if (!BuddyLoggedIn()) {
        OpenLoginDialog();
        return;
    }
    // An existing controller is used again, so opening twice brings up the same window at a new
    // position.
    if (!m_pBuddyListController)
        m_pBuddyListController = new CBuddyListController(this);
    m_pBuddyListController->SetScreenPosition(Qt::AlignCenter, parent);
    m_pBuddyListController->ShowWindow(true);
}

QWidget* CBuddyListInterface::WindowWidget() const
{
    // Both the controller and its view can be missing; the open events below then carry a null
    // widget.
    if (!m_pBuddyListController || !m_pBuddyListController->GetView())
        return nullptr;
    return m_pBuddyListController->GetView()->GetDynamicWidget();
}

void CBuddyListInterface::OpenTable(unsigned int tableId)
{
    // Five bytes: the table id as a u32, then a single byte of 1.
    const QByteArray data = CWireWriter().WriteU32(tableId).WriteU8(1).Data();
    SendInternEvent(CEvent("PKRT", "OPEN", 0, 0, data, WindowWidget()), false);
}

void CBuddyListInterface::OpenTournament(unsigned int tournamentId)
{
    // Here the id travels in the event itself and the payload stays empty, unlike for a table.
    SendInternEvent(CEvent("TRNL", "OPEN", 0, tournamentId, QByteArray(), WindowWidget()), false);
}
