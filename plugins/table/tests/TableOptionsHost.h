#pragma once

// What the core's options dialog does with the registry of option pages,
// for the table's pages in tests: build every page's widget (a page without
// one is left out), apply them all, finish them all.

#include "COptionsDialogManager.h"
#include "COptionsPage.h"
#include "CTestStores.h"
#include "Pathes.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class CTableOptionsHost
{
public:
    // Builds the pages' widgets, as the dialog does each time it opens.
    void Open()
    {
        m_lstShown.clear();
        for (COptionsPage* pPage : COptionsDialogManager::GetInstance()->GetPages()) {
            if (QWidget* pWidget = pPage->CreatePage())
                m_lstShown.append({pPage, pWidget});
        }
    }
    void Apply()
    {
        for (const SShown& shown : m_lstShown) {
            if (shown.page)
                shown.page->Apply();
        }
    }
    void Finish()
    {
        for (const SShown& shown : m_lstShown) {
            if (shown.page)
                shown.page->Finish();
        }
        m_lstShown.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList Names() const
    {
        QStringList names;
        for (const SShown& shown : m_lstShown)
            names << (shown.page ? shown.page->Name() : QString());
        return names;
    }
    // The shown widget of the page named `name`; null when it is not shown.
    QWidget* Widget(const QString& name) const
    {
        for (const SShown& shown : m_lstShown) {
            if (shown.page && shown.page->Name() == name)
                return shown.widget;
        }
        return nullptr;
    }
    // A widget of the page's current form: the themed widget keeps the
    // forms it built before, hidden.
    template <typename T> T* Child(const QString& page, const char* name) const
    {
        QWidget* pWidget = Widget(page);
        if (!pWidget)
            return nullptr;
        for (QWidget* pForm : pWidget->findChildren<QWidget*>(QStringLiteral("W_OptionsPage"))) {
            if (!pForm->isHidden())
                return pForm->findChild<T*>(QLatin1String(name));
        }
        return pWidget->findChild<T*>(QLatin1String(name));
    }

private:
    struct SShown
    {
        QPointer<COptionsPage> page;
        QPointer<QWidget> widget;
    };
    QList<SShown> m_lstShown;
};

namespace TableOptionsTest {
constexpr int English = 2;
constexpr int German = 3;

// Adds German ("Deutsch", id 3) to the test installation's language database
// with the given (area, key, text) rows.
inline bool AddGerman(const QList<QStringList>& texts)
{
    QStringList statements{QStringLiteral("INSERT OR IGNORE INTO tbl_availablelanguages (AVL_iID, AVL_cShort, "
                                          "AVL_cLong) VALUES (3, 'de', 'Deutsch')")};
    QList<QVariantList> values{{}};
    for (const QStringList& row : texts) {
        statements << QStringLiteral("INSERT OR REPLACE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, "
                                     "TRL_cTranslation) VALUES (3, ?, ?, ?)");
        values << QVariantList{row.value(0), row.value(1), row.value(2)};
    }
    return TestStores::Exec(Pathes::LanguageDB(), statements, values);
}
} // namespace TableOptionsTest
