/*
 * Builds a style sheet's style on first request and keeps it until Clear, copying from the shared
 * parsed sheet if Prepare has run and reading the file otherwise.
 */
#include "CCssBuilder.h"

#include "CCssStyle.h"
#include "GlobalsStyle.h"

CCssBuilder::CCssBuilder(QString path, QSize limit) : CThemeBuilder(std::move(path), limit) {}

CCssBuilder::~CCssBuilder()
{
    if (m_pStyle)
        m_pStyle->deleteLater();
}

CCssStyle* CCssBuilder::GetCssStyle()
{
    if (m_pStyle)
        return m_pStyle;
    m_pStyle = new CCssStyle();
    if (m_pParsed)
        m_pStyle->CopyFrom(*m_pParsed);
    else
        ReadCssFile(GetFilePath());
    return m_pStyle;
}

void CCssBuilder::Prepare()
{
    if (m_pParsed)
        return;
    auto parsed = std::make_shared<CCssStyle>();
    QString contents;
    if (Globals::GetCssContents(GetFilePath(), contents))
        parsed->Append(contents);
    // Stored even when the read failed, so the file is not tried again until Clear.
    m_pParsed = std::move(parsed);
}

bool CCssBuilder::ReadCssFile(const QString& path)
{
    QString contents;
    if (!Globals::GetCssContents(path, contents))
        return false;
    if (!m_pStyle)
        m_pStyle = new CCssStyle();
    return m_pStyle->Append(contents);
}

void CCssBuilder::Clear()
{
    if (m_pStyle) {
        // Deferred deletion keeps the style valid for callers still using it in the current event.
        m_pStyle->deleteLater();
        m_pStyle = nullptr;
    }
    m_pParsed.reset();
    CThemeBuilder::Clear();
}
