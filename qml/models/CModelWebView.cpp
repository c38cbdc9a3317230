/*
 * Holds markup and an address for a web view, and announces changes to them. Setting one leaves
 * the other in place, so both can be filled at once, and nothing is loaded here.
 */
#include "CModelWebView.h"

CModelWebView::CModelWebView(QObject* parent) : CModelBase(parent) {}

CModelWebView::~CModelWebView() = default;

KV_MODEL_STRING_TYPE(CModelWebView)

void CModelWebView::SetHtml(const QString& html)
{
    if (Assign(m_strHtml, html))
        emit signal_propHtmlChanged();
}

void CModelWebView::SetUrl(const QString& url)
{
    if (Assign(m_strUrl, url))
        emit signal_propUrlChanged();
}

void CModelWebView::propSetHtml(const QString& html)
{
    if (Assign(m_strHtml, html))
        emit signal_HtmlChanged();
}

void CModelWebView::propSetUrl(const QString& url)
{
    if (Assign(m_strUrl, url))
        emit signal_UrlChanged();
}
