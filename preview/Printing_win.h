#pragma once
#include <windows.h>
#include <commdlg.h>

#include <optional>
#include <string>
#include <string_view>

#include "reports/PreviewRecorder.h"

class TPrintedListReport;

// The printer side of the preview: paper sizes of the default printer, the
// printer chosen in the system's dialogs, and printing recorded pages.

// The size of a paper of the default printer (portrait, 0.1 mm); the
// built-in sizes when no printer is installed or it lacks the paper.
std::optional<TPaperSize> PrinterPaperSize(std::u16string_view paperName);
bool PrinterInstalled();

// The printer and its settings as the user last chose them.
class TPrinterChoice {
public:
  TPrinterChoice() = default;
  ~TPrinterChoice();
  TPrinterChoice(const TPrinterChoice&) = delete;
  TPrinterChoice& operator=(const TPrinterChoice&) = delete;

  // The printer setup dialog; false when cancelled.
  bool Setup(HWND owner, TPrinterOrientation orientation);
  // The print dialog (printer, copies, page range), then the pages on the
  // chosen printer as one document named by the report's title. Returns
  // the number of pages sent; 0 when cancelled.
  int Print(HWND owner, TPrintedListReport& report);

  // The print dialog, then one page with the bitmap as wide as the
  // printable area; false when cancelled.
  bool PrintBitmap(HWND owner, HBITMAP bitmap, SIZE size, const std::wstring& title);

private:
  bool Choose(HWND owner, PRINTDLGW& pd, DWORD flags);
  void Prepare(TPrinterOrientation orientation);
  HGLOBAL devMode_ = nullptr, devNames_ = nullptr;
};

// Prints recorded pages first..last, copies times, on a printer's device
// context as one document; the page numbers are drawn at each rendering.
void PrintPages(HDC printer, TPrintedListReport& report, int first, int last, int copies);
