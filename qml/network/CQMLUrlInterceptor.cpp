/*
 * Sends each URL through the shared resolver, whatever its data type, except component URLs, which
 * go back to the engine unchanged.
 */
#include "CQMLUrlInterceptor.h"

#include "CQMLThemeUrls.h"

CQMLUrlInterceptor::CQMLUrlInterceptor(QSharedPointer<const CQMLThemeUrls> urls) : m_pUrls(std::move(urls)) {}

CQMLUrlInterceptor::~CQMLUrlInterceptor() = default;

QUrl CQMLUrlInterceptor::intercept(const QUrl& path, QQmlAbstractUrlInterceptor::DataType)
{
    if (path.scheme() == QLatin1String("component"))
        return path;
    return m_pUrls->Resolve(path);
}
