#pragma once
#include <memory>
#include <string>

#include "base/Platform.h"
#include "list/ApplicationRecord.h"
#include "list/ListStore.h"

// Turning a delivered record into a row of a report list, shared by the
// listing and the rows the editing commands add.

// The values of a record's row: columns 1-23 from the record, the machine's
// five, the time of the listing, an empty remark; the key and the flags.
std::shared_ptr<TRowValues> RecordRowValues(const TApplicationRecord& record, const TMachineValues& machine,
                                            const std::u16string& acquisitionTime);

// The row steps of a listing callback: filter, values, icon, numbering.
// Returns the new row, or nullptr when the filter drops the record. The
// first row of an empty list sets the list's acquisition time. The machine
// values are read once by the caller for a whole listing or command:
// reading them is slow.
TListItem* AddRecordRow(TListStore& list, const TApplicationRecord& record, bool showUpdates, bool numbered,
                        const TMachineValues& machine);
