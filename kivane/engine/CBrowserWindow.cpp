#include "CBrowserWindow.h"

#include "CKivanePage.h"

#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWebEngineView>

CBrowserWindow::CBrowserWindow(const QString& name)
    : m_pView(new QWebEngineView(this))
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* page = new CKivanePage(m_pView);
    m_pView->setPage(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pView);
    resize(1024, 768);
    connect(page, &QWebEnginePage::titleChanged, this, &QWidget::setWindowTitle);
    connect(page, &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
}

void CBrowserWindow::Load(const QUrl& url)
{
    m_pView->setUrl(url);
}

void CBrowserWindow::closeEvent(QCloseEvent* event)
{
    // Deleted on the next turn of the event loop: a new page for this name
    // must get a new window.
    m_bClosed = true;
    QWidget::closeEvent(event);
}
