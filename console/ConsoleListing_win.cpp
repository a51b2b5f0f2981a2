#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include "base/Ansi.h"
#include "base/CommandLine.h"
#include "base/PhaseTimes.h"
#include "base/WinText_win.h"
#include "console/ConsoleListing.h"
#include "inventory/InstalledApps.h"
#include "inventory/ShellAppManager_win.h"
#include "inventory/UserSources_win.h"

namespace {

// Split here where the rules are plain, so that a console run need not load
// the shell's library for it.
std::vector<std::u16string> CommandLineArguments() {
  if (auto args = SplitCommandLine(U(GetCommandLineW()))) return *args;
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::u16string> args;
  for (int i = 0; argv && i < count; ++i) args.push_back(U(argv[i]));
  LocalFree(argv);
  return args;
}

// COM is started only for what needs it (the shell's application manager,
// icons, the update collector): on Wine starting it also starts the desktop
// process, a large part of a short console run.
class WinConsoleHost : public IConsoleHost {
public:
  void EndListing() override {
    if (com_) CoUninitialize();
    com_ = false;
  }
  // No window waits for messages and, outside a PDF, nothing shows icons.
  void ListApplications(const TListingEvent& onListing, const TApplicationsRun& run) override {
    if (run.DrawIcons || SystemAppManagerRegistered()) StartCom();
    TInstalledApps apps;
    apps.OnListing = onListing;
    apps.DrawIcons = run.DrawIcons;
    apps.OnEntryWarning = run.OnWarning;
    apps.List();
  }
  void PrepareUpdates(TWindowsUpdates&) override { StartCom(); }
  std::vector<THiddenEntry> ListHiddenEntries(bool showUpdates) override { return ::ListHiddenEntries(showUpdates); }
  std::unique_ptr<IUserSources> UserSources(bool drawIcons) override { return SystemUserSources(drawIcons); }
  void PrepareOtherWindows(TOtherWindows& other, bool drawIcons) override {
    if (!drawIcons) return;
    StartCom();
    other.IconOf = OtherWindowsIcons(other.Folder());
  }
  void ReadMachine(TReportSource& state) override {
    ReadMachineState(state);
    state.ButtonFaceColor = GetSysColor(COLOR_BTNFACE);
  }
  void WriteError(std::u16string_view line) override {
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err == nullptr || err == INVALID_HANDLE_VALUE) return;
    std::string bytes = ToAnsi(std::u16string(line) + u"\r\n");
    DWORD written = 0;
    WriteFile(err, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }

  // One call for the whole block; only a partial write is continued. Also an
  // empty block goes through WriteFile, so that a missing standard output is
  // noticed whatever the list holds.
  bool WriteOutput(std::string_view bytes) override {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) return false;
    do {
      DWORD chunk = static_cast<DWORD>(bytes.size()), written = 0;
      if (!WriteFile(out, bytes.data(), chunk, &written, nullptr)) return false;
      if (written == 0 && chunk > 0) return false;
      bytes.remove_prefix(written);
    } while (!bytes.empty());
    return true;
  }

private:
  void StartCom() {
    if (!com_) com_ = SUCCEEDED(CoInitialize(nullptr));
  }
  bool com_ = false;
};

// From the process's creation to now: the system's start-up and ours.
double SecondsSinceProcessStart() {
  FILETIME created, exited, kernel, user, now;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  GetSystemTimeAsFileTime(&now);
  auto ticks = [](FILETIME t) { return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return ticks(now) > ticks(created) ? (ticks(now) - ticks(created)) / 1e7 : 0;
}

}  // namespace

bool RunConsoleListing() {
  WinConsoleHost host;
  if (PhaseTimesOn()) AddPhaseTime(TPhase::Startup, SecondsSinceProcessStart());
  const TConsoleRun run = WriteConsoleListing(CommandLineArguments(), host);
  if (run != TConsoleRun::NotConsole && PhaseTimesOn()) {
    const std::string text = PhaseTimesText();
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
  switch (run) {
    case TConsoleRun::NotConsole: return false;
    case TConsoleRun::OutputFailed:
    case TConsoleRun::Failed: ExitProcess(1);
    default: return true;
  }
}
