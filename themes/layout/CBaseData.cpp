/*
 * Reads and keeps the attributes that all layout elements share, and resolves an alias with
 * bracketed parameters to a plain name. Placement, alignment and effect values each have a flag
 * that tells whether they were set, so that a copy from a template fills only what the element
 * left open. ReadHead takes the attributes and then calls the subclass; ReadElements hands the
 * children to it. The resolved name is cached, so code that changes the alias or its parameters
 * must drop the cache.
 */
#include "CBaseData.h"

#include <utility>

#include "CContainerData.h"

#include <QDomElement>

namespace {

// An unknown word falls back to top and is no read error.
Qt::Alignment VerticalAlignment(const QString& strValue)
{
    const QString strLower = strValue.toLower();
    if (strLower == QLatin1String("center") || strLower == QLatin1String("centre") ||
        strLower == QLatin1String("middle"))
        return Qt::AlignVCenter;
    if (strLower == QLatin1String("bottom"))
        return Qt::AlignBottom;
    return Qt::AlignTop;
}

// Anything but the centre words and "right" gives left.
Qt::Alignment HorizontalAlignment(const QString& strValue)
{
    const QString strLower = strValue.toLower();
    if (strLower == QLatin1String("center") || strLower == QLatin1String("centre") ||
        strLower == QLatin1String("middle"))
        return Qt::AlignHCenter;
    if (strLower == QLatin1String("right"))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

// False when the attribute is present and no base-10 integer of a layout's range.
bool ReadInt(const QDomElement& element, const QString& strName, bool& bSet, int& iValue)
{
    // An absent attribute counts as success and leaves flag and value alone, so a second read of
    // the same element keeps what the first one stored.
    if (!element.hasAttribute(strName))
        return true;
    bool bOk = false;
    const int iRead = element.attribute(strName).toInt(&bOk, 10);
    // Positions and sizes are design pixels; far past any screen, x + w would
    // leave the int range.
    constexpr int MaxLayoutNumber = 1 << 20;
    // 1 << 20 is 1048576. Both ends are allowed, and two such values add up to 2097152, well
    // inside int.
    if (!bOk || iRead < -MaxLayoutNumber || iRead > MaxLayoutNumber)
        return false;
    // Written only after the checks, so a refused value leaves the pair unchanged.
    iValue = iRead;
    bSet = true;
    return true;
}

} // namespace

CBaseData::CBaseData(CContainerData* pParent) : m_pParentContainer(pParent) {}

CBaseData::CBaseData(CContainerData* pParent, const CBaseData& source) : CBaseData(source)
{
    // The delegated copy also took the source's parent, so it is replaced here. The cached name
    // may stay, as alias and parameters are the same.
    m_pParentContainer = pParent;
}

CBaseData::~CBaseData() = default;

// Fails on a null element, a tag the subclass does not accept, a bad number, a refusal by the
// subclass or an alias still empty at the end. What was read before the failure stays applied.
// Reading the same element again overwrites only the attributes present.
bool CBaseData::ReadHead(QDomElement* pElement)
{
    if (!pElement || !CheckTag(pElement->tagName()))
        return false;
    const QDomElement& element = *pElement;

    if (element.hasAttribute(QStringLiteral("alias")))
        m_strAlias = element.attribute(QStringLiteral("alias"));
    // Parsed into the existing map: a name given again gets the new value, other names stay.
    if (element.hasAttribute(QStringLiteral("aliasparam")))
        ParseAliasParams(element.attribute(QStringLiteral("aliasparam")), m_hshAliasParams);
    // Dropped before the subclass runs, because a container's copyof lookup can resolve this
    // element's own name while its parent builds an index.
    m_bResolvedNameValid = false;

    if (!ReadInt(element, QStringLiteral("x"), m_bXSet, m_iX) ||
        !ReadInt(element, QStringLiteral("y"), m_bYSet, m_iY) ||
        !ReadInt(element, QStringLiteral("w"), m_bWidthSet, m_iWidth) ||
        !ReadInt(element, QStringLiteral("h"), m_bHeightSet, m_iHeight))
        return false;
    if (element.hasAttribute(QStringLiteral("z-index"))) {
        bool bOk = false;
        // Read as a double, so 1.5 is accepted; text that is no number refuses the element.
        const double dZ = element.attribute(QStringLiteral("z-index")).toDouble(&bOk);
        if (!bOk)
            return false;
        m_dZ = dZ;
        m_bZSet = true;
    }

    // vertical-align and text-align feed GetAlignment(), while valign and halign below feed
    // GetParentAlignment().
    if (element.hasAttribute(QStringLiteral("vertical-align"))) {
        m_eVAlign = VerticalAlignment(element.attribute(QStringLiteral("vertical-align")));
        m_bVAlignSet = true;
    }
    if (element.hasAttribute(QStringLiteral("text-align"))) {
        m_eHAlign = HorizontalAlignment(element.attribute(QStringLiteral("text-align")));
        m_bHAlignSet = true;
    }
    if (element.hasAttribute(QStringLiteral("valign"))) {
        m_eParentVAlign = VerticalAlignment(element.attribute(QStringLiteral("valign")));
        m_bParentVAlignSet = true;
    }
    if (element.hasAttribute(QStringLiteral("halign"))) {
        m_eParentHAlign = HorizontalAlignment(element.attribute(QStringLiteral("halign")));
        m_bParentHAlignSet = true;
    }
    if (element.hasAttribute(QStringLiteral("showeffect"))) {
        m_strShowEffect = element.attribute(QStringLiteral("showeffect"));
        m_bShowEffectSet = true;
    }
    if (element.hasAttribute(QStringLiteral("hideeffect"))) {
        m_strHideEffect = element.attribute(QStringLiteral("hideeffect"));
        m_bHideEffectSet = true;
    }
    if (element.hasAttribute(QStringLiteral("normaleffect"))) {
        m_strNormalEffect = element.attribute(QStringLiteral("normaleffect"));
        m_bNormalEffectSet = true;
    }

    // Runs after the attributes above, so that a template copied here finds their flags set and
    // fills only the gaps.
    if (!ReadCustomHead(pElement))
        return false;
    // Checked last, since a template may have supplied the alias.
    return !m_strAlias.isEmpty();
}

bool CBaseData::ReadElements(QDomElement* pElement)
{
    return ReadCustomElements(pElement);
}

void CBaseData::ParseAliasParams(const QString& strText, QHash<QString, QString>& hshParams)
{
    const QStringList lstPairs = strText.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& strPair : lstPairs) {
        const int iEq = strPair.indexOf(QLatin1Char('='));
        // "b=" has its sign at 1 and is kept with an empty value, which marks a parameter still to
        // be filled.
        if (iEq <= 0)
            continue;
        // Only the first "=" splits: "a=b=c" stores "b=c" under a. A later pair of the same name
        // replaces the earlier one.
        hshParams.insert(strPair.left(iEq), strPair.mid(iEq + 1));
    }
}

