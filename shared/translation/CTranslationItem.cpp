#include "CTranslationItem.h"

#include "CTranslation.h"
#include "Singleton.h"

#include <QVarLengthArray>

#include <utility>

namespace {
// Items change while windows go at shutdown: a catalogue released then
// stays released and is not asked for again; the text keeps what it had.
CTranslation* TranslationCatalogue()
{
    return CTranslation::IsExisting() || !Singletons::IsShuttingDown() ? CTranslation::GetInstance() : nullptr;
}
} // namespace

CTranslationItem::CTranslationItem() = default;

CTranslationItem::CTranslationItem(const CTranslationItem& other) = default;

CTranslationItem::~CTranslationItem() = default;

CTranslationItem& CTranslationItem::operator=(const CTranslationItem& other)
{
    if (this != &other) {
        m_hPlaceholderValues = other.m_hPlaceholderValues;
        m_hPlaceholderItems = other.m_hPlaceholderItems;
        m_OutsideNames = other.m_OutsideNames;
        m_strTranslationKey = other.m_strTranslationKey;
        m_strTranslationArea = other.m_strTranslationArea;
        m_strText = other.m_strText;
        m_bLookUpDue = other.m_bLookUpDue;
        m_iLookUpLanguage = other.m_iLookUpLanguage;
        m_strTranslatedText = other.m_strTranslatedText;
        m_bBuildDue = other.m_bBuildDue;
        m_uTranslatedAt = other.m_uTranslatedAt;
    }
    // The copied text was built from what came with it, unless a value
    // changed behind its reference since (a fixed text has none).
    if (m_uTranslatedAt != 0 || (m_hPlaceholderValues.isEmpty() && m_hPlaceholderItems.isEmpty()))
        TranslationChanged();
    else
        ReplacePlaceholders();
    return *this;
}

void CTranslationItem::SetItem(const CTranslationItem& other)
{
    *this = other;
}

bool CTranslationItem::SetTranslationKey(const QString& key, const QString& area)
{
    if (key == m_strTranslationKey && area == m_strTranslationArea)
        return false;
    // The old key's text, due and not read yet, stays the raw text of an
    // item whose key is taken away.
    if (m_bLookUpDue)
        LookUp();
    m_strTranslationKey = key;
    m_strTranslationArea = area;
    ReTranslate();
    return true;
}

bool CTranslationItem::SetText(const QString& text)
{
    m_strText = text;
    m_bLookUpDue = false;
    m_strTranslationKey.clear();
    m_strTranslationArea.clear();
    ReplacePlaceholders();
    return true;
}

namespace {
// Windows set every value again on each refresh, most of them as they were.
// The text is built from the values' texts alone: one that reads as before,
// set the same way, leaves it as it is.
bool SameValue(const QHash<QString, QVariant>& values, const QHash<QString, CTranslationItem>& items,
               const QSet<QString>& outsideNames, quint32 translatedAt, const QString& name, const QVariant& value,
               bool outside)
{
    if (translatedAt == 0 || translatedAt != CTranslation::Generation())
        return false;
    const auto it = values.constFind(name);
    return it != values.constEnd() && !items.contains(name) && outsideNames.contains(name) == outside &&
           it->toString() == value.toString();
}
} // namespace

bool CTranslationItem::SetPlaceholder(const QString& name, const QVariant& value)
{
    if (name.isEmpty())
        return false;
    const bool same = SameValue(m_hPlaceholderValues, m_hPlaceholderItems, m_OutsideNames, m_uTranslatedAt, name,
                                value, false);
    m_hPlaceholderValues.insert(name, value);
    if (same) {
        // The listeners still hear of it, as of any set.
        TranslationChanged();
        return true;
    }
    m_hPlaceholderItems.remove(name);
    m_OutsideNames.remove(name);
    Refresh();
    return true;
}

