/*
 * Gives the common scene control its push-button behaviour. A press only switches picture and text
 * to the checked look; the release settles the real state through SetChecked and then reports the
 * click through EmitClick.
 */
#include "CButton.h"

CButton::CButton(QObject* parent, CTableCustomView* view)
    : CSceneControl(parent, view, QStringLiteral("buttontype"), QStringLiteral("buttonstate"))
{
    InitItems(QStringLiteral("button[buttontype][buttonstate][checked]"),
              QStringLiteral("button[buttontype][buttonstate].text[checked]"));
    SetChecked(false);
    SetEnabled(true);
    SetAcceptHoverEvents(true);
    SetAcceptedMouseButtons(Qt::LeftButton);
}

void CButton::SetChecked(bool checked)
{
    m_bChecked = checked;
    m_Picture.SetAliasParam(QStringLiteral("checked"), checked ? QStringLiteral("checked") : QStringLiteral("normal"));
    // The unchecked text uses an empty parameter where the picture uses "normal", so the two
    // aliases differ in that state.
    m_Text.SetAliasParam(QStringLiteral("checked"), checked ? QStringLiteral("checked") : QString());
    UpdateState();
}

void CButton::SetAcceptedMouseButtons(QFlags<Qt::MouseButton> buttons)
{
    m_Picture.setAcceptedMouseButtons(buttons);
    m_Text.setAcceptedMouseButtons(buttons);
}

CTranslationItem CButton::GetTranslationItem() const
{
    CTranslationItem item;
    item.SetItem(m_Text);
    return item;
}

void CButton::slot_Clicked(Qt::MouseButton button, QPoint screenpos, bool down)
{
    if (button == Qt::RightButton) {
        // Right releases are reported even while disabled: owners open menus with them.
        if (!down)
            emit signal_RightClicked(screenpos);
        return;
    }
    if (!m_bEnabled)
        return;
    // The pressed look, whatever the checked state, while the button is held.
    m_Picture.SetAliasParam(QStringLiteral("checked"), QStringLiteral("checked"));
    m_Text.SetAliasParam(QStringLiteral("checked"), QStringLiteral("checked"));
    if (down)
        return;
    // A button that is not checkable ends up unchecked here, which also takes back the pressed
    // look; a checkable one flips.
    SetChecked(m_bCheckable && !m_bChecked);
    UpdateState();
    // False means a listener destroyed this button during the click, so no member may be touched
    // afterwards.
    if (EmitClick())
        UpdateHoverState();
}