bool CBaseData::IsYes(const QString& strValue)
{
    const QString strLower = strValue.toLower();
    return strLower == QLatin1String("true") || strLower == QLatin1String("yes") || strLower == QLatin1String("ok") ||
           strLower == QLatin1String("1") || strLower == QLatin1String("on");
}

void CBaseData::SetDirectory(const QString& strDirectory)
{
    m_strDirectory = strDirectory;
}

// Not const, as it normalises the stored numbers: an unset position and a negative size become 0.
// A negative position that was set stays.
QRect CBaseData::GetRect()
{
    if (!m_bXSet)
        m_iX = 0;
    if (!m_bYSet)
        m_iY = 0;
    if (m_iWidth < 0)
        m_iWidth = 0;
    if (m_iHeight < 0)
        m_iHeight = 0;
    return QRect(m_iX, m_iY, m_iWidth, m_iHeight);
}

Qt::Alignment CBaseData::GetAlignment() const
{
    return m_eVAlign | m_eHAlign;
}

Qt::Alignment CBaseData::GetParentAlignment() const
{
    return m_eParentVAlign | m_eParentHAlign;
}

double CBaseData::GetZValue() const
{
    return m_dZ;
}

QString CBaseData::GetAlias() const
{
    return m_strAlias;
}

// Resolves only after the flag was dropped; the cache members are mutable so that this can be
// const.
QString CBaseData::GetAliasReplaced() const
{
    if (!m_bResolvedNameValid) {
        m_strResolvedName = GetAliasReplaced(m_strAlias, m_hshAliasParams);
        m_bResolvedNameValid = true;
    }
    return m_strResolvedName;
}

