#include "preview/Printing_win.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/Exception.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "preview/PreviewRender_win.h"
#include "reports/PrintedListReport.h"

namespace {

std::wstring DefaultPrinter() {
  DWORD size = 0;
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return {};
  std::wstring name(size, L'\0');
  if (!GetDefaultPrinterW(name.data(), &size)) return {};
  name.resize(wcslen(name.c_str()));
  return name;
}

template <class T>
std::vector<T> Capabilities(const std::wstring& printer, WORD what, size_t unit = sizeof(T)) {
  int n = DeviceCapabilitiesW(printer.c_str(), nullptr, what, nullptr, nullptr);
  if (n <= 0) return {};
  std::vector<uint8_t> raw(static_cast<size_t>(n) * unit);
  DeviceCapabilitiesW(printer.c_str(), nullptr, what, reinterpret_cast<wchar_t*>(raw.data()), nullptr);
  std::vector<T> out(n);
  for (int i = 0; i < n; ++i) std::memcpy(&out[i], raw.data() + i * unit, std::min(unit, sizeof(T)));
  return out;
}

struct TPaperName {
  wchar_t Text[64];
};

// The DC is released however the job ends.
struct DcHolder {
  HDC dc;
  ~DcHolder() {
    if (dc) DeleteDC(dc);
  }
};

}  // namespace

// A4 is also found by its number when the driver names it otherwise.
std::optional<TPaperSize> PrinterPaperSize(std::u16string_view paperName) {
  std::wstring printer = DefaultPrinter();
  if (!printer.empty()) {
    auto numbers = Capabilities<WORD>(printer, DC_PAPERS);
    auto names = Capabilities<TPaperName>(printer, DC_PAPERNAMES, 64 * sizeof(wchar_t));
    auto sizes = Capabilities<POINT>(printer, DC_PAPERSIZE);
    for (size_t i = 0; i < sizes.size(); ++i) {
      bool byName = i < names.size() && SameText(U(std::wstring(names[i].Text, wcsnlen(names[i].Text, 64)).c_str()), paperName);
      bool byNumber = i < numbers.size() && numbers[i] == DMPAPER_A4 && SameText(paperName, u"A4");
      if ((byName || byNumber) && sizes[i].x > 0 && sizes[i].y > 0)
        return TPaperSize{std::min<int>(sizes[i].x, sizes[i].y), std::max<int>(sizes[i].x, sizes[i].y)};
    }
  }
  return StandardPaperSize(paperName);
}

bool PrinterInstalled() {
  DWORD needed = 0, count = 0;
  EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
  return needed > 0;
}

TPrinterChoice::~TPrinterChoice() {
  if (devMode_) GlobalFree(devMode_);
  if (devNames_) GlobalFree(devNames_);
}

// The default printer's settings with the job's orientation and A4 paper.
void TPrinterChoice::Prepare(TPrinterOrientation orientation) {
  if (!devMode_) {
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDEFAULT;
    if (!PrintDlgW(&pd)) return;
    devMode_ = pd.hDevMode;
    devNames_ = pd.hDevNames;
    if (auto* dm = static_cast<DEVMODEW*>(GlobalLock(devMode_))) {
      dm->dmPaperSize = DMPAPER_A4;
      dm->dmFields |= DM_PAPERSIZE;
      GlobalUnlock(devMode_);
    }
  }
  if (auto* dm = static_cast<DEVMODEW*>(GlobalLock(devMode_))) {
    dm->dmOrientation = orientation == TPrinterOrientation::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    dm->dmFields |= DM_ORIENTATION;
    GlobalUnlock(devMode_);
  }
}

bool TPrinterChoice::Setup(HWND owner, TPrinterOrientation orientation) {
  Prepare(orientation);
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = owner;
  pd.hDevMode = devMode_;
  pd.hDevNames = devNames_;
  pd.Flags = PD_PRINTSETUP;
  if (!PrintDlgW(&pd)) return false;
  devMode_ = pd.hDevMode;
  devNames_ = pd.hDevNames;
  return true;
}

