// The grid over a list store, in a plain parent window: what the user does
// in the grid reaches the store.
#include "window/ListGrid_win.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/Text.h"
#include "base/WinText_win.h"
#include "list/RowEdits.h"
#include "tests/support/WindowTest_win.h"
#include "win32/ImageList_win.h"

using namespace wintest;

namespace {

// A parent that hands the grid's notifications to it, as the main window does.
class Host : public TWindow {
public:
  Host() { CreateBound(L"DuzaGridHost", 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, L"grid", nullptr, nullptr, {0, 0, 600, 400}); }
  TListGrid* grid = nullptr;
  int stateChanges = 0;

protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    LRESULT result = 0;
    if (msg == WM_NOTIFY && grid && grid->Notify(*reinterpret_cast<NMHDR*>(lp), result)) return result;
    return Default(msg, wp, lp);
  }
};

class Grid : public testing::Test {
protected:
  Grid() {
    UseProgramResources();
    list.Columns = {{u"表示名", 200, TAlignment::Left}, {u"バージョン", 80, TAlignment::Left},
                    {u"サイズ", 80, TAlignment::Right}};
    for (auto [name, version, size] : {std::tuple{u"a", u"1.0", u"2.00MB"}, {u"B", u"2.0", u""}, {u"c", u"10", u"1.50MB"},
                                       {u"D", u"3", u"9.00MB"}, {u"e", u"4", u"1.00MB"}}) {
      auto& item = list.AddItem();
      item.Value(TColumnId::DisplayName) = name;
      item.Value(TColumnId::Version) = version;
      item.Value(TColumnId::SizeMB) = size;
      item.Values->Key = std::u16string(name) + u"\t" + version;
    }
    grid = std::make_unique<TListGrid>(list, host.Handle(), images.Handle(), nullptr);
    host.grid = grid.get();
    grid->OnStateChange = [this] { ++host.stateChanges; };
    hwnd = grid->Control();
    MoveWindow(hwnd, 0, 0, 580, 360, TRUE);
    grid->Refresh();
    Pump();
  }

  std::u16string Order() const {
    std::u16string s;
    for (const auto& i : list.Items) s += i.Caption();
    return s;
  }

  std::wstring GridOrder() const {
    std::wstring s;
    for (int i = 0; i < RowCount(hwnd); ++i) s += CellText(hwnd, i, 0);
    return s;
  }

  POINT RowPoint(int row) const {
    RECT r{};
    r.left = LVIR_LABEL;
    SendMessageW(hwnd, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    return {r.left + 10, (r.top + r.bottom) / 2};
  }

  void Select(int row, bool on) {
    LVITEMW it{};
    it.stateMask = LVIS_SELECTED | (on ? LVIS_FOCUSED : 0);
    it.state = on ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    SendMessageW(hwnd, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&it));
  }

  TListStore list;
  TImageListHandle images;
  Host host;
  std::unique_ptr<TListGrid> grid;
  HWND hwnd = nullptr;
};

}  // namespace

TEST_F(Grid, ShowsTheStoreWithoutHoldingIt) {
  EXPECT_EQ(RowCount(hwnd), 5);
  EXPECT_EQ(GridColumns(hwnd), 3);
  EXPECT_EQ(CellText(hwnd, 2, 1), L"10");
  EXPECT_EQ(CellText(hwnd, 3, 2), L"9.00MB");
  list.Items[2].Value(TColumnId::Version) = u"11";  // the grid asks the store each time
  EXPECT_EQ(CellText(hwnd, 2, 1), L"11");
  list.Columns.push_back({u"発行元", 120, TAlignment::Left});
  grid->Refresh();
  EXPECT_EQ(GridColumns(hwnd), 4);
  EXPECT_EQ(ColumnIndex(hwnd, L"発行元"), 3);
}

TEST_F(Grid, SelectionAndFocusGoBackToTheStore) {
  Select(1, true);
  Select(3, true);
  EXPECT_TRUE(list.Items[1].Selected);
  EXPECT_TRUE(list.Items[3].Selected);
  EXPECT_TRUE(list.Items[3].Focused);
  EXPECT_EQ(list.SelectedCount(), 2);
  EXPECT_GT(host.stateChanges, 0);
  int changes = host.stateChanges;
  list.Items[0].Selected = true;  // a refresh copies the store into the grid, not back
  grid->Refresh();
  EXPECT_EQ(host.stateChanges, changes);
  EXPECT_TRUE(SendMessageW(hwnd, LVM_GETITEMSTATE, 0, LVIS_SELECTED));
  EXPECT_TRUE(grid->HasFocusedRow());
}

