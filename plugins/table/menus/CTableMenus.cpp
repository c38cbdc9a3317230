/*
 * Builds the plug-in's context menu entries and carries out what the player picks from them.
 * CreateTableMenus fetches the menus from CMenuManager and calls AddAction, which ties an entry's
 * triggered signal to a trigger slot and, where one is given, its signal_Update to an update slot.
 * Update slots set visibility from the entry's parameters or from singletons such as CUserInfo and
 * CPokerTableConfig. Trigger slots find their entry through sender() and read its parameters
 * afresh, since a table may close while the menu is open. m_lstActions remembers the entries so
 * that the destructor can delete them.
 */
#include "CTableMenus.h"

#include "CAction.h"
#include "CConfig.h"
#include "CHandHistoryModel.h"
#include "CHandHistoryWindowController.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "COptionsDialogManager.h"
#include "CPlayerModel.h"
#include "CPlayerTaggingModel.h"
#include "CPluginInterfaceFunctions.h"
#include "CPokerTableConfig.h"
#include "CUserInfo.h"
#include "MenuDefines.h"
#include "MenuWidgetParameter.h"
#include "TableComposition.h"

#include <QApplication>
#include <QWidget>

namespace {

const QString TableMenuName = QStringLiteral("POKERTABLE_TABLEMENU");
const QString SeatMenu = QStringLiteral("POKERTABLE_PLAYERMENU");
const QString TaggingMenu = QStringLiteral("PLAYERTAGGING");
const QString DockMenu = QStringLiteral("DOCKMENU");
const QString Core = QStringLiteral("CORE");

// An invalid variant converts to false, so a condition that needs a flag set fails when
// GetParameter has nothing to give.
bool Flag(const CAction* action, const char* name)
{
    return action->GetParameter(QString::fromLatin1(name)).toBool();
}

bool FlagOf(const CMenu* menu, const char* name)
{
    return menu->GetParameter(QString::fromLatin1(name)).toBool();
}

bool MenuUserLoggedIn()
{
    return CUserInfo::GetInstance()->IsLoggedIn();
}

// An unsigned parameter; false when it is missing or no number.
bool Number(const CAction* action, const char* name, quint32& value)
{
    bool ok = false;
    // A failed conversion yields 0, which is also a real value (tag 0 exists), so callers must go
    // by the returned flag and not by the number.
    value = action->GetParameter(QString::fromLatin1(name)).toUInt(&ok);
    return ok;
}

// The table the entry was opened for, only when its window exists.
bool TableWithWindow(const CAction* action, quint32& tableId)
{
    tableId = 0;
    // The lookup runs only after the id has been read, so a missing parameter does not test table
    // 0 by accident.
    return Number(action, "tableid", tableId) && TableComposition::IsTableExisting(tableId);
}

} // namespace

// Makes no entries yet; the menus stay without them until CreateTableMenus is called.
CTableMenus::CTableMenus(QObject* parent) : QObject(parent) {}

CTableMenus::~CTableMenus()
{
    // The registry keeps its menus; entries whose handlers are gone leave them.
    for (const QPointer<CAction>& pAction : qAsConst(m_lstActions))
        delete pAction.data();
    // The tagging submenu is the one menu deleted here. The options, table, seat and docking menus
    // fetched in CreateTableMenus are left alone.
    delete m_pTaggingMenu.data();
}

// Makes one entry, wires it to this object's slots and puts the same CAction into every menu of
// the list, so its state is shared between those menus. An empty list still creates and records
// the entry.
CAction* CTableMenus::AddAction(const QString& key, const QString& area, void (CTableMenus::*trigger)(),
                                void (CTableMenus::*update)(CAction*), const QList<CMenu*>& menus)
{
    // The tagging entries come with an empty key because their text depends on the tag and is
    // filled in by slot_UpdateActionPlayerTagging.
    auto* pAction = key.isEmpty() ? new CAction(QString()) : new CAction(key, area);
    connect(pAction, &QAction::triggered, this, trigger);
    if (update)
        connect(pAction, &CAction::signal_Update, this, update);
    for (CMenu* pMenu : menus)
        pMenu->AddAction(pAction);
    // Recorded as a QPointer, which turns null if the entry is deleted elsewhere, so the
    // destructor does not delete it twice.
    m_lstActions.append(pAction);
    return pAction;
}

