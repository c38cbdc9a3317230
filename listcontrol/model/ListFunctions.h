#pragma once

#include <Qt>

// Compares the row owners of two cells (CListItemInterface*); answers whether
// left sorts before right in the proxy's current order.
typedef bool (*ListSortFunction)(void* left, void* right, Qt::SortOrder order);
// Answers whether the row of the owner (CListItemInterface*) may be shown.
typedef bool (*ListFilterFunction)(void* owner);
