/*
 * Turns a cell's value and icons into what is shown. GetPaintData rebuilds the text through the
 * subclass's UpdateData when it is marked stale. For icons, UpdateOutputIcon loads missing
 * pixmaps, copies the icons that have one into the shown list, rebuilds the tool tip and marks the
 * composed pixmap stale; GetIconPixmap then composes it on the next request.
 */
#include "CListItemColumnInterface.h"

#include "CCssStyle.h"
#include "CListIconCache.h"
#include "CListItemInterface.h"


CListItemColumnInterface::CListItemColumnInterface(ListSortFunction sortFunction, CListItemInterface* owner,
                                                   int alignment)
    : m_iAlignment(alignment), m_pOwner(owner), m_pSortFunction(sortFunction)
{}

CListItemColumnInterface::~CListItemColumnInterface() = default;

void CListItemColumnInterface::ReTranslate()
{
    for (SIcon& icon : m_lIcons)
        icon.toolTip.ReTranslate();
    // The shown icons are copies, and the tool tip is built from them, so they need retranslating
    // too.
    for (SIcon& icon : m_lShownIcons)
        icon.toolTip.ReTranslate();
    UpdateIconToolTip();
}

QString CListItemColumnInterface::GetPaintData()
{
    if (m_bPaintDataStale) {
        UpdateData();
        // UpdateData stores the text but leaves the flag alone, so it is cleared here.
        m_bPaintDataStale = false;
    }
    return m_strPaintData;
}

bool CListItemColumnInterface::InsertIcon(int pos, const QString& name, const QString& key, CTranslationItem toolTip)
{
    // A pos equal to the size appends. The new icon is not shown until UpdateOutputIcon runs, as
    // it does when SetIcon finds its name.
    if (pos < 0 || pos > m_lIcons.size())
        return false;
    m_lIcons.insert(pos, SIcon{name, key, QPixmap(), toolTip});
    return true;
}

bool CListItemColumnInterface::SetIcon(const QString& name, const QString& key, CTranslationItem toolTip)
{
    for (SIcon& icon : m_lIcons) {
        if (icon.strName == name) {
            // The same picture keeps its pixmap; only its tool tip may differ.
            if (icon.strKey != key) {
                icon.strKey = key;
                icon.pixmap = QPixmap();
            }
            icon.toolTip = toolTip;
            UpdateOutputIcon();
            return true;
        }
    }
    return false;
}

void CListItemColumnInterface::UpdateOutputIcon()
{
    m_lShownIcons.clear();
    for (SIcon& icon : m_lIcons) {
        // Only icons without a pixmap are looked up; with no owner there is nobody to turn the key
        // into a path, so such an icon stays hidden.
        if (icon.pixmap.isNull() && !icon.strKey.isEmpty() && m_pOwner)
            icon.pixmap = CListIconCache::Picture(m_pOwner->GetIconPath(icon.strKey));
        if (!icon.pixmap.isNull())
            m_lShownIcons.append(icon);
    }
    UpdateIconToolTip();
    m_IconPixmap = QPixmap();
    // With no icons to show, the null pixmap is already the answer.
    m_bIconPixmapStale = !m_lShownIcons.isEmpty();
}

QPixmap CListItemColumnInterface::GetIconPixmap() const
{
    if (m_bIconPixmapStale) {
        m_bIconPixmapStale = false;
        QList<QPixmap> pictures;
        pictures.reserve(m_lShownIcons.size());
        for (const SIcon& icon : m_lShownIcons)
            pictures.append(icon.pixmap);
        m_IconPixmap = CListIconCache::Composed(pictures);
    }
    return m_IconPixmap;
}

void CListItemColumnInterface::UpdateIconToolTip()
{
    m_strIconToolTip.clear();
    for (const SIcon& icon : qAsConst(m_lShownIcons)) {
        if (icon.strKey.isEmpty())
            continue;
        // Whitespace is folded first, so a blank tool tip counts as empty and adds no separator.
        const QString text = icon.toolTip.GetTranslatedText().simplified();
        if (text.isEmpty())
            continue;
        if (!m_strIconToolTip.isEmpty())
            m_strIconToolTip += QStringLiteral("<br>");
        m_strIconToolTip += text;
    }
}

void CListItemColumnInterface::UpdateCss(const QString& styleIdentifier, CCssStyle* style)
{
    m_pStyle = style;
    m_strStyleIdentifier = styleIdentifier;
    // Dropped so that UpdateOutputIcon asks the owner for each path again; a kept pixmap would
    // skip that lookup.
    for (SIcon& icon : m_lIcons)
        icon.pixmap = QPixmap();
    UpdateOutputIcon();
}

CListVariantItemColumn::CListVariantItemColumn(QVariant data, ListSortFunction sortFunction, CListItemInterface* owner,
                                               int alignment)
    : CListItemColumnInterface(sortFunction, owner, alignment), m_Data(data)
{}

void CListVariantItemColumn::SetData(QVariant data)
{
    m_Data = data;
    UpdateData();
}

void CListVariantItemColumn::UpdateData()
{
    UpdatePaintData(m_Data.toString());
}

CListTranslationItemColumn::CListTranslationItemColumn(CTranslationItem text, ListSortFunction sortFunction,
                                                       CListItemInterface* owner, int alignment)
    : CListItemColumnInterface(sortFunction, owner, alignment), m_Text(text)
{}

QVariant CListTranslationItemColumn::GetData()
{
    // The returned pointer leads into this cell and is dead once the cell is deleted.
    MarkStale();
    return QVariant::fromValue<CTranslationItem*>(&m_Text);
}

void CListTranslationItemColumn::SetData(CTranslationItem text)
{
    m_Text = text;
    UpdatePaintData(m_Text.GetTranslatedText());
}

void CListTranslationItemColumn::UpdateData()
{
    UpdatePaintData(m_Text.GetTranslatedText());
}

void CListTranslationItemColumn::ReTranslate()
{
    MarkStale();
    m_Text.ReTranslate();
}
