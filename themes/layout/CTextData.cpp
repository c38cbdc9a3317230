/*
 * Turns the attributes of a "txt" element into a font, colours and an elide mode. ReadCustomHead
 * stores only what the element states; the rest keeps an unset mark, which is -1 for colours and
 * sizes, an empty string for the family and a false flag for the others. CreateCopyOf fills these
 * gaps from a template, and the getters supply defaults for what is still unset. A new attribute
 * therefore needs its mark handled in reading, copying, comparing and the getter.
 */
#include "CTextData.h"

#include <QDomElement>

CTextData::CTextData(CContainerData* pParent) : CBaseData(pParent) {}

// The copied parent is that of the source and has to be replaced by the new one.
CTextData::CTextData(CContainerData* pParent, const CTextData& source) : CTextData(source)
{
    m_pParentContainer = pParent;
}

CTextData::~CTextData() = default;

bool CTextData::CheckTag(const QString& strTag)
{
    return strTag == QLatin1String("txt");
}

bool CTextData::ReadCustomElements(QDomElement*)
{
    return true;
}

// Returns false at the first unreadable colour, letter spacing or font size; attributes read
// before it stay stored. Words unknown to the other attributes fall back to a default instead.
bool CTextData::ReadCustomHead(QDomElement* pElement)
{
    const QDomElement& element = *pElement;
    // Colours are hexadecimal only: a "#" is put in front of what is written.
    auto readColor = [&element](const QString& strName, QColor& color) {
        QString strValue = element.attribute(strName);
        // "ff0000" and "#ff0000" give the same red, while a colour name such as "blue" becomes
        // "#blue" and is invalid.
        if (!strValue.startsWith(QLatin1Char('#')))
            strValue.prepend(QLatin1Char('#'));
        color.setNamedColor(strValue);
        return color.isValid();
    };

    if (element.hasAttribute(QStringLiteral("color"))) {
        QColor color;
        if (!readColor(QStringLiteral("color"), color))
            return false;
        // Only the three components are kept, so an alpha part is dropped: "#80ff0000" comes back
        // from GetColor as opaque red.
        m_iRed = color.red();
        m_iGreen = color.green();
        m_iBlue = color.blue();
    }
    if (element.hasAttribute(QStringLiteral("outline-color"))) {
        QColor color;
        // Unlike the text colour, an unreadable outline colour does not refuse the element; the
        // outline just stays as it was.
        if (readColor(QStringLiteral("outline-color"), color)) {
            m_iOutlineRed = color.red();
            m_iOutlineGreen = color.green();
            m_iOutlineBlue = color.blue();
        }
    }
    if (element.hasAttribute(QStringLiteral("font-family")))
        m_strFontFamily = element.attribute(QStringLiteral("font-family"));
    if (element.hasAttribute(QStringLiteral("font-style"))) {
        // Any value without "italic" means upright, but still counts as set and so overrides an
        // italic template.
        m_bItalic = element.attribute(QStringLiteral("font-style")).toLower().contains(QLatin1String("italic"));
        m_bStyleSet = true;
    }
    if (element.hasAttribute(QStringLiteral("text-decoration"))) {
        const QString strValue = element.attribute(QStringLiteral("text-decoration")).toLower();
        // Both lines may be given in one value; a value with neither, such as "none", switches off
        // what a template would bring.
        m_bUnderline = strValue.contains(QLatin1String("underline"));
        m_bOverline = strValue.contains(QLatin1String("overline"));
        m_bDecorationSet = true;
    }
    if (element.hasAttribute(QStringLiteral("font-weight"))) {
        const QString strValue = element.attribute(QStringLiteral("font-weight")).toLower();
        // Only these words are known: anything else, a number like "700" included, gives the
        // normal weight.
        if (strValue == QLatin1String("lighter"))
            m_iWeight = QFont::Light;
        else if (strValue == QLatin1String("demibold"))
            m_iWeight = QFont::DemiBold;
        else if (strValue == QLatin1String("bold"))
            m_iWeight = QFont::Bold;
        else if (strValue == QLatin1String("bolder"))
            m_iWeight = QFont::Black;
        else
            m_iWeight = QFont::Normal;
        m_bWeightSet = true;
    }
    if (element.hasAttribute(QStringLiteral("letter-spacing"))) {
        bool bOk = false;
        // A factor of the normal spacing, not a length: GetFont turns 1.5 into 150 percent.
        const double dSpacing = element.attribute(QStringLiteral("letter-spacing")).toDouble(&bOk);
        if (!bOk)
            return false;
        m_dLetterSpacing = dSpacing;
        m_bLetterSpacingSet = true;
    }
    if (element.hasAttribute(QStringLiteral("elidemode"))) {
        const QString strValue = element.attribute(QStringLiteral("elidemode")).toLower();
        // An unknown word turns eliding off, whereas a missing attribute lets GetElideMode answer
        // ElideRight.
        if (strValue == QLatin1String("center") || strValue == QLatin1String("centre") ||
            strValue == QLatin1String("middle"))
            m_eElideMode = Qt::ElideMiddle;
        else if (strValue == QLatin1String("left"))
            m_eElideMode = Qt::ElideLeft;
        else if (strValue == QLatin1String("right"))
            m_eElideMode = Qt::ElideRight;
        else
            m_eElideMode = Qt::ElideNone;
        m_bElideModeSet = true;
    }
    if (element.hasAttribute(QStringLiteral("kerning"))) {
        m_bKerning = IsYes(element.attribute(QStringLiteral("kerning")));
        m_bKerningSet = true;
    }
    if (element.hasAttribute(QStringLiteral("font-size"))) {
        QString strValue = element.attribute(QStringLiteral("font-size")).toLower().trimmed();
        // The unit has to be noted before it is stripped: "12pt" gives point size 12 and pixel
        // size -1, while "12px", "12em" and plain "12" give pixel size 12 and point size -1. A
        // fraction such as "1.5em" fails in toInt and refuses the element.
        const bool bPoints = strValue.contains(QLatin1String("pt"));
        strValue.remove(QLatin1String("pt")).remove(QLatin1String("px")).remove(QLatin1String("em"));
        bool bOk = false;
        const int iSize = strValue.toInt(&bOk, 10);
        if (!bOk)
            return false;
        m_iPixelSize = bPoints ? -1 : iSize;
        m_iPointSize = bPoints ? iSize : -1;
    }
    return true;
}

