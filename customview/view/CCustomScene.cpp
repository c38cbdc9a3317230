#include "CCustomScene.h"

#include "CCustomView.h"
#include "CSceneAnimation.h"
#include "CSceneContainerItem.h"
#include "CSceneTextItem.h"
#include "CSettings.h"
#include "CTranslation.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
// The document changes a scene keeps what it learnt of; past it the
// documents that went are forgotten first, then all.
constexpr int MaxAlikeChanges = 128;
} // namespace

CCustomScene::CCustomScene(CCustomView* view) : m_RefreshTimer(this), m_pView(view)
{
    // No index: a table's items move, show, hide and change size all the
    // time, and the tree index was rebuilt after each change and walked
    // through every item of a place at each repaint. Without it a repaint
    // tests the top-level items and enters only the groups that reach the
    // repainted place.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    m_RefreshTimer.setObjectName(QStringLiteral("containerRefresh"));
    m_RefreshTimer.setSingleShot(true);
    m_RefreshTimer.setInterval(0);
    connect(&m_RefreshTimer, &QTimer::timeout, this, &CCustomScene::slot_UpdateSceneContainerItemsBoundingRects);
    connect(CTranslation::GetInstance(), &CTranslation::signal_TranslationChanged, this,
            &CCustomScene::slot_TranslationChanged);
    // Followed by its signal rather than read on every text paint.
    CSettings* pSettings = CSettings::GetInstance();
    m_bShowTextRect = pSettings->GetShowTextRect();
    connect(pSettings, &CSettingsBase::signal_ShowTextRectChanged, this, [this] {
        m_bShowTextRect = CSettings::GetInstance()->GetShowTextRect();
        update();
    });
}

CCustomScene::~CCustomScene()
{
    m_RefreshTimer.stop();
    // Elements belong to their creators: they leave the scene alive and
    // forget it. Container items are the scene's own.
    DropLeftElements();
    const QList<CSceneElement*> elements = m_lstElements;
    m_lstElements.clear();
    m_setElements.clear();
    for (CSceneElement* pElement : elements)
        pElement->DetachFromScene();
    m_setPendingContainers.clear();
    const QList<CSceneContainerItem*> containers = m_hshContainers.values();
    m_hshContainers.clear();
    qDeleteAll(containers);
    m_lstAnimations.clear();
}

bool CCustomScene::RegisterItem(CSceneElement* element)
{
    if (!element)
        return false;
    if (!m_setElements.contains(element)) {
        // A new element may have the address of one that left.
        DropLeftElements();
        m_setElements.insert(element);
        m_lstElements.append(element);
    }
    return true;
}

bool CCustomScene::UnRegisterItem(CSceneElement* element)
{
    if (!element)
        return false;
    if (m_setElements.remove(element))
        ++m_iLeftElements;
    // A copy: an animation told may leave the list.
    const QList<CSceneAnimation*> animations = m_lstAnimations;
    for (CSceneAnimation* animation : animations)
        animation->ForgetElement(element);
    return true;
}

bool CCustomScene::RegisterAnimation(CSceneAnimation* animation)
{
    if (!animation)
        return false;
    if (!m_lstAnimations.contains(animation))
        m_lstAnimations.append(animation);
    return true;
}

bool CCustomScene::UnRegisterAnimation(CSceneAnimation* animation)
{
    if (!animation)
        return false;
    m_lstAnimations.removeAll(animation);
    return true;
}

CSceneContainerItem* CCustomScene::GetSceneContainerItem(const QString& alias)
{
    if (alias.isEmpty())
        return nullptr;
    auto it = m_hshContainers.constFind(alias);
    if (it != m_hshContainers.constEnd())
        return it.value();
    auto* pContainer = new CSceneContainerItem();
    m_hshContainers.insert(alias, pContainer);
    pContainer->Init(m_pView, alias);
    return pContainer;
}

