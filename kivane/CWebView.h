#pragma once

#include "kivane_global.h"

#include <QString>
#include <QUrl>
#include <QWidget>

class CWebViewPrivate;

// A web page inside a form. Setting the property "url" loads that address;
// pages whose certificate does not verify are not loaded.
class KIVANE_EXPORT CWebView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url WRITE setUrl)

public:
    explicit CWebView(QWidget* parent = nullptr);
    ~CWebView() override;

    QUrl url() const;
    void setUrl(const QUrl& url);
    void setHtml(const QString& html, const QUrl& baseUrl = QUrl());

signals:
    void loadFinished(bool ok);

private:
    CWebViewPrivate* d;
};
