#pragma once

#include "orvelle_global.h"

#include <QList>
#include <QString>
#include <QVector>

// Column widths and sorting of lists with columns, kept per list key in the
// player's settings, and the fit of stored widths to a list's width on screen.
// A negative width marks a hidden column and passes through unchanged.
namespace TableView {
ORVELLE_EXPORT void Store(const QString& key, const QList<double>& widths);
ORVELLE_EXPORT QList<double> Load(const QString& key);
// Fits widths (or the defaults, when the widths don't match them) to
// totalWidth. With an anchor column, the first visible column after it takes
// up the whole difference; without one (-1), every column scales.
ORVELLE_EXPORT QList<double> Recalculate(double totalWidth, QList<double> widths, QList<double> defaults,
                                         int anchorColumn);
// A width as a whole number: truncated, held to the int range, 0 when it is
// not a number at all.
ORVELLE_EXPORT int WholeWidth(double width);
// Whole widths (negative: hidden) with each visible column at least its
// caption's need, the pixels taken from the columns with the most to spare,
// so the row keeps its width. A row too narrow for every caption shows the
// short ones whole. A giver column (-1: none) gives its spare first.
ORVELLE_EXPORT QVector<int> FitCaptions(QVector<int> widths, QVector<int> needs, int giver = -1);
// FitCaptions for the titles, then each column raised to its cells' need
// too while the row holds them all. A row too narrow for every cell keeps
// every title whole and gives what the titles leave to the cells: to the
// columns of `first` in their order (the names, then stakes and dates),
// then the others' short ones whole. With keepShown no column gives up text
// it shows after the titles' fit: only room beyond a column's texts moves.
ORVELLE_EXPORT QVector<int> FitTexts(const QVector<int>& widths, const QVector<int>& titles, QVector<int> cells,
                                     const QVector<int>& first = {}, int giver = -1, bool keepShown = false);
ORVELLE_EXPORT void SetSortingColumn(const QString& key, int column);
ORVELLE_EXPORT int GetSortingColumn(const QString& key);
ORVELLE_EXPORT void SetSortingOrder(const QString& key, bool order);
ORVELLE_EXPORT bool GetSortingOrder(const QString& key);
} // namespace TableView
