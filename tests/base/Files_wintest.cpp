// Replacing a file on the real file system, under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Exception.h"
#include "base/Files.h"
#include "base/Text.h"
#include "base/WinText_win.h"

namespace fs = std::filesystem;

namespace {

class FilesOnWindows : public testing::Test {
protected:
  void SetUp() override {
    wchar_t buf[MAX_PATH];
    GetTempPathW(MAX_PATH, buf);
    folder = fs::path(buf) / (L"duza-files-" + std::to_wstring(GetCurrentProcessId()));
    fs::create_directories(folder);
  }
  void TearDown() override {
      std::error_code ec;
    fs::remove_all(folder, ec);
  }
  std::u16string Path(const wchar_t* name) const { return U((folder / name).wstring().c_str()); }
  void Put(const wchar_t* name, const std::string& bytes) const {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  std::string Get(const wchar_t* name) const {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  size_t Count() const { return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {})); }
  fs::path folder;
};

}  // namespace

// A target the system refuses to replace with access denied (here: a
// folder, as a share without the right to delete refuses a file): the
// message names the step and the right it needs, the temporary file goes.
TEST_F(FilesOnWindows, ARefusedReplaceSaysWhatFailedAndWhatItNeeds) {
  fs::create_directories(folder / L"x.csv" / L"in");
  Put(L"x.csv.tmp", "someone's");
  try {
    WriteFileReplacing(Path(L"x.csv"), "new");
    ADD_FAILURE() << "no error";
  } catch (const EOSError& e) {
    EXPECT_EQ(e.Kind(), "EFCreateError");
    EXPECT_EQ(e.Message().rfind(u"ファイル " + Path(L"x.csv") + u" を作成できません。書き終えた一時ファイルで置き換えられません。", 0), 0u)
        << ToUtf8(e.Message());
    EXPECT_NE(e.Message().find(u"置き換えにはフォルダーのファイルを削除する権利が必要です。"), std::u16string::npos);
    EXPECT_EQ(e.Message().find(u"が残っています"), std::u16string::npos);
    std::printf("message: %s\n", ToUtf8(e.Message()).c_str());
  }
  EXPECT_TRUE(fs::is_directory(folder / L"x.csv" / L"in"));
  EXPECT_EQ(Get(L"x.csv.tmp"), "someone's");
  EXPECT_EQ(Count(), 2u);
}

TEST_F(FilesOnWindows, TemporaryFilesAreNewEachTime) {
  const std::u16string a = CreateTempBeside(Path(L"x.csv")), b = CreateTempBeside(Path(L"x.csv"));
  EXPECT_NE(a, b);
  EXPECT_TRUE(FileExists(a) && FileExists(b));
  EXPECT_EQ(a.rfind(Path(L"x.csv."), 0), 0u);
}
