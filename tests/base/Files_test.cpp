#include "base/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "base/Exception.h"
#include "base/Text.h"
#include "tests/support/FileSizeLimit.h"

TEST(Files, PathParts) {
  struct Case {
    const char16_t *path, *dir, *name, *ini;
  } cases[] = {
      {u"C:\\Tools\\Lister\\Lister.exe", u"C:\\Tools\\Lister", u"Lister.exe", u"C:\\Tools\\Lister\\Lister.ini"},
      {u"C:\\duza.exe", u"C:\\", u"duza.exe", u"C:\\duza.ini"},
      {u"C:\\a.b\\noext", u"C:\\a.b", u"noext", u"C:\\a.b\\noext.ini"},
      {u"/opt/duza/duza.exe", u"/opt/duza", u"duza.exe", u"/opt/duza/duza.ini"},
      {u"duza", u"", u"duza", u"duza.ini"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFileDir(c.path), c.dir) << ToUtf8(c.path);
    EXPECT_EQ(ExtractFileName(c.path), c.name) << ToUtf8(c.path);
    EXPECT_EQ(ChangeFileExt(c.path, u".ini"), c.ini) << ToUtf8(c.path);
  }
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"C:\\Users\\u"), u"C:\\Users\\u\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter(u"C:\\Users\\u\\"), u"C:\\Users\\u\\");
}

namespace {

class FileReplacing : public testing::Test {
protected:
  void SetUp() override {
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("duza-files-" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::u16string Path(const char* name) const { return FromUtf8((folder / name).string()); }
  void Put(const char* name, const std::string& bytes) const { std::ofstream(folder / name, std::ios::binary) << bytes; }
  std::string Get(const char* name) const {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The message of the EFCreateError the call throws; empty when none.
  template <class F>
  static std::u16string CreateError(F call) {
    try {
      call();
    } catch (const EOSError& e) {
      return e.Kind() == "EFCreateError" ? e.Message() : u"kind " + FromUtf8(e.Kind());
    }
    return {};
  }
  std::filesystem::path folder;
};

}  // namespace

// Files that merely carry the name a temporary file might have belong to
// someone else: a save neither overwrites nor renames them.
TEST_F(FileReplacing, LeavesFilesNamedLikeItsTemporaryAlone) {
  Put("x.csv", "old");
  Put("x.csv.tmp", "user data");
  Put("x.csv.tmp.tmp", "more user data");
  WriteFileReplacing(Path("x.csv"), "new");
  EXPECT_EQ(Get("x.csv"), "new");
  EXPECT_EQ(Get("x.csv.tmp"), "user data");
  EXPECT_EQ(Get("x.csv.tmp.tmp"), "more user data");
  EXPECT_EQ(Names(), (std::vector<std::string>{"x.csv", "x.csv.tmp", "x.csv.tmp.tmp"}));
}

// Each temporary file is new, beside its target, named after it.
TEST_F(FileReplacing, TemporaryFilesAreNewAndBesideTheTarget) {
  const std::u16string a = CreateTempBeside(Path("x.csv")), b = CreateTempBeside(Path("x.csv"));
  EXPECT_NE(a, b);
  for (const auto& temp : {a, b}) {
    EXPECT_EQ(temp.rfind(Path("x.csv."), 0), 0u) << ToUtf8(temp);
    EXPECT_EQ(temp.substr(temp.size() - 4), u".tmp");
    EXPECT_EQ(temp.size(), Path("x.csv").size() + 13) << "a dot, eight random digits, .tmp";
    EXPECT_TRUE(FileExists(temp));
  }
  EXPECT_NE(CreateError([&] { CreateTempBeside(Path("missing/x.csv")); }).find(u"一時ファイルを作成できません"),
            std::u16string::npos);
}

// Whatever step fails, the target keeps its bytes, no temporary file stays
// and the message says which step it was.
TEST_F(FileReplacing, FailuresSayWhatFailedAndLeaveNoTemporaryFile) {
  Put("x.csv", "old");
  std::u16string message = CreateError([&] {
    TFileSizeLimit limit(4);
    WriteFileReplacing(Path("x.csv"), "longer than four");
  });
  EXPECT_NE(message.find(Path("x.csv")), std::u16string::npos);
  EXPECT_NE(message.find(u"一時ファイルに書き込めません"), std::u16string::npos) << ToUtf8(message);
  EXPECT_EQ(Get("x.csv"), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"x.csv"});

  std::filesystem::create_directories(folder / "y.csv" / "in");  // a folder cannot be replaced by a file
  message = CreateError([&] { WriteFileReplacing(Path("y.csv"), "new"); });
  EXPECT_NE(message.find(u"書き終えた一時ファイルで置き換えられません"), std::u16string::npos) << ToUtf8(message);
  EXPECT_EQ(message.find(u"が残っています"), std::u16string::npos);
  EXPECT_EQ(Names(), (std::vector<std::string>{"x.csv", "y.csv"}));

  message = CreateError([&] { WriteFileReplacing(Path("missing/z.csv"), "new"); });
  EXPECT_NE(message.find(u"一時ファイルを作成できません"), std::u16string::npos) << ToUtf8(message);
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}