void CCustomScene::SetSceneRect(QRect rect, double scaleX, double scaleY)
{
    setSceneRect(rect);
    if (scaleX != m_dScaleX || scaleY != m_dScaleY) {
        m_dScaleX = scaleX;
        m_dScaleY = scaleY;
        UpdateElementsScaleFactors();
    }
    UpdateElementsPositions();
    // Every container, not only those asked for: the new size moves them all.
    const QList<CSceneContainerItem*> containers = m_hshContainers.values();
    for (CSceneContainerItem* pContainer : containers)
        m_setPendingContainers.insert(pContainer);
    slot_UpdateSceneContainerItemsBoundingRects();
}

void CCustomScene::UpdateAnimations()
{
    const QList<CSceneAnimation*> animations = m_lstAnimations;
    for (CSceneAnimation* pAnimation : animations) {
        if (m_lstAnimations.contains(pAnimation))
            pAnimation->Update();
    }
}

void CCustomScene::DropLeftElements() const
{
    if (m_iLeftElements == 0)
        return;
    m_iLeftElements = 0;
    m_lstElements.erase(std::remove_if(m_lstElements.begin(), m_lstElements.end(),
                                       [this](CSceneElement* pElement) { return !m_setElements.contains(pElement); }),
                        m_lstElements.end());
}

template <typename Step> void CCustomScene::ForEachElement(Step step)
{
    DropLeftElements();
    const QList<CSceneElement*> elements = m_lstElements;
    for (CSceneElement* pElement : elements) {
        // An element may end another one during the pass.
        if (m_setElements.contains(pElement))
            step(pElement);
    }
    UpdateAnimations();
}

void CCustomScene::UpdateAllElemets()
{
    ForEachElement([](CSceneElement* pElement) { pElement->Rebind(); });
}

void CCustomScene::RebindElements(CCustomViewData* from, CCustomViewData* to)
{
    if (!from || !to || from == to) {
        UpdateAllElemets();
        return;
    }
    const QPair<const CCustomViewData*, const CCustomViewData*> key(from, to);
    auto it = m_hshAlike.find(key);
    // A document at the address of one that went is another document.
    if (it != m_hshAlike.end() && !it.value()->IsValid()) {
        m_hshAlike.erase(it);
        it = m_hshAlike.end();
    }
    if (it == m_hshAlike.end()) {
        if (m_hshAlike.size() >= MaxAlikeChanges) {
            for (auto kept = m_hshAlike.begin(); kept != m_hshAlike.end();)
                kept = kept.value()->IsValid() ? std::next(kept) : m_hshAlike.erase(kept);
            if (m_hshAlike.size() >= MaxAlikeChanges)
                m_hshAlike.clear();
        }
        it = m_hshAlike.insert(key, std::make_shared<CSceneAlikeEntries>(from, to));
    }
    // Held for the pass: an item's update may change documents again.
    const std::shared_ptr<CSceneAlikeEntries> alike = it.value();
    ForEachElement([from, &alike](CSceneElement* pElement) { pElement->RebindFrom(from, *alike); });
}

void CCustomScene::UpdateElementsPositions()
{
    ForEachElement([](CSceneElement* pElement) { pElement->UpdatePosition(); });
}

void CCustomScene::UpdateElementsScaleFactors()
{
    ForEachElement([](CSceneElement* pElement) { pElement->UpdateScaledPositionRect(); });
}

void CCustomScene::UpdateSceneContainerItemsBoundingRects(CSceneContainerItem* container)
{
    if (container)
        m_setPendingContainers.insert(container);
    if (!m_RefreshTimer.isActive())
        m_RefreshTimer.start();
}

void CCustomScene::slot_UpdateSceneContainerItemsBoundingRects()
{
    m_RefreshTimer.stop();
    // Taken first: a measure may ask for another container's.
    const QSet<CSceneContainerItem*> pending = std::exchange(m_setPendingContainers, {});
    for (CSceneContainerItem* pContainer : pending)
        pContainer->UpdateBoundingRect();
}

void CCustomScene::slot_TranslationChanged()
{
    DropLeftElements();
    const QList<CSceneElement*> elements = m_lstElements;
    for (CSceneElement* pElement : elements) {
        if (!m_setElements.contains(pElement))
            continue;
        if (auto* pText = dynamic_cast<CSceneTextItem*>(pElement))
            pText->LanguageChanged();
    }
}

CCustomView* CCustomScene::GetView() const
{
    return m_pView;
}
