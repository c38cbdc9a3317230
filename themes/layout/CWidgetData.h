#pragma once

#include "CBaseData.h"

// "widget": place, style sheet and scaling of a widget embedded in a scene.
class LUMETH_EXPORT CWidgetData : public CBaseData
{
public:
    explicit CWidgetData(CContainerData* pParent);
    CWidgetData(CContainerData* pParent, const CWidgetData& source);
    ~CWidgetData() override;

    using CBaseData::operator==;
    virtual bool operator==(const CWidgetData& other) const;
    using CBaseData::CreateCopyOf;
    bool CreateCopyOf(const CWidgetData* pTemplate);

    // A style-sheet file beside the layout, or the style-sheet text itself.
    // A file is read once, on the document's budget, and its text kept for
    // the life of the element (a rebuilt document has new elements).
    QString GetStyleSheet() const;
    bool ShouldScaleContent() const;

protected:
    bool ReadCustomHead(QDomElement* pElement) override;
    bool ReadCustomElements(QDomElement* pElement) override;
    bool CheckTag(const QString& strTag) override;

private:
    QString m_strStyleSheet;
    bool m_bStyleSheetSet = false;
    mutable bool m_bStyleSheetCached = false;
    mutable QString m_strStyleSheetText;
    bool m_bScaleContentSet = false;
    bool m_bScaleContent = false;
};
