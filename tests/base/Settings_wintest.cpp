// The shared functions on the real system, and the settings file's place
// and writing on the real file system, under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Exception.h"
#include "base/Files.h"
#include "base/Settings.h"
#include "base/WinText_win.h"
#include "tests/support/FakePlatform.h"

namespace fs = std::filesystem;

namespace {

std::u16string Str(const fs::path& p) { return U(p.wstring().c_str()); }

void Put(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string Get(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t FilesIn(const fs::path& dir) {
  if (!fs::exists(dir)) return 0;
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// A program at <temp>\Apps\Lister\Lister.exe and APPDATA at <temp>\Roaming.
class Settings : public testing::Test {
protected:
  FakePlatform platform;
  fs::path root, programDir, appData;

  void SetUp() override {
    wchar_t buf[MAX_PATH];
    GetTempPathW(MAX_PATH, buf);
    root = fs::path(buf) / (L"duza-settings-" + std::to_wstring(GetCurrentProcessId()));
    programDir = root / L"Apps" / L"Lister";
    appData = root / L"Roaming";
    fs::create_directories(programDir);
    fs::create_directories(appData);
    UseProgramIn(programDir);
    platform.Environment[u"APPDATA"] = Str(appData);
    ReleaseSettingsFile();
  }
  void TearDown() override {
    ReleaseSettingsFile();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void UseProgramIn(const fs::path& dir) { platform.Program = Str(dir / L"Lister.exe"); }
  fs::path PerUser() const { return appData / L"Lister" / L"Lister.ini"; }
};

}  // namespace

TEST_F(Settings, WritableProgramFolderIsChosenAndTheProbeLeavesNoFile) {
  EXPECT_EQ(GetSettingsFile().FileName(), Str(programDir / L"Lister.ini"));
  EXPECT_EQ(FilesIn(programDir), 0u);
  EXPECT_FALSE(fs::exists(appData / L"Lister"));
  EXPECT_FALSE(WriteSettingsIfPresent());
  EXPECT_EQ(FilesIn(programDir), 0u);
}

// A program folder nobody can write to (here: on a drive that is not there).
TEST_F(Settings, UnwritableProgramFolderGivesThePerUserFileAndItsFolder) {
  UseProgramIn(L"Q:\\Apps\\Lister");
  EXPECT_EQ(GetSettingsFile().FileName(), Str(PerUser()));
  EXPECT_TRUE(fs::is_directory(appData / L"Lister"));
  EXPECT_EQ(FilesIn(appData / L"Lister"), 0u);
}

TEST_F(Settings, ExistingFilesDecide) {
  struct Case {
    unsigned major, minor;
    bool programFile, userFile, programWritable;
    bool programSideChosen;
  } cases[] = {
      {6, 1, true, true, true, true},     // the program-side file wins
      {6, 1, false, true, true, false},   // a per-user file is used even with a writable folder
      {5, 1, false, true, true, true},    // XP: always beside the program
      {5, 1, false, false, false, true},  // ... also when nobody can write there
  };
  for (const auto& c : cases) {
    ReleaseSettingsFile();
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(programDir);
    if (c.programFile) Put(programDir / L"Lister.ini", "[View]\r\nStyle=1\r\n");
    if (c.userFile) Put(PerUser(), "[View]\r\nStyle=2\r\n");
    UseProgramIn(c.programWritable ? programDir : fs::path(L"Q:\\Apps\\Lister"));
    platform.Major = c.major;
    platform.Minor = c.minor;
    TMemIniFile& ini = GetSettingsFile();
    EXPECT_EQ(ini.FileName() == platform.Program.substr(0, platform.Program.size() - 3) + u"ini", c.programSideChosen)
        << c.major << c.programFile << c.userFile;
    EXPECT_EQ(fs::exists(appData / L"Lister"), c.userFile) << c.major;
  }
}

TEST_F(Settings, WrittenInPlaceOfTheOldFileInItsOwnEncoding) {
  fs::path ini = programDir / L"Lister.ini";
  Put(ini, "[Column]\r\n\x95\x5c\x8e\xa6\x96\xbc=+240\r\n");  // 表示名 in code page 932
  TMemIniFile& settings = GetSettingsFile();
  EXPECT_EQ(settings.ReadString(u"Column", u"表示名", u""), u"+240");
  settings.WriteInteger(u"View", u"Style", 3);
  EXPECT_TRUE(WriteSettingsIfPresent());
  EXPECT_EQ(Get(ini), "[Column]\r\n\x95\x5c\x8e\xa6\x96\xbc=+240\r\n\r\n[View]\r\nStyle=3\r\n\r\n");
  EXPECT_EQ(FilesIn(programDir), 1u);
}

// Another program holds the old file open, so the new one cannot replace
// it: the old file stays, the temporary file goes, the message says so. A
// file that merely has the temporary file's old name is not touched.
TEST_F(Settings, AFailedWriteLeavesTheOldFile) {
  fs::path ini = programDir / L"Lister.ini";
  Put(ini, "[View]\r\nStyle=1\r\n");
  Put(programDir / L"Lister.ini.tmp", "someone's");
  TMemIniFile& settings = GetSettingsFile();
  settings.WriteInteger(u"View", u"Style", 2);
  HANDLE held = CreateFileW(ini.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  try {
    settings.UpdateFile();
    ADD_FAILURE() << "no error";
  } catch (const EOSError& e) {
    EXPECT_EQ(e.Kind(), "EFCreateError");
    EXPECT_NE(e.Message().find(Str(ini)), std::u16string::npos);
    EXPECT_NE(e.Message().find(u"書き終えた一時ファイルで置き換えられません"), std::u16string::npos);
  }
  CloseHandle(held);
  EXPECT_EQ(Get(ini), "[View]\r\nStyle=1\r\n");
  EXPECT_EQ(Get(programDir / L"Lister.ini.tmp"), "someone's");
  EXPECT_EQ(FilesIn(programDir), 2u);
  EXPECT_TRUE(WriteSettingsIfPresent());
  EXPECT_EQ(Get(ini), "[View]\r\nStyle=2\r\n\r\n");
}
