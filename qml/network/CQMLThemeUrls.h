#pragma once

#include "dervel_global.h"

#include <QMutex>
#include <QString>
#include <QUrl>

// The theme folder the QML URL schemes resolve against, shared by a
// display's access managers (one per engine thread) and its URL
// interceptor. Read from the engine's loader threads, so it is locked.
//
// "style:/N/rest"     -> file <theme>/<sub>/rest
// "component:/N/rest" -> file <theme>/<sub>/General/styles/componentstyles/rest, if it exists
// "dialog:/N/rest"    -> file <theme>/<sub>//rest if it exists, else qrc:///res/<sub>/rest
// N is a throw-away segment (the display's theme counter), so every reload
// asks for URLs the engine has not cached.
class DERVEL_EXPORT CQMLThemeUrls
{
public:
    explicit CQMLThemeUrls(const QString& subFolder);

    void SetThemeDir(const QString& themeDir);
    QString GetThemeDir() const;
    const QString& GetSubFolder() const { return m_strSubFolder; }

    // The URL the request should go to; the URL itself when it is not one
    // of the three schemes or has nothing after its throw-away segment.
    QUrl Resolve(const QUrl& url) const;

private:
    const QString m_strSubFolder;
    mutable QMutex m_Mutex;
    QString m_strThemeDir;
};
