#include "CSceneElement.h"

#include "CBaseData.h"
#include "CContainerData.h"
#include "CCustomEffect.h"
#include "CCustomScene.h"
#include "CCustomView.h"
#include "CCustomViewData.h"
#include "CPixmapData.h"
#include "CSceneAlikeEntries.h"
#include "CSceneContainerItem.h"
#include "CTextData.h"
#include "CWidgetData.h"

#include <QGraphicsEffect>
#include <QScopedValueRollback>

#include <cmath>

namespace {
// Two layout entries that place and draw an item alike.
bool SameEntry(CBaseData& a, CBaseData& b)
{
    // Most entries that differ differ in place or size.
    if (a.GetRect() != b.GetRect() || a.GetZValue() != b.GetZValue())
        return false;
    if (const auto* pA = dynamic_cast<const CPixmapData*>(&a)) {
        const auto* pB = dynamic_cast<const CPixmapData*>(&b);
        return pB && *pA == *pB;
    }
    if (const auto* pA = dynamic_cast<const CTextData*>(&a)) {
        const auto* pB = dynamic_cast<const CTextData*>(&b);
        return pB && *pA == *pB;
    }
    if (const auto* pA = dynamic_cast<const CWidgetData*>(&a)) {
        const auto* pB = dynamic_cast<const CWidgetData*>(&b);
        return pB && *pA == *pB;
    }
    if (const auto* pA = dynamic_cast<const CContainerData*>(&a)) {
        const auto* pB = dynamic_cast<const CContainerData*>(&b);
        return pB && *pA == *pB;
    }
    return false;
}
} // namespace

CSceneElement::CSceneElement() = default;

CSceneElement::~CSceneElement()
{
    // Qt tells a parent nothing when its child is deleted, yet the child's
    // place must leave the container's measure.
    if (CSceneContainerItem* pContainer = GetParentSceneContainerItem())
        pContainer->MarkUpdateBoundingRect();
    if (m_pScene)
        m_pScene->UnRegisterItem(this);
}

void CSceneElement::Init(CCustomView* view, const QString& alias)
{
    SetView(view);
    SetAlias(alias);
}

void CSceneElement::SetAlias(const QString& alias)
{
    if (alias == m_strAliasTemplate)
        return;
    m_strAliasTemplate = alias;
    ReplaceAliasParams();
}

void CSceneElement::SetView(CCustomView* view)
{
    if (view == m_pView)
        return;
    if (m_pScene)
        m_pScene->UnRegisterItem(this);
    m_pView = view;
    m_pScene = view ? view->GetScene() : nullptr;
    if (!m_pScene)
        return;
    m_pScene->RegisterItem(this);
    QGraphicsItem* pItem = GetGraphicsItem();
    if (pItem->scene() == m_pScene)
        return;
    if (JoinsSceneWithEntry() && !GetBaseData()) {
        // It leaves the last view's scene all the same.
        if (QGraphicsScene* pOld = pItem->scene())
            pOld->removeItem(pItem);
        return;
    }
    m_pScene->addItem(pItem);
}

void CSceneElement::JoinScene()
{
    CCustomScene* pScene = GetScene();
    QGraphicsItem* pItem = GetGraphicsItem();
    if (pScene && pItem->scene() != pScene)
        pScene->addItem(pItem);
}

CCustomView* CSceneElement::GetView() const
{
    return m_pView;
}

CCustomScene* CSceneElement::GetScene() const
{
    return m_pView ? m_pScene.data() : nullptr;
}

void CSceneElement::SetAliasParam(const QString& name, const QString& value)
{
    auto it = m_hshAliasParams.constFind(name);
    if (it != m_hshAliasParams.constEnd() && it.value() == value)
        return;
    m_hshAliasParams.insert(name, value);
    m_bPlainAliasParams = m_bPlainAliasParams && !CBaseData::HasBracket(name) && !CBaseData::HasBracket(value);
    ReplaceAliasParams();
}

namespace {
// Takes the given parameters into the item's; true when one changed.
bool TakeParams(QHash<QString, QString>& own, bool& plain, const QHash<QString, QString>& params)
{
    bool bChanged = false;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        auto found = own.constFind(it.key());
        if (found != own.constEnd() && found.value() == it.value())
            continue;
        own.insert(it.key(), it.value());
        plain = plain && !CBaseData::HasBracket(it.key()) && !CBaseData::HasBracket(it.value());
        bChanged = true;
    }
    return bChanged;
}
} // namespace

