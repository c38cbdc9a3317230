/*
 * Builds the core's menu entries and turns a click on one into a call on the session object, a
 * dialog, a question box or a folder shown by the desktop. The link entries come from one table,
 * which AddLinkEntries filters by menu name and by whether the link is configured. The builders
 * for the single menus differ in when they obtain their menu and in what must hold before it goes
 * on the menu bar. Entries of the account menu are also tied to a check slot that shows or hides
 * them by login state. The options and account menus have to exist before the builders run, since
 * these two are only looked up.
 */
#include "CMenuEntriesHandler.h"

#include "CAction.h"
#include "CCasinoInfo.h"
#include "CManInTheMiddle.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "CMessageBox.h"
#include "COptionsDialogManager.h"
#include "CPluginInterfaceFunctions.h"
#include "CUserInfo.h"
#include "MenuDefines.h"
#include "WebLinkTargets.h"

#include <QDesktopServices>
#include <QUrl>

const QString CMenuEntriesHandler::WidgetParameter = MenuDefines::str_PARAM_WIDGETPOINTER;

namespace {
// Goes with each translation key used here: entry texts, menu titles and the log-out question.
const QString Area = QStringLiteral("CORE");
const QString NewsMenu = QStringLiteral("NEWS_AND_EVENTS");
const QString TellAFriendMenu = QStringLiteral("TAF_PC");
const QString AboutUsMenu = QStringLiteral("ABOUT_US");
const QString HelpMenu = QStringLiteral("HELP");
const QString SpecialMenu = QStringLiteral("SPECIAL");

// Every entry that opens a configured page, in menu order. The account's
// entries show only while logged in; the others always.
struct SLinkEntry
{
    // Refers to the name instead of copying it, so the string must live as long as the table.
    // AddLinkEntries compares the contents, not the addresses.
    const QString& menu;
    // Both the entry's key and its text's translation key; converted from Latin-1 when the entry
    // is made.
    const char* key;
    WebLinks::id link;
};

// Rows of one menu become entries in the order they stand here; the order between different menus
// has no effect. A new row is enough to add a link to an existing menu, except for tell-a-friend:
// its link must also join one of the two groups in CreateTellAFriendAffiliateEntries, or the menu
// stays away when only that link is set.
const SLinkEntry LinkEntries[] = {
    {MenuDefines::str_MENU_MYACCOUNT, "MENU_MYACCOUNT_GOTO", WebLinks::GotoMyAccount},
    {MenuDefines::str_MENU_MYACCOUNT, "DEPOSIT", WebLinks::Deposit},
    {MenuDefines::str_MENU_MYACCOUNT, "MENU_MAKEACASHOUT", WebLinks::Cashout},
    {MenuDefines::str_MENU_MYACCOUNT, "CASHIER", WebLinks::Cashier},
    {MenuDefines::str_MENU_MYACCOUNT, "VEMAILDLG_CHANGEEMAIL", WebLinks::MyAccountChangeEmail},
    {MenuDefines::str_MENU_MYACCOUNT, "MENU_MYACCOUNT_CHANGEPASSWORD", WebLinks::MyAccountChangePwd},
    {MenuDefines::str_MENU_MYACCOUNT, "MENU_MYACCOUNT_UPGRADE", WebLinks::UpgradeAccount},
    {MenuDefines::str_MENU_MYACCOUNT, "MENU_MYACCOUNT_HANDHISTORYOVERVIEW", WebLinks::MyAccountHandHistoryOverview},
    {MenuDefines::str_MENU_GAMERULES, "MENU_GAMERULES_GENERAL", WebLinks::GamerulesGeneral},
    {MenuDefines::str_MENU_GAMERULES, "MENU_GAMERULES_HOLDEM", WebLinks::GamerulesHoldem},
    {MenuDefines::str_MENU_GAMERULES, "MENU_GAMERULES_OMAHA", WebLinks::GamerulesOmaha},
    {MenuDefines::str_MENU_GAMERULES, "MENU_GAMERULES_OMAHAHILO", WebLinks::GamerulesOmahaHiLo},
    {MenuDefines::str_MENU_GAMERULES, "MENU_GAMERULES_7CARD", WebLinks::Gamerules7card},
    {MenuDefines::str_MENU_GAMERULES, "MENU_GAMERULES_TOURNAMENTS", WebLinks::GamerulesTournaments},
    {NewsMenu, "MENU_NEWSANDEVENTS_NEWS", WebLinks::NewsNewsletter},
    {NewsMenu, "MENU_NEWSANDEVENTS_NEWSLETTERARCHIV", WebLinks::NewsNewsletterArchiv},
    {NewsMenu, "TOURNAMENTS", WebLinks::NewsTournaments},
    {TellAFriendMenu, "MENU_TELLAFRIEND_PLAYERCLUB", WebLinks::PlayerClub},
    {TellAFriendMenu, "MENU_TELLAFRIEND_PLAYERCLUBCONDITIONS", WebLinks::PlayerClubConditions},
    {TellAFriendMenu, "MENU_TELLAFRIEND_TELLAFRIEND", WebLinks::TellAFriend},
    {TellAFriendMenu, "MENU_TELLAFRIEND_TELLAFRIENDCONDITIONS", WebLinks::TellAFriendConditions},
    {AboutUsMenu, "MENU_ABOUTUS_TERMS", WebLinks::AboutUsTerms},
    {AboutUsMenu, "MENU_ABOUTUS_LICENCE", WebLinks::AboutUsLicence},
    {AboutUsMenu, "MENU_ABOUTUS_SECURITY", WebLinks::AboutUsSecurity},
    // Fairness comes before privacy in the menu, not in the link numbers.
    {AboutUsMenu, "MENU_ABOUTUS_GAMEFAIRNESS", WebLinks::AboutUsFairGames},
    {AboutUsMenu, "MENU_ABOUTUS_PRIVACY", WebLinks::AboutUsPrivacy},
    {HelpMenu, "MENU_HELP_EMAIL", WebLinks::MailTo},
    {HelpMenu, "MENU_HELP_CONTACTUS", WebLinks::HelpContactUs},
    {HelpMenu, "MENU_HELP_SITEMAP", WebLinks::HelpSitemap},
    {HelpMenu, "MENU_HELP_FAQ", WebLinks::HelpFaq},
    {SpecialMenu, "MENU_COMMUNITY_LOGIN", WebLinks::CommunityLogin},
    {SpecialMenu, "MENU_COMMUNITY_FORUM", WebLinks::CommunityForum},
    {SpecialMenu, "MENU_COMMUNITY_EVENTS", WebLinks::CommunityEvents},
};

bool IsLinkSet(WebLinks::id link)
{
    return !WebLinkTargets::ConfiguredLink(link).isEmpty();
}

// Stops at the first link that is set; an empty list gives false.
bool AnyLinkSet(std::initializer_list<WebLinks::id> links)
{
    for (WebLinks::id link : links) {
        if (IsLinkSet(link))
            return true;
    }
    return false;
}

CMenuManager* Menus()
{
    return CMenuManager::GetInstance();
}
} // namespace

