// The bars of the main window: status bar with the busy picture, band bar
// with the toolbar, the update check box and uninstall buttons, and the
// search bar; the plain control bar where the system has no menu-bar colour.
#include "window/MainWindowBars_win.h"

#include <commctrl.h>

#include "base/WinText_win.h"
#include "res/Resource.h"
#include "window/MainWindow_win.h"

namespace {

constexpr int BandMinWidth[] = {154, 280, 224};
constexpr int SearchWidth = 200;

HWND CreateToolBarControl(HWND parent, HWND notify, HIMAGELIST images) {
  DWORD style = WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | TBSTYLE_TRANSPARENT | CCS_NORESIZE |
                CCS_NODIVIDER | CCS_NOPARENTALIGN;
  HWND bar = CreateControl(TOOLBARCLASSNAMEW, nullptr, style, parent);
  TToolBarCtl t{bar};
  t.Setup();
  t.SetNotifyWindow(notify);
  t.SetImageList(images);
  return bar;
}

SIZE ToolBarSize(HWND bar) {
  SIZE size{};
  TToolBarCtl{bar}.MaxSize(size);
  return size;
}

}  // namespace

TPanel::TPanel(HWND parent, HWND target, bool transparent) : target_(target), transparent_(transparent) {
  CreateBound(L"DuzaPanel", WS_EX_CONTROLPARENT, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, L"", parent, nullptr,
              {0, 0, 10, 10});
}

void TPanel::PaintBackground(HDC dc) {
  if (transparent_) {
    DrawParentBackground(Handle(), dc);
    return;
  }
  RECT r;
  GetClientRect(Handle(), &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT TPanel::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY: return SendMessageW(target_, msg, wp, lp);
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT: PaintBackground(reinterpret_cast<HDC>(wp)); return 1;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      if (!transparent_) break;
      SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  }
  return Default(msg, wp, lp);
}

LRESULT TSearchEdit::SubclassMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CHAR && wp == VK_RETURN && OnEnter) {
    OnEnter();
    return 0;
  }
  return Next(msg, wp, lp);
}

// The status bar: one text when ready; two panels while busy, the first as wide as
// the bar is high and holding the busy picture.
void TMainWindow::CreateStatusBar() {
  status_ = CreateControl(STATUSCLASSNAMEW, L"", WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM, Handle());
  TStatusBarCtl bar{status_};
  if (bar.PartCount() < 2) {
    int borders[3] = {};
    bar.Borders(borders);
    bar.SetMinHeight(20 - 2 * borders[1]);
    const int parts[] = {20, -1};
    bar.SetParts(parts);
  }
  if (!busy_) busy_ = std::make_unique<TAnimatedPicture>(status_, L"GIF", L"PROG", POINT{1, 3});
  // The first listing may have begun before the bar was made.
  ShowStatusText();
  SetBusyStatus(busyStatus_);
}

// The update check box, then either the modify and delete buttons
// or the combined one, on the band-2 panel.
void TMainWindow::CreateUninstallButtons() {
  band2Panel_ = std::make_unique<TPanel>(Handle(), Handle(), true);
  HWND panel = band2Panel_->Handle();
  updatesCheckBox_ = CreateControl(L"BUTTON", W(core_.actShowUpdates->Caption()), WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX, panel,
                            cid::ShowUpdates);
  binder_.BindControl(cid::ShowUpdates, updatesCheckBox_);
  for (TAction* a : {core_.actRunModify, core_.actRunUninstall, core_.actRunModifyOrUninstall}) {
    HWND button = CreateControl(L"BUTTON", W(a->Caption()), WS_TABSTOP | BS_PUSHBUTTON, panel, a->Id());
    binder_.BindControl(a->Id(), button);
  }
}

void TMainWindow::LayoutBand2Panel() {
  if (!band2Panel_ || !updatesCheckBox_) return;
  HWND panel = band2Panel_->Handle();
  RECT check;
  GetWindowRect(updatesCheckBox_, &check);
  const int height = check.bottom - check.top;
  HDC dc = GetDC(updatesCheckBox_);
  HGDIOBJ old = SelectObject(dc, TWindowCtl{updatesCheckBox_}.Font());
  std::wstring caption = WindowText(updatesCheckBox_);
  SIZE text{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
  SelectObject(dc, old);
  ReleaseDC(updatesCheckBox_, dc);
  int x = text.cx + 24;
  MoveWindow(updatesCheckBox_, 0, 0, x, height, TRUE);
  for (int id : {cid::RunModify, cid::RunUninstall, cid::RunModifyOrUninstall}) {
    HWND button = GetDlgItem(panel, id);
    if (!button || !(GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE)) continue;
    const int width = id == cid::RunModifyOrUninstall ? 88 : 40;
    MoveWindow(button, x, 0, width, height, TRUE);
    x += width;
  }
  SetWindowPos(panel, nullptr, 0, 0, std::max(x, BandMinWidth[1]), height, SWP_NOMOVE | SWP_NOZORDER);
}

void TMainWindow::CreateToolBar() {
  toolbar_ = CreateToolBarControl(Handle(), Handle(), images_.Handle());
  binder_.BindToolBar(toolbar_, ToolBarSpec());
  TToolBarCtl{toolbar_}.AutoSize();
}

// Band 3: the check-style search button (image 7, the system's search
// icon) and the search field with its grey hint.
void TMainWindow::CreateSearchBar() {
  HICON icon = nullptr, large = nullptr;
  ExtractIconExW(L"shell32.dll", 22, nullptr, &icon, 1);
  if (!icon && ExtractIconExW(L"shell32.dll", 22, &large, nullptr, 1)) icon = large;
  if (!icon) icon = static_cast<HICON>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(IDI_SEARCH), IMAGE_ICON, 16, 16, 0));
  images_.SetIcon(img::Search, icon);
  DestroyIcon(icon);

  searchBar_ = CreateToolBarControl(Handle(), Handle(), images_.Handle());
  TBBUTTON buttons[2] = {};
  buttons[0].iBitmap = img::Search;
  buttons[0].idCommand = cid::Search;
  buttons[0].fsStyle = BTNS_CHECK;
  buttons[0].fsState = TBSTATE_ENABLED;
  buttons[1].iBitmap = SearchWidth + 4;
  buttons[1].fsStyle = BTNS_SEP;
  TToolBarCtl bar{searchBar_};
  bar.AddButtons(buttons);
  bar.AutoSize();
  RECT slot{};
  bar.ItemRect(1, slot);
  HWND edit = CreateControl(L"EDIT", L"", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, searchBar_, 0, WS_EX_CLIENTEDGE);
  TEditCtl{edit}.SetCueBanner(L"検索");
  MoveWindow(edit, slot.left + 2, slot.top + 1, SearchWidth, slot.bottom - slot.top - 2, FALSE);
  searchEdit_ = std::make_unique<TSearchEdit>();
  searchEdit_->Attach(edit);
  searchEdit_->OnEnter = [this] { ToggleSearch(); };
}

