#include "CWebView.h"

#include "CKivaneEngine.h"
#include "KivaneEngine.h"

#include <QList>
#include <QPointer>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

namespace
{
bool g_bEngineHeld = false;

// The views shown while the engine is held, waiting for their pages.
QList<QPointer<CWebView>>& HeldViews()
{
    static QList<QPointer<CWebView>> views;
    return views;
}
}

class CWebViewPrivate
{
public:
    // Without the engine (its library missing) the view stays empty and
    // keeps what it was asked to show; its owner hears that the load failed,
    // as for a page that does not load.
    void MakePage(CWebView* owner)
    {
        engine = KivaneEngine::Get();
        if (!engine) {
            noEngine = true;
            ReportFailure(owner);
            return;
        }
        // The page draws through GL. In a native window of its own, held in
        // the form by a window container, only that window composes through
        // GL; the form's window keeps its plain raster flushes (a ticker's
        // step would otherwise send the whole lobby through the software
        // rasteriser), and a hidden page's window is simply unmapped.
        host = new QWidget(nullptr);
        host->resize(owner->size());
        auto* hostLayout = new QVBoxLayout(host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        QPointer<CWebView> guard(owner);
        view = engine->MakeView(host, [guard](bool ok) {
            if (guard)
                emit guard->loadFinished(ok);
        });
        hostLayout->addWidget(view);
        host->winId();
        container = QWidget::createWindowContainer(host->windowHandle(), owner);
        owner->layout()->addWidget(container);
        // Made while the owner shows: the layout alone would show it a turn
        // later.
        container->show();
        if (hasHtml)
            engine->SetHtml(view, html, url);
        else if (!url.isEmpty())
            engine->SetUrl(view, url);
        html.clear();
    }

    // On the next turn: the owner may be inside its show or its setUrl.
    static void ReportFailure(CWebView* owner)
    {
        QMetaObject::invokeMethod(
            owner, [owner] { emit owner->loadFinished(false); }, Qt::QueuedConnection);
    }

    ~CWebViewPrivate()
    {
        // Before the container, which would otherwise delete the host's
        // window under it.
        delete host.data();
    }

    CKivaneEngine* engine = nullptr;
    // The engine's page view, in the host, a window of its own that the
    // container (a child of the owner) embeds.
    QWidget* view = nullptr;
    QPointer<QWidget> host;
    QWidget* container = nullptr;
    // What a view without its page was last asked to show.
    QUrl url;
    QString html;
    bool hasHtml = false;
    // The view was shown but the engine could not be loaded.
    bool noEngine = false;
};

CWebView::CWebView(QWidget* parent)
    : QWidget(parent)
    , d(new CWebViewPrivate)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page comes with the first show: a page, even hidden, sends its
    // whole window through the GL compositor on every repaint, and a view in
    // a hidden frame need not load the engine at all.
}

void CWebView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (d->view)
        return;
    if (!g_bEngineHeld)
        d->MakePage(this);
    else if (!HeldViews().contains(this))
        HeldViews().append(this);
}

void CWebView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The container sizes the page's window but not the page's own widget:
    // a page made while the view had no size yet (a frame shown for the
    // first time) would keep none, its window never mapped, never seen and
    // still drawing.
    if (d->host)
        d->host->resize(event->size());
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
        // Hidden again meanwhile: its next show makes the page.
        if (view && !view->d->view && view->isVisible())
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

void CWebView::StartEngine()
{
    KivaneEngine::Get();
}

bool CWebView::IsEngineStarted()
{
    return KivaneEngine::Loaded() != nullptr;
}

QUrl CWebView::url() const
{
    return d->view ? d->engine->Url(d->view) : d->url;
}

void CWebView::setUrl(const QUrl& url)
{
    if (d->view) {
        d->engine->SetUrl(d->view, url);
        return;
    }
    d->url = url;
    d->html.clear();
    d->hasHtml = false;
    if (d->noEngine)
        CWebViewPrivate::ReportFailure(this);
}

void CWebView::setHtml(const QString& html, const QUrl& baseUrl)
{
    if (d->view) {
        d->engine->SetHtml(d->view, html, baseUrl);
        return;
    }
    d->url = baseUrl;
    d->html = html;
    d->hasHtml = true;
    if (d->noEngine)
        CWebViewPrivate::ReportFailure(this);
}
