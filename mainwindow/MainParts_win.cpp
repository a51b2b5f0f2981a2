// The bars of the main window: status bar with the busy picture, band bar
// with the toolbar, the update check box and uninstall buttons, and the
// search bar; the plain control bar where the system has no menu-bar colour.
#include "mainwindow/MainParts_win.h"

#include <commctrl.h>

#include "mainwindow/MainWindow_win.h"
#include "res/Resource.h"
#include "startup/WinText_win.h"

namespace {

constexpr int BandMinWidth[] = {154, 280, 224};
constexpr int SearchWidth = 200;

HWND CreateToolBarControl(HWND parent, HWND notify, HIMAGELIST images) {
  DWORD style = WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | TBSTYLE_TRANSPARENT | CCS_NORESIZE |
                CCS_NODIVIDER | CCS_NOPARENTALIGN;
  HWND bar = CreateControl(TOOLBARCLASSNAMEW, nullptr, style, parent);
  TToolBarCtl t{bar};
  t.Setup();
  SendMessageW(bar, TB_SETPARENT, reinterpret_cast<WPARAM>(notify), 0);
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

// Step 3: one text when ready; two panels while busy, the first as wide as
// the bar is high and holding the busy picture.
void TMainWindow::CreateStatusBar() {
  status_ = CreateControl(STATUSCLASSNAMEW, L"", WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM, Handle());
  Name(u"StatusBar1", status_);
  TStatusBarCtl bar{status_};
  if (bar.PartCount() < 2) {
    int borders[3] = {};
    SendMessageW(status_, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    bar.SetMinHeight(20 - 2 * borders[1]);
    const int parts[] = {20, -1};
    bar.SetParts(parts);
  }
  bar.SetSimple(true);
  if (!busy_) busy_ = std::make_unique<TAnimatedPicture>(status_, L"GIF", L"PROG", POINT{1, 3});
}

// Step 7: the update check box, then either the modify and delete buttons
// or the combined one, on the band-2 panel.
void TMainWindow::CreateUninstallButtons() {
  flowPanel_ = std::make_unique<TPanel>(Handle(), Handle(), true);
  Name(u"_FlowPanel1", flowPanel_->Handle());
  HWND panel = flowPanel_->Handle();
  checkBox_ = CreateControl(L"BUTTON", W(form_.actUpdate->Caption()), WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX, panel,
                            cid::Update);
  binder_.BindControl(cid::Update, checkBox_);
  for (TAction* a : {form_.actModify, form_.actDelete, form_.actModDel}) {
    HWND button = CreateControl(L"BUTTON", W(a->Caption()), WS_TABSTOP | BS_PUSHBUTTON, panel, a->Id());
    binder_.BindControl(a->Id(), button);
  }
}

void TMainWindow::LayoutFlowPanel() {
  if (!flowPanel_ || !checkBox_) return;
  HWND panel = flowPanel_->Handle();
  RECT check;
  GetWindowRect(checkBox_, &check);
  const int height = check.bottom - check.top;
  HDC dc = GetDC(checkBox_);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(checkBox_, WM_GETFONT, 0, 0)));
  std::wstring caption = WindowText(checkBox_);
  SIZE text{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
  SelectObject(dc, old);
  ReleaseDC(checkBox_, dc);
  int x = text.cx + 24;
  MoveWindow(checkBox_, 0, 0, x, height, TRUE);
  for (int id : {cid::Modify, cid::Delete, cid::ModDel}) {
    HWND button = GetDlgItem(panel, id);
    if (!button || !(GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE)) continue;
    const int width = id == cid::ModDel ? 88 : 40;
    MoveWindow(button, x, 0, width, height, TRUE);
    x += width;
  }
  SetWindowPos(panel, nullptr, 0, 0, std::max(x, BandMinWidth[1]), height, SWP_NOMOVE | SWP_NOZORDER);
}

void TMainWindow::CreateToolBar() {
  toolbar_ = CreateToolBarControl(Handle(), Handle(), images_.Handle());
  Name(u"ToolBar1", toolbar_);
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
  images_.AddIcon(icon);
  DestroyIcon(icon);
  form_.ListView1.SmallImages.Add(TBitmap::Create(16, 16));

  searchBar_ = CreateToolBarControl(Handle(), Handle(), images_.Handle());
  Name(u"_ToolBar3", searchBar_);
  Name(u"_ToolButton11", searchBar_);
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
  SendMessageW(edit, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(L"検索"));
  MoveWindow(edit, slot.left + 2, slot.top + 1, SearchWidth, slot.bottom - slot.top - 2, FALSE);
  search_ = std::make_unique<TSearchEdit>();
  search_->Attach(edit);
  Name(u"_Edit1", edit);
}

// Step 10: three bands on one row, each with a single border.
void TMainWindow::CreateBandBar() {
  DWORD style = WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT | RBS_BANDBORDERS | CCS_NODIVIDER | CCS_TOP;
  bands_ = CreateControl(REBARCLASSNAMEW, nullptr, style, Handle());
  Name(u"_CoolBar1", bands_);
  CreateToolBar();
  CreateSearchBar();
  LayoutFlowPanel();
  HWND children[] = {toolbar_, flowPanel_->Handle(), searchBar_};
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
    TReBarCtl{bands_}.InsertBand(band);
  }
}

// Step 13: the three bars side by side on an opaque panel.
void TMainWindow::CreateControlBar() {
  controlBar_ = std::make_unique<TPanel>(Handle(), Handle(), false);
  Name(u"_ControlBar1", controlBar_->Handle());
  int x = 0, height = 0;
  for (HWND child : {toolbar_, flowPanel_->Handle(), searchBar_}) {
    SetParent(child, controlBar_->Handle());
    RECT r;
    GetWindowRect(child, &r);
    const int width = child == toolbar_ ? ToolBarSize(toolbar_).cx : r.right - r.left;
    MoveWindow(child, x, 0, width, r.bottom - r.top, TRUE);
    x += width + 4;
    height = std::max<int>(height, r.bottom - r.top);
  }
  DestroyWindow(bands_);
  bands_ = nullptr;
  components_.erase(u"_CoolBar1");
  RECT client;
  GetClientRect(Handle(), &client);
  MoveWindow(controlBar_->Handle(), 0, 0, client.right, height + 2, TRUE);
}

// Step 14: the check box one pixel higher than the toolbar's buttons, the
// buttons as high as the check box.
void TMainWindow::MatchButtonHeights() {
  const int height = HIWORD(TToolBarCtl{toolbar_}.ButtonSize()) + 1;
  for (HWND c : {checkBox_, GetDlgItem(flowPanel_->Handle(), cid::Modify), GetDlgItem(flowPanel_->Handle(), cid::Delete),
                 GetDlgItem(flowPanel_->Handle(), cid::ModDel)})
    if (c) SetWindowPos(c, nullptr, 0, 0, 10, height, SWP_NOMOVE | SWP_NOZORDER);
  LayoutFlowPanel();
  if (!bands_) return;
  REBARBANDINFOW band{};
  band.cbSize = REBARBANDINFOW_V6_SIZE;
  band.fMask = RBBIM_CHILDSIZE;
  band.cxMinChild = BandMinWidth[1];
  band.cyMinChild = height;
  TReBarCtl{bands_}.SetBandInfo(1, band);
}

void TMainWindow::SetSearchText(const std::u16string& text) {
  if (HWND edit = FindComponent(u"_Edit1")) SetWindowTextW(edit, W(text));
}

void TMainWindow::SetSearchEnabled(bool enabled) {
  if (HWND edit = FindComponent(u"_Edit1")) EnableWindow(edit, enabled);
}

void TMainWindow::SetSearchButton(bool enabled, std::optional<bool> pressed) {
  if (!searchBar_) return;
  SendMessageW(searchBar_, TB_ENABLEBUTTON, cid::Search, MAKELONG(enabled, 0));
  if (pressed) TToolBarCtl{searchBar_}.Check(cid::Search, *pressed);
}
