/*
 * Builds the tree of layout elements from XML and copies parts of it as templates. Reading goes
 * down recursively: a child whose resolved name is already known is read again on top of its old
 * values, any other is created, given the directory and parameters of its container, and then
 * read. Lookups use one name index per child type, built on demand and mended or dropped when
 * names change. The root keeps the element count and the name of the limit that refused a read.
 * Each container owns its children through plain pointers.
 */
#include "CContainerData.h"

#include "CPixmapData.h"
#include "CTextData.h"
#include "CThemeFileReader.h"
#include "CWidgetData.h"

#include <QDomElement>

namespace {

// The first in list order wins; nameless children are never looked up.
template <typename T> void IndexList(const QList<T*>& lst, QHash<QString, T*>& hsh)
{
    hsh.clear();
    for (T* p : lst) {
        const QString strName = p->GetAliasReplaced();
        if (!strName.isEmpty() && !hsh.contains(strName))
            hsh.insert(strName, p);
    }
}

template <typename T> T* FindByName(const QHash<QString, T*>& hsh, const QString& strName)
{
    // A name that is not in the index gives null as well, the hash's default for pointers.
    return strName.isEmpty() ? nullptr : hsh.value(strName);
}

// A child's name changed while it was read. A new child stands last in its
// list, so it only enters a name not yet taken; a child that was the first of
// its old name makes the whole index stale.
template <typename T> bool Renamed(QHash<QString, T*>& hsh, T* p, const QString& strOld, const QString& strNew)
{
    // A later child may share the old name and has to take its place, which only a rebuild finds.
    if (!strOld.isEmpty() && hsh.value(strOld) == p)
        return false;
    if (!strNew.isEmpty() && !hsh.contains(strNew))
        hsh.insert(strNew, p);
    return true;
}

} // namespace

CContainerData::CContainerData(CContainerData* pParent) : CBaseData(pParent) {}

// Copies the children deeply, with this container as their parent. The root's element count is not
// touched here; CreateCopyOf accounts for the copies.
CContainerData::CContainerData(CContainerData* pParent, const CContainerData& source)
    : CBaseData(pParent, source), m_bContainersCreated(source.m_bContainersCreated)
{
    for (const CPixmapData* p : source.m_lstImages)
        m_lstImages.append(new CPixmapData(this, *p));
    for (const CTextData* p : source.m_lstTexts)
        m_lstTexts.append(new CTextData(this, *p));
    for (const CWidgetData* p : source.m_lstWidgets)
        m_lstWidgets.append(new CWidgetData(this, *p));
    for (const CContainerData* p : source.m_lstContainers) {
        auto* pCopy = new CContainerData(this, *p);
        m_lstContainers.append(pCopy);
        // Returns at once when the source was already created, because the flag is copied along.
        pCopy->CreateContainers();
    }
}

CContainerData::~CContainerData()
{
    DeleteChildren();
}

void CContainerData::DeleteChildren()
{
    // The indexes hold plain pointers to the children, so they must not be used once those are
    // deleted.
    m_bIndexValid = false;
    qDeleteAll(m_lstImages);
    m_lstImages.clear();
    qDeleteAll(m_lstTexts);
    m_lstTexts.clear();
    qDeleteAll(m_lstWidgets);
    m_lstWidgets.clear();
    qDeleteAll(m_lstContainers);
    m_lstContainers.clear();
}

bool CContainerData::CheckTag(const QString& strTag)
{
    return strTag == QLatin1String("container");
}

int CContainerData::Depth() const
{
    // The root has depth 0, its direct children 1.
    int iDepth = 0;
    for (const CContainerData* p = m_pParentContainer; p; p = p->m_pParentContainer)
        ++iDepth;
    return iDepth;
}

CThemeFileReader* CContainerData::GetFileReader()
{
    // Only the root's reader counts, so the whole tree shares it; null when the root has none.
    return Root()->m_pFileReader.get();
}

QString CContainerData::TakeRefusedLimit()
{
    QString strLimit;
    // The swap also clears the stored name, so a second call returns an empty string.
    std::swap(strLimit, Root()->m_strRefusedLimit);
    return strLimit;
}

CContainerData* CContainerData::Root()
{
    CContainerData* p = this;
    while (p->m_pParentContainer)
        p = p->m_pParentContainer;
    return p;
}