TEST_F(Grid, HeaderClicksSortTheStore) {
  ClickHeader(hwnd, 2);  // サイズ, descending by value, empty last
  EXPECT_EQ(Order(), u"DaceB");
  EXPECT_EQ(GridOrder(), L"DaceB");
  ClickHeader(hwnd, 2);
  EXPECT_EQ(GridOrder(), L"BecaD");
  ClickHeader(hwnd, 1);  // バージョン, descending as text
  EXPECT_EQ(GridOrder(), L"eDBca");
}

TEST_F(Grid, ColumnWidthsGoBackToTheStore) {
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  item.cxy = 150;
  SendMessageW(Header(hwnd), HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(list.Columns[1].Width, 150);
}

TEST_F(Grid, InPlaceEditsReachTheRowAndItsValues) {
  Select(2, true);
  SetFocus(hwnd);
  SendMessageW(hwnd, WM_KEYDOWN, VK_RIGHT, 0);  // the focus moves to the next cell: バージョン
  EXPECT_EQ(grid->FocusedColumn(), 1);
  grid->EditFocusedCell();
  HWND edit = GetFocus();
  ASSERT_NE(edit, hwnd);
  EXPECT_EQ(WindowText(edit), L"10");
  SetWindowTextW(edit, L"10.5");
  SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 0);
  Pump();
  EXPECT_EQ(list.Text(list.Items[2], 1), u"10.5");
  EXPECT_EQ(list.Items[2].Value(TColumnId::Version), u"10.5");
  EXPECT_EQ(CellText(hwnd, 2, 1), L"10.5");

  SendMessageW(hwnd, WM_KEYDOWN, VK_LEFT, 0);
  grid->EditFocusedCell();
  edit = GetFocus();
  SetWindowTextW(edit, L"dropped");
  SendMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0);  // Escape keeps the old caption
  Pump();
  EXPECT_EQ(list.Items[2].Caption(), u"c");
}

TEST_F(Grid, DraggedRowsLandWhereTheyAreDropped) {
  Select(1, true);  // B
  Select(3, true);  // D, focused
  NMLISTVIEW begin{};
  begin.hdr = {hwnd, 0, static_cast<UINT>(LVN_BEGINDRAG)};
  begin.iItem = 3;
  SendMessageW(host.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&begin));
  POINT at = RowPoint(0);
  SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(Order(), u"BDace");  // dragged upwards: before the row dropped on
  EXPECT_EQ(GridOrder(), L"BDace");
  EXPECT_EQ(list.SelectedCount(), 2);

  SendMessageW(host.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&begin));
  SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, 340));  // below the rows: nothing moves
  EXPECT_EQ(Order(), u"BDace");
}

TEST_F(Grid, MovesStepPastTheNeighbour) {
  Select(1, true);
  Select(3, true);
  grid->ItemMove(true);
  EXPECT_EQ(GridOrder(), L"BDace");
  grid->ItemMove(true);  // already at the top
  EXPECT_EQ(GridOrder(), L"BDace");
  grid->ItemMove(false);
  EXPECT_EQ(GridOrder(), L"aBDce");
}

TEST_F(Grid, AnEmptyList) {
  list.Clear();
  grid->Refresh();
  EXPECT_EQ(RowCount(hwnd), 0);
  EXPECT_FALSE(grid->HasFocusedRow());
  EXPECT_EQ(CellText(hwnd, 0, 0), L"");
}

// While a listing delivers rows: the first shows at once, rows that come
// fast are counted in together, the timer counts in the last ones.
TEST_F(Grid, AppendedRowsShowTheFirstAtOnce) {
  list.Clear();
  grid->Refresh();
  auto append = [&] {
    auto& item = list.AddItem();
    item.Value(TColumnId::DisplayName) = u"x";
    item.Value(TColumnId::Version) = u"1";
    item.Values->Key = u"x\t1";
    grid->RowsAppended();
  };
  append();
  EXPECT_EQ(RowCount(hwnd), 1);
  append();
  append();
  EXPECT_EQ(RowCount(hwnd), 1);
  Sleep(400);
  Pump();
  EXPECT_EQ(RowCount(hwnd), 3);
  // The next listing, right after that count: its first row shows at once.
  list.Clear();
  grid->Refresh();
  append();
  EXPECT_EQ(RowCount(hwnd), 1);
}

namespace {

// The colours of a strip of the grid as the screen shows it.
std::vector<COLORREF> ScreenColours(HWND window, RECT r) {
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  HDC screen = GetDC(nullptr);
  std::vector<COLORREF> colours;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) colours.push_back(GetPixel(screen, x, y));
  ReleaseDC(nullptr, screen);
  return colours;
}

}  // namespace

