/*
 * Runs one HTTP transfer as a chain of requests, holding at most one reply at a time. Start()
 * defers to slot_Start(), which calls Download(); the reply's signals then feed TakeAvailable()
 * until slot_DownloadFinished() either reports the answer or calls Download() again for a
 * redirect. The slots fed by the reply compare it with m_pReply, so a replaced one is ignored.
 * Stopping, a time-out, a passed size cap and a missing access manager all end in Fail(), which
 * reports an empty answer.
 */
#include "CDownload.h"

#include "CNetworkAccessManager.h"
#include "WebRequest.h"

#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
Q_LOGGING_CATEGORY(lcDownload, "kestrova.web")

bool IsWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
} // namespace

CDownload::CDownload(QObject* pParent, const QString& strUrl, const QByteArray& baFormData, bool bHead)
    : QObject(pParent), m_Url(strUrl, QUrl::TolerantMode), m_baFormData(baFormData), m_bHead(bHead)
{
    m_timerTimeout.setInterval(TimeoutMs);
    m_timerTimeout.setSingleShot(true);
    connect(&m_timerTimeout, SIGNAL(timeout()), this, SLOT(slot_DownloadTimeout()));
    m_timerProgress.setInterval(ProgressIntervalMs);
    m_timerProgress.setSingleShot(false);
    connect(&m_timerProgress, SIGNAL(timeout()), this, SLOT(slot_DownloadUpdateTimer()));
}

CDownload::~CDownload()
{
    // Nobody else would ever release a reply this transfer started.
    ReleaseReply();
}

void CDownload::Start()
{
    // The zero timer fires from the event loop, so the caller can still connect its signals after
    // this call returns.
    QTimer::singleShot(0, this, SLOT(slot_Start()));
}

void CDownload::Stop()
{
    // A stopped transfer still emits signal_Finished, with false, before this call returns.
    Fail();
}

QString CDownload::GetName()
{
    return m_Url.path(QUrl::FullyDecoded);
}

unsigned int CDownload::GetContentLength() const
{
    // The reply is let go before signal_Finished is emitted, so a handler of that signal gets 0
    // here.
    if (m_pReply.isNull())
        return 0;
    return m_pReply->header(QNetworkRequest::ContentLengthHeader).toUInt();
}

QString CDownload::FormatBytes(long long llBytes)
{
    // Units step by 1024 with one decimal: 500 gives "500.0 bytes", 1536 gives "1.5 kB".
    double value = double(llBytes);
    QString unit = QStringLiteral("bytes");
    if (value >= 1048576.0) {
        value /= 1048576.0;
        unit = QStringLiteral("MB");
    } else if (value >= 1024.0) {
        value /= 1024.0;
        unit = QStringLiteral("kB");
    }
    return QStringLiteral("%1 %2").arg(value, 3, 'f', 1).arg(unit);
}

void CDownload::slot_Start()
{
    // Reset here and not in Download(), which runs once for each hop and would lose the count.
    m_iRedirects = 0;
    emit signal_Started();
    Download();
}

void CDownload::ReleaseReply()
{
    if (!m_pReply.isNull()) {
        // Disconnected first, because abort() emits finished() at once and would re-enter
        // slot_DownloadFinished(). The deletion is deferred since this may run inside one of the
        // reply's own signals.
        m_pReply->disconnect(this);
        m_pReply->abort();
        m_pReply->deleteLater();
    }
    m_pReply.clear();
}

