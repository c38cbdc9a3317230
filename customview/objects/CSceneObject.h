#pragma once

#include "CScenePixmapItem.h"
#include "CSceneTextItem.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QObject>

// What the clickable texts and pictures add to their item: presses and
// releases inside the item and hover changes reported through two
// functions the concrete object turns into signals, and an opacity that a
// property animation can write.
template <class Item> class CSceneObjectBase : public Item
{
public:
    bool IsHovered() const { return m_bHovered; }
    double GetOpacity() const { return Item::opacity(); }
    void SetOpacity(double opacity) { Item::setOpacity(opacity); }

    void CustomItemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value) override
    {
        if (change == QGraphicsItem::ItemVisibleHasChanged) {
            // A hidden item leaves the pointer. The scene repeats the notice
            // for a shown item it takes in again (a new alias): that one is
            // still under the pointer, and no new hover enter would come.
            if (!value.toBool())
                m_bHovered = false;
            EmitHover();
        }
        Item::CustomItemChange(change, value);
    }

protected:
    virtual void EmitMouse(Qt::MouseButton button, QPoint screenPos, bool down) = 0;
    virtual void EmitHover() = 0;

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override { Mouse(event, true); }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override { Mouse(event, false); }

    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override
    {
        m_bHovered = true;
        EmitHover();
        Item::hoverEnterEvent(event);
    }

    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override
    {
        m_bHovered = false;
        EmitHover();
        Item::hoverLeaveEvent(event);
    }

private:
    void Mouse(QGraphicsSceneMouseEvent* event, bool down)
    {
        // A release after the pointer left the item reaches it as the mouse
        // grabber: only what happens inside counts.
        if (!Item::sceneBoundingRect().contains(event->scenePos())) {
            if (down)
                Item::mousePressEvent(event);
            else
                Item::mouseReleaseEvent(event);
            return;
        }
        EmitMouse(event->button(), event->screenPos(), down);
        event->accept();
    }

    bool m_bHovered = false;
};

class SARNET_EXPORT CSceneTextObject : public QObject, public CSceneObjectBase<CSceneTextItem>
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ GetOpacity WRITE SetOpacity)

public:
    CSceneTextObject();
    ~CSceneTextObject() override;

signals:
    void signal_MouseButtonPressed(Qt::MouseButton button, QPoint screenpos, bool down);
    void signal_HoverEvent();

protected:
    void EmitMouse(Qt::MouseButton button, QPoint screenPos, bool down) override;
    void EmitHover() override;
};

class SARNET_EXPORT CScenePixmapObject : public QObject, public CSceneObjectBase<CScenePixmapItem>
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ GetOpacity WRITE SetOpacity)

public:
    CScenePixmapObject();
    ~CScenePixmapObject() override;

signals:
    void signal_MouseButtonPressed(Qt::MouseButton button, QPoint screenpos, bool down);
    void signal_HoverEvent();

protected:
    void EmitMouse(Qt::MouseButton button, QPoint screenPos, bool down) override;
    void EmitHover() override;
};
