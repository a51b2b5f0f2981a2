#pragma once
#include <windows.h>
#include <commctrl.h>

#include <span>
#include <string>

// Thin wrappers of the system's controls: one line per message, returning
// what the message returns.

// What every window answers.
struct TWindowCtl {
  HWND h = nullptr;
  HFONT Font() const { return reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)); }
  void SetFont(HFONT font, bool redraw) const { SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
  void SetRedraw(bool redraw) const { SendMessageW(h, WM_SETREDRAW, redraw, 0); }
  // Bars that place themselves (status bar, band bar) do so on an empty WM_SIZE.
  void Resize() const { SendMessageW(h, WM_SIZE, 0, 0); }
  void HideFocusRectangles() const { SendMessageW(h, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0); }
};

struct TButtonCtl {
  HWND h = nullptr;
  void SetCheck(bool checked) const { SendMessageW(h, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0); }
  bool Checked() const { return SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED; }
};

struct TEditCtl {
  HWND h = nullptr;
  void SelectAll() const { SendMessageW(h, EM_SETSEL, 0, -1); }
  void Selection(DWORD& start, DWORD& end) const { SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)); }
  void ReplaceSelection(const std::wstring& text, bool undoable) const { SendMessageW(h, EM_REPLACESEL, undoable, reinterpret_cast<LPARAM>(text.c_str())); }
  void LimitText(int characters) const { SendMessageW(h, EM_LIMITTEXT, characters, 0); }
  bool SetCueBanner(const wchar_t* text) const { return SendMessageW(h, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(text)); }
};

// A tooltip with one tool over a whole window, whose text the window gives
// on TTN_GETDISPINFO.
struct TToolTipCtl {
  HWND h = nullptr;
  static TOOLINFOW Tool(HWND owner) { TOOLINFOW t{}; t.cbSize = sizeof t; t.hwnd = owner; t.uId = 1; return t; }
  bool AddTool(HWND owner) const { TOOLINFOW t = Tool(owner); t.lpszText = LPSTR_TEXTCALLBACKW; return SendMessageW(h, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&t)); }
  void SetToolRect(HWND owner, const RECT& r) const { TOOLINFOW t = Tool(owner); t.rect = r; SendMessageW(h, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&t)); }
  void Pop() const { SendMessageW(h, TTM_POP, 0, 0); }
  void RelayEvent(const MSG& m) const { SendMessageW(h, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m)); }
};

struct TStatusBarCtl {
  HWND h = nullptr;
  bool SetParts(std::span<const int> rights) const { return SendMessageW(h, SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data())); }
  int PartCount() const { return static_cast<int>(SendMessageW(h, SB_GETPARTS, 0, 0)); }
  void SetSimple(bool simple) const { SendMessageW(h, SB_SIMPLE, simple, 0); }
  bool IsSimple() const { return SendMessageW(h, SB_ISSIMPLE, 0, 0) != 0; }
  bool SetText(int part, const std::wstring& text) const { return SendMessageW(h, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(text.c_str())); }
  bool SetMinHeight(int height) const { SendMessageW(h, SB_SETMINHEIGHT, height, 0); return SendMessageW(h, WM_SIZE, 0, 0) == 0; }
  bool Borders(int (&borders)[3]) const { return SendMessageW(h, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders)); }
};

struct TToolBarCtl {
  HWND h = nullptr;
  void Setup() const { SendMessageW(h, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0); }
  void SetNotifyWindow(HWND target) const { SendMessageW(h, TB_SETPARENT, reinterpret_cast<WPARAM>(target), 0); }
  bool Enable(int id, bool enabled) const { return SendMessageW(h, TB_ENABLEBUTTON, id, MAKELONG(enabled, 0)); }
  bool SetBitmapSize(int width, int height) const { return SendMessageW(h, TB_SETBITMAPSIZE, 0, MAKELONG(width, height)); }
  HIMAGELIST SetImageList(HIMAGELIST list) const { return reinterpret_cast<HIMAGELIST>(SendMessageW(h, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list))); }
  bool AddButtons(std::span<const TBBUTTON> buttons) const { return SendMessageW(h, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())); }
  bool SetState(int id, BYTE state) const { return SendMessageW(h, TB_SETSTATE, id, MAKELONG(state, 0)); }
  int State(int id) const { return static_cast<int>(SendMessageW(h, TB_GETSTATE, id, 0)); }
  bool Hide(int id, bool hide) const { return SendMessageW(h, TB_HIDEBUTTON, id, MAKELONG(hide, 0)); }
  bool Check(int id, bool checked) const { return SendMessageW(h, TB_CHECKBUTTON, id, MAKELONG(checked, 0)); }
  DWORD ButtonSize() const { return static_cast<DWORD>(SendMessageW(h, TB_GETBUTTONSIZE, 0, 0)); }
  bool ItemRect(int index, RECT& r) const { return SendMessageW(h, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)); }
  bool MaxSize(SIZE& size) const { return SendMessageW(h, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size)); }
  void AutoSize() const { SendMessageW(h, TB_AUTOSIZE, 0, 0); }
  DWORD SetExtendedStyle(DWORD style) const { return static_cast<DWORD>(SendMessageW(h, TB_SETEXTENDEDSTYLE, 0, style)); }
};

