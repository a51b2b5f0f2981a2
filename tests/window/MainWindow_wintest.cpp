// The main window in this process, over the real collectors and a few
// uninstall entries written into the test prefix's registry; driven by
// commands and messages as a user drives it.
#include "window/MainWindow_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/Exception.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "tests/support/Capture_win.h"
#include "tests/support/MainWindowFixture_win.h"
#include "tests/support/WindowTest_win.h"
#include "window/CommandTable.h"
#include "window/Gesture.h"

using namespace wintest;

namespace {

const std::wstring Prefix = L"duza テスト ";

// Alpha 10 MB, Beta 9.5 MB, Gamma 2000 MB, Delta without size; one update
// of Alpha that only the update view shows.
void Seed(TRegistryFixture& reg) {
  auto app = [&](const wchar_t* key, const std::wstring& name, const wchar_t* version, DWORD kb) {
    std::vector<TRegValue> v = {Sz(L"DisplayName", Prefix + name), Sz(L"DisplayVersion", version),
                                Sz(L"Publisher", L"duza 検査"), Sz(L"UninstallString", L"C:\\x\\uninst.exe"),
                                Sz(L"DisplayIcon", L"C:\\windows\\system32\\shell32.dll,3")};
    if (kb) v.push_back(Dw(L"EstimatedSize", kb));
    reg.Uninstall(HKEY_LOCAL_MACHINE, 0, key, v);
  };
  app(L"duzaTestA", L"alpha", L"9.5", 10240);
  app(L"duzaTestB", L"Beta", L"10.0", 9728);
  app(L"duzaTestG", L"Gamma", L"2.1", 2048000);
  app(L"duzaTestD", L"Delta", L"", 0);
  reg.Uninstall(HKEY_LOCAL_MACHINE, 0, L"duzaTestA_KB999001",
                {Sz(L"DisplayName", Prefix + L"alpha 修正プログラム (KB999001)"), Sz(L"ParentKeyName", L"duzaTestA"),
                 Sz(L"UninstallString", L"C:\\x\\uninst.exe")});
}

// The rows the seed gives without updates (the test prefix holds no other
// uninstall entries): the four applications, not the update of alpha.
constexpr int SeededApplications = 4;

class MainWindow : public MainWindowFixture {
protected:
  MainWindow() : MainWindowFixture(Prefix) {
    Seed(registry);
    OpenWindow();
  }
};

// The window's first listing starts while the window is still being built.
class FirstListing : public MainWindowFixture {
protected:
  FirstListing() : MainWindowFixture(Prefix) { Seed(registry); }
};

// How many colours an image of the list shows, drawn on white: a picture
// has several, a blank stand-in one.
int Colours(HIMAGELIST images, int index) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, dib);
  RECT all{0, 0, 16, 16};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ImageList_Draw(images, index, dc, 0, 0, ILD_NORMAL);
  GdiFlush();
  const auto* pixel = static_cast<const DWORD*>(bits);
  std::set<DWORD> colours;
  for (int i = 0; i < 256; ++i) colours.insert(pixel[i] & 0xFFFFFF);
  SelectObject(dc, old);
  DeleteObject(dib);
  DeleteDC(dc);
  return static_cast<int>(colours.size());
}

}  // namespace

// The bars made after the listing started show it running; the toolbar and
// search button keep their own pictures in front of the rows' icons, which
// the store copied over as the listing started.
TEST_F(FirstListing, RunsWhileTheWindowIsBuiltAndEveryPictureKeepsItsPlace) {
  window = std::make_unique<TMainWindow>(SystemListingSources(), false);
  main = window->Handle();
  grid = window->Controls().Grid;
  status = window->Controls().StatusBar;
  toolbar = window->Controls().ToolBar;
  EXPECT_EQ(StatusText(status), L"一覧を作成しています。お待ちください...");
  EXPECT_FALSE(SendMessageW(status, SB_ISSIMPLE, 0, 0));
  HWND picture = FindWindowExW(status, nullptr, L"DuzaAnimatedPicture", nullptr);
  EXPECT_TRUE(picture && IsWindowVisible(picture));
  EXPECT_FALSE(ButtonEnabled(toolbar, cid::Refresh));

  ASSERT_TRUE(PumpUntilReady(*window));
  EXPECT_EQ(RowCount(grid), SeededApplications);
  EXPECT_EQ(StatusText(status), FoundStatus(SeededApplications));
  EXPECT_TRUE(ButtonEnabled(toolbar, cid::Refresh));
  auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0));
  ASSERT_GE(ImageList_GetImageCount(images), img::FirstRow + 1);
  for (int i = 0; i < img::FirstRow; ++i) EXPECT_GT(Colours(images, i), 1) << "designed image " << i;
  LVITEMW row{};
  row.mask = LVIF_IMAGE;
  row.iItem = RowOf(L"alpha");
  ASSERT_TRUE(SendMessageW(grid, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&row)));
  EXPECT_GE(row.iImage, img::FirstRow);
  EXPECT_GT(Colours(images, row.iImage), 1);
}

