/*
 * Finds menus by name, creates missing ones and shows some of them on one menu bar. The GetMenu
 * overloads that take a title pass a new menu to Hold, which enters it in m_hMenus; AddToMenuBar
 * lists a menu in m_listMenuBarMenus as well. Both containers hold bare pointers, so each has its
 * own destroyed() slot that takes out a dead menu before it can be used.
 */
#include "CMenuManager.h"

#include "CMenu.h"
#include "MenuDefines.h"
#include "Singleton.h"

#include <QSet>

#include <algorithm>

KV_DEFINE_SINGLETON(CMenuManager)

CMenuManager::CMenuManager() : QObject(nullptr), m_pMenuBar(new QMenuBar(nullptr))
{
    m_pMenuBar->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_pMenuBar->setMinimumSize(0, 0);
    CreateStandardMenus();
}

CMenuManager::~CMenuManager()
{
    // QMenuBar::addMenu takes no ownership, so the menus are deleted here and not with the bar.
    const QList<CMenu*> menus = m_hMenus.values();
    for (CMenu* pMenu : QSet<CMenu*>(menus.cbegin(), menus.cend()))
        pMenu->deleteLater();
    // Null when a window that took the bar has already deleted it.
    if (m_pMenuBar)
        m_pMenuBar->deleteLater();
}

void CMenuManager::CreateStandardMenus()
{
    for (const QString& name : {MenuDefines::str_MENU_MYACCOUNT, MenuDefines::str_MENU_OPTIONS}) {
        // A second call does not put a held menu on the bar again.
        if (m_hMenus.contains(name))
            continue;
        AddToMenuBar(GetMenu(name, name, QStringLiteral("CORE")));
    }
}

CMenu* CMenuManager::GetMenu(QString const& name)
{
    return m_hMenus.value(name);
}

CMenu* CMenuManager::GetMenu(QString const& name, QString const& key, QString const& area)
{
    if (CMenu* pMenu = m_hMenus.value(name)) {
        pMenu->SetTranslationKey(key, area);
        return pMenu;
    }
    return Hold(name, new CMenu(name, key, area));
}

CMenu* CMenuManager::GetMenu(QString const& name, QString const& text)
{
    if (CMenu* pMenu = m_hMenus.value(name)) {
        pMenu->SetText(text);
        return pMenu;
    }
    return Hold(name, new CMenu(name, text));
}

CMenu* CMenuManager::Hold(QString const& name, CMenu* menu)
{
    connect(menu, SIGNAL(destroyed()), this, SLOT(slot_MenuDestroyed()));
    m_hMenus.insert(name, menu);
    return menu;
}

void CMenuManager::AddToMenuBar(CMenu* menu)
{
    if (!menu || !m_pMenuBar)
        return;
    m_pMenuBar->addMenu(menu);
    m_listMenuBarMenus.append(menu);
    connect(menu, SIGNAL(destroyed()), this, SLOT(slot_MenuBarMenuDestroyed()));
}

QMenuBar* CMenuManager::GetMenuBar()
{
    return m_pMenuBar.data();
}

void CMenuManager::SetMenuBarStyleSheet(QString const& css)
{
    // Menus added to the bar later do not get this style.
    for (CMenu* pMenu : qAsConst(m_listMenuBarMenus))
        pMenu->SetStyleSheet(css);
}

void CMenuManager::slot_MenuDestroyed()
{
    const QObject* pSender = sender();
    if (!pSender)
        return;
    // Compared by address: the menu is only a QObject by now.
    for (auto it = m_hMenus.begin(); it != m_hMenus.end();) {
        // erase returns the next entry, so only the other branch steps on.
        if (static_cast<QObject*>(it.value()) == pSender)
            it = m_hMenus.erase(it);
        else
            ++it;
    }
}

void CMenuManager::slot_MenuBarMenuDestroyed()
{
    const QObject* pSender = sender();
    if (!pSender)
        return;
    // A menu added twice is listed twice, and both entries go: A, B, A without A leaves B.
    m_listMenuBarMenus.erase(std::remove_if(m_listMenuBarMenus.begin(), m_listMenuBarMenus.end(),
                                            [pSender](CMenu* p) { return static_cast<QObject*>(p) == pSender; }),
                             m_listMenuBarMenus.end());
}
