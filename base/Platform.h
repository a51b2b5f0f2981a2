#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// What the portable core needs to know about the machine it runs on. The
// Windows layer answers from the system; tests install fakes.

struct TLocaleFormat {
  char16_t ThousandSeparator = u',';
  char16_t DecimalSeparator = u'.';
  char16_t DateSeparator = u'/';
  char16_t TimeSeparator = u':';
};

struct TDateTime {
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
  bool operator==(const TDateTime&) const = default;
};

// Message box flags and answers, numerically the Win32 ones.
namespace mb {
constexpr unsigned Ok = 0x0, OkCancel = 0x1, YesNoCancel = 0x3, YesNo = 0x4;
constexpr unsigned IconError = 0x10, IconQuestion = 0x20, IconWarning = 0x30, IconInformation = 0x40;
constexpr unsigned TaskModal = 0x2000;
constexpr int IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7;
}  // namespace mb

class IPlatform {
public:
  virtual ~IPlatform() = default;
  virtual TLocaleFormat LocaleFormat() = 0;
  virtual TDateTime Now() = 0;  // local time
  // Minutes that local time is ahead of UTC now (540 in Japan).
  virtual int UtcOffsetMinutes() { return 0; }
  virtual std::u16string ComputerName() = 0;
  // A text value under HKEY_LOCAL_MACHINE; empty when the key or value is missing.
  virtual std::u16string MachineRegistryString(std::u16string_view key, std::u16string_view name) = 0;
  // Several text values of one such key, opened once; empty texts for what is missing.
  virtual std::vector<std::u16string> MachineRegistryStrings(std::u16string_view key,
                                                             std::initializer_list<std::u16string_view> names);
  // Major and minor version of the operating system; false when the query fails.
  virtual bool OSVersion(unsigned& major, unsigned& minor) = 0;
  // The system's locale-aware, case-sensitive comparison (lstrcmpW).
  virtual int CompareLocale(std::u16string_view a, std::u16string_view b) = 0;
  // Bytes that order as CompareLocale orders the texts (LCMapStringW's sort
  // key), for sorting many texts without comparing each pair by the system;
  // by default the code units, for an ordinal CompareLocale.
  virtual std::string SortKey(std::u16string_view text);
  // The text in capitals by the user's locale (CharUpperBuffW); by default
  // the Latin, Greek, Cyrillic and full-width letters that have capitals.
  virtual std::u16string UpperLocale(std::u16string_view text);
  // An environment variable; empty when not set.
  virtual std::u16string GetEnv(std::u16string_view name) = 0;
  // Full path of the running program file.
  virtual std::u16string ProgramFileName() = 0;
  // True when the process runs under WOW64 (a 32-bit program on 64-bit
  // Windows); false when the system cannot tell. Throws when the query fails.
  virtual bool IsWow64() = 0;
  // An empty caption leaves the system's default caption.
  virtual int MsgBox(std::u16string_view text, std::u16string_view caption, unsigned flags) = 0;
};

// The machine's name and its Windows registration, as the rows and the
// reports show them; a value that cannot be read is empty.
struct TMachineValues {
  std::u16string ComputerName, ProductName, CSDVersion, RegisteredOwner, RegisteredOrganization;
};
TMachineValues ReadMachineValues();

// The process's platform. SetPlatform installs another (nullptr restores the
// real one) and returns the one it replaced.
IPlatform& Platform();
IPlatform* SetPlatform(IPlatform* platform);

// Every message box of the program goes through here.
inline int AppMessageBox(std::u16string_view text, std::u16string_view caption, unsigned flags) {
  return Platform().MsgBox(text, caption, flags);
}
