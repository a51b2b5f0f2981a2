#include "preview/PreviewWindow_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "base/AppMessage.h"
#include "base/Exception.h"
#include "base/IconTitleFont.h"
#include "base/OSVersion.h"
#include "base/Platform.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "reports/PrintedListReport.h"
#include "win32/Controls_win.h"

namespace {

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// A bitmap of the screen's format with the given content drawn into it.
template <class Paint>
HBITMAP PaintedBitmap(int width, int height, Paint paint) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(dc, bitmap);
  paint(dc);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

// The clipboard takes the bitmap; it stays ours when it cannot.
void PutBitmapOnClipboard(HWND owner, HBITMAP bitmap) {
  if (!OpenClipboard(owner)) {
    DeleteObject(bitmap);
    throw Exception(u"クリップボードを開けません。");
  }
  EmptyClipboard();
  if (!SetClipboardData(CF_BITMAP, bitmap)) DeleteObject(bitmap);
  CloseClipboard();
}

struct TButtonSpec {
  int Id;
  const wchar_t* Text;
};

constexpr TButtonSpec Buttons[] = {
    {TPreviewWindow::cmdPrint, L"印刷(&P)..."}, {TPreviewWindow::cmdPrinterSetup, L"プリンタの設定(&S)..."}, {0, nullptr},
    {TPreviewWindow::cmdFirst, L"先頭ページ"},    {TPreviewWindow::cmdPrevious, L"前ページ"},
    {TPreviewWindow::cmdNext, L"次ページ"},       {TPreviewWindow::cmdLast, L"最終ページ"},           {0, nullptr},
    {TPreviewWindow::cmdZoomOut, L"縮小"},        {TPreviewWindow::cmdZoomIn, L"拡大"},
    {TPreviewWindow::cmdWholePage, L"ページ全体"}, {TPreviewWindow::cmdPageWidth, L"ページ幅"},        {0, nullptr},
    {TPreviewWindow::cmdClose, L"閉じる(&C)"},
};

}  // namespace

// The page on grey, scrolled when it is larger than the view; drawn into
// memory first so that turning pages does not flicker.
class TPreviewWindow::TPageView : public TWindow {
public:
  explicit TPageView(TPreviewWindow& owner) : owner_(owner) {
    CreateBound(L"DuzaPreviewPage", WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_TABSTOP, L"",
                owner.Handle(), nullptr, {0, 0, 0, 0});
  }

  // The scroll ranges follow the page's size at the current zoom.
  void Update() {
    if (updating_) return;
    updating_ = true;
    SIZE content = Content();
    RECT client;
    GetClientRect(Handle(), &client);
    SetRange(SB_HORZ, content.cx, client.right, scroll_.x);
    SetRange(SB_VERT, content.cy, client.bottom, scroll_.y);
    updating_ = false;
    InvalidateRect(Handle(), nullptr, FALSE);
  }

  void ScrollTo(int x, int y) {
    scroll_ = {x, y};
    Update();
  }

  // The page's rectangle in the view.
  RECT PageRect() const {
    const TPaperSize paper = owner_.Paper();
    const double scale = owner_.Scale();
    const int w = static_cast<int>(std::lround(paper.Width * scale)), h = static_cast<int>(std::lround(paper.Height * scale));
    RECT client;
    GetClientRect(Handle(), &client);
    int left = std::max(PreviewMargin, (static_cast<int>(client.right) - w) / 2) - scroll_.x;
    int top = std::max(PreviewMargin, (static_cast<int>(client.bottom) - h) / 2) - scroll_.y;
    return {left, top, left + w, top + h};
  }