// The print dialog over the kept settings; the settings the user chose
// are kept for the next time.
bool TPrinterChoice::Choose(HWND owner, PRINTDLGW& pd, DWORD flags) {
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = owner;
  pd.hDevMode = devMode_;
  pd.hDevNames = devNames_;
  pd.Flags = flags | PD_RETURNDC | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION;
  pd.nCopies = 1;
  BOOL chosen = PrintDlgW(&pd);
  devMode_ = pd.hDevMode;
  devNames_ = pd.hDevNames;
  if (chosen) return true;
  if (DWORD code = CommDlgExtendedError()) throw Exception(u"印刷ダイアログを開けません (" + UIntToStr(code) + u")。");
  return false;
}

int TPrinterChoice::Print(HWND owner, TPrintedListReport& report) {
  Prepare(report.Orientation());
  PRINTDLGW pd{};
  pd.nMinPage = 1;
  pd.nMaxPage = static_cast<WORD>(std::min(report.PageCount(), 0xFFFF));
  pd.nFromPage = 1;
  pd.nToPage = pd.nMaxPage;
  if (!Choose(owner, pd, 0)) return 0;
  DcHolder holder{pd.hDC};
  int first = 1, last = report.PageCount();
  if (pd.Flags & PD_PAGENUMS) {
    first = std::max<int>(pd.nFromPage, 1);
    last = std::min<int>(pd.nToPage, last);
  }
  const int copies = std::max<int>(pd.nCopies, 1);
  PrintPages(pd.hDC, report, first, last, copies);
  return std::max(last - first + 1, 0) * copies;
}

bool TPrinterChoice::PrintBitmap(HWND owner, HBITMAP bitmap, SIZE size, const std::wstring& title) {
  Prepare(TPrinterOrientation::Landscape);
  PRINTDLGW pd{};
  if (!Choose(owner, pd, PD_NOPAGENUMS)) return false;
  DcHolder holder{pd.hDC};
  DOCINFOW doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = title.c_str();
  if (StartDocW(pd.hDC, &doc) <= 0) throw Exception(u"印刷を開始できません。");
  StartPage(pd.hDC);
  // As wide as the printable area, as high as the picture's proportion
  // needs at the printer's resolution down.
  const int width = GetDeviceCaps(pd.hDC, HORZRES);
  const double down = GetDeviceCaps(pd.hDC, LOGPIXELSY) / static_cast<double>(std::max(GetDeviceCaps(pd.hDC, LOGPIXELSX), 1));
  const int height = static_cast<int>(static_cast<double>(size.cy) * width / std::max<LONG>(size.cx, 1) * down);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(mem, bitmap);
  SetStretchBltMode(pd.hDC, HALFTONE);
  StretchBlt(pd.hDC, 0, 0, width, height, mem, 0, 0, size.cx, size.cy, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  EndPage(pd.hDC);
  EndDoc(pd.hDC);
  return true;
}

// The device context's origin is the printable area's corner; the pages are
// laid out from the paper's corner.
void PrintPages(HDC printer, TPrintedListReport& report, int first, int last, int copies) {
  std::wstring title = Wide(report.Title());
  DOCINFOW doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = title.c_str();
  if (StartDocW(printer, &doc) <= 0) throw Exception(u"印刷を開始できません。");
  TPageRenderer renderer;
  renderer.ScaleX = GetDeviceCaps(printer, LOGPIXELSX) / 254.0;
  renderer.ScaleY = GetDeviceCaps(printer, LOGPIXELSY) / 254.0;
  renderer.Origin = {-GetDeviceCaps(printer, PHYSICALOFFSETX), -GetDeviceCaps(printer, PHYSICALOFFSETY)};
  for (int copy = 0; copy < copies; ++copy)
    for (int page = first; page <= last; ++page) {
      if (StartPage(printer) <= 0) {
        AbortDoc(printer);
        throw Exception(u"印刷できません。");
      }
      renderer.Draw(printer, report.RenderPage(page));
      if (EndPage(printer) <= 0) {
        AbortDoc(printer);
        throw Exception(u"印刷できません。");
      }
    }
  EndDoc(printer);
}
