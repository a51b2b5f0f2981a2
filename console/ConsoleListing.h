#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/HiddenEntries.h"
#include "inventory/OtherWindows.h"
#include "inventory/UserEntries.h"
#include "inventory/WindowsUpdates.h"
#include "list/ColumnLayout.h"
#include "list/ListStore.h"
#include "list/ApplicationRecord.h"
#include "reports/ReportSetup.h"

// The console listing: started with "/r" or "/ru", the program writes the
// list as CSV or JSON to standard output (or with "/s" to a file, as CSV,
// JSON or PDF) and shows no window. "/rh" lists the uninstall keys that
// the listing passes over instead, each with the rule that did.

struct TConsoleSwitches {
  bool Console = false;   // "/r", "/ru" or "/rh"
  bool Updates = false;   // "/ru"
  bool NoHeader = false;  // "/nh"
  TColumnLayout Layout = TColumnLayout::Standard;  // "/vw", "/vk", "/vc": the last one given wins
  bool Numbered = false;  // "/vn"
  bool Utf8 = false;      // "/u8": UTF-8 with a byte-order mark instead of the ANSI code page
  bool Json = false;      // "/j", or a "/s" name ending in ".json"
  bool Hidden = false;    // "/rh": the keys the listing passes over
  bool AllUsers = false;  // "/au": every user's programs, with the user column
  bool Other = false;           // "/o"
  std::u16string OtherWindows;  // the argument after "/o": the Windows folder of another system
  bool ToFile = false;    // "/s"
  std::u16string FileName;  // the argument after "/s"; empty when none follows
};
// Each argument is compared as a whole, ignoring case; others are ignored.
TConsoleSwitches ParseConsoleSwitches(const std::vector<std::u16string>& args);

// What the listing needs from the machine.
class IConsoleHost {
public:
  virtual ~IConsoleHost() = default;
  // Around the collectors (COM for the thread on Windows).
  virtual void BeginListing() {}
  virtual void EndListing() {}
  // Runs the installed application collector with the listener: records
  // with icons only when asked, entry warnings to `onWarning` when set.
  struct TApplicationsRun {
    bool DrawIcons = false;
    std::function<void(const std::u16string&)> OnWarning;
  };
  virtual void ListApplications(const TListingEvent& onListing, const TApplicationsRun& run) = 0;
  // The update collector as "/ru" runs it; its records come from the
  // system's WMI unless the host says otherwise.
  virtual void PrepareUpdates(TWindowsUpdates&) {}
  // Where every user's entries are read ("/au"); none: only the machine's
  // and the running user's.
  virtual std::unique_ptr<IUserSources> UserSources(bool /*drawIcons*/) { return nullptr; }
  // Another Windows' list is about to be read: its icons when asked for.
  virtual void PrepareOtherWindows(TOtherWindows& /*other*/, bool /*drawIcons*/) {}
  // Writes the bytes to standard output in one block; false when that fails.
  virtual bool WriteOutput(std::string_view bytes) = 0;
  // One line on standard error.
  virtual void WriteError(std::u16string_view line) = 0;
  // The uninstall keys the listing passes over ("/rh").
  virtual std::vector<THiddenEntry> ListHiddenEntries(bool /*showUpdates*/) { return {}; }
  // The machine values of the PDF report's title and sub-header.
  virtual void ReadMachine(TReportSource& state) { ReadMachineState(state); }
};

// OutputFailed and Failed: an error went to standard error as one line (no
// message box waits for a user); the process ends with exit code 1.
enum class TConsoleRun { NotConsole, Written, OutputFailed, Failed };
TConsoleRun WriteConsoleListing(const std::vector<std::u16string>& args, IConsoleHost& host);

// The console listing of the program's own command line on the system: true
// when the command line asked for one and it has been written; ends the
// process with exit code 1 when it failed.
bool RunConsoleListing();