void CTableMenus::CreateTableMenus()
{
    if (m_bCreated)
        return;
    // Set before any entry is made; without this guard a second call would add each entry to its
    // menus again.
    m_bCreated = true;
    CMenuManager* pManager = CMenuManager::GetInstance();
    CMenu* pOptions = pManager->GetMenu(MenuDefines::str_MENU_OPTIONS);
    CMenu* pTable = pManager->GetMenu(TableMenuName, QStringLiteral("TABLE"), Core);
    CMenu* pSeat = pManager->GetMenu(SeatMenu, QStringLiteral("PLAYER"), Core);
    CMenu* pDock = pManager->GetMenu(DockMenu, DockMenu, Core);
    // If the options menu is not there, the list stays empty and the auto top-up entry is created
    // without belonging to a menu.
    QList<CMenu*> options;
    if (pOptions)
        options << pOptions;

    const QString pkrt = QStringLiteral("PKRT");
    AddAction(QStringLiteral("MENU_AUTOTOPUP"), QStringLiteral("AUTOTOPUP"), &CTableMenus::slot_OpenAutoTopUpDlg,
              &CTableMenus::slot_UpdateActionOpenAutoTopUpDlg, options);
    AddAction(QStringLiteral("PLRMENU_MOVEHERE"), pkrt, &CTableMenus::slot_MoveHere,
              &CTableMenus::slot_UpdateActionMoveHere, {pSeat});
    AddAction(QStringLiteral("REBUY"), Core, &CTableMenus::slot_DoRebuy, &CTableMenus::slot_UpdateActionDoRebuy,
              {pSeat, pTable});
    AddAction(QStringLiteral("HH_WINDOWTITLE"), pkrt, &CTableMenus::slot_ShowHandHistory,
              &CTableMenus::slot_UpdateActionShowHandHistory, {pSeat, pTable});
    // Decided once, when the menus are built: with no upload link configured at that moment the
    // avatar entry does not exist at all, rather than being hidden.
    if (!CConfig::GetInstance()->GetLinkUploadCustomAvatar().isEmpty())
        AddAction(QStringLiteral("OPTIONS_CUSTOMAVATAR_CHANGEAVATAR"), Core, &CTableMenus::slot_ChangeCustomAvatar,
                  &CTableMenus::slot_UpdateActionChangeCustomAvatar, {pSeat});
    AddAction(QStringLiteral("PLAYERNOTES"), Core, &CTableMenus::slot_ChangePlayerNotes,
              &CTableMenus::slot_UpdateChangePlayerNotes, {pSeat});
    AddAction(QStringLiteral("DOCKTOP"), Core, &CTableMenus::slot_DockMenuTop, &CTableMenus::slot_UpdateActionDockMenuTop,
              {pDock});
    AddAction(QStringLiteral("DOCKBOTTOM"), Core, &CTableMenus::slot_DockMenuBottom,
              &CTableMenus::slot_UpdateActionDockMenuBottom, {pDock});
    AddAction(QStringLiteral("DOCKLEFT"), Core, &CTableMenus::slot_DockMenuLeft,
              &CTableMenus::slot_UpdateActionDockMenuLeft, {pDock});
    AddAction(QStringLiteral("DOCKRIGHT"), Core, &CTableMenus::slot_DockMenuRight,
              &CTableMenus::slot_UpdateActionDockMenuRight, {pDock});
    AddAction(QStringLiteral("DOCK"), Core, &CTableMenus::slot_DockMenuDock, &CTableMenus::slot_UpdateActionDockMenuDock,
              {pDock});
    AddAction(QStringLiteral("UNDOCK"), Core, &CTableMenus::slot_DockMenuUnDock,
              &CTableMenus::slot_UpdateActionDockMenuUnDock, {pDock});
    // No update slot is given, so nothing in this class hides the options entry in the three menus
    // that share it.
    AddAction(MenuDefines::str_MENU_OPTIONS, Core, &CTableMenus::slot_OpenOptions, nullptr, {pDock, pSeat, pTable});
    AddAction(QStringLiteral("NEXTBACKGROUND"), Core, &CTableMenus::slot_NextBackground,
              &CTableMenus::slot_UpdateActionNextBackground, {pSeat, pTable});
    AddAction(QStringLiteral("NEXTSUBTHEME"), Core, &CTableMenus::slot_NextSubTheme,
              &CTableMenus::slot_UpdateActionNextSubTheme, {pSeat, pTable});

    m_pTaggingMenu = pManager->GetMenu(TaggingMenu, TaggingMenu, TaggingMenu);
    connect(m_pTaggingMenu.data(), &CMenu::signal_Update, this, &CTableMenus::slot_UpdateMenuPlayerTagging);
    // Both ends are included: with MaxTagID at 10 the loop makes eleven entries, for tags 0 to 10.
    for (quint32 tag = 0; tag <= MaxTagID; ++tag) {
        CAction* pAction = AddAction(QString(), QString(), &CTableMenus::slot_ChangePlayerTagging,
                                     &CTableMenus::slot_UpdateActionPlayerTagging, {m_pTaggingMenu.data()});
        // All tagging entries share the same two slots, and this parameter is what tells them
        // apart. Without it both slots would return early.
        pAction->AddParameter(QStringLiteral("tagid"), tag);
    }
    pSeat->AddMenu(m_pTaggingMenu);
}