TEST_F(MainWindow, FirstListingShowsTheRowsSortedByName) {
  const int expected = SeededApplications;
  EXPECT_EQ(WindowText(main), L"duza");
  EXPECT_EQ(RowCount(grid), expected);
  EXPECT_EQ(StatusText(status), FoundStatus(expected));
  EXPECT_EQ(SeededNames(), (std::vector<std::wstring>{L"alpha", L"Beta", L"Delta", L"Gamma"}));
  for (int i = 1; i < RowCount(grid); ++i)
    EXPECT_LE(CompareTextAscii(U(CellText(grid, i - 1, 0).c_str()), U(CellText(grid, i, 0).c_str())), 0) << i;
  EXPECT_EQ(GridColumns(grid), 7);
  EXPECT_EQ(ColumnIndex(grid, L"サイズ"), 4);
  EXPECT_EQ(Seeded(4), (std::vector<std::wstring>{L"10.00MB", L"9.50MB", L"", L"2,000.00MB"}));
  EXPECT_TRUE(SendMessageW(status, SB_ISSIMPLE, 0, 0));
  EXPECT_TRUE(platform.Messages.empty());

  SetForegroundWindow(main);
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  Sleep(300);
  Pump();
  std::wstring path = ExeDir() + L"mainwindow-capture.png";
  EXPECT_TRUE(capture::SaveWindowPng(main, path));
  std::printf("capture: %s\n", ToUtf8(U(path.c_str())).c_str());
}

TEST_F(MainWindow, HeaderClicksSortByValueOrText) {
  const int size = ColumnIndex(grid, L"サイズ"), version = ColumnIndex(grid, L"バージョン");
  ClickHeader(grid, size);
  EXPECT_EQ(SeededNames(), (std::vector<std::wstring>{L"Gamma", L"alpha", L"Beta", L"Delta"}));
  ClickHeader(grid, size);
  EXPECT_EQ(SeededNames(), (std::vector<std::wstring>{L"Delta", L"Beta", L"alpha", L"Gamma"}));
  ClickHeader(grid, version);  // the order flips on every click: descending, as text
  EXPECT_EQ(SeededNames(), (std::vector<std::wstring>{L"alpha", L"Gamma", L"Beta", L"Delta"}));
  ClickHeader(grid, version);
  EXPECT_EQ(SeededNames(), (std::vector<std::wstring>{L"Delta", L"Beta", L"Gamma", L"alpha"}));
}

TEST_F(MainWindow, AllColumnsAndBack) {
  const int rows = RowCount(grid);
  Command(cid::AllColumnsView);
  EXPECT_EQ(GridColumns(grid), 30);
  EXPECT_EQ(ColumnIndex(grid, L"備考"), 29);
  EXPECT_TRUE(MenuEntryState(main, 2, cid::AllColumnsView) & MF_CHECKED);
  EXPECT_EQ(Seeded(ColumnIndex(grid, L"バイト")),
            (std::vector<std::wstring>{L"10,485,760", L"9,961,472", L"", L"2,097,152,000"}));
  Command(cid::AllColumnsView);
  EXPECT_EQ(GridColumns(grid), 7);
  EXPECT_FALSE(MenuEntryState(main, 2, cid::AllColumnsView) & MF_CHECKED);
  Command(cid::SimpleView);
  EXPECT_EQ(GridColumns(grid), 3);
  Command(cid::SimpleView);
  EXPECT_EQ(GridColumns(grid), 7);
  EXPECT_EQ(RowCount(grid), rows);  // a layout change lists nothing again
}