// Counts the container itself too: one with two pictures and an empty container inside has size 4.
int CContainerData::SubtreeSize() const
{
    int iSize = 1 + m_lstImages.size() + m_lstTexts.size() + m_lstWidgets.size();
    for (const CContainerData* p : m_lstContainers)
        iSize += p->SubtreeSize();
    return iSize;
}

// An empty container has height 1, one that holds it 2.
int CContainerData::SubtreeHeight() const
{
    int iHeight = 0;
    for (const CContainerData* p : m_lstContainers)
        iHeight = qMax(iHeight, p->SubtreeHeight());
    return iHeight + 1;
}

// One flag covers all four indexes, so a single stale name has them all rebuilt at the next
// lookup.
void CContainerData::EnsureIndex() const
{
    if (m_bIndexValid)
        return;
    IndexList(m_lstImages, m_hshImageIndex);
    IndexList(m_lstTexts, m_hshTextIndex);
    IndexList(m_lstWidgets, m_hshWidgetIndex);
    IndexList(m_lstContainers, m_hshContainerIndex);
    m_bIndexValid = true;
}

// Expects the name from before ReadHead. Without a valid index there is nothing to mend, as the
// next lookup builds it from the new names. The tag decides the cast and must be the one that
// chose the child's list.
void CContainerData::NoteRenamed(const QString& strTag, CBaseData* pChild, const QString& strOldName)
{
    const QString strNewName = pChild->GetAliasReplaced();
    if (!m_bIndexValid || strNewName == strOldName)
        return;
    bool bKept = true;
    if (strTag == QLatin1String("container"))
        bKept = Renamed(m_hshContainerIndex, static_cast<CContainerData*>(pChild), strOldName, strNewName);
    else if (strTag == QLatin1String("pix"))
        bKept = Renamed(m_hshImageIndex, static_cast<CPixmapData*>(pChild), strOldName, strNewName);
    else if (strTag == QLatin1String("txt"))
        bKept = Renamed(m_hshTextIndex, static_cast<CTextData*>(pChild), strOldName, strNewName);
    else
        bKept = Renamed(m_hshWidgetIndex, static_cast<CWidgetData*>(pChild), strOldName, strNewName);
    if (!bKept)
        m_bIndexValid = false;
}

CContainerData* CContainerData::GetContainerData(const QString& strName) const
{
    EnsureIndex();
    return FindByName(m_hshContainerIndex, strName);
}

CPixmapData* CContainerData::GetPixmapData(const QString& strName) const
{
    EnsureIndex();
    return FindByName(m_hshImageIndex, strName);
}

CTextData* CContainerData::GetTextData(const QString& strName) const
{
    EnsureIndex();
    return FindByName(m_hshTextIndex, strName);
}

CWidgetData* CContainerData::GetWidgetData(const QString& strName) const
{
    EnsureIndex();
    return FindByName(m_hshWidgetIndex, strName);
}

// Searches the children of this container, then those of each ancestor, so the nearest match wins.
// Containers deeper inside a sibling are not found.
CContainerData* CContainerData::FindContainer(const QString& strName) const
{
    if (strName.isEmpty())
        return nullptr;
    for (const CContainerData* p = this; p; p = p->m_pParentContainer) {
        if (CContainerData* pFound = p->GetContainerData(strName))
            return pFound;
    }
    return nullptr;
}

bool CContainerData::ReadCustomHead(QDomElement* pElement)
{
    if (!pElement->hasAttribute(QStringLiteral("copyof")))
        return true;
    // The attribute is matched as written, with no parameters filled in, against resolved names.
    const CContainerData* pTemplate = FindContainer(pElement->attribute(QStringLiteral("copyof")));
    // An unknown template is no error; the container is then read as if it had no copyof.
    if (!pTemplate)
        return true;
    return CreateCopyOf(pTemplate);
}

