#include "TurnRaise.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QWidget>

namespace TurnRaise {

namespace {

bool IsShown(const QWidget* window)
{
    return window->isVisible() && !window->isMinimized();
}

// Menus, tool tips and the like are no windows of their own to bring up.
bool IsPlainWindow(const QWidget* window)
{
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

} // namespace

bool IsOwnedBy(const QWidget* widget, const QWidget* owner)
{
    if (!widget || !owner)
        return false;
    const QWidget* pOwnerWindow = owner->window();
    for (const QWidget* p = widget->window()->parentWidget(); p; p = p->window()->parentWidget()) {
        if (p->window() == pOwnerWindow)
            return true;
    }
    return false;
}

QLineEdit* TypedLine(QWidget* keyboard)
{
    QWidget* pField = keyboard;
    // A field drawn in a scene leaves the keyboard with the view.
    if (auto* pView = qobject_cast<QGraphicsView*>(keyboard)) {
        QGraphicsItem* pItem = pView->scene() ? pView->scene()->focusItem() : nullptr;
        auto* pProxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(pItem);
        QWidget* pEmbedded = pProxy ? pProxy->widget() : nullptr;
        pField = pEmbedded && pEmbedded->focusWidget() ? pEmbedded->focusWidget() : pEmbedded;
    }
    auto* pLine = qobject_cast<QLineEdit*>(pField);
    if (!pLine || pLine->text().isEmpty() || pLine->isReadOnly() || !pLine->isEnabled())
        return nullptr;
    return pLine;
}

QWidget* Blocker(const QWidget* table, QWidget* openPopup, const QList<QWidget*>& windows,
                 const QList<QWidget*>& withOpenMenu, QWidget* keyboard)
{
    // Raising over an open menu would hide it under the table or close it.
    if (openPopup)
        return openPopup;
    for (QWidget* pWindow : windows) {
        if (!pWindow || !pWindow->isWindow() || !pWindow->isModal() || !IsShown(pWindow))
            continue;
        if (table && (pWindow == table->window() || IsOwnedBy(pWindow, table)))
            continue;
        return pWindow;
    }
    // Covered, such a menu would lose the pointer and close under the click.
    for (QWidget* pWindow : withOpenMenu) {
        if (pWindow && IsShown(pWindow) && (!table || pWindow != table->window()))
            return pWindow;
    }
    // Covered, the line would still take the keys, and Enter would send
    // what the player cannot see.
    if (keyboard && TypedLine(keyboard)) {
        QWidget* pWindow = keyboard->window();
        const bool own = table && (pWindow == table->window() || IsOwnedBy(pWindow, table));
        if (IsShown(pWindow) && !own)
            return pWindow;
    }
    return nullptr;
}

QList<QWidget*> OwnWindows(const QWidget* table, const QList<QWidget*>& windows)
{
    QList<QWidget*> modeless;
    QList<QWidget*> modal;
    for (QWidget* pWindow : windows) {
        if (!pWindow || !pWindow->isWindow() || !IsPlainWindow(pWindow) || !IsShown(pWindow))
            continue;
        if (!IsOwnedBy(pWindow, table))
            continue;
        (pWindow->isModal() ? modal : modeless) << pWindow;
    }
    return modeless + modal;
}

void RaiseWithoutActivating(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized()) {
        const bool bWithout = window->testAttribute(Qt::WA_ShowWithoutActivating);
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        if (window->windowState() & Qt::WindowMaximized)
            window->showMaximized();
        else
            window->showNormal();
        window->setAttribute(Qt::WA_ShowWithoutActivating, bWithout);
    }
    window->raise();
}

} // namespace TurnRaise
