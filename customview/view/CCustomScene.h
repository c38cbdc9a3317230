#pragma once

#include "CSceneAlikeEntries.h"
#include "sarnet_global.h"

#include <QGraphicsScene>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>

class CCustomView;
class CCustomViewData;
class CSceneAnimation;
class CSceneContainerItem;
class CSceneElement;

// The scene of one themed view: the registry of its live elements and
// animations, its container items and its two scale factors.
class SARNET_EXPORT CCustomScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit CCustomScene(CCustomView* view);
    ~CCustomScene() override;

    double GetScaleFactorX() const { return m_dScaleX; }
    double GetScaleFactorY() const { return m_dScaleY; }
    CCustomView* GetView() const;
    // The diagnostic filling of text boxes (setting "showtextrect").
    bool IsShowTextRect() const { return m_bShowTextRect; }

    bool RegisterItem(CSceneElement* element);
    bool UnRegisterItem(CSceneElement* element);
    bool RegisterAnimation(CSceneAnimation* animation);
    bool UnRegisterAnimation(CSceneAnimation* animation);
    const QList<CSceneElement*>& GetRegisteredItems() const
    {
        DropLeftElements();
        return m_lstElements;
    }
    bool IsRegistered(CSceneElement* element) const { return m_setElements.contains(element); }
    const QList<CSceneAnimation*>& GetRegisteredAnimations() const { return m_lstAnimations; }

    CSceneContainerItem* GetSceneContainerItem(const QString& alias);

    void SetSceneRect(QRect rect, double scaleX, double scaleY);
    void UpdateAllElemets();
    // The view's document changed from `from` to `to`: every element takes
    // its entry of `to`, and only those whose entry differs are placed and
    // drawn anew (as UpdateAllElemets() does, without `from`).
    void RebindElements(CCustomViewData* from, CCustomViewData* to);
    void UpdateElementsPositions();
    void UpdateElementsScaleFactors();
    // Measures the container again on the next turn (null: only starts the
    // refresh of those asked for already).
    void UpdateSceneContainerItemsBoundingRects(CSceneContainerItem* container = nullptr);

public slots:
    void slot_TranslationChanged();
    void slot_UpdateSceneContainerItemsBoundingRects();

private:
    void UpdateAnimations();
    // Runs `step` on every element still registered, then updates the animations.
    template <typename Step> void ForEachElement(Step step);
    // Takes the elements that left out of the list.
    void DropLeftElements() const;

    // In the order they came; those that left stay in it until it is next
    // read or added to (a dropped seat takes some fifty items out, and each
    // removal walked the list of the table's ~900).
    mutable QList<CSceneElement*> m_lstElements;
    mutable int m_iLeftElements = 0;
    // The same elements: a pass over a table's thousand items asked the list
    // before each step whether the element was still there.
    QSet<CSceneElement*> m_setElements;
    QList<CSceneAnimation*> m_lstAnimations;
    QHash<QString, CSceneContainerItem*> m_hshContainers;
    // The containers asked to measure again since the last refresh; a table
    // holds a few hundred, a card's flight moves one or two.
    QSet<CSceneContainerItem*> m_setPendingContainers;
    QTimer m_RefreshTimer;
    QPointer<CCustomView> m_pView;
    // By the pair of documents a change went between: a table has a few
    // dozen layouts at most (one per seat count and sub-theme).
    QHash<QPair<const CCustomViewData*, const CCustomViewData*>, std::shared_ptr<CSceneAlikeEntries>> m_hshAlike;
    double m_dScaleX = 1.0;
    double m_dScaleY = 1.0;
    bool m_bShowTextRect = false;
};