// The value is wrapped in exactly the type HostWindow tests for. A plain QWidget pointer stored in
// the variant has another type and would be ignored there.
QVariant CMenuEntriesHandler::WidgetParameterValue(QWidget* widget)
{
    return QVariant::fromValue(QPointer<QWidget>(widget));
}

CMenuEntriesHandler::CMenuEntriesHandler(QObject* parent) : QObject(parent) {}

CMenuEntriesHandler::~CMenuEntriesHandler() = default;

// The menu must not be null. The action is returned so that the caller can connect its click.
CAction* CMenuEntriesHandler::AddEntry(CMenu* menu, const QString& key)
{
    auto* pAction = new CAction(key, Area);
    menu->AddAction(pAction);
    return pAction;
}

// Visibility is not set here: it changes only when the action emits signal_Update. That signal
// hands over the action itself, so one slot can serve many entries.
CAction* CMenuEntriesHandler::AddAccountEntry(CMenu* menu, const QString& key, bool whenLoggedIn)
{
    CAction* pAction = AddEntry(menu, key);
    connect(pAction, &CAction::signal_Update, this,
            whenLoggedIn ? &CMenuEntriesHandler::slot_OnCheckLoggedIn : &CMenuEntriesHandler::slot_OnCheckNotLoggedIn);
    return pAction;
}

// The title key matters only when no menu is passed in. Example: for the about-us menu with only
// the terms and privacy links set, three of the five rows are skipped, the terms row obtains the
// menu, the privacy row reuses it, and the result holds two new entries.
CMenu* CMenuEntriesHandler::AddLinkEntries(const QString& menuName, CMenu* menu, const QString& titleKey)
{
    // The login rule hangs on the menu's name, not on the row, so a link added to the account menu
    // is hidden from logged-out users without further work.
    const bool account = menuName == MenuDefines::str_MENU_MYACCOUNT;
    for (const SLinkEntry& entry : LinkEntries) {
        if (entry.menu != menuName || !IsLinkSet(entry.link))
            continue;
        // Waiting for the first usable row keeps a menu without links from being requested at all;
        // callers read the null result as nothing to show.
        if (!menu)
            menu = Menus()->GetMenu(menuName, titleKey, Area);
        const QString key = QString::fromLatin1(entry.key);
        CAction* pAction = account ? AddAccountEntry(menu, key, true) : AddEntry(menu, key);
        const quint32 link = entry.link;
        // The session object is looked up at click time, so a click while there is none does
        // nothing. With this handler as the context, the connection ends when the handler is
        // destroyed.
        connect(pAction, &QAction::triggered, this, [link] {
            if (CManInTheMiddle::IsExisting())
                CManInTheMiddle::GetInstance()->RequestWebSession(link);
        });
    }
    return menu;
}

