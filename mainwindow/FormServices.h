#pragma once
#include "inventory/ListingEvent.h"
#include "mainwindow/ListStore.h"

// What the window asks of the shared row building, column layouts and
// settings file; one place, so the window's logic reads the same whichever
// way those are reached.

// AddListingRow's row steps: filter, row, icon, key and flags, machine
// values, arranged values, indent. False when the filter drops the record.
bool BuildListingRow(TListView& list, const TListingEventArgs& args, bool showUpdates, bool rowNumbers);
// Rebuilds the list's columns for a layout (-1: the saved one) and arranges
// every row's values for them.
void ApplyLayout(TListView& list, int mode);
// The saved layout ("View", "Style") and row-number option ("Option", "Number").
int SavedLayout();
bool SavedRowNumbers();
// The Windows version as "major.minor"; empty when the query fails.
std::u16string OSVersionText();
// The face of the system's icon-title font (Windows only).
std::u16string IconTitleFontName();
