#pragma once

#include "orvelle_global.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

// One HTTP transfer (GET, form POST or HEAD) through the process's access
// manager. The whole answer arrives in signal_Finished, never inside Start();
// the transfer fails after TimeoutMs without progress, follows redirects and
// reports progress twice a second. It may be started again once finished.
class ORVELLE_EXPORT CDownload : public QObject
{
    Q_OBJECT

public:
    static constexpr int TimeoutMs = 20000;
    static constexpr int ProgressIntervalMs = 500;
    // A chain longer than this is a loop on the server's side.
    static constexpr int MaxRedirects = 20;
    // The whole answer is held in memory; a transfer that would pass this
    // many bytes fails. Keys, documents and pictures are far smaller.
    static constexpr qint64 DefaultMaxSize = 8 * 1024 * 1024;

    CDownload(QObject* pParent, const QString& strUrl, const QByteArray& baFormData, bool bHead);
    ~CDownload() override;

    void Start();
    void Stop();

    QString GetName();
    unsigned int GetContentLength() const;

    // Tests shorten the inactivity time-out; the client keeps TimeoutMs.
    void SetTimeoutInterval(int ms) { m_timerTimeout.setInterval(ms); }
    int GetTimeoutInterval() const { return m_timerTimeout.interval(); }
    // Callers that expect small answers lower the cap before Start().
    void SetMaxSize(qint64 llBytes) { m_llMaxSize = llBytes; }
    qint64 GetMaxSize() const { return m_llMaxSize; }

    static QString FormatBytes(long long llBytes);

signals:
    void signal_Started();
    void signal_Finished(bool status, QByteArray data);
    void signal_Progress(long long bytesReceived, long long bytesTotal, QString speed);

private slots:
    void slot_DownloadProgress(long long llReceived, long long llTotal);
    void slot_DownloadFinished();
    void slot_DownloadReadyRead();
    void slot_Start();
    void slot_DownloadTimeout();
    void slot_DownloadUpdateTimer();

private:
    void Download();
    void UpdateDownload();
    void ReleaseReply();
    void Fail();
    // Moves what the reply holds into the data; false (and the transfer
    // failed) when that would pass the cap.
    bool TakeAvailable(QNetworkReply* pReply);

    qint64 m_llBytesReceived = 0;
    qint64 m_llBytesReceivedPrevious = 0;
    qint64 m_llBytesTotal = 0;
    QTimer m_timerTimeout;
    QTimer m_timerProgress;
    QUrl m_Url;
    QByteArray m_baData;
    QPointer<QNetworkReply> m_pReply;
    QByteArray m_baFormData;
    bool m_bHead = false;
    int m_iRedirects = 0;
    qint64 m_llMaxSize = DefaultMaxSize;
};
