#pragma once

#include <Qt>
#include <QtGlobal>

// Compares the row owners of two cells (CListItemInterface*); answers whether
// left sorts before right in the proxy's current order.
typedef bool (*ListSortFunction)(void* left, void* right, Qt::SortOrder order);
// The owner's (CListItemInterface*) value for its cell's sort function as one
// number: rows compare as their keys do, in every order the function is given.
typedef quint64 (*ListSortKeyFunction)(void* owner);
// Answers whether the row of the owner (CListItemInterface*) may be shown.
typedef bool (*ListFilterFunction)(void* owner);
