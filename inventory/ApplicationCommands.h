#pragma once
#include <optional>
#include <string>
#include <string_view>

// The command lines our registry-backed manager runs for an entry's own
// modify and uninstall routines. A Windows Installer product listed under
// its product code is removed with "msiexec.exe /x {code}" and maintained
// with "msiexec.exe /i {code}", as the control panel does: its
// UninstallString is the maintenance form, which removes nothing. Other
// entries run their UninstallString or ModifyPath.
struct TUninstallEntry {
  std::u16string KeyName;
  bool WindowsInstaller = false;
  std::u16string UninstallString, ModifyPath;
};

// Braces around 8-4-4-4-12 hexadecimal digits.
bool IsProductCode(std::u16string_view text);
// Nothing when the entry has no such routine.
std::optional<std::u16string> UninstallCommand(const TUninstallEntry& entry);
std::optional<std::u16string> ModifyCommand(const TUninstallEntry& entry);
