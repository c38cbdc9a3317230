/*
 * Reads "viewdata" XML files into one element tree plus settings, and answers lookups by name from
 * it. Append checks a file's root and then hands its children to the Parse methods in document
 * order; an include calls Append again, so the included file is merged at the place where it is
 * named. All files share one root container, one settings table and one reader. Lookups by name go
 * through the alias map, so they find nothing until CreateAliasMap has run after the files were
 * appended.
 */
#include "CCustomViewData.h"

#include "CContainerData.h"
#include "CPixmapData.h"
#include "CTextData.h"
#include "CThemeFileReader.h"
#include "CWidgetData.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

#include <climits>

namespace {

// "w" and "h" of the root: an unsigned base-10 number that fits the size.
bool ReadDimension(const QDomElement& root, const QString& strName, int& iValue)
{
    // A missing attribute is no error: the size set by an earlier file, or -1, stays.
    if (!root.hasAttribute(strName))
        return true;
    bool bOk = false;
    const uint uValue = root.attribute(strName).toUInt(&bOk, 10);
    // 2147483648 still fits a uint but not an int, so it is refused here rather than wrapped by
    // the cast below.
    if (!bOk || uValue > uint(INT_MAX))
        return false;
    iValue = int(uValue);
    return true;
}

} // namespace

CCustomViewData::CCustomViewData(const QStringList& lstActiveIds)
    : m_lstActiveIds(lstActiveIds), m_pReader(std::make_shared<CThemeFileReader>())
{}

CCustomViewData::~CCustomViewData()
{
    delete m_pRootContainer;
}

// Returns false when the file was not taken: it is already being read, nested too deep,
// unreadable, or its root is not acceptable. Children that no parser takes do not make it fail.
bool CCustomViewData::Append(const QString& strPath)
{
    QString strDirectory;
    QString strFile;
    const int iColon = strPath.lastIndexOf(QLatin1Char(':'));
    // For "themes/a/:/x.xml" the last colon is at 9, which gives the directory "themes/a/" and the
    // file ":/x.xml". A plain ":/x.xml" (colon at 0) or "C:/x.xml" (colon at 1) takes the other
    // branch. Includes inside such a resource are thus looked up beside the file that included it.
    if (iColon >= 4) {
        // A built-in resource named behind the directory of the file that
        // included it.
        strDirectory = strPath.left(iColon);
        strFile = strPath.mid(iColon);
    } else {
        // Without a slash lastIndexOf gives -1, so left(0) leaves the directory empty.
        strDirectory = strPath.left(strPath.lastIndexOf(QLatin1Char('/')) + 1);
        strFile = strPath;
    }

    // Only the first call sets the base directory, and it does so before the file is read: the
    // root exists even if that file is then refused.
    if (!m_pRootContainer) {
        m_pRootContainer = new CContainerData(nullptr);
        m_pRootContainer->SetDirectory(strDirectory);
        m_pRootContainer->SetFileReader(m_pReader);
        m_strBaseDirectory = strDirectory;
    }

    // The cleaned absolute path makes "a/../b.xml" and "b.xml" the same key, so a cycle is found
    // however the include spells it.
    const QString strKey = QDir::cleanPath(QFileInfo(strFile).absoluteFilePath());
    if (m_lstReading.contains(strKey))
        return false;
    // The list holds only the files still open, so this bounds the nesting, not the number of
    // includes side by side.
    if (m_lstReading.size() >= ThemeFileLimits::MaxIncludeDepth) {
        CThemeFileReader::Refuse(strFile, QStringLiteral("MaxIncludeDepth"));
        return false;
    }

    QDomDocument doc;
    if (!m_pReader->ReadXml(strFile, doc))
        return false;

    QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("viewdata") ||
        root.attribute(QStringLiteral("version")) != QLatin1String("1.0"))
        return false;
    // An included file is read later than the head of the file including it, so its size, aspect
    // ratio and colour replace those set before.
    if (!ReadDimension(root, QStringLiteral("h"), m_iHeight) || !ReadDimension(root, QStringLiteral("w"), m_iWidth))
        return false;
    if (root.hasAttribute(QStringLiteral("keepaspectratio")))
        m_bKeepAspectRatio = CBaseData::IsYes(root.attribute(QStringLiteral("keepaspectratio")));
    if (root.hasAttribute(QStringLiteral("background-color"))) {
        QColor color;
        color.setNamedColor(root.attribute(QStringLiteral("background-color")));
        // An unreadable colour keeps the previous one, whereas an unreadable size above refuses
        // the whole file.
        if (color.isValid())
            m_colBackground = color;
    }

    // Entered only after the last early return, so each append is matched by the removeLast below.
    // Once closed, the same file may be included again.
    m_lstReading.append(strKey);
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // The first parser that knows the tag ends the chain; an unknown tag falls through all
        // four and is skipped.
        if (ParseInclude(&child, strDirectory) || ParseElements(&child, strDirectory) ||
            ParseSetting(&child, strDirectory) || ParseVariables(&child, strDirectory))
            continue;
    }
    m_lstReading.removeLast();
    // Taking the limit also clears it, so an enclosing Append does not report the same one again.
    const QString strLimit = m_pRootContainer->TakeRefusedLimit();
    if (!strLimit.isEmpty())
        CThemeFileReader::Refuse(strFile, strLimit);
    return true;
}

