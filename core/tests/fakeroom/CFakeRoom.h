#pragma once

#include "CScriptedServer.h"

#include <QByteArray>
#include <QJsonObject>

// Runs the fake room server (fakeroom.py) for a test and talks to it: one
// JSON command per line in, one JSON reply per line out. See the script's
// header for the commands.
class CFakeRoom : public CScriptedServer
{
public:
    CFakeRoom();

    // Starts the server; false (with the reason in LastError()) when it does
    // not report its port in time.
    bool Start(int timeoutMs = 60000);

    // A command object: {"cmd": name} and the arguments.
    static QJsonObject Command(const char* name, QJsonObject args = QJsonObject());
    // The "event" of a reply.
    static QString Event(const QJsonObject& reply);

    static QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }
    static QByteArray FromHex(const QJsonValue& value) { return QByteArray::fromHex(value.toString().toLatin1()); }
};
