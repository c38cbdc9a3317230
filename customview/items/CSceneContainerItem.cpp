#include "CSceneContainerItem.h"

#include "CBaseData.h"
#include "CContainerData.h"
#include "CCustomScene.h"
#include "CCustomViewData.h"
#include "CSceneGraphicsItem.h"

#include <QGraphicsEffect>
#include <QPainterPath>
#include <QRegion>

// No item cache: a group paints nothing of its own (its children are drawn
// and cached each by itself), and a cache as large as the group held only
// transparent pixels, filled and blended over the table on every repaint.
CSceneContainerItem::CSceneContainerItem()
{
    setAcceptDrops(false);
    setAcceptHoverEvents(false);
    setAcceptTouchEvents(false);
    // Every child gets its own mouse and hover events.
    setHandlesChildEvents(false);
    setFiltersChildEvents(false);
    // The measure holds every child, hidden ones too: a repaint or a pointer
    // outside it skips the whole group instead of testing each child. A
    // table's player displays and centre hold most of its ~800 items, and
    // most repaints are of one seat's badge or one flying card.
    setFlag(ItemContainsChildrenInShape);
}

CSceneContainerItem::~CSceneContainerItem()
{
    m_bGoing = true;
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* pChild : children) {
        if (auto* pElement = dynamic_cast<CSceneElement*>(pChild))
            pElement->ContainerItemGone(this);
    }
    ReleaseChildren(this);
}

QRect CSceneContainerItem::GetBoundingRect() const
{
    if (!GetBaseData())
        return QRect();
    // Children are placed in scene pixels, so they align against the scaled
    // size: the design size would put a centred child off the centre by half
    // of what the scaling took away.
    return QRect(QPoint(0, 0), GetScaledPositionRect().size());
}

void CSceneContainerItem::PositionChanged()
{
    // Children placed against the old size (a new document is read element
    // by element) follow at once rather than at the next layout pass.
    const QRect bounding = GetBoundingRect();
    if (bounding == m_PlacedFor)
        return;
    m_PlacedFor = bounding;
    const QList<QGraphicsItem*> children = childItems();
    for (QGraphicsItem* pChild : children) {
        auto* pElement = dynamic_cast<CSceneElement*>(pChild);
        if (pElement && pElement->GetParentSceneContainerItem() == this)
            pElement->UpdatePosition();
    }
}

void CSceneContainerItem::AliasChanged()
{
    CCustomViewData* pDocument = GetCurrentDocument();
    SetBaseData(pDocument ? pDocument->GetContainerData(GetAlias()) : nullptr);
}

void CSceneContainerItem::MarkUpdateBoundingRect()
{
    const bool bWasPending = m_bPending;
    m_bPending = true;
    // A container holding this one measures it, so it is due as well.
    if (!bWasPending) {
        if (CSceneContainerItem* pOuter = GetParentSceneContainerItem())
            pOuter->MarkUpdateBoundingRect();
    }
    // Asked even when already pending: a container made after the last
    // layout pass is pending from the start and would wait for the next
    // resize. The scene refreshes once per turn however often it is asked.
    if (CCustomScene* pScene = GetScene())
        pScene->UpdateSceneContainerItemsBoundingRects(this);
}

void CSceneContainerItem::UpdateBoundingRect()
{
    if (Measure())
        GeometryChanging();
}

bool CSceneContainerItem::Measure() const
{
    if (!m_bPending)
        return false;
    // Cleared first: a child that asks for this measure again while it is
    // taken finds it taken.
    m_bPending = false;
    // Inner containers are measured afresh through their boundingRect().
    const QRect rect = RoundedRect(ChildrenRect());
    if (rect == m_ChildrenRect)
        return false;
    // No prepareGeometryChange(): the group paints nothing of its own and
    // the scene keeps no index, and with it every step of a card flying out
    // of its group repainted the whole group and all it holds. But Qt
    // repaints a child's old place only within the group's measure, so the
    // part the measure gives up is repainted here, or a flight left a trail.
    const QRect before = m_ChildrenRect;
    m_ChildrenRect = rect;
    CCustomScene* pScene = GetScene();
    if (pScene && !m_bGoing && !before.isEmpty()) {
        for (const QRect& part : QRegion(before).subtracted(QRegion(rect)))
            pScene->update(mapRectToScene(QRectF(part)));
    }
    return true;
}

namespace {
// What childrenBoundingRect() gives, measured afresh: Qt keeps its own
// measure until a child moves or changes size, so a deleted child's place
// would stay in it. An inner container counts by its own measure, which
// holds all it holds: walked through, every repaint of a moving card went
// through all the items of the table's outer groups again.
void UniteChildren(const QGraphicsItem* pItem, const QGraphicsItem* pContainer, QRectF& rect)
{
    const QList<QGraphicsItem*> children = pItem->childItems();
    for (const QGraphicsItem* pChild : children) {
        const QGraphicsItem::GraphicsItemFlags flags = pChild->flags();
        const bool inner = (flags & QGraphicsItem::ItemContainsChildrenInShape) &&
                           dynamic_cast<const CSceneContainerItem*>(pChild) != nullptr;
        if (inner || !(flags & QGraphicsItem::ItemHasNoContents)) {
            QRectF own = pChild->boundingRect();
            if (QGraphicsEffect* pEffect = pChild->graphicsEffect(); pEffect && pEffect->isEnabled())
                own = pEffect->boundingRectFor(own);
            rect |= pChild->itemTransform(pContainer).mapRect(own);
        }
        if (!inner)
            UniteChildren(pChild, pContainer, rect);
    }
}
} // namespace

QRectF CSceneContainerItem::ChildrenRect() const
{
    QRectF rect;
    UniteChildren(this, this, rect);
    return rect;
}

QRectF CSceneContainerItem::boundingRect() const
{
    // Read by the paint's and the pointer's tests and by the update clip of
    // a moved child, which may come before the scene's refresh: a pending
    // measure is taken now, so a child that left the old measure is never
    // cut off.
    Measure();
    return QRectF(m_ChildrenRect);
}

QPainterPath CSceneContainerItem::shape() const
{
    return RectShape(boundingRect());
}

QVariant CSceneContainerItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // A child that leaves (deleted, or taken to another container) moves
    // nothing in the box, yet its place must leave the box's measure.
    if ((change == ItemChildRemovedChange || change == ItemChildAddedChange) && !m_bGoing)
        MarkUpdateBoundingRect();
    CustomItemChange(change, value);
    return QGraphicsItemGroup::itemChange(change, value);
}
