#include "base/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Files.h"
#include "base/Text.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/SettingsSandbox.h"

TEST(Settings, SettingsLocations) {
  struct Case {
    const char16_t *program, *appData, *programSide, *perUser;
  } cases[] = {
      {u"C:\\Tools\\Lister\\Lister.exe", u"C:\\Users\\u\\AppData\\Roaming", u"C:\\Tools\\Lister\\Lister.ini",
       u"C:\\Users\\u\\AppData\\Roaming\\Lister\\Lister.ini"},
      {u"C:\\Tools\\Lister\\duza.exe", u"D:\\Roaming\\", u"C:\\Tools\\Lister\\duza.ini", u"D:\\Roaming\\Lister\\duza.ini"},
  };
  for (const auto& c : cases) {
    TSettingsLocations places = SettingsLocations(c.program, c.appData);
    EXPECT_EQ(places.ProgramSide, c.programSide);
    EXPECT_EQ(places.PerUser, c.perUser);
  }
}

TEST(Settings, SettingsPathRules) {
  const TSettingsLocations places{u"P.ini", u"U.ini"};
  struct Case {
    double version;
    bool programFile, userFile, writable;
    const char16_t* chosen;
    bool probed;
  } cases[] = {
      {5.1, false, true, false, u"P.ini", false},  // XP: always beside the program
      {5.2, false, false, false, u"P.ini", false},
      {6.0, true, true, false, u"P.ini", false},   // the program-side file wins
      {6.1, false, true, true, u"U.ini", false},   // a per-user file is used as it is
      {6.1, false, false, true, u"P.ini", true},   // writable folder, nothing yet
      {6.2, false, false, false, u"U.ini", true},  // read-only folder, nothing yet
      {0.0, false, true, false, u"P.ini", false},  // failed version query reads as 0
  };
  for (const auto& c : cases) {
    bool probed = false;
    TFileProbe probe{[&](std::u16string_view p) { return p == u"P.ini" ? c.programFile : c.userFile; },
                     [&](std::u16string_view p) {
                       probed = true;
                       EXPECT_EQ(p, u"P.ini");
                       return c.writable;
                     }};
    EXPECT_EQ(ChooseSettingsPath(c.version, places, probe), c.chosen) << c.version;
    EXPECT_EQ(probed, c.probed) << c.version;
  }
}

TEST(Settings, SettingsFileIsMadeOnceAndNeverCreatedOnDisk) {
  SettingsSandbox box;
  TMemIniFile& ini = GetSettingsFile();
  EXPECT_EQ(ini.FileName(), FromUtf8(box.IniPath().string()));
  EXPECT_EQ(&GetSettingsFile(), &ini);
  EXPECT_EQ(ApplicationName(), u"duza");
  ini.WriteInteger(u"View", u"Style", 1);
  EXPECT_FALSE(WriteSettingsIfPresent());
  EXPECT_FALSE(box.IniExists());  // neither the probe nor the write left a file

  box.WriteIni("[View]\r\nStyle=2\r\n");
  EXPECT_EQ(GetSettingsFile().ReadInteger(u"View", u"Style", 0), 1);  // read once, at first use
  EXPECT_TRUE(WriteSettingsIfPresent());
  EXPECT_EQ(box.ReadIni(), "[View]\r\nStyle=1\r\n\r\n");
}

TEST(Settings, ANamedApplicationNamesTheFile) {
  SettingsSandbox box;
  ApplicationName() = u"Other";
  std::u16string path = GetSettingsFile().FileName();
  EXPECT_EQ(ExtractFileName(path), u"Other.ini");
  EXPECT_EQ(ExtractFileDir(path), FromUtf8(box.Folder.string()));
}
