/*
 * Declares two independent strings for a web view, each with one signal for program changes and
 * another for QML writes. ToJson and FromJson are not overridden, so neither string is kept when
 * the model is stored.
 */
#pragma once

#include "CModelBase.h"

class DERVEL_EXPORT CModelWebView : public CModelBase
{
    Q_OBJECT
    Q_PROPERTY(QString html READ GetHtml WRITE propSetHtml NOTIFY signal_propHtmlChanged)
    Q_PROPERTY(QString url READ GetUrl WRITE propSetUrl NOTIFY signal_propUrlChanged)

public:
    explicit CModelWebView(QObject* parent = nullptr);
    ~CModelWebView() override;

    const QString& GetStringType() const override;

    const QString& GetHtml() const { return m_strHtml; }
    const QString& GetUrl() const { return m_strUrl; }
    void SetHtml(const QString& html);
    void SetUrl(const QString& url);
    void propSetHtml(const QString& html);
    void propSetUrl(const QString& url);

signals:
    void signal_propHtmlChanged();
    void signal_HtmlChanged();
    void signal_propUrlChanged();
    void signal_UrlChanged();

private:
    QString m_strHtml;
    QString m_strUrl;
};
