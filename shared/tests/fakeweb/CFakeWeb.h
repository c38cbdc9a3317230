#pragma once

#include "CScriptedServer.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

// Runs the local web services (fakeweb.py) for a test and talks to it: one
// JSON command per line in, one JSON reply per line out. See the script's
// header for the commands.
class CFakeWeb : public CScriptedServer
{
public:
    CFakeWeb();

    // Starts the services, over TLS when a certificate and key file are
    // given; false (with the reason in LastError()) when no port comes.
    bool Start(const QString& certFile = QString(), const QString& keyFile = QString(), int timeoutMs = 60000);
    // "http://127.0.0.1:port" followed by the path.
    QString Url(const QString& path) const;

    // Sets the answer of a path; true when the services took it.
    bool Route(const QString& path, const QJsonObject& answer = QJsonObject());
    // Every request logged since the last ClearRequests(), oldest first.
    QJsonArray Requests();
    void ClearRequests();

    static QByteArray Body(const QJsonValue& request)
    {
        return QByteArray::fromHex(request.toObject().value(QStringLiteral("body_hex")).toString().toLatin1());
    }
    static QString Header(const QJsonValue& request, const QString& name);

private:
    bool m_bTls = false;
};
