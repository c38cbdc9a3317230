/*
 * Drives the local web services script for a test. Start() launches it with or without TLS, and
 * Url() depends on that choice and on the port. Route(), Requests() and ClearRequests() each send
 * one JSON command through Call(), so they need a started script.
 */
#include "CFakeWeb.h"

CFakeWeb::CFakeWeb()
    : CScriptedServer(QStringLiteral(KV_PYTHON3), QStringLiteral(KV_FAKEWEB_SCRIPT), QStringLiteral("the web services"))
{}

bool CFakeWeb::Start(const QString& certFile, const QString& keyFile, int timeoutMs)
{
    QStringList arguments;
    if (!certFile.isEmpty())
        arguments << QStringLiteral("--cert") << certFile << QStringLiteral("--key") << keyFile;
    // Remembered for Url(), which picks https or http by it. A key file given without a
    // certificate is ignored.
    m_bTls = !certFile.isEmpty();
    return StartScript(arguments, timeoutMs);
}

QString CFakeWeb::Url(const QString& path) const
{
    return (m_bTls ? QStringLiteral("https://127.0.0.1:") : QStringLiteral("http://127.0.0.1:")) +
           QString::number(Port()) + path;
}

bool CFakeWeb::Route(const QString& path, const QJsonObject& answer)
{
    QJsonObject command = answer;
    // Inserted after the copy, so "cmd" and "path" entries in the answer are overwritten.
    command.insert(QStringLiteral("cmd"), QStringLiteral("route"));
    command.insert(QStringLiteral("path"), path);
    return Call(command).value(QStringLiteral("event")).toString() == QLatin1String("ok");
}

QJsonArray CFakeWeb::Requests()
{
    return Call(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("requests")}})
        .value(QStringLiteral("requests"))
        .toArray();
}

void CFakeWeb::ClearRequests()
{
    Call(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("clear")}});
}

// Header names match in any letter case; a missing header gives a null string.
QString CFakeWeb::Header(const QJsonValue& request, const QString& name)
{
    const QJsonObject headers = request.toObject().value(QStringLiteral("headers")).toObject();
    for (auto it = headers.begin(); it != headers.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    }
    return QString();
}
