#pragma once

#include "dervel_global.h"

#include <QObject>
#include <QQmlNetworkAccessManagerFactory>
#include <QSharedPointer>

class CQMLThemeUrls;

// Makes the access managers of one display's engine. The engine asks from
// its loader threads too, and an access manager belongs to the thread that
// made it: every call gets a manager of its own, all resolving against the
// one shared theme folder.
class DERVEL_EXPORT CQMLNetworkAccessFactory : public QQmlNetworkAccessManagerFactory, public QObject
{
public:
    explicit CQMLNetworkAccessFactory(const QString& subFolder);
    ~CQMLNetworkAccessFactory() override;

    // Every manager, made before or after, resolves against it at once.
    void SetThemeDir(const QString& themeDir);
    QSharedPointer<CQMLThemeUrls> GetUrls() const { return m_pUrls; }

    QNetworkAccessManager* create(QObject* parent) override;

private:
    QSharedPointer<CQMLThemeUrls> m_pUrls;
};
