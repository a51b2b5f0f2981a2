#include "window/ListExport_win.h"

#include <commdlg.h>

#include "base/AppMessage.h"
#include "base/Exception.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "preview/PreviewWindow_win.h"
#include "preview/Printing_win.h"
#include "reports/PrintedListReport.h"
#include "win32/FileDialog_win.h"
#include "win32/Window_win.h"

TListExportPorts::TListExportPorts(HWND owner, TMainWindowCore& core, TWindowParts parts)
    : owner_(owner), parts_(std::move(parts)), commands_(core, *this) {}

TListExportPorts::~TListExportPorts() = default;

bool TListExportPorts::ChooseSaveFile(const TSaveDialogRequest& request, std::u16string& fileName, int& filterIndex) {
  TFileDialog dialog{request.Filter, request.FileName, request.DefaultExt,
                     static_cast<DWORD>(OFN_NOCHANGEDIR | (request.OverwritePrompt ? OFN_OVERWRITEPROMPT : 0))};
  if (!dialog.Show(owner_, true)) {
    if (dialog.Error) throw Exception(u"保存ダイアログを開けません (" + UIntToStr(dialog.Error) + u")。");
    return false;
  }
  fileName = dialog.FileName;
  filterIndex = dialog.FilterIndex;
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

TReportSource TListExportPorts::WindowReportSource() {
  TReportSource s;
  s.Caption = std::u16string(ApplicationTitle);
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
