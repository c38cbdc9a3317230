#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where a table's chat window goes, in screen coordinates: where the player
// last put it, else beside its table where the screen has room, else where
// it hides least of the table and never the table's Chat button, the board,
// the own seat or the action area where it can help it. The decision takes
// the rectangles as arguments, so that it can be checked without a window
// system.
namespace ChatWindowPlace {

struct STable
{
    // The table window's frame.
    QRect frame;
    // The table's Chat button, which closes the window again.
    QRect chatButton;
    // What the player must see at a turn: the own seat and the action area.
    QList<QRect> keepClear;
    // The community cards.
    QRect board;
    // The other seats: covered only where nothing else is free.
    QList<QRect> seats;
};

// The top-left for a chat window whose frame has `size`, on a screen whose
// free area is `screen`. `chosen`: where the player last put the window, from
// the table frame's top-left.
QPoint Place(const STable& table, QSize size, QRect screen, std::optional<QPoint> chosen = std::nullopt);

// Whether a chat window with this frame lies over what the turn needs.
bool Covers(const STable& table, QRect window);

} // namespace ChatWindowPlace
