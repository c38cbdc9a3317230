#include "StartupHold.h"

#include "CSoundManager.h"
#include "CWebView.h"
#include "WindowPaintHold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {
// Whether the hold made the widgets' windows raster-only, and so must end it.
bool s_bRasterWindows = false;

// What waits for the end of the hold.
struct SWaiting
{
    QPointer<QObject> context;
    std::function<void()> run;
};
QList<SWaiting>& Waiting()
{
    static QList<SWaiting> s_lstWaiting;
    return s_lstWaiting;
}

void BeginRasterWindows()
{
    // Someone else's choice stays theirs.
    if (QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets))
        return;
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, true);
    s_bRasterWindows = true;
}

bool EndRasterWindows()
{
    if (!std::exchange(s_bRasterWindows, false))
        return false;
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
    return true;
}

// The first window able to hold GL children loads the platform's GL stack
// (some 40 ms with the software rasteriser). A window that is made and never
// shown does it while the player reads the login window, rather than at his
// first menu or dialog; a little after the hold's end, so that the windows
// held until then paint first.
constexpr int LoadGlAfterMs = 250;

void LoadWindowGl()
{
    QWidget probe;
    probe.winId();
}

// Watches one window for its first paint, then goes.
class CFirstPaintWatch : public QObject
{
public:
    explicit CFirstPaintWatch(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the paint reaches the screen first.
            QTimer::singleShot(0, QCoreApplication::instance(), [] { StartupHold::End(); });
            deleteLater();
        }
        return false;
    }
};
} // namespace

void StartupHold::Begin()
{
    // The windows of the start (the network dialog, the lobby, the login
    // window) hold no GL child: the only ones, web pages, wait for the hold
    // or for the engine's load, which ends this. Raster-only, the first of
    // them does not wait for the GL stack.
    BeginRasterWindows();
    CWebView::HoldEngine();
    CSoundManager::HoldBackEnd();
    CSoundManager::PrepareBackEnd(CSoundManager::LoadWhenReleased);
    WindowPaintHold::Begin();
}

void StartupHold::End()
{
    // Before the held pages are made.
    const bool loadGl = EndRasterWindows();
    CWebView::ReleaseEngine();
    CSoundManager::ReleaseBackEnd();
    WindowPaintHold::End();
    if (loadGl)
        QTimer::singleShot(LoadGlAfterMs, QCoreApplication::instance(), &LoadWindowGl);
    // Taken first: what runs may wait again.
    const QList<SWaiting> waiting = std::exchange(Waiting(), {});
    for (const SWaiting& entry : waiting) {
        if (entry.context)
            entry.run();
    }
}

void StartupHold::WhenEnded(QObject* context, std::function<void()> run)
{
    if (IsHolding())
        Waiting().append({context, std::move(run)});
    else if (context)
        run();
}

void StartupHold::EndAfterFirstPaint(QWidget* window)
{
    if (window && IsHolding())
        new CFirstPaintWatch(window);
}

void StartupHold::Drop()
{
    Waiting().clear();
    EndRasterWindows();
    CWebView::DropHold();
    CSoundManager::DropHold();
    WindowPaintHold::Drop();
}

bool StartupHold::IsHolding()
{
    return CWebView::IsEngineHeld() || CSoundManager::IsBackEndHeld() || WindowPaintHold::IsHolding();
}
