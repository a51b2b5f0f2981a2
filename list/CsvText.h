#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "list/ListStore.h"

// The list as text: what it shows, its columns left to right and its rows
// in order. Numbered adds a leading "No." field with 1-based positions.

// A value that a spreadsheet would take for a formula (it begins with "=",
// "+", "-", "@", TAB or CR, after any apostrophes) with Excel's text prefix,
// an apostrophe, in front; any other value as it is.
std::u16string FormulaSafe(std::u16string_view text);
// The value again: a field that begins with an apostrophe and is guarded
// by FormulaSafe loses that one apostrophe.
std::u16string WithoutFormulaPrefix(std::u16string text);

// A field made formula-safe, then quoted when it holds a comma, a double
// quote (quotes doubled) or a line break (CR or LF), followed by a comma
// unless it is the last of its line.
std::u16string CsvField(std::u16string_view text, bool last);
// The text made formula-safe, followed by a TAB unless it is the last of
// its line.
std::u16string ClipboardField(std::u16string_view text, bool last);

std::vector<std::u16string> CsvLines(const TListStore& list, bool numbered, bool header);
// Lines each ended by CR LF, in the ANSI code page, without a byte-order mark.
std::string CsvBytes(const std::vector<std::u16string>& lines);
// Lines each ended by CR LF, in UTF-8 after a byte-order mark (what
// spreadsheets take as UTF-8 CSV); a lone surrogate becomes U+FFFD.
std::string CsvBytesUtf8(const std::vector<std::u16string>& lines);
// The save command's file: header and rows.
std::string CsvFileBytes(const TListStore& list, bool numbered);
// The same file as UTF-8 after a byte-order mark (as CsvBytesUtf8): every
// character survives.
std::string CsvFileBytesUtf8(const TListStore& list, bool numbered);
// How many fields of the save command's file the ANSI code page changes
// (characters it lacks become "?" or a look-alike such as "o" for "ö").
int FieldsChangedByAnsi(const TListStore& list);
// TAB-separated UTF-16 lines, each ended by CR LF.
std::u16string ClipboardText(const TListStore& list, bool numbered);