// Starts from the application's default font and changes only what the element or its template
// set.
QFont CTextData::GetFont() const
{
    QFont font;
    if (!m_strFontFamily.isEmpty())
        font.setFamily(m_strFontFamily);
    // Qt refuses a size of 0 with a warning and keeps its own.
    if (m_iPixelSize > 0)
        font.setPixelSize(m_iPixelSize);
    if (m_iPointSize > 0)
        font.setPointSize(m_iPointSize);
    if (m_bStyleSet)
        font.setStyle(m_bItalic ? QFont::StyleItalic : QFont::StyleNormal);
    if (m_bDecorationSet) {
        font.setUnderline(m_bUnderline);
        font.setOverline(m_bOverline);
    }
    if (m_bWeightSet)
        font.setWeight(m_iWeight);
    if (m_bKerningSet)
        font.setKerning(m_bKerning);
    if (m_bLetterSpacingSet)
        font.setLetterSpacing(QFont::PercentageSpacing, m_dLetterSpacing * 100.0);
    return font;
}

// Reading sets the three components together, so one below zero means that no colour was given.
QColor CTextData::GetColor() const
{
    if (m_iRed >= 0 && m_iGreen >= 0 && m_iBlue >= 0)
        return QColor(m_iRed, m_iGreen, m_iBlue);
    return QColor(Qt::black);
}

QColor CTextData::GetOutlineColor() const
{
    if (m_iOutlineRed >= 0 && m_iOutlineGreen >= 0 && m_iOutlineBlue >= 0)
        return QColor(m_iOutlineRed, m_iOutlineGreen, m_iOutlineBlue);
    // The invalid colour lets a caller tell "no outline" from a black one.
    return QColor();
}

