// The editing commands in the main window, driven as a user drives them:
// the commands, files dropped on the window, the uninstall button, a CSV
// file saved and compared back. tests/e2e/keyboard_editing.sh types their
// keys.
#include "window/MainWindow_win.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include "base/Exception.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "inventory/FileVersionInfo_win.h"
#include "list/ColumnSchema.h"
#include "list/CsvText.h"
#include "tests/support/Capture_win.h"
#include "tests/support/MainWindowFixture_win.h"
#include "tests/support/WindowTest_win.h"
#include "Version.h"
#include "window/CommandTable.h"

using namespace wintest;

namespace {

const std::wstring Prefix = L"duza 編集 ";

// A command line that deletes an uninstall entry of the test prefix, as an
// uninstaller would.
std::wstring DeleteEntryCommand(const std::wstring& key) {
  return L"\"" + SystemFile(L"reg.exe") + L"\" delete \"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" +
         key + L"\" /f";
}

// alpha: uninstall only (with a size); beta: modify and uninstall; gamma:
// an uninstaller that removes it; delta: one that fails and leaves it.
void Seed(TRegistryFixture& reg) {
  auto app = [&](const wchar_t* key, const std::wstring& name, const wchar_t* version, std::vector<TRegValue> extra) {
    std::vector<TRegValue> v = {Sz(L"DisplayName", Prefix + name), Sz(L"DisplayVersion", version),
                                Sz(L"Publisher", L"duza 検査")};
    v.insert(v.end(), extra.begin(), extra.end());
    reg.Uninstall(HKEY_LOCAL_MACHINE, 0, key, v);
  };
  app(L"duzaEditA", L"alpha", L"1.0", {Sz(L"UninstallString", L"C:\\x\\uninst.exe"), Dw(L"EstimatedSize", 100)});
  app(L"duzaEditB", L"beta", L"2.0", {Sz(L"UninstallString", L"C:\\x\\uninst.exe"), Sz(L"ModifyPath", L"C:\\x\\setup.exe")});
  app(L"duzaEditG", L"gamma", L"3.0", {Sz(L"UninstallString", DeleteEntryCommand(L"duzaEditG"))});
  app(L"duzaEditD", L"delta", L"4.0", {Sz(L"UninstallString", SystemFile(L"cmd.exe") + L" /c exit 1")});
}

class EditWindow : public MainWindowFixture {
protected:
  EditWindow() : MainWindowFixture(Prefix) {
    Seed(registry);
    OpenWindow();
  }

  int Selected() { return static_cast<int>(SendMessageW(grid, LVM_GETSELECTEDCOUNT, 0, 0)); }

  int Focused() { return static_cast<int>(SendMessageW(grid, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)); }

  // The search field's text and the search button.
  void Search(const std::wstring& text) {
    SetWindowTextW(window->Controls().SearchEdit, text.c_str());
    SendMessageW(main, WM_COMMAND, cid::Search, 0);
    Settle();
  }

  bool ButtonShown(int id) {
    HWND b = GetDlgItem(window->Controls().Band2Panel, id);
    return b && IsWindowVisible(b);
  }
};

}  // namespace

TEST_F(EditWindow, SelectAllAndRemoveEmptyTheListAndTheEditMenuFollows) {
  ClickRow(RowOf(L"beta"));
  SendMessageW(main, WM_COMMAND, cid::SelectAll, 0);
  Settle();
  EXPECT_EQ(Selected(), RowCount(grid));
  SendMessageW(main, WM_COMMAND, cid::RemoveFromList, 0);
  Settle();
  EXPECT_EQ(RowCount(grid), 0);
  EXPECT_EQ(StatusText(status), L"見つかりません。");
  // Nothing left to select or remove: the Edit menu shows them disabled.
  SendMessageW(main, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(GetMenu(main), 1)), 1);
  EXPECT_TRUE(MenuEntryState(main, 1, cid::SelectAll) & MF_GRAYED);
  EXPECT_TRUE(MenuEntryState(main, 1, cid::RemoveFromList) & MF_GRAYED);
  EXPECT_FALSE(MenuEntryState(main, 1, cid::AddFromFile) & MF_GRAYED);
}

