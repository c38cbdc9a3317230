#include "CMenu.h"

#include "CAction.h"
#include "CTranslation.h"

#include <QPointer>

#include <algorithm>

namespace {
// Removes every entry that is `object`. The entries are only QObjects by the
// time destroyed() arrives, so they are compared by address, never cast down.
template <typename T> void RemoveObject(QList<T*>& list, const QObject* object)
{
    list.erase(std::remove_if(list.begin(), list.end(), [object](T* p) { return static_cast<QObject*>(p) == object; }),
               list.end());
}
} // namespace

CMenu::CMenu(QString const& name, QString const& text) : QMenu(nullptr), m_strName(name)
{
    SetText(text);
    Connect();
}

CMenu::CMenu(QString const& name, QString const& key, QString const& area) : QMenu(nullptr), m_strName(name)
{
    SetTranslationKey(key, area);
    Connect();
}

CMenu::~CMenu()
{
    // QWidget's destructor deletes children after this object's lists are
    // gone; the entry watch goes with the lists, a sub-menu that was made a
    // child is cut off here.
    for (CMenu* pMenu : qAsConst(m_listMenus))
        disconnect(pMenu, nullptr, this, nullptr);
}

void CMenu::Connect()
{
    connect(this, SIGNAL(aboutToShow()), this, SLOT(slot_AboutToShow()));
    connect(CTranslation::GetInstance(), SIGNAL(signal_TranslationChanged()), this, SLOT(slot_TranslationChanged()));
}

void CMenu::AddAction(CAction* action)
{
    if (!action || m_listActions.contains(action))
        return;
    action->setParent(this);
    // Not connected to the menu itself: QMenu cuts every connection from an
    // entry to the menu when the entry leaves it, which ~QAction does before
    // destroyed() is sent.
    connect(action, &QObject::destroyed, &m_EntryWatch, [this](QObject* pAction) { slot_ActionDestroyed(pAction); });
    m_listActions.append(action);
    addAction(action);
}

bool CMenu::Contains(const CMenu* menu) const
{
    if (menu == this)
        return true;
    for (CMenu* pSub : m_listMenus) {
        if (pSub->Contains(menu))
            return true;
    }
    return false;
}

void CMenu::AddMenu(CMenu* menu)
{
    if (!menu || m_listMenus.contains(menu))
        return;
    // Opening the menu and passing parameters walk the sub-menus; a cycle
    // would never end.
    if (menu->Contains(this))
        return;
    connect(menu, SIGNAL(destroyed()), this, SLOT(slot_MenuDestroyed()));
    m_listMenus.append(menu);
    addMenu(menu);
}

void CMenu::AddParameter(QString const& name, QVariant const& value)
{
    m_hParameters.insert(name, value);
    for (CAction* pAction : qAsConst(m_listActions))
        pAction->AddParameter(name, value);
    for (CMenu* pMenu : qAsConst(m_listMenus))
        pMenu->AddParameter(name, value);
}

void CMenu::RemoveParameter(QString const& name)
{
    m_hParameters.remove(name);
    for (CAction* pAction : qAsConst(m_listActions))
        pAction->RemoveParameter(name);
    for (CMenu* pMenu : qAsConst(m_listMenus))
        pMenu->RemoveParameter(name);
}

void CMenu::ClearParameters()
{
    m_hParameters.clear();
    for (CAction* pAction : qAsConst(m_listActions))
        pAction->ClearParameters();
    for (CMenu* pMenu : qAsConst(m_listMenus))
        pMenu->ClearParameters();
}

QVariant CMenu::GetParameter(QString const& name) const
{
    return m_hParameters.value(name);
}

void CMenu::SetVisible(bool visible)
{
    if (QAction* pOwnEntry = menuAction())
        pOwnEntry->setVisible(visible);
}

void CMenu::SetStyleSheet(QString const& css)
{
    setStyleSheet(css);
    for (CMenu* pMenu : qAsConst(m_listMenus))
        pMenu->SetStyleSheet(css);
}

void CMenu::TranslationChanged()
{
    setTitle(GetTranslatedText());
}

void CMenu::slot_AboutToShow()
{
    // Handlers may delete entries or menus while they refresh them; guarded
    // copies skip what is gone, and what is added now waits for the next run.
    const QList<QPointer<CAction>> actions(m_listActions.cbegin(), m_listActions.cend());
    for (const QPointer<CAction>& pAction : actions) {
        if (pAction)
            pAction->slot_Update();
    }
    const QList<QPointer<CMenu>> menus(m_listMenus.cbegin(), m_listMenus.cend());
    for (const QPointer<CMenu>& pMenu : menus) {
        if (pMenu)
            pMenu->slot_AboutToShow();
    }
    emit signal_Update(this);
}

void CMenu::slot_TranslationChanged()
{
    ReTranslate();
}

void CMenu::slot_ActionDestroyed(QObject* action)
{
    // QAction's own destructor has already taken it out of the menu's widget
    // actions; only the list is left.
    if (action)
        RemoveObject(m_listActions, action);
}

void CMenu::slot_MenuDestroyed()
{
    if (const QObject* pSender = sender())
        RemoveObject(m_listMenus, pSender);
}
