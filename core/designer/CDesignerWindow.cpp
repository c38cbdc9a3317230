/*
 * Shows the designer pages as tabs of a single window. Open builds that window and a file-level
 * pointer remembers it; Instance only looks it up and Destroy deletes it. AddPage wraps a page in
 * a scroll area and makes that a tab, so PageNames and Page read the tabs themselves and no second
 * list has to be kept in step.
 */
#include "CDesignerWindow.h"

#include "CWidgetPlaceLog.h"
#include "LogCategories.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

Q_DECLARE_LOGGING_CATEGORY(lcCore)

namespace {
// Qt clears a QPointer when its object dies, so after Destroy, Instance gives null and Open builds
// a new window.
QPointer<CDesignerWindow> g_pDesignerWindow;
}

CDesignerWindow::CDesignerWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("W_DesignerWindow"));
    setWindowTitle(QStringLiteral("Designer"));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName(QStringLiteral("TW_DesignerPages"));
    pLayout->addWidget(m_pTabs);
    resize(420, 720);
}

CDesignerWindow* CDesignerWindow::Open()
{
    if (!g_pDesignerWindow)
        g_pDesignerWindow = new CDesignerWindow;
    g_pDesignerWindow->show();
    g_pDesignerWindow->raise();
    return g_pDesignerWindow.data();
}

CDesignerWindow* CDesignerWindow::Instance()
{
    return g_pDesignerWindow.data();
}

void CDesignerWindow::Destroy()
{
    delete g_pDesignerWindow.data();
}

void CDesignerWindow::AddPage(const QString& name, QWidget* page)
{
    if (!page)
        return;
    for (int i = 0; i < m_pTabs->count(); ++i) {
        if (m_pTabs->tabText(i) != name)
            continue;
        // removeTab only takes the tab out; the scroll area must be deleted as well, and the page
        // inside goes with it. The new page is added at the end: announcing A again turns A, B
        // into B, A.
        QWidget* pOld = m_pTabs->widget(i);
        m_pTabs->removeTab(i);
        delete pOld;
        break;
    }
    // Pages are designed for a fixed size; a smaller window scrolls them.
    auto* pScroll = new QScrollArea;
    pScroll->setObjectName(QStringLiteral("SA_DesignerPage"));
    pScroll->setWidgetResizable(true);
    pScroll->setWidget(page);
    m_pTabs->addTab(pScroll, name);
    qCInfo(lcCore).noquote() << "designer window shows the page" << name;
    if (!CWidgetPlaceLog::Enabled())
        return;
    // For the scripts that drive the pages: where each tab and button is.
    QTabBar* pBar = m_pTabs->tabBar();
    // Gives one entry per tab, as in "tabs A=0,0,80,24;B=80,0,60,24": x, y, width and height
    // within the tab bar.
    CWidgetPlaceLog::Watch(pBar, QStringLiteral("TB_DesignerPages"), [pBar]() -> QString {
        QStringList tabs;
        for (int i = 0; i < pBar->count(); ++i) {
            const QRect rect = pBar->tabRect(i);
            tabs << QStringLiteral("%1=%2,%3,%4,%5")
                        .arg(pBar->tabText(i))
                        .arg(rect.x())
                        .arg(rect.y())
                        .arg(rect.width())
                        .arg(rect.height());
        }
        return QStringLiteral("tabs ") + tabs.join(QLatin1Char(';'));
    });
    CWidgetPlaceLog::Refresh(pBar);
    for (QGroupBox* pBox : page->findChildren<QGroupBox*>()) {
        if (pBox->isCheckable())
            CWidgetPlaceLog::Watch(pBox, pBox->objectName());
    }
    // A button without an object name is named after its text, with non-word characters turned
    // into underscores: "50 %" gives "Preset_50__".
    for (QAbstractButton* pButton : page->findChildren<QAbstractButton*>()) {
        if (!pButton->objectName().isEmpty())
            CWidgetPlaceLog::Watch(pButton, pButton->objectName());
        else
            CWidgetPlaceLog::Watch(pButton, QStringLiteral("Preset_") +
                                                QString(pButton->text()).replace(QRegularExpression(QStringLiteral("\\W")),
                                                                                 QStringLiteral("_")));
    }
}

QStringList CDesignerWindow::PageNames() const
{
    QStringList names;
    for (int i = 0; i < m_pTabs->count(); ++i)
        names << m_pTabs->tabText(i);
    return names;
}

QWidget* CDesignerWindow::Page(const QString& name) const
{
    // AddPage puts a scroll area into each tab, so the cast holds and the area's widget is the
    // page itself.
    for (int i = 0; i < m_pTabs->count(); ++i) {
        if (m_pTabs->tabText(i) == name)
            return qobject_cast<QScrollArea*>(m_pTabs->widget(i))->widget();
    }
    return nullptr;
}