TEST_F(EditWindow, TheFocusedRowShowsItsUninstallButtons) {
  ClickRow(RowOf(L"alpha"));
  EXPECT_TRUE(ButtonShown(cid::RunUninstall));
  EXPECT_FALSE(ButtonShown(cid::RunModify) || ButtonShown(cid::RunModifyOrUninstall));
  ClickRow(RowOf(L"beta"));
  EXPECT_TRUE(ButtonShown(cid::RunModify) && ButtonShown(cid::RunUninstall));
  EXPECT_FALSE(ButtonShown(cid::RunModifyOrUninstall));
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  EXPECT_TRUE(capture::SaveWindowPng(main, ExeDir() + L"edit-uninstall-buttons-capture.png"));
}

TEST_F(EditWindow, UninstallingRemovesTheRowOnlyWhenTheApplicationLeft) {
  const int rows = RowCount(grid);
  ClickRow(RowOf(L"delta"));  // its uninstaller fails: the row stays
  SendMessageW(GetDlgItem(window->Controls().Band2Panel, cid::RunUninstall), BM_CLICK, 0, 0);
  Settle();
  EXPECT_EQ(RowCount(grid), rows);
  EXPECT_GE(RowOf(L"delta"), 0);

  ClickRow(RowOf(L"gamma"));
  SendMessageW(GetDlgItem(window->Controls().Band2Panel, cid::RunUninstall), BM_CLICK, 0, 0);
  Settle();
  EXPECT_EQ(RowOf(L"gamma"), -1);
  EXPECT_EQ(RowCount(grid), rows - 1);
  EXPECT_EQ(StatusText(status), FoundStatus(rows - 1));
  EXPECT_TRUE(ButtonEnabled(window->Controls().ToolBar, cid::Refresh));  // ready again
}

namespace {

// A drop as the shell makes it: DROPFILES and the wide names after it.
HDROP MakeDrop(const std::vector<std::wstring>& names) {
  size_t chars = 1;
  for (const auto& n : names) chars += n.size() + 1;
  HGLOBAL mem = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(mem));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  auto* p = reinterpret_cast<wchar_t*>(drop + 1);
  for (const auto& n : names) {
    std::copy(n.begin(), n.end(), p);
    p += n.size() + 1;
  }
  GlobalUnlock(mem);
  return static_cast<HDROP>(mem);
}

}  // namespace

TEST_F(EditWindow, DroppedFilesAddRowsAndSelectThem) {
  const int rows = RowCount(grid);
  const std::wstring exe = ExeDir() + L"duza.exe", windows = L"C:\\windows", msiexec = SystemFile(L"msiexec.exe");
  PostMessageW(main, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({exe, windows, L"C:\\nowhere\\gone.exe", msiexec})), 0);
  Settle();
  ASSERT_EQ(RowCount(grid), rows + 3);
  EXPECT_EQ(Selected(), 3);
  EXPECT_EQ(StatusText(status), FoundStatus(rows + 3));
  TFileVersionInfo own(U(exe.c_str()));
  std::vector<std::wstring> added;
  for (int i = rows; i < rows + 3; ++i) added.push_back(CellText(grid, i, 0));
  EXPECT_EQ(added[0], Wide(own.FileDescription()));
  EXPECT_EQ(CellText(grid, rows, 1), Wide(FromUtf8(DUZA_VERSION_TEXT)));
  EXPECT_EQ(CellText(grid, rows, 2), L"duza");
  EXPECT_EQ(CellText(grid, rows, 3), L"～");
  EXPECT_EQ(added[1], windows);
  EXPECT_EQ(CellText(grid, rows + 1, 1), L"");

  // Dropped again, nothing is added; every one of them ends selected.
  ClickRow(0);
  PostMessageW(main, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({exe, windows, msiexec})), 0);
  Settle();
  EXPECT_EQ(RowCount(grid), rows + 3);
  EXPECT_EQ(Selected(), 3);
  EXPECT_FALSE(SendMessageW(grid, LVM_GETITEMSTATE, 0, LVIS_SELECTED));
}

