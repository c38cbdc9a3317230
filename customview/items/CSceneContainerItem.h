#pragma once

#include "CSceneElement.h"

#include <QGraphicsItemGroup>

// A "container" of the layout: the group that holds every item placed
// inside it, so they move, show and hide together.
class SARNET_EXPORT CSceneContainerItem : public CSceneElement, public QGraphicsItemGroup
{
public:
    CSceneContainerItem();
    ~CSceneContainerItem() override;

    QString GetElementType() const override { return QStringLiteral("ContainerItem"); }
    // The container's scaled size: what children align against.
    QRect GetBoundingRect() const override;
    void UpdateItem() override {}
    void PositionChanged() override;
    void AliasChanged() override;
    QGraphicsItem* GetGraphicsItem() override { return this; }

    void MarkUpdateBoundingRect();
    void UpdateBoundingRect();
    bool IsUpdatePending() const { return m_bPending; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    QRectF ChildrenRect() const;
    // Measures the children when due; true when the measure changed.
    bool Measure() const;
    mutable QRect m_ChildrenRect;
    // The bounding rectangle its children were last placed against.
    QRect m_PlacedFor;
    mutable bool m_bPending = true;
    bool m_bGoing = false;
};
