#include "ChatWindowPlace.h"

#include <algorithm>
#include <tuple>

namespace ChatWindowPlace {

namespace {

// How much shorter each try is, where the full height spares too little.
constexpr int HeightStep = 8;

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

// What a place hides, worst first: of the Chat button that closes it and
// of what the turn needs, of the board, the table's buttons and the pot, of
// the other players' seats, of the table (an empty seat counting twice the
// felt).
using Cost = std::tuple<qint64, qint64, qint64, qint64>;

struct SBest
{
    QRect place;
    Cost cost{-1, -1, -1, -1};
    // Nothing the player reads at the table.
    bool SparesReading() const { return std::get<0>(cost) == 0 && std::get<1>(cost) == 0; }
};

// The place of that size that hides least. The places tried put the
// window's edges against the screen's, the table's and each part's.
SBest LeastHidden(const STable& table, const QList<QRect>& never, const QList<QRect>& reading, QSize size, QRect screen)
{
    const QRect& frame = table.frame;
    QList<int> xs{screen.left(), screen.left() + screen.width() - size.width(), frame.left() - size.width(),
                  frame.right() + 1};
    QList<int> ys{screen.top(), screen.top() + screen.height() - size.height(), frame.top() - size.height(),
                  frame.bottom() + 1};
    for (const QList<QRect>& parts : {never, reading, table.seats, table.emptySeats}) {
        for (const QRect& part : parts) {
            if (!part.isValid())
                continue;
            xs << part.left() - size.width() << part.right() + 1;
            ys << part.top() - size.height() << part.bottom() + 1;
        }
    }
    SBest best;
    for (const int y : qAsConst(ys)) {
        for (const int x : qAsConst(xs)) {
            const QRect place = Inside(QRect(QPoint(x, y), size), screen);
            const Cost cost{Hidden(place, never), Hidden(place, reading), Hidden(place, table.seats),
                            Hidden(place, frame) + Hidden(place, table.emptySeats)};
            if (std::get<0>(best.cost) < 0 || cost < best.cost) {
                best.place = place;
                best.cost = cost;
            }
        }
    }
    return best;
}

} // namespace

bool Covers(const STable& table, QRect window)
{
    return std::any_of(table.keepClear.cbegin(), table.keepClear.cend(),
                       [&window](const QRect& part) { return part.isValid() && part.intersects(window); });
}

QRect Place(const STable& table, QSize size, QRect screen, std::optional<QPoint> chosen, int minHeight)
{
    const QRect& frame = table.frame;
    // The player's own place wins; only held on the screen, which may have
    // changed since.
    if (chosen)
        return Inside(QRect(frame.topLeft() + *chosen, size), screen);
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
            return place;
    }
    // No room beside it: over the table or the screen's rest, sparing what
    // the player reads at the table and then the other players. The full
    // height where it spares both, else the tallest that does; else the
    // tallest that spares what the player reads, over as few players as can
    // be; else the least hidden at the shortest.
    QList<QRect> never = table.keepClear;
    never << table.chatButton;
    QList<QRect> reading = table.readable;
    reading << table.board;
    const int shortest = std::min(size.height(), std::max(minHeight, 1));
    SBest sparesReading;
    SBest last;
    for (int height = size.height();; height = std::max(height - HeightStep, shortest)) {
        last = LeastHidden(table, never, reading, QSize(size.width(), height), screen);
        if (last.SparesReading() && std::get<2>(last.cost) == 0)
            return last.place;
        if (last.SparesReading() && !sparesReading.place.isValid())
            sparesReading = last;
        if (height == shortest)
            break;
    }
    return sparesReading.place.isValid() ? sparesReading.place : last.place;
}

} // namespace ChatWindowPlace