void CSceneElement::SetAliasParams(const QHash<QString, QString>& params)
{
    if (TakeParams(m_hshAliasParams, m_bPlainAliasParams, params))
        ReplaceAliasParams();
}

void CSceneElement::SetAliasParamsForNextDocument(const QHash<QString, QString>& params)
{
    if (!TakeParams(m_hshAliasParams, m_bPlainAliasParams, params))
        return;
    const QString strResolved = CBaseData::GetAliasReplaced(m_strAliasTemplate, m_hshAliasParams, m_bPlainAliasParams);
    if (strResolved == m_strAlias)
        return;
    m_strAlias = strResolved;
    m_bAliasDue = true;
}

void CSceneElement::BindDueAlias()
{
    if (!m_bAliasDue)
        return;
    m_bAliasDue = false;
    AliasChanged();
}

QString CSceneElement::GetAliasParam(const QString& name) const
{
    return m_hshAliasParams.value(name);
}

void CSceneElement::ReplaceAliasParams()
{
    const QString strResolved = CBaseData::GetAliasReplaced(m_strAliasTemplate, m_hshAliasParams, m_bPlainAliasParams);
    if (strResolved == m_strAlias)
        return;
    m_strAlias = strResolved;
    m_bAliasDue = false;
    AliasChanged();
}

CCustomViewData* CSceneElement::GetCurrentDocument() const
{
    return m_pView ? m_pView->GetCurrentCustomViewData() : nullptr;
}

CBaseData* CSceneElement::GetBaseData() const
{
    // The document belongs to the theme's builder, which may drop it once the
    // view is gone; the entry lives exactly as long as its document.
    return m_pView && m_pDocument ? m_pData : nullptr;
}

void CSceneElement::SetBaseData(CBaseData* data)
{
    CBaseData* pOld = GetBaseData();
    if (data == pOld)
        return;
    CSceneContainerItem* pContainer = nullptr;
    CCustomScene* pScene = GetScene();
    if (data && data->GetParentContainer() && pScene)
        pContainer = pScene->GetSceneContainerItem(data->GetParentContainer()->GetAliasReplaced());
    ++m_uEntriesTaken;
    // The view's next document (another seat count, other cards) repeats
    // most entries of the last one: an item whose entry reads the same, in
    // the same container and at the scale it was placed for, stays as it is.
    if (m_bRebinding && pOld && data && pContainer == m_pContainerItem && pScene &&
        pScene->GetScaleFactorX() == m_dPlacedScaleX && pScene->GetScaleFactorY() == m_dPlacedScaleY &&
        SameEntry(*pOld, *data)) {
        if (m_pLearnAlike && m_pDocument == m_pLearnAlike->GetFrom() && GetCurrentDocument() == m_pLearnAlike->GetTo())
            m_pLearnAlike->Learn(pOld, data, pContainer, m_strAlias);
        m_pData = data;
        m_pDocument = GetCurrentDocument();
        return;
    }
    m_pData = data;
    m_pDocument = data ? GetCurrentDocument() : nullptr;
    m_LayoutRect = data ? data->GetRect() : QRect();
    if (!m_pContainerItem || pContainer != m_pContainerItem) {
        m_pContainerItem = pContainer;
        ParentSceneContainerItemChanged();
    }
    PlaceThenUpdate();
    // Placed and drawn first: the scene tells a shown item it takes in that
    // it is shown, and finds its normal effect in place.
    if (data)
        JoinScene();
}

void CSceneElement::PlaceThenUpdate()
{
    {
        const QScopedValueRollback<bool> follows(m_bItemUpdateFollows, true);
        UpdateScaledPositionRect();
    }
    EffectChanged();
    UpdateItem();
    ItemShouldUpdate();
}

void CSceneElement::Rebind()
{
    m_bAliasDue = false;
    const quint32 taken = m_uEntriesTaken;
    {
        const QScopedValueRollback<bool> rebinding(m_bRebinding, true);
        AliasChanged();
    }
    // A new entry was placed and drawn as it was taken.
    if (m_uEntriesTaken == taken)
        Update();
}