  // The current page alone, as it shows now.
  void DrawPage(HDC dc, POINT at) {
    const RECT page = PageRect();
    RECT area{at.x, at.y, at.x + page.right - page.left, at.y + page.bottom - page.top};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (!owner_.report_) return;
    int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    renderer_.SetScale(owner_.Scale());
    renderer_.Origin = at;
    renderer_.Draw(dc, owner_.report_->RenderPage(owner_.page_));
    RestoreDC(dc, saved);
  }

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    switch (msg) {
      case WM_ERASEBKGND: return 1;
      case WM_PAINT: Paint(); return 0;
      case WM_SIZE: owner_.Changed(); return 0;
      case WM_HSCROLL: Scroll(SB_HORZ, LOWORD(wp)); return 0;
      case WM_VSCROLL: Scroll(SB_VERT, LOWORD(wp)); return 0;
      case WM_MOUSEWHEEL: ScrollTo(scroll_.x, scroll_.y - GET_WHEEL_DELTA_WPARAM(wp) / 2); return 0;
      case WM_LBUTTONDOWN: SetFocus(Handle()); return 0;
      case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
      case WM_KEYDOWN:
        if (Key(static_cast<int>(wp))) return 0;
        break;
      case WM_CHAR:
        if (wp == L'+') owner_.Execute(cmdZoomIn);
        if (wp == L'-') owner_.Execute(cmdZoomOut);
        return 0;
      case WM_CONTEXTMENU: ContextMenu(lp); return 0;
    }
    return Default(msg, wp, lp);
  }

private:
  SIZE Content() const {
    const RECT page = PageRect();
    return {page.right - page.left + 2 * PreviewMargin, page.bottom - page.top + 2 * PreviewMargin};
  }

  void SetRange(int bar, int content, int view, LONG& pos) {
    pos = std::clamp<LONG>(pos, 0, std::max(content - view, 0));
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, content - 1, static_cast<UINT>(std::max(view, 0)),
                  static_cast<int>(pos), 0};
    SetScrollInfo(Handle(), bar, &si, TRUE);
  }

  void Scroll(int bar, int how) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(Handle(), bar, &si);
    int pos = si.nPos, line = 20, page = static_cast<int>(si.nPage);
    switch (how) {
      case SB_LINEUP: pos -= line; break;
      case SB_LINEDOWN: pos += line; break;
      case SB_PAGEUP: pos -= page; break;
      case SB_PAGEDOWN: pos += page; break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: pos = si.nTrackPos; break;
      case SB_TOP: pos = 0; break;
      case SB_BOTTOM: pos = si.nMax; break;
      default: return;
    }
    if (bar == SB_HORZ)
      ScrollTo(pos, scroll_.y);
    else
      ScrollTo(scroll_.x, pos);
  }

  bool Key(int key) {
    switch (key) {
      case VK_PRIOR: owner_.Execute(cmdPrevious); return true;
      case VK_NEXT: owner_.Execute(cmdNext); return true;
      case VK_HOME: owner_.Execute(cmdFirst); return true;
      case VK_END: owner_.Execute(cmdLast); return true;
      case VK_ESCAPE: owner_.Execute(cmdClose); return true;
      case VK_UP: ScrollTo(scroll_.x, scroll_.y - 20); return true;
      case VK_DOWN: ScrollTo(scroll_.x, scroll_.y + 20); return true;
      case VK_LEFT: ScrollTo(scroll_.x - 20, scroll_.y); return true;
      case VK_RIGHT: ScrollTo(scroll_.x + 20, scroll_.y); return true;
    }
    return false;
  }

  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Handle(), &ps);
    RECT client;
    GetClientRect(Handle(), &client);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max<int>(client.right, 1), std::max<int>(client.bottom, 1));
    HGDIOBJ old = SelectObject(mem, bitmap);
    FillRect(mem, &client, GetSysColorBrush(COLOR_APPWORKSPACE));
    RECT page = PageRect();
    RECT shadow{page.left + 4, page.top + 4, page.right + 4, page.bottom + 4};
    FillRect(mem, &shadow, GetSysColorBrush(COLOR_3DDKSHADOW));
    DrawPage(mem, {page.left, page.top});
    FrameRect(mem, &page, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    BitBlt(dc, 0, 0, client.right, client.bottom, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    EndPaint(Handle(), &ps);
  }

  void ContextMenu(LPARAM lp) {
    POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    if (at.x == -1 && at.y == -1) {
      at = {0, 0};
      ClientToScreen(Handle(), &at);
    }
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, cmdCopyPage, L"ページをコピー(&C)");
    AppendMenuW(menu, MF_STRING, cmdCopyScreen, L"画面イメージをコピー(&S)");
    AppendMenuW(menu, MF_STRING, cmdPrintScreen, L"画面イメージを印刷(&P)...");
    int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, Handle(), nullptr);
    DestroyMenu(menu);
    if (chosen) owner_.Execute(chosen);
  }

  TPreviewWindow& owner_;
  TPageRenderer renderer_;
  POINT scroll_{0, 0};
  bool updating_ = false;
};