bool CBaseData::HasEmptyAliasParam() const
{
    for (int iOpen = m_strAlias.indexOf(QLatin1Char('[')); iOpen >= 0;
         iOpen = m_strAlias.indexOf(QLatin1Char('['), iOpen + 1)) {
        const int iClose = m_strAlias.indexOf(QLatin1Char(']'), iOpen + 1);
        if (iClose < 0)
            break;
        // value() gives an empty string for an unknown name, so a missing parameter counts like an
        // empty one. For "box[n][s]" with n=1 alone, the second bracket returns true.
        if (m_hshAliasParams.value(m_strAlias.mid(iOpen + 1, iClose - iOpen - 1)).isEmpty())
            return true;
    }
    return false;
}

bool CBaseData::HasBracket(const QString& text)
{
    return text.contains(QLatin1Char('[')) || text.contains(QLatin1Char(']'));
}

namespace {
bool ParamsHaveBrackets(const QHash<QString, QString>& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (CBaseData::HasBracket(it.key()) || CBaseData::HasBracket(it.value()))
            return true;
    }
    return false;
}

// The placeholders filled in one pass from the left, from the first "["
// at `open`: every element's alias is resolved anew whenever one of its
// parameters changes (each seat change of a table for all its boxes'
// items), and a search and a new string per parameter were a twelfth of a
// table information's install. When every "[" closes before the next opens
// and no key or value holds a bracket (the caller's part), no placeholder
// can arise from another's replacement, and the pass gives what replacing
// key after key gives; false, with `out` undefined, when a "[" opens again
// first.
bool ReplacedInOnePass(const QString& alias, int open, const QHash<QString, QString>& params, QString& out)
{
    // The extra 16 characters only save reallocations when values are longer than their
    // placeholders.
    out.reserve(alias.size() + 16);
    int at = 0;
    while (open >= 0) {
        const int close = alias.indexOf(QLatin1Char(']'), open + 1);
        const int next = alias.indexOf(QLatin1Char('['), open + 1);
        // In "a[b[c]" the next "[" is at 3 and the "]" at 5, so the pass gives up. In "a[b"
        // neither is found, and the rest is copied as it stands.
        if (next >= 0 && (close < 0 || next < close))
            return false;
        if (close < 0)
            break;
        // With n=3, "seat[n].box" gives "seat", then ".3"; at becomes 7, and the tail ".box"
        // completes "seat.3.box".
        out += QStringView(alias).mid(at, open - at);
        // A handful of parameters: compared in place, no key made.
        const QStringView key = QStringView(alias).mid(open + 1, close - open - 1);
        auto it = params.cbegin();
        while (it != params.cend() && QStringView(it.key()) != key)
            ++it;
        // An unknown name keeps its brackets, while a known one with an empty value vanishes
        // without leaving a dot.
        if (it == params.cend()) {
            out += QStringView(alias).mid(open, close - open + 1);
        } else if (!it.value().isEmpty()) {
            out += QLatin1Char('.');
            out += it.value();
        }
        at = close + 1;
        open = next;
    }
    out += QStringView(alias).mid(at);
    return true;
}
} // namespace

