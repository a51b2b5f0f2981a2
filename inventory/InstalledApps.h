#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "base/Object.h"
#include "inventory/ParentMap.h"
#include "list/ApplicationRecord.h"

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
  // True while the shell lists an application with exactly this row key.
  static bool IsInstalled(const std::u16string& title);

private:
  // To OnEntryWarning, else in a message box.
  void Warn(const std::u16string& warning);
};
