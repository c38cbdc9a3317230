#pragma once

#include "sarnet_global.h"

#include <QGraphicsItem>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QString>

class CBaseData;
class CCustomScene;
class CSceneAlikeEntries;
class CCustomView;
class CCustomViewData;
class CSceneContainerItem;
class QGraphicsEffect;

// The base of every scene item: binds a graphics item to a view and to an
// alias of the view's layout document, scales and aligns it, groups it into
// its container item and plays its show, hide and normal effects.
class SARNET_EXPORT CSceneElement
{
public:
    enum EEffectPhase
    {
        EP_None = 0,
        EP_Show = 1,
        EP_Hide = 2,
        EP_Normal = 3
    };

    CSceneElement();
    virtual ~CSceneElement();

    CSceneElement(const CSceneElement&) = delete;
    CSceneElement& operator=(const CSceneElement&) = delete;

    virtual void Init(CCustomView* view, const QString& alias);
    virtual QString GetElementType() const = 0;
    virtual QRect GetBoundingRect() const = 0;
    virtual QRect GetParentBoundingRect() const;
    virtual void ChangePosition(QPoint pos, double z);
    virtual void ItemShouldUpdate();
    virtual void UpdateItem() = 0;
    virtual void PositionChanged();
    virtual void EffectChanged();
    virtual void AliasChanged() = 0;
    virtual void ParentSceneContainerItemChanged();
    virtual void CustomItemChange(QGraphicsItem::GraphicsItemChange change, const QVariant& value);

    // The graphics item this element is.
    virtual QGraphicsItem* GetGraphicsItem() = 0;
    const QGraphicsItem* GetGraphicsItem() const { return const_cast<CSceneElement*>(this)->GetGraphicsItem(); }

    void SetView(CCustomView* view);
    CCustomView* GetView() const;
    // Null without view, and once the view's scene is gone.
    CCustomScene* GetScene() const;

    void SetAlias(const QString& alias);
    void SetAliasParam(const QString& name, const QString& value);
    void SetAliasParams(const QHash<QString, QString>& params);
    // The same just before the view changes documents: the alias changes
    // now, and the rebind the new document brings looks it up, once. Had no
    // change come, BindDueAlias() looks it up.
    void SetAliasParamsForNextDocument(const QHash<QString, QString>& params);
    void BindDueAlias();
    QString GetAliasParam(const QString& name) const;
    QString GetAlias() const { return m_strAlias; }
    QString GetAliasTemplate() const { return m_strAliasTemplate; }
    void ReplaceAliasParams();

    void SetBaseData(CBaseData* data);
    // The layout entry, null once its document or the view is gone.
    CBaseData* GetBaseData() const;
    // The view's current document, null without one.
    CCustomViewData* GetCurrentDocument() const;
    void Update();
    // Looks the alias up in the current document and updates the item:
    // placed and drawn once, whether its entry changed or not.
    void Rebind();
    // The same when the view's document changed from `from`: an entry that
    // an earlier change between the two documents found alike (the same
    // alias, container and contents) is taken as it is, with no look-up and
    // no comparison; any other goes through Rebind(), which teaches `alike`.
    void RebindFrom(const CCustomViewData* from, CSceneAlikeEntries& alike);
    void UpdateScaledPositionRect();
    void UpdatePosition();
    QRect GetScaledPositionRect() const { return m_ScaledRect; }
    QRect GetOrginalPositionRect() const { return m_LayoutRect; }
    CSceneContainerItem* GetParentSceneContainerItem() const;

    static QRect GetAlignedRect(const QRect& bounding, const QRect& scaled, Qt::Alignment alignment,
                                const QRect& parent, Qt::Alignment parentAlignment);

    void SetCustomShowEffect(const QString& effect);
    void SetCustomHideEffect(const QString& effect);
    void SetCustomNormalEffect(const QString& effect);
    QString GetShowEffect() const;
    QString GetHideEffect() const;
    QString GetNormalEffect() const;
    bool CreateShowEffect();
    bool CreateHideEffect();
    bool CreateNormalEffect();
    void RemoveEffect();
    void FinishEffect(QGraphicsEffect* effect);
    int GetEffectPhase() const { return m_iEffectPhase; }

    // Called by the scene while it is destroyed: the element forgets the
    // scene and its container item and leaves the scene without being deleted.
    void DetachFromScene();
    // The way back for an item that left its view's scene that way (a seat's
    // box kept for the seat's return): it joins the scene again and binds to
    // the current document as an item that stayed would.
    void RejoinScene();
    // Called by a container item that is destroyed while holding this element.
    void ContainerItemGone(CSceneContainerItem* container);
    // Called with every change of the item's size or place other than its
    // placing (prepareGeometryChange(), an animation's move): the container
    // measures again before its measure is next read, and the next placing
    // tells it, even when the item ends where it was.
    void GeometryChanging();
    // Called after such a change (an animation's step, an effect put on or
    // taken off): the container measures again before its measure is read.
    void ExtentChanged();

protected:
    // True for an item that draws nothing without its layout entry (a text,
    // a picture): it joins the scene with its first entry. A table's
    // theme names some two hundred such items that its layout leaves out
    // (the cards of other games, seats beyond the layout's), and Qt went
    // through every top-level item, shown or not, on each pass over the
    // scene's changes and on each repaint.
    virtual bool JoinsSceneWithEntry() const { return false; }
    // True while the item is placed anew and UpdateItem() follows at once:
    // an item whose PositionChanged() only redraws what UpdateItem() redraws
    // leaves it to that.
    bool ItemUpdateFollows() const { return m_bItemUpdateFollows; }

private:
    // Places the item, then its effect and its contents.
    void PlaceThenUpdate();
    // Puts the item into the element's scene, where it is not yet.
    void JoinScene();
    bool AttachEffect(const QString& text, int phase);
    // The custom effect text when set, else the layout's.
    QString EffectText(const QString& custom, QString (CBaseData::*layout)() const) const;

    QString m_strAliasTemplate;
    QString m_strAlias;
    QHash<QString, QString> m_hshAliasParams;
    // No parameter's name or value holds a bracket (as every item's do):
    // resolving the alias need not look at them all again.
    bool m_bPlainAliasParams = true;
    CBaseData* m_pData = nullptr;
    QPointer<CCustomViewData> m_pDocument;
    QPointer<CCustomView> m_pView;
    QPointer<CCustomScene> m_pScene;
    CSceneContainerItem* m_pContainerItem = nullptr;
    // The container last told of this item's place and size; null once they
    // changed since (or the container went).
    const CSceneContainerItem* m_pToldContainer = nullptr;
    QRect m_LayoutRect;
    QRect m_ScaledRect;
    bool m_bFirstVisibility = true;
    QString m_strCustomShowEffect;
    QString m_strCustomHideEffect;
    QString m_strCustomNormalEffect;
    int m_iEffectPhase = EP_None;
    // Counts the entries SetBaseData() took.
    quint32 m_uEntriesTaken = 0;
    bool m_bItemUpdateFollows = false;
    bool m_bRebinding = false;
    // The alias changed for the next document and was not looked up yet.
    bool m_bAliasDue = false;
    // Set while RebindFrom() rebinds: what it finds alike goes there.
    CSceneAlikeEntries* m_pLearnAlike = nullptr;
    // The scene's scale when the item was last placed.
    double m_dPlacedScaleX = 0.0;
    double m_dPlacedScaleY = 0.0;
};
