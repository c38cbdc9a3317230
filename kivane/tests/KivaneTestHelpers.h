#pragma once

#include <QApplication>
#include <QDesktopServices>
#include <QList>
#include <QUrl>
#include <QWebEngineView>
#include <QWidget>
#include <QWindow>

// Takes the system browser's place for every scheme a faulty command could
// reach, so that no test starts a real one, and keeps what it was given.
class CUrlCatcher : public QObject
{
    Q_OBJECT

public:
    CUrlCatcher()
    {
        for (const char* scheme : Schemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Catch");
    }
    ~CUrlCatcher() override
    {
        for (const char* scheme : Schemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    QList<QUrl> urls;

public slots:
    void Catch(const QUrl& url) { urls.append(url); }

private:
    static constexpr const char* Schemes[] = {"http", "https", "file", "javascript", "data", "mailto", "ftp", ""};
};

// The shown top-level window of that name, if any.
inline QWidget* ShownWindow(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    return nullptr;
}

// The page a shown web view made: it lives in a window of its own, which the
// view's window holds.
inline QWebEngineView* PageOf(const QWidget& view)
{
    const QWindow* holder = view.window()->windowHandle();
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* page = qobject_cast<QWebEngineView*>(widget);
        const QWindow* own = page ? page->window()->windowHandle() : nullptr;
        if (holder && own && own->parent() == holder)
            return page;
    }
    return nullptr;
}
