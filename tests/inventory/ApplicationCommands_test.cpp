#include "inventory/ApplicationCommands.h"

#include <gtest/gtest.h>

#include <set>

#include "base/Text.h"

void PrintTo(const TProgramCommand& c, std::ostream* out) {
  *out << "[" << ToUtf8(c.Program) << "] [" << ToUtf8(c.Arguments) << "]";
}

TEST(ApplicationCommands, InstallerProductsRunMsiexecOthersTheirOwnCommands) {
  const std::u16string code = u"{12345678-9ABC-def0-1234-56789ABCDEF0}";
  struct Case {
    TUninstallEntry entry;
    std::optional<std::u16string> uninstall, modify;
  } cases[] = {
      {{code, true, u"MsiExec.exe /I" + code, u""}, u"msiexec.exe /x " + code, u"msiexec.exe /i " + code},
      // not under a product code, or not an installer entry: its own commands
      {{u"Foo", true, u"C:\\foo\\uninst.exe", u""}, u"C:\\foo\\uninst.exe", std::nullopt},
      {{code, false, u"C:\\foo\\uninst.exe /S", u"C:\\foo\\setup.exe"}, u"C:\\foo\\uninst.exe /S", u"C:\\foo\\setup.exe"},
      {{u"Bar", false, u"", u""}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UninstallCommand(c.entry), c.uninstall) << ToUtf8(c.entry.KeyName);
    EXPECT_EQ(ModifyCommand(c.entry), c.modify) << ToUtf8(c.entry.KeyName);
  }
  for (const char16_t* bad : {u"{12345678-9ABC-DEF0-1234-56789ABCDEF}", u"12345678-9ABC-DEF0-1234-56789ABCDEF01",
                              u"{12345678-9ABC-DEF0-1234_56789ABCDEF0}", u"{1234567G-9ABC-DEF0-1234-56789ABCDEF0}"})
    EXPECT_FALSE(IsProductCode(bad)) << ToUtf8(bad);
}

// The program of a command line is decided from the files that exist: a
// shorter prefix of an unquoted path never runs with ".exe" added, and a
// name without a folder is the system folder's.
TEST(ApplicationCommands, TheProgramOfACommandLine) {
  const std::set<std::u16string> files = {u"C:\\Program.exe", u"C:\\Program Files\\Foo Bar\\uninst.exe",
                                          u"C:\\Apps\\a.exe", u"C:\\Apps\\a.exe b.exe"};
  const TProgramFiles lookup{[&](const std::u16string& p) { return files.count(p) > 0; }, u"C:\\Windows\\system32"};
  struct Case {
    std::u16string line;
    TProgramCommand expected;
  } cases[] = {
      {u"\"C:\\Program Files\\Foo Bar\\uninst.exe\" /x \"a b\"", {u"C:\\Program Files\\Foo Bar\\uninst.exe", u"/x \"a b\""}},
      {u"  \"C:\\No Close\\setup.exe /x", {u"C:\\No Close\\setup.exe /x", u""}},
      {u"C:\\Program Files\\Foo Bar\\uninst.exe /x", {u"C:\\Program Files\\Foo Bar\\uninst.exe", u"/x"}},
      {u"C:\\Program Files\\Foo Bar\\UNINST.EXE", {u"C:\\Program Files\\Foo Bar\\UNINST.EXE", u""}},
      {u"C:\\Apps\\a.exe b.exe /s", {u"C:\\Apps\\a.exe", u"b.exe /s"}},  // the first that exists
      // Nothing exists: the first candidate ending in ".exe", else the first word.
      {u"C:\\Program Files\\Gone\\un.exe /x y.exe", {u"C:\\Program Files\\Gone\\un.exe", u"/x y.exe"}},
      {u"C:\\Program Files\\Gone\\uninst /x", {u"C:\\Program", u"Files\\Gone\\uninst /x"}},
      {u"MsiExec.exe /I{X}", {u"C:\\Windows\\system32\\MsiExec.exe", u"/I{X}"}},
      {u"RunDll32 setupapi.dll,InstallHinfSection x", {u"C:\\Windows\\system32\\RunDll32.exe", u"setupapi.dll,InstallHinfSection x"}},
      {u"   ", {u"", u""}},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramOfCommandLine(c.line, lookup), c.expected) << ToUtf8(c.line);
}
