#pragma once
#include <functional>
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

// A program and its arguments apart, as the shell's execute call takes them.
struct TProgramCommand {
  std::u16string Program, Arguments;
  bool operator==(const TProgramCommand&) const = default;
};

// Where a command line's program is looked for.
struct TProgramFiles {
  std::function<bool(const std::u16string& path)> IsFile;
  // The only folder a program named without one is taken from.
  std::u16string SystemFolder;
};

// The program a command line names, decided here rather than by the
// system's guess, and the arguments after it (leading blanks dropped).
// A quoted path is the program as written. A name without a folder
// ("MsiExec.exe", "RunDll32") is the system folder's program, ".exe" added
// when it has no extension; never one beside this program or in the
// current folder. Otherwise the text is read as Windows reads an unquoted
// path, candidate after candidate up to each blank, but only a candidate
// that itself ends in ".exe" and exists is taken, so that "C:\Program" of
// "C:\Program Files\..." never becomes C:\Program.exe. When none exists,
// the first candidate ending in ".exe" is named (its start fails and is
// reported), else the first word.
TProgramCommand ProgramOfCommandLine(std::u16string_view commandLine, const TProgramFiles& files);
