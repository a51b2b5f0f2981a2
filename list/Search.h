#pragma once
#include <string>
#include <string_view>

#include "list/ListStore.h"

// Narrowing the list to the rows that contain a text, and widening it back.

// True when the row's caption or its values (the list's columns from the
// second on, then the row key and the action flags, joined by line breaks)
// contain the text; upperText is the text already in capitals by the
// user's locale.
bool RowContainsText(const TListStore& list, const TListItem& row, std::u16string_view upperText);

// The search toggle. With a filter in force: the saved rows and sort state
// come back and the filter ends. Otherwise, with a text: the rows and sort
// state are saved and every row that does not contain the text (letter
// case ignored) is removed. With neither nothing changes.
void ToggleSearchFilter(TListStore& list, std::u16string_view text);
