#pragma once

#include "CTranslationItem.h"
#include "ListFunctions.h"
#include "rowane_global.h"

#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariant>

class CCssStyle;
class CListItemInterface;

// One cell of a row: its value, the text shown for it (computed lazily) and
// the icons drawn in front of it, composed into one pixmap when first shown.
class ROWANE_EXPORT CListItemColumnInterface
{
public:
    struct SIcon
    {
        QString strName;
        QString strKey;
        QPixmap pixmap;
        CTranslationItem toolTip;
    };

    CListItemColumnInterface(ListSortFunction sortFunction, CListItemInterface* owner, int alignment);
    virtual ~CListItemColumnInterface();

    virtual QVariant GetData() = 0;
    virtual void UpdateData() = 0;
    virtual void ReTranslate();

    bool HasSortFunction() const { return m_pSortFunction != nullptr; }
    ListSortFunction GetSortFunction() const { return m_pSortFunction; }
    // A key that orders the rows as the sort function does; the list keeps
    // it beside its rows, so that a sort need not visit the owners.
    void SetSortKeyFunction(ListSortKeyFunction keyFunction) { m_pSortKeyFunction = keyFunction; }
    ListSortKeyFunction GetSortKeyFunction() const { return m_pSortKeyFunction; }
    int GetAlignment() const { return m_iAlignment; }
    CListItemInterface* GetParent() const { return m_pOwner; }

    QString GetPaintData();
    void UpdatePaintData(const QString& text) { m_strPaintData = text; }

    QString GetToolTip() const { return m_strIconToolTip; }
    bool HasIcons() const { return !m_lIcons.isEmpty(); }
    // The shown icons side by side, shared with every cell that shows the
    // same ones; put together when first asked for, not at each change.
    QPixmap GetIconPixmap() const;
    const QList<SIcon>& GetIcons() const { return m_lIcons; }
    const QList<SIcon>& GetShownIcons() const { return m_lShownIcons; }

    bool InsertIcon(int pos, const QString& name, const QString& key, CTranslationItem toolTip);
    bool SetIcon(const QString& name, const QString& key, CTranslationItem toolTip);
    void UpdateOutputIcon();
    void UpdateIconToolTip();
    void UpdateCss(const QString& styleIdentifier, CCssStyle* style);

protected:
    void MarkStale() { m_bPaintDataStale = true; }

private:
    friend class CListAbstractItem;

    int m_iAlignment;
    CListItemInterface* m_pOwner;
    QString m_strPaintData;
    QList<SIcon> m_lIcons;
    QList<SIcon> m_lShownIcons;
    mutable QPixmap m_IconPixmap;
    mutable bool m_bIconPixmapStale = false;
    // Not owned: the style may go with a theme switch.
    QPointer<CCssStyle> m_pStyle;
    QString m_strStyleIdentifier;
    QString m_strIconToolTip;
    ListSortFunction m_pSortFunction;
    ListSortKeyFunction m_pSortKeyFunction = nullptr;
    bool m_bPaintDataStale = true;
};

// A cell holding a plain value, shown as its text.
class ROWANE_EXPORT CListVariantItemColumn : public CListItemColumnInterface
{
public:
    CListVariantItemColumn(QVariant data, ListSortFunction sortFunction, CListItemInterface* owner, int alignment);

    QVariant GetData() override { return m_Data; }
    void SetData(QVariant data);
    void UpdateData() override;

private:
    QVariant m_Data;
};

// A cell holding a translated text.
class ROWANE_EXPORT CListTranslationItemColumn : public CListItemColumnInterface
{
public:
    CListTranslationItemColumn(CTranslationItem text, ListSortFunction sortFunction, CListItemInterface* owner,
                               int alignment);

    // A pointer to the cell's own text: the caller may change it in place,
    // so the shown text is worked out again on the next paint.
    QVariant GetData() override;
    void SetData(CTranslationItem text);
    void UpdateData() override;
    void ReTranslate() override;

private:
    CTranslationItem m_Text;
};

Q_DECLARE_METATYPE(CTranslationItem*)
