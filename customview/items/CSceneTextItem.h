#pragma once

#include "CSceneGraphicsItem.h"
#include "CTranslationItem.h"

#include <QColor>
#include <QFont>
#include <QStringList>

class CTextData;

// A "txt" of the layout: one translatable text in the element's scaled
// font, colour and alignment, shrunk or elided to fit its box, or sizing
// itself to the text when the layout gives no width or height.
class SARNET_EXPORT CSceneTextItem : public CSceneGraphicsItem, public CTranslationItem
{
public:
    CSceneTextItem();
    ~CSceneTextItem() override;

    QString GetElementType() const override { return QStringLiteral("TextItem"); }
    void UpdateItem() override;
    void PositionChanged() override;
    void AliasChanged() override;

    void TranslationChanged() override;
    // The language changed: the text is laid out again even where its words
    // stayed the same.
    void LanguageChanged();
    virtual void FontChanged();
    virtual void ColorChanged();

    void RestoreTextRect();
    void SetCustomColor(const QColor& colour);
    QColor GetCustomColor() const { return m_CustomColor; }
    void SetIsSingleLine(bool singleLine);
    void SetIsWordWrapAllowed(bool allowed);
    // Shorter forms of the same text, tried in order when an element that is
    // never elided does not fit even at the smallest type; the whole text is
    // then the tool tip. Set them before the text they belong to.
    void SetShorterTexts(const QStringList& texts);
    // The layout font scaled by the scene's vertical factor.
    QFont GetFont() const;
    // Lays the text out for painting; true when the item changed its size.
    bool Recalculate(QPainter* painter);

    // What the last layout produced (for tests and tools).
    QString GetDisplayText() const { return m_strDisplayText; }
    QFont GetWorkingFont() const { return m_WorkingFont; }
    int GetTextFlags() const { return m_iTextFlags; }
    bool IsRecalculationNeeded() const { return m_bRecalculate; }

    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    CTextData* TextData() const;
    void ResetTextRect();
    // Shrinks the working font until `fits` holds or the font is at its floor.
    template <typename Fits> void ShrinkUntil(Fits fits, int startBound);

    bool m_bRecalculate = true;
    QRect m_TextRect;
    QFont m_WorkingFont;
    bool m_bOutline = false;
    QColor m_CustomColor;
    QString m_strDisplayText;
    bool m_bSingleLine = false;
    bool m_bWordWrapAllowed = false;
    QStringList m_lstShorterTexts;
    int m_iTextFlags = 0;
    // The words, layout data and language the last text change laid out.
    bool m_bTextApplied = false;
    QString m_strAppliedText;
    const CTextData* m_pAppliedData = nullptr;
    quint32 m_uAppliedGeneration = 0;
};
