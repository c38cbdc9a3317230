#include "StartupHold.h"

#include "CSoundManager.h"
#include "CWebView.h"
#include "WindowPaintHold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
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
    CWebView::HoldEngine();
    CSoundManager::HoldBackEnd();
    CSoundManager::PrepareBackEnd(CSoundManager::LoadWhenReleased);
    WindowPaintHold::Begin();
}

void StartupHold::End()
{
    CWebView::ReleaseEngine();
    CSoundManager::ReleaseBackEnd();
    WindowPaintHold::End();
}

void StartupHold::EndAfterFirstPaint(QWidget* window)
{
    if (window && IsHolding())
        new CFirstPaintWatch(window);
}

void StartupHold::Drop()
{
    CWebView::DropHold();
    CSoundManager::DropHold();
    WindowPaintHold::Drop();
}

bool StartupHold::IsHolding()
{
    return CWebView::IsEngineHeld() || CSoundManager::IsBackEndHeld() || WindowPaintHold::IsHolding();
}
