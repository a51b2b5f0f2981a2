#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "inventory/WindowsUpdates.h"
#include "list/ListStore.h"
#include "list/ListingEvent.h"

// The console listing: started with "/r" or "/ru", the program writes the
// list as CSV to standard output and shows no window.

struct TConsoleSwitches {
  bool Console = false;   // "/r" or "/ru"
  bool Updates = false;   // "/ru"
  bool NoHeader = false;  // "/nh"
  int Layout = 0;         // "/vw", "/vk", "/vc": the last one given wins
  bool Numbered = false;  // "/vn"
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
  // Runs the installed application collector with the listener.
  virtual void ListApplications(const TListingEvent& onListing) = 0;
  // The update collector as "/ru" runs it; its records come from the
  // system's WMI unless the host says otherwise.
  virtual void PrepareUpdates(TWindowsUpdates&) {}
  // Writes the bytes to standard output in one block; false when that fails.
  virtual bool WriteOutput(std::string_view bytes) = 0;
};

enum class TConsoleRun { NotConsole, Written, OutputFailed };
TConsoleRun WriteConsoleListing(const std::vector<std::u16string>& args, IConsoleHost& host);

// The console listing of the program's own command line on the system: true
// when the command line asked for one and it has been written; ends the
// process with exit code 1 when standard output fails.
bool RunConsoleListing();
