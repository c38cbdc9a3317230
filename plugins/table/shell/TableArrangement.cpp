/*
 * Arranges table windows on the screen, as an overlapping cascade or as a grid, and restores a
 * single window's size. The cascade and tile entry points at the end pass through Arrange, which
 * collects windows grouped by screen and hands each group to Cascade or Tile with that screen's
 * free area. The placing itself is computed by functions that work on plain numbers and sizes, and
 * the widget code applies their results. Frame sizes include the window's border and title bar
 * while resize takes the size without them, so both kinds occur here.
 */
#include "TableArrangement.h"

#include "CDynamicWidget.h"
#include "CTableDialogController.h"
#include "CTableMainWindowController.h"
#include "CTableMainWindowViewController.h"

#include <QGuiApplication>
#include <QMap>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace TableArrangement {

QSize FitCell(QSize cell, double aspect)
{
    // Written as a negation so that a NaN ratio is refused too.
    if (!(aspect > 0.0) || cell.width() <= 0 || cell.height() <= 0)
        return QSize(0, 0);
    // Compared as a product, so a cell of height 0 needs no division.
    if (double(cell.width()) > double(cell.height()) * aspect)
        return QSize(int(std::floor(cell.height() * aspect)), cell.height());
    return QSize(cell.width(), int(std::floor(cell.width() / aspect)));
}

// Tries the pairs of columns and rows that hold all windows and keeps the one whose windows cover
// the most area. Three windows of ratio 1.5 on 1200x800: 1x3 gives 399x266 each, 2x2 gives
// 600x400, 3x1 gives 400x266, so 2x2 wins although one cell stays empty.
SGrid BestGrid(int count, QSize available, double aspect)
{
    SGrid best;
    if (count <= 0 || available.width() <= 0 || available.height() <= 0 || !(aspect > 0.0))
        return best;
    for (int columns = 1; columns <= count; ++columns) {
        for (int rows = 1; rows <= count; ++rows) {
            if (qint64(columns) * rows < count)
                continue;
            const QSize cell = FitCell(QSize(available.width() / columns, available.height() / rows), aspect);
            const qint64 area = qint64(count) * cell.width() * cell.height();
            // The strict comparison keeps the first of equal grids, the one with fewer columns.
            if (area > best.llArea) {
                best.iColumns = columns;
                best.iRows = rows;
                best.cell = cell;
                best.llArea = area;
            }
        }
    }
    return best;
}

QPoint CascadePosition(QRect available, QSize frame, int index, int count)
{
    // One window would make steps 0 and divide by zero.
    if (count < 2)
        return available.topLeft();
    const int steps = count - 1;
    // With 1000 px of width, frames of 400 and four windows, the step is 600 / 3 = 200 and the
    // offsets are 0, 200, 400 and 600, the last touching the right edge.
    return QPoint(available.left() + (available.width() - frame.width()) / steps * index,
                  available.top() + (available.height() - frame.height()) / steps * index);
}

QPoint NewWindowOffset(int step, QRect available, QSize frame)
{
    // The room around the centred place, in steps, the same on both axes.
    const int room = qMin(available.width() - frame.width(), available.height() - frame.height()) / 2;
    const int steps = room / NewWindowStep;
    if (step <= 0 || steps <= 0)
        return QPoint();
    const int cycle = 2 * steps + 1;
    // With steps = 2 the cycle is 5, and step 1, 2, 3, 4, 5 gives 1, 2, -2, -1, 0: out one way, on
    // from the far corner, back to the centre.
    const int diagonal = (step + steps) % cycle - steps;
    return QPoint(diagonal * NewWindowStep, diagonal * NewWindowStep);
}

void Cascade(const QList<QWidget*>& windows, QRect available, QSize size)
{
    const int count = windows.size();
    if (count < 2 || available.width() <= 0 || available.height() <= 0)
        return;
    for (QWidget* pWindow : windows)
        pWindow->resize(size);
    for (int i = 0; i < count; ++i) {
        QWidget* pWindow = windows.at(i);
        pWindow->move(CascadePosition(available, pWindow->frameGeometry().size(), i, count));
        // Raised in list order, so each window lies over the one before and the last ends on top.
        pWindow->raise();
        pWindow->showNormal();
    }
}

