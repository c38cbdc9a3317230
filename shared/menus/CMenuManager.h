#pragma once

#include "Singleton.h"
#include "orvelle_global.h"

#include <QHash>
#include <QList>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QString>

class CMenu;

// Owns the application's menu bar and every named menu, so each deliverable
// finds a menu by name and adds its entries. The bar has no parent: the window
// that shows the main menu takes it with setMenuBar().
class ORVELLE_EXPORT CMenuManager : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CMenuManager)

public:
    ~CMenuManager() override;

    void CreateStandardMenus();
    // The menu held under `name`, or null; creates nothing.
    CMenu* GetMenu(QString const& name);
    // Finds or creates the menu; an existing one gets the new title.
    CMenu* GetMenu(QString const& name, QString const& key, QString const& area);
    CMenu* GetMenu(QString const& name, QString const& text);
    void AddToMenuBar(CMenu* menu);
    QMenuBar* GetMenuBar();
    void SetMenuBarStyleSheet(QString const& css);

private slots:
    void slot_MenuDestroyed();
    void slot_MenuBarMenuDestroyed();

private:
    CMenuManager();

    CMenu* Hold(QString const& name, CMenu* menu);

    QPointer<QMenuBar> m_pMenuBar;
    QList<CMenu*> m_listMenuBarMenus;
    QHash<QString, CMenu*> m_hMenus;
};