TEST_F(Grid, RowNumbersStayOnSelectedRows) {
  for (auto& item : list.Items) item.Numbered = true;
  grid->Refresh();
  Select(2, true);
  SetFocus(hwnd);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump();
  RECT cell{};
  cell.top = 0;
  cell.left = LVIR_BOUNDS;
  SendMessageW(hwnd, LVM_GETSUBITEMRECT, 2, reinterpret_cast<LPARAM>(&cell));
  // The margin left of the icon strip: the row's stripe, and its number in
  // the selection text colour.
  RECT margin{cell.left + 1, cell.top + 1, cell.left + GridIndent(list) - 6, cell.bottom - 1};
  auto colours = ScreenColours(hwnd, margin);
  COLORREF window = GetSysColor(COLOR_WINDOW), button = GetSysColor(COLOR_BTNFACE);
  COLORREF menubar = GetSysColorBrush(COLOR_MENUBAR) ? GetSysColor(COLOR_MENUBAR) : button;
  COLORREF stripe = menubar == window ? button : menubar;
  size_t onStripe = std::count(colours.begin(), colours.end(), stripe);
  size_t inNumber = std::count(colours.begin(), colours.end(), GetSysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_GT(onStripe, colours.size() / 2);
  EXPECT_GT(inNumber, 0u);
}

TEST_F(Grid, DraggingAtTheEdgeScrollsWhileTheHandMoves) {
  for (int i = 0; i < 100; ++i) {
    auto& item = list.AddItem();
    item.Value(TColumnId::DisplayName) = u"row" + IntToStr(i);
    item.Value(TColumnId::Version) = u"1";
    item.Values->Key = u"k";
  }
  grid->Refresh();
  Select(0, true);
  NMLISTVIEW begin{};
  begin.hdr = {hwnd, 0, static_cast<UINT>(LVN_BEGINDRAG)};
  SendMessageW(host.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&begin));
  RECT client;
  GetClientRect(hwnd, &client);
  POINT edge{100, client.bottom - 3};
  POINT screen = edge;
  ClientToScreen(hwnd, &screen);
  SetCursorPos(screen.x, screen.y);
  // The hand keeps moving in the bottom zone, a little every 50 ms.
  for (int i = 0; i < 16; ++i) {
    SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(edge.x + i % 2, edge.y));
    Sleep(50);
    Pump();
  }
  EXPECT_GT(SendMessageW(hwnd, LVM_GETTOPINDEX, 0, 0), 0);
  SendMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
}

namespace {
// The colour at the middle of picture `index` of an image list, drawn on white.
COLORREF DrawnColour(HIMAGELIST list, int index) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP target = CreateCompatibleBitmap(screen, 16, 16);
  HGDIOBJ old = SelectObject(dc, target);
  RECT all{0, 0, 16, 16};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ImageList_Draw(list, index, dc, 0, 0, ILD_NORMAL);
  COLORREF c = GetPixel(dc, 8, 8);
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return c;
}
}  // namespace

// Row icons go over to the window's image list several at a time: each
// keeps its own picture, and those already there stay as they were.
TEST(ImageListSync, PicturesAddedTogetherKeepTheirOwn) {
  const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x808000, 0x008080};
  const COLORREF drawn[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(128, 128, 0), RGB(0, 128, 128)};
  TImageListHandle images;
  TImageList store;
  auto add = [&](uint32_t rgb) {
    TBitmap b = TBitmap::Create(16, 16);
    b.Fill(rgb);
    store.Add(b);
  };
  for (int i = 0; i < 3; ++i) add(colours[i]);
  images.Sync(store, 0);
  ASSERT_EQ(images.Count(), 3);
  for (int i = 3; i < 5; ++i) add(colours[i]);
  images.Sync(store, 0);
  ASSERT_EQ(images.Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(DrawnColour(images.Handle(), i), drawn[i]) << i;
}

TEST_F(Grid, WhileAListingRunsAPaintCoversABandOfRowsAndTheRestFollows) {
  for (int i = 0; i < 40; ++i) {
    auto& item = list.AddItem();
    item.Value(TColumnId::DisplayName) = u"row";
    item.Value(TColumnId::Version) = u"1";
    item.Values->Key = u"row\t1";
  }
  grid->Refresh();
  Pump();
  RECT rest{};
  grid->PaintInBands(true);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  ASSERT_TRUE(GetUpdateRect(hwnd, &rest, FALSE));  // the rows below the first band wait
  EXPECT_GT(rest.top, 0);
  Pump();
  EXPECT_FALSE(GetUpdateRect(hwnd, &rest, FALSE));
  grid->PaintInBands(false);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  EXPECT_FALSE(GetUpdateRect(hwnd, &rest, FALSE));  // otherwise one paint covers all
}
