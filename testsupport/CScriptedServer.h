#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

// Runs one of the tests' Python servers and talks to it: one JSON command
// per line in, one JSON reply per line out. The server first answers
// {"event": "listening", "port": N}; {"cmd": "quit"} ends it.
class CScriptedServer
{
public:
    // `what` names the server in error texts.
    CScriptedServer(const QString& python, const QString& script, const QString& what);
    virtual ~CScriptedServer();

    CScriptedServer(const CScriptedServer&) = delete;
    CScriptedServer& operator=(const CScriptedServer&) = delete;

    quint16 Port() const { return m_usPort; }
    QString LastError() const { return m_strError; }

    // Sends a command without waiting: the server may block on the client
    // while the test does the client's part.
    void Post(const QJsonObject& command);
    // The next reply; an empty object when none came in time.
    QJsonObject Reply(int timeoutMs = 15000);
    QJsonObject Call(const QJsonObject& command, int timeoutMs = 15000);

protected:
    // Starts the script with `arguments`; false (with the reason in
    // LastError()) when it does not report its port in time.
    bool StartScript(const QStringList& arguments, int timeoutMs);

private:
    QString m_strPython;
    QString m_strScript;
    QString m_strWhat;
    QProcess m_process;
    QByteArray m_baPending;
    quint16 m_usPort = 0;
    QString m_strError;
};
