#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a table's chat window goes, in screen coordinates: beside its table
// where the screen has room, else over the table's chat area, kept off the
// player's own seat and action area where it can be. The decision takes the
// rectangles as arguments, so that it can be checked without a window system.
namespace ChatWindowPlace {

struct STable
{
    // The table window's frame.
    QRect frame;
    // Where the table shows its chat (the docked chat, or its Chat button).
    QRect chatArea;
    // What the player must see at a turn: the own seat and the action area.
    QList<QRect> keepClear;
};

// The top-left for a chat window whose frame has `size`, on a screen whose
// free area is `screen`.
QPoint Place(const STable& table, QSize size, QRect screen);

// Whether a chat window with this frame lies over what the turn needs.
bool Covers(const STable& table, QRect window);

} // namespace ChatWindowPlace
