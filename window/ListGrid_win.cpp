#include "window/ListGrid_win.h"

#include <windowsx.h>

#include <algorithm>

#include "base/WinText_win.h"
#include "list/RowEdits.h"
#include "list/Sorting.h"

namespace {

constexpr UINT_PTR ScrollTimer = 7;
constexpr UINT_PTR CountTimer = 8;
// Counting rows in costs the grid a new scroll bar and a paint of the new
// rows in view, tens of milliseconds each time on Wine: after the first
// row, rows that a listing delivers are counted in together, every
// FillInterval while the grid's page has room for them and every
// GrowInterval once it is full, when counting in only moves the scroll bar.
constexpr DWORD FillInterval = 250;
constexpr DWORD GrowInterval = 1000;
// A page of rows takes tens of milliseconds to paint on Wine: while a
// listing runs, a paint covers at most this many rows, and the rest of the
// region is painted next, after what waits in the queue.
constexpr int PaintBandRows = 8;
constexpr UINT WM_ENDEDIT = WM_APP + 1;

// Stripe rows take the menu-bar colour (button face where the system has
// none); a scheme whose menu bar is as white as the window (Wine's default)
// would show no stripes at all, so button face stands in there too.
COLORREF StripeColour(size_t row) {
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  if (!IsStripeRow(row)) return window;
  COLORREF stripe = GetSysColorBrush(COLOR_MENUBAR) ? GetSysColor(COLOR_MENUBAR) : GetSysColor(COLOR_BTNFACE);
  return stripe == window ? GetSysColor(COLOR_BTNFACE) : stripe;
}

int ColumnFormat(TAlignment a) {
  return a == TAlignment::Right ? LVCFMT_RIGHT : a == TAlignment::Center ? LVCFMT_CENTER : LVCFMT_LEFT;
}

}  // namespace

// The in-place editor of one cell: Enter or leaving it keeps the text,
// Escape drops it. The text goes to the cell it was opened on, however the
// rows moved meanwhile.
class TCellEditor : public TSubclass {
public:
  TCellEditor(TListGrid& grid, unsigned serial, int row, int column, RECT r, const std::u16string& text)
      : grid_(grid), serial_(serial), target_(CellEditTarget(grid.list_, row, column)) {
    HWND edit = CreateWindowExW(0, L"EDIT", Wide(text).c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, r.left,
                                r.top, r.right - r.left, r.bottom - r.top, grid.Control(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    TWindowCtl{edit}.SetFont(TWindowCtl{grid.Control()}.Font(), false);
    Attach(edit);
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    TEditCtl{edit}.SelectAll();
  }
  ~TCellEditor() override {
    done_ = true;
    if (Control()) DestroyWindow(Control());
  }

  unsigned Serial() const { return serial_; }

  // Ends the edit here and now, keeping its text or dropping it.
  void End(bool keep) {
    if (done_) return;
    done_ = true;
    ShowWindow(Control(), SW_HIDE);
    if (keep) grid_.CommitEdit(target_, U(WindowText(Control()).c_str()));
  }

protected:
  LRESULT SubclassMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    if (msg == WM_KEYDOWN && (wp == VK_RETURN || wp == VK_ESCAPE)) {
      Finish(wp == VK_RETURN);
      return 0;
    }
    if (msg == WM_CHAR && (wp == '\r' || wp == 27)) return 0;  // no beep
    if (msg == WM_KILLFOCUS) Finish(true);
    return Next(msg, wp, lp);
  }

private:
  // The editor goes once its own message is handled; the number tells
  // whether it is still the grid's editor then.
  void Finish(bool keep) {
    if (done_) return;
    End(keep);
    PostMessageW(grid_.Control(), WM_ENDEDIT, serial_, 0);
  }

  TListGrid& grid_;
  unsigned serial_;
  TCellEditTarget target_;
  bool done_ = false;
};

TListGrid::TListGrid(TListStore& list, HWND parent, HIMAGELIST images, HMENU contextMenu)
    : list_(list), images_(images), contextMenu_(contextMenu) {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
  grid_.h = CreateControl(WC_LISTVIEWW, L"", style, parent, 0, WS_EX_CLIENTEDGE);
  SetExplorerTheme(grid_.h);
  grid_.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
  grid_.SetImageList(images);
  TWindowCtl{grid_.h}.HideFocusRectangles();
  Attach(grid_.h);
  tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0,
                         0, grid_.h, nullptr, GetModuleHandleW(nullptr), nullptr);
  TToolTipCtl{tip_}.AddTool(grid_.h);
  Refresh();
}

