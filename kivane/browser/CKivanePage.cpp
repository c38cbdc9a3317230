/*
 * Answering a certificate error with false rejects the page; the log names its host, not the full
 * address.
 */
#include "CKivanePage.h"

#include "KivaneTargets.h"

#include <QWebEngineCertificateError>

CKivanePage::CKivanePage(QObject* parent)
    : QWebEnginePage(parent)
{
}

bool CKivanePage::certificateError(const QWebEngineCertificateError& error)
{
    qCWarning(lcKivane) << "page not loaded, certificate of" << error.url().host()
                        << "not accepted:" << error.errorDescription();
    return false;
}
