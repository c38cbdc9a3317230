#include "CNetworkAccessManager.h"

#include "Singleton.h"
#include "WebRequest.h"

#include <QAuthenticator>
#include <QLoggingCategory>
#include <QNetworkProxy>
#include <QNetworkReply>

namespace {
Q_LOGGING_CATEGORY(lcWeb, "kestrova.web")
}

KV_DEFINE_SINGLETON(CNetworkAccessManager)

CNetworkAccessManager::CNetworkAccessManager(QObject* pParent) : QNetworkAccessManager(pParent)
{
    // The room's web services are reached directly, never through the
    // player's proxy.
    setProxy(QNetworkProxy(QNetworkProxy::NoProxy));

    connect(this, SIGNAL(sslErrors(QNetworkReply*, QList<QSslError>)), this,
            SLOT(slot_SslErrors(QNetworkReply*, QList<QSslError>)));
    connect(this, SIGNAL(authenticationRequired(QNetworkReply*, QAuthenticator*)), this,
            SLOT(slot_AuthenticationRequired(QNetworkReply*, QAuthenticator*)));
    connect(this, SIGNAL(proxyAuthenticationRequired(QNetworkProxy, QAuthenticator*)), this,
            SLOT(slot_ProxyAuthenticationRequired(QNetworkProxy, QAuthenticator*)));
    connect(this, SIGNAL(finished(QNetworkReply*)), this, SLOT(slot_RequestFinished(QNetworkReply*)));
}

CNetworkAccessManager::~CNetworkAccessManager() = default;

QNetworkReply* CNetworkAccessManager::createRequest(QNetworkAccessManager::Operation op, const QNetworkRequest& request,
                                                    QIODevice* pOutgoingData)
{
    QNetworkRequest copy(request);
    copy.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, true);
    WebRequest::SetUserAgent(&copy);
    return QNetworkAccessManager::createRequest(op, copy, pOutgoingData);
}

void CNetworkAccessManager::slot_AuthenticationRequired(QNetworkReply*, QAuthenticator*)
{
    // The room's services never ask for credentials; the request fails.
}

void CNetworkAccessManager::slot_ProxyAuthenticationRequired(const QNetworkProxy&, QAuthenticator* pAuthenticator)
{
    // Only subclasses that route through a proxy get here; they use the
    // configured application proxy's credentials.
    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    if (pAuthenticator && (!proxy.user().isEmpty() || !proxy.password().isEmpty())) {
        pAuthenticator->setUser(proxy.user());
        pAuthenticator->setPassword(proxy.password());
    }
}

void CNetworkAccessManager::slot_RequestFinished(QNetworkReply*)
{
    // Replies belong to whoever asked for them.
}

void CNetworkAccessManager::slot_SslErrors(QNetworkReply* pReply, const QList<QSslError>& errors)
{
    // The errors are not ignored: the key service hands out the connection's
    // key, so a peer that cannot prove its identity gets nothing. Only the
    // host is logged; paths and queries may carry session ids.
    QStringList texts;
    for (const QSslError& error : errors)
        texts.append(error.errorString());
    qCWarning(lcWeb) << "certificate of" << (pReply ? pReply->url().host() : QString())
                     << "not accepted:" << texts.join(QLatin1String("; "));
}
