#include "base/TextEncoding.h"

#include "base/Ansi.h"
#include "base/Text.h"

namespace {

std::u16string FromUtf16Bytes(std::string_view bytes, bool bigEndian) {
  std::u16string out;
  out.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    unsigned char a = bytes[i], b = bytes[i + 1];
    out += static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  }
  return out;
}

std::string ToUtf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char16_t c : text) {
    char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

}  // namespace

std::u16string DecodeText(std::string_view bytes, TTextEncoding& encoding) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    encoding = TTextEncoding::Utf8;
    return FromUtf8(bytes.substr(3));
  }
  if (bytes.starts_with("\xFF\xFE")) {
    encoding = TTextEncoding::Utf16LE;
    return FromUtf16Bytes(bytes.substr(2), false);
  }
  if (bytes.starts_with("\xFE\xFF")) {
    encoding = TTextEncoding::Utf16BE;
    return FromUtf16Bytes(bytes.substr(2), true);
  }
  encoding = TTextEncoding::Ansi;
  return FromAnsi(bytes);
}

std::u16string DecodeText(std::string_view bytes) {
  TTextEncoding encoding;
  return DecodeText(bytes, encoding);
}

std::string EncodeText(std::u16string_view text, TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Utf8: return "\xEF\xBB\xBF" + ToUtf8(text);
    case TTextEncoding::Utf16LE: return "\xFF\xFE" + ToUtf16Bytes(text, false);
    case TTextEncoding::Utf16BE: return "\xFE\xFF" + ToUtf16Bytes(text, true);
    default: return ToAnsi(text);
  }
}
