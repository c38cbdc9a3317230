/*
 * Draws a layout text, shrinking, wrapping, shortening or eliding it to fit its box. Changes to
 * text, font or place only reset the rectangle and set m_bRecalculate; the layout itself waits for
 * paint(), because Recalculate() measures with the painter's device. A box with a zero side takes
 * that side from the text instead, and the drawing is then left to a further paint. The item has
 * no text entry until AliasChanged() finds one, and draws nothing without it.
 */
#include "CSceneTextItem.h"

#include "CCustomScene.h"
#include "CCustomViewData.h"
#include "CTextData.h"
#include "CTranslation.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTextDocument>

#include <cmath>
#include <limits>

namespace {
// A pixel font shrinks no further than this.
constexpr int MinPixelSize = 9;
} // namespace

CSceneTextItem::CSceneTextItem()
{
    // Qt keeps the painted text as a pixmap and reuses it when the item merely moves, so a change
    // of look needs update() to show.
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

CSceneTextItem::~CSceneTextItem() = default;

CTextData* CSceneTextItem::TextData() const
{
    // The cast relies on SetBaseData() being given text entries only, as AliasChanged() does.
    return static_cast<CTextData*>(GetBaseData());
}

void CSceneTextItem::AliasChanged()
{
    CCustomViewData* pDocument = GetCurrentDocument();
    SetBaseData(pDocument ? pDocument->GetTextData(GetAlias()) : nullptr);
}

// FontChanged() returns before its update() when there is no entry; the repaint from
// ColorChanged() covers that case too.
void CSceneTextItem::UpdateItem()
{
    FontChanged();
    ColorChanged();
}

void CSceneTextItem::ResetTextRect()
{
    // Without an entry the rectangle stays null, and so does the bounding rectangle.
    m_TextRect = QRect();
    if (TextData()) {
        m_TextRect = QRect(QPoint(0, 0), GetScaledPositionRect().size());
        m_bRecalculate = true;
    }
}

void CSceneTextItem::RestoreTextRect()
{
    ResetTextRect();
}

void CSceneTextItem::TranslationChanged()
{
    // The same words told again (every seat's bet and money at each step of
    // a chip flight) keep their layout and cached picture: laid out and drawn
    // again they cost a text shaping and a repaint for nothing.
    const QString text = GetTranslatedText();
    const quint32 generation = CTranslation::Generation();
    // The entry counts as well as the words: the same text under another entry may have another
    // font or box.
    if (m_bTextApplied && text == m_strAppliedText && TextData() == m_pAppliedData &&
        generation == m_uAppliedGeneration)
        return;
    m_bTextApplied = true;
    m_strAppliedText = text;
    m_pAppliedData = TextData();
    m_uAppliedGeneration = generation;
    prepareGeometryChange();
    GeometryChanging();
    ResetTextRect();
    if (TextData())
        m_bRecalculate = true;
    update();
}

void CSceneTextItem::LanguageChanged()
{
    // Forgetting the applied text makes the next TranslationChanged() lay out again even when the
    // words are equal.
    m_bTextApplied = false;
    ReTranslate();
}

void CSceneTextItem::PositionChanged()
{
    // Has to come before m_TextRect changes, since boundingRect() returns it and Qt's scene must
    // still see the old area.
    prepareGeometryChange();
    GeometryChanging();
    ResetTextRect();
    m_bRecalculate = true;
    update();
}

void CSceneTextItem::FontChanged()
{
    prepareGeometryChange();
    GeometryChanging();
    ResetTextRect();
    m_WorkingFont = QFont();
    m_bOutline = false;
    CTextData* pData = TextData();
    if (!pData)
        return;
    m_bOutline = pData->GetOutlineColor().isValid();
    // This is the layout's unscaled font; Recalculate() replaces it with the scaled one from
    // GetFont().
    m_WorkingFont = pData->GetFont();
    m_bRecalculate = true;
    update();
}

void CSceneTextItem::ColorChanged()
{
    update();
}

// An invalid colour brings the layout's own colour back.
void CSceneTextItem::SetCustomColor(const QColor& colour)
{
    if (colour == m_CustomColor)
        return;
    m_CustomColor = colour;
    ColorChanged();
}

// Goes through FontChanged() because the line mode alters which font size fits.
void CSceneTextItem::SetIsSingleLine(bool singleLine)
{
    m_bSingleLine = singleLine;
    FontChanged();
}

void CSceneTextItem::SetIsWordWrapAllowed(bool allowed)
{
    m_bWordWrapAllowed = allowed;
    FontChanged();
}

void CSceneTextItem::SetShorterTexts(const QStringList& texts)
{
    if (texts == m_lstShorterTexts)
        return;
    // The box keeps its size here, so only the choice of text and font is made again.
    m_lstShorterTexts = texts;
    m_bRecalculate = true;
    update();
}

QFont CSceneTextItem::GetFont() const
{
    CTextData* pData = TextData();
    QFont font = pData ? pData->GetFont() : QFont();
    CCustomScene* pScene = GetScene();
    const double sy = pScene ? pScene->GetScaleFactorY() : 1.0;
    // A layout may name sizes up to the int range: scaled up, they stay at
    // its end instead of wrapping.
    const auto scaled = [sy](int size, int lowest) {
        // Sizes round up: 10 at a scale of 1.25 gives 12.5 and becomes 13. Clamping is done in
        // double, before the conversion to int could overflow.
        return int(qBound(double(lowest), std::ceil(size * sy), double(std::numeric_limits<int>::max())));
    };
    if (font.pixelSize() >= 0) {
        font.setPixelSize(scaled(font.pixelSize(), MinPixelSize));
    } else if (font.pointSize() > 0) {
        // Qt refuses a point size below 1 and would keep the old one.
        font.setPointSize(scaled(font.pointSize(), 1));
    }
    return font;
}

// Lowers m_WorkingFont until fits() accepts it or the smallest size is reached, so the caller must
// test again if it needs to know. A positive startBound shortens the first step: size 200 with a
// bound of 30 goes straight to 30, then 29, 28. With 0 it goes down one by one.
template <typename Fits> void CSceneTextItem::ShrinkUntil(Fits fits, int startBound)
{
    bool bFirst = true;
    while (!fits(m_WorkingFont)) {
        if (m_WorkingFont.pixelSize() <= 1 && m_WorkingFont.pointSize() < 2)
            break;
        const int pixelSize = m_WorkingFont.pixelSize();
        if (pixelSize >= 2) {
            if (pixelSize <= MinPixelSize) {
                m_WorkingFont.setPixelSize(MinPixelSize);
                break;
            }
            // A font larger than the box never fits it: a font size from a
            // layout file may be huge, and the loop must stay short.
            int next = pixelSize - 1;
            if (bFirst && startBound > 0 && next > startBound)
                next = qMax(MinPixelSize, startBound);
            m_WorkingFont.setPixelSize(next);
        } else {
            int next = m_WorkingFont.pointSize() - 1;
            if (bFirst && startBound > 0 && next > startBound)
                next = qMax(1, startBound);
            m_WorkingFont.setPointSize(next);
        }
        bFirst = false;
    }
}

// Returns true when the text set the size of the box, false when the box stood. Call it only while
// m_bRecalculate is set: the whole text overwrites m_strDisplayText before the check, and an
// elided form would be lost.
bool CSceneTextItem::Recalculate(QPainter* painter)
{
    m_strDisplayText = GetTranslatedText();
    CTextData* pData = TextData();
    if (!painter || !m_bRecalculate || m_strDisplayText.isEmpty() || !pData)
        return false;
    m_iTextFlags = int(pData->GetAlignment());
    const QRect layout = GetOrginalPositionRect();
    const QRect scaled = GetScaledPositionRect();

    // Only a zero side is measured; the other keeps its scaled size. The layout's alignment is
    // dropped in both cases.
    if (layout.width() == 0 || layout.height() == 0) {
        painter->save();
        m_WorkingFont = GetFont();
        const QFontMetrics metrics(m_WorkingFont, painter->device());
        prepareGeometryChange();
        GeometryChanging();
        m_iTextFlags = int(Qt::AlignLeft | Qt::AlignTop);
        m_TextRect.setLeft(0);
        m_TextRect.setTop(0);
        // QRect's right edge is left + width - 1, so an advance of 40 gives right 39. An outline
        // then widens it to 42.
        m_TextRect.setRight(layout.width() == 0 ? metrics.horizontalAdvance(m_strDisplayText) - 1
                                                : scaled.width() - 1);
        m_TextRect.setBottom(layout.height() == 0 ? metrics.height() - 1 : scaled.height() - 1);
        if (m_bOutline)
            m_TextRect.adjust(0, 0, 2, 2);
        m_bRecalculate = false;
        painter->restore();
        UpdatePosition();
        return true;
    }

    m_WorkingFont = GetFont();
    painter->save();
    // The outline needs a pixel around the text: a box of 100 x 20 leaves 98 x 18.
    QRect fit = m_TextRect;
    if (m_bOutline)
        fit.adjust(1, 1, -1, -1);

    // Single line wins over word wrap, and a text with its own line breaks is not wrapped further.
    if (m_bSingleLine) {
        m_strDisplayText.replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_strDisplayText = m_strDisplayText.simplified();
        m_iTextFlags |= Qt::TextSingleLine;
    } else if (!m_strDisplayText.contains(QLatin1Char('\n')) && m_bWordWrapAllowed) {
        m_iTextFlags |= Qt::TextWordWrap;
    }

    QPaintDevice* pDevice = painter->device();
    // Reads m_strDisplayText and the flags by reference, so it also measures the shorter texts put
    // there later.
    auto measure = [&](const QFont& font) {
        return QFontMetrics(font, pDevice).boundingRect(fit, m_iTextFlags, m_strDisplayText);
    };
    // Height is fitted first; the width fit below goes on from the size found here.
    ShrinkUntil([&](const QFont& font) { return measure(font).height() <= fit.height(); }, fit.height());

    // Clears the tip an earlier layout may have set for a cut text.
    setToolTip(QString());
    const Qt::TextElideMode mode = pData->GetElideMode();
    if (mode == Qt::ElideNone) {
        const auto fits = [&](const QFont& font) { return measure(font).width() <= fit.width(); };
        ShrinkUntil(fits, 0);
        if (!fits(m_WorkingFont) && !m_lstShorterTexts.isEmpty()) {
            // Cut text is never shown: a shorter form at the largest type it
            // fits, the last one at the smallest type when none does.
            const QString whole = m_strDisplayText;
            for (const QString& shorter : m_lstShorterTexts) {
                m_strDisplayText = shorter;
                // Each form starts again from the full scaled font, as the failed fit before it
                // left the font shrunk.
                m_WorkingFont = GetFont();
                ShrinkUntil([&](const QFont& font) { return measure(font).height() <= fit.height(); }, fit.height());
                ShrinkUntil(fits, 0);
                if (fits(m_WorkingFont))
                    break;
            }
            setToolTip(Qt::convertFromPlainText(whole));
        }
    } else {
        // With an elide mode the font is never shrunk for width; the text is cut instead.
        const QString elided =
            QFontMetrics(m_WorkingFont, pDevice).elidedText(m_strDisplayText, mode, fit.width(), m_iTextFlags);
        if (elided != m_strDisplayText) {
            // A fixed text (a name, an amount, a server line) is shown as
            // typed; a translated text may carry its own line markup.
            setToolTip(GetTranslationKey().isEmpty() ? Qt::convertFromPlainText(m_strDisplayText)
                                                     : GetRichText());
            m_strDisplayText = elided;
        }
    }
    painter->restore();
    m_bRecalculate = false;
    return false;
}

QRectF CSceneTextItem::boundingRect() const
{
    return QRectF(m_TextRect);
}

QPainterPath CSceneTextItem::shape() const
{
    return RectShape(boundingRect());
}

void CSceneTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    CTextData* pData = TextData();
    if (!pData)
        return;
    if (m_bRecalculate) {
        // The bounding rectangle changed during this paint, so drawing waits for the next one,
        // which finds the layout done.
        if (Recalculate(painter)) {
            update();
            return;
        }
        const int pixelSize = m_WorkingFont.pixelSize();
        if (pixelSize >= 2 && pixelSize < MinPixelSize)
            m_WorkingFont.setPixelSize(MinPixelSize);
    }
    CCustomScene* pScene = GetScene();
    if (pScene && pScene->IsShowTextRect()) {
        QRandomGenerator* pRandom = QRandomGenerator::global();
        // A new random colour at each paint shows the text's area and also when it is repainted.
        painter->fillRect(boundingRect(), QColor(int(pRandom->bounded(256)), int(pRandom->bounded(256)),
                                                 int(pRandom->bounded(256))));
    }
    painter->save();
    painter->setFont(m_WorkingFont);
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (m_bOutline) {
        painter->setPen(pData->GetOutlineColor());
        // Three copies, shifted right, down and both, lie under the text, which is drawn last.
        for (const QPoint& offset : {QPoint(1, 0), QPoint(1, 1), QPoint(0, 1)})
            painter->drawText(m_TextRect.translated(offset), m_iTextFlags, m_strDisplayText);
    }
    painter->setPen(m_CustomColor.isValid() ? m_CustomColor : pData->GetColor());
    painter->drawText(m_TextRect, m_iTextFlags, m_strDisplayText);
    painter->restore();
}
