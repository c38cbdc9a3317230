#pragma once

#include "CTranslationItem.h"
#include "orvelle_global.h"

#include <QHash>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QVariant>

class CAction;

// A named menu with a translatable title, entries and sub-menus. Parameters
// set on a menu reach its entries and sub-menus; just before it opens, every
// entry and sub-menu asks its owner to refresh it, depth first.
class ORVELLE_EXPORT CMenu : public QMenu, public CTranslationItem
{
    Q_OBJECT

public:
    // A fixed, untranslated title.
    CMenu(QString const& name, QString const& text);
    // A translated title.
    CMenu(QString const& name, QString const& key, QString const& area);
    ~CMenu() override;

    // The menu becomes the entry's parent; an entry is listed once.
    void AddAction(CAction* action);
    // A sub-menu is listed once and keeps its parent; a menu that would
    // contain itself is refused.
    void AddMenu(CMenu* menu);

    void AddParameter(QString const& name, QVariant const& value);
    void RemoveParameter(QString const& name);
    void ClearParameters();
    QVariant GetParameter(QString const& name) const;

    // Shows or hides the menu's own entry in its parent menu or bar.
    void SetVisible(bool visible);
    void SetStyleSheet(QString const& css);

    QString GetName() const { return m_strName; }

    void TranslationChanged() override;

signals:
    void signal_Update(CMenu* menu);

private slots:
    void slot_AboutToShow();
    void slot_TranslationChanged();
    void slot_ActionDestroyed(QObject* action);
    void slot_MenuDestroyed();

private:
    void Connect();
    bool Contains(const CMenu* menu) const;

    QList<CMenu*> m_listMenus;
    QList<CAction*> m_listActions;
    QHash<QString, QVariant> m_hParameters;
    QString m_strName;
    // Receives the entries' destroyed(); goes before QWidget deletes them.
    QObject m_EntryWatch;
};
