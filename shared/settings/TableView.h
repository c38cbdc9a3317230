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
// texts' need, the pixels taken from the columns with the most to spare, so
// the row keeps its width. A row too narrow for every need shows the short
// ones whole; a first column (-1: none; the names) has its need met before
// the others share the rest, as far as it leaves each of them its need or
// an equal part of half the row.
ORVELLE_EXPORT QVector<int> FitCaptions(QVector<int> widths, QVector<int> needs, int first = -1);
ORVELLE_EXPORT void SetSortingColumn(const QString& key, int column);
ORVELLE_EXPORT int GetSortingColumn(const QString& key);
ORVELLE_EXPORT void SetSortingOrder(const QString& key, bool order);
ORVELLE_EXPORT bool GetSortingOrder(const QString& key);
} // namespace TableView
