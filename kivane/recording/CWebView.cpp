#include "CWebView.h"

// Keeps the address it was given and loads nothing. Tests read how often an
// address was given (property "kvLoads") and the last HTML ("kvHtml").
class CWebViewPrivate
{
public:
    QUrl url;
};

CWebView::CWebView(QWidget* parent)
    : QWidget(parent)
    , d(new CWebViewPrivate)
{
}

CWebView::~CWebView()
{
    delete d;
}

QUrl CWebView::url() const
{
    return d->url;
}

void CWebView::setUrl(const QUrl& url)
{
    d->url = url;
    setProperty("kvLoads", property("kvLoads").toInt() + 1);
}

void CWebView::setHtml(const QString& html, const QUrl& baseUrl)
{
    d->url = baseUrl;
    setProperty("kvHtml", html);
}
