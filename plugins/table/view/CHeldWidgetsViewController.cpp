/*
 * Keeps guarded pointers to chosen widgets of the current form and sets properties on them by
 * object name, passing names it does not hold to the base class.
 */
#include "CHeldWidgetsViewController.h"

QWidget* CHeldWidgetsViewController::GetHeldWidget(const QString& name) const
{
    for (const QPointer<QWidget>& widget : m_lstHeld) {
        // A QPointer becomes null when its widget is deleted, so such entries are skipped.
        if (widget && widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

void CHeldWidgetsViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    if (QWidget* widget = GetHeldWidget(identifier)) {
        SetProperty(widget, name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}

void CHeldWidgetsViewController::HoldWidgets(QWidget* form, const QList<CHeld>& held)
{
    m_lstHeld.clear();
    // The call also sets the member bound in CHeld. A widget the form lacks adds a null entry,
    // which GetHeldWidget passes over.
    for (const CHeld& widget : held)
        m_lstHeld << widget.m_Look(form);
}

void CHeldWidgetsViewController::HoldWidget(QWidget* widget)
{
    if (widget)
        m_lstHeld << widget;
}