void CSceneElement::RebindFrom(const CCustomViewData* from, CSceneAlikeEntries& alike)
{
    // Every way out below leaves the item bound to its alias.
    m_bAliasDue = false;
    CBaseData* pOld = GetBaseData();
    CCustomScene* pScene = GetScene();
    CCustomViewData* pDocument = GetCurrentDocument();
    // What Rebind() would do for an entry known alike: take it, as it is.
    if (pOld && pScene && m_pDocument == from && alike.GetFrom() == from && alike.GetTo() == pDocument &&
        pScene->GetScaleFactorX() == m_dPlacedScaleX && pScene->GetScaleFactorY() == m_dPlacedScaleY) {
        const CSceneAlikeEntries::SAlike* pAlike = alike.Find(pOld);
        if (pAlike && pAlike->pContainer == m_pContainerItem && pAlike->strAlias == m_strAlias) {
            ++m_uEntriesTaken;
            m_pData = pAlike->pEntry;
            m_pDocument = pDocument;
            return;
        }
    }
    // No entry in the new document nor before: Rebind() would look up
    // nothing and draw the item as it stands.
    if (!m_pData && pDocument && !pDocument->GetAliasMap().contains(m_strAlias))
        return;
    const QScopedValueRollback<CSceneAlikeEntries*> learn(m_pLearnAlike, &alike);
    Rebind();
}

void CSceneElement::Update()
{
    PlaceThenUpdate();
}

void CSceneElement::UpdateScaledPositionRect()
{
    if (!GetBaseData())
        return;
    CCustomScene* pScene = GetScene();
    const double sx = pScene ? pScene->GetScaleFactorX() : 1.0;
    const double sy = pScene ? pScene->GetScaleFactorY() : 1.0;
    // A large factor (a tiny design size) is held where x + w and the
    // alignment offsets still fit an int.
    const auto scaled = [](double factor, int value) {
        return int(qBound(-double(1 << 28), std::floor(factor * value), double(1 << 28)));
    };
    m_dPlacedScaleX = sx;
    m_dPlacedScaleY = sy;
    const QRect& r = m_LayoutRect;
    m_ScaledRect = QRect(scaled(sx, r.x()), scaled(sy, r.y()), scaled(sx, r.width()), scaled(sy, r.height()));
    UpdatePosition();
    PositionChanged();
}

void CSceneElement::UpdatePosition()
{
    QPoint pos;
    double z = 0.0;
    if (CBaseData* pData = GetBaseData()) {
        pos = GetAlignedRect(GetBoundingRect(), m_ScaledRect, pData->GetAlignment(), GetParentBoundingRect(),
                             pData->GetParentAlignment())
                  .topLeft();
        z = pData->GetZValue();
    }
    const QPointF before = GetGraphicsItem()->pos();
    ChangePosition(pos, z);
    CSceneContainerItem* pContainer = GetParentSceneContainerItem();
    if (!pContainer)
        return;
    // A measure walks all the container holds, and most placings leave the
    // item as it was: the container is told of a move, of a change since it
    // was last told, or while it still waits for a measure.
    if (GetGraphicsItem()->pos() == before && pContainer == m_pToldContainer && !pContainer->IsUpdatePending())
        return;
    m_pToldContainer = pContainer;
    pContainer->MarkUpdateBoundingRect();
}

CSceneContainerItem* CSceneElement::GetParentSceneContainerItem() const
{
    return GetScene() ? m_pContainerItem : nullptr;
}

namespace {
// The offset of one axis: the element's own alignment only where the layout
// gives it no extent, the parent's always.
int AlignedOffset(int extent, int bounding, int parent, bool own, bool ownCentre, bool parentFar, bool parentCentre)
{
    int offset = 0;
    if (extent == 0) {
        if (own)
            offset -= bounding;
        else if (ownCentre)
            offset -= bounding / 2;
    }
    if (parentFar)
        offset += parent;
    else if (parentCentre)
        offset += parent / 2;
    return offset;
}
} // namespace

