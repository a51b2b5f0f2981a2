#include "inventory/ApplicationCommands.h"

#include "base/Text.h"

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

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view TrimLeft(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// The program ends at `end`; the arguments follow it.
TProgramCommand Apart(std::u16string_view line, size_t end, std::u16string program) {
  return {std::move(program), std::u16string(TrimLeft(line.substr(std::min(end, line.size()))))};
}

// The name's extension, if its last part has one.
bool HasExtension(std::u16string_view name) {
  size_t dot = name.rfind(u'.');
  return dot != std::u16string_view::npos && dot + 1 < name.size();
}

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

TProgramCommand ProgramOfCommandLine(std::u16string_view commandLine, const TProgramFiles& files) {
  const std::u16string_view line = TrimLeft(commandLine);
  if (line.empty()) return {};
  if (line.front() == u'"') {
    const size_t close = line.find(u'"', 1);
    const size_t end = close == std::u16string_view::npos ? line.size() : close;
    return Apart(line, end + 1, std::u16string(line.substr(1, end - 1)));
  }
  size_t firstBlank = 0;
  while (firstBlank < line.size() && !IsBlank(line[firstBlank])) ++firstBlank;
  const std::u16string_view first = line.substr(0, firstBlank);
  if (first.find_first_of(u"\\/:") == std::u16string_view::npos) {
    std::u16string name(first);
    if (!HasExtension(name)) name += u".exe";
    return Apart(line, firstBlank, files.SystemFolder + u"\\" + name);
  }
  std::optional<size_t> named;
  for (size_t end = firstBlank;; ++end) {
    while (end < line.size() && !IsBlank(line[end])) ++end;
    const std::u16string candidate(line.substr(0, end));
    if (EndsWithText(candidate, u".exe")) {
      if (files.IsFile && files.IsFile(candidate)) return Apart(line, end, candidate);
      if (!named) named = end;
    }
    if (end >= line.size()) break;
  }
  const size_t end = named.value_or(firstBlank);
  return Apart(line, end, std::u16string(line.substr(0, end)));
}
