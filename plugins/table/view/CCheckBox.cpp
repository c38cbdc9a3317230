/*
 * Puts a toggle on top of the common scene control: a press shows the checked picture, and the
 * release flips the stored state and reports the click.
 */
#include "CCheckBox.h"

CCheckBox::CCheckBox(QObject* parent, CTableCustomView* view)
    : CSceneControl(parent, view, QStringLiteral("checkboxtype"), QStringLiteral("checkboxstate"))
{
    InitItems(QStringLiteral("checkbox[checkboxtype][checkboxstate][checked]"),
              QStringLiteral("checkbox[checkboxtype][checkboxstate].text"));
    SetChecked(false);
    SetEnabled(true);
    SetAcceptHoverEvents(true);
    m_Text.SetIsSingleLine(true);
}

void CCheckBox::SetChecked(bool checked)
{
    m_bChecked = checked;
    m_Picture.SetAliasParam(QStringLiteral("checked"), checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
}

void CCheckBox::slot_Clicked(Qt::MouseButton button, QPoint screenpos, bool down)
{
    Q_UNUSED(button)
    Q_UNUSED(screenpos)
    if (!m_bEnabled)
        return;
    m_Picture.SetAliasParam(QStringLiteral("checked"), QStringLiteral("checked"));
    if (down)
        return;
    // The press changed only the picture, so the flip starts from the old state: a checked box
    // looks the same while held and becomes unchecked on release.
    SetChecked(!m_bChecked);
    UpdateState();
    if (EmitClick())
        UpdateHoverState();
}
