/*
 * Puts the client's fixed user agent on a request; a null request is passed over.
 */
#include "WebRequest.h"

#include <QByteArray>
#include <QNetworkRequest>

namespace WebRequest {
const char* const UserAgent = "QT-MacOS";

void SetUserAgent(QNetworkRequest* pRequest)
{
    static const QByteArray strAgent(UserAgent);
    if (pRequest)
        pRequest->setRawHeader(QByteArrayLiteral("User-Agent"), strAgent);
}
} // namespace WebRequest
