#include "base/IniFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "base/Exception.h"
#include "base/Text.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SettingsSandbox.h"

TEST(IniFile, NamesIgnoreCaseAndKeepTheirOrder) {
  TMemIniFile ini(u"/nonexistent/none.ini");
  ini.SetText(u"junk before any section\r\n[View]\r\n Style = 3 \r\n; a comment\r\n\r\n[column]\r\nB=+1\r\nA=-2\r\n");
  EXPECT_EQ(ini.ReadInteger(u"VIEW", u"style", 0), 3);
  ini.WriteString(u"COLUMN", u"b", u"+9");
  ini.WriteString(u"Column", u"C", u"+3");
  ini.WriteBool(u"Option", u"Number", true);
  EXPECT_EQ(ini.ReadSectionValues(u"Column"), (std::vector<std::u16string>{u"b=+9", u"A=-2", u"C=+3"}));
  EXPECT_EQ(ini.Text(), u"[View]\r\nStyle=3\r\n\r\n[column]\r\nb=+9\r\nA=-2\r\nC=+3\r\n\r\n[Option]\r\nNumber=1\r\n\r\n");
  ini.EraseSection(u"VIEW");
  ini.DeleteKey(u"column", u"a");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::u16string>{u"column", u"Option"}));
  EXPECT_EQ(ini.ReadSection(u"Column"), (std::vector<std::u16string>{u"b", u"C"}));
}

TEST(IniFile, NumbersAndTruthValuesFallBackToTheDefault) {
  TMemIniFile ini(u"/nonexistent/none.ini");
  ini.SetText(
      u"[O]\r\nA=2\r\nB=0\r\nC=yes\r\nD=\r\nE=-1\r\nF=4294967297\r\nG=4294967296\r\nH=2147483648\r\n"
      u"I=2147483647\r\nJ=-2147483648\r\nK=-2147483649\r\n");
  // Settings integers are 32-bit: a larger number cannot be read as one.
  struct Case {
    const char16_t* key;
    int asInt;
    bool asBool;
  } cases[] = {{u"A", 2, true},          {u"B", 0, false},         {u"C", 7, true},
               {u"D", 7, true},          {u"E", -1, true},         {u"Missing", 7, true},
               {u"F", 7, true},          {u"G", 7, true},          {u"H", 7, true},
               {u"I", 2147483647, true}, {u"J", INT32_MIN, true}, {u"K", 7, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadInteger(u"O", c.key, 7), c.asInt) << ToUtf8(c.key);
    EXPECT_EQ(ini.ReadBool(u"O", c.key, true), c.asBool) << ToUtf8(c.key);
  }
  EXPECT_FALSE(ini.ReadBool(u"O", u"C", false));
  EXPECT_FALSE(ini.ReadBool(u"O", u"G", false));  // 2^32 is no way to say "on"
}

TEST(IniFile, WrittenBackInTheEncodingItWasReadWith) {
  SettingsSandbox box;
  struct Case {
    TTextEncoding encoding;
    std::string bom;
  } cases[] = {{TTextEncoding::Ansi, ""},
               {TTextEncoding::Utf8, "\xEF\xBB\xBF"},
               {TTextEncoding::Utf16LE, "\xFF\xFE"},
               {TTextEncoding::Utf16BE, "\xFE\xFF"}};
  for (const auto& c : cases) {
    box.WriteIni(EncodeText(u"[Column]\r\n表示名=+240\r\n", c.encoding));
    TMemIniFile ini(FromUtf8(box.IniPath().string()));
    EXPECT_EQ(ini.Encoding(), c.encoding);
    EXPECT_EQ(ini.ReadString(u"Column", u"表示名", u""), u"+240");
    ini.WriteString(u"Column", u"メモ", u"-80");
    ini.UpdateFile();
    std::string bytes = box.ReadIni();
    EXPECT_EQ(bytes, EncodeText(u"[Column]\r\n表示名=+240\r\nメモ=-80\r\n\r\n", c.encoding));
    EXPECT_EQ(bytes.substr(0, c.bom.size()), c.bom);
  }
  EXPECT_EQ(EncodeText(u"表", TTextEncoding::Ansi), "\x95\x5c");
}

TEST(IniFile, MissingFileReadsEmptyAndIsNotCreated) {
  SettingsSandbox box;
  TMemIniFile ini(FromUtf8(box.IniPath().string()));
  EXPECT_TRUE(ini.ReadSections().empty());
  EXPECT_EQ(ini.Encoding(), TTextEncoding::Ansi);
  EXPECT_FALSE(box.IniExists());
}

// A write that fails half-way (here: the file size limit) must leave the old
// file whole, not truncated, and no temporary file behind.
TEST(IniFile, FailedWriteLeavesTheOldFileWhole) {
  SettingsSandbox box;
  box.WriteIni("[View]\r\nStyle=3\r\n");
  TMemIniFile ini(FromUtf8(box.IniPath().string()));
  for (int i = 0; i < 2000; ++i) ini.WriteString(u"Column", u"Key" + IntToStr(i), u"+240");

  bool threw = false;
  try {
    TFileSizeLimit limit(4096);
    ini.UpdateFile();
  } catch (const EOSError& e) {
    threw = e.Kind() == "EFCreateError";
  }

  EXPECT_TRUE(threw);
  EXPECT_EQ(box.ReadIni(), "[View]\r\nStyle=3\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(box.Folder), {}), 1) << "no temporary file stays";
  ini.UpdateFile();
  EXPECT_EQ(TMemIniFile(ini.FileName()).ReadString(u"Column", u"Key1999", u""), u"+240");
}
