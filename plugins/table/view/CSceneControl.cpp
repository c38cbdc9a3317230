/*
 * Holds what the scene's buttons and check boxes share: a picture and a text that act as one
 * control. A subclass calls InitItems first, which binds both items and routes their mouse and
 * hover signals here. Alias parameters for type and state choose the look and are written to both
 * items, so the two stay in step. Subclasses handle the mouse and call EmitClick to play the sound
 * and tell the listeners.
 */
#include "CSceneControl.h"

#include "CTableCustomView.h"
#include "CTableSounds.h"

#include <QCursor>
#include <QPointer>
#include <QWidget>

CSceneControl::CSceneControl(QObject* parent, CTableCustomView* view, const QString& typeParam,
                             const QString& stateParam)
    : CTableElement(parent, view), m_strTypeParam(typeParam), m_strStateParam(stateParam)
{
}

void CSceneControl::InitItems(const QString& pictureAlias, const QString& textAlias)
{
    CTableCustomView* view = GetView();
    m_Picture.Init(view, pictureAlias);
    m_Picture.setAcceptedMouseButtons(Qt::LeftButton);
    // slot_Clicked is virtual, so this connection reaches the subclass's own handling.
    connect(&m_Picture, &CScenePixmapObject::signal_MouseButtonPressed, this, &CSceneControl::slot_Clicked);
    connect(&m_Picture, &CScenePixmapObject::signal_HoverEvent, this, &CSceneControl::slot_HoverEvent);
    m_Text.Init(view, textAlias);
    m_Text.setAcceptedMouseButtons(Qt::LeftButton);
    connect(&m_Text, &CSceneTextObject::signal_MouseButtonPressed, this, &CSceneControl::slot_Clicked);
    connect(&m_Text, &CSceneTextObject::signal_HoverEvent, this, &CSceneControl::slot_HoverEvent);
}

void CSceneControl::SetType(const QString& type)
{
    m_Picture.SetAliasParam(m_strTypeParam, type);
    m_Text.SetAliasParam(m_strTypeParam, type);
}

void CSceneControl::SetEnabled(bool enabled)
{
    m_bEnabled = enabled;
    if (enabled) {
        m_Picture.setCursor(Qt::PointingHandCursor);
        m_Text.setCursor(Qt::PointingHandCursor);
    } else {
        m_Picture.unsetCursor();
        m_Text.unsetCursor();
    }
    UpdateHoverState();
    // Writes the checked look again from the stored state. If the control is disabled while the
    // mouse button is held, the release is ignored and the pressed look would otherwise stay.
    SetChecked(m_bChecked);
    UpdateState();
}

void CSceneControl::SetVisible(bool visible)
{
    m_Picture.setVisible(visible);
    m_Text.setVisible(visible);
    UpdateHoverState();
    UpdateState();
}

bool CSceneControl::IsVisible() const
{
    // The picture answers for both items, as SetVisible sets them together.
    return m_Picture.isVisible();
}

void CSceneControl::SetAcceptHoverEvents(bool accept)
{
    m_Picture.setAcceptHoverEvents(accept);
    m_Text.setAcceptHoverEvents(accept);
}

void CSceneControl::SetTranslationText(const QString& text)
{
    m_Text.SetText(text);
}

void CSceneControl::SetTranslationKey(const QString& key, const QString& area)
{
    m_Text.SetTranslationKey(key, area);
}

void CSceneControl::SetTranslationPlaceholder(const QString& name, CTranslationItem& item)
{
    m_Text.SetPlaceholder(name, item);
}

void CSceneControl::SetTranslationPlaceholder(const QString& name, const QVariant& value)
{
    m_Text.SetPlaceholder(name, value);
}

void CSceneControl::SetToolTip(const QString& tip)
{
    m_Picture.setToolTip(tip);
}

void CSceneControl::Click()
{
    EmitClick();
}

bool CSceneControl::EmitClick()
{
    // A disabled control tells no listener, so nothing can have destroyed it and the answer is
    // true.
    if (!m_bEnabled)
        return true;
    // The sound goes to the window that holds the table view, before the
    // click is reported: a listener may close that window.
    QWidget* window = nullptr;
    if (CTableCustomView* view = GetView())
        window = qobject_cast<QWidget*>(view->parent());
    CTableSounds::GetInstance()->PlaySound(CTableSounds::TS_BUTTONCLICK, window);
    // Owners may drop the control (and themselves) from inside the click.
    QPointer<CSceneControl> guard(this);
    emit signal_Clicked();
    return !guard.isNull();
}

void CSceneControl::UpdateHoverState()
{
    // The control counts as hovered while either item is. Only a change of this joint value goes
    // further, so listeners hear nothing when it stays the same.
    const bool hovered = m_Picture.IsHovered() || m_Text.IsHovered();
    if (hovered == m_bHovered)
        return;
    m_bHovered = hovered;
    // A disabled control keeps its look, but the hover change is still reported below.
    if (m_bEnabled)
        UpdateState();
    emit signal_HoverEvent();
}

void CSceneControl::slot_HoverEvent()
{
    UpdateHoverState();
}

void CSceneControl::UpdateState()
{
    QString state;
    // Disabled wins over hovered; with neither, the state parameter stays empty.
    if (!m_bEnabled)
        state = QStringLiteral("disabled");
    else if (m_bHovered)
        state = QStringLiteral("hovered");
    m_Picture.SetAliasParam(m_strStateParam, state);
    m_Text.SetAliasParam(m_strStateParam, state);
}
