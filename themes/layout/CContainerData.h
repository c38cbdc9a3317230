#pragma once

#include "CBaseData.h"

#include <QList>

#include <memory>

class CThemeFileReader;

class CPixmapData;
class CTextData;
class CWidgetData;

// "container": groups elements placed relative to it and serves as a
// template that later containers copy by name. The root of a layout
// document is a container without parent and alias. Nesting and size of the
// tree are bounded by ThemeFileLimits (MaxContainerDepth, MaxLayoutElements),
// so that no file can exhaust the stack or the memory.
class LUMETH_EXPORT CContainerData : public CBaseData
{
public:
    explicit CContainerData(CContainerData* pParent);
    CContainerData(CContainerData* pParent, const CContainerData& source);
    ~CContainerData() override;

    CContainerData(const CContainerData&) = delete;
    CContainerData& operator=(const CContainerData&) = delete;

    using CBaseData::operator==;
    virtual bool operator==(const CContainerData& other) const;
    void SetAliasParams(const QHash<QString, QString>& hshParams) override;

    CContainerData* GetContainerData(const QString& strName) const;
    CPixmapData* GetPixmapData(const QString& strName) const;
    CTextData* GetTextData(const QString& strName) const;
    CWidgetData* GetWidgetData(const QString& strName) const;
    CContainerData* FindContainer(const QString& strName) const;

    using CBaseData::CreateCopyOf;
    bool CreateCopyOf(const CContainerData* pTemplate);
    void CreateContainers();
    // The first element of a name wins; container names met again are added
    // to `pDuplicates` (when given), each once.
    void CreateAliasMap(QHash<QString, CBaseData*>* pMap, QStringList* pDuplicates = nullptr);

    const QList<CPixmapData*>& GetImages() const { return m_lstImages; }
    const QList<CTextData*>& GetTexts() const { return m_lstTexts; }
    const QList<CWidgetData*>& GetWidgets() const { return m_lstWidgets; }
    const QList<CContainerData*>& GetContainers() const { return m_lstContainers; }

    bool ReadCustomHead(QDomElement* pElement) override;
    bool ReadCustomElements(QDomElement* pElement) override;

    // The document's reader, kept by the root: the files that elements name
    // are read on the document's budget. Null outside a document.
    void SetFileReader(std::shared_ptr<CThemeFileReader> pReader) { m_pFileReader = std::move(pReader); }
    CThemeFileReader* GetFileReader();
    // The limit of ThemeFileLimits that stopped the last reading, once; empty
    // when none did. Kept by the root.
    QString TakeRefusedLimit();

protected:
    bool CheckTag(const QString& strTag) override;

private:
    void DeleteChildren();
    void EnsureIndex() const;
    void NoteRenamed(const QString& strTag, CBaseData* pChild, const QString& strOldName);
    int Depth() const;
    CContainerData* Root();
    int SubtreeSize() const;
    int SubtreeHeight() const;

    bool m_bContainersCreated = false;
    QList<CPixmapData*> m_lstImages;
    QList<CTextData*> m_lstTexts;
    QList<CWidgetData*> m_lstWidgets;
    QList<CContainerData*> m_lstContainers;
    // Kept by the root only: elements in the whole tree, the limit that
    // stopped a reading and the document's reader.
    int m_iElementCount = 0;
    QString m_strRefusedLimit;
    std::shared_ptr<CThemeFileReader> m_pFileReader;
    // Resolved name -> first child of that name, per kind: reading a child
    // looks its name up among all children read before.
    mutable bool m_bIndexValid = false;
    mutable QHash<QString, CPixmapData*> m_hshImageIndex;
    mutable QHash<QString, CTextData*> m_hshTextIndex;
    mutable QHash<QString, CWidgetData*> m_hshWidgetIndex;
    mutable QHash<QString, CContainerData*> m_hshContainerIndex;
};
