#include "inventory/ApplicationCommands.h"

bool IsProductCode(std::u16string_view text) {
  if (text.size() != 38 || text.front() != u'{' || text.back() != u'}') return false;
  for (size_t i = 1; i < 37; ++i) {
    const char16_t c = text[i];
    const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
    const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (dash ? c != u'-' : !hex) return false;
  }
  return true;
}

namespace {

bool InstallerProduct(const TUninstallEntry& e) { return e.WindowsInstaller && IsProductCode(e.KeyName); }

}  // namespace

std::optional<std::u16string> UninstallCommand(const TUninstallEntry& entry) {
  if (InstallerProduct(entry)) return u"msiexec.exe /x " + entry.KeyName;
  if (!entry.UninstallString.empty()) return entry.UninstallString;
  return std::nullopt;
}

std::optional<std::u16string> ModifyCommand(const TUninstallEntry& entry) {
  if (InstallerProduct(entry)) return u"msiexec.exe /i " + entry.KeyName;
  if (!entry.ModifyPath.empty()) return entry.ModifyPath;
  return std::nullopt;
}
