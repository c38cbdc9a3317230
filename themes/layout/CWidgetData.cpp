/*
 * Reads the style sheet and the scaling wish of a "widget" element and loads the style text on
 * first use. The "stylesheet" attribute may name a file beside the layout or hold the style text
 * itself; GetStyleSheet decides by whether such a file exists and caches the outcome. As in the
 * other elements, flags mark what was stated, and CreateCopyOf fills the rest.
 */
#include "CWidgetData.h"

#include "CContainerData.h"
#include "CThemeFileReader.h"
#include "GlobalsStyle.h"

#include <QDomElement>
#include <QFileInfo>

CWidgetData::CWidgetData(CContainerData* pParent) : CBaseData(pParent) {}

CWidgetData::CWidgetData(CContainerData* pParent, const CWidgetData& source) : CWidgetData(source)
{
    m_pParentContainer = pParent;
}

CWidgetData::~CWidgetData() = default;

bool CWidgetData::CheckTag(const QString& strTag)
{
    return strTag == QLatin1String("widget");
}

bool CWidgetData::ReadCustomElements(QDomElement*)
{
    return true;
}

bool CWidgetData::ReadCustomHead(QDomElement* pElement)
{
    if (pElement->hasAttribute(QStringLiteral("stylesheet"))) {
        m_strStyleSheet = pElement->attribute(QStringLiteral("stylesheet"));
        m_bStyleSheetSet = true;
        // Drops the text loaded for the previous value, which GetStyleSheet would otherwise go on
        // returning.
        m_bStyleSheetCached = false;
    }
    if (pElement->hasAttribute(QStringLiteral("scalecontent"))) {
        m_bScaleContent = IsYes(pElement->attribute(QStringLiteral("scalecontent")));
        m_bScaleContentSet = true;
    }
    return true;
}

QString CWidgetData::GetStyleSheet() const
{
    // An empty name has to stop here: appended to the directory it would name the directory
    // itself, which exists.
    if (!m_bStyleSheetSet || m_strStyleSheet.isEmpty())
        return QString();
    if (m_bStyleSheetCached)
        return m_strStyleSheetText;
    const QString strPath = m_strDirectory + m_strStyleSheet;
    QString strText = m_strStyleSheet;
    // Anything in the file's place that is not a plain file (a pipe, a
    // device) is refused by the reader, not taken for style-sheet text.
    if (QFileInfo::exists(strPath)) {
        // Cleared so that a load that writes nothing yields an empty sheet and not the file name
        // as style text.
        strText.clear();
        // With the document's reader the file counts against the document's budget; an element
        // without parent or reader loads it on its own.
        CThemeFileReader* pReader = m_pParentContainer ? m_pParentContainer->GetFileReader() : nullptr;
        if (pReader)
            Globals::GetCssContents(strPath, strText, *pReader);
        else
            Globals::GetCssContents(strPath, strText);
    }
    m_strStyleSheetText = strText;
    // An empty result is cached too, so the file is not tried again on each call, and later
    // changes on disk go unnoticed.
    m_bStyleSheetCached = true;
    return m_strStyleSheetText;
}

bool CWidgetData::ShouldScaleContent() const
{
    return m_bScaleContentSet && m_bScaleContent;
}

bool CWidgetData::CreateCopyOf(const CWidgetData* pTemplate)
{
    if (!CBaseData::CreateCopyOf(pTemplate))
        return false;
    // The cached text moves with the name, so a sheet the template has loaded already is not read
    // again.
    if (!m_bStyleSheetSet) {
        m_bStyleSheetSet = pTemplate->m_bStyleSheetSet;
        m_strStyleSheet = pTemplate->m_strStyleSheet;
        m_bStyleSheetCached = pTemplate->m_bStyleSheetCached;
        m_strStyleSheetText = pTemplate->m_strStyleSheetText;
    }
    if (!m_bScaleContentSet) {
        m_bScaleContentSet = pTemplate->m_bScaleContentSet;
        m_bScaleContent = pTemplate->m_bScaleContent;
    }
    return true;
}

// The cached text is left out, so that having called GetStyleSheet on one of two equal elements
// does not make them differ.
bool CWidgetData::operator==(const CWidgetData& other) const
{
    return CBaseData::operator==(other) && m_strStyleSheet == other.m_strStyleSheet &&
           m_bStyleSheetSet == other.m_bStyleSheetSet && m_bScaleContentSet == other.m_bScaleContentSet &&
           m_bScaleContent == other.m_bScaleContent;
}