QRect CSceneElement::GetAlignedRect(const QRect& bounding, const QRect& scaled, Qt::Alignment alignment,
                                    const QRect& parent, Qt::Alignment parentAlignment)
{
    const int dx = AlignedOffset(scaled.width(), bounding.width(), parent.width(), alignment & Qt::AlignRight,
                                 alignment & Qt::AlignHCenter, parentAlignment & Qt::AlignRight,
                                 parentAlignment & Qt::AlignHCenter);
    const int dy = AlignedOffset(scaled.height(), bounding.height(), parent.height(), alignment & Qt::AlignBottom,
                                 alignment & Qt::AlignVCenter, parentAlignment & Qt::AlignBottom,
                                 parentAlignment & Qt::AlignVCenter);
    return QRect(scaled.left() + dx, scaled.top() + dy, bounding.width(), bounding.height());
}

QRect CSceneElement::GetParentBoundingRect() const
{
    if (CSceneContainerItem* pContainer = GetParentSceneContainerItem())
        return pContainer->GetBoundingRect();
    if (m_pView && m_pView->viewport())
        return QRect(QPoint(0, 0), m_pView->viewport()->size());
    return QRect();
}

void CSceneElement::ChangePosition(QPoint pos, double z)
{
    QGraphicsItem* pItem = GetGraphicsItem();
    const QPointF current = pItem->pos();
    if (std::fabs(current.x() - pos.x()) > 1e-12 || std::fabs(current.y() - pos.y()) > 1e-12)
        pItem->setPos(pos);
    if (pItem->zValue() != z)
        pItem->setZValue(z);
}

void CSceneElement::GeometryChanging()
{
    m_pToldContainer = nullptr;
    ExtentChanged();
}

void CSceneElement::ExtentChanged()
{
    if (CSceneContainerItem* pContainer = GetParentSceneContainerItem())
        pContainer->MarkUpdateBoundingRect();
}

void CSceneElement::ItemShouldUpdate()
{
    GetGraphicsItem()->update();
}

void CSceneElement::PositionChanged() {}

void CSceneElement::ParentSceneContainerItemChanged()
{
    // A plain child of its container, not a group member: joining and
    // leaving a group measured all the group holds for every item (a
    // container keeps a measure of its own), and a table's new seat count
    // moves hundreds of items between the seats' containers. The place is
    // set right after, in the container's coordinates.
    QGraphicsItem* pItem = GetGraphicsItem();
    CSceneContainerItem* pContainer = GetParentSceneContainerItem();
    QGraphicsItem* pParent = pItem->parentItem();
    if (pContainer) {
        if (pParent != pContainer)
            pItem->setParentItem(pContainer);
    } else if (pParent && dynamic_cast<CSceneContainerItem*>(pParent)) {
        pItem->setParentItem(nullptr);
    }
}

QString CSceneElement::EffectText(const QString& custom, QString (CBaseData::*layout)() const) const
{
    if (!custom.isEmpty())
        return custom;
    CBaseData* pData = GetBaseData();
    return pData ? (pData->*layout)() : QString();
}

QString CSceneElement::GetShowEffect() const
{
    return EffectText(m_strCustomShowEffect, &CBaseData::GetShowEffect);
}

QString CSceneElement::GetHideEffect() const
{
    return EffectText(m_strCustomHideEffect, &CBaseData::GetHideEffect);
}

QString CSceneElement::GetNormalEffect() const
{
    return EffectText(m_strCustomNormalEffect, &CBaseData::GetNormalEffect);
}

bool CSceneElement::AttachEffect(const QString& text, int phase)
{
    QGraphicsEffect* pEffect = CCustomEffect::CreateEffect(this, text);
    if (!pEffect)
        return false;
    // The item deletes the effect it had.
    GetGraphicsItem()->setGraphicsEffect(pEffect);
    m_iEffectPhase = phase;
    // A shadow or blur reaches past the item.
    ExtentChanged();
    return true;
}

bool CSceneElement::CreateShowEffect()
{
    return AttachEffect(GetShowEffect(), EP_Show);
}

bool CSceneElement::CreateHideEffect()
{
    return AttachEffect(GetHideEffect(), EP_Hide);
}

bool CSceneElement::CreateNormalEffect()
{
    if (!GetBaseData())
        return false;
    return AttachEffect(GetNormalEffect(), EP_Normal);
}

