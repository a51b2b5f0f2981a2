// The compare command's reader. Any bytes read without a fault; and values
// written as the save command writes them, line breaks included, read back
// exactly.
#include <vector>

#include "base/TextEncoding.h"
#include "list/CsvReader.h"
#include "list/CsvText.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

constexpr size_t Columns = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const bool asFile = in.Byte() & 1;
  if (asFile) {
    std::u16string text = DecodeText(in.Rest());
    IsListHeader(std::u16string_view(text).substr(0, text.find_first_of(u"\r\n")));
    TCsvTable table = ParseCsv(text);
    for (const auto& row : table.Rows)
      for (const auto& field : row) StripQuotes(field, u'"');
    return 0;
  }

  std::vector<std::vector<std::u16string>> rows;
  while (!in.Empty() && rows.size() < 16) {
    std::vector<std::u16string> row;
    for (size_t c = 0; c < Columns; ++c) row.push_back(in.Units(24));
    rows.push_back(std::move(row));
  }
  std::u16string text = u"表示名,バージョン,発行元\r\n";
  for (const auto& row : rows) {
    for (size_t c = 0; c < Columns; ++c) text += CsvField(row[c], c + 1 == Columns);
    text += u"\r\n";
  }
  TCsvTable table = ParseCsv(text);
  FUZZ_CHECK(table.Header.size() == Columns);
  FUZZ_CHECK(table.Rows == rows);
  return 0;
}