void CMenuEntriesHandler::CreateMenuEntries()
{
    // Looked up by name only; without an options menu the display entry is left out and the other
    // menus are still built.
    if (CMenu* pOptions = Menus()->GetMenu(MenuDefines::str_MENU_OPTIONS)) {
        CAction* pAction = AddEntry(pOptions, QStringLiteral("MENU_OPTIONS_DISPLAY"));
        connect(pAction, &QAction::triggered, this, &CMenuEntriesHandler::slot_OnMoreOptionsClicked);
    }
    // The builders that use the menu bar add their menus in this order, so moving a call changes
    // the order in which the bar receives them.
    CreateMyAccountMenuEntries();
    CreateGameRulesMenuEntries();
    CreateNewsMenuEntries();
    CreateTellAFriendAffiliateEntries();
    CreateAboutUsEntries();
    CreateHelpFAQEntries();
    CreateSpecialMenuEntries();
}

// Login is added first, then the configured links, then the personal folder. Login carries the
// opposite login check of the others, so it gives way to them once the user is logged in and the
// entries are updated.
void CMenuEntriesHandler::CreateMyAccountMenuEntries()
{
    CMenu* pMenu = Menus()->GetMenu(MenuDefines::str_MENU_MYACCOUNT);
    if (!pMenu)
        return;
    connect(AddAccountEntry(pMenu, QStringLiteral("LOGIN_LOGIN"), false), &QAction::triggered, this,
            &CMenuEntriesHandler::slot_OnMyAccountLoginClicked);
    AddLinkEntries(MenuDefines::str_MENU_MYACCOUNT, pMenu, QString());
    connect(AddAccountEntry(pMenu, QStringLiteral("MENU_OPENPERSDIR"), true), &QAction::triggered, this,
            &CMenuEntriesHandler::slot_OnOpenPersonalDirClicked);
}

// Does nothing without an account menu. Being a separate call, it lets the caller add other
// account entries between CreateMenuEntries and this one.
void CMenuEntriesHandler::CreateLogoutMenuEntry()
{
    CMenu* pMenu = Menus()->GetMenu(MenuDefines::str_MENU_MYACCOUNT);
    if (!pMenu)
        return;
    connect(AddAccountEntry(pMenu, QStringLiteral("LOGOUT"), true), &QAction::triggered, this,
            &CMenuEntriesHandler::slot_OnMyAccountLogoutClicked);
}

void CMenuEntriesHandler::CreateGameRulesMenuEntries()
{
    CMenu* pMenu = Menus()->GetMenu(MenuDefines::str_MENU_GAMERULES);
    // When the menu has to be requested here, its name also serves as its title key.
    if (!pMenu)
        pMenu = Menus()->GetMenu(MenuDefines::str_MENU_GAMERULES, MenuDefines::str_MENU_GAMERULES, Area);
    AddLinkEntries(MenuDefines::str_MENU_GAMERULES, pMenu, QString());
    // Looks at the whole menu, not only at the links just added: entries that were there before
    // are enough to put it on the bar, while a new menu with all six links unset stays off it.
    if (!pMenu->isEmpty())
        Menus()->AddToMenuBar(pMenu);
}

void CMenuEntriesHandler::CreateNewsMenuEntries()
{
    // Built and registered for whoever wants to show it; not on the bar.
    AddLinkEntries(NewsMenu, nullptr, QStringLiteral("MENU_NEWSANDEVENTS"));
}

void CMenuEntriesHandler::CreateTellAFriendAffiliateEntries()
{
    // Together the two groups must cover the tell-a-friend rows of the table, because they decide
    // whether the menu exists and what it is called.
    const bool club = AnyLinkSet({WebLinks::PlayerClub, WebLinks::PlayerClubConditions});
    const bool friends = AnyLinkSet({WebLinks::TellAFriend, WebLinks::TellAFriendConditions});
    if (!club && !friends)
        return;
    // The title names what the menu holds. Example: with only the player club conditions set, club
    // is true and friends is false, so the menu is called after the player club although its
    // single entry is the conditions page.
    const QString title = club && friends ? QStringLiteral("MENU_TELLAFRIEND")
                          : club          ? QStringLiteral("MENU_TELLAFRIEND_PLAYERCLUB")
                                          : QStringLiteral("MENU_TELLAFRIEND_TELLAFRIEND");
    CMenu* pMenu = Menus()->GetMenu(TellAFriendMenu, title, Area);
    Menus()->AddToMenuBar(pMenu);
    // At least one link is set at this point, so the menu already on the bar does not stay empty.
    // The title goes unused here because the menu is passed in.
    AddLinkEntries(TellAFriendMenu, pMenu, title);
}

