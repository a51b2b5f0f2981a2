#include "base/RegistryValues.h"

#include <gtest/gtest.h>

namespace {

std::string Utf16(std::u16string_view text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

}  // namespace

TEST(RegistryValues, StringsAndNumbersByTheirType) {
  using namespace reg_type;
  struct Case {
    uint32_t type;
    std::string bytes;
    std::optional<std::u16string> text;
    std::optional<unsigned long long> number;
  } cases[] = {
      {String, Utf16(u"App\0"), u"App", std::nullopt},
      {ExpandString, Utf16(u"%ProgramFiles%"), u"%ProgramFiles%", std::nullopt},  // no terminator
      {String, Utf16(u"ab") + "c", u"abc", std::nullopt},                         // odd length
      {String, Utf16(std::u16string(u"a\0b", 3)), u"a", std::nullopt},            // embedded NUL
      {String, "", u"", std::nullopt},
      {Dword, std::string("\x2A\0\0\0", 4), std::nullopt, 42},
      {Dword, std::string("\xFF\xFF\xFF\xFF", 4), std::nullopt, 0xFFFFFFFFull},
      {Dword, std::string("\x2A\0", 2), std::nullopt, std::nullopt},  // too short
      {Qword, std::string("\1\0\0\0\0\0\0\x80", 8), std::nullopt, 0x8000000000000001ull},
      {DwordBigEndian, std::string("\0\0\0\1", 4), std::nullopt, std::nullopt},
      {Binary, Utf16(u"App"), std::nullopt, std::nullopt},
      {MultiString, Utf16(std::u16string(u"a\0b\0\0", 5)), std::nullopt, std::nullopt},
      {0, "", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringOfValue(c.type, c.bytes), c.text) << c.type << " " << c.bytes.size();
    EXPECT_EQ(NumberOfValue(c.type, c.bytes), c.number) << c.type << " " << c.bytes.size();
  }
}

TEST(RegistryValues, NamesIgnoreLetterCaseAndTextTakesNumbers) {
  TRegValues values;
  values.Add(u"DisplayName", reg_type::Dword, std::string("\7\0\0\0", 4));
  values.Add(u"Language", reg_type::Dword, std::string("\x11\4\0\0", 4));
  values.Add(u"Publisher", reg_type::String, Utf16(u"Acme"));
  EXPECT_EQ(values.String(u"DISPLAYNAME"), std::nullopt);  // a number where text belongs reads as missing
  EXPECT_EQ(values.Text(u"displayname"), u"7");
  EXPECT_EQ(values.Text(u"Language"), u"1041");
  EXPECT_EQ(values.Text(u"publisher"), u"Acme");
  EXPECT_EQ(values.Number(u"Publisher"), std::nullopt);
  EXPECT_TRUE(values.Exists(u"LANGUAGE"));
  EXPECT_FALSE(values.Exists(u"Missing"));
  values.Add(u"PUBLISHER", reg_type::String, Utf16(u"Later"));  // the same name again replaces it
  EXPECT_EQ(values.String(u"Publisher"), u"Later");
  EXPECT_FALSE(values.Exists(u"Publishe"));
}

// A key with more values and bytes than its first room still reads every
// value as it was added.
TEST(RegistryValues, ManyLongValuesKeepTheirOwnBytes) {
  TRegValues values;
  for (int i = 0; i < 60; ++i) {
    std::u16string name = u"Value";
    name += static_cast<char16_t>(u'A' + i % 26);
    name += static_cast<char16_t>(u'a' + i / 26);
    values.Add(name, reg_type::String, Utf16(name + std::u16string(100, u'x')));
  }
  EXPECT_EQ(values.String(u"VALUEAA"), u"ValueAa" + std::u16string(100, u'x'));
  EXPECT_EQ(values.String(u"valueHc"), u"ValueHc" + std::u16string(100, u'x'));
  EXPECT_FALSE(values.Exists(u"ValueIc"));
}