// Save, edit, compare: the saved rows come back in the saved order, the one
// that is no longer installed marked and crossed out.
TEST_F(EditWindow, ComparingWithASavedListRestoresItsOrder) {
  TListStore& list = window->Core().List;
  const std::wstring file = ExeDir() + L"edit-compare.csv";
  WriteFileReplacing(U(file.c_str()), CsvFileBytes(list, false));
  const std::vector<std::wstring> saved = Names();

  // The gamma entry goes; the list is made again, then reordered and cut.
  HKEY key = nullptr;
  RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0, KEY_ALL_ACCESS, &key);
  RegDeleteKeyW(key, L"duzaEditG");
  RegCloseKey(key);
  SendMessageW(main, WM_COMMAND, cid::Refresh, 0);
  Settle();
  ASSERT_EQ(RowOf(L"gamma"), -1);
  ClickRow(RowOf(L"alpha"));
  SendMessageW(main, WM_COMMAND, cid::RemoveFromList, 0);
  ClickRow(RowCount(grid) - 1);
  for (int i = 0; i < 3; ++i) SendMessageW(main, WM_COMMAND, cid::MoveUp, 0);

  window->Editor()->CompareWith(U(file.c_str()));
  Settle();
  EXPECT_EQ(Names(), saved);
  const int gamma = RowOf(L"gamma"), alpha = RowOf(L"alpha");
  ASSERT_GE(gamma, 0);
  EXPECT_EQ(CellText(grid, gamma, 3), L"―");  // no program reference in the saved columns
  EXPECT_EQ(CellText(grid, alpha, 3), L"―");
  EXPECT_EQ(list.SmallImages[list.Items[gamma].ImageIndex], MissingProgramPicture());
  EXPECT_EQ(StatusText(status), FoundStatus(static_cast<int>(saved.size())));
  EXPECT_TRUE(ButtonEnabled(window->Controls().ToolBar, cid::Refresh));
  ClickRow(gamma);
  EXPECT_FALSE(ButtonShown(cid::RunUninstall) || ButtonShown(cid::RunModify) || ButtonShown(cid::RunModifyOrUninstall));
  DeleteFileW(file.c_str());
}

// Names a spreadsheet would run as formulas are saved with the text prefix
// and compare equal to the window they came from: no row is added.
TEST_F(EditWindow, ASavedListWithFormulaNamesComparesEqual) {
  registry.Uninstall(HKEY_LOCAL_MACHINE, 0, L"duzaEditF1",
                     {Sz(L"DisplayName", L"=HYPERLINK(\"x\") duza"), Sz(L"UninstallString", L"C:\\x\\u.exe")});
  registry.Uninstall(HKEY_LOCAL_MACHINE, 0, L"duzaEditF2",
                     {Sz(L"DisplayName", L"-duza, minus"), Sz(L"UninstallString", L"C:\\x\\u.exe")});
  SendMessageW(main, WM_COMMAND, cid::Refresh, 0);
  Settle();
  TListStore& list = window->Core().List;
  const std::wstring file = ExeDir() + L"edit-formula.csv";
  const std::string bytes = CsvFileBytes(list, false);
  EXPECT_NE(bytes.find("'=HYPERLINK(\"\"x\"\") duza"), std::string::npos);
  EXPECT_NE(bytes.find("\"'-duza, minus\""), std::string::npos);
  WriteFileReplacing(U(file.c_str()), bytes);
  const std::vector<std::wstring> saved = Names();

  window->Editor()->CompareWith(U(file.c_str()));
  Settle();
  EXPECT_EQ(Names(), saved);
  EXPECT_EQ(StatusText(status), FoundStatus(static_cast<int>(saved.size())));
  DeleteFileW(file.c_str());
}

TEST_F(EditWindow, AFileThatCannotBeReadIsReportedAndTheWindowIsReadyAgain) {
  const int rows = RowCount(grid);
  EXPECT_THROW(window->Editor()->CompareWith(u"C:\\nowhere\\list.csv"), Exception);
  Settle();
  EXPECT_TRUE(ButtonEnabled(window->Controls().ToolBar, cid::Refresh));
  EXPECT_EQ(RowCount(grid), rows);
  EXPECT_EQ(StatusText(status), FoundStatus(rows));
}

