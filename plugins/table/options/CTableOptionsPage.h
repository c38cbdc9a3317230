#pragma once

#include "CDynamicWidget.h"
#include "COptionsPage.h"
#include "CUiViewController.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcTableOptions)

// What the table's five option pages share: their category, its icon and
// the icons' resources.
namespace TableOptionsPages {
// The translation of (key, area) at the time of the call.
QString Translated(const QString& key, const QString& area);
// "TABLE" in "CORE".
QString Category();
// The icon res/icon/<name>.png, compiled in; a file of that name in the
// installation's common folders comes first.
QString Icon(const QString& name);
void EnsureResources();
} // namespace TableOptionsPages

// An options page of the table category whose widget is the form of one
// dialog controller: every CreatePage() builds a fresh controller from the
// stored settings (the one before goes at once), Apply() hands on to it and
// Finish() ends it without writing. The page owns its controller.
template <typename TController> class CTableOptionsPage : public COptionsPage
{
public:
    explicit CTableOptionsPage(QObject* parent) : COptionsPage(parent) { TableOptionsPages::EnsureResources(); }
    ~CTableOptionsPage() override { delete m_pController.data(); }

    QString Category() const override { return TableOptionsPages::Category(); }
    QString CategoryIcon() const override { return TableOptionsPages::Icon(QStringLiteral("options_category_table")); }

    QWidget* CreatePage() override
    {
        delete m_pController.data();
        m_pController.clear();
        if (!MayCreate())
            return nullptr;
        m_pController = new TController(this);
        CUiViewController* pView = m_pController->GetView();
        return pView ? pView->GetDynamicWidget() : nullptr;
    }
    void Apply() override
    {
        if (m_pController)
            m_pController->Apply();
    }
    void Finish() override
    {
        delete m_pController.data();
        m_pController.clear();
    }

    TController* GetController() const { return m_pController.data(); }

protected:
    virtual bool MayCreate() const { return true; }

private:
    QPointer<TController> m_pController;
};