QString CBaseData::GetAliasReplaced(QString strAlias, const QHash<QString, QString>& hshParams)
{
    return GetAliasReplaced(std::move(strAlias), hshParams, false);
}

QString CBaseData::GetAliasReplaced(QString strAlias, const QHash<QString, QString>& hshParams, bool bPlainParams)
{
    // Without parameters the alias comes back as it is: placeholders stay, and the dots are not
    // tidied either.
    if (hshParams.isEmpty())
        return strAlias;
    const int iOpen = strAlias.indexOf(QLatin1Char('['));
    // A separate string, so a pass that gives up halfway leaves strAlias whole for the loop below.
    QString strOnePass;
    if (iOpen < 0) {
        // Nothing to fill in.
    } else if ((bPlainParams || !ParamsHaveBrackets(hshParams)) &&
               ReplacedInOnePass(strAlias, iOpen, hshParams, strOnePass)) {
        strAlias = strOnePass;
    } else {
        // Here a replacement may itself complete a placeholder, which a key visited later fills.
        for (auto it = hshParams.cbegin(); it != hshParams.cend(); ++it) {
            const QString strPlaceholder = QLatin1Char('[') + it.key() + QLatin1Char(']');
            if (it.value().isEmpty())
                strAlias.remove(strPlaceholder);
            else
                strAlias.replace(strPlaceholder, QLatin1Char('.') + it.value());
        }
    }
    // Each value brings its own dot, so an alias that begins with a placeholder starts with one:
    // "[a]box" with a=1 gives ".1box" and then "1box".
    int iLeading = 0;
    while (iLeading < strAlias.size() && strAlias.at(iLeading) == QLatin1Char('.'))
        ++iLeading;
    if (iLeading > 0)
        strAlias.remove(0, iLeading);
    // Searched as UTF-16: a Latin-1 needle is widened at every search.
    static const QString s_strTwoDots = QStringLiteral("..");
    // A dot written before a placeholder doubles: "a.[p]" with p=1 gives "a..1" and then "a.1".
    if (QStringView(strAlias).contains(QStringView(s_strTwoDots)))
        strAlias.replace(s_strTwoDots, QStringLiteral("."));
    return strAlias;
}

QString CBaseData::GetShowEffect() const
{
    return m_strShowEffect;
}

QString CBaseData::GetHideEffect() const
{
    return m_strHideEffect;
}

QString CBaseData::GetNormalEffect() const
{
    return m_strNormalEffect;
}

// Fills gaps only: a missing name is added, an empty value is replaced, and a value already set
// wins. Own n=2 and an empty s, given n=1 and s=left, end as n=2 and s=left.
void CBaseData::SetAliasParams(const QHash<QString, QString>& hshGiven)
{
    // A container passes its own map: iterate a copy while filling ours.
    const QHash<QString, QString> hshParams = hshGiven;
    m_bResolvedNameValid = false;
    for (auto it = hshParams.cbegin(); it != hshParams.cend(); ++it) {
        auto itOwn = m_hshAliasParams.find(it.key());
        if (itOwn == m_hshAliasParams.end())
            m_hshAliasParams.insert(it.key(), it.value());
        else if (itOwn->isEmpty())
            *itOwn = it.value();
    }
}