void CMenuEntriesHandler::CreateAboutUsEntries()
{
    if (CMenu* pMenu = AddLinkEntries(AboutUsMenu, nullptr, QStringLiteral("MENU_ABOUTUS")))
        Menus()->AddToMenuBar(pMenu);
}

// The info entry needs no link, so this menu goes on the bar even when no help link is configured.
void CMenuEntriesHandler::CreateHelpFAQEntries()
{
    CMenu* pMenu = Menus()->GetMenu(HelpMenu, QStringLiteral("MENU_HELP"), Area);
    connect(AddEntry(pMenu, QStringLiteral("MENU_INFO")), &QAction::triggered, this,
            &CMenuEntriesHandler::slot_OnHelpInfoClicked);
    AddLinkEntries(HelpMenu, pMenu, QString());
    Menus()->AddToMenuBar(pMenu);
}

void CMenuEntriesHandler::CreateSpecialMenuEntries()
{
    if (CMenu* pMenu = AddLinkEntries(SpecialMenu, nullptr, QStringLiteral("MENU_COMMUNITY")))
        Menus()->AddToMenuBar(pMenu);
}

// Runs on each signal_Update of an entry, so a login or logout shows at the next update, not at
// once.
void CMenuEntriesHandler::slot_OnCheckLoggedIn(CAction* action)
{
    if (action)
        action->setVisible(CUserInfo::GetInstance()->IsLoggedIn());
}

void CMenuEntriesHandler::slot_OnCheckNotLoggedIn(CAction* action)
{
    if (action)
        action->setVisible(!CUserInfo::GetInstance()->IsLoggedIn());
}

QWidget* CMenuEntriesHandler::HostWindow(const CAction* action)
{
    // Only a guarded pointer is taken: a number or a widget deleted since the
    // parameter was set gives no window, never a stale one.
    if (!action)
        return nullptr;
    const QVariant parameter = action->GetParameter(WidgetParameter);
    // The type is compared exactly, without conversion. A guarded pointer that was null from the
    // start also ends up as null.
    if (parameter.userType() == qMetaTypeId<QPointer<QWidget>>())
        return parameter.value<QPointer<QWidget>>().data();
    return nullptr;
}

void CMenuEntriesHandler::slot_OnMoreOptionsClicked()
{
    // The sender is set only while a signal is being delivered, so calling this slot directly does
    // nothing.
    auto* pAction = qobject_cast<CAction*>(sender());
    if (!pAction)
        return;
    COptionsDialogManager::GetInstance()->Show(HostWindow(pAction));
}

void CMenuEntriesHandler::slot_OnMyAccountLoginClicked()
{
    if (CManInTheMiddle::IsExisting())
        CManInTheMiddle::GetInstance()->OpenLoginDialog();
}

// Returns without waiting for the answer. The box is a child of this handler and goes with it if
// it is still open then.
void CMenuEntriesHandler::slot_OnMyAccountLogoutClicked()
{
    // Logging out ends the program, so it asks what the lobby's Log Out
    // button asks.
    CMessageBox* pBox = CMessageBox::YesNo(this, QStringLiteral("AREYOUSURE_TITLE"), Area,
                                           QStringLiteral("AREYOUSURE_QUIT"), Area, Qt::AlignCenter,
                                           HostWindow(qobject_cast<CAction*>(sender())), Qt::ApplicationModal);
    if (!pBox)
        return;
    // Closing the window counts as No for this type of box, so only a click on Yes ends the
    // program.
    connect(pBox, &CMessageBox::signal_ButtonClicked, this, [](CMessageBox::EButtonID buttonID) {
        if (buttonID == CMessageBox::BUTTON_YES && CManInTheMiddle::IsExisting())
            CManInTheMiddle::GetInstance()->ShutDownApp();
    });
}

void CMenuEntriesHandler::slot_OnOpenPersonalDirClicked()
{
    const QString path = CCasinoInfo::GetInstance()->GetPersonalDirPath();
    // Without a personal folder path there is nothing to open, and the click is ignored.
    if (path.isEmpty())
        return;
    // A local path as a file URL: gluing "file:///" before an absolute path
    // would make four slashes and name no folder.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void CMenuEntriesHandler::slot_OnHelpInfoClicked()
{
    if (CManInTheMiddle::IsExisting())
        CManInTheMiddle::GetInstance()->ShowInfoDialog();
}
