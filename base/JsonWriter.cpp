#include "base/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "base/Text.h"

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendEscape(std::string& out, char16_t c) {
  static const char hex[] = "0123456789abcdef";
  out += "\\u00";
  out += hex[(c >> 4) & 0xF];
  out += hex[c & 0xF];
}

}  // namespace

// Pairs of surrogates go to UTF-8 together; a lone one is no character.
std::string JsonString(std::u16string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    switch (c) {
      case u'"': out += "\\\""; continue;
      case u'\\': out += "\\\\"; continue;
      case u'\n': out += "\\n"; continue;
      case u'\r': out += "\\r"; continue;
      case u'\t': out += "\\t"; continue;
      case u'\b': out += "\\b"; continue;
      case u'\f': out += "\\f"; continue;
      case u'\u2028': out += "\\u2028"; continue;
      case u'\u2029': out += "\\u2029"; continue;
      default: break;
    }
    if (c < 0x20) {
      AppendEscape(out, c);
    } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      out += ToUtf8(text.substr(i, 2));
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      out += "\xEF\xBF\xBD";
    } else {
      out += ToUtf8(text.substr(i, 1));
    }
  }
  return out + "\"";
}

void TJsonWriter::NewLine(size_t depth) {
  out_ += '\n';
  out_.append(depth * 2, ' ');
}

void TJsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  if (!levels_.back().Empty) out_ += ',';
  levels_.back().Empty = false;
  if (static_cast<int>(levels_.size()) <= indentDepth_) NewLine(levels_.size());
}

void TJsonWriter::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  levels_.push_back({});
}

void TJsonWriter::Close(char bracket) {
  const bool empty = levels_.back().Empty;
  levels_.pop_back();
  if (!empty && static_cast<int>(levels_.size()) < indentDepth_) NewLine(levels_.size());
  out_ += bracket;
}

void TJsonWriter::BeginObject() { Open('{'); }
void TJsonWriter::EndObject() { Close('}'); }
void TJsonWriter::BeginArray() { Open('['); }
void TJsonWriter::EndArray() { Close(']'); }

void TJsonWriter::Key(std::u16string_view name) {
  BeforeValue();
  out_ += JsonString(name);
  out_ += static_cast<int>(levels_.size()) <= indentDepth_ ? ": " : ":";
  afterKey_ = true;
}

void TJsonWriter::String(std::u16string_view text) {
  BeforeValue();
  out_ += JsonString(text);
}

void TJsonWriter::Number(int64_t value) {
  BeforeValue();
  char buffer[24];
  out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

void TJsonWriter::Number(uint64_t value) {
  BeforeValue();
  char buffer[24];
  out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// JSON has no NaN or infinity: such a value is null.
void TJsonWriter::Decimal(double value, int decimals) {
  if (!std::isfinite(value)) return Null();
  BeforeValue();
  char buffer[64];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
  out_.append(buffer, end);
}

void TJsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void TJsonWriter::Null() {
  BeforeValue();
  out_ += "null";
}

void TJsonWriter::StringOrNull(std::u16string_view text) {
  if (text.empty()) Null();
  else String(text);
}
