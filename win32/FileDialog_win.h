#pragma once
#include <windows.h>

#include <string>

// The system's open and save dialogs, filled in from a filter in the
// "text|pattern|text|pattern" form, an initial name and a default extension.
struct TFileDialog {
  std::u16string Filter;
  // The initial name; after a choice, the chosen file.
  std::u16string FileName;
  // Without the dot; empty: none.
  std::u16string DefaultExt;
  // Added to OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING.
  DWORD Flags = 0;
  // One-based; after a choice, the filter the user left chosen.
  int FilterIndex = 1;
  // After Show returned false: the dialog's error code, 0 when the user
  // cancelled.
  DWORD Error = 0;

  // True when the user chose a file.
  bool Show(HWND owner, bool save);
};
