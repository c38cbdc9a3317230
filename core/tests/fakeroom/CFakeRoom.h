#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>

// Runs the fake room server (fakeroom.py) for a test and talks to it: one
// JSON command per line in, one JSON reply per line out. See the script's
// header for the commands.
class CFakeRoom
{
public:
    CFakeRoom();
    ~CFakeRoom();

    CFakeRoom(const CFakeRoom&) = delete;
    CFakeRoom& operator=(const CFakeRoom&) = delete;

    // Starts the server; false (with the reason in LastError()) when it does
    // not report its port in time.
    bool Start(int timeoutMs = 10000);
    quint16 Port() const { return m_usPort; }

    // Sends a command without waiting: the server may block on the client
    // while the test does the client's part.
    void Post(const QJsonObject& command);
    // The next reply; an empty object when none came in time.
    QJsonObject Reply(int timeoutMs = 15000);
    QJsonObject Call(const QJsonObject& command, int timeoutMs = 15000);

    QString LastError() const { return m_strError; }

    // A command object: {"cmd": name} and the arguments.
    static QJsonObject Command(const char* name, QJsonObject args = QJsonObject());
    // The "event" of a reply.
    static QString Event(const QJsonObject& reply);

    static QString Hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }
    static QByteArray FromHex(const QJsonValue& value) { return QByteArray::fromHex(value.toString().toLatin1()); }

private:
    QProcess m_process;
    QByteArray m_baPending;
    quint16 m_usPort = 0;
    QString m_strError;
};
