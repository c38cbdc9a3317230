#pragma once

#include "dervel_global.h"

#include <QQmlAbstractUrlInterceptor>
#include <QSharedPointer>

class CQMLThemeUrls;

// Resolves the theme styles and dialogs before the engine fetches them, so
// they load as local files, at once: a style asked for during a reload is
// there when the loader asks. Component-style imports stay with the access
// manager, as the engine keeps a folder import at the URL it was given.
class DERVEL_EXPORT CQMLUrlInterceptor : public QQmlAbstractUrlInterceptor
{
public:
    explicit CQMLUrlInterceptor(QSharedPointer<const CQMLThemeUrls> urls);
    ~CQMLUrlInterceptor() override;

    QUrl intercept(const QUrl& path, QQmlAbstractUrlInterceptor::DataType type) override;

private:
    QSharedPointer<const CQMLThemeUrls> m_pUrls;
};
