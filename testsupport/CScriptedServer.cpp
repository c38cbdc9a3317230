/*
 * Drives a child process over its standard input and output with JSON lines. StartScript launches
 * it and takes the first line as the port report; after that Post writes a command and Reply takes
 * the next line from a buffer that outlives the call. Replies are matched to commands by order
 * alone, so one left unread after a Post is what the next Call returns.
 */
#include "CScriptedServer.h"

#include <QDeadlineTimer>
#include <QJsonDocument>

CScriptedServer::CScriptedServer(const QString& python, const QString& script, const QString& what)
    : m_strPython(python), m_strScript(script), m_strWhat(what)
{
    // The server's complaints go to the test's own error output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

CScriptedServer::~CScriptedServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    Post(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("quit")}});
    m_process.closeWriteChannel();
    // The quit command and the end of input get three seconds to work; then the process is killed
    // and waited for once more.
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool CScriptedServer::StartScript(const QStringList& arguments, int timeoutMs)
{
    m_process.start(m_strPython, QStringList{m_strScript} + arguments);
    if (!m_process.waitForStarted(timeoutMs)) {
        m_strError = QStringLiteral("cannot start ") + m_strPython + QStringLiteral(": ") + m_process.errorString();
        return false;
    }
    const QJsonObject hello = Reply(timeoutMs);
    if (hello.value(QStringLiteral("event")).toString() != QLatin1String("listening")) {
        m_strError = m_strWhat + QStringLiteral(" did not report its port");
        return false;
    }
    m_usPort = quint16(hello.value(QStringLiteral("port")).toInt());
    // A report without a usable port number converts to 0, which counts as a failed start.
    return m_usPort != 0;
}

void CScriptedServer::Post(const QJsonObject& command)
{
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    m_process.waitForBytesWritten(1000);
}

QJsonObject CScriptedServer::Reply(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    int newline = -1;
    m_baPending += m_process.readAllStandardOutput();
    while ((newline = m_baPending.indexOf('\n')) < 0) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) {
            m_strError = QStringLiteral("no reply from ") + m_strWhat;
            return QJsonObject();
        }
        if (m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            m_baPending += m_process.readAllStandardOutput();
    }
    // One read can bring several replies. With {"a":1} and {"b":2} buffered on two lines, the
    // newline is at 7: seven bytes are taken, eight removed, and the second reply waits for the
    // next call.
    const QByteArray line = m_baPending.left(newline);
    m_baPending.remove(0, newline + 1);
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject()) {
        m_strError = QStringLiteral("unreadable reply: ") + QString::fromUtf8(line);
        return QJsonObject();
    }
    return document.object();
}

QJsonObject CScriptedServer::Call(const QJsonObject& command, int timeoutMs)
{
    Post(command);
    return Reply(timeoutMs);
}
