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

void CWebView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

void CWebView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

namespace
{
// The stand-in makes no page either way; only the state is kept.
bool g_bEngineHeld = false;
}

void CWebView::HoldEngine()
{
    g_bEngineHeld = true;
}

void CWebView::ReleaseEngine()
{
    g_bEngineHeld = false;
}

void CWebView::DropHold()
{
    g_bEngineHeld = false;
}

bool CWebView::IsEngineHeld()
{
    return g_bEngineHeld;
}

namespace
{
bool g_bEngineStarted = false;
}

void CWebView::StartEngine()
{
    g_bEngineStarted = true;
}

bool CWebView::IsEngineStarted()
{
    return g_bEngineStarted;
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
