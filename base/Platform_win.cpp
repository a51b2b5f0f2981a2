#include <windows.h>

#include "base/Exception.h"
#include "base/Platform.h"
#include "base/Registry_win.h"
#include "base/WinText_win.h"

namespace {

// The active window of this thread; a thread without windows of its own
// (the one an application's routine runs on) gives its box to the
// program's window in front, as that window's own thread would.
HWND MessageBoxOwner() {
  if (HWND active = GetActiveWindow()) return active;
  HWND front = GetForegroundWindow();
  DWORD process = 0;
  if (front) GetWindowThreadProcessId(front, &process);
  return process == GetCurrentProcessId() ? front : nullptr;
}

char16_t LocaleChar(LCTYPE type, char16_t fallback) {
  wchar_t buf[8] = {};
  return GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buf, 8) > 1 ? static_cast<char16_t>(buf[0]) : fallback;
}

class WinPlatform : public IPlatform {
public:
  TLocaleFormat LocaleFormat() override {
    TLocaleFormat f;
    f.ThousandSeparator = LocaleChar(LOCALE_STHOUSAND, u',');
    f.DecimalSeparator = LocaleChar(LOCALE_SDECIMAL, u'.');
    f.DateSeparator = LocaleChar(LOCALE_SDATE, u'/');
    f.TimeSeparator = LocaleChar(LOCALE_STIME, u':');
    return f;
  }
  TDateTime Now() override {
    SYSTEMTIME st;
    GetLocalTime(&st);
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
  }
  // The bias says how far UTC is ahead of local time, daylight time aside.
  int UtcOffsetMinutes() override {
    TIME_ZONE_INFORMATION zone{};
    switch (GetTimeZoneInformation(&zone)) {
      case TIME_ZONE_ID_DAYLIGHT: return -static_cast<int>(zone.Bias + zone.DaylightBias);
      case TIME_ZONE_ID_STANDARD: return -static_cast<int>(zone.Bias + zone.StandardBias);
      case TIME_ZONE_ID_UNKNOWN: return -static_cast<int>(zone.Bias);
      default: return 0;
    }
  }
  std::u16string ComputerName() override {
    wchar_t buf[260] = {};
    DWORD size = 260;
    return GetComputerNameW(buf, &size) ? U(buf) : std::u16string();
  }
  std::u16string MachineRegistryString(std::u16string_view key, std::u16string_view name) override {
    return MachineRegistryStrings(key, {name})[0];
  }
  std::vector<std::u16string> MachineRegistryStrings(std::u16string_view key,
                                                     std::initializer_list<std::u16string_view> names) override {
    // The columns show texts: a value of another type cannot be read as one.
    TRegKey machine(HKEY_LOCAL_MACHINE, std::u16string(key));
    std::vector<std::u16string> values;
    for (auto name : names) values.push_back(machine.ReadStringValue(std::u16string(name)).value_or(u""));
    return values;
  }
  bool OSVersion(unsigned& major, unsigned& minor) override {
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;  // 276
    if (!GetVersionExW(&info)) return false;
    major = info.dwMajorVersion;
    minor = info.dwMinorVersion;
    return true;
  }
  // As lstrcmpW compares (the thread's locale, no flags, up to the first
  // NUL), without copying the texts to terminate them: sorting a list calls
  // this tens of thousands of times.
  int CompareLocale(std::u16string_view a, std::u16string_view b) override {
    a = a.substr(0, a.find(u'\0'));
    b = b.substr(0, b.find(u'\0'));
    return CompareStringW(GetThreadLocale(), 0, reinterpret_cast<const wchar_t*>(a.data()), static_cast<int>(a.size()),
                          reinterpret_cast<const wchar_t*>(b.data()), static_cast<int>(b.size())) -
           CSTR_EQUAL;
  }
  std::string SortKey(std::u16string_view text) override {
    // Only an empty text (or a failing system) has no key.
    return LocaleSortKey(GetThreadLocale(), LCMAP_SORTKEY, text.substr(0, text.find(u'\0')));
  }
  std::u16string UpperLocale(std::u16string_view text) override {
    std::wstring upper = Wide(text);
    if (!upper.empty()) CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    return U(upper.c_str(), upper.size());
  }
  std::u16string GetEnv(std::u16string_view name) override {
    std::wstring n = Wide(name);
    DWORD size = GetEnvironmentVariableW(n.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::wstring buf(size, L'\0');
    DWORD got = GetEnvironmentVariableW(n.c_str(), buf.data(), size);
    return U(buf.c_str(), got < size ? got : 0);
  }
  std::u16string ProgramFileName() override {
    wchar_t buf[MAX_PATH * 4] = {};
    DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH * 4);
    return U(buf, n);
  }
  bool IsWow64() override { return RunsUnderWow64(); }
  int MsgBox(std::u16string_view text, std::u16string_view caption, unsigned flags) override {
    std::wstring t = Wide(text), c = Wide(caption);
    return MessageBoxW(MessageBoxOwner(), t.c_str(), caption.empty() ? nullptr : c.c_str(), flags);
  }
};

}  // namespace

IPlatform& SystemPlatform() {
  static WinPlatform platform;
  return platform;
}
