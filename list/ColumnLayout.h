#pragma once
#include <string>
#include <vector>

#include "list/ListStore.h"

// Column layouts: which schema columns a list shows, in which order and
// how wide.
namespace layout {
constexpr int Saved = -1, Standard = 0, AllColumns = 1, Simple = 2, Custom = 3;
}

// The last width each schema column had in this run, as caption=+width
// entries in schema order; made from the schema defaults on first use and
// never saved.
std::vector<std::u16string>& ColumnRegistry();
void ResetColumnRegistry();

// Rebuilds the list's columns for a layout mode; rows are left to the
// caller (ArrangeAllRows). An explicit mode is stored as the saved one and
// written out when the settings file exists; Saved reads it. A custom entry
// whose width is not a whole number throws EConvertError, leaving the
// columns made so far.
void ApplyColumnLayout(TListStore& list, int mode);

// The saved mode (section View, key Style).
int SavedColumnLayout();