TEST_F(MainWindow, ShowingUpdatesListsAgain) {
  EXPECT_EQ(Seeded().size(), 4u);
  HWND check = window->Controls().UpdatesCheckBox;
  EXPECT_EQ(WindowText(check), L"更新プログラムを表示する(&D)");
  SendMessageW(check, BM_CLICK, 0, 0);
  PumpUntilReady(*window);
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SeededNames(), (std::vector<std::wstring>{L"alpha", L"alpha 修正プログラム (KB999001)", L"Beta", L"Delta", L"Gamma"}));
  const int rows = RowCount(grid);
  EXPECT_GT(rows, SeededApplications);
  EXPECT_EQ(StatusText(status), FoundStatus(rows));
  Command(cid::ShowUpdates);
  EXPECT_EQ(Seeded().size(), 4u);
}

// A helper window whose message arrives while the listing lets the queue run.
struct Probe {
  std::function<void()> OnMessage;
  HWND hwnd = nullptr;
  Probe() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = L"DuzaTestProbe";
    RegisterClassW(&wc);
    hwnd = CreateWindowW(L"DuzaTestProbe", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Probe() { DestroyWindow(hwnd); }
  static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m != WM_APP) return DefWindowProcW(h, m, w, l);
    auto* self = reinterpret_cast<Probe*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (self && self->OnMessage) self->OnMessage();
    return 0;
  }
};

TEST_F(MainWindow, CommandsAreDisabledWhileTheListRuns) {
  Probe probe;
  HWND edit = window->Controls().SearchEdit, search = window->Controls().SearchBar;
  HWND check = window->Controls().UpdatesCheckBox;
  bool seen = false;
  probe.OnMessage = [&] {
    seen = true;
    EXPECT_EQ(StatusText(status), L"一覧を作成しています。お待ちください...");
    EXPECT_FALSE(SendMessageW(status, SB_ISSIMPLE, 0, 0));
    HWND picture = FindWindowExW(status, nullptr, L"DuzaAnimatedPicture", nullptr);
    EXPECT_TRUE(picture && IsWindowVisible(picture));
    for (int id : {cid::SaveAs, cid::Preview, cid::Copy, cid::Refresh, cid::ProgramsAndFeatures, cid::Exit})
      EXPECT_FALSE(ButtonEnabled(toolbar, id)) << id;
    EXPECT_FALSE(ButtonEnabled(search, cid::Search));
    EXPECT_FALSE(IsWindowEnabled(check));
    EXPECT_FALSE(IsWindowEnabled(edit));
    for (int id : {cid::ShowUpdates, cid::RowNumbers, cid::AllColumnsView, cid::SimpleView, cid::CustomView, cid::Refresh})
      EXPECT_TRUE(MenuEntryState(main, 2, id) & MF_GRAYED) << id;
    SendMessageW(main, WM_COMMAND, cid::AllColumnsView, 0);  // disabled: nothing happens
    EXPECT_EQ(GridColumns(grid), 7);
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    capture::SaveWindowPng(main, ExeDir() + L"mainwindow-busy-capture.png");
  };
  PostMessageW(main, WM_COMMAND, cid::Refresh, 0);
  PostMessageW(probe.hwnd, WM_APP, 0, 0);
  PumpUntilReady(*window);
  EXPECT_TRUE(seen);
  EXPECT_EQ(GridColumns(grid), 7);
  for (int id : {cid::SaveAs, cid::Preview, cid::Copy, cid::Refresh, cid::ProgramsAndFeatures, cid::Exit})
    EXPECT_TRUE(ButtonEnabled(toolbar, id)) << id;
  EXPECT_TRUE(IsWindowEnabled(check) && IsWindowEnabled(edit));
  EXPECT_TRUE(SendMessageW(status, SB_ISSIMPLE, 0, 0));
  EXPECT_FALSE(IsWindowVisible(FindWindowExW(status, nullptr, L"DuzaAnimatedPicture", nullptr)));
  EXPECT_FALSE(MenuEntryState(main, 2, cid::AllColumnsView) & MF_GRAYED);
}

// The refresh, and the first listing of a new window, start the listing
// and return: no message waiting in the queue is handled inside them (as a
// message loop in a command would); the rows and the end come later.
TEST_F(MainWindow, ARefreshStartsTheListingAndReturns) {
  Probe probe;
  bool handled = false;
  probe.OnMessage = [&] { handled = true; };
  PostMessageW(probe.hwnd, WM_APP, 0, 0);
  SendMessageW(main, WM_COMMAND, cid::Refresh, 0);
  EXPECT_FALSE(handled) << "a message was handled inside the command";
  EXPECT_EQ(window->Core().State(), TListState::Busy);
  PumpUntilReady(*window);
  EXPECT_TRUE(handled);
  EXPECT_EQ(SeededNames(), (std::vector<std::wstring>{L"alpha", L"Beta", L"Delta", L"Gamma"}));

  handled = false;
  PostMessageW(probe.hwnd, WM_APP, 0, 0);
  window = std::make_unique<TMainWindow>(SystemListingSources(), false);
  EXPECT_FALSE(handled) << "a message was handled inside the window's construction";
  EXPECT_EQ(window->Core().State(), TListState::Busy);
  PumpUntilReady(*window);
  EXPECT_TRUE(handled);
  grid = window->Controls().Grid;
  EXPECT_EQ(SeededNames(), (std::vector<std::wstring>{L"alpha", L"Beta", L"Delta", L"Gamma"}));
}