// sender() is set only while a slot runs in answer to a signal. A direct call of a trigger slot
// therefore gets null here, and so does a sender of another type; the slots then do nothing.
CAction* CTableMenus::SenderAction() const
{
    return qobject_cast<CAction*>(sender());
}

// Update slots.

void CTableMenus::slot_UpdateActionOpenAutoTopUpDlg(CAction* action)
{
    if (action)
        action->setVisible(MenuUserLoggedIn());
}

void CTableMenus::slot_UpdateActionMoveHere(CAction* action)
{
    // Both conditions must hold: with issitting and ismyplayer both true the entry is hidden, as
    // it is when issitting is false.
    if (action)
        action->setVisible(Flag(action, "issitting") && !Flag(action, "ismyplayer"));
}

void CTableMenus::slot_UpdateActionDoRebuy(CAction* action)
{
    if (action)
        action->setVisible(Flag(action, "ismyplayer") && !Flag(action, "ishandhistory"));
}

void CTableMenus::slot_UpdateActionShowHandHistory(CAction* action)
{
    quint32 tableId = 0;
    // Without a readable table id the visibility stays as it was before the call.
    if (!action || !Number(action, "tableid", tableId))
        return;
    action->setVisible(!Flag(action, "ishandhistory") && CHandHistoryModel::HasGames(tableId));
}

void CTableMenus::slot_UpdateActionChangeCustomAvatar(CAction* action)
{
    if (action)
        action->setVisible(Flag(action, "ismyplayer") && Flag(action, "customavatarview"));
}

void CTableMenus::slot_UpdateChangePlayerNotes(CAction* action)
{
    // Notes need a login and a named player other than the user. The tagging submenu applies the
    // same three conditions in slot_UpdateMenuPlayerTagging.
    if (action)
        action->setVisible(!Flag(action, "ismyplayer") && MenuUserLoggedIn() &&
                           !action->GetParameter(QStringLiteral("playername")).toString().isEmpty());
}

void CTableMenus::slot_UpdateActionDockMenuTop(CAction* action)
{
    // The six docking entries follow one pattern: each has its own availability flag, and a flag
    // that is not set hides its entry.
    if (action)
        action->setVisible(Flag(action, "topavailable"));
}

void CTableMenus::slot_UpdateActionDockMenuBottom(CAction* action)
{
    if (action)
        action->setVisible(Flag(action, "bottomavailable"));
}

void CTableMenus::slot_UpdateActionDockMenuLeft(CAction* action)
{
    if (action)
        action->setVisible(Flag(action, "leftavailable"));
}

void CTableMenus::slot_UpdateActionDockMenuRight(CAction* action)
{
    if (action)
        action->setVisible(Flag(action, "rightavailable"));
}

void CTableMenus::slot_UpdateActionDockMenuDock(CAction* action)
{
    if (action)
        action->setVisible(Flag(action, "dockavailable"));
}

void CTableMenus::slot_UpdateActionDockMenuUnDock(CAction* action)
{
    if (action)
        action->setVisible(Flag(action, "undockavailable"));
}

void CTableMenus::slot_UpdateActionNextBackground(CAction* action)
{
    // Moving on needs somewhere to go: a count of 0 or 1 hides the entry, 2 shows it.
    if (action)
        action->setVisible(CPokerTableConfig::GetInstance()->GetBackgroundCount() > 1);
}

void CTableMenus::slot_UpdateActionNextSubTheme(CAction* action)
{
    if (action)
        action->setVisible(CPokerTableConfig::GetInstance()->GetSubThemeCount() > 1);
}

void CTableMenus::slot_UpdateActionPlayerTagging(CAction* action)
{
    quint32 tag = 0;
    if (!action || !Number(action, "tagid", tag))
        return;
    CPlayerTaggingModel* pTags = CPlayerTaggingModel::GetInstance();
    action->setVisible(true);
    // SetText hands the tag's text to CAction, while setText is QAction's own label, the one Qt
    // draws. The label is taken from GetTranslatedText, so it is set after the text.
    action->SetText(pTags->GetText(tag));
    action->setText(action->GetTranslatedText());
    action->setIcon(pTags->GetIcon(tag));
}

