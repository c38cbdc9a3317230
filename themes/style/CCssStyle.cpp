/*
 * Parses style sheets into nested tables and answers queries from them. Append() runs
 * ProcessStyle(), which cuts the text into rules, and ProcessRule() files each under class, id,
 * type and state and derives the row formats of ListRow rules. The getters look up these tables
 * and turn what they find into text, fonts, brushes or sizes. One refused sheet empties everything
 * gathered so far.
 */
#include "CCssStyle.h"

#include <QColor>

#include <climits>

// Keys for rules without a class or an id. Decompose() stores them in place of empty text and the
// rule lookups turn an empty argument into them, so both sides must use the same constants.
const QString CCssStyle::NoClass = QStringLiteral("_NO_CLASS_");
const QString CCssStyle::NoIdSelector = QStringLiteral("_NO_ID_SELECTOR_");

namespace {

// One parsed selector. For "QPushButton.flat:hover#ok" the parts are type QPushButton, class flat,
// state ":hover" with its colon, and id ok.
struct SSelector
{
    QString strClass;
    QString strId;
    QString strType;
    QString strState;
};

// Components must be written as type, .class, :state, #id; the id runs to
// the end, so anything after it belongs to the id.
SSelector Decompose(const QString& strPiece)
{
    SSelector sel;
    QString strRest = strPiece;

    // The id is cut first, so that a colon or dot inside it is not taken for a state or class.
    int iHash = strRest.indexOf(QLatin1Char('#'));
    if (iHash >= 0 && iHash + 1 < strRest.size()) {
        sel.strId = strRest.mid(iHash + 1).trimmed();
        strRest.truncate(iHash);
    }

    // The first colon with a non-colon on each side starts the state; a
    // sub-control ("::") never does.
    for (int i = 1; i + 1 < strRest.size(); ++i) {
        // In "QScrollBar::handle:hover" both colons of the pair fail this test and the third
        // passes, which leaves the type "QScrollBar::handle" and the state ":hover".
        if (strRest.at(i) == QLatin1Char(':') && strRest.at(i - 1) != QLatin1Char(':') &&
            strRest.at(i + 1) != QLatin1Char(':')) {
            sel.strState = strRest.mid(i).trimmed();
            strRest.truncate(i);
            break;
        }
    }

    int iDot = strRest.indexOf(QLatin1Char('.'));
    if (iDot >= 0) {
        sel.strClass = strRest.mid(iDot + 1).trimmed();
        strRest.truncate(iDot);
    }
    sel.strType = strRest.trimmed();

    if (sel.strClass.isEmpty())
        sel.strClass = CCssStyle::NoClass;
    if (sel.strId.isEmpty())
        sel.strId = CCssStyle::NoIdSelector;
    return sel;
}

// Qt's weight scale for the CSS hundreds below bold.
int WeightFromCss(int iCss)
{
    if (iCss < 100)
        return iCss;
    static const int aWeights[] = {QFont::Thin,   QFont::ExtraLight, QFont::Light,
                                   QFont::Normal, QFont::Medium,     QFont::DemiBold};
    // Rounds to the nearest hundred and makes it an index: 349 gives 399 / 100 - 1 = 2 (Light),
    // 350 gives 3 (Normal). 650 and above would give 6, so the bound keeps them at DemiBold.
    int iIndex = qBound(0, (iCss + 50) / 100 - 1, 5);
    return aWeights[iIndex];
}

} // namespace

CCssStyle::CCssStyle() = default;

CCssStyle::~CCssStyle() = default;

bool CCssStyle::Init()
{
    return true;
}

void CCssStyle::CopyFrom(const CCssStyle& other)
{
    m_hshRules = other.m_hshRules;
    m_lstClassOrder = other.m_lstClassOrder;
    m_hshRowFormats = other.m_hshRowFormats;
    m_strStyleSheet = other.m_strStyleSheet;
}

bool CCssStyle::Append(const QString& strCss)
{
    // Rules enter the tables while the text is still being read, so a refusal midway leaves some
    // behind. Clear() removes these together with the rules of earlier sheets.
    if (ProcessStyle(strCss)) {
        m_strStyleSheet += QLatin1String("\n\n") + strCss;
        return true;
    }
    Clear();
    // A lone comment: Qt applies nothing from it.
    m_strStyleSheet = QStringLiteral("/**/");
    return false;
}