TEST_F(MainWindow, ClosingWhileTheListRunsClosesAfterIt) {
  Probe probe;
  bool openDuringListing = false, listingGoesOn = false;
  probe.OnMessage = [&] {
    SendMessageW(main, WM_CLOSE, 0, 0);
    openDuringListing = IsWindow(main) != FALSE;
    listingGoesOn = openDuringListing && !ButtonEnabled(toolbar, cid::Refresh);
  };
  PostMessageW(main, WM_COMMAND, cid::Refresh, 0);
  PostMessageW(probe.hwnd, WM_APP, 0, 0);
  PumpUntil([&] { return !IsWindow(main); });
  EXPECT_TRUE(openDuringListing);
  EXPECT_TRUE(listingGoesOn) << "still busy after the close";
  EXPECT_FALSE(IsWindow(main));
}

// A close asked for while a listing that was started by a gesture runs is
// honoured when the listing ends, as one started by a command is.
TEST_F(MainWindow, ClosingWhileAGestureListsClosesAfterIt) {
  Probe probe;
  probe.OnMessage = [&] { SendMessageW(main, WM_CLOSE, 0, 0); };
  PostMessageW(probe.hwnd, WM_APP, 0, 0);
  window->Core().ListGesture(gesture::ScratchOut);
  PumpUntil([&] { return !IsWindow(main); });
  EXPECT_FALSE(IsWindow(main));
}

// A search command that arrives while the list is being made (queued, or
// sent by another program) is refused: no second listing runs inside the
// first, and no row comes out twice.
TEST_F(MainWindow, ASearchCommandDuringAListingIsRefused) {
  const int expected = RowCount(grid);
  Probe probe;
  probe.OnMessage = [&] {
    SendMessageW(main, WM_COMMAND, cid::Search, 0);
    SendMessageW(main, WM_COMMAND, cid::Refresh, 0);
  };
  PostMessageW(main, WM_COMMAND, cid::Refresh, 0);
  PostMessageW(probe.hwnd, WM_APP, 0, 0);
  PumpUntilReady(*window);
  EXPECT_EQ(RowCount(grid), expected);
  EXPECT_EQ(SeededNames(), (std::vector<std::wstring>{L"alpha", L"Beta", L"Delta", L"Gamma"}));
  EXPECT_TRUE(ButtonEnabled(toolbar, cid::Refresh));
}

namespace {

bool menuCaptured = false;

// Runs inside the menu's modal loop: capture the screen, close the menu.
void CALLBACK CaptureOpenMenu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  menuCaptured = capture::SaveWindowPng(GetDesktopWindow(), ExeDir() + L"mainwindow-menu-capture.png");
  EndMenu();
}

}  // namespace

// The Edit menu opened by its access key, captured while it is open.
TEST_F(MainWindow, EditMenuShowsItsCommands) {
  bool& captured = menuCaptured;
  captured = false;
  SetForegroundWindow(main);
  SetTimer(nullptr, 0, 500, CaptureOpenMenu);
  PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, L'e');
  for (int i = 0; i < 40 && !captured; ++i) {
    Pump();
    Sleep(50);
  }
  EXPECT_TRUE(captured);
  HMENU edit = GetSubMenu(GetMenu(main), 1);
  wchar_t text[64] = {};
  GetMenuStringW(edit, cid::RemoveFromList, text, 64, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"一覧リストから削除(&R)\tShift+Del");
  EXPECT_EQ(GetMenuState(edit, cid::RunModify, MF_BYCOMMAND), static_cast<UINT>(-1));  // invisible: no entry
}

