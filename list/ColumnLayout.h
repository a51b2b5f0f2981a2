#pragma once
#include "list/ColumnSchema.h"
#include "list/ListStore.h"

// Column layouts: which schema columns a list shows, in which order and
// how wide. The number of each is the one the settings file keeps (section
// View, key Style); a number outside these four shows no columns.
enum class TColumnLayout : int { Standard = 0, AllColumns = 1, Simple = 2, Custom = 3 };

// The width each schema column had when a layout was last applied in this
// run (the schema's default until then); never saved.
int RememberedColumnWidth(TColumnId id);
void ForgetColumnWidths();

// Rebuilds the list's columns for a layout, which is stored as the saved
// one and written out when the settings file exists; the rows show the new
// columns at once. A custom entry whose width is not a whole number throws
// EConvertError, leaving the columns made so far.
void ApplyColumnLayout(TListStore& list, TColumnLayout layout);
// The same for the saved layout, which it leaves as it is.
void ApplySavedColumnLayout(TListStore& list);

TColumnLayout SavedColumnLayout();
