// The native build's platform: a machine with no registry and no screen.
// Only tests run here, and they install fakes where the answers matter.
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "base/Platform.h"
#include "base/Text.h"

namespace {

class PosixPlatform : public IPlatform {
public:
  TLocaleFormat LocaleFormat() override { return {}; }
  TDateTime Now() override {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
  }
  int UtcOffsetMinutes() override {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return static_cast<int>(tm.tm_gmtoff / 60);
  }
  std::u16string ComputerName() override {
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return UpperAsciiText(FromUtf8(name));
  }
  std::u16string MachineRegistryString(std::u16string_view, std::u16string_view) override { return {}; }
  bool OSVersion(unsigned& major, unsigned& minor) override {
    major = 6;
    minor = 1;
    return true;
  }
  int CompareLocale(std::u16string_view a, std::u16string_view b) override { return a.compare(b) < 0 ? -1 : a == b ? 0 : 1; }
  std::u16string GetEnv(std::u16string_view name) override {
    const char* v = std::getenv(ToUtf8(name).c_str());
    return v ? FromUtf8(v) : std::u16string();
  }
  std::u16string ProgramFileName() override { return u"/opt/duza/duza.exe"; }
  bool IsWow64() override { return false; }
  int MsgBox(std::u16string_view, std::u16string_view, unsigned) override { return mb::IdCancel; }
};

}  // namespace

IPlatform& SystemPlatform() {
  static PosixPlatform platform;
  return platform;
}
