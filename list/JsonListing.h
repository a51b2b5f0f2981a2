#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/JsonWriter.h"
#include "base/Platform.h"
#include "list/ColumnSchema.h"
#include "list/ListStore.h"

// The listing as one JSON document for the programs that gather it: every
// column of the schema under a stable English key, typed where the value
// is (numbers, ISO 8601 dates), an empty value as null.

// How a column's text becomes a JSON value.
enum class TJsonValueKind {
  Text,
  Date,         // "20230614" -> "2023-06-14"; a text that is no such date stays text
  LocalTime,    // "2024/02/01 10:20:30" -> "2024-02-01T10:20:30" (local time, no offset)
  ListingTime,  // as LocalTime, with the UTC offset of the run
  Bytes,        // "1,234,567" -> 1234567
  Count,        // "1,234" -> 1234
  Megabytes,    // "1,234.56MB" -> 1234.56
};

struct TJsonColumn {
  TColumnId Id;
  std::u16string_view Key;
  TJsonValueKind Kind;
};
// The thirty columns in the schema's order.
const std::vector<TJsonColumn>& JsonColumns();

// A date and time text as the rows show it (digits in groups of 4, 2, 2,
// 2, 2, 2 between any separators); none when the text is not one.
std::optional<TDateTime> ParseRowDateTime(std::u16string_view text);
// "2024-02-01T10:20:30", then "+09:00" when an offset is given.
std::u16string IsoDateTime(const TDateTime& t, std::optional<int> offsetMinutes = std::nullopt);

// One column's value of a row; the offset is the run's, for the listing time.
void WriteJsonValue(TJsonWriter& out, const TJsonColumn& column, const std::u16string& text, int offsetMinutes);

// What a JSON document says about its run before its rows.
struct TJsonRun {
  std::u16string_view Format;  // "duza-listing", "duza-hidden-entries"
  TMachineValues Machine;
  std::u16string AcquisitionTime;  // ISO 8601 with offset
  // Which entries were listed: this running Windows ("running"), the
  // current user's own entries ("current").
  std::u16string_view System = u"running";
  std::u16string_view Users = u"current";
  std::vector<std::u16string> Warnings;
};
// Opens the document's object and writes the run's members; the caller
// adds its arrays and closes the object.
void BeginJsonDocument(TJsonWriter& out, const TJsonRun& run);

// The listing's document: its applications and, when updates were listed,
// its updates as an array of their own (null when they were not asked for).
std::string ListingJson(const TJsonRun& run, const TListStore& applications, const TListStore* updates);
