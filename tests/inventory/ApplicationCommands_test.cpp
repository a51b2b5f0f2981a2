#include "inventory/ApplicationCommands.h"

#include <gtest/gtest.h>

#include "base/Text.h"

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
