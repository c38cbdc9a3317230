#include "CWebView.h"

#include "CKivanePage.h"

#include <QVBoxLayout>
#include <QWebEngineView>

class CWebViewPrivate
{
public:
    QWebEngineView* view = nullptr;
};

CWebView::CWebView(QWidget* parent)
    : QWidget(parent)
    , d(new CWebViewPrivate)
{
    d->view = new QWebEngineView(this);
    d->view->setPage(new CKivanePage(d->view));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);
    connect(d->view, &QWebEngineView::loadFinished, this, &CWebView::loadFinished);
}

CWebView::~CWebView()
{
    delete d;
}

QUrl CWebView::url() const
{
    return d->view->url();
}

void CWebView::setUrl(const QUrl& url)
{
    d->view->setUrl(url);
}

void CWebView::setHtml(const QString& html, const QUrl& baseUrl)
{
    d->view->setHtml(html, baseUrl);
}
