#include "CFakeWeb.h"

#include <QDeadlineTimer>
#include <QJsonDocument>

CFakeWeb::CFakeWeb()
{
    // The services' complaints go to the test's own error output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

CFakeWeb::~CFakeWeb()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.write("{\"cmd\": \"quit\"}\n");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool CFakeWeb::Start(const QString& certFile, const QString& keyFile, int timeoutMs)
{
    QStringList arguments{QStringLiteral(KV_FAKEWEB_SCRIPT)};
    if (!certFile.isEmpty())
        arguments << QStringLiteral("--cert") << certFile << QStringLiteral("--key") << keyFile;
    m_bTls = !certFile.isEmpty();
    m_process.start(QStringLiteral(KV_PYTHON3), arguments);
    if (!m_process.waitForStarted(timeoutMs)) {
        m_strError = QStringLiteral("cannot start ") + QStringLiteral(KV_PYTHON3) + QStringLiteral(": ") +
                     m_process.errorString();
        return false;
    }
    const QJsonObject hello = Reply(timeoutMs);
    if (hello.value(QStringLiteral("event")).toString() != QLatin1String("listening")) {
        m_strError = QStringLiteral("the web services did not report their port");
        return false;
    }
    m_usPort = quint16(hello.value(QStringLiteral("port")).toInt());
    return m_usPort != 0;
}

QString CFakeWeb::Url(const QString& path) const
{
    return (m_bTls ? QStringLiteral("https://127.0.0.1:") : QStringLiteral("http://127.0.0.1:")) +
           QString::number(m_usPort) + path;
}

QJsonObject CFakeWeb::Reply(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    int newline = -1;
    m_baPending += m_process.readAllStandardOutput();
    while ((newline = m_baPending.indexOf('\n')) < 0) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) {
            m_strError = QStringLiteral("no reply from the web services");
            return QJsonObject();
        }
        if (m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            m_baPending += m_process.readAllStandardOutput();
    }
    const QByteArray line = m_baPending.left(newline);
    m_baPending.remove(0, newline + 1);
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject()) {
        m_strError = QStringLiteral("unreadable reply: ") + QString::fromUtf8(line);
        return QJsonObject();
    }
    return document.object();
}

QJsonObject CFakeWeb::Call(const QJsonObject& command, int timeoutMs)
{
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    m_process.waitForBytesWritten(1000);
    return Reply(timeoutMs);
}

bool CFakeWeb::Route(const QString& path, const QJsonObject& answer)
{
    QJsonObject command = answer;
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

QString CFakeWeb::Header(const QJsonValue& request, const QString& name)
{
    const QJsonObject headers = request.toObject().value(QStringLiteral("headers")).toObject();
    for (auto it = headers.begin(); it != headers.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    }
    return QString();
}
