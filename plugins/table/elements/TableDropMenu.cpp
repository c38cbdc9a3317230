/*
 * Keeps a menu's container, toggle and auto-hide timer in step. The toggle's checked state is the
 * only record of being open. SetToggle has to come first, as the other methods use its pointers
 * unchecked.
 */
#include "TableDropMenu.h"

#include "CSceneControl.h"
#include "TableElementHelpers.h"

#include <QScopedValueRollback>

TableDropMenu::TableDropMenu(const QString& container, int autoHideMs) : m_strContainer(container)
{
    m_AutoHide.setSingleShot(true);
    m_AutoHide.setInterval(autoHideMs);
}

void TableDropMenu::SetToggle(CSceneControl* toggle, const CSceneElement* background)
{
    m_pToggle = toggle;
    m_pBackground = background;
}

void TableDropMenu::AddEntries(const QList<CSceneControl*>& entries)
{
    m_lstEntries << entries;
}

bool TableDropMenu::IsOpen() const
{
    return m_pToggle->IsChecked();
}

void TableDropMenu::SetVisible(bool visible)
{
    m_AutoHide.stop();
    {
        // Restores the previous value at the end of the block, so the toggle is changed after the
        // switching is over.
        const QScopedValueRollback<bool> switching(m_bSwitching, true);
        TableElementHelpers::SetContainerVisible(*m_pBackground, m_strContainer, visible);
    }
    m_pToggle->SetChecked(visible);
}

bool TableDropMenu::IsPointerIn() const
{
    for (const CSceneControl* entry : m_lstEntries) {
        if (entry->IsHovered())
            return true;
    }
    return false;
}

void TableDropMenu::FollowPointer(bool pointerIn)
{
    if (!IsOpen())
        return;
    if (pointerIn)
        m_AutoHide.stop();
    else
        m_AutoHide.start();
}
