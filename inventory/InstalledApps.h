#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "base/Object.h"
#include "inventory/ParentMap.h"
#include "list/ApplicationRecord.h"

// How an application's own routine ended: whether an application had the
// row key (none: nothing ran), whether one still has it afterwards, or the
// error that ended it.
struct TRoutineOutcome {
  bool Found = false, StillInstalled = false;
  std::exception_ptr Error;
};

// The installed applications, one record per entry of the shell's
// installed-application enumeration (or of our registry-backed stand-in
// where the shell's class is not registered), delivered through OnListing.
// Windows-only: defined in InstalledApps_win.cpp.
// The parent map of a listing: the local machine's uninstall entries and
// Windows Installer patches, read as far as lookups need.
TParentMap GetParentKeyNames();

class TInstalledApps : public TObject {
public:
  TListingEvent OnListing;
  // Each record carries its 16 x 16 icon; off where nothing shows icons.
  bool DrawIcons = true;
  // The warning for an entry whose values cannot be had (the text ends in
  // " の値が取得できません。"); a message box unless set.
  std::function<void(const std::u16string&)> OnEntryWarning;
  void List();

  // Finds the application by its row key (display name, TAB, version) and
  // runs its own routine (the fallback to the uninstaller not when the user
  // cancelled the modify routine's start). False when no application has
  // that key (it changed or left since the listing): then nothing ran.
  static bool UninstallActions(const std::u16string& title, TApplicationRoutine routine, void* hwnd);
  // UninstallActions and then IsInstalled, on a thread of their own (COM
  // started there), so that the window that asked goes on answering while
  // the routine runs; returns at once. `ended` runs on that thread; the
  // routine runs on whatever happens to its window meanwhile.
  static void StartUninstallActions(const std::u16string& title, TApplicationRoutine routine, void* hwnd,
                                    std::function<void(const TRoutineOutcome&)> ended);
  // True while the shell lists an application with exactly this row key.
  static bool IsInstalled(const std::u16string& title);

private:
  // To OnEntryWarning, else in a message box.
  void Warn(const std::u16string& warning);
};
