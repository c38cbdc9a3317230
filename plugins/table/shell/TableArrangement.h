#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Putting the table windows in order, screen by screen: back to a window's
// default size, a cascade, and a tiling that fills a screen with the largest
// windows that keep their aspect ratio. The arithmetic is kept apart from
// the windows so that it can be checked on its own.
namespace TableArrangement {

struct SGrid
{
    int iColumns = 0;
    int iRows = 0;
    QSize cell; // frame size of one cell, shrunk to the aspect ratio
    qint64 llArea = 0;
};

// The cell shrunk to the aspect ratio (width / height) along its longer
// side. An aspect ratio that is not above 0 gives an empty cell.
QSize FitCell(QSize cell, double aspect);
// The grid that gives `count` windows of that aspect ratio the largest
// total area on `available`; the first grid (fewest columns, then fewest
// rows) wins a tie. An empty grid (0 columns) when nothing fits.
SGrid BestGrid(int count, QSize available, double aspect);
// Top-left corner of window `index` of `count` (count >= 2) in a cascade
// from the area's top-left to its bottom-right corner.
QPoint CascadePosition(QRect available, QSize frame, int index, int count);
// Where a new table window lies from its centred place, as the `step`th of
// the windows open at once: step 0 centred, then each a cascade step further
// down and right until the screen's edge, then on from the top-left of the
// centre, so that as many windows as the free room holds lie apart.
QPoint NewWindowOffset(int step, QRect available, QSize frame);
constexpr int NewWindowStep = 32; // pixels, about a title bar

// The windows of one screen; `size` is the window (client) size they get.
// Both leave the windows alone when the area is empty.
void Cascade(const QList<QWidget*>& windows, QRect available, QSize size);
void Tile(const QList<QWidget*>& windows, QRect available, QSize size);

// The window of a registered table, or null; nothing is created.
QWidget* TableWindow(quint32 tableId);
// The size a table window returns to: the theme's default size of its form,
// else its current size.
QSize DefaultSize(QWidget* window);

// The operations of the table windows' registry. A table id with a window
// limits the two arrangements to that window's screen; any other id
// arranges every screen.
void SetOriginalSize(quint32 tableId);
void SetTablesCascade(quint32 tableId);
void SetTablesTile(quint32 tableId);

} // namespace TableArrangement
