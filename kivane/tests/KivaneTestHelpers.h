#pragma once

#include <QApplication>
#include <QDesktopServices>
#include <QList>
#include <QUrl>
#include <QWidget>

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