TListGrid::~TListGrid() {
  editor_.reset();
  if (tip_) DestroyWindow(tip_);
  if (Control()) DestroyWindow(Control());
}

// Only what changed goes to the list view (each change costs it a new
// layout on Wine); the rows in view are painted anew from the store.
void TListGrid::Refresh() {
  refreshing_ = true;
  SyncColumns();
  focusColumn_ = std::clamp(focusColumn_, 0, std::max<int>(static_cast<int>(list_.Columns.size()) - 1, 0));
  const int n = static_cast<int>(list_.Items.size());
  KillTimer(grid_.h, CountTimer);
  countPending_ = false;
  if (grid_.ItemCount() != n) grid_.SetItemCount(n);
  countAtOnce_ = true;
  grid_.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  for (int i = 0; i < n; ++i) {
    const TListItem& item = list_.Items[i];
    if (item.Selected || item.Focused)
      grid_.SetItemState(i, (item.Selected ? LVIS_SELECTED : 0) | (item.Focused ? LVIS_FOCUSED : 0),
                         LVIS_SELECTED | LVIS_FOCUSED);
  }
  InvalidateRect(grid_.h, nullptr, TRUE);
  refreshing_ = false;
}

DWORD TListGrid::CountInterval() const {
  return grid_.ItemCount() > grid_.TopIndex() + grid_.CountPerPage() ? GrowInterval : FillInterval;
}

// The first row after a refresh shows at once; the rows that follow are
// counted in together by the timer.
void TListGrid::RowsAppended() {
  if (countPending_) return;
  if (countAtOnce_) {
    CountRows();
    return;
  }
  const DWORD interval = CountInterval(), since = GetTickCount() - lastCounted_;
  if (since >= interval) {
    CountRows();
  } else {
    SetTimer(grid_.h, CountTimer, interval - since, nullptr);
    countPending_ = true;
  }
}

void TListGrid::CountRows() {
  if (countPending_) KillTimer(grid_.h, CountTimer);
  countPending_ = false;
  if (OnCount) OnCount();
  grid_.SetItemCount(static_cast<int>(list_.Items.size()));
  lastCounted_ = GetTickCount();
  countAtOnce_ = false;
}

// The header is rebuilt, hidden, only when the store's columns differ from
// what it shows.
// Paints the top band of what waits to be painted, leaving the rest for the
// next paint; false when all of it fits in one band.
bool TListGrid::PaintBand() {
  RECT update{}, row{};
  if (!GetUpdateRect(grid_.h, &update, FALSE) || grid_.ItemCount() == 0) return false;
  grid_.ItemRect(grid_.TopIndex(), row, LVIR_BOUNDS);
  const int limit = std::max<int>(update.top, row.top) + PaintBandRows * (row.bottom - row.top);
  if (row.bottom <= row.top || update.bottom <= limit) return false;
  RECT rest{update.left, limit, update.right, update.bottom};
  ValidateRect(grid_.h, &rest);
  Next(WM_PAINT, 0, 0);
  InvalidateRect(grid_.h, &rest, TRUE);
  return true;
}

void TListGrid::SyncColumns() {
  const auto& columns = list_.Columns;
  if (columns == shownColumns_) return;
  TWindowCtl{grid_.h}.SetRedraw(false);
  const bool same = grid_.ColumnCount() == static_cast<int>(columns.size());
  for (int i = same ? -1 : grid_.ColumnCount() - 1; i >= 0; --i) grid_.DeleteColumn(i);
  for (size_t i = 0; i < columns.size(); ++i) {
    std::wstring caption = Wide(columns[i].Caption);
    LVCOLUMNW c{};
    c.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
    c.fmt = ColumnFormat(columns[i].Alignment);
    c.cx = columns[i].Width;
    c.pszText = caption.data();
    if (same)
      grid_.SetColumn(static_cast<int>(i), c);
    else
      grid_.InsertColumn(static_cast<int>(i), c);
  }
  shownColumns_ = columns;
  TWindowCtl{grid_.h}.SetRedraw(true);
}

