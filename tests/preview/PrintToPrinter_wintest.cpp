// Printing from the preview on a real printer. tests/e2e/print_to_printer.sh
// runs this program with its own CUPS and a PDF printer as the default
// printer; without DUZA_PRINT_OUT the tests do nothing. The preview's
// print command goes through the system's print dialog, accepted here as a
// user accepts it; the preview's own rendering of every page is written
// beside, for the script to compare with the pages the printer made. A
// second printer (DUZA_PRINT_HALF_DOWN) resolves 600 dpi across and 300
// down.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "base/Text.h"
#include "base/WinText_win.h"
#include "preview/PreviewRender_win.h"
#include "preview/PreviewWindow_win.h"
#include "preview/Printing_win.h"
#include "reports/PrintedListReport.h"
#include "reports/ReportSetup.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/Capture_win.h"
#include "tests/support/WindowTest_win.h"

using namespace wintest;

namespace {

constexpr int Dpi = 150;  // of the renderings compared

std::wstring Environment(const wchar_t* name) {
  wchar_t buf[MAX_PATH] = {};
  return GetEnvironmentVariableW(name, buf, MAX_PATH) ? buf : L"";
}

std::wstring OutFolder() { return Environment(L"DUZA_PRINT_OUT"); }

// The whole paper at Dpi, white where nothing is drawn.
capture::TPixels RenderedPage(TPrintedListReport& report, int page) {
  const double scale = Dpi / 254.0;
  return capture::Painted(static_cast<int>(report.PaperWidth() * scale), static_cast<int>(report.PaperHeight() * scale),
                          [&](HDC dc, HDC) {
                            TPageRenderer renderer;
                            renderer.SetScale(scale);
                            renderer.Draw(dc, report.RenderPage(page));
                          });
}

// The report's renderings at Dpi, page by page, with their count, named
// after the printed document for the script to find.
void WriteRenderings(TPrintedListReport& report, const std::wstring& out, const std::wstring& name) {
  for (int page = 1; page <= report.PageCount(); ++page) {
    capture::TPixels pixels = RenderedPage(report, page);
    auto png = capture::EncodePng(pixels.Width, pixels.Height, pixels.Rgb());
    std::ofstream(std::filesystem::path(out) / (name + L"-" + std::to_wstring(page) + L".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  std::ofstream(std::filesystem::path(out) / (name + L".txt")) << report.PageCount() << " " << Dpi << "\n";
}

// The title holds the name the script looks for: the computer's in the
// standard layout, the caption's in the simple one.
std::unique_ptr<TPrintedListReport> PrintedReport(const TListStore& list, std::u16string caption, std::u16string host,
                                                  TColumnLayout layout = TColumnLayout::Standard) {
  TReportSource s;
  s.Layout = layout;
  s.Caption = std::move(caption);
  s.ComputerName = std::move(host);
  s.List = &list;
  s.PaperSizeOf = PrinterPaperSize;
  return RunPrintReport(s);
}

// A device context on the named printer: A4 in the orientation, at the
// resolution.
HDC PrinterAt(const std::wstring& printer, TPrinterOrientation orientation, short across, short down) {
  HANDLE handle = nullptr;
  if (!OpenPrinterW(const_cast<wchar_t*>(printer.c_str()), &handle, nullptr)) return nullptr;
  LONG size = DocumentPropertiesW(nullptr, handle, const_cast<wchar_t*>(printer.c_str()), nullptr, nullptr, 0);
  std::vector<uint8_t> buffer(size > 0 ? size : sizeof(DEVMODEW));
  auto* dm = reinterpret_cast<DEVMODEW*>(buffer.data());
  DocumentPropertiesW(nullptr, handle, const_cast<wchar_t*>(printer.c_str()), dm, nullptr, DM_OUT_BUFFER);
  ClosePrinter(handle);
  dm->dmPaperSize = DMPAPER_A4;
  dm->dmOrientation = orientation == TPrinterOrientation::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  dm->dmPrintQuality = across;
  dm->dmYResolution = down;
  dm->dmFields |= DM_PAPERSIZE | DM_ORIENTATION | DM_PRINTQUALITY | DM_YRESOLUTION;
  return CreateDCW(L"WINSPOOL", printer.c_str(), nullptr, dm);
}

BOOL CALLBACK PressOk(HWND h, LPARAM) {
  wchar_t cls[16] = {};
  GetClassNameW(h, cls, 16);
  if (lstrcmpW(cls, L"#32770") == 0 && IsWindowVisible(h)) PostMessageW(h, WM_COMMAND, IDOK, 0);
  return TRUE;
}

// Accepts the print dialog once it shows, as a user pressing OK.
void CALLBACK AcceptPrintDialog(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), PressOk, 0); }

}  // namespace

TEST(PrintToPrinter, ThePreviewPrintsEveryPageOnTheDefaultPrinter) {
  const std::wstring out = OutFolder();
  if (out.empty()) GTEST_SKIP() << "run by tests/e2e/print_to_printer.sh";
  UseProgramResources();
  QuietPlatform platform;
  ASSERT_TRUE(PrinterInstalled());

  TListStore list = ReportList(35);
  list.Items[0].Value(TColumnId::DisplayName) = u"マイクロソフト オフィス 個人用 2010";
  std::unique_ptr<TPrintedListReport> report = PrintedReport(list, u"インストール一覧", u"PRINTHOST");
  EXPECT_EQ(report->PaperWidth(), 2970) << "the printer's A4, landscape";
  EXPECT_NEAR(report->PaperHeight(), 2100, 1) << "as the driver measures it";
  ASSERT_EQ(report->PageCount(), 2);
  WriteRenderings(*report, out, L"preview");

  TPreviewWindow preview(nullptr, std::move(report));
  ASSERT_TRUE(preview.Open());
  UINT_PTR timer = SetTimer(nullptr, 0, 300, AcceptPrintDialog);
  preview.Execute(TPreviewWindow::cmdPrint);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(platform.Messages.empty());
}

// The page falls on the paper as the preview shows it when the printer's
// resolution down differs from the one across.
TEST(PrintToPrinter, PrintsWithEachDirectionAtItsOwnResolution) {
  const std::wstring out = OutFolder(), printer = Environment(L"DUZA_PRINT_HALF_DOWN");
  if (out.empty() || printer.empty()) GTEST_SKIP() << "run by tests/e2e/print_to_printer.sh";
  UseProgramResources();
  QuietPlatform platform;
  TListStore list = ReportList(60, 3);
  std::unique_ptr<TPrintedListReport> report = PrintedReport(list, u"インストール一覧 HALFDOWN", u"PC", TColumnLayout::Simple);
  ASSERT_EQ(report->PageCount(), 2);
  HDC dc = PrinterAt(printer, report->Orientation(), 600, 300);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
  PrintPages(dc, *report, 1, report->PageCount(), 1);
  DeleteDC(dc);
  WriteRenderings(*report, out, L"half-down");
  EXPECT_TRUE(platform.Messages.empty());
}