TPreviewWindow::TPreviewWindow(HWND owner, std::unique_ptr<TPrintedListReport> report, int offset)
    : report_(std::move(report)) {
  RECT r{40, 40, 40 + 900, 40 + 680};
  if (owner) {
    GetWindowRect(owner, &r);
    r = {r.left + 30 * (offset + 1), r.top + 30 * (offset + 1), r.left + 30 * (offset + 1) + 900,
         r.top + 30 * (offset + 1) + 680};
  }
  CreateBound(L"DuzaPreviewWindow", 0, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, W(report_->Title()), owner, nullptr, r);
  if (!Handle()) return;
  CreateBars();
  view_ = std::make_unique<TPageView>(*this);
  Layout();
  ShowWindow(Handle(), SW_SHOWNORMAL);
  Changed();
  SetFocus(view_->Handle());
}

TPreviewWindow::~TPreviewWindow() {
  view_.reset();
  if (font_) DeleteObject(font_);
}

int TPreviewWindow::PageCount() const { return report_ ? report_->PageCount() : 0; }

TPaperSize TPreviewWindow::Paper() const {
  return report_ ? TPaperSize{report_->PaperWidth(), report_->PaperHeight()} : TPaperSize{2100, 2970};
}

double TPreviewWindow::Scale() const {
  RECT client{0, 0, 1, 1};
  if (view_) GetClientRect(view_->Handle(), &client);
  // Fitted zooms leave room for the scroll bar that a larger page needs.
  return ZoomScale(zoom_, Paper(), client.right, client.bottom, ScreenDpi());
}

HWND TPreviewWindow::PageView() const { return view_ ? view_->Handle() : nullptr; }

// The toolbar's buttons carry their text alone; the font is the window's.
void TPreviewWindow::CreateBars() {
  LOGFONTW lf{};
  lf.lfHeight = -12;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  std::wstring face = OSVersionNumber() >= 6.0 ? Wide(GetIconTitleFontName()) : L"ＭＳ Ｐゴシック";
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  font_ = CreateFontIndirectW(&lf);

  toolbar_ = CreateControl(TOOLBARCLASSNAMEW, L"", WS_VISIBLE | CCS_TOP | TBSTYLE_FLAT | TBSTYLE_LIST, Handle());
  TToolBarCtl bar{toolbar_};
  bar.Setup();
  TWindowCtl{toolbar_}.SetFont(font_, false);
  bar.SetBitmapSize(0, 0);
  for (const auto& b : Buttons) {
    TBBUTTON button{};
    button.iBitmap = b.Id ? I_IMAGENONE : 6;
    button.idCommand = b.Id;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = b.Id ? BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT : BTNS_SEP;
    button.iString = reinterpret_cast<INT_PTR>(b.Text);
    bar.AddButtons({&button, 1});
  }
  bar.AutoSize();
  status_ = CreateControl(STATUSCLASSNAMEW, L"", WS_VISIBLE | SBARS_SIZEGRIP, Handle());
  TWindowCtl{status_}.SetFont(font_, false);
  const int parts[] = {160, -1};
  TStatusBarCtl{status_}.SetParts(parts);
}

void TPreviewWindow::Layout() {
  RECT client;
  GetClientRect(Handle(), &client);
  TToolBarCtl{toolbar_}.AutoSize();
  TWindowCtl{status_}.Resize();
  RECT t, s;
  GetWindowRect(toolbar_, &t);
  GetWindowRect(status_, &s);
  int top = t.bottom - t.top, bottom = client.bottom - (s.bottom - s.top);
  if (view_) MoveWindow(view_->Handle(), 0, top, client.right, std::max(bottom - top, 0), TRUE);
}

