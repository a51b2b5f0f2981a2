#include "window/ListExport_win.h"

#include <commdlg.h>

#include <vector>

#include "base/Exception.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "reports/PrintedListReport.h"
#include "window/PreviewWindow_win.h"
#include "window/Printing_win.h"
#include "window/Window_win.h"

TListExportPorts::TListExportPorts(HWND owner, TMainForm& form, TWindowParts parts)
    : owner_(owner), parts_(std::move(parts)), commands_(form, *this) {}

TListExportPorts::~TListExportPorts() = default;

// The filter's "|" become the dialog's NUL separators.
bool TListExportPorts::ChooseSaveFile(const TSaveDialogRequest& request, std::u16string& fileName, int& filterIndex) {
  std::wstring filter = Wide(request.Filter);
  for (wchar_t& c : filter)
    if (c == L'|') c = L'\0';
  filter.push_back(L'\0');
  std::vector<wchar_t> file(32768, L'\0');
  std::wstring initial = Wide(request.FileName).substr(0, file.size() - 1);
  std::copy(initial.begin(), initial.end(), file.begin());
  std::wstring ext = Wide(request.DefaultExt);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner_;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR |
              (request.OverwritePrompt ? OFN_OVERWRITEPROMPT : 0);
  if (!GetSaveFileNameW(&ofn)) {
    if (DWORD code = CommDlgExtendedError()) throw Exception(u"保存ダイアログを開けません (" + UIntToStr(code) + u")。");
    return false;
  }
  fileName = U(file.data());
  filterIndex = static_cast<int>(ofn.nFilterIndex);
  return true;
}

void TListExportPorts::SetClipboardText(const std::u16string& text) {
  if (!OpenClipboard(owner_)) throw Exception(u"クリップボードを開けません。");
  struct Closer {
    ~Closer() { CloseClipboard(); }
  } closer;
  EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) throw Exception(u"クリップボードに書き込めません。");
  memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  if (!SetClipboardData(CF_UNICODETEXT, memory)) {
    GlobalFree(memory);
    throw Exception(u"クリップボードに書き込めません。");
  }
}

TReportWindowState TListExportPorts::WindowState() {
  TReportWindowState s;
  s.Caption = U(WindowText(owner_).c_str());
  s.ButtonFaceColor = GetSysColor(COLOR_BTNFACE);
  s.PaperSizeOf = PrinterPaperSize;
  return s;
}

// Each preview owns its report until it closes; the window keeps the
// previews so that they go with it.
void TListExportPorts::ShowPreview(std::unique_ptr<TPrintedListReport> report) {
  std::erase_if(previews_, [](const auto& p) { return !p->Open(); });
  previews_.push_back(std::make_unique<TPreviewWindow>(owner_, std::move(report), static_cast<int>(previews_.size())));
}

void TListExportPorts::SetStatusText(const std::u16string& text) {
  if (parts_.SetStatusText) parts_.SetStatusText(text);
}
