#pragma once

#include "CSceneElement.h"

#include <QGraphicsItem>
#include <QPainterPath>

// A scene element drawn by a plain graphics item (texts and pictures).
class SARNET_EXPORT CSceneGraphicsItem : public CSceneElement, public QGraphicsItem
{
public:
    CSceneGraphicsItem();
    ~CSceneGraphicsItem() override;

    QRect GetBoundingRect() const override;
    QGraphicsItem* GetGraphicsItem() override { return this; }

protected:
    bool JoinsSceneWithEntry() const override { return true; }
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
};

// The rectangle of a graphics item with each value rounded.
QRect RoundedRect(const QRectF& rect);
// A shape that is the whole rectangle.
QPainterPath RectShape(const QRectF& rect);
// Takes every child out of its group and off the parent, so it outlives the parent.
void ReleaseChildren(QGraphicsItem* parent);
