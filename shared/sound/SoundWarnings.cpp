#include "SoundWarnings.h"

#include "CSoundBackEnd.h"

#include <QMutex>
#include <QSet>

#include <cstdio>
#include <mutex>

namespace {
// Distinct warnings remembered; later new ones are still said, just not
// remembered, so a stream of varying texts cannot grow the set.
constexpr int MaxRemembered = 64;

QMutex g_Mutex;
QSet<QString> g_Said;
// The sound output said that none opens: the back-end's lines add nothing.
bool g_bNoOutput = false;
QtMessageHandler g_pNext = nullptr;

// The back-end prints `Warning: "<text>"` or `Error: "<text>"`.
bool IsMediaBackendLine(const QString& message)
{
    return (message.startsWith(QLatin1String("Warning: \"")) || message.startsWith(QLatin1String("Error: \""))) &&
           message.endsWith(QLatin1Char('"'));
}

void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString line = type == QtWarningMsg ? SoundWarnings::Filtered(message) : message;
    if (line.isNull())
        return;
    if (g_pNext)
        g_pNext(type, context, line);
    else
        fprintf(stderr, "%s\n", qPrintable(line));
}
} // namespace

void SoundWarnings::Install()
{
    static std::once_flag once;
    std::call_once(once, [] { g_pNext = qInstallMessageHandler(Handler); });
}

QString SoundWarnings::Filtered(const QString& message)
{
    if (message.startsWith(QLatin1String(SoundNoOutputWarning))) {
        QMutexLocker lock(&g_Mutex);
        g_bNoOutput = true;
        return message;
    }
    if (!IsMediaBackendLine(message))
        return message;
    QMutexLocker lock(&g_Mutex);
    if (g_bNoOutput || g_Said.contains(message))
        return QString();
    if (g_Said.size() < MaxRemembered)
        g_Said.insert(message);
    return QStringLiteral("sound output: %1 (sounds may stay silent; repeats are not logged)").arg(message);
}

void SoundWarnings::Forget()
{
    QMutexLocker lock(&g_Mutex);
    g_Said.clear();
    g_bNoOutput = false;
}
