#pragma once

#include <QWebEnginePage>

// The page of every web view and browser window of the library: a page
// whose certificate does not verify is not loaded.
class CKivanePage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit CKivanePage(QObject* parent = nullptr);

protected:
    bool certificateError(const QWebEngineCertificateError& error) override;
};