void TListGrid::ItemMove(bool up) {
  if (MoveSelected(list_, up).empty()) return;
  Refresh();
  for (size_t i = 0; i < list_.Items.size(); ++i)
    if (list_.Items[i].Selected) grid_.EnsureVisible(static_cast<int>(i), true);
}

void TListGrid::ItemMove(size_t target) {
  auto moved = MoveSelectedTo(list_, target);
  Refresh();
  for (size_t i : moved) grid_.EnsureVisible(static_cast<int>(i), true);
}

bool TListGrid::HasFocusedRow() const {
  return IsWindowEnabled(grid_.h) && IsWindowVisible(grid_.h) && grid_.NextItem(-1, LVNI_FOCUSED) >= 0;
}

void TListGrid::EditFocusedCell() {
  EndCellEdit();
  int row = grid_.NextItem(-1, LVNI_FOCUSED);
  if (row < 0 || row >= static_cast<int>(list_.Items.size())) return;
  SetFocus(grid_.h);
  grid_.EnsureVisible(row, false);
  RECT r{};
  grid_.SubItemRect(row, focusColumn_, r, focusColumn_ == 0 ? LVIR_LABEL : LVIR_BOUNDS);
  editor_ =
      std::make_unique<TCellEditor>(*this, ++editors_, row, focusColumn_, r, list_.Text(list_.Items[row], focusColumn_));
}

void TListGrid::EndCellEdit() {
  if (!editor_) return;
  editor_->End(true);
  if (GetFocus() == editor_->Control()) SetFocus(grid_.h);
  editor_.reset();
}

void TListGrid::ShowRow(int row) {
  if (row >= 0 && row < grid_.ItemCount()) grid_.EnsureVisible(row, false);
}

void TListGrid::ScrollToTop() {
  if (grid_.ItemCount() > 0) grid_.EnsureVisible(0, false);
}

void TListGrid::CommitEdit(const TCellEditTarget& target, const std::u16string& text) {
  if (CommitCellEdit(list_, target, text)) Refresh();
}

bool TListGrid::RowsMayChange() const { return !CanChangeRows || CanChangeRows(); }

void TListGrid::RowsChanged() {
  if (OnStateChange) OnStateChange();
}

void TListGrid::CopyStateToList() {
  for (auto& item : list_.Items) item.Selected = false;
  for (int i = grid_.NextItem(-1, LVNI_SELECTED); i >= 0; i = grid_.NextItem(i, LVNI_SELECTED))
    if (i < static_cast<int>(list_.Items.size())) list_.Items[i].Selected = true;
  SetFocusedRow(list_, grid_.NextItem(-1, LVNI_FOCUSED));
}

bool TListGrid::Notify(const NMHDR& hdr, LRESULT& result) {
  if (hdr.hwndFrom != grid_.h) return false;
  result = 0;
  switch (hdr.code) {
    case LVN_GETDISPINFOW: GetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&hdr))); return true;
    case NM_CUSTOMDRAW: result = CustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&hdr))); return true;
    case LVN_COLUMNCLICK: {
      int column = reinterpret_cast<const NMLISTVIEW&>(hdr).iSubItem;
      if (column < 0 || !RowsMayChange()) return true;
      EndCellEdit();
      SortByHeaderClick(list_, column);
      Refresh();
      RowsChanged();
      return true;
    }
    case LVN_ITEMCHANGED:
    case LVN_ODSTATECHANGED:
      if (refreshing_) return true;
      CopyStateToList();
      if (OnStateChange) OnStateChange();
      return true;
    case LVN_BEGINDRAG: BeginDrag(); return true;
  }
  return false;
}

