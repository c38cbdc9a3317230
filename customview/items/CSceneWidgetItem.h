#pragma once

#include "CSceneElement.h"

#include <QGraphicsProxyWidget>

class CWidgetData;

// A "widget" of the layout: an ordinary widget embedded at the element's
// place with the element's style sheet, laid out at the scaled size or, with
// scaled content, at its design size and drawn scaled as a whole.
class SARNET_EXPORT CSceneWidgetItem : public CSceneElement, public QGraphicsProxyWidget
{
public:
    CSceneWidgetItem();
    ~CSceneWidgetItem() override;

    QString GetElementType() const override { return QStringLiteral("WidgetItem"); }
    QRect GetBoundingRect() const override;
    void UpdateItem() override;
    void PositionChanged() override;
    void AliasChanged() override;
    QGraphicsItem* GetGraphicsItem() override { return this; }

    virtual void WidgetChanged();
    void SetWidget(QWidget* widget);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    CWidgetData* WidgetData() const;

    QRect m_ItemRect;
};