bool CCustomViewData::IsActive(const QDomElement& element)
{
    const QString strId = element.attribute(QStringLiteral("id"));
    if (strId.isEmpty())
        return true;
    // Noted whether active or not: an inactive id shapes the document as well, and ReadsAlikeFor
    // relies on finding it here.
    if (!m_lstAskedIds.contains(strId))
        m_lstAskedIds << strId;
    return m_lstActiveIds.contains(strId);
}

// With active ids {a, b} and asked ids {a, c}, the list {a, d} reads alike: both contain a and
// lack c, while b and d were not asked about. The list {a, c} does not.
bool CCustomViewData::ReadsAlikeFor(const QStringList& ids) const
{
    for (const QString& id : m_lstAskedIds) {
        if (ids.contains(id) != m_lstActiveIds.contains(id))
            return false;
    }
    return true;
}

// True means that the tag was an include, not that the file was read; an inactive or refused one
// still counts as handled.
bool CCustomViewData::ParseInclude(QDomElement* pElement, const QString& strDirectory)
{
    if (pElement->tagName() != QLatin1String("include"))
        return false;
    if (IsActive(*pElement))
        Append(strDirectory + pElement->attribute(QStringLiteral("src")));
    return true;
}

bool CCustomViewData::ParseElements(QDomElement* pElement, const QString&)
{
    if (pElement->tagName() != QLatin1String("elements"))
        return false;
    if (IsActive(*pElement))
        m_pRootContainer->ReadElements(pElement);
    return true;
}

// A setting without a key is not handled and ends up skipped. A key met again takes the later
// value, so a file can override what it included further up.
bool CCustomViewData::ParseSetting(QDomElement* pElement, const QString&)
{
    if (pElement->tagName() != QLatin1String("setting"))
        return false;
    const QString strKey = pElement->attribute(QStringLiteral("key"));
    if (strKey.isEmpty())
        return false;
    m_hshSettings.insert(strKey, pElement->attribute(QStringLiteral("value")));
    return true;
}

// Groups the other kinds without looking at an id of its own. A "variables" nested in another one
// is skipped, as it is not among the parsers tried here.
bool CCustomViewData::ParseVariables(QDomElement* pElement, const QString& strDirectory)
{
    if (pElement->tagName() != QLatin1String("variables"))
        return false;
    for (QDomElement child = pElement->firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (ParseInclude(&child, strDirectory) || ParseElements(&child, strDirectory) ||
            ParseSetting(&child, strDirectory))
            continue;
    }
    return true;
}

void CCustomViewData::CreateContainers()
{
    if (m_pRootContainer)
        m_pRootContainer->CreateContainers();
}

void CCustomViewData::CreateAliasMap()
{
    if (!m_pRootContainer)
        return;
    QStringList duplicates;
    m_pRootContainer->CreateAliasMap(&m_hshAliasMap, &duplicates);
    if (!duplicates.isEmpty())
        qWarning().noquote() << "layout in" << m_strBaseDirectory << "names more than one container"
                             << duplicates.join(QStringLiteral(", ")) << "- the first of each is used";
}

// A dimension that no file gave stays -1, which makes the QSize invalid.
QSize CCustomViewData::GetSize() const
{
    return QSize(m_iWidth, m_iHeight);
}

bool CCustomViewData::KeepAspectRatio() const
{
    return m_bKeepAspectRatio;
}

QColor CCustomViewData::GetBackgroundColor() const
{
    return m_colBackground;
}

// All kinds share one map with one element per name, so a name that belongs to another kind gives
// null, just like an unknown one.
template <typename T> T* CCustomViewData::Lookup(const QString& strName) const
{
    if (strName.isEmpty())
        return nullptr;
    return dynamic_cast<T*>(m_hshAliasMap.value(strName));
}

CPixmapData* CCustomViewData::GetPixmapData(const QString& strName) const
{
    return Lookup<CPixmapData>(strName);
}

CTextData* CCustomViewData::GetTextData(const QString& strName) const
{
    return Lookup<CTextData>(strName);
}

CWidgetData* CCustomViewData::GetWidgetData(const QString& strName) const
{
    return Lookup<CWidgetData>(strName);
}

CContainerData* CCustomViewData::GetContainerData(const QString& strName) const
{
    return Lookup<CContainerData>(strName);
}

// An unknown key gives an empty string, as does a setting without value; GetSettings tells the two
// apart.
QString CCustomViewData::GetSetting(const QString& strKey) const
{
    return m_hshSettings.value(strKey);
}
