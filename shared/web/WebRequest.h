#pragma once

#include "orvelle_global.h"

class QNetworkRequest;

namespace WebRequest {
// The user agent every request of the client carries.
ORVELLE_EXPORT extern const char* const UserAgent;
// Sets the "User-Agent" header, replacing whatever the caller put there.
ORVELLE_EXPORT void SetUserAgent(QNetworkRequest* pRequest);
} // namespace WebRequest
