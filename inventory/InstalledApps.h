#pragma once
#include <cstdint>
#include <string>

#include "base/Object.h"
#include "list/ListingEvent.h"

// The installed applications, one record per entry of the shell's
// installed-application enumeration (or of our registry-backed stand-in
// where the shell's class is not registered), delivered through OnListing.
// Windows-only: defined in InstApp_win.cpp.
class TInstalledApps : public TObject {
public:
  TListingEvent OnListing;
  void List();

  // Finds the application by its row key (display name, TAB, version) and
  // runs its own routine: 1 modify, 2 uninstall, 3 modify else uninstall.
  static void UninstallActions(const std::u16string& title, uint8_t method, void* hwnd);
  // True while the shell lists an application with exactly this row key.
  static bool IsInstalled(const std::u16string& title);
};
