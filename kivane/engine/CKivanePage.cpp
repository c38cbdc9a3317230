#include "CKivanePage.h"

#include "KivaneTargets.h"

#include <QWebEngineCertificateError>
#include <QWebEngineSettings>

namespace
{
// The room's pages script, copy, open their own windows and show embedded
// documents. Set with the first page, not at start-up: touching the
// settings starts the web engine, which a client that shows no page yet
// need not wait for.
void ApplyClientSettings()
{
    static bool s_bApplied = false;
    if (s_bApplied)
        return;
    s_bApplied = true;
    QWebEngineSettings* settings = QWebEngineSettings::defaultSettings();
    for (QWebEngineSettings::WebAttribute attribute :
         {QWebEngineSettings::JavascriptEnabled, QWebEngineSettings::JavascriptCanAccessClipboard,
          QWebEngineSettings::JavascriptCanOpenWindows, QWebEngineSettings::PluginsEnabled})
        settings->setAttribute(attribute, true);
}
}

CKivanePage::CKivanePage(QObject* parent)
    : QWebEnginePage(parent)
{
    ApplyClientSettings();
    // A page nobody sees runs no scripts or timers: the lobby's hidden
    // pages (an announcement while the jackpot has its place) would
    // otherwise keep the engine's threads busy. A load wakes a frozen page;
    // once it ends, a page still hidden freezes again.
    connect(this, &QWebEnginePage::visibleChanged, this,
            [this](bool visible) { setLifecycleState(visible ? LifecycleState::Active : LifecycleState::Frozen); });
    connect(this, &QWebEnginePage::loadFinished, this, [this] {
        if (!isVisible())
            setLifecycleState(LifecycleState::Frozen);
    });
}

bool CKivanePage::certificateError(const QWebEngineCertificateError& error)
{
    qCWarning(lcKivane) << "page not loaded, certificate of" << error.url().host()
                        << "not accepted:" << error.errorDescription();
    return false;
}
