/*
 * Reads the image and mask names of a "pix" element and turns them into paths on request. Each
 * name has a flag that records whether the attribute was present; CreateCopyOf fills only what is
 * unflagged, so the element's own values win over the template's.
 */
#include "CPixmapData.h"

#include "CThemeFileReader.h"

#include <QDomElement>
#include <QFileInfo>

CPixmapData::CPixmapData(CContainerData* pParent) : CBaseData(pParent) {}

// The copy brings along the parent of the source, so it is replaced afterwards.
CPixmapData::CPixmapData(CContainerData* pParent, const CPixmapData& source) : CPixmapData(source)
{
    m_pParentContainer = pParent;
}

CPixmapData::~CPixmapData() = default;

bool CPixmapData::CheckTag(const QString& strTag)
{
    return strTag == QLatin1String("pix");
}

bool CPixmapData::ReadCustomElements(QDomElement*)
{
    return true;
}

bool CPixmapData::ReadCustomHead(QDomElement* pElement)
{
    // Presence counts, not content: src="" is set too and keeps a template's image from being
    // taken over.
    if (pElement->hasAttribute(QStringLiteral("src"))) {
        m_strSource = pElement->attribute(QStringLiteral("src"));
        m_bSourceSet = true;
    }
    if (pElement->hasAttribute(QStringLiteral("mask"))) {
        m_strMask = pElement->attribute(QStringLiteral("mask"));
        m_bMaskSet = true;
    }
    return true;
}

QString CPixmapData::ResolvePath(const QString& strPath) const
{
    // Built-in resources stand on their own; anything else lies beside the layout.
    return strPath.startsWith(QLatin1Char(':')) ? strPath : m_strDirectory + strPath;
}

QString CPixmapData::GetPixmapPath() const
{
    return m_bSourceSet ? ResolvePath(m_strSource) : QString();
}

QString CPixmapData::GetPixmapMaskPath() const
{
    return m_bMaskSet ? ResolvePath(m_strMask) : QString();
}

bool CPixmapData::IsValid()
{
    // An empty source must be left out, since ResolvePath would turn it into the bare directory,
    // which is no image file. An element without any source passes this test as well.
    if (m_bSourceSet && !m_strSource.isEmpty() && !CThemeFileReader::IsRegularFile(GetPixmapPath()))
        return false;
    return CBaseData::IsValid();
}

bool CPixmapData::CreateCopyOf(const CPixmapData* pTemplate)
{
    if (!CBaseData::CreateCopyOf(pTemplate))
        return false;
    // Flag and name go together, so that a copy of this element inherits the name in turn. The
    // name is taken as written, and ResolvePath puts this element's directory in front.
    if (!m_bSourceSet) {
        m_bSourceSet = pTemplate->m_bSourceSet;
        m_strSource = pTemplate->m_strSource;
    }
    if (!m_bMaskSet) {
        m_bMaskSet = pTemplate->m_bMaskSet;
        m_strMask = pTemplate->m_strMask;
    }
    return true;
}

bool CPixmapData::operator==(const CPixmapData& other) const
{
    return CBaseData::operator==(other) && m_bSourceSet == other.m_bSourceSet && m_strSource == other.m_strSource &&
           m_bMaskSet == other.m_bMaskSet && m_strMask == other.m_strMask;
}