void CTableMenus::slot_UpdateMenuPlayerTagging(CMenu* menu)
{
    // Hides the submenu as a whole, so the single tagging entries need no check of player or login
    // and can simply be made visible.
    if (menu)
        menu->SetVisible(!FlagOf(menu, "ismyplayer") && MenuUserLoggedIn() &&
                         !menu->GetParameter(QStringLiteral("playername")).toString().isEmpty());
}

// Trigger slots.

void CTableMenus::slot_OpenAutoTopUpDlg()
{
    if (SenderAction())
        emit signal_OpenAutoTopUpDlg();
}

void CTableMenus::slot_MoveHere()
{
    const CAction* pAction = SenderAction();
    quint32 rotation = 0;
    // The rotation index and the table id must both be readable, otherwise the choice has no
    // effect.
    if (!pAction || !Number(pAction, "rotationindex", rotation))
        return;
    quint32 tableId = 0;
    if (TableWithWindow(pAction, tableId))
        TableComposition::RotateMyPlayerTo(tableId, quint8(rotation));
}

void CTableMenus::slot_DoRebuy()
{
    const CAction* pAction = SenderAction();
    quint32 tableId = 0;
    // The window is looked up again at this point, so a rebuy chosen after the table has closed is
    // dropped.
    if (pAction && TableWithWindow(pAction, tableId))
        TableComposition::RequestRebuy(tableId);
}

void CTableMenus::slot_ShowHandHistory()
{
    const CAction* pAction = SenderAction();
    quint32 tableId = 0;
    // Reads the bare id instead of using TableWithWindow: the condition here is recorded games,
    // not an open table window.
    if (!pAction || !Number(pAction, "tableid", tableId))
        return;
    // A table closed since the menu opened has no history to make anew.
    if (!CHandHistoryModel::HasGames(tableId))
        return;
    CHandHistoryWindowController::GetInstance(tableId)->ShowGameID(0);
}

void CTableMenus::slot_ChangeCustomAvatar()
{
    CPluginInterfaceFunctions* pPlugin = TableComposition::Plugin();
    // The link is read again because the check in CreateTableMenus was made only once, when the
    // entry was added.
    const QString link = CConfig::GetInstance()->GetLinkUploadCustomAvatar();
    if (SenderAction() && pPlugin && !link.isEmpty())
        pPlugin->OpenWebPage(link, false);
}

void CTableMenus::slot_ChangePlayerNotes()
{
    const CAction* pAction = SenderAction();
    quint32 tableId = 0;
    if (pAction && TableWithWindow(pAction, tableId))
        TableComposition::EditNotesForPlayer(tableId, pAction->GetParameter(QStringLiteral("playername")).toString());
}

void CTableMenus::DockMenuTriggered()
{
    // Registered for themes and openers to come: nothing opens the docking
    // menu, and what docking a table does is not settled, so it does nothing.
}

void CTableMenus::slot_DockMenuTop()
{
    DockMenuTriggered();
}

void CTableMenus::slot_DockMenuBottom()
{
    DockMenuTriggered();
}

void CTableMenus::slot_DockMenuLeft()
{
    DockMenuTriggered();
}

void CTableMenus::slot_DockMenuRight()
{
    DockMenuTriggered();
}

void CTableMenus::slot_DockMenuDock()
{
    DockMenuTriggered();
}

void CTableMenus::slot_DockMenuUnDock()
{
    DockMenuTriggered();
}

void CTableMenus::slot_OpenOptions()
{
    const CAction* pAction = SenderAction();
    if (!pAction)
        return;
    COptionsDialogManager::Show(MenuParameters::LiveWidget(pAction->GetParameter(MenuDefines::str_PARAM_WIDGETPOINTER)));
}

void CTableMenus::slot_NextBackground()
{
    // No table id is read: the change goes to the shared table configuration, not to one table.
    if (SenderAction())
        CPokerTableConfig::GetInstance()->NextBackground();
}

void CTableMenus::slot_NextSubTheme()
{
    if (SenderAction())
        CPokerTableConfig::GetInstance()->NextSubTheme();
}

void CTableMenus::slot_ChangePlayerTagging()
{
    const CAction* pAction = SenderAction();
    quint32 tag = 0;
    // The entry made for tag 3 carries tagid 3, so choosing it ends in SetTagID(3) for the player
    // named by the menu's opener.
    if (!pAction || !Number(pAction, "tagid", tag))
        return;
    const QString name = pAction->GetParameter(QStringLiteral("playername")).toString();
    if (!name.isEmpty())
        CPlayerModel::GetInstance(name)->SetTagID(tag);
}