bool CTranslationItem::SetOutsidePlaceholder(const QString& name, const QVariant& value)
{
    if (name.isEmpty())
        return false;
    const bool same = SameValue(m_hPlaceholderValues, m_hPlaceholderItems, m_OutsideNames, m_uTranslatedAt, name,
                                value, true);
    m_hPlaceholderValues.insert(name, value);
    if (same) {
        TranslationChanged();
        return true;
    }
    m_hPlaceholderItems.remove(name);
    m_OutsideNames.insert(name);
    Refresh();
    return true;
}

bool CTranslationItem::SetOutsidePlaceholder(const QString& name, const CTranslationItem& item)
{
    if (!SetPlaceholder(name, item))
        return false;
    m_OutsideNames.insert(name);
    return true;
}

bool CTranslationItem::SetOutsidePlaceholder(const QString& name, const QString& key, const QString& area)
{
    CTranslationItem item;
    item.SetTranslationKey(key, area);
    return SetOutsidePlaceholder(name, item);
}

bool CTranslationItem::SetPlaceholder(const QString& name, const CTranslationItem& item)
{
    if (name.isEmpty())
        return false;
    // Copied before the hash changes: the item may be this one (or hold it),
    // and assigning it into its own hash would nest it in itself for ever.
    const CTranslationItem copy(item);
    // A nested text as it was leaves this one as it is too.
    const quint32 generation = CTranslation::Generation();
    const auto old = m_hPlaceholderItems.constFind(name);
    const bool same = m_uTranslatedAt != 0 && m_uTranslatedAt == generation && copy.m_uTranslatedAt == generation &&
                      old != m_hPlaceholderItems.constEnd() && !m_hPlaceholderValues.contains(name) &&
                      !m_OutsideNames.contains(name) && old->GetTranslatedText() == copy.GetTranslatedText();
    CTranslationItem& nested = m_hPlaceholderItems.insert(name, copy).value();
    if (same) {
        TranslationChanged();
        return true;
    }
    m_hPlaceholderValues.remove(name);
    m_OutsideNames.remove(name);
    if (nested.m_uTranslatedAt != CTranslation::Generation())
        nested.ReTranslate();
    Refresh();
    return true;
}

bool CTranslationItem::SetPlaceholder(const QString& name, const QString& key, const QString& area)
{
    if (name.isEmpty())
        return false;
    CTranslationItem item;
    item.SetTranslationKey(key, area);
    return SetPlaceholder(name, item);
}

QVariant& CTranslationItem::GetPlaceholder(const QString& name)
{
    // The value may change through the reference: the next set builds the
    // text again whatever it holds, and so does the next read.
    m_uTranslatedAt = 0;
    m_bBuildDue = true;
    return m_hPlaceholderValues[name];
}

void CTranslationItem::Refresh()
{
    if (m_uTranslatedAt == CTranslation::Generation())
        ReplacePlaceholders();
    else
        ReTranslate();
}

void CTranslationItem::ReTranslate()
{
    // Read first: a change while looking up leaves this item to do again.
    m_uTranslatedAt = CTranslation::Generation();
    for (auto it = m_hPlaceholderItems.begin(); it != m_hPlaceholderItems.end(); ++it)
        it.value().ReTranslate();
    if (!m_strTranslationKey.isEmpty()) {
        const CTranslation* pTranslation = TranslationCatalogue();
        m_iLookUpLanguage = pTranslation ? pTranslation->GetCurrentLanguageID() : -1;
        m_bLookUpDue = true;
    }
    // The raw text keeps its line breaks: turning them into "<br/>" here
    // would show the markup literally in every copy shown as plain text.
    // GetRichText() gives the markup form.
    ReplacePlaceholders();
}

void CTranslationItem::Clear()
{
    m_hPlaceholderValues.clear();
    m_hPlaceholderItems.clear();
    m_OutsideNames.clear();
    m_strText.clear();
    m_bLookUpDue = false;
    m_strTranslatedText.clear();
    m_bBuildDue = false;
    m_strTranslationArea.clear();
    m_strTranslationKey.clear();
    m_uTranslatedAt = 0;
}

void CTranslationItem::ReplacePlaceholders()
{
    m_bBuildDue = true;
    TranslationChanged();
}