// Alpha (uninstall only) has the focus; a search shows beta alone and the
// user focuses it; the search ends: alpha has the focus again, and the
// buttons are alpha's, not beta's. A search that hides every row hides them.
TEST_F(EditWindow, EndingASearchShowsTheButtonsOfTheRowFocusedThen) {
  ClickRow(RowOf(L"alpha"));
  ASSERT_TRUE(ButtonShown(cid::RunUninstall));
  Search(L"beta");
  ASSERT_EQ(RowCount(grid), 1);
  ClickRow(0);
  EXPECT_TRUE(ButtonShown(cid::RunModify) && ButtonShown(cid::RunUninstall));
  Search(L"");  // the button again: the filter ends
  EXPECT_EQ(Focused(), RowOf(L"alpha"));
  EXPECT_TRUE(ButtonShown(cid::RunUninstall));
  EXPECT_FALSE(ButtonShown(cid::RunModify) || ButtonShown(cid::RunModifyOrUninstall));
  Search(L"no such program");
  EXPECT_EQ(RowCount(grid), 0);
  EXPECT_FALSE(ButtonShown(cid::RunUninstall) || ButtonShown(cid::RunModify) || ButtonShown(cid::RunModifyOrUninstall));
}

// The entry was updated after the listing (its version is no longer the
// row's): 削除 finds nothing to start, says so, and the row stays.
TEST_F(EditWindow, AnEntryChangedSinceTheListingIsReportedAndItsRowStays) {
  const int rows = RowCount(grid);
  registry.Uninstall(HKEY_LOCAL_MACHINE, 0, L"duzaEditA", {Sz(L"DisplayVersion", L"1.1")});
  ClickRow(RowOf(L"alpha"));
  SendMessageW(GetDlgItem(window->Controls().Band2Panel, cid::RunUninstall), BM_CLICK, 0, 0);
  Settle();
  EXPECT_GE(RowOf(L"alpha"), 0);
  EXPECT_EQ(RowCount(grid), rows);
  EXPECT_EQ(StatusText(status), FoundStatus(rows));
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_NE(platform.Messages[0].find(u"が見つかりません。"), std::u16string::npos) << ToUtf8(platform.Messages[0]);
}

namespace {

// Where an edit's text may be found: the row it was opened on, in the
// place of the column it was opened in.
void ExpectTextOnlyInItsPlace(const TListStore& list, const std::u16string& text, const std::u16string& key,
                              const std::u16string& column, const char* after) {
  const std::optional<TColumnId> id = ColumnIdOf(column);
  for (const auto& item : list.Items) {
    const bool own = item.Values->Key == key;
    for (size_t c = 0; c < ColumnCount; ++c)
      if (item.Values->ByColumn[c] == text)
        EXPECT_TRUE(own && id && static_cast<size_t>(*id) == c) << after << ": value " << c << " of "
                                                                << ToUtf8(item.Caption());
  }
}

}  // namespace

