#include "ChatWindowPlace.h"

#include <algorithm>

namespace ChatWindowPlace {

namespace {

// Held inside the area; the left and top edges win where it is too small.
QRect Inside(QRect window, QRect screen)
{
    if (!screen.isValid())
        return window;
    window.moveLeft(std::max(std::min(window.left(), screen.left() + screen.width() - window.width()), screen.left()));
    window.moveTop(std::max(std::min(window.top(), screen.top() + screen.height() - window.height()), screen.top()));
    return window;
}

} // namespace

bool Covers(const STable& table, QRect window)
{
    return std::any_of(table.keepClear.cbegin(), table.keepClear.cend(),
                       [&window](const QRect& part) { return part.isValid() && part.intersects(window); });
}

QPoint Place(const STable& table, QSize size, QRect screen)
{
    const QRect& frame = table.frame;
    // Right, left, below, above: each along the table's edge, held on the
    // screen along that edge.
    const QRect beside[] = {
        Inside(QRect(QPoint(frame.right() + 1, frame.top()), size), screen),
        Inside(QRect(QPoint(frame.left() - size.width(), frame.top()), size), screen),
        Inside(QRect(QPoint(frame.left(), frame.bottom() + 1), size), screen),
        Inside(QRect(QPoint(frame.left(), frame.top() - size.height()), size), screen),
    };
    for (const QRect& place : beside) {
        if ((!screen.isValid() || screen.contains(place)) && !place.intersects(frame))
            return place.topLeft();
    }
    // Over the chat area, its lower left corner on the area's, as the docked
    // chat sits; moved left of the own seat and the action area where it
    // would lie on them.
    const QRect area = table.chatArea.isValid() ? table.chatArea : QRect(frame.bottomLeft(), QSize(1, 1));
    QRect place(QPoint(area.left(), area.bottom() - size.height() + 1), size);
    place = Inside(place, screen);
    if (Covers(table, place)) {
        int left = place.right();
        for (const QRect& part : table.keepClear) {
            if (part.isValid() && part.intersects(place))
                left = std::min(left, part.left());
        }
        const QRect moved = Inside(place.translated(left - place.right() - 1, 0), screen);
        if (!Covers(table, moved))
            place = moved;
    }
    return place.topLeft();
}

} // namespace ChatWindowPlace
