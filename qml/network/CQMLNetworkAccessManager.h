#pragma once

#include "CNetworkAccessManager.h"
#include "dervel_global.h"

#include <QSharedPointer>

class CQMLThemeUrls;

// The access manager of a QML engine: themed URLs that reach it (the
// component styles; the interceptor resolves the others before) go to the
// theme's files, everything else to the client's usual access manager.
class DERVEL_EXPORT CQMLNetworkAccessManager : public CNetworkAccessManager
{
    Q_OBJECT

public:
    CQMLNetworkAccessManager(QSharedPointer<const CQMLThemeUrls> urls, QObject* parent = nullptr);
    ~CQMLNetworkAccessManager() override;

protected:
    QNetworkReply* createRequest(QNetworkAccessManager::Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

private:
    QSharedPointer<const CQMLThemeUrls> m_pUrls;
};