void CCssStyle::Clear()
{
    m_hshRules.clear();
    m_lstClassOrder.clear();
    m_hshRowFormats.clear();
}

// Cuts the sheet at its braces and hands over each finished rule. A closing brace too many, an
// unclosed block or a rule that ProcessRule() refuses fails the whole sheet; empty text passes.
bool CCssStyle::ProcessStyle(const QString& strCss)
{
    int iDepth = 0;
    int iStart = 0;
    QString strSelectors;
    const int iSize = strCss.size();
    for (int i = 0; i < iSize; ++i) {
        const QChar c = strCss.at(i);
        if (c == QLatin1Char('{')) {
            if (iDepth == 0) {
                strSelectors = strCss.mid(iStart, i - iStart).trimmed();
                iStart = i + 1;
            }
            ++iDepth;
        } else if (c == QLatin1Char('}')) {
            if (iDepth == 0)
                return false;
            if (iDepth == 1 && !ProcessRule(strSelectors, strCss.mid(iStart, i - iStart).trimmed()))
                return false;
            --iDepth;
            iStart = i + 1;
            // This makes nested blocks fail: in "a{b{c}}" the inner closing brace clears the
            // selector "a", so the outer one calls ProcessRule() with an empty selector, which it
            // refuses.
            strSelectors.clear();
        }
    }
    return iDepth == 0;
}

bool CCssStyle::ProcessRule(const QString& strSelectors, const QString& strBlock)
{
    const QHash<QString, QString> hshProperties = ParseProperties(strBlock);
    const QStringList lstPieces = strSelectors.split(QLatin1Char(','));
    for (const QString& strPiece : lstPieces) {
        // Nothing between two commas, or no selector at all, refuses the sheet; a piece of mere
        // spaces is skipped further down.
        if (strPiece.isEmpty())
            return false;
        const SSelector sel = Decompose(strPiece);
        if (sel.strType.isEmpty())
            continue;
        if (!m_lstClassOrder.contains(sel.strClass))
            m_lstClassOrder.append(sel.strClass);
        // Rules with the same four keys merge: after "a{color:red;width:1}" and "a{color:blue}"
        // the entry holds blue and the width 1.
        PropertyMap& mapEntry = m_hshRules[sel.strClass][sel.strId][sel.strType][sel.strState];
        for (auto it = hshProperties.cbegin(); it != hshProperties.cend(); ++it)
            mapEntry.insert(it.key(), it.value());

        // The format is built from this block alone, not from the merged entry, and replaces an
        // earlier one for the same id.
        if (sel.strType.toLower() == QLatin1String("listrow")) {
            SRowFormat row;
            row.format = GetTextFormat(hshProperties);
            row.font = row.format.font();
            row.foreground = row.format.foreground();
            m_hshRowFormats.insert(sel.strId, row);
        }
    }
    return true;
}

QHash<QString, QString> CCssStyle::ParseProperties(QString strBlock)
{
    QHash<QString, QString> hshResult;
    const QStringList lstPieces = strBlock.split(QLatin1Char(';'));
    for (const QString& strPiece : lstPieces) {
        if (strPiece.isEmpty())
            continue;
        QString strName;
        QString strValue;
        // Only the first colon separates, so "image: url(:/a.png)" keeps the value "url(:/a.png)".
        int iColon = strPiece.indexOf(QLatin1Char(':'));
        if (iColon < 0) {
            // A bare word is its own name and value ("bold").
            strName = strValue = strPiece.trimmed();
        } else {
            strName = strPiece.left(iColon).trimmed();
            strValue = strPiece.mid(iColon + 1).trimmed();
        }
        // Names are lowered so that lookups can ignore their case; values keep theirs. A repeated
        // name keeps its last value.
        if (!strName.isEmpty() && !strValue.isEmpty())
            hshResult.insert(strName.toLower(), strValue);
    }
    return hshResult;
}

QString CCssStyle::GetStyleSheet() const
{
    return m_strStyleSheet;
}

