#include "base/TextEncoding.h"

#include <gtest/gtest.h>

#include "base/Text.h"

TEST(TextEncoding, ByteOrderMarkChoosesTheEncoding) {
  struct Case {
    std::string bytes;
    std::u16string text;
    TTextEncoding encoding;
  } cases[] = {
      {"\xEF\xBB\xBF\xE8\xA1\xA8\xE7\xA4\xBA\xE5\x90\x8D", u"表示名", TTextEncoding::Utf8},
      {std::string("\xFF\xFE\x68\x88\x3a\x79", 6), u"表示", TTextEncoding::Utf16LE},
      {std::string("\xFE\xFF\x88\x68\x79\x3a", 6), u"表示", TTextEncoding::Utf16BE},
      {std::string("\xFF\xFE\x68\x88\x3a", 5), u"表", TTextEncoding::Utf16LE},  // an odd last byte is no unit
      {"\x95\x5c\x8e\xa6\x96\xbc", u"表示名", TTextEncoding::Ansi},
      {"\xEF\xBB\xBF\xFF", u"\uFFFD", TTextEncoding::Utf8},
  };
  for (const auto& c : cases) {
    TTextEncoding encoding = TTextEncoding::Ansi;
    EXPECT_EQ(DecodeText(c.bytes, encoding), c.text) << ToUtf8(c.text);
    EXPECT_EQ(encoding, c.encoding) << ToUtf8(c.text);
    EXPECT_EQ(DecodeText(c.bytes), c.text);
  }
}

// UTF-8 is always well formed: a surrogate pair is one character of four
// bytes, a lone surrogate U+FFFD.
TEST(TextEncoding, Utf8WritesALoneSurrogateAsTheReplacementCharacter) {
  struct Case {
    std::u16string text;
    std::string utf8;
  } cases[] = {
      {u"a\xD800" u"b", "a\xEF\xBF\xBD" "b"},
      {u"\xDC00", "\xEF\xBF\xBD"},
      {u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {u"x\xD83D", "x\xEF\xBF\xBD"},
      {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
      {u"表", "\xE8\xA1\xA8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8(c.text), c.utf8);
    EXPECT_EQ(EncodeText(c.text, TTextEncoding::Utf8), "\xEF\xBB\xBF" + c.utf8);
  }
  EXPECT_EQ(EncodeText(u"表", TTextEncoding::Utf16LE), std::string("\xFF\xFE\x68\x88", 4));
  EXPECT_EQ(EncodeText(u"表", TTextEncoding::Utf16BE), std::string("\xFE\xFF\x88\x68", 4));
}