struct TReBarCtl {
  HWND h = nullptr;
  bool InsertBand(const REBARBANDINFOW& band) const { return SendMessageW(h, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band)); }
  bool SetBandInfo(int index, const REBARBANDINFOW& band) const { return SendMessageW(h, RB_SETBANDINFOW, index, reinterpret_cast<LPARAM>(&band)); }
  int BandCount() const { return static_cast<int>(SendMessageW(h, RB_GETBANDCOUNT, 0, 0)); }
  int Height() const { return static_cast<int>(SendMessageW(h, RB_GETBARHEIGHT, 0, 0)); }
};

struct TListViewCtl {
  HWND h = nullptr;
  bool SetItemCount(int count) const { return SendMessageW(h, LVM_SETITEMCOUNT, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL); }
  int ItemCount() const { return static_cast<int>(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0)); }
  int InsertItem(const LVITEMW& item) const { return static_cast<int>(SendMessageW(h, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item))); }
  bool DeleteAllItems() const { return SendMessageW(h, LVM_DELETEALLITEMS, 0, 0); }
  int ColumnCount() const { return static_cast<int>(SendMessageW(Header(), HDM_GETITEMCOUNT, 0, 0)); }
  HWND Header() const { return reinterpret_cast<HWND>(SendMessageW(h, LVM_GETHEADER, 0, 0)); }
  int InsertColumn(int index, const LVCOLUMNW& c) const { return static_cast<int>(SendMessageW(h, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&c))); }
  bool SetColumn(int index, const LVCOLUMNW& c) const { return SendMessageW(h, LVM_SETCOLUMNW, index, reinterpret_cast<LPARAM>(&c)); }
  bool DeleteColumn(int index) const { return SendMessageW(h, LVM_DELETECOLUMN, index, 0); }
  int ColumnWidth(int index) const { return static_cast<int>(SendMessageW(h, LVM_GETCOLUMNWIDTH, index, 0)); }
  bool SetItemState(int index, UINT state, UINT mask) const { LVITEMW it{}; it.state = state; it.stateMask = mask; return SendMessageW(h, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&it)); }
  UINT ItemState(int index, UINT mask) const { return static_cast<UINT>(SendMessageW(h, LVM_GETITEMSTATE, index, mask)); }
  int NextItem(int start, UINT flags) const { return static_cast<int>(SendMessageW(h, LVM_GETNEXTITEM, start, flags)); }
  bool ItemRect(int index, RECT& r, int code) const { r.left = code; return SendMessageW(h, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)); }
  bool SubItemRect(int index, int column, RECT& r, int code) const { r.top = column; r.left = code; return SendMessageW(h, LVM_GETSUBITEMRECT, index, reinterpret_cast<LPARAM>(&r)); }
  int SubItemHitTest(LVHITTESTINFO& info) const { return static_cast<int>(SendMessageW(h, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info))); }
  bool EnsureVisible(int index, bool partialOk) const { return SendMessageW(h, LVM_ENSUREVISIBLE, index, partialOk); }
  int TopIndex() const { return static_cast<int>(SendMessageW(h, LVM_GETTOPINDEX, 0, 0)); }
  int CountPerPage() const { return static_cast<int>(SendMessageW(h, LVM_GETCOUNTPERPAGE, 0, 0)); }
  bool Scroll(int dx, int dy) const { return SendMessageW(h, LVM_SCROLL, dx, dy); }
  HIMAGELIST SetImageList(HIMAGELIST list) const { return reinterpret_cast<HIMAGELIST>(SendMessageW(h, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(list))); }
  DWORD SetExtendedStyle(DWORD style) const { return static_cast<DWORD>(SendMessageW(h, LVM_SETEXTENDEDLISTVIEWSTYLE, style, style)); }
  bool RedrawItems(int first, int last) const { return SendMessageW(h, LVM_REDRAWITEMS, first, last); }
};