// Null when no rule has the class. The pointer leads into m_hshRules, so it must not be kept
// across Append() or Clear().
const CCssStyle::IdMap* CCssStyle::FindClass(const QString& strClass) const
{
    auto it = m_hshRules.constFind(strClass.isEmpty() ? NoClass : strClass);
    return it == m_hshRules.cend() ? nullptr : &it.value();
}

// Finds one entry by exact match of all four keys, with no fallback from a state to the plain
// rule. strState carries its colon, as in ":hover", and is empty for rules without a state.
const CCssStyle::PropertyMap* CCssStyle::FindEntry(const QString& strType, const QString& strState,
                                                   const QString& strId, const QString& strClass) const
{
    const IdMap* pIds = FindClass(strClass);
    if (!pIds)
        return nullptr;
    auto itId = pIds->constFind(strId.isEmpty() ? NoIdSelector : strId);
    if (itId == pIds->cend())
        return nullptr;
    auto itType = itId->constFind(strType);
    if (itType == itId->cend())
        return nullptr;
    auto itState = itType->constFind(strState);
    return itState == itType->cend() ? nullptr : &itState.value();
}

void CCssStyle::AppendProperties(QString& strOut, const PropertyMap& mapProperties)
{
    for (auto it = mapProperties.cbegin(); it != mapProperties.cend(); ++it)
        strOut += it.key() + QLatin1Char(':') + it.value() + QLatin1Char(';');
}

QString CCssStyle::GetProperty(const QString& strType, const QString& strState, const QString& strId,
                               const QString& strProperty, const QString& strClass) const
{
    const PropertyMap* pEntry = FindEntry(strType, strState, strId, strClass);
    return pEntry ? pEntry->value(strProperty.toLower()) : QString();
}

// With the selector, a known type whose state has no rule still gives braces, such as
// "QLabel:hover{}"; an unknown type gives an empty string.
QString CCssStyle::GetProperties(const QString& strType, const QString& strState, const QString& strId,
                                 bool bWithSelector, const QString& strClass) const
{
    if (strType.isEmpty())
        return QString();
    const IdMap* pIds = FindClass(strClass);
    if (!pIds)
        return QString();
    auto itId = pIds->constFind(strId.isEmpty() ? NoIdSelector : strId);
    if (itId == pIds->cend())
        return QString();
    auto itType = itId->constFind(strType);
    if (itType == itId->cend())
        return QString();

    QString strOut;
    if (bWithSelector)
        strOut += strType + strState + QLatin1Char('{');
    auto itState = itType->constFind(strState);
    if (itState != itType->cend())
        AppendProperties(strOut, itState.value());
    if (bWithSelector)
        strOut += QLatin1Char('}');
    return strOut;
}

QString CCssStyle::GetUrlPath(const QString& strType, const QString& strClass) const
{
    return ExtractPath(GetProperties(strType, QString(), QString(), true, strClass));
}

QString CCssStyle::GetUrlPath(const QString& strId, const QString& strType, const QString& strProperty,
                              const QString& strClass) const
{
    return ExtractPath(GetProperty(strType, QString(), strId, strProperty, strClass));
}

// Both "url('a.png')" and "url(a.png)" give a.png; without an opening or closing mark the result
// is empty.
QString CCssStyle::ExtractPath(const QString& strText)
{
    const int iUrl = strText.indexOf(QLatin1String("url"), 0, Qt::CaseInsensitive);
    if (iUrl < 0)
        return QString();
    static const QChar aDelimiters[] = {QLatin1Char('"'), QLatin1Char('\''), QLatin1Char('(')};
    static const QChar aClosers[] = {QLatin1Char('"'), QLatin1Char('\''), QLatin1Char(')')};
    int iOpen = -1;
    // The marks are tried by kind, not by position: a quote must win over the parenthesis before
    // it, or the path would start with the quote.
    for (QChar c : aDelimiters) {
        iOpen = strText.indexOf(c, iUrl);
        if (iOpen >= 0)
            break;
    }
    if (iOpen < 0)
        return QString();
    int iClose = -1;
    for (QChar c : aClosers) {
        iClose = strText.indexOf(c, iOpen + 1);
        if (iClose >= 0)
            break;
    }
    if (iClose < 0)
        return QString();
    return strText.mid(iOpen + 1, iClose - iOpen - 1);
}

