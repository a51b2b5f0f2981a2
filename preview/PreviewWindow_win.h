#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>

#include "preview/PreviewRender_win.h"
#include "preview/PreviewZoom.h"
#include "preview/Printing_win.h"
#include "win32/Window_win.h"

class TPrintedListReport;

// What printing says when the machine has no printer.
inline constexpr std::u16string_view NoPrinterText = u"プリンターがインストールされていないため、印刷できません。";

// The print preview: one recorded page of a report at a time, with
// printing, printer setup, paging, zoom and close on its toolbar and keys
// (Page Up/Down, Home/End, + and -, Esc). It is not modal; it owns its
// report and releases it when it closes.
class TPreviewWindow : public TWindow {
public:
  enum Command : int {
    cmdPrint = 101, cmdPrinterSetup, cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdZoomOut, cmdZoomIn, cmdWholePage,
    cmdPageWidth, cmdClose, cmdCopyPage, cmdCopyScreen, cmdPrintScreen,
  };

  // offset: how far the window stands from its owner's corner, so that
  // several previews do not cover one another.
  TPreviewWindow(HWND owner, std::unique_ptr<TPrintedListReport> report, int offset = 0);
  ~TPreviewWindow() override;

  bool Open() const { return Handle() != nullptr; }
  const TPrintedListReport* Report() const { return report_.get(); }
  int Page() const { return page_; }
  int PageCount() const;
  const TPreviewZoom& Zoom() const { return zoom_; }
  double Scale() const;  // screen pixels per 0.1 mm as shown
  HWND PageView() const;
  void Execute(int command);

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
  class TPageView;
  void CreateBars();
  void Layout();
  void ShowPage(int page);
  void SetZoom(TPreviewZoom zoom);
  void Changed();
  void Print();
  void PrintScreen();
  void CopyPage();
  void CopyScreen();
  HBITMAP ScreenImage(SIZE& size);  // what the page view shows now
  TPaperSize Paper() const;

  std::unique_ptr<TPrintedListReport> report_;
  std::unique_ptr<TPageView> view_;
  TPrinterChoice printer_;
  HWND toolbar_ = nullptr, status_ = nullptr;
  HFONT font_ = nullptr;
  int page_ = 1;
  TPreviewZoom zoom_;
};