// Fills what this element left open from the template. An element with x=10 that copies x=5, y=7
// ends with x=10, y=7.
bool CBaseData::CreateCopyOf(const CBaseData* pTemplate)
{
    if (!pTemplate)
        return false;
    // Taken over even when one is set, unlike the alias and the flagged values.
    m_strDirectory = pTemplate->m_strDirectory;
    if (m_strAlias.isEmpty())
        m_strAlias = pTemplate->m_strAlias;
    m_bResolvedNameValid = false;
    // Virtual: for a container this also drops its index and passes the parameters down to the
    // children it has at this point.
    SetAliasParams(pTemplate->m_hshAliasParams);

    // The flag is copied with the value, so what the template left unset too stays open for a
    // later copy.
    auto fill = [](bool& bSet, auto& value, bool bTemplateSet, const auto& templateValue) {
        if (!bSet) {
            bSet = bTemplateSet;
            value = templateValue;
        }
    };
    const CBaseData& t = *pTemplate;
    fill(m_bXSet, m_iX, t.m_bXSet, t.m_iX);
    fill(m_bYSet, m_iY, t.m_bYSet, t.m_iY);
    fill(m_bWidthSet, m_iWidth, t.m_bWidthSet, t.m_iWidth);
    fill(m_bHeightSet, m_iHeight, t.m_bHeightSet, t.m_iHeight);
    fill(m_bZSet, m_dZ, t.m_bZSet, t.m_dZ);
    fill(m_bShowEffectSet, m_strShowEffect, t.m_bShowEffectSet, t.m_strShowEffect);
    fill(m_bHideEffectSet, m_strHideEffect, t.m_bHideEffectSet, t.m_strHideEffect);
    fill(m_bNormalEffectSet, m_strNormalEffect, t.m_bNormalEffectSet, t.m_strNormalEffect);
    fill(m_bVAlignSet, m_eVAlign, t.m_bVAlignSet, t.m_eVAlign);
    fill(m_bHAlignSet, m_eHAlign, t.m_bHAlignSet, t.m_eHAlign);
    fill(m_bParentVAlignSet, m_eParentVAlign, t.m_bParentVAlignSet, t.m_eParentVAlign);
    fill(m_bParentHAlignSet, m_eParentHAlign, t.m_bParentHAlignSet, t.m_eParentHAlign);
    return true;
}

bool CBaseData::IsValid()
{
    return !m_strAlias.isEmpty();
}

// Parents are compared by resolved name and not by address, so elements of different trees can be
// equal; an element with a parent never equals one without. The cached name is left out, as it
// follows from alias and parameters.
bool CBaseData::operator==(const CBaseData& other) const
{
    const bool bParentsEqual = (!m_pParentContainer && !other.m_pParentContainer) ||
                               (m_pParentContainer && other.m_pParentContainer &&
                                m_pParentContainer->GetAliasReplaced() == other.m_pParentContainer->GetAliasReplaced());
    return bParentsEqual && m_strDirectory == other.m_strDirectory && m_strAlias == other.m_strAlias &&
           m_hshAliasParams == other.m_hshAliasParams && m_bXSet == other.m_bXSet && m_iX == other.m_iX &&
           m_bYSet == other.m_bYSet && m_iY == other.m_iY && m_bWidthSet == other.m_bWidthSet &&
           m_iWidth == other.m_iWidth && m_bHeightSet == other.m_bHeightSet && m_iHeight == other.m_iHeight &&
           m_bZSet == other.m_bZSet && m_dZ == other.m_dZ && m_bVAlignSet == other.m_bVAlignSet &&
           m_eVAlign == other.m_eVAlign && m_bHAlignSet == other.m_bHAlignSet && m_eHAlign == other.m_eHAlign &&
           m_bParentVAlignSet == other.m_bParentVAlignSet && m_eParentVAlign == other.m_eParentVAlign &&
           m_bParentHAlignSet == other.m_bParentHAlignSet && m_eParentHAlign == other.m_eParentHAlign &&
           m_bShowEffectSet == other.m_bShowEffectSet && m_strShowEffect == other.m_strShowEffect &&
           m_bHideEffectSet == other.m_bHideEffectSet && m_strHideEffect == other.m_strHideEffect &&
           m_bNormalEffectSet == other.m_bNormalEffectSet && m_strNormalEffect == other.m_strNormalEffect;
}