// An in-place edit left open (no Enter) while a command changes the rows
// under it: its text reaches the row it was opened on or nothing, never the
// row that stands at its index afterwards, when the user next clicks the
// grid.
TEST_F(EditWindow, AnEditLeftOpenNeverLandsInAnotherRow) {
  const std::wstring file = ExeDir() + L"edit-open-compare.csv";
  WriteFileReplacing(U(file.c_str()), CsvFileBytes(window->Core().List, false));  // alpha, beta, delta, gamma
  struct Case {
    const char* command;
    int column;  // the focused cell's column: 0 the name, 4 the size
    std::function<void()> run;
  } cases[] = {
      {"refresh", 0, [&] { SendMessageW(main, WM_COMMAND, cid::Refresh, 0); }},
      {"search", 0, [&] { Search(L"ta"); }},
      {"remove", 0, [&] { SendMessageW(main, WM_COMMAND, cid::RemoveFromList, 0); }},
      {"move up", 0, [&] { SendMessageW(main, WM_COMMAND, cid::MoveUp, 0); }},
      {"move down", 0, [&] { SendMessageW(main, WM_COMMAND, cid::MoveDown, 0); }},
      {"layout", 4, [&] { SendMessageW(main, WM_COMMAND, cid::SimpleView, 0); }},
      {"header click", 0, [&] { ClickHeader(grid, 0); }},
      {"compare", 0, [&] { window->Editor()->CompareWith(U(file.c_str())); }},
      {"drop", 0, [&] {
         const std::wstring exe = ExeDir() + L"duza.exe";
         PostMessageW(main, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({exe})), 0);
       }},
  };
  for (const auto& c : cases) {
    window = std::make_unique<TMainWindow>(SystemListingSources(), false);
    main = window->Handle();
    grid = window->Controls().Grid;
    Settle();
    ClickHeader(grid, 0);  // descending: gamma, delta, beta, alpha
    ClickRow(RowOf(L"delta"));
    for (int i = 0; i < c.column; ++i) SendMessageW(grid, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(main, WM_COMMAND, cid::Rename, 0);
    HWND edit = GetFocus();
    ASSERT_NE(edit, grid) << c.command;
    const std::u16string column = window->Core().List.Columns[c.column].Caption;
    SetWindowTextW(edit, L"Bar");
    c.run();
    Settle();
    SetFocus(grid);  // the user clicks the grid
    Settle();
    ExpectTextOnlyInItsPlace(window->Core().List, u"Bar", U((Prefix + L"delta\t4.0").c_str()), column, c.command);
    window.reset();
    Settle();
  }
  DeleteFileW(file.c_str());
}

namespace {

// A window the stand-in uninstaller sends its message to; the test looks at
// the main window when it comes.
struct MessageTarget {
  std::function<void()> OnMessage;
  HWND hwnd = nullptr;
  MessageTarget() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"DuzaTestRoutineTarget";
    RegisterClassW(&wc);
    hwnd = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~MessageTarget() { DestroyWindow(hwnd); }
  static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<MessageTarget*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (m == WM_APP && self && self->OnMessage) self->OnMessage();
    return DefWindowProcW(h, m, w, l);
  }
};

}  // namespace

// While an application's routine runs, the window answers and says which
// routine runs; its commands wait, and a close comes once the routine has
// ended. The stand-in uninstaller sends a message while it runs.
TEST_F(EditWindow, WhileARoutineRunsTheWindowAnswersAndClosesAfterIt) {
  MessageTarget target;
  wchar_t handle[20] = {};
  swprintf(handle, 20, L"%lx", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(target.hwnd)));
  const std::wstring log = ExeDir() + L"edit-start-log.txt";
  DeleteFileW(log.c_str());
  SetEnvironmentVariableW(L"DUZA_START_LOG", log.c_str());
  registry.Uninstall(HKEY_LOCAL_MACHINE, 0, L"duzaEditW",
                     {Sz(L"DisplayName", Prefix + L"waits"), Sz(L"DisplayVersion", L"5.0"),
                      Sz(L"UninstallString", L"\"" + ExeDir() + L"record_start.exe\" /send " + handle)});
  SendMessageW(main, WM_COMMAND, cid::Refresh, 0);
  Settle();
  ClickRow(RowOf(L"waits"));
  bool seen = false;
  target.OnMessage = [&] {
    seen = true;
    EXPECT_EQ(StatusText(status), L"「" + Prefix + L"waits」の削除を実行しています。お待ちください...");
    EXPECT_FALSE(ButtonEnabled(window->Controls().ToolBar, cid::Refresh));
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    capture::SaveWindowPng(main, ExeDir() + L"edit-routine-running-capture.png");
    SendMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(main));
  };
  SendMessageW(GetDlgItem(window->Controls().Band2Panel, cid::RunUninstall), BM_CLICK, 0, 0);
  Settle();
  SetEnvironmentVariableW(L"DUZA_START_LOG", nullptr);
  EXPECT_TRUE(seen);
  const std::string logged = ReadFileBytes(U(log.c_str())).value_or("");
  EXPECT_NE(logged.find("\tanswered"), std::string::npos) << logged;
  EXPECT_FALSE(IsWindow(main));
  DeleteFileW(log.c_str());
}
