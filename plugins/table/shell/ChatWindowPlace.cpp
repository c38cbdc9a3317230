#include "ChatWindowPlace.h"

#include <algorithm>
#include <tuple>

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

qint64 Hidden(const QRect& window, const QRect& part)
{
    if (!part.isValid())
        return 0;
    const QRect both = window.intersected(part);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

qint64 Hidden(const QRect& window, const QList<QRect>& parts)
{
    qint64 sum = 0;
    for (const QRect& part : parts)
        sum += Hidden(window, part);
    return sum;
}

} // namespace

bool Covers(const STable& table, QRect window)
{
    return std::any_of(table.keepClear.cbegin(), table.keepClear.cend(),
                       [&window](const QRect& part) { return part.isValid() && part.intersects(window); });
}

QPoint Place(const STable& table, QSize size, QRect screen, std::optional<QPoint> chosen)
{
    const QRect& frame = table.frame;
    // The player's own place wins; only held on the screen, which may have
    // changed since.
    if (chosen)
        return Inside(QRect(frame.topLeft() + *chosen, size), screen).topLeft();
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
    // No room beside it: over the table where the window hides least. Never
    // the Chat button that closes it or the own seat and the action area
    // where any place spares them, then the board, then as little of the
    // table as can be, a seat counting twice the felt. The places tried put
    // the window's edges against the screen's, the table's and each part's.
    QList<QRect> first = table.keepClear;
    first << table.chatButton;
    QList<int> xs{screen.left(), screen.left() + screen.width() - size.width(), frame.left() - size.width(),
                  frame.right() + 1};
    QList<int> ys{screen.top(), screen.top() + screen.height() - size.height(), frame.top() - size.height(),
                  frame.bottom() + 1};
    QList<QRect> parts = first + table.seats;
    parts << table.board;
    for (const QRect& part : qAsConst(parts)) {
        if (!part.isValid())
            continue;
        xs << part.left() - size.width() << part.right() + 1;
        ys << part.top() - size.height() << part.bottom() + 1;
    }
    QRect best;
    std::tuple<qint64, qint64, qint64> bestCost{-1, -1, -1};
    for (const int y : qAsConst(ys)) {
        for (const int x : qAsConst(xs)) {
            const QRect place = Inside(QRect(QPoint(x, y), size), screen);
            const std::tuple<qint64, qint64, qint64> cost{Hidden(place, first), Hidden(place, table.board),
                                                          Hidden(place, frame) + Hidden(place, table.seats)};
            if (std::get<0>(bestCost) < 0 || cost < bestCost) {
                best = place;
                bestCost = cost;
            }
        }
    }
    return best.topLeft();
}

} // namespace ChatWindowPlace