bool CContainerData::ReadCustomElements(QDomElement* pElement)
{
    CContainerData* pRoot = Root();
    for (QDomElement child = pElement->firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString strTag = child.tagName();
        // The child's own parameters win over the container's, as they do later in ReadHead. In a
        // container with n=1, a child "box[n]" with "n=2" is looked up as "box.2".
        QHash<QString, QString> hshParams = m_hshAliasParams;
        ParseAliasParams(child.attribute(QStringLiteral("aliasparam")), hshParams);
        const QString strName = GetAliasReplaced(child.attribute(QStringLiteral("alias")), hshParams);

        CBaseData* pData = nullptr;
        if (strTag == QLatin1String("container")) {
            // Depth() is that of this container, so the child would stand one deeper.
            if (Depth() + 1 > ThemeFileLimits::MaxContainerDepth) {
                pRoot->m_strRefusedLimit = QStringLiteral("MaxContainerDepth");
                return false;
            }
            pData = GetContainerData(strName);
        } else if (strTag == QLatin1String("pix")) {
            pData = GetPixmapData(strName);
        } else if (strTag == QLatin1String("txt")) {
            pData = GetTextData(strName);
        } else if (strTag == QLatin1String("widget")) {
            pData = GetWidgetData(strName);
        } else {
            // An unknown tag is skipped with everything below it and does not fail the read.
            continue;
        }

        // A child without an alias finds nothing above and is therefore always created.
        if (!pData) {
            // Asked before creating, so the count can reach the limit here but not pass it.
            if (pRoot->m_iElementCount >= ThemeFileLimits::MaxLayoutElements) {
                pRoot->m_strRefusedLimit = QStringLiteral("MaxLayoutElements");
                return false;
            }
            if (strTag == QLatin1String("container")) {
                auto* p = new CContainerData(this);
                m_lstContainers.append(p);
                pData = p;
            } else if (strTag == QLatin1String("pix")) {
                auto* p = new CPixmapData(this);
                m_lstImages.append(p);
                pData = p;
            } else if (strTag == QLatin1String("txt")) {
                auto* p = new CTextData(this);
                m_lstTexts.append(p);
                pData = p;
            } else {
                auto* p = new CWidgetData(this);
                m_lstWidgets.append(p);
                pData = p;
            }
            // Listed and counted before it is read, so a child that fails stays owned by the tree
            // and is freed with it.
            ++pRoot->m_iElementCount;
            pData->SetDirectory(m_strDirectory);
            // Must come before ReadHead, whose own parameters then replace the inherited ones.
            pData->SetAliasParams(m_hshAliasParams);
        }

        // The index is mended even after a failed read, since ReadHead may have changed the name
        // before it failed.
        const QString strOldName = pData->GetAliasReplaced();
        const bool bRead = pData->ReadHead(&child);
        NoteRenamed(strTag, pData, strOldName);
        if (!bRead)
            return false;
        if (!pData->ReadElements(&child))
            return false;
    }
    return true;
}

bool CContainerData::CreateCopyOf(const CContainerData* pTemplate)
{
    if (!pTemplate)
        return false;

    // Repeated copies of copies grow the tree quickly: refuse what would
    // pass the bounds before anything is changed.
    int iNewSize = 0;
    int iNewHeight = 0;
    for (const CContainerData* p : pTemplate->m_lstContainers) {
        iNewSize += p->SubtreeSize();
        iNewHeight = qMax(iNewHeight, p->SubtreeHeight());
    }
    iNewSize += pTemplate->m_lstImages.size() + pTemplate->m_lstTexts.size() + pTemplate->m_lstWidgets.size();
    // SubtreeSize() counts this container, which stays, hence the minus one.
    const int iOldSize = SubtreeSize() - 1;
    CContainerData* pRoot = Root();
    // At depth 2, template children of height 2 would reach depth 4.
    if (Depth() + iNewHeight > ThemeFileLimits::MaxContainerDepth) {
        pRoot->m_strRefusedLimit = QStringLiteral("MaxContainerDepth");
        return false;
    }
    // The old children give their places back: with 100 counted, 10 old and 30 new, 120 must fit.
    if (pRoot->m_iElementCount - iOldSize + iNewSize > ThemeFileLimits::MaxLayoutElements) {
        pRoot->m_strRefusedLimit = QStringLiteral("MaxLayoutElements");
        return false;
    }

    // Merges the parameters first, because the copies receive them from this container further
    // down.
    CBaseData::CreateCopyOf(pTemplate);

    // The copies are made before the old children go: the template may be
    // one of them or lie below them.
    QList<CPixmapData*> lstImages;
    QList<CTextData*> lstTexts;
    QList<CWidgetData*> lstWidgets;
    QList<CContainerData*> lstContainers;
    for (const CPixmapData* p : pTemplate->m_lstImages)
        lstImages.append(new CPixmapData(this, *p));
    for (const CTextData* p : pTemplate->m_lstTexts)
        lstTexts.append(new CTextData(this, *p));
    for (const CWidgetData* p : pTemplate->m_lstWidgets)
        lstWidgets.append(new CWidgetData(this, *p));
    for (const CContainerData* p : pTemplate->m_lstContainers) {
        auto* pCopy = new CContainerData(this, *p);
        lstContainers.append(pCopy);
        pCopy->CreateContainers();
    }

    // The template may be gone after this, so pTemplate must not be read any more.
    DeleteChildren();
    pRoot->m_iElementCount += iNewSize - iOldSize;
    for (CPixmapData* p : lstImages) {
        // Fills parameters the template left empty: a part "box[n]" with an empty n becomes
        // "box.3" in a container with n=3.
        p->SetAliasParams(m_hshAliasParams);
        m_lstImages.append(p);
    }
    for (CTextData* p : lstTexts) {
        p->SetAliasParams(m_hshAliasParams);
        m_lstTexts.append(p);
    }
    for (CWidgetData* p : lstWidgets) {
        p->SetAliasParams(m_hshAliasParams);
        m_lstWidgets.append(p);
    }
    for (CContainerData* p : lstContainers) {
        p->SetAliasParams(m_hshAliasParams);
        m_lstContainers.append(p);
    }
    return true;
}

