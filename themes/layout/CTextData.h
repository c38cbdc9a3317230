/*
 * Declares the text style element: attributes are stored in raw form with a mark for "not given",
 * and QFont and QColor objects are built anew on each call of the getters.
 */
#pragma once

#include "CBaseData.h"

#include <QColor>
#include <QFont>

// "txt": the look of a text item whose text the application supplies.
class LUMETH_EXPORT CTextData : public CBaseData
{
public:
    explicit CTextData(CContainerData* pParent);
    CTextData(CContainerData* pParent, const CTextData& source);
    ~CTextData() override;

    using CBaseData::operator==;
    virtual bool operator==(const CTextData& other) const;
    using CBaseData::CreateCopyOf;
    // Fills only values that are still unset, so it has to run after the element's own attributes
    // were read.
    bool CreateCopyOf(const CTextData* pTemplate);

    QFont GetFont() const;
    QColor GetColor() const;
    QColor GetOutlineColor() const;
    Qt::TextElideMode GetElideMode() const;

protected:
    bool ReadCustomHead(QDomElement* pElement) override;
    bool ReadCustomElements(QDomElement* pElement) override;
    bool CheckTag(const QString& strTag) override;

private:
    // -1 stands for "not given"; a stated colour has all three components in 0 to 255.
    int m_iOutlineRed = -1;
    int m_iOutlineGreen = -1;
    int m_iOutlineBlue = -1;
    int m_iRed = -1;
    int m_iGreen = -1;
    int m_iBlue = -1;
    QString m_strFontFamily;
    // At most one of the two sizes is above -1, since reading sets one and resets the other.
    int m_iPixelSize = -1;
    int m_iPointSize = -1;
    bool m_bStyleSet = false;
    bool m_bItalic = false;
    bool m_bDecorationSet = false;
    bool m_bUnderline = false;
    bool m_bOverline = false;
    bool m_bWeightSet = false;
    int m_iWeight = QFont::Normal;
    bool m_bKerningSet = false;
    bool m_bKerning = true;
    bool m_bLetterSpacingSet = false;
    // A factor, 1.0 being the normal spacing; it has no effect while the flag above is false.
    double m_dLetterSpacing = 0.0;
    bool m_bElideModeSet = false;
    Qt::TextElideMode m_eElideMode = Qt::ElideRight;
};
