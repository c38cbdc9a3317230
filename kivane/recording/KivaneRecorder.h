#pragma once

#include "kivane_global.h"

#include <QString>
#include <QVector>

// The recording stand-in of the browser library, linked by tests in place of
// the real one. It opens no window and starts no browser: it records what was
// asked, in order. While a QCoreApplication exists it also takes over the
// system browser (QDesktopServices) for http, https and mailto, so that no
// test starts a real one. Its web views load nothing; a test emits their
// loadFinished() itself.
struct KIVANE_EXPORT SKivaneRequest
{
    enum EKind
    {
        OpenWindow,     // WebBrowser::OpenWebPage: window, target = url
        CloseWindow,    // WebBrowser::CloseBrowser: window
        DestroyWindows, // WebBrowser::DestroyInstances
        OpenLink,       // CWebHelper::signal_OpenWebPage: target = link
        OpenLogin,      // CWebHelper::signal_OpenLogin
        OpenBrowser,    // the system browser: target = url
    };

    EKind kind;
    QString window;
    QString target;

    bool operator==(const SKivaneRequest& other) const
    {
        return kind == other.kind && window == other.window && target == other.target;
    }
};

// For QCOMPARE's failure messages.
KIVANE_EXPORT char* toString(const SKivaneRequest& request);

namespace KivaneRecorder
{
KIVANE_EXPORT QVector<SKivaneRequest> Requests();
KIVANE_EXPORT void Clear();
}
