#pragma once

#include <QObject>
#include <QPointer>

class CCssStyle;
class CGameModel;
class CSceneElement;
class CTableCustomView;

// The base of every element of the table scene: binds it to its table view
// and turns the view's and the translation's notices into virtual calls.
class CTableElement : public QObject
{
    Q_OBJECT

public:
    CTableElement(QObject* parent, CTableCustomView* view);
    ~CTableElement() override;

    // Null once the view is gone.
    CTableCustomView* GetView() const { return m_pView; }
    CGameModel* GetGameModel() const;

    // Re-reads everything the element shows from the model and the layout.
    virtual void UpdateItem() = 0;
    virtual void Resized() {}
    virtual void TranslationChanged() {}
    virtual void TableRotationChanged() {}
    virtual void CssChanged() {}

    // Set by an owner that updates the element itself right after it changes
    // the layout: the layout's notice then updates nothing.
    void SetLayoutChangeHandled(bool handled) { m_bLayoutChangeHandled = handled; }

    // The element and the elements it holds stop following the view and the
    // translation: dropped, it waits for its deletion on the next turn, and
    // a layout change meanwhile redrew it for nothing.
    void Leave();
    // For an element kept for reuse: its items leave the scene as with
    // Leave(), and it ignores the view's and the translation's notices until
    // Rejoin() puts its items back, bound to the view's current layout and
    // in the language now in force.
    void SetAside();
    void Rejoin();

protected:
    // The scene items the element holds itself (not those of its child
    // elements): a dropped element takes them out of the scene's passes.
    virtual QList<CSceneElement*> SceneItems() { return {}; }

private slots:
    void slot_CustomViewDataChanged();
    void slot_CssChanged(CCssStyle* style);
    void slot_Resized();
    void slot_TranslationChanged();
    void slot_TableRotationChanged();

private:
    // Takes the items of this element alone out of the scene.
    void LeaveScene();

    QPointer<CTableCustomView> m_pView;
    bool m_bLayoutChangeHandled = false;
    bool m_bAside = false;
    // The translation's generation when the element was set aside.
    quint32 m_uAsideGeneration = 0;
};
