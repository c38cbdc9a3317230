#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where a table's chat window goes, in screen coordinates: where the player
// last put it, else beside its table where the screen has room, else over
// the table where it leaves what the player reads at the table in sight:
// the Chat button, the table's own buttons and the pot, the board, the own
// seat and the action area, and the other players' seats where it can; shorter where
// nothing else spares them. The decision takes the rectangles as arguments,
// so that it can be checked without a window system.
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
    // The seats of the other players.
    QList<QRect> seats;
    // What else the player reads and uses at the table: its own buttons
    // (Leave Table, More and the menu it drops down, the window icons) and
    // the total pot.
    QList<QRect> readable;
    // The empty seats: covered rather than a player's.
    QList<QRect> emptySeats;
};

// The frame for a chat window whose frame has `size`, on a screen whose free
// area is `screen`: its size, or shorter down to `minHeight` where that
// spares what the full height cannot. `chosen`: where the player last put
// the window, from the table frame's top-left; the size stays then.
QRect Place(const STable& table, QSize size, QRect screen, std::optional<QPoint> chosen = std::nullopt,
            int minHeight = 0);

// Whether a chat window with this frame lies over what the turn needs.
bool Covers(const STable& table, QRect window);

} // namespace ChatWindowPlace