// Bars and scroll ranges follow the page and the zoom.
void TPreviewWindow::Changed() {
  if (!view_ || !status_) return;
  const int count = PageCount();
  TToolBarCtl bar{toolbar_};
  bar.Enable(cmdFirst, page_ > 1);
  bar.Enable(cmdPrevious, page_ > 1);
  bar.Enable(cmdNext, page_ < count);
  bar.Enable(cmdLast, page_ < count);
  TStatusBarCtl status{status_};
  status.SetText(0, Wide(u"ページ " + IntToStr(page_) + u" / " + IntToStr(count)));
  status.SetText(1, Wide(IntToStr(ZoomPercent(Scale(), ScreenDpi())) + u"%"));
  view_->Update();
}

void TPreviewWindow::ShowPage(int page) {
  page = std::clamp(page, 1, std::max(PageCount(), 1));
  if (page == page_) return;
  page_ = page;
  view_->ScrollTo(0, 0);
  Changed();
}

void TPreviewWindow::SetZoom(TPreviewZoom zoom) {
  zoom_ = zoom;
  Changed();
}

void TPreviewWindow::Execute(int command) {
  const int dpi = ScreenDpi();
  switch (command) {
    case cmdFirst: ShowPage(1); break;
    case cmdPrevious: ShowPage(page_ - 1); break;
    case cmdNext: ShowPage(page_ + 1); break;
    case cmdLast: ShowPage(PageCount()); break;
    case cmdZoomIn: SetZoom(ZoomIn(Scale(), dpi)); break;
    case cmdZoomOut: SetZoom(ZoomOut(Scale(), dpi)); break;
    case cmdWholePage: SetZoom({TZoomMode::WholePage}); break;
    case cmdPageWidth: SetZoom({TZoomMode::PageWidth}); break;
    case cmdClose: PostMessageW(Handle(), WM_CLOSE, 0, 0); break;
    case cmdPrint: Print(); break;
    case cmdPrinterSetup:
      if (!PrinterInstalled()) return void(ShowAppMessage(NoPrinterText, mb::Ok));
      if (report_) printer_.Setup(Handle(), report_->Orientation());
      break;
    case cmdCopyPage: CopyPage(); break;
    case cmdCopyScreen: CopyScreen(); break;
    case cmdPrintScreen: PrintScreen(); break;
  }
}

void TPreviewWindow::Print() {
  if (!report_) return;
  if (!PrinterInstalled()) return void(ShowAppMessage(NoPrinterText, mb::Ok));
  printer_.Print(Handle(), *report_);
}

void TPreviewWindow::CopyPage() {
  if (!report_) return;
  RECT page = view_->PageRect();
  HBITMAP bitmap = PaintedBitmap(page.right - page.left, page.bottom - page.top,
                                 [&](HDC dc) { view_->DrawPage(dc, {0, 0}); });
  PutBitmapOnClipboard(Handle(), bitmap);
}

HBITMAP TPreviewWindow::ScreenImage(SIZE& size) {
  RECT client;
  GetClientRect(view_->Handle(), &client);
  size = {client.right, client.bottom};
  HDC dc = GetDC(view_->Handle());
  HBITMAP bitmap = PaintedBitmap(size.cx, size.cy, [&](HDC mem) { BitBlt(mem, 0, 0, size.cx, size.cy, dc, 0, 0, SRCCOPY); });
  ReleaseDC(view_->Handle(), dc);
  return bitmap;
}

void TPreviewWindow::CopyScreen() {
  SIZE size;
  PutBitmapOnClipboard(Handle(), ScreenImage(size));
}

void TPreviewWindow::PrintScreen() {
  if (!PrinterInstalled()) return void(ShowAppMessage(NoPrinterText, mb::Ok));
  SIZE size;
  HBITMAP bitmap = ScreenImage(size);
  try {
    printer_.PrintBitmap(Handle(), bitmap, size, Wide(report_ ? report_->Title() : u""));
  } catch (...) {
    DeleteObject(bitmap);
    throw;
  }
  DeleteObject(bitmap);
}

LRESULT TPreviewWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE: Layout(); return 0;
    case WM_SETFOCUS:
      if (view_) SetFocus(view_->Handle());
      return 0;
    case WM_COMMAND:
      if (HIWORD(wp) == 0 || HIWORD(wp) == BN_CLICKED) Execute(LOWORD(wp));
      return 0;
    case WM_CLOSE: DestroyWindow(Handle()); return 0;
    case WM_DESTROY: report_.reset(); return 0;
  }
  return Default(msg, wp, lp);
}
