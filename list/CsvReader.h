#pragma once
#include <string>
#include <string_view>
#include <vector>

// Reading back the CSV text that the save command writes: every value comes
// back exactly as it was written, whatever it holds.

// The header of a list written by the save command begins with "表示名", or
// with "No.,表示名" when the rows were numbered (letter case ignored).
bool IsListHeader(std::u16string_view firstLine);

struct TCsvTable {
  std::vector<std::u16string> Header;  // the first line split at every comma
  std::vector<std::vector<std::u16string>> Rows;
};

// Splits CSV text into the header and the records that follow. A field that
// begins with a double quote runs to the closing quote, "" standing for one
// quote, commas and line breaks included. Every line is a record of its
// own, a short one missing its trailing fields; only where the lines end in
// CR LF does a lone LF or CR between unquoted text stay in its value (lists
// saved before line breaks were quoted), as long as the record keeps to the
// header's count. Empty lines are passed over. A field's formula prefix
// (an apostrophe that the writer put before a formula's first character)
// goes again.
TCsvTable ParseCsv(std::u16string_view text);

// As long as the text both starts and ends with c, drops its first and last
// character; c alone becomes empty.
std::u16string StripQuotes(std::u16string_view text, char16_t c);