void TListGrid::GetDispInfo(NMLVDISPINFOW& info) {
  LVITEMW& it = info.item;
  const bool known = it.iItem >= 0 && it.iItem < static_cast<int>(list_.Items.size());
  if ((it.mask & LVIF_TEXT) && it.pszText && it.cchTextMax > 0) {
    std::u16string_view text = known ? std::u16string_view(list_.Text(list_.Items[it.iItem], it.iSubItem)) : u"";
    size_t n = std::min<size_t>(text.size(), it.cchTextMax - 1);
    std::copy_n(text.begin(), n, it.pszText);
    it.pszText[n] = L'\0';
  }
  if (it.mask & LVIF_IMAGE) it.iImage = known && it.iSubItem == 0 ? list_.Items[it.iItem].ImageIndex : I_IMAGENONE;
  if (it.mask & LVIF_INDENT) it.iIndent = !list_.Items.empty() && list_.Items.front().Numbered ? 2 : 0;
}

// The stripe colour is given once a row (the list view paints every cell
// of the row on it) and the row's extras are painted after the whole row:
// notifications for every cell would make a paint much slower on Wine.
LRESULT TListGrid::CustomDraw(NMLVCUSTOMDRAW& cd) {
  switch (cd.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      cd.clrTextBk = StripeColour(cd.nmcd.dwItemSpec);
      return CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPOSTPAINT:
      PaintAfterRow(cd);
      return CDRF_DODEFAULT;
  }
  return CDRF_DODEFAULT;
}

