#pragma once
#include "list/ListStore.h"

// The list's order: by the sort column ("Column"), as numbers in
// right-aligned columns and as text (ASCII letters folded) elsewhere, empty
// values first; "Order" other than 0 reverses it.
int CompareRows(const TListStore& list, const TListItem& item1, const TListItem& item2);

// Sorts the rows once with CompareRows under the current sort state.
void SortList(TListStore& list);

// A header click: sort by that column, the direction flipping on every click.
void SortByHeaderClick(TListStore& list, int column);

// The grey stripe: even rows in display order.
inline bool IsStripeRow(size_t index) { return index % 2 == 0; }
