#pragma once

#include "CSceneGraphicsItem.h"

#include <QPixmap>

class CPixmapData;

// A "pix" of the layout: the element's own picture, a picture file chosen
// at run time with an extra factor, or a pixmap handed over, each loaded and
// scaled through the theme's picture cache.
class SARNET_EXPORT CScenePixmapItem : public CSceneGraphicsItem
{
public:
    enum ESource
    {
        PS_Layout = 0,
        PS_Path = 1,
        PS_Pixmap = 2
    };

    CScenePixmapItem();
    ~CScenePixmapItem() override;

    QString GetElementType() const override { return QStringLiteral("PixmapItem"); }
    void UpdateItem() override;
    void PositionChanged() override;
    void AliasChanged() override;
    virtual void PixmapChanged();

    void SetPixmapPath(const QString& path, double factor);
    void SetPixmap(const QPixmap& pixmap, QRect rect = QRect());
    void Reset();
    void UpdateSVG();

    int GetSource() const { return m_iSource; }
    // The picture file chosen with SetPixmapPath (empty for the other sources).
    QString GetPixmapPath() const { return m_iSource == PS_Path ? m_strImagePath : QString(); }
    QPixmap GetShownPixmap() const { return m_ShownPixmap; }
    // The pixmap handed over with SetPixmap (null for the other sources).
    QPixmap GetGivenPixmap() const { return m_GivenPixmap; }

    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    CPixmapData* PixmapData() const;
    bool Load(const QString& path, double factor, QSize target);

    QRect m_ItemRect;
    int m_iSource = PS_Layout;
    QPixmap m_ShownPixmap;
    QRect m_GivenRect;
    QPixmap m_GivenPixmap;
    QString m_strImagePath;
    double m_dImageFactor = 1.0;
};
