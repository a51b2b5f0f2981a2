#include "list/CsvReader.h"

#include "base/Text.h"
#include "list/ColumnSchema.h"
#include "list/CsvText.h"

bool IsListHeader(std::u16string_view firstLine) {
  auto begins = [&](std::u16string_view head) {
    return firstLine.size() >= head.size() && SameText(firstLine.substr(0, head.size()), head);
  };
  const std::u16string& name = ColumnCaption(TColumnId::DisplayName);
  return begins(name) || begins(u"No.," + name);
}

namespace {

struct TRecord {
  std::vector<std::u16string> Fields;
  bool FirstQuoted = false, LastQuoted = false;
  std::u16string_view Break;  // the line break that ended it; empty at the end of the text
  bool Blank = false;         // an empty line
};

class TRecordReader {
public:
  explicit TRecordReader(std::u16string_view text, size_t at) : text_(text), at_(at) {}
  bool AtEnd() const { return at_ >= text_.size(); }

  TRecord Next() {
    TRecord r;
    const size_t start = at_;
    for (;;) {
      bool quoted = false;
      r.Fields.push_back(Field(quoted));
      if (r.Fields.size() == 1) r.FirstQuoted = quoted;
      r.LastQuoted = quoted;
      if (at_ < text_.size() && text_[at_] == u',') {
        ++at_;
        continue;
      }
      r.Break = LineBreak();
      break;
    }
    r.Blank = r.Fields.size() == 1 && !r.FirstQuoted && r.Fields[0].empty() && at_ - start == r.Break.size();
    return r;
  }

private:
  std::u16string Field(bool& quoted) {
    std::u16string value;
    if (at_ < text_.size() && text_[at_] == u'"') {
      quoted = true;
      ++at_;
      while (at_ < text_.size()) {
        char16_t c = text_[at_++];
        if (c != u'"') {
          value += c;
        } else if (at_ < text_.size() && text_[at_] == u'"') {
          value += u'"';
          ++at_;
        } else {
          break;
        }
      }
    }
    // Unquoted text, or what stands between a closing quote and the next
    // separator, is kept as it is.
    while (at_ < text_.size() && text_[at_] != u',' && text_[at_] != u'\r' && text_[at_] != u'\n') value += text_[at_++];
    return value;
  }

  std::u16string_view LineBreak() {
    size_t start = at_;
    if (at_ < text_.size() && text_[at_] == u'\r') ++at_;
    if (at_ < text_.size() && text_[at_] == u'\n') ++at_;
    return text_.substr(start, at_ - start);
  }

  std::u16string_view text_;
  size_t at_;
};

bool LoneBreak(std::u16string_view lineBreak) { return lineBreak == u"\n" || lineBreak == u"\r"; }

// The save command ends every line with CR LF; in a file whose lines end so,
// a lone LF or CR between unquoted text belongs to the value it cuts. The
// records from `from` joined across such breaks, unless the row would then
// have more fields than the header; `used` tells how many records it took.
TRecord JoinAtLoneBreaks(std::vector<TRecord>& records, size_t from, size_t want, size_t& used) {
  TRecord joined = records[from];
  size_t k = from + 1;
  for (; k < records.size() && LoneBreak(joined.Break); ++k) {
    const TRecord& next = records[k];
    if (joined.LastQuoted || next.FirstQuoted) break;
    joined.Fields.back() += std::u16string(joined.Break) + next.Fields.front();
    joined.Fields.insert(joined.Fields.end(), next.Fields.begin() + 1, next.Fields.end());
    joined.LastQuoted = next.Fields.size() > 1 && next.LastQuoted;
    joined.Break = next.Break;
  }
  used = k - from;
  if (joined.Fields.size() <= want) return joined;
  used = 1;
  return std::move(records[from]);
}

}  // namespace

// Lines that miss trailing fields are rows of their own: nothing but a lone
// break joins lines, since a short line may as well be a row of a file that
// leaves empty trailing fields out.
TCsvTable ParseCsv(std::u16string_view text) {
  TCsvTable table;
  size_t end = text.find_first_of(u"\r\n");
  if (end == std::u16string_view::npos) end = text.size();
  if (text.empty()) return table;
  table.Header = Split(text.substr(0, end), u',');
  TRecordReader reader(text, end);
  const bool crLfLines = reader.Next().Break == u"\r\n";  // the rest of the header line: its line break
  std::vector<TRecord> records;
  while (!reader.AtEnd()) records.push_back(reader.Next());
  for (size_t i = 0; i < records.size();) {
    size_t used = 1;
    if (records[i].Blank) {
      ++i;
      continue;
    }
    if (crLfLines && LoneBreak(records[i].Break))
      table.Rows.push_back(JoinAtLoneBreaks(records, i, table.Header.size(), used).Fields);
    else
      table.Rows.push_back(std::move(records[i].Fields));
    i += used;
  }
  for (auto& row : table.Rows)
    for (auto& field : row) field = WithoutFormulaPrefix(std::move(field));
  return table;
}

std::u16string StripQuotes(std::u16string_view text, char16_t c) {
  while (!text.empty() && text.front() == c && text.back() == c) text = text.size() == 1 ? text.substr(1) : text.substr(1, text.size() - 2);
  return std::u16string(text);
}