Qt::TextElideMode CTextData::GetElideMode() const
{
    return m_bElideModeSet ? m_eElideMode : Qt::ElideRight;
}

// Fills gaps only, so what the element states itself wins over the template. Nothing is taken over
// when the base class refuses the template.
bool CTextData::CreateCopyOf(const CTextData* pTemplate)
{
    if (!CBaseData::CreateCopyOf(pTemplate))
        return false;
    const CTextData& t = *pTemplate;
    // A component that the template lacks too is copied as -1 and so stays unset.
    auto fillComponent = [](int& iOwn, int iTemplate) {
        if (iOwn < 0)
            iOwn = iTemplate;
    };
    fillComponent(m_iRed, t.m_iRed);
    fillComponent(m_iGreen, t.m_iGreen);
    fillComponent(m_iBlue, t.m_iBlue);
    fillComponent(m_iOutlineRed, t.m_iOutlineRed);
    fillComponent(m_iOutlineGreen, t.m_iOutlineGreen);
    fillComponent(m_iOutlineBlue, t.m_iOutlineBlue);
    // The two sizes move as a pair. Filled one by one, an own 12px with a 10pt template would hold
    // both, and GetFont, which sets the point size last, would use 10pt. An own size of 0 counts
    // as set and blocks the template's, though GetFont then keeps the default size.
    if (m_iPixelSize < 0 && m_iPointSize < 0) {
        m_iPixelSize = t.m_iPixelSize;
        m_iPointSize = t.m_iPointSize;
    }
    if (m_strFontFamily.isEmpty())
        m_strFontFamily = t.m_strFontFamily;
    // Here and below the flag is copied with its value, so the inherited value passes on when this
    // element serves as a template itself.
    if (!m_bStyleSet) {
        m_bStyleSet = t.m_bStyleSet;
        m_bItalic = t.m_bItalic;
    }
    if (!m_bDecorationSet) {
        m_bDecorationSet = t.m_bDecorationSet;
        m_bUnderline = t.m_bUnderline;
        m_bOverline = t.m_bOverline;
    }
    if (!m_bWeightSet) {
        m_bWeightSet = t.m_bWeightSet;
        m_iWeight = t.m_iWeight;
    }
    if (!m_bKerningSet) {
        m_bKerningSet = t.m_bKerningSet;
        m_bKerning = t.m_bKerning;
    }
    if (!m_bLetterSpacingSet) {
        m_bLetterSpacingSet = t.m_bLetterSpacingSet;
        m_dLetterSpacing = t.m_dLetterSpacing;
    }
    if (!m_bElideModeSet) {
        m_bElideModeSet = t.m_bElideModeSet;
        m_eElideMode = t.m_eElideMode;
    }
    return true;
}

// Compares what was stated, not how it looks: an explicit normal weight differs from an unset one
// because the flags differ.
bool CTextData::operator==(const CTextData& other) const
{
    return CBaseData::operator==(other) && m_iOutlineRed == other.m_iOutlineRed &&
           m_iOutlineGreen == other.m_iOutlineGreen && m_iOutlineBlue == other.m_iOutlineBlue &&
           m_iRed == other.m_iRed && m_iGreen == other.m_iGreen && m_iBlue == other.m_iBlue &&
           m_strFontFamily == other.m_strFontFamily && m_iPixelSize == other.m_iPixelSize &&
           m_iPointSize == other.m_iPointSize && m_bStyleSet == other.m_bStyleSet && m_bItalic == other.m_bItalic &&
           m_bDecorationSet == other.m_bDecorationSet && m_bUnderline == other.m_bUnderline &&
           m_bOverline == other.m_bOverline && m_bWeightSet == other.m_bWeightSet && m_iWeight == other.m_iWeight &&
           m_bKerningSet == other.m_bKerningSet && m_bKerning == other.m_bKerning &&
           m_bLetterSpacingSet == other.m_bLetterSpacingSet && m_dLetterSpacing == other.m_dLetterSpacing &&
           m_bElideModeSet == other.m_bElideModeSet && m_eElideMode == other.m_eElideMode;
}
