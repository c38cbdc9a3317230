/*
 * Fits an embedded widget to its layout entry. AliasChanged() looks the entry up in the current
 * document, and WidgetChanged() turns it into a style sheet, a size and, for scaled content, a
 * transform. A new widget, an item update or a position change can each lead there. The result
 * stays in m_ItemRect, which boundingRect(), shape() and GetBoundingRect() answer from.
 */
#include "CSceneWidgetItem.h"

#include "CCustomViewData.h"
#include "CSceneGraphicsItem.h"
#include "CWidgetData.h"

#include <QPainterPath>
#include <QWidget>

CSceneWidgetItem::CSceneWidgetItem()
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_NoSystemBackground);
}

CSceneWidgetItem::~CSceneWidgetItem() = default;

CWidgetData* CSceneWidgetItem::WidgetData() const
{
    return static_cast<CWidgetData*>(GetBaseData());
}

QRect CSceneWidgetItem::GetBoundingRect() const
{
    return RoundedRect(boundingRect());
}

void CSceneWidgetItem::AliasChanged()
{
    CCustomViewData* pDocument = GetCurrentDocument();
    SetBaseData(pDocument ? pDocument->GetWidgetData(GetAlias()) : nullptr);
}

void CSceneWidgetItem::UpdateItem()
{
    WidgetChanged();
}

void CSceneWidgetItem::PositionChanged()
{
    // UpdateItem() does the same layout, so it is not done here as well when ItemUpdateFollows()
    // holds.
    if (!ItemUpdateFollows())
        WidgetChanged();
}

void CSceneWidgetItem::SetWidget(QWidget* pWidget)
{
    if (pWidget == widget())
        return;
    setWidget(pWidget);
    WidgetChanged();
    Update();
    UpdatePosition();
}

void CSceneWidgetItem::WidgetChanged()
{
    // Stays empty when there is no widget or no layout entry, so the item then has no area.
    m_ItemRect = QRect();
    QWidget* pWidget = widget();
    if (pWidget) {
        CWidgetData* pData = WidgetData();
        pWidget->setVisible(pData != nullptr);
        if (!pData)
            return;
        pWidget->setStyleSheet(pData->GetStyleSheet());

        const QRect layout = GetOrginalPositionRect();
        QSize target;
        QSize natural;
        if (layout.width() == 0 || layout.height() == 0) {
            pWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
            // Lifts the fixed limits an earlier pass may have set; adjustSize() would otherwise
            // stay bound to them.
            pWidget->setMinimumSize(0, 0);
            pWidget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            pWidget->adjustSize();
            target = natural = pWidget->size();
        } else {
            pWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            target = GetScaledPositionRect().size();
            pWidget->setMinimumSize(target);
            pWidget->setMaximumSize(target);
            pWidget->resize(target);
            natural = layout.size();
        }
        m_ItemRect = QRect(QPoint(0, 0), target);

        // A natural size without area cannot be scaled from: the widget is
        // then shown as it is.
        const bool bScale = pData->ShouldScaleContent() && natural.width() > 0 && natural.height() > 0;
        if (bScale) {
            // The rectangle is in item coordinates, before the transform: a 200x100 design with a
            // 100x50 target keeps 200x100 here and is scaled by 0.5 both ways. Where the layout
            // lacks a width or height, target equals natural and the factors are 1.
            m_ItemRect = QRect(QPoint(0, 0), natural);
            pWidget->setMinimumSize(natural);
            pWidget->setMaximumSize(natural);
            pWidget->resize(natural);
            setTransform(QTransform::fromScale(double(target.width()) / natural.width(),
                                               double(target.height()) / natural.height()));
            if (transform().m11() <= 0.0 || transform().m22() <= 0.0)
                return;
        } else if (!transform().isIdentity()) {
            // Drops the scale left by an earlier pass with scaled content.
            setTransform(QTransform());
        }
        resize(m_ItemRect.size());
    }
    prepareGeometryChange();
    GeometryChanging();
    update();
}

QRectF CSceneWidgetItem::boundingRect() const
{
    return QRectF(m_ItemRect);
}

QPainterPath CSceneWidgetItem::shape() const
{
    return RectShape(boundingRect());
}

void CSceneWidgetItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* pWidget)
{
    QGraphicsProxyWidget::paint(painter, option, pWidget);
}

QVariant CSceneWidgetItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The hook's outcome is not used: the proxy gets the same change and value.
    CustomItemChange(change, value);
    return QGraphicsProxyWidget::itemChange(change, value);
}
