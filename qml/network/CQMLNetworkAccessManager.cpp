/*
 * Puts each request's URL through the shared resolver before the base class sends it, so operation
 * and outgoing data pass through untouched.
 */
#include "CQMLNetworkAccessManager.h"

#include "CQMLThemeUrls.h"

#include <QNetworkRequest>

CQMLNetworkAccessManager::CQMLNetworkAccessManager(QSharedPointer<const CQMLThemeUrls> urls, QObject* parent)
    : CNetworkAccessManager(parent), m_pUrls(std::move(urls))
{
}

CQMLNetworkAccessManager::~CQMLNetworkAccessManager() = default;

QNetworkReply* CQMLNetworkAccessManager::createRequest(QNetworkAccessManager::Operation op,
                                                       const QNetworkRequest& request, QIODevice* outgoingData)
{
    const QUrl resolved = m_pUrls->Resolve(request.url());
    if (resolved == request.url())
        return CNetworkAccessManager::createRequest(op, request, outgoingData);
    // The caller's request is const: the URL is changed in a copy, which keeps the headers and
    // attributes set on it.
    QNetworkRequest rewritten(request);
    rewritten.setUrl(resolved);
    return CNetworkAccessManager::createRequest(op, rewritten, outgoingData);
}
