#pragma once

#include <QQuickWindow>
#include <QSignalSpy>

namespace QuickFrames {

// Asks the window for a frame and waits until it is drawn: the page has laid
// out its items, made its rows' delegates and opened their pictures (and said
// what it had to say about them) by then. False when no frame came: a window
// that is not shown draws none.
inline bool NextFrame(QQuickWindow* window, int timeoutMs)
{
    if (!window || !window->isExposed())
        return false;
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    window->update();
    return frames.wait(timeoutMs) || !frames.isEmpty();
}

} // namespace QuickFrames