TEST_F(MainWindow, ToolbarHintsAndTheControlPanelCommand) {
  auto hint = [&](int id) {
    NMTTDISPINFOW tip{};
    tip.hdr = {toolbar, static_cast<UINT_PTR>(id), static_cast<UINT>(TTN_GETDISPINFOW)};
    SendMessageW(main, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&tip));
    return std::wstring(tip.lpszText ? tip.lpszText : L"");
  };
  EXPECT_EQ(hint(cid::SaveAs), L"名前を付けて保存");
  EXPECT_EQ(hint(cid::Refresh), L"最新の情報に更新");
  unsigned major = 0, minor = 0;
  ASSERT_TRUE(Platform().OSVersion(major, minor));
  const bool features = major == 6;  // "6.0" and above, compared as text, on the systems we run on
  EXPECT_EQ(hint(cid::ProgramsAndFeatures), features ? L"プログラムと機能" : L"プログラムの追加と削除");
  wchar_t text[64] = {};
  MenuEntryState(main, 2, cid::ProgramsAndFeatures);
  GetMenuStringW(GetSubMenu(GetMenu(main), 2), cid::ProgramsAndFeatures, text, 64, MF_BYCOMMAND);
  EXPECT_STREQ(text, features ? L"プログラムと機能(&A)" : L"プログラムの追加と削除(&A)");
  GetMenuStringW(GetSubMenu(GetMenu(main), 3), cid::HelpContents, text, 64, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"duza ヘルプ(&C)");
  EXPECT_TRUE(MenuEntryState(main, 3, cid::HelpContents) & MF_GRAYED);  // no help file beside the program
}

TEST_F(MainWindow, RowsListedWithRowNumbersShowThem) {
  Command(cid::RowNumbers);
  EXPECT_TRUE(MenuEntryState(main, 2, cid::RowNumbers) & MF_CHECKED);
  Command(cid::Refresh);
  LVITEMW item{};
  item.mask = LVIF_INDENT;
  SendMessageW(grid, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.iIndent, 2);
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  EXPECT_TRUE(capture::SaveWindowPng(main, ExeDir() + L"mainwindow-numbers-capture.png"));
}

// After a dialog or another program, the control that had the keys has
// them again: the list, or the search field.
TEST_F(MainWindow, TheKeysComeBackWhereTheyWereWhenTheWindowIsActiveAgain) {
  HWND edit = window->Controls().SearchEdit;
  for (HWND had : {grid, edit}) {
    SetForegroundWindow(main);
    SetFocus(had);
    Pump();
    ASSERT_EQ(GetFocus(), had);
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    SetActiveWindow(other);
    Pump();
    EXPECT_NE(GetFocus(), had);
    DestroyWindow(other);
    SetForegroundWindow(main);
    SetActiveWindow(main);
    Pump();
    EXPECT_EQ(GetFocus(), had) << (had == grid ? "the list" : "the search field");
  }
}

TEST(MainWindowErrors, ACollectorErrorIsReportedAndTheWindowStaysUsable) {
  UseProgramResources();
  ReleaseSettingsFile();
  QuietPlatform platform;
  TListingSources sources;
  sources.Applications = [](const TListingEvent&, const TEntryWarning&) { throw Exception(u"一覧を取得できません。"); };
  TMainWindow window(sources, false);
  PumpUntilReady(window);
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0], u"一覧を取得できません。");
  HWND toolbar = window.Controls().ToolBar;
  EXPECT_TRUE(ButtonEnabled(toolbar, cid::Refresh));
  EXPECT_EQ(StatusText(window.Controls().StatusBar), L"見つかりません。");
  PostMessageW(window.Handle(), WM_COMMAND, cid::AllColumnsView, 0);
  Pump();
  EXPECT_EQ(GridColumns(window.Controls().Grid), 30);
}

// A close asked for while a listing waits for its entries is honoured when
// the listing ends, even when it ends in an error; and only once.
TEST(MainWindowErrors, ClosingWhileAListingFailsClosesAfterIt) {
  UseProgramResources();
  ReleaseSettingsFile();
  QuietPlatform platform;
  HWND main = nullptr;
  int listings = 0;
  TListingSources sources;
  sources.Applications = [&](const TListingEvent&, const TEntryWarning&) {
    if (++listings == 1) return;
    SendMessageW(main, WM_CLOSE, 0, 0);  // the listing waits, the window answers
    throw Exception(u"一覧を取得できません。");
  };
  TMainWindow window(sources, false);
  main = window.Handle();
  PumpUntilReady(window);
  PostMessageW(main, WM_COMMAND, cid::Refresh, 0);
  PumpUntil([&] { return !IsWindow(main); });
  EXPECT_EQ(listings, 2);
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0], u"一覧を取得できません。");
  EXPECT_FALSE(IsWindow(main));
}
