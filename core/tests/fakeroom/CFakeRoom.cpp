#include "CFakeRoom.h"

#include <QDeadlineTimer>
#include <QJsonDocument>

CFakeRoom::CFakeRoom()
{
    // The server's complaints go to the test's own error output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

CFakeRoom::~CFakeRoom()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    Post(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("quit")}});
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool CFakeRoom::Start(int timeoutMs)
{
    m_process.start(QStringLiteral(KV_PYTHON3), {QStringLiteral(KV_FAKEROOM_SCRIPT)});
    if (!m_process.waitForStarted(timeoutMs)) {
        m_strError = QStringLiteral("cannot start ") + QStringLiteral(KV_PYTHON3) + QStringLiteral(": ") +
                     m_process.errorString();
        return false;
    }
    const QJsonObject hello = Reply(timeoutMs);
    if (hello.value(QStringLiteral("event")).toString() != QLatin1String("listening")) {
        m_strError = QStringLiteral("the fake room did not report its port");
        return false;
    }
    m_usPort = quint16(hello.value(QStringLiteral("port")).toInt());
    return m_usPort != 0;
}

void CFakeRoom::Post(const QJsonObject& command)
{
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    m_process.waitForBytesWritten(1000);
}

QJsonObject CFakeRoom::Reply(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    int newline = -1;
    m_baPending += m_process.readAllStandardOutput();
    while ((newline = m_baPending.indexOf('\n')) < 0) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) {
            m_strError = QStringLiteral("no reply from the fake room");
            return QJsonObject();
        }
        if (m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            m_baPending += m_process.readAllStandardOutput();
    }
    const QByteArray line = m_baPending.left(newline);
    m_baPending.remove(0, newline + 1);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (!document.isObject()) {
        m_strError = QStringLiteral("unreadable reply: ") + QString::fromUtf8(line);
        return QJsonObject();
    }
    return document.object();
}

QJsonObject CFakeRoom::Call(const QJsonObject& command, int timeoutMs)
{
    Post(command);
    return Reply(timeoutMs);
}

QJsonObject CFakeRoom::Command(const char* name, QJsonObject args)
{
    args.insert(QStringLiteral("cmd"), QLatin1String(name));
    return args;
}

QString CFakeRoom::Event(const QJsonObject& reply)
{
    return reply.value(QStringLiteral("event")).toString();
}
