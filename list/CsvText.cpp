#include "list/CsvText.h"

#include "base/Ansi.h"
#include "base/Text.h"
#include "base/TextEncoding.h"

namespace {

using FieldForm = std::u16string (*)(std::u16string_view, bool);

std::u16string HeaderLine(const TListStore& list, bool numbered, FieldForm field) {
  std::u16string line = numbered ? field(u"No.", false) : std::u16string();
  for (size_t c = 0; c < list.Columns.size(); ++c) line += field(list.Columns[c].Caption, c + 1 == list.Columns.size());
  return line;
}

std::u16string RowLine(const TListStore& list, size_t index, bool numbered, FieldForm field) {
  const TListItem& row = list.Items[index];
  std::u16string line = numbered ? field(IntToStr(static_cast<long long>(index) + 1), false) : std::u16string();
  for (size_t c = 0; c < list.Columns.size(); ++c) line += field(list.Text(row, c), c + 1 == list.Columns.size());
  return line;
}

// Each line ended by CR LF.
std::u16string JoinLines(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const auto& line : lines) text += line + u"\r\n";
  return text;
}

std::vector<std::u16string> Lines(const TListStore& list, bool numbered, bool header, FieldForm field) {
  std::vector<std::u16string> lines;
  if (header) lines.push_back(HeaderLine(list, numbered, field));
  for (size_t i = 0; i < list.Items.size(); ++i) lines.push_back(RowLine(list, i, numbered, field));
  return lines;
}

}  // namespace

namespace {

// Whether a spreadsheet that strips one leading apostrophe (its text
// prefix) could meet a formula: the text begins with a formula's first
// character after its apostrophes. Guarding the apostrophe runs too keeps
// the prefix reversible: "'=x" is written "''=x" and read back as "'=x".
bool NeedsFormulaPrefix(std::u16string_view text) {
  const size_t first = text.find_first_not_of(u'\'');
  return first != std::u16string_view::npos && std::u16string_view(u"=+-@\t\r").find(text[first]) != std::u16string_view::npos;
}

}  // namespace

std::u16string FormulaSafe(std::u16string_view text) {
  std::u16string safe;
  safe.reserve(text.size() + 1);
  if (NeedsFormulaPrefix(text)) safe += u'\'';
  return safe.append(text);
}

std::u16string WithoutFormulaPrefix(std::u16string text) {
  if (text.empty() || text[0] != u'\'' || !NeedsFormulaPrefix(text)) return text;
  return text.substr(1);
}

// A line break is quoted too: unquoted, it ends the record for every reader.
// The text prefix goes inside the quotes, where a reader keeps it.
std::u16string CsvField(std::u16string_view text, bool last) {
  std::u16string value = FormulaSafe(text), field;
  if (value.find_first_of(u",\"\r\n") != std::u16string::npos) {
    field += u'"';
    field += ReplaceAll(value, u"\"", u"\"\"");
    field += u'"';
  } else {
    field = std::move(value);
  }
  if (!last) field += u',';
  return field;
}

std::u16string ClipboardField(std::u16string_view text, bool last) {
  return last ? FormulaSafe(text) : FormulaSafe(text) + u"\t";
}

std::vector<std::u16string> CsvLines(const TListStore& list, bool numbered, bool header) {
  return Lines(list, numbered, header, CsvField);
}

std::string CsvBytes(const std::vector<std::u16string>& lines) {
  return EncodeText(JoinLines(lines), TTextEncoding::Ansi);
}

std::string CsvBytesUtf8(const std::vector<std::u16string>& lines) {
  return EncodeText(JoinLines(lines), TTextEncoding::Utf8);
}

std::string CsvFileBytes(const TListStore& list, bool numbered) { return CsvBytes(CsvLines(list, numbered, true)); }

std::string CsvFileBytesUtf8(const TListStore& list, bool numbered) {
  return CsvBytesUtf8(CsvLines(list, numbered, true));
}

// Plain ASCII passes unchanged; anything else is checked by a round trip.
// The "No." field and the row numbers are ASCII.
int FieldsChangedByAnsi(const TListStore& list) {
  auto changed = [](const std::u16string& text) {
    for (char16_t c : text)
      if (c >= 0x80) return FromAnsi(ToAnsi(text)) != text;
    return false;
  };
  int count = 0;
  for (const auto& column : list.Columns) count += changed(column.Caption);
  for (const auto& row : list.Items)
    for (size_t c = 0; c < list.Columns.size(); ++c) count += changed(list.Text(row, c));
  return count;
}

std::u16string ClipboardText(const TListStore& list, bool numbered) {
  return JoinLines(Lines(list, numbered, true, ClipboardField));
}
