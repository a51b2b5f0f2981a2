#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A JSON document written as it goes, in UTF-8 without a byte-order mark.
// Objects and arrays down to `indentDepth` levels put each member on a line
// of its own, indented by two spaces a level; deeper ones stay on one line,
// so that a list of records reads one record a line.
class TJsonWriter {
public:
  explicit TJsonWriter(int indentDepth = 1) : indentDepth_(indentDepth) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The name of the next member of the object being written.
  void Key(std::u16string_view name);

  void String(std::u16string_view text);
  void Number(int64_t value);
  void Number(uint64_t value);
  // Fixed to `decimals` places, locale-free ("12.34").
  void Decimal(double value, int decimals);
  void Bool(bool value);
  void Null();
  // A string, or null for an empty text.
  void StringOrNull(std::u16string_view text);

  // The document; a line break ends it.
  std::string Bytes() const { return out_ + "\n"; }

private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);
  void NewLine(size_t depth);

  struct TLevel {
    bool Empty = true;
  };
  int indentDepth_;
  std::string out_;
  std::vector<TLevel> levels_;
  bool afterKey_ = false;
};

// A JSON string literal: quotes, backslash and the control characters
// escaped (\n, \r, \t, \b, \f, else \u00XX; also U+2028 and U+2029, which
// end a line for JavaScript), every other character in UTF-8; a lone
// surrogate, which no UTF-8 can hold, becomes U+FFFD.
std::string JsonString(std::u16string_view text);
