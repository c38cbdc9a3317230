#include "CScenePixmapItem.h"

#include "CCustomScene.h"
#include "CCustomView.h"
#include "CCustomViewData.h"
#include "CPixmapCache.h"
#include "CPixmapData.h"

#include <QPainter>
#include <QPainterPath>

// No item cache: the picture is loaded at its shown size already, so a cache
// would only add a copy of it and a fill and a blend at every change.
CScenePixmapItem::CScenePixmapItem() = default;

CScenePixmapItem::~CScenePixmapItem() = default;

CPixmapData* CScenePixmapItem::PixmapData() const
{
    return static_cast<CPixmapData*>(GetBaseData());
}

void CScenePixmapItem::AliasChanged()
{
    CCustomViewData* pDocument = GetCurrentDocument();
    SetBaseData(pDocument ? pDocument->GetPixmapData(GetAlias()) : nullptr);
}

void CScenePixmapItem::UpdateItem()
{
    PixmapChanged();
}

void CScenePixmapItem::PositionChanged()
{
    if (!ItemUpdateFollows())
        PixmapChanged();
}

void CScenePixmapItem::SetPixmapPath(const QString& path, double factor)
{
    if (m_iSource == PS_Path && path == m_strImagePath && factor == m_dImageFactor)
        return;
    m_dImageFactor = factor;
    m_strImagePath = path;
    m_iSource = PS_Path;
    m_GivenPixmap = QPixmap();
    m_GivenRect = QRect();
    UpdateScaledPositionRect();
    PixmapChanged();
}

namespace {
// Pictures made anew for the same value (a seat's chips at every step of a
// chip flight) hold the same pixels under another cache key.
bool SamePicture(const QPixmap& a, const QPixmap& b)
{
    if (a.cacheKey() == b.cacheKey())
        return true;
    if (a.isNull() || b.isNull() || a.size() != b.size() || a.devicePixelRatio() != b.devicePixelRatio())
        return a.isNull() && b.isNull();
    return a.toImage() == b.toImage();
}
} // namespace

void CScenePixmapItem::SetPixmap(const QPixmap& pixmap, QRect rect)
{
    if (rect.left() > rect.right() || rect.top() > rect.bottom())
        rect = pixmap.rect();
    // The same picture again changes nothing: no new measure, no repaint.
    if (m_iSource == PS_Pixmap && rect == m_GivenRect && SamePicture(pixmap, m_GivenPixmap))
        return;
    m_iSource = PS_Pixmap;
    m_GivenPixmap = pixmap;
    m_GivenRect = rect;
    m_strImagePath.clear();
    UpdateScaledPositionRect();
    PixmapChanged();
}

void CScenePixmapItem::Reset()
{
    m_iSource = PS_Layout;
    m_GivenPixmap = QPixmap();
    m_GivenRect = QRect();
    m_strImagePath.clear();
    PixmapChanged();
}

void CScenePixmapItem::UpdateSVG()
{
    PixmapChanged();
    if (m_iSource != PS_Pixmap)
        update();
}

bool CScenePixmapItem::Load(const QString& path, double factor, QSize target)
{
    CCustomView* pView = GetView();
    CPixmapCache* pCache = pView ? pView->GetPixmapCache() : nullptr;
    CPixmapData* pData = PixmapData();
    if (!pCache || !pData)
        return false;
    CCustomScene* pScene = GetScene();
    const double fx = (pScene ? pScene->GetScaleFactorX() : 1.0) * factor;
    const double fy = (pScene ? pScene->GetScaleFactorY() : 1.0) * factor;
    const QString mask = pData->GetPixmapMaskPath();
    if (!mask.isEmpty())
        return pCache->GetMaskedPixmap(m_ShownPixmap, path, mask, target, fx, fy);
    return pCache->GetPixmap(m_ShownPixmap, path, target, fx, fy);
}

void CScenePixmapItem::PixmapChanged()
{
    if (!GetView())
        return;
    CPixmapData* pData = PixmapData();
    const QRect scaled = GetScaledPositionRect();
    const QSize target = pData && scaled.width() > 0 && scaled.height() > 0 ? scaled.size() : QSize(0, 0);
    const bool bTarget = target.width() > 0;
    QSize size;
    if (m_iSource == PS_Pixmap) {
        m_ShownPixmap = QPixmap();
        size = bTarget ? target : m_GivenRect.size();
    } else {
        const QString path = m_iSource == PS_Path ? m_strImagePath : (pData ? pData->GetPixmapPath() : QString());
        const double factor = m_iSource == PS_Path ? m_dImageFactor : 1.0;
        if (!pData || !Load(path, factor, target))
            m_ShownPixmap = QPixmap();
        size = bTarget ? target : m_ShownPixmap.size();
    }
    if (size != m_ItemRect.size()) {
        prepareGeometryChange();
        GeometryChanging();
        m_ItemRect.setSize(size);
        UpdatePosition();
    }
    EffectChanged();
    update();
}

QRectF CScenePixmapItem::boundingRect() const
{
    return QRectF(m_ItemRect);
}

QPainterPath CScenePixmapItem::shape() const
{
    return RectShape(boundingRect());
}

void CScenePixmapItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!PixmapData())
        return;
    // Only the hint is changed and put back: the view keeps no painter
    // state for the items, and a full restore re-applies all of it.
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    if (smooth)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QPixmap& picture = m_iSource == PS_Pixmap ? m_GivenPixmap : m_ShownPixmap;
    if (!picture.isNull())
        painter->drawPixmap(GetBoundingRect(), picture);
    if (smooth)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}
