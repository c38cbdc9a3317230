#pragma once

#include "CBaseData.h"

#include <QList>

class CPixmapData;
class CTextData;
class CWidgetData;

// "container": groups elements placed relative to it and serves as a
// template that later containers copy by name. The root of a layout
// document is a container without parent and alias.
class LUMETH_EXPORT CContainerData : public CBaseData
{
public:
    // Layout files are outside input: nesting and size of the element tree
    // are bounded so that no file can exhaust the stack or the memory.
    static constexpr int MaxDepth = 64;
    static constexpr int MaxElements = 100000;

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
    void CreateAliasMap(QHash<QString, CBaseData*>* pMap);

    const QList<CPixmapData*>& GetImages() const { return m_lstImages; }
    const QList<CTextData*>& GetTexts() const { return m_lstTexts; }
    const QList<CWidgetData*>& GetWidgets() const { return m_lstWidgets; }
    const QList<CContainerData*>& GetContainers() const { return m_lstContainers; }

    bool ReadCustomHead(QDomElement* pElement) override;
    bool ReadCustomElements(QDomElement* pElement) override;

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
    // Kept by the root only: elements in the whole tree.
    int m_iElementCount = 0;
    // Resolved name -> first child of that name, per kind: reading a child
    // looks its name up among all children read before.
    mutable bool m_bIndexValid = false;
    mutable QHash<QString, CPixmapData*> m_hshImageIndex;
    mutable QHash<QString, CTextData*> m_hshTextIndex;
    mutable QHash<QString, CWidgetData*> m_hshWidgetIndex;
    mutable QHash<QString, CContainerData*> m_hshContainerIndex;
};
