#include "inventory/RegistryEntry.h"

#include <gtest/gtest.h>

#include <functional>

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

// An entry is listed, or hidden by the first rule it fails: the name, the
// system component mark, then a way to remove it.
TEST(RegistryEntry, HiddenByTheFirstRuleItFails) {
  auto sz = [](TRegValues& k, const char16_t* name, const char16_t* text) {
    k.Add(name, reg_type::String, Utf16Bytes(text));
  };
  auto dword = [](TRegValues& k, const char16_t* name, char value) {
    k.Add(name, reg_type::Dword, std::string{value, 0, 0, 0});
  };
  struct Case {
    const char* what;
    std::function<void(TRegValues&)> fill;
    std::optional<THiddenReason> reason;
  } cases[] = {
      {"listed", [&](TRegValues& k) { sz(k, u"DisplayName", u"A"), sz(k, u"UninstallString", u"u"); }, std::nullopt},
      {"installer product", [&](TRegValues& k) { sz(k, u"DisplayName", u"A"), dword(k, u"WindowsInstaller", 1); }, std::nullopt},
      {"no name", [&](TRegValues& k) { sz(k, u"UninstallString", u"u"), dword(k, u"SystemComponent", 1); },
       THiddenReason::NoDisplayName},
      {"empty name", [&](TRegValues& k) { sz(k, u"DisplayName", u""), sz(k, u"UninstallString", u"u"); },
       THiddenReason::NoDisplayName},
      {"numeric name", [&](TRegValues& k) { dword(k, u"DisplayName", 7), sz(k, u"UninstallString", u"u"); },
       THiddenReason::NoDisplayName},
      {"system component", [&](TRegValues& k) { sz(k, u"DisplayName", u"A"), dword(k, u"SystemComponent", 1); },
       THiddenReason::SystemComponent},
      {"component 0", [&](TRegValues& k) { sz(k, u"DisplayName", u"A"), dword(k, u"SystemComponent", 0), sz(k, u"UninstallString", u"u"); },
       std::nullopt},
      {"no command", [&](TRegValues& k) { sz(k, u"DisplayName", u"A"), dword(k, u"WindowsInstaller", 0); },
       THiddenReason::NoUninstallCommand},
  };
  for (const auto& c : cases) {
    TRegValues key;
    c.fill(key);
    EXPECT_EQ(EntryHiddenReason(key), c.reason) << c.what;
    EXPECT_EQ(IsListedEntry(key), !c.reason) << c.what;
  }
}
