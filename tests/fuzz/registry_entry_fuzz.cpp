// An uninstall entry as broken installers leave it: any names, any value
// types and lengths. The registry-backed manager's rules read every value
// of the wrong type as missing and never fault.
#include <iterator>

#include "inventory/ApplicationCommands.h"
#include "inventory/RegistryEntry.h"
#include "list/ApplicationRecord.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

const char16_t* const Names[] = {
    u"DisplayName",    u"DisplayVersion", u"Publisher",       u"ProductID",     u"RegOwner",
    u"RegCompany",     u"Language",       u"URLInfoAbout",    u"HelpTelephone", u"HelpLink",
    u"InstallLocation", u"InstallSource", u"InstallDate",     u"Contact",       u"Comments",
    u"DisplayIcon",    u"Readme",         u"URLUpdateInfo",   u"UninstallString", u"ModifyPath",
    u"WindowsInstaller", u"SystemComponent", u"NoRemove",     u"NoModify",      u"NoRepair",
    u"EstimatedSize",  u"displayname",    u"WINDOWSINSTALLER"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  std::u16string keyName = in.Byte() & 1 ? u"{12345678-9ABC-DEF0-1234-56789ABCDEF0}" : in.Units(40);
  TRegValues values;
  while (!in.Empty()) {
    uint8_t pick = in.Byte();
    std::u16string name = pick < 2 * std::size(Names) ? Names[pick % std::size(Names)] : in.Units(8);
    values.Add(name, in.Byte() % 13, in.Bytes(80));
  }

  const bool listed = IsListedEntry(values);
  const auto texts = EntryTexts(values);
  if (listed) FUZZ_CHECK(texts[0] && !texts[0]->empty());
  const uint32_t actions = PossibleActionsOf(values);
  FUZZ_CHECK((actions & app_action::CanGetSize) == (values.Exists(u"EstimatedSize") ? app_action::CanGetSize : 0u));
  if (auto kilobytes = values.Number(u"EstimatedSize")) (void)(*kilobytes * 1024);

  const TUninstallEntry entry = UninstallEntryOf(keyName, values);
  auto uninstall = UninstallCommand(entry);
  auto modify = ModifyCommand(entry);
  if (entry.WindowsInstaller && IsProductCode(keyName)) {
    FUZZ_CHECK(uninstall == u"msiexec.exe /x " + keyName);
    FUZZ_CHECK(modify == u"msiexec.exe /i " + keyName);
  } else {
    FUZZ_CHECK(uninstall.has_value() == !entry.UninstallString.empty());
    FUZZ_CHECK(modify.has_value() == !entry.ModifyPath.empty());
  }
  return 0;
}