void CDownload::Download()
{
    m_llBytesReceived = 0;
    m_llBytesReceivedPrevious = 0;
    m_llBytesTotal = 0;
    ReleaseReply();
    m_timerTimeout.stop();
    m_timerProgress.stop();
    m_baData.clear();

    // The length announced is that of the body actually sent: a HEAD with
    // form data sends none, and a server would otherwise wait for it.
    const bool post = !m_bHead && !m_baFormData.isEmpty();
    QNetworkRequest request(m_Url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setHeader(QNetworkRequest::ContentLengthHeader, post ? int(m_baFormData.size()) : 0);
    WebRequest::SetUserAgent(&request);

    CNetworkAccessManager* pManager = CNetworkAccessManager::GetInstance();
    if (!pManager) {
        // Released by the running shutdown: the transfer fails, as one
        // that cannot reach its host would.
        qCWarning(lcDownload) << "no network access for" << m_Url.host() << "during the shutdown";
        Fail();
        return;
    }
    if (m_bHead)
        m_pReply = pManager->head(request);
    else if (post)
        m_pReply = pManager->post(request, m_baFormData);
    else
        m_pReply = pManager->get(request);

    connect(m_pReply.data(), &QNetworkReply::downloadProgress, this, &CDownload::slot_DownloadProgress);
    connect(m_pReply.data(), &QNetworkReply::finished, this, &CDownload::slot_DownloadFinished);
    connect(m_pReply.data(), &QNetworkReply::readyRead, this, &CDownload::slot_DownloadReadyRead);

    // slot_DownloadProgress() restarts this timer, so it limits the silence between two reports
    // and not the length of the whole transfer.
    m_timerTimeout.start();
    m_timerProgress.start();
}

bool CDownload::TakeAvailable(QNetworkReply* pReply)
{
    // Compares with the room left, before anything is read: with a cap of 100 and 90 bytes held,
    // 10 more are taken and 11 fail. After false, signal_Finished has already been emitted, so the
    // caller must simply return.
    if (pReply->bytesAvailable() > m_llMaxSize - m_baData.size()) {
        qCWarning(lcDownload) << "answer from" << m_Url.host() << "exceeds" << m_llMaxSize << "bytes";
        Fail();
        return false;
    }
    m_baData.append(pReply->readAll());
    return true;
}

void CDownload::slot_DownloadReadyRead()
{
    if (!m_pReply.isNull() && sender() == m_pReply.data())
        TakeAvailable(m_pReply.data());
}

void CDownload::slot_DownloadProgress(long long llReceived, long long llTotal)
{
    if (sender() != m_pReply.data())
        return;
    // An announced size past the cap fails before the body is read.
    if (llTotal > m_llMaxSize || llReceived > m_llMaxSize) {
        qCWarning(lcDownload) << "answer from" << m_Url.host() << "announces" << llTotal << "bytes, over the cap";
        Fail();
        return;
    }
    m_llBytesReceived = llReceived;
    m_llBytesTotal = llTotal;
    m_timerTimeout.start();
}

void CDownload::UpdateDownload()
{
    const qint64 delta = m_llBytesReceived - m_llBytesReceivedPrevious;
    m_llBytesReceivedPrevious = m_llBytesReceived;
    // Scales the bytes of one interval to a second: 51200 bytes in 500 ms are 102400 a second,
    // shown as "100.0 kB/s".
    const double speed = delta > 0 ? double(delta) * 1000.0 / ProgressIntervalMs : double(delta);
    emit signal_Progress(m_llBytesReceived, m_llBytesTotal, FormatBytes(qint64(speed)) + QStringLiteral("/s"));
}

void CDownload::slot_DownloadUpdateTimer()
{
    UpdateDownload();
}

void CDownload::slot_DownloadFinished()
{
    QNetworkReply* pReply = qobject_cast<QNetworkReply*>(sender());
    if (pReply == nullptr || pReply != m_pReply.data())
        return; // a stale reply of an earlier attempt

    // A last report, so that listeners see the final byte count before signal_Finished.
    UpdateDownload();
    m_timerTimeout.stop();
    m_timerProgress.stop();
    // A listener of the progress signal just emitted may have called Stop(), which releases the
    // reply and reports the end itself; going on would report it twice.
    if (m_pReply.isNull())
        return;

    // Collects what arrived after the last readyRead.
    if (!TakeAvailable(pReply))
        return;
    const QVariant target = pReply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    const bool failed = pReply->error() != QNetworkReply::NoError;
    // An HTTP error ends here too, and its body is handed over with the false status, unlike the
    // empty data of Fail().
    if (failed || !target.isValid() || target.toUrl().isEmpty()) {
        // Let go before the signal, so a handler finds no reply in place and may call Start()
        // again.
        m_pReply.clear();
        pReply->deleteLater();
        emit signal_Finished(!failed, m_baData);
        return;
    }

    const QUrl next = QUrl(m_Url.resolved(target.toUrl()).toString(), QUrl::TolerantMode);
    // A redirect may not leave the web (file: and friends), step down from
    // TLS to clear text, or go round forever.
    const bool downgrade = m_Url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
                           next.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
    // The count rises only for a target that passed the other two tests; the 20th redirect is
    // still followed, the 21st refused.
    if (!IsWebScheme(next) || downgrade || ++m_iRedirects > MaxRedirects) {
        qCWarning(lcDownload) << "redirect from" << m_Url.host() << "refused";
        m_pReply.clear();
        pReply->deleteLater();
        emit signal_Finished(false, QByteArray());
        return;
    }
    m_Url = next;
    Download();
}

void CDownload::slot_DownloadTimeout()
{
    Fail();
}

void CDownload::Fail()
{
    // Timers and reply are put away before the signal, so nothing of this attempt can report a
    // second end.
    m_timerTimeout.stop();
    m_timerProgress.stop();
    ReleaseReply();
    m_llBytesReceived = 0;
    m_llBytesReceivedPrevious = 0;
    m_llBytesTotal = 0;
    emit signal_Finished(false, QByteArray());
}
