#include "CWebView.h"

#include "CKivanePage.h"

#include <QList>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <utility>

namespace
{
bool g_bEngineHeld = false;

// The views made while the engine is held, waiting for their pages.
QList<QPointer<CWebView>>& HeldViews()
{
    static QList<QPointer<CWebView>> views;
    return views;
}
}

class CWebViewPrivate
{
public:
    void MakePage(CWebView* owner)
    {
        view = new QWebEngineView(owner);
        view->setPage(new CKivanePage(view));
        owner->layout()->addWidget(view);
        QObject::connect(view, &QWebEngineView::loadFinished, owner, &CWebView::loadFinished);
        if (hasHtml)
            view->setHtml(html, url);
        else if (!url.isEmpty())
            view->setUrl(url);
        html.clear();
    }

    QWebEngineView* view = nullptr;
    // What a view without its page was last asked to show.
    QUrl url;
    QString html;
    bool hasHtml = false;
};

CWebView::CWebView(QWidget* parent)
    : QWidget(parent)
    , d(new CWebViewPrivate)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (g_bEngineHeld)
        HeldViews().append(this);
    else
        d->MakePage(this);
}

CWebView::~CWebView()
{
    delete d;
}

void CWebView::HoldEngine()
{
    g_bEngineHeld = true;
}

void CWebView::ReleaseEngine()
{
    if (!g_bEngineHeld)
        return;
    g_bEngineHeld = false;
    const QList<QPointer<CWebView>> views = std::exchange(HeldViews(), {});
    for (const QPointer<CWebView>& view : views) {
        if (view)
            view->d->MakePage(view);
    }
}

void CWebView::DropHold()
{
    g_bEngineHeld = false;
    HeldViews().clear();
}

bool CWebView::IsEngineHeld()
{
    return g_bEngineHeld;
}

QUrl CWebView::url() const
{
    return d->view ? d->view->url() : d->url;
}

void CWebView::setUrl(const QUrl& url)
{
    if (d->view) {
        d->view->setUrl(url);
        return;
    }
    d->url = url;
    d->html.clear();
    d->hasHtml = false;
}

void CWebView::setHtml(const QString& html, const QUrl& baseUrl)
{
    if (d->view) {
        d->view->setHtml(html, baseUrl);
        return;
    }
    d->url = baseUrl;
    d->html = html;
    d->hasHtml = true;
}
