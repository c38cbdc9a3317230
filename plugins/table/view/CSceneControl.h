#pragma once

#include "CSceneObject.h"
#include "CTableCustomView.h"
#include "CTableElement.h"

#include <QString>
#include <QVariant>

class CTranslationItem;

// What the scene's button and check box share: a picture and a text of the
// layout whose aliases the control's state selects, hovering, enabling and
// the label. The concrete control decides what a click does to its state.
class CSceneControl : public CTableElement
{
    Q_OBJECT

public:
    // typeParam/stateParam: the alias parameters naming the control's type
    // ("buttontype") and its state ("buttonstate").
    CSceneControl(QObject* parent, CTableCustomView* view, const QString& typeParam, const QString& stateParam);

    // The controls show only what their owner writes into them.
    void UpdateItem() override {}

    void SetType(const QString& type);
    virtual void SetChecked(bool checked) = 0;
    void SetEnabled(bool enabled);
    void SetVisible(bool visible);
    void SetAcceptHoverEvents(bool accept);
    bool IsChecked() const { return m_bChecked; }
    bool IsHovered() const { return m_bHovered; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsVisible() const;

    void SetTranslationText(const QString& text);
    void SetTranslationKey(const QString& key, const QString& area);
    void SetTranslationPlaceholder(const QString& name, CTranslationItem& item);
    void SetTranslationPlaceholder(const QString& name, const QVariant& value);
    void SetToolTip(const QString& tip);

    // An enabled control reports a click and sounds it; its look stays.
    void Click();
    void UpdateHoverState();
    void UpdateState();

    CScenePixmapObject& Picture() { return m_Picture; }
    CSceneTextObject& Text() { return m_Text; }

signals:
    void signal_Clicked();
    void signal_HoverEvent();

public slots:
    virtual void slot_Clicked(Qt::MouseButton button, QPoint screenpos, bool down) = 0;
    void slot_HoverEvent();

protected:
    // Builds both items on the view with their aliases.
    void InitItems(const QString& pictureAlias, const QString& textAlias);
    // Enabled: reports the click and plays the click sound. False when a
    // listener deleted the control: the caller must not touch it again.
    bool EmitClick();
    QList<CSceneElement*> SceneItems() override { return {&m_Picture, &m_Text}; }

    bool m_bChecked = false;
    bool m_bHovered = false;
    bool m_bEnabled = true;
    CScenePixmapObject m_Picture;
    CSceneTextObject m_Text;

private:
    QString m_strTypeParam;
    QString m_strStateParam;
};
