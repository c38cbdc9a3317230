/*
 * Maps three URL schemes to files below the theme folder and hands back any URL that does not fit.
 * Resolve takes the folder through GetThemeDir, so the lock covers just that copy and not the file
 * checks after it.
 */
#include "CQMLThemeUrls.h"

#include <QDebug>
#include <QFile>
#include <QMutexLocker>

CQMLThemeUrls::CQMLThemeUrls(const QString& subFolder) : m_strSubFolder(subFolder) {}

void CQMLThemeUrls::SetThemeDir(const QString& themeDir)
{
    QMutexLocker lock(&m_Mutex);
    m_strThemeDir = themeDir;
}

QString CQMLThemeUrls::GetThemeDir() const
{
    QMutexLocker lock(&m_Mutex);
    return m_strThemeDir;
}

QUrl CQMLThemeUrls::Resolve(const QUrl& url) const
{
    const QString scheme = url.scheme();
    const bool style = scheme == QLatin1String("style");
    const bool component = scheme == QLatin1String("component");
    const bool dialog = scheme == QLatin1String("dialog");
    if (!style && !component && !dialog)
        return url;
    if (!url.authority().isEmpty())
        return url;
    // path() decodes percent escapes, so the test for ".." below sees "%2e%2e" too.
    const QString path = url.path();
    if (!path.startsWith(QLatin1Char('/')))
        return url;
    // The search starts at 1 to pass the leading slash: "/7/a/b.png" gives 2 and the rest
    // "/a/b.png", while "/7" gives -1.
    const int restStart = path.indexOf(QLatin1Char('/'), 1);
    if (restStart < 0)
        return url;
    const QString rest = path.mid(restStart);
    // Theme files name these URLs: a ".." segment would reach files
    // outside the theme folder.
    if (rest.split(QLatin1Char('/')).contains(QLatin1String(".."))) {
        qWarning() << "refused a theme URL leaving its folder:" << url.toString();
        return url;
    }
    const QString base = GetThemeDir() + QLatin1Char('/') + m_strSubFolder;

    // Not checked for existence, unlike the other two schemes: a missing style has no fallback and
    // fails when it is loaded.
    if (style)
        return QUrl::fromLocalFile(base + rest);
    if (component) {
        const QString file = base + QStringLiteral("/General/styles/componentstyles") + rest;
        return QFile::exists(file) ? QUrl::fromLocalFile(file) : url;
    }
    // A theme may replace any compiled-in dialog by a file of the same
    // relative path.
    const QString file = base + QLatin1Char('/') + rest;
    if (QFile::exists(file))
        return QUrl::fromLocalFile(file);
    return QUrl(QStringLiteral("qrc:///res/") + m_strSubFolder + rest, QUrl::TolerantMode);
}
