/*
 * Holds one CQMLThemeUrls, made with the sub-folder, and gives its shared pointer to each manager
 * it makes, so that object lives on while a manager still uses it.
 */
#include "CQMLNetworkAccessFactory.h"

#include "CQMLNetworkAccessManager.h"
#include "CQMLThemeUrls.h"

CQMLNetworkAccessFactory::CQMLNetworkAccessFactory(const QString& subFolder)
    : m_pUrls(QSharedPointer<CQMLThemeUrls>::create(subFolder))
{
}

CQMLNetworkAccessFactory::~CQMLNetworkAccessFactory() = default;

void CQMLNetworkAccessFactory::SetThemeDir(const QString& themeDir)
{
    m_pUrls->SetThemeDir(themeDir);
}

QNetworkAccessManager* CQMLNetworkAccessFactory::create(QObject* parent)
{
    return new CQMLNetworkAccessManager(m_pUrls, parent);
}
