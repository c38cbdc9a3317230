/*
 * Base for items that Qt paints directly: it refuses mouse, hover and touch input, passes each
 * item change to CustomItemChange() before Qt handles it, and lets go of its children when
 * destroyed.
 */
#include "CSceneGraphicsItem.h"

#include <QGraphicsItemGroup>

QRect RoundedRect(const QRectF& rect)
{
    return QRect(qRound(rect.x()), qRound(rect.y()), qRound(rect.width()), qRound(rect.height()));
}

QPainterPath RectShape(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

void ReleaseChildren(QGraphicsItem* parent)
{
    // Qt deletes the children an item still has, so whatever stayed here would die with the
    // parent.
    const QList<QGraphicsItem*> children = parent->childItems();
    for (QGraphicsItem* pChild : children) {
        // removeFromGroup() hands the child to the group's own parent, so a parent may still be
        // left to clear.
        if (QGraphicsItemGroup* pGroup = pChild->group())
            pGroup->removeFromGroup(pChild);
        if (pChild->parentItem())
            pChild->setParentItem(nullptr);
    }
}

CSceneGraphicsItem::CSceneGraphicsItem()
{
    setAcceptDrops(false);
    setAcceptHoverEvents(false);
    setAcceptTouchEvents(false);
    setAcceptedMouseButtons(Qt::NoButton);
}

CSceneGraphicsItem::~CSceneGraphicsItem()
{
    ReleaseChildren(this);
}

QRect CSceneGraphicsItem::GetBoundingRect() const
{
    return RoundedRect(boundingRect());
}

QVariant CSceneGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    CustomItemChange(change, value);
    return QGraphicsItem::itemChange(change, value);
}