void CContainerData::SetAliasParams(const QHash<QString, QString>& hshParams)
{
    // The children's names may change below, which would leave the index with old ones.
    m_bIndexValid = false;
    CBaseData::SetAliasParams(hshParams);
    // The children get the merged map, not the one passed in, so this container's own values take
    // precedence for them.
    for (CPixmapData* p : qAsConst(m_lstImages))
        p->SetAliasParams(m_hshAliasParams);
    for (CTextData* p : qAsConst(m_lstTexts))
        p->SetAliasParams(m_hshAliasParams);
    for (CWidgetData* p : qAsConst(m_lstWidgets))
        p->SetAliasParams(m_hshAliasParams);
    for (CContainerData* p : qAsConst(m_lstContainers))
        p->SetAliasParams(m_hshAliasParams);
}

void CContainerData::CreateContainers()
{
    if (m_bContainersCreated)
        return;
    // Goes down the whole subtree, so the parameters are filled in before the nested containers
    // are created.
    SetAliasParams(m_hshAliasParams);
    // A nameless container below the root stays unmarked, so a later call tries again once it has
    // a name.
    if (m_pParentContainer && m_strAlias.isEmpty())
        return;
    for (CContainerData* p : qAsConst(m_lstContainers))
        p->CreateContainers();
    m_bContainersCreated = true;
}

// Enters this container, its own elements and then the nested containers. The first holder of a
// name keeps it, so elements further out win over deeper ones of the same subtree. The map borrows
// the pointers; deleting children or copying a template over them makes its entries invalid.
// Without pDuplicates nothing is reported.
void CContainerData::CreateAliasMap(QHash<QString, CBaseData*>* pMap, QStringList* pDuplicates)
{
    if (!pMap)
        return;
    auto enter = [pMap](CBaseData* p) {
        const QString strName = p->GetAliasReplaced();
        if (!pMap->contains(strName))
            pMap->insert(strName, p);
    };
    if (!m_strAlias.isEmpty()) {
        // A second container of a name gets none of its elements placed
        // where the layout meant them. Parts of templates (the plain and the
        // mirrored seat, the button looks) share names until their copies
        // fill the parameters in; only the copies are placed.
        const QString strName = GetAliasReplaced();
        // Has to run before enter(), or the container would find itself. Each name is reported
        // once.
        if (pDuplicates && pMap->contains(strName) && !pDuplicates->contains(strName) && !HasEmptyAliasParam())
            pDuplicates->append(strName);
        enter(this);
    }
    for (CPixmapData* p : qAsConst(m_lstImages))
        enter(p);
    for (CTextData* p : qAsConst(m_lstTexts))
        enter(p);
    for (CWidgetData* p : qAsConst(m_lstWidgets))
        enter(p);
    for (CContainerData* p : qAsConst(m_lstContainers))
        p->CreateAliasMap(pMap, pDuplicates);
}

bool CContainerData::operator==(const CContainerData& other) const
{
    // Only the shared attributes count; the children are not compared.
    return CBaseData::operator==(other);
}