void CSceneElement::RemoveEffect()
{
    QGraphicsItem* pItem = GetGraphicsItem();
    if (pItem->graphicsEffect()) {
        pItem->setGraphicsEffect(nullptr);
        ExtentChanged();
    }
    m_iEffectPhase = EP_None;
}

void CSceneElement::EffectChanged()
{
    if (GetGraphicsItem()->isVisible() && CreateNormalEffect())
        return;
    RemoveEffect();
}

void CSceneElement::SetCustomShowEffect(const QString& effect)
{
    if (effect == m_strCustomShowEffect)
        return;
    m_strCustomShowEffect = effect;
    EffectChanged();
}

void CSceneElement::SetCustomHideEffect(const QString& effect)
{
    if (effect == m_strCustomHideEffect)
        return;
    m_strCustomHideEffect = effect;
    EffectChanged();
}

void CSceneElement::SetCustomNormalEffect(const QString& effect)
{
    if (effect == m_strCustomNormalEffect)
        return;
    m_strCustomNormalEffect = effect;
    EffectChanged();
}

void CSceneElement::FinishEffect(QGraphicsEffect* effect)
{
    QGraphicsItem* pItem = GetGraphicsItem();
    if (!effect || effect != pItem->graphicsEffect())
        return;
    switch (m_iEffectPhase) {
    case EP_Hide:
        pItem->hide();
        RemoveEffect();
        break;
    case EP_Show:
        pItem->show();
        if (!CreateNormalEffect())
            RemoveEffect();
        break;
    default:
        RemoveEffect();
        break;
    }
}

void CSceneElement::CustomItemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value)
{
    // Effects are made with the scene's factors: without a scene (before
    // Init, or while the scene goes) visibility changes are plain.
    if (!GetScene())
        return;
    QGraphicsItem* pItem = GetGraphicsItem();
    if (pItem->parentItem() && !pItem->parentItem()->isVisible())
        return;
    if (change == QGraphicsItem::ItemVisibleHasChanged) {
        m_bFirstVisibility = false;
        // The scene repeats the notice for an item it takes in; a normal
        // effect in place is kept rather than made again from its start.
        const bool bNormalInPlace = m_iEffectPhase == EP_Normal && pItem->graphicsEffect();
        if (value.toBool() && !GetNormalEffect().isEmpty() && m_iEffectPhase != EP_Show && !bNormalInPlace)
            CreateNormalEffect();
    } else if (change == QGraphicsItem::ItemVisibleChange) {
        if (value.toBool()) {
            if (!m_bFirstVisibility && !GetShowEffect().isEmpty() && m_iEffectPhase != EP_Show)
                CreateShowEffect();
        } else if (!GetHideEffect().isEmpty() && m_iEffectPhase != EP_Hide) {
            CreateHideEffect();
        }
    }
}

void CSceneElement::DetachFromScene()
{
    CCustomScene* pScene = m_pScene;
    CSceneContainerItem* pContainer = m_pContainerItem;
    m_pScene = nullptr;
    m_pContainerItem = nullptr;
    m_pToldContainer = nullptr;
    QGraphicsItem* pItem = GetGraphicsItem();
    if (pContainer && pItem->parentItem() == pContainer)
        pItem->setParentItem(nullptr);
    if (pScene && pItem->scene() == pScene)
        pScene->removeItem(pItem);
}

void CSceneElement::RejoinScene()
{
    if (!m_pView || m_pScene)
        return;
    CCustomScene* pScene = m_pView->GetScene();
    if (!pScene)
        return;
    // What it held went with the scene it left: its entry is taken afresh
    // (the same one, too, takes its container and place again).
    m_pData = nullptr;
    m_pDocument = nullptr;
    m_LayoutRect = QRect();
    m_pScene = pScene;
    pScene->RegisterItem(this);
    if (!JoinsSceneWithEntry())
        JoinScene();
    // Placed and drawn once, with an entry or without one.
    Rebind();
}

void CSceneElement::ContainerItemGone(CSceneContainerItem* container)
{
    if (m_pContainerItem == container)
        m_pContainerItem = nullptr;
    if (m_pToldContainer == container)
        m_pToldContainer = nullptr;
}