// Joins the rules of all types and states under one id. With both flags a rule reads
// "QLabel:hover#a{color:red;}", the part order that Decompose() expects; with neither, the bare
// declarations follow each other. The class is not printed.
QString CCssStyle::GetPropertiesByIdentifier(const QString& strId, const QString& strClass, bool bWithTypeAndState,
                                             bool bWithId) const
{
    const IdMap* pIds = FindClass(strClass);
    if (!pIds)
        return QString();
    const QString strIdKey = strId.isEmpty() ? NoIdSelector : strId;
    auto itId = pIds->constFind(strIdKey);
    if (itId == pIds->cend())
        return QString();

    const bool bRealId = strIdKey != NoIdSelector;
    const bool bBraces = bWithTypeAndState || bWithId;
    QString strOut;
    for (auto itType = itId->cbegin(); itType != itId->cend(); ++itType) {
        for (auto itState = itType->cbegin(); itState != itType->cend(); ++itState) {
            if (bWithTypeAndState)
                strOut += itType.key() + itState.key();
            if (bWithId && bRealId)
                strOut += QLatin1Char('#') + strIdKey;
            if (bBraces)
                strOut += QLatin1Char('{');
            AppendProperties(strOut, itState.value());
            if (bBraces)
                strOut += QLatin1Char('}');
        }
    }
    return strOut;
}

QString CCssStyle::GetPropertiesByClass(QList<QString> lstClasses) const
{
    // Sheet order, not argument order: later classes win in Qt as they do in
    // the sheet.
    QString strOut;
    // Names are compared as stored, so rules without a class come only when the list holds NoClass
    // itself.
    for (const QString& strClass : m_lstClassOrder) {
        if (!lstClasses.contains(strClass))
            continue;
        const IdMap* pIds = FindClass(strClass);
        if (!pIds)
            continue;
        for (auto itId = pIds->cbegin(); itId != pIds->cend(); ++itId)
            strOut += GetPropertiesByIdentifier(itId.key(), strClass, true, true);
    }
    return strOut;
}

// Turns types into classes for rich text: a rule for "title" is printed as ".title{...}". Only
// rules without a class are used.
QString CCssStyle::GetHtmlCss(const QString& strId) const
{
    const IdMap* pIds = FindClass(NoClass);
    if (!pIds)
        return QString();
    auto itId = pIds->constFind(strId.isEmpty() ? NoIdSelector : strId);
    if (itId == pIds->cend())
        return QString();
    QString strOut;
    for (auto itType = itId->cbegin(); itType != itId->cend(); ++itType) {
        for (auto itState = itType->cbegin(); itState != itType->cend(); ++itState) {
            strOut += QLatin1Char('.') + itType.key() + itState.key() + QLatin1Char('{');
            AppendProperties(strOut, itState.value());
            strOut += QLatin1Char('}');
        }
    }
    return strOut;
}

QTextCharFormat CCssStyle::GetTextFormat(const QHash<QString, QString>& hshProperties)
{
    QTextCharFormat format;
    QFont font;
    // The hash has no fixed order, which does not matter here because each name sets a different
    // attribute.
    for (auto it = hshProperties.cbegin(); it != hshProperties.cend(); ++it) {
        const QString& strName = it.key();
        const QString strValue = it.value().toLower();
        if (strName == QLatin1String("color") || strName == QLatin1String("background-color")) {
            QColor color;
            color.setNamedColor(strValue);
            const QBrush brush(color, Qt::SolidPattern);
            if (strName == QLatin1String("color"))
                format.setForeground(brush);
            else
                format.setBackground(brush);
        } else if (strName == QLatin1String("font-family")) {
            font.setFamily(strValue);
        } else if (strName == QLatin1String("font-style")) {
            if (strValue == QLatin1String("italic"))
                font.setItalic(true);
        } else if (strName == QLatin1String("font-size")) {
            // Qt refuses sizes of 0 or less with a warning; an unreadable size
            // reads as 0 and so sets nothing.
            if (strValue.contains(QLatin1String("pt"))) {
                int iSize = QString(strValue).remove(QLatin1String("pt")).toInt();
                if (iSize > 0)
                    font.setPointSize(iSize);
            } else if (strValue.contains(QLatin1String("px"))) {
                int iSize = QString(strValue).remove(QLatin1String("px")).toInt();
                if (iSize > 0)
                    font.setPixelSize(iSize);
            }
        } else if (strName == QLatin1String("font-weight")) {
            if (strValue == QLatin1String("bold")) {
                font.setWeight(QFont::Bold);
            } else {
                // Words other than bold, such as "normal", and numbers of 0 or less leave the
                // default weight.
                bool bOk = false;
                int iWeight = strValue.toInt(&bOk);
                if (bOk && iWeight >= 700)
                    font.setWeight(QFont::Bold);
                else if (bOk && iWeight > 0)
                    font.setWeight(WeightFromCss(iWeight));
            }
        }
    }
    // Set after the loop, when the font has all its values, and also when no font property was
    // present.
    format.setFont(font);
    return format;
}

