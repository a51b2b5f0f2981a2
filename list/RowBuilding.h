#pragma once
#include <string>

#include "base/Platform.h"
#include "list/ListStore.h"
#include "list/ApplicationRecord.h"

// Turning a delivered record into a row of a report list, shared by the
// window and the console listing.

// Local date and time at which the current listing began.
const std::u16string& AcquisitionTime();

// The row steps of a listing callback: filter, caption, the 22 record
// values, icon, key and flags, machine values, arrangement, indent 2 when
// numbered. Returns the new row, or nullptr when the filter drops the record.
// The machine values are read once by the caller for a whole listing or
// command: reading them is slow.
TListItem* AddRecordRow(TListStore& list, const TApplicationRecord& args, bool showUpdates, bool numbered,
                        const TMachineValues& machine);

// Inserts the seven machine values before the row key of a freshly built
// row; the first row of a listing also sets AcquisitionTime.
void AppendMachineValues(const TListStore& list, TListItem& row, const TMachineValues& machine);
// Rebuilds a row's visible values for the list's columns from RowValues,
// creating RowValues from the current values first if the row has none.
void ArrangeRowValues(const TListStore& list, TListItem& row);
// Every row, and the saved full list while a search filter is in force.
void ArrangeAllRows(TListStore& list);
