/*
 * Declares the element that holds image and mask names as written in the layout, resolved to paths
 * only when asked for.
 */
#pragma once

#include "CBaseData.h"

// "pix": an image file with an optional mask.
class LUMETH_EXPORT CPixmapData : public CBaseData
{
public:
    explicit CPixmapData(CContainerData* pParent);
    CPixmapData(CContainerData* pParent, const CPixmapData& source);
    ~CPixmapData() override;

    // Looks at the file system, so the answer can change between calls.
    bool IsValid() override;
    using CBaseData::operator==;
    virtual bool operator==(const CPixmapData& other) const;
    using CBaseData::CreateCopyOf;
    bool CreateCopyOf(const CPixmapData* pTemplate);

    QString GetPixmapPath() const;
    QString GetPixmapMaskPath() const;

protected:
    bool ReadCustomHead(QDomElement* pElement) override;
    bool ReadCustomElements(QDomElement* pElement) override;
    bool CheckTag(const QString& strTag) override;

private:
    QString ResolvePath(const QString& strPath) const;

    // Tells an absent attribute from an empty one; only an absent one is filled from a template.
    bool m_bSourceSet = false;
    QString m_strSource;
    bool m_bMaskSet = false;
    QString m_strMask;
};
