/*
 * Draws a speech bubble's chat line, with pictures where the line has them. paint() has Build()
 * lay the line out when its text, box size or font has changed, then draws the resulting document;
 * a line without pictures goes to the base class instead.
 */
#include "CChatBubbleText.h"

#include "CChatBox.h"
#include "CTextData.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace {
// The scene's smallest type, as for any layout text.
constexpr int BubbleMinPixelSize = 9;
constexpr int BubbleMinPointSize = 7;
} // namespace

CChatBubbleText::CChatBubbleText() = default;

CChatBubbleText::~CChatBubbleText() = default;

void CChatBubbleText::Build(const QString& text, const QRectF& box)
{
    // Remembered before the early return, so that an empty line or box is not built again on every
    // paint.
    m_strBuiltText = text;
    m_BuiltSize = box.size();
    m_BuiltFont = GetFont();
    m_iPictures = 0;
    m_pDocument.reset();
    auto* pData = static_cast<CTextData*>(GetBaseData());
    if (!pData || text.isEmpty() || box.isEmpty())
        return;
    QFont font = m_BuiltFont;
    // A layout may name a huge size: start no larger than the box is high.
    if (font.pixelSize() > box.height())
        font.setPixelSize(std::max(BubbleMinPixelSize, int(box.height())));
    QTextCharFormat format;
    format.setForeground(GetCustomColor().isValid() ? GetCustomColor() : pData->GetColor());
    // Each pass lays the whole line out anew, one size smaller than the last. A 40-pixel font in a
    // box 20 high starts at 20 and may go down to 9; what is still too tall then is clipped by
    // paint().
    for (;;) {
        m_pDocument.reset(new QTextDocument);
        m_pDocument->setDocumentMargin(0);
        m_pDocument->setDefaultFont(font);
        QTextOption option(pData->GetAlignment() & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_pDocument->setDefaultTextOption(option);
        m_pDocument->setTextWidth(box.width());
        format.setFont(font);
        m_iPictures = CChatBox::WritePlayerLine(m_pDocument.get(), text, format, QFontMetrics(font).height());
        if (m_iPictures == 0 || m_pDocument->size().height() <= box.height())
            return;
        // pixelSize() is -1 for a font set in points, which then shrinks by points.
        if (font.pixelSize() > BubbleMinPixelSize)
            font.setPixelSize(font.pixelSize() - 1);
        else if (font.pixelSize() < 0 && font.pointSize() > BubbleMinPointSize)
            font.setPointSize(font.pointSize() - 1);
        else
            return;
    }
}

void CChatBubbleText::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const QRectF box = boundingRect();
    const QString text = GetTranslatedText();
    if (text != m_strBuiltText || box.size() != m_BuiltSize || GetFont() != m_BuiltFont)
        Build(text, box);
    if (m_iPictures == 0 || !m_pDocument) {
        CSceneTextItem::paint(painter, option, widget);
        return;
    }
    auto* pData = static_cast<CTextData*>(GetBaseData());
    const Qt::Alignment vertical = pData ? pData->GetAlignment() & Qt::AlignVertical_Mask : Qt::AlignVCenter;
    // With a box 30 high and a document of 20 there are 10 to share: bottom moves the text down
    // 10, centre 5, top 0. A document taller than the box starts at the top.
    const double room = box.height() - m_pDocument->size().height();
    double top = box.top();
    if (room > 0 && vertical != Qt::AlignTop)
        top += vertical == Qt::AlignBottom ? room : room / 2;
    painter->save();
    painter->setClipRect(box);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, true);
    painter->translate(box.left(), top);
    m_pDocument->drawContents(painter);
    painter->restore();
}