QTextCharFormat CCssStyle::GetTextFormat(const QString& strType, const QString& strState, const QString& strId,
                                         const QString& strClass) const
{
    const PropertyMap* pEntry = FindEntry(strType, strState, strId, strClass);
    if (!pEntry)
        return QTextCharFormat();
    QHash<QString, QString> hshProperties;
    for (auto it = pEntry->cbegin(); it != pEntry->cend(); ++it)
        hshProperties.insert(it.key(), it.value());
    return GetTextFormat(hshProperties);
}

// The id is used as given, so a ListRow rule without an id is found under NoIdSelector; an unknown
// id gives a default font.
QFont CCssStyle::GetFont(const QString& strRowId) const
{
    auto it = m_hshRowFormats.constFind(strRowId);
    return it == m_hshRowFormats.cend() ? QFont() : it->font;
}

QBrush CCssStyle::GetForeground(const QString& strRowId) const
{
    auto it = m_hshRowFormats.constFind(strRowId);
    return it == m_hshRowFormats.cend() ? QBrush() : it->foreground;
}

// Must match the selector in the sheet character for character, because the parser stores it as
// the type.
QString CCssStyle::ListRowSizeType(const QString& strListId)
{
    return QLatin1String("CListRowSize[ListId~=\"") + strListId + QLatin1String("\"]");
}

// Pairs each width with the one row height: height 20 and width "100,200" give 100x20 and 200x20.
// The list is empty when either property is missing.
QList<QSize> CCssStyle::GetListDimensions(const QString& strListId) const
{
    const QString strType = ListRowSizeType(strListId);
    const QString strHeight = GetProperty(strType, QString(), QString(), QStringLiteral("qproperty-height"));
    const QString strWidth =
        GetProperty(strType, QString(), QString(), QStringLiteral("qproperty-width")).remove(QLatin1Char('"'));
    QList<QSize> lstSizes;
    if (strHeight.isEmpty() || strWidth.isEmpty())
        return lstSizes;
    const int iHeight = strHeight.toInt();
    const QStringList lstWidths = strWidth.split(QLatin1Char(','));
    for (const QString& strPiece : lstWidths) {
        if (!strPiece.isEmpty())
            lstSizes.append(QSize(strPiece.toInt(), iHeight));
    }
    return lstSizes;
}

// Gives the minimum widths times 100, so "5,10" becomes 500 and 1000.
QList<int> CCssStyle::GetSectionMinDimensions(const QString& strListId) const
{
    const QString strMin =
        GetProperty(ListRowSizeType(strListId), QString(), QString(), QStringLiteral("qproperty-min-width"))
            .remove(QLatin1Char('"'));
    QList<int> lstMins;
    if (strMin.isEmpty())
        return lstMins;
    const QStringList lstPieces = strMin.split(QLatin1Char(','));
    // A piece of 30000000 is held to INT_MAX, while one that does not itself fit an int already
    // reads as 0.
    for (const QString& strPiece : lstPieces) {
        // Widened so that a huge number in a theme file cannot overflow.
        if (!strPiece.isEmpty())
            lstMins.append(int(qBound<qint64>(INT_MIN, qint64(strPiece.toInt()) * 100, INT_MAX)));
    }
    return lstMins;
}