// After a row is painted: the icon stands on the window colour; while
// rows are indented the row number stands left of it, on the stripe, with
// a button-face line between, in every row (a selected row's number in the
// selection text colour, its icon left as the selection drew it). The
// focused cell gets its own focus frame (extended focus).
void TListGrid::PaintAfterRow(NMLVCUSTOMDRAW& cd) {
  const int row = static_cast<int>(cd.nmcd.dwItemSpec);
  if (row < 0 || row >= static_cast<int>(list_.Items.size())) return;
  const UINT state = grid_.ItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
  const bool selected = (state & LVIS_SELECTED) != 0;
  HDC dc = cd.nmcd.hdc;
  if ((state & LVIS_FOCUSED) && GetFocus() == grid_.h) {
    RECT f{};
    grid_.SubItemRect(row, focusColumn_, f, focusColumn_ == 0 ? LVIR_LABEL : LVIR_BOUNDS);
    DrawFocusRect(dc, &f);
  }
  RECT cell{}, icon{};
  grid_.SubItemRect(row, 0, cell, LVIR_BOUNDS);
  grid_.ItemRect(row, icon, LVIR_ICON);
  const bool numbers = GridIndent(list_) > 4;
  RECT strip{numbers ? icon.left - 2 : cell.left, cell.top, icon.right + 2, cell.bottom};
  if (!selected) {
    FillRect(dc, &strip, GetSysColorBrush(COLOR_WINDOW));
    ImageList_Draw(images_, list_.Items[row].ImageIndex, dc, icon.left, icon.top + (icon.bottom - icon.top - 16) / 2,
                   ILD_TRANSPARENT);
  }
  if (!numbers) return;
  RECT margin{cell.left, cell.top, strip.left, cell.bottom};
  HBRUSH stripe = CreateSolidBrush(StripeColour(row));
  FillRect(dc, &margin, stripe);
  DeleteObject(stripe);
  RECT line{strip.left, cell.top, strip.left + 1, cell.bottom};
  FillRect(dc, &line, GetSysColorBrush(COLOR_BTNFACE));
  std::wstring number = std::to_wstring(row + 1);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawTextW(dc, number.c_str(), -1, &margin, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TListGrid::HeaderChanged(const NMHEADERW& hdr) {
  if (refreshing_ || !hdr.pitem || !(hdr.pitem->mask & HDI_WIDTH)) return;
  if (hdr.iItem >= 0 && hdr.iItem < static_cast<int>(list_.Columns.size())) list_.Columns[hdr.iItem].Width = hdr.pitem->cxy;
  if (hdr.iItem >= 0 && hdr.iItem < static_cast<int>(shownColumns_.size())) shownColumns_[hdr.iItem].Width = hdr.pitem->cxy;
}

bool TListGrid::Key(WPARAM key) {
  if (key == VK_ESCAPE && dragging_) {
    EndDrag(false, {});
    return true;
  }
  if (key != VK_LEFT && key != VK_RIGHT) return false;
  const int last = static_cast<int>(list_.Columns.size()) - 1;
  focusColumn_ = std::clamp(focusColumn_ + (key == VK_LEFT ? -1 : 1), 0, std::max(last, 0));
  int row = grid_.NextItem(-1, LVNI_FOCUSED);
  if (row >= 0) grid_.RedrawItems(row, row);
  return true;
}

void TListGrid::Click(LPARAM lp) {
  LVHITTESTINFO hit{};
  hit.pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (grid_.SubItemHitTest(hit) >= 0 && hit.iSubItem >= 0) focusColumn_ = hit.iSubItem;
}

int TListGrid::RowAt(POINT p) const {
  LVHITTESTINFO hit{};
  hit.pt = p;
  int row = grid_.SubItemHitTest(hit);
  return row >= 0 && row < static_cast<int>(list_.Items.size()) ? row : -1;
}

// Rows are dragged only within the grid and dropped only on a row; near
// the top or bottom edge the grid scrolls after 200 ms, every 200 ms.
void TListGrid::BeginDrag() {
  if (!RowsMayChange()) return;
  dragging_ = true;
  SetCapture(grid_.h);
}

void TListGrid::DragMove(POINT p) {
  SetCursor(LoadCursorW(nullptr, RowAt(p) >= 0 ? IDC_ARROW : IDC_NO));
  RECT client, header;
  GetClientRect(grid_.h, &client);
  GetWindowRect(grid_.Header(), &header);
  const int top = header.bottom - header.top;
  // The timer starts when the pointer enters the edge zone and runs while
  // it stays there; setting it again on every move would restart its count.
  const bool inEdgeZone = p.y < top + 8 || p.y > client.bottom - 8;
  if (inEdgeZone == scrolling_) return;
  scrolling_ = inEdgeZone;
  if (scrolling_)
    SetTimer(grid_.h, ScrollTimer, 200, nullptr);
  else
    KillTimer(grid_.h, ScrollTimer);
}

void TListGrid::AutoScroll() {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(grid_.h, &p);
  RECT client, row{};
  GetClientRect(grid_.h, &client);
  grid_.ItemRect(grid_.TopIndex(), row, LVIR_BOUNDS);
  const int step = std::max<int>(row.bottom - row.top, 1);
  grid_.Scroll(0, p.y < client.bottom / 2 ? -step : step);
}

void TListGrid::EndDrag(bool drop, POINT p) {
  if (!dragging_) return;
  dragging_ = false;
  scrolling_ = false;
  KillTimer(grid_.h, ScrollTimer);
  if (GetCapture() == grid_.h) ReleaseCapture();
  int row = drop && RowsMayChange() ? RowAt(p) : -1;
  if (row < 0) return;
  EndCellEdit();
  ItemMove(DropTarget(list_, row));
  RowsChanged();
}

// The tip shows a cell's text when the cell is too narrow for it.
void TListGrid::ShowTip(POINT p) {
  LVHITTESTINFO hit{};
  hit.pt = p;
  int row = grid_.SubItemHitTest(hit);
  if (row == tipRow_ && hit.iSubItem == tipColumn_) return;
  tipRow_ = row;
  tipColumn_ = hit.iSubItem;
  tipText_.clear();
  TToolTipCtl{tip_}.Pop();
  if (row < 0 || row >= static_cast<int>(list_.Items.size())) return;
  std::wstring text = Wide(list_.Text(list_.Items[row], hit.iSubItem));
  RECT cell{};
  grid_.SubItemRect(row, hit.iSubItem, cell, hit.iSubItem == 0 ? LVIR_LABEL : LVIR_BOUNDS);
  HDC dc = GetDC(grid_.h);
  HGDIOBJ old = SelectObject(dc, TWindowCtl{grid_.h}.Font());
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(grid_.h, dc);
  if (size.cx + 12 > cell.right - cell.left) tipText_ = text;
  TToolTipCtl{tip_}.SetToolRect(grid_.h, cell);
}

void TListGrid::EnableGestures(std::vector<int> ids, std::function<void(int)> onGesture) {
  gestures_ = std::move(ids);
  onGesture_ = std::move(onGesture);
  using Register = BOOL(WINAPI*)(HWND, ULONG);
  auto reg = reinterpret_cast<Register>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "RegisterTouchWindow")));
  if (reg) reg(grid_.h, 0);
}

