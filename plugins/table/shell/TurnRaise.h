#pragma once

#include <QList>

class QLineEdit;
class QWidget;

// How a table window comes forward by itself at the player's turn: it never
// takes the keyboard, and it never goes over an open menu, over a modal
// dialog or question that is not its own, or over a line being typed in
// another window; it waits until that closes or the line is done. The
// decision takes the application's state as arguments, so that it can be
// checked without a window system.
namespace TurnRaise {

// Whether `widget` is a window that belongs to `owner`: its parent, or its
// parent's window's parent and so on, lies in owner's window.
bool IsOwnedBy(const QWidget* widget, const QWidget* owner);

// The line field that `keyboard` (the widget holding the keyboard) types
// into with text in it: the widget itself, or the field a scene view gives
// the keys to; null when it is no such field or the field is empty.
QLineEdit* TypedLine(QWidget* keyboard);

// The window `table` has to wait for before it may come forward, or null
// when it may come now: the open popup (a menu, a list that dropped down),
// else the first shown, not minimised, modal window among `windows` that is
// neither the table nor one of its own, else the first shown window among
// `withOpenMenu` (windows that show a menu drawn inside them) other than
// the table, else the window of `keyboard` when a line is being typed there
// (TypedLine) and it is neither the table nor one of its own.
QWidget* Blocker(const QWidget* table, QWidget* openPopup, const QList<QWidget*>& windows,
                 const QList<QWidget*>& withOpenMenu = {}, QWidget* keyboard = nullptr);

// The table's own top-level windows among `windows` that are shown and not
// minimised, in the order they go up: the modeless ones, then the modal ones.
QList<QWidget*> OwnWindows(const QWidget* table, const QList<QWidget*>& windows);

// Puts the window on top of the others without activating it; a minimised
// window comes back to its former state first, again without activation.
void RaiseWithoutActivating(QWidget* window);

} // namespace TurnRaise
