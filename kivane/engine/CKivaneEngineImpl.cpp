/*
 * Implements the engine on Qt WebEngine: page views go out as plain widgets, and named browser
 * windows are kept in a hash of guarded pointers. A window deletes itself after closing, so an
 * entry may be null or point to a closed window still waiting for deletion; opening and closing by
 * name check for both.
 */
#include "CBrowserWindow.h"
#include "CKivaneEngine.h"
#include "CKivanePage.h"

#include <QHash>
#include <QPointer>
#include <QWebEngineView>

namespace
{
class CKivaneEngineImpl final : public CKivaneEngine
{
public:
    QWidget* MakeView(QWidget* owner, std::function<void(bool)> loadFinished) override
    {
        auto* view = new QWebEngineView(owner);
        view->setPage(new CKivanePage(view));
        QObject::connect(view, &QWebEngineView::loadFinished, view, std::move(loadFinished));
        return view;
    }

    // The view must be one that MakeView() returned, as the cast is not checked.
    void SetUrl(QWidget* view, const QUrl& url) override { static_cast<QWebEngineView*>(view)->setUrl(url); }

    void SetHtml(QWidget* view, const QString& html, const QUrl& baseUrl) override
    {
        static_cast<QWebEngineView*>(view)->setHtml(html, baseUrl);
    }

    QUrl Url(const QWidget* view) const override { return static_cast<const QWebEngineView*>(view)->url(); }

    void OpenWebPage(const QUrl& page, const QString& windowName) override
    {
        // For a new name this inserts a null entry; being a reference, it lets the new window
        // replace the old pointer in place.
        QPointer<CBrowserWindow>& window = m_hshWindows[windowName];
        if (!window || window->IsClosed())
            window = new CBrowserWindow(windowName);
        window->Load(page);
        window->show();
        window->raise();
        window->activateWindow();
    }

    void CloseBrowser(const QString& windowName) override
    {
        const QPointer<CBrowserWindow> window = m_hshWindows.take(windowName);
        if (window && !window->IsClosed())
            window->close();
    }

    void DestroyInstances() override
    {
        const QList<QPointer<CBrowserWindow>> windows = m_hshWindows.values();
        m_hshWindows.clear();
        for (const QPointer<CBrowserWindow>& window : windows)
            delete window.data();
    }

private:
    QHash<QString, QPointer<CBrowserWindow>> m_hshWindows;
};
}

extern "C" Q_DECL_EXPORT CKivaneEngine* KivaneEngineMake()
{
    static CKivaneEngineImpl s_engine;
    return &s_engine;
}