void CTranslationItem::LookUp() const
{
    m_bLookUpDue = false;
    if (CTranslation* pTranslation = TranslationCatalogue())
        m_strText = pTranslation->GetTranslatedString(m_strTranslationKey, m_strTranslationArea, m_iLookUpLanguage);
}

const QString& CTranslationItem::GetText() const
{
    if (m_bLookUpDue)
        LookUp();
    return m_strText;
}

const QString& CTranslationItem::GetTranslatedText() const
{
    if (m_bLookUpDue)
        LookUp();
    if (m_bBuildDue) {
        m_strTranslatedText = Build(false);
        m_bBuildDue = false;
    }
    return m_strTranslatedText;
}

QString CTranslationItem::GetRichText() const
{
    if (m_bLookUpDue)
        LookUp();
    return Build(true);
}

void CTranslationItem::TranslationChanged() {}

// One pass over the raw text: each placeholder found is replaced by its
// value, and a value is never searched again, so a nickname such as "#money#"
// stays what it is.
QString CTranslationItem::Build(bool bRich) const
{
    // Nothing to fill yet: a text made placeholders first and its raw text
    // last builds once.
    if (m_strText.isEmpty())
        return m_strText;
    struct SName
    {
        const QString* pName;
        QString strValue;
    };
    // Every placeholder change builds the text again, and a window's refresh
    // builds dozens: the names stay on the stack (texts have a handful), and
    // the text between placeholders is copied in runs.
    QVarLengthArray<SName, 8> lNames;
    for (auto it = m_hPlaceholderValues.constBegin(); it != m_hPlaceholderValues.constEnd(); ++it) {
        if (it.key().isEmpty())
            continue;
        QString strValue = it.value().toString();
        if (bRich && m_OutsideNames.contains(it.key()))
            strValue = strValue.toHtmlEscaped();
        lNames.append({&it.key(), strValue});
    }
    for (auto it = m_hPlaceholderItems.constBegin(); it != m_hPlaceholderItems.constEnd(); ++it) {
        if (it.key().isEmpty() || m_hPlaceholderValues.contains(it.key()))
            continue;
        QString strValue;
        if (!bRich)
            strValue = it.value().GetTranslatedText();
        else if (m_OutsideNames.contains(it.key()))
            strValue = it.value().GetTranslatedText().toHtmlEscaped();
        else
            strValue = it.value().GetRichText();
        lNames.append({&it.key(), strValue});
    }
    // Longer names first, so a name that starts another one cannot cut it;
    // names of one length keep their order. An insertion sort: a few names,
    // and no buffer to allocate.
    for (int i = 1; i < lNames.size(); ++i) {
        for (int j = i; j > 0 && lNames[j - 1].pName->size() < lNames[j].pName->size(); --j)
            std::swap(lNames[j - 1], lNames[j]);
    }

    QString strResult;
    if (lNames.isEmpty()) {
        strResult = m_strText;
    } else {
        strResult.reserve(m_strText.size());
        const int iSize = m_strText.size();
        int iPos = 0;
        int iRun = 0;
        while (iPos < iSize) {
            const QChar c = m_strText.at(iPos);
            const SName* pFound = nullptr;
            for (const SName& name : lNames) {
                if (name.pName->at(0) == c &&
                    QStringRef(&m_strText, iPos, qMin(name.pName->size(), iSize - iPos)) == *name.pName) {
                    pFound = &name;
                    break;
                }
            }
            if (!pFound) {
                ++iPos;
                continue;
            }
            strResult += m_strText.midRef(iRun, iPos - iRun);
            strResult += pFound->strValue;
            iPos += pFound->pName->size();
            iRun = iPos;
        }
        strResult += m_strText.midRef(iRun);
    }

    strResult = strResult.trimmed();
    strResult.replace(QLatin1String("  "), QLatin1String(" "));
    strResult.replace(QLatin1String(" ."), QLatin1String("."));
    strResult = strResult.trimmed();
    if (bRich)
        strResult.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return strResult;
}
