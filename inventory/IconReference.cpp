#include "inventory/IconReference.h"

#include <cstdint>

#include "base/Exception.h"
#include "base/Text.h"

namespace {
std::u16string WithoutQuotes(std::u16string_view text) { return ReplaceAll(text, u"\"", u""); }
}  // namespace

TIconLocation ParseIconReference(std::u16string_view image, std::u16string_view image2,
                                 std::u16string_view defaultFile) {
  TIconLocation icon;
  if (!image.empty()) icon.Path = WithoutQuotes(image);
  else if (!image2.empty()) icon.Path = WithoutQuotes(image2);
  else icon.Path = defaultFile;

  size_t comma = icon.Path.find(u',');
  if (comma == std::u16string::npos) return icon;
  std::u16string index = icon.Path.substr(comma + 1);
  if (!index.empty() && index[0] >= u'0' && index[0] <= u'9') {
    // An icon index is a 32-bit integer: a longer number is none.
    long long value = StrToInt(index);
    if (value > INT32_MAX) throw EConvertError(u"'" + index + u"' は整数値ではありません");
    icon.Index = static_cast<int>(value);
  }
  icon.Path.resize(comma);
  return icon;
}

bool LastUsedKnown(uint32_t low, uint32_t high) {
  return low != 0 && high != 0 && !(low == 0xFFFFFFFFu && high == 0xFFFFFFFFu);
}