// The primary contact's path from touching down to lifting off is one
// stroke. The message goes on to the list view, which closes the handle.
void TListGrid::Touch(WPARAM wp, LPARAM lp) {
  using GetInfo = BOOL(WINAPI*)(HTOUCHINPUT, UINT, PTOUCHINPUT, int);
  auto get = reinterpret_cast<GetInfo>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetTouchInputInfo")));
  if (!get) return;
  std::vector<TOUCHINPUT> inputs(LOWORD(wp));
  auto handle = reinterpret_cast<HTOUCHINPUT>(lp);
  if (!get(handle, static_cast<UINT>(inputs.size()), inputs.data(), sizeof(TOUCHINPUT))) return;
  for (const auto& in : inputs) {
    if (!(in.dwFlags & TOUCHEVENTF_PRIMARY)) continue;
    POINT p{in.x / 100, in.y / 100};
    ScreenToClient(grid_.h, &p);
    if (in.dwFlags & TOUCHEVENTF_DOWN) stroke_.clear();
    stroke_.push_back({p.x, p.y});
    if (!(in.dwFlags & TOUCHEVENTF_UP)) continue;
    int id = RecognizeGesture(stroke_);
    stroke_.clear();
    if (id && onGesture_ && std::find(gestures_.begin(), gestures_.end(), id) != gestures_.end()) onGesture_(id);
  }
}

LRESULT TListGrid::SubclassMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST && tip_) {
    TToolTipCtl{tip_}.RelayEvent({grid_.h, msg, wp, lp, 0, {}});
  }
  const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  switch (msg) {
    case WM_NOTIFY: {
      const auto& hdr = *reinterpret_cast<const NMHDR*>(lp);
      if (hdr.hwndFrom == grid_.Header() && hdr.code == HDN_ITEMCHANGEDW)
        HeaderChanged(*reinterpret_cast<const NMHEADERW*>(lp));
      if (hdr.hwndFrom == tip_ && hdr.code == TTN_GETDISPINFOW) {
        reinterpret_cast<NMTTDISPINFOW*>(lp)->lpszText = tipText_.data();
        return 0;
      }
      break;
    }
    case WM_KEYDOWN:
      if (Key(wp)) return 0;
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: Click(lp); break;
    case WM_MOUSEMOVE:
      if (dragging_) {
        DragMove(p);
        return 0;
      }
      ShowTip(p);
      break;
    case WM_LBUTTONUP:
      if (dragging_) {
        EndDrag(true, p);
        return 0;
      }
      break;
    case WM_CAPTURECHANGED: EndDrag(false, {}); break;
    case WM_TIMER:
      if (wp == ScrollTimer) {
        AutoScroll();
        return 0;
      }
      if (wp == CountTimer) {
        CountRows();
        return 0;
      }
      break;
    case WM_PAINT:
      if (paintInBands_ && !wp && PaintBand()) return 0;
      break;
    case WM_ENDEDIT:
      if (editor_ && editor_->Serial() == wp) editor_.reset();
      return 0;
    case WM_TOUCH: Touch(wp, lp); break;
    case WM_CONTEXTMENU: {
      POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      if (at.x == -1 && at.y == -1) {
        RECT r{};
        grid_.ItemRect(std::max(grid_.NextItem(-1, LVNI_FOCUSED), 0), r, LVIR_LABEL);
        at = {r.left, r.bottom};
        ClientToScreen(grid_.h, &at);
      }
      if (contextMenu_) TrackPopupMenuEx(contextMenu_, TPM_RIGHTBUTTON, at.x, at.y, GetParent(grid_.h), nullptr);
      return 0;
    }
  }
  return Next(msg, wp, lp);
}
