#pragma once

#include "Singleton.h"
#include "orvelle_global.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QSslError>

class QAuthenticator;
class QNetworkProxy;

// The one access manager every HTTP request of the process goes through:
// each request carries the client's user agent, may be pipelined and goes
// directly to its host, whatever the application-wide proxy. Certificates are
// checked as usual; a request to a host whose certificate does not verify
// fails.
class ORVELLE_EXPORT CNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CNetworkAccessManager)

public:
    explicit CNetworkAccessManager(QObject* pParent = nullptr);
    ~CNetworkAccessManager() override;

protected:
    QNetworkReply* createRequest(QNetworkAccessManager::Operation op, const QNetworkRequest& request,
                                 QIODevice* pOutgoingData) override;

private slots:
    void slot_AuthenticationRequired(QNetworkReply* pReply, QAuthenticator* pAuthenticator);
    void slot_ProxyAuthenticationRequired(const QNetworkProxy& proxy, QAuthenticator* pAuthenticator);
    void slot_RequestFinished(QNetworkReply* pReply);
    void slot_SslErrors(QNetworkReply* pReply, const QList<QSslError>& errors);
};
