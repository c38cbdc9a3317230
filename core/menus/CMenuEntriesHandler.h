#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class CAction;
class CMenu;

// Fills the program's menus with the core's own entries: options, my account,
// game rules, news, tell-a-friend and player club, about us, help and the
// community links. A link entry exists only when its configured link is set
// at the moment the menus are built; the account entries follow the login
// state each time their menu opens.
class CMenuEntriesHandler : public QObject
{
    Q_OBJECT

public:
    // The parameter through which the window hosting a menu names itself as
    // the options dialog's parent. It holds a guarded widget pointer
    // (QPointer<QWidget>); anything else opens the dialog without a parent.
    static const QString WidgetParameter;
    static QVariant WidgetParameterValue(QWidget* widget);

    explicit CMenuEntriesHandler(QObject* parent = nullptr);
    ~CMenuEntriesHandler() override;

    // Builds every menu and entry but the log-out entry.
    void CreateMenuEntries();
    void CreateLogoutMenuEntry();

    void CreateMyAccountMenuEntries();
    void CreateGameRulesMenuEntries();
    void CreateNewsMenuEntries();
    void CreateTellAFriendAffiliateEntries();
    void CreateAboutUsEntries();
    void CreateHelpFAQEntries();
    void CreateSpecialMenuEntries();

public slots:
    void slot_OnCheckLoggedIn(CAction* action);
    void slot_OnCheckNotLoggedIn(CAction* action);
    void slot_OnMoreOptionsClicked();
    void slot_OnMyAccountLoginClicked();
    void slot_OnMyAccountLogoutClicked();
    void slot_OnOpenPersonalDirClicked();
    void slot_OnHelpInfoClicked();

private:
    // The window that hosts the entry's menu, or null.
    static QWidget* HostWindow(const CAction* action);
    // Adds the entries of `menuName` whose links are set; without `menu`,
    // the menu is obtained at the first such entry. Returns the menu, null
    // when none was given and no link is set.
    CMenu* AddLinkEntries(const QString& menuName, CMenu* menu, const QString& titleKey);
    CAction* AddEntry(CMenu* menu, const QString& key);
    CAction* AddAccountEntry(CMenu* menu, const QString& key, bool whenLoggedIn);
};
