#pragma once

#include "CPluginInterface.h"

#include <QPointer>
#include <QtPlugin>

class CAction;
class CBuddyListController;
class CMenu;

// The buddy-list plug-in's root object: its entries in the account menu and
// the table's seat menu, every "BLST" event (the lobby's and the table's
// requests and the server's replies) and the one buddy-list window.
class CBuddyListInterface : public CPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KESTROVA_PLUGIN_IID FILE "fendrel.json")
    Q_INTERFACES(CPluginInterface)

public:
    static constexpr quint8 ModuleID = 3;
    static constexpr quint32 Version = 11245;

    CBuddyListInterface();
    ~CBuddyListInterface() override;

    // Null before the loader made the plug-in object and after it is gone.
    static CBuddyListInterface* GetInstance();

    void AddMenuEntries();
    void OpenBuddyList(QWidget* parent);
    void OpenTable(unsigned int tableId);
    void OpenTournament(unsigned int tournamentId);
    // The window's controller; null while no window exists.
    CBuddyListController* GetBuddyListController() const { return m_pBuddyListController; }

public slots:
    void ReceiveEvent(CEvent e) override;
    void RegisterForEvents() override;
    void Init() override;
    void Shutdown() override;
    QString GetName() const override;
    QString GetAuthor() const override;
    QString GetDescription() const override;
    quint8 GetModuleID() const override;
    quint32 GetVersion() const override;
    void CreateDesignerPages() override;

    void slot_ActionOpenBuddyList();
    void slot_UpdateActionOpenBuddyList(CAction* action);
    void slot_UpdateMenuBuddyList(CMenu* menu);
    void slot_UpdateActionAddRemoveBuddy(CAction* action);
    void slot_ActionAddRemoveBuddy();
    void slot_UpdateActionBlockChat(CAction* action);
    void slot_ActionBlockChat();

private:
    // The window the buddy-list window's events are shown over, or null.
    QWidget* WindowWidget() const;
    // The "playername" parameter of a triggered entry (or of its menu).
    QString SenderPlayerName() const;

    QPointer<CBuddyListController> m_pBuddyListController;
    // The entries this object made, so Shutdown() takes them out of the
    // core's menus, which outlive the plug-in's code.
    QList<QPointer<QObject>> m_lstMenuEntries;
};