void Tile(const QList<QWidget*>& windows, QRect available, QSize size)
{
    const int count = windows.size();
    if (count == 0 || available.width() <= 0 || available.height() <= 0)
        return;
    // A maximized or minimized window must be back to normal before it is measured or resized.
    for (QWidget* pWindow : windows)
        pWindow->showNormal();
    QWidget* pFirst = windows.first();
    pFirst->resize(size);
    const QSize frame = pFirst->frameGeometry().size();
    const QSize client = pFirst->size();
    if (frame.width() <= 0 || frame.height() <= 0)
        return;
    // With a frame of 816x639 around 800x600 this is 16x39, so a cell of 408x319 holds a client
    // area of 392x280.
    const QSize decoration = frame - client;
    const double aspect = double(frame.width()) / double(frame.height());
    const SGrid grid = BestGrid(count, available.size(), aspect);
    if (grid.iColumns <= 0 || grid.iRows <= 0 || grid.llArea <= 0)
        return;
    const QSize cell = grid.cell;
    const QSize windowSize = cell - decoration;
    const int x0 = available.left() + (available.width() - grid.iColumns * cell.width()) / 2;
    const int y0 = available.top() + (available.height() - grid.iRows * cell.height()) / 2;
    for (int row = 0; row < grid.iRows; ++row) {
        for (int column = 0; column < grid.iColumns; ++column) {
            const int k = row * grid.iColumns + column;
            // The grid can have more cells than windows; filling row by row, the spare ones are at
            // the end.
            if (k >= count)
                return;
            QWidget* pWindow = windows.at(k);
            pWindow->resize(windowSize);
            pWindow->move(x0 + column * cell.width(), y0 + row * cell.height());
            pWindow->raise();
            pWindow->showNormal();
        }
    }
}

QWidget* TableWindow(quint32 tableId)
{
    if (!CTableMainWindowController::IsExisting(tableId))
        return nullptr;
    CTableMainWindowController* pController = CTableMainWindowController::GetInstance(tableId);
    // The window the table scene is shown in; before the scene is placed,
    // the window's own themed widget.
    CTableDialogController* pDialog = pController->GetTableDialogController();
    if (QWidget* pScene = pDialog ? pDialog->GetWidget() : nullptr)
        return pScene->window();
    CTableMainWindowViewController* pView = pController->GetWindowView();
    return pView ? pView->GetDynamicWidget() : nullptr;
}

QSize DefaultSize(QWidget* window)
{
    auto* pDynamic = qobject_cast<CDynamicWidget*>(window);
    if (pDynamic && pDynamic->IsFirstShown() && pDynamic->GetDefaultSize().isValid())
        return pDynamic->GetDefaultSize();
    return window->size();
}

namespace {

// The screen that holds the centre of the window's frame. Screens of their
// own (separate X screens) may share coordinates: the window's own screen
// comes first when it holds the centre.
QScreen* ScreenOf(QWidget* window)
{
    const QPoint centre = window->frameGeometry().center();
    QScreen* pOwn = window->screen();
    if (pOwn && pOwn->geometry().contains(centre))
        return pOwn;
    QScreen* pScreen = QGuiApplication::screenAt(centre);
    return pScreen ? pScreen : pOwn;
}

// The windows to arrange by screen number, in the registry's order, and the
// size they share (the default size of the last one collected).
QMap<int, QList<QWidget*>> Collect(quint32 tableId, bool visibleOnly, QSize& size)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // -1 stays when the asking table has no window; then the windows of all screens are taken,
    // each screen's group by itself.
    int reference = -1;
    if (QWidget* pOwn = TableWindow(tableId))
        reference = screens.indexOf(ScreenOf(pOwn));
    QMap<int, QList<QWidget*>> groups;
    for (quint32 id : CTableMainWindowController::TableIDs()) {
        QWidget* pWindow = TableWindow(id);
        if (!pWindow || (visibleOnly && !pWindow->isVisible()))
            continue;
        const int screen = screens.indexOf(ScreenOf(pWindow));
        if (screen < 0 || (reference != -1 && screen != reference))
            continue;
        groups[screen].append(pWindow);
        size = DefaultSize(pWindow);
    }
    return groups;
}

void Arrange(quint32 tableId, bool visibleOnly, void (*arrange)(const QList<QWidget*>&, QRect, QSize))
{
    QSize size;
    const QMap<int, QList<QWidget*>> groups = Collect(tableId, visibleOnly, size);
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (auto it = groups.constBegin(); it != groups.constEnd(); ++it)
        arrange(it.value(), screens.at(it.key())->availableGeometry(), size);
}

} // namespace

void SetOriginalSize(quint32 tableId)
{
    QWidget* pWindow = TableWindow(tableId);
    if (!pWindow)
        return;
    if (auto* pDynamic = qobject_cast<CDynamicWidget*>(pWindow)) {
        pDynamic->ResizeToDefault();
        CTableMainWindowController::GetInstance(tableId)->ShowWindow(true);
        return;
    }
    pWindow->show();
}

void SetTablesCascade(quint32 tableId)
{
    Arrange(tableId, true, &Cascade);
}

void SetTablesTile(quint32 tableId)
{
    // Hidden windows are included, and Tile shows them; the cascade takes visible ones only.
    Arrange(tableId, false, &Tile);
}

} // namespace TableArrangement
