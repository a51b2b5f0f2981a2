#include "inventory/RegistryEntry.h"

#include <gtest/gtest.h>

#include "base/Text.h"

namespace {

std::string Utf16Bytes(std::u16string_view text) {
  std::string bytes;
  for (char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return bytes + std::string(2, '\0');
}

}  // namespace

// Commands stored as REG_EXPAND_SZ have their environment variables filled
// in; plain strings are taken as they are, percent signs and all.
TEST(RegistryEntry, ExpandableCommandsAreExpanded) {
  TRegValues key;
  key.Add(u"UninstallString", reg_type::ExpandString, Utf16Bytes(u"%ProgramFiles%\\Foo\\uninst.exe /x"));
  key.Add(u"ModifyPath", reg_type::String, Utf16Bytes(u"%ProgramFiles%\\Foo\\setup.exe"));
  auto expand = [](const std::u16string& text) { return ReplaceAll(text, u"%ProgramFiles%", u"C:\\Program Files"); };
  TUninstallEntry entry = UninstallEntryOf(u"Foo", key, expand);
  EXPECT_EQ(entry.UninstallString, u"C:\\Program Files\\Foo\\uninst.exe /x");
  EXPECT_EQ(entry.ModifyPath, u"%ProgramFiles%\\Foo\\setup.exe");
  EXPECT_EQ(UninstallEntryOf(u"Foo", key).UninstallString, u"%ProgramFiles%\\Foo\\uninst.exe /x");
}
