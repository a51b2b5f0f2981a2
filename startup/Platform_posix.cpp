// The native build's platform: a machine with no registry and no screen.
// Only tests run here, and they install fakes where the answers matter.
#include <unistd.h>

#include <ctime>

#include "startup/Platform.h"
#include "startup/Text.h"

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
  int MsgBox(std::u16string_view, std::u16string_view, unsigned) override { return mb::IdCancel; }
};

}  // namespace

IPlatform& SystemPlatform() {
  static PosixPlatform platform;
  return platform;
}
