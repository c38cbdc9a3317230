#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

class CAction;
class CMenu;
class QWidget;

// The table plug-in's entries in the core's menu registry: the auto top-up
// entry of the options menu, the table menu (right click on the table), the
// seat menu (right click on a player box) with its player-tagging submenu,
// and the docking menu, which nothing opens. Each entry's update slot
// decides, just before its menu shows, from the parameters the opener put
// on the menu; its trigger slot reads the same parameters from the entry.
// The plug-in object owns this; the entries made here go with it.
class CTableMenus : public QObject
{
    Q_OBJECT

public:
    static constexpr quint32 MaxTagID = 10;

    explicit CTableMenus(QObject* parent = nullptr);
    ~CTableMenus() override;

    // Builds every menu and entry once; a second call does nothing.
    void CreateTableMenus();

signals:
    // The auto top-up entry was chosen; the plug-in opens the dialog.
    void signal_OpenAutoTopUpDlg();

public slots:
    void slot_OpenAutoTopUpDlg();
    void slot_UpdateActionOpenAutoTopUpDlg(CAction* action);
    void slot_MoveHere();
    void slot_UpdateActionMoveHere(CAction* action);
    void slot_DoRebuy();
    void slot_UpdateActionDoRebuy(CAction* action);
    void slot_ShowHandHistory();
    void slot_UpdateActionShowHandHistory(CAction* action);
    void slot_ChangeCustomAvatar();
    void slot_UpdateActionChangeCustomAvatar(CAction* action);
    void slot_ChangePlayerNotes();
    void slot_UpdateChangePlayerNotes(CAction* action);
    void slot_DockMenuTop();
    void slot_UpdateActionDockMenuTop(CAction* action);
    void slot_DockMenuBottom();
    void slot_UpdateActionDockMenuBottom(CAction* action);
    void slot_DockMenuLeft();
    void slot_UpdateActionDockMenuLeft(CAction* action);
    void slot_DockMenuRight();
    void slot_UpdateActionDockMenuRight(CAction* action);
    void slot_DockMenuDock();
    void slot_UpdateActionDockMenuDock(CAction* action);
    void slot_DockMenuUnDock();
    void slot_UpdateActionDockMenuUnDock(CAction* action);
    void slot_OpenOptions();
    void slot_NextBackground();
    void slot_UpdateActionNextBackground(CAction* action);
    void slot_NextSubTheme();
    void slot_UpdateActionNextSubTheme(CAction* action);
    void slot_ChangePlayerTagging();
    void slot_UpdateActionPlayerTagging(CAction* action);
    void slot_UpdateMenuPlayerTagging(CMenu* menu);

private:
    CAction* AddAction(const QString& key, const QString& area, void (CTableMenus::*trigger)(),
                       void (CTableMenus::*update)(CAction*), const QList<CMenu*>& menus);
    // The sender of a trigger when it is one of the entries.
    CAction* SenderAction() const;
    void DockMenuTriggered();

    bool m_bCreated = false;
    QList<QPointer<CAction>> m_lstActions;
    QPointer<CMenu> m_pTaggingMenu;
};