void TMainWindow::ToggleSearch() {
  core_.SearchToggle(searchEdit_ ? U(WindowText(searchEdit_->Control()).c_str()) : std::u16string());
}

// The band bar: three bands on one row, each with a single border.
void TMainWindow::CreateBandBar() {
  DWORD style = WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT | RBS_BANDBORDERS | CCS_NODIVIDER | CCS_TOP;
  bandBar_ = CreateControl(REBARCLASSNAMEW, nullptr, style, Handle());
  CreateToolBar();
  CreateSearchBar();
  LayoutBand2Panel();
  HWND children[] = {toolbar_, band2Panel_->Handle(), searchBar_};
  for (int i = 0; i < 3; ++i) {
    RECT r;
    GetWindowRect(children[i], &r);
    REBARBANDINFOW band{};
    band.cbSize = REBARBANDINFOW_V6_SIZE;
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_STYLE;
    band.fStyle = RBBS_CHILDEDGE;
    band.hwndChild = children[i];
    band.cxMinChild = BandMinWidth[i];
    band.cyMinChild = i == 0 ? ToolBarSize(toolbar_).cy : r.bottom - r.top;
    band.cx = BandMinWidth[i];
    TReBarCtl{bandBar_}.InsertBand(band);
  }
}

// The control bar: the three bars side by side on an opaque panel.
void TMainWindow::CreateControlBar() {
  controlBar_ = std::make_unique<TPanel>(Handle(), Handle(), false);
  int x = 0, height = 0;
  for (HWND child : {toolbar_, band2Panel_->Handle(), searchBar_}) {
    SetParent(child, controlBar_->Handle());
    RECT r;
    GetWindowRect(child, &r);
    const int width = child == toolbar_ ? ToolBarSize(toolbar_).cx : r.right - r.left;
    MoveWindow(child, x, 0, width, r.bottom - r.top, TRUE);
    x += width + 4;
    height = std::max<int>(height, r.bottom - r.top);
  }
  DestroyWindow(bandBar_);
  bandBar_ = nullptr;
  RECT client;
  GetClientRect(Handle(), &client);
  MoveWindow(controlBar_->Handle(), 0, 0, client.right, height + 2, TRUE);
}

// The check box one pixel higher than the toolbar's buttons, the
// buttons as high as the check box.
void TMainWindow::MatchButtonHeights() {
  const int height = HIWORD(TToolBarCtl{toolbar_}.ButtonSize()) + 1;
  for (HWND c : {updatesCheckBox_, GetDlgItem(band2Panel_->Handle(), cid::RunModify), GetDlgItem(band2Panel_->Handle(), cid::RunUninstall),
                 GetDlgItem(band2Panel_->Handle(), cid::RunModifyOrUninstall)})
    if (c) SetWindowPos(c, nullptr, 0, 0, 10, height, SWP_NOMOVE | SWP_NOZORDER);
  LayoutBand2Panel();
  if (!bandBar_) return;
  REBARBANDINFOW band{};
  band.cbSize = REBARBANDINFOW_V6_SIZE;
  band.fMask = RBBIM_CHILDSIZE;
  band.cxMinChild = BandMinWidth[1];
  band.cyMinChild = height;
  TReBarCtl{bandBar_}.SetBandInfo(1, band);
}

void TMainWindow::SetSearchText(const std::u16string& text) {
  if (searchEdit_) SetWindowTextW(searchEdit_->Control(), W(text));
}

void TMainWindow::SetSearchEnabled(bool enabled) {
  if (searchEdit_) EnableWindow(searchEdit_->Control(), enabled);
}

void TMainWindow::SetSearchButton(bool enabled, std::optional<bool> pressed) {
  if (!searchBar_) return;
  TToolBarCtl{searchBar_}.Enable(cid::Search, enabled);
  if (pressed) TToolBarCtl{searchBar_}.Check(cid::Search, *pressed);
}
