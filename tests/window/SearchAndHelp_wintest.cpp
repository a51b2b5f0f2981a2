// The search bar, the about box and the control-panel command of the main
// window in this process, over the real collectors and a few uninstall
// entries of the test prefix; typed into and clicked as a user does.
#include <gtest/gtest.h>

#include <cstdio>

#include "base/Format.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "inventory/FileVersionInfo_win.h"
#include "tests/support/Capture_win.h"
#include "tests/support/MainWindowFixture_win.h"
#include "tests/support/WindowTest_win.h"
#include "Version.h"
#include "window/CommandTable.h"
#include "window/MainWindow_win.h"

using namespace wintest;

#define DUZA_WIDEN2(text) L##text
#define DUZA_WIDEN(text) DUZA_WIDEN2(text)
#define DUZA_VERSION_WTEXT DUZA_WIDEN(DUZA_VERSION_TEXT)

namespace {

const std::wstring Prefix = L"duza 検索 ";

class SearchAndHelp : public MainWindowFixture {
protected:
  SearchAndHelp() : MainWindowFixture(Prefix) {
    auto app = [&](const wchar_t* key, const std::wstring& name, const wchar_t* publisher, const wchar_t* folder) {
      registry.Uninstall(HKEY_LOCAL_MACHINE, 0, key,
                         {Sz(L"DisplayName", Prefix + name), Sz(L"DisplayVersion", L"1.0"), Sz(L"Publisher", publisher),
                          Sz(L"InstallLocation", folder), Sz(L"UninstallString", L"C:\\x\\uninst.exe")});
    };
    app(L"duzaSearchA", L"Office Suite", L"Microsoft Corporation (duza)", L"C:\\Program Files\\Kontor");
    app(L"duzaSearchB", L"Editor", L"Tiny Tools", L"C:\\Program Files\\Edit");
    OpenWindow();
    edit = window->Controls().SearchEdit;
    searchBar = window->Controls().SearchBar;
  }

  // Typing into the search field: a character for each letter; Enter as
  // its key, which the message loop translates into its character.
  void Type(const std::wstring& text) {
    for (wchar_t c : text) {
      if (c != L'\r') {
        PostMessageW(edit, WM_CHAR, c, 1);
        continue;
      }
      PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
      PostMessageW(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
    }
    Pump([this](MSG& m) { return window->TranslateShortcut(m); });
  }
  bool Pressed() { return SendMessageW(searchBar, TB_ISBUTTONCHECKED, cid::Search, 0) != 0; }
  std::wstring Status() { return StatusText(window->Controls().StatusBar); }
  void Capture(const wchar_t* name) {
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    std::wstring path = ExeDir() + name;
    EXPECT_TRUE(capture::SaveWindowPng(main, path));
    std::printf("capture: %s\n", ToUtf8(U(path.c_str())).c_str());
  }

  HWND edit = nullptr, searchBar = nullptr;
};

}  // namespace

TEST_F(SearchAndHelp, TypingAndEnterNarrowsTheButtonWidensAgain) {
  const auto all = Names();
  ASSERT_GE(all.size(), 2u);
  Type(L"MICROSOFT CORPORATION (DUZA)\r");
  EXPECT_EQ(WindowText(edit), L"MICROSOFT CORPORATION (DUZA)");  // Enter typed nothing into the field
  EXPECT_EQ(Names(), std::vector<std::wstring>{Prefix + L"Office Suite"});
  EXPECT_EQ(Status(), L"1 件見つかりました。");
  EXPECT_TRUE(Pressed());
  EXPECT_FALSE(IsWindowEnabled(edit));
  for (int id : {cid::AllColumnsView, cid::SimpleView, cid::CustomView})
    EXPECT_TRUE(MenuEntryState(main, 2, id) & MF_GRAYED) << id;
  EXPECT_TRUE(MenuEntryState(main, 0, cid::Compare) & MF_GRAYED);
  Capture(L"search-filter-capture.png");

  SendMessageW(searchBar, TB_CHECKBUTTON, cid::Search, FALSE);  // the click releases the check-style button
  Command(cid::Search);
  EXPECT_EQ(Names(), all);
  EXPECT_FALSE(Pressed());
  EXPECT_TRUE(IsWindowEnabled(edit));
  EXPECT_FALSE(MenuEntryState(main, 2, cid::AllColumnsView) & MF_GRAYED);
  EXPECT_EQ(Status(), Wide(FormatThousands(static_cast<long long>(all.size())) + u" 件見つかりました。"));
}

TEST_F(SearchAndHelp, NothingFoundAndTheFolderOnlyWithAllColumns) {
  Type(L"kontor\r");  // the folder is not a column of the standard layout
  EXPECT_EQ(RowCount(grid), 0);
  EXPECT_EQ(Status(), L"見つかりません。");
  EXPECT_TRUE(Pressed());
  Capture(L"search-nothing-capture.png");
  Command(cid::Search);
  Command(cid::AllColumnsView);
  SendMessageW(edit, EM_SETSEL, 0, -1);
  Type(L"kontor\r");
  EXPECT_EQ(Names(), std::vector<std::wstring>{Prefix + L"Office Suite"});
}

TEST_F(SearchAndHelp, EnterInAnEmptyFieldAndARefreshDuringAFilter) {
  const int rows = RowCount(grid);
  Type(L"\r");
  EXPECT_EQ(RowCount(grid), rows);
  EXPECT_FALSE(Pressed());
  Type(L"editor\r");
  ASSERT_EQ(RowCount(grid), 1);
  Command(cid::Refresh);
  EXPECT_EQ(WindowText(edit), L"");
  EXPECT_FALSE(Pressed());
  EXPECT_TRUE(IsWindowEnabled(edit));
  EXPECT_EQ(RowCount(grid), rows);
}

TEST_F(SearchAndHelp, AboutBoxShowsTheProgramsVersionResource) {
  // The version and copyright line come from the project's one version
  // number and copyright constant.
  const TFileVersionInfo own(U((ExeDir() + L"duza.exe").c_str()));
  EXPECT_EQ(own.ProductVersion(), FromUtf8(DUZA_VERSION_TEXT));
  EXPECT_EQ(own.FileVersion(), FromUtf8(DUZA_VERSION_TEXT));
  EXPECT_EQ(own.LegalCopyright(), FromUtf8(DUZA_COPYRIGHT_TEXT));

  Command(cid::About);
  ASSERT_EQ(platform.Messages.size(), 1u);
  // This test program has no version resource of its own: the version and
  // the copyright line stay empty.
  EXPECT_EQ(platform.Messages[0].substr(0, 15), u"duza Version \r\n");
  EXPECT_EQ(Split(platform.Messages[0], u'\n').size(), 9u);  // eight lines, each ended by CR LF
}

namespace {

struct Found {
  DWORD ownProcess;
  HWND window = nullptr;
};

BOOL CALLBACK FindForeignWindow(HWND w, LPARAM p) {
  auto& f = *reinterpret_cast<Found*>(p);
  DWORD process = 0;
  GetWindowThreadProcessId(w, &process);
  if (process == f.ownProcess || !IsWindowVisible(w) || GetWindowTextLengthW(w) == 0) return TRUE;
  f.window = w;
  return FALSE;
}

}  // namespace

TEST_F(SearchAndHelp, ControlPanelOpensOnItsOwnAndTheListStays) {
  Type(L"editor\r");  // a filtered list shows that no listing follows
  ASSERT_EQ(RowCount(grid), 1);
  Found before{GetCurrentProcessId()};
  EnumWindows(FindForeignWindow, reinterpret_cast<LPARAM>(&before));
  Command(cid::ProgramsAndFeatures);
  Found found{GetCurrentProcessId()};
  for (int i = 0; i < 100 && !found.window; ++i) {
    Sleep(100);
    Pump();
    found = Found{GetCurrentProcessId()};
    EnumWindows(FindForeignWindow, reinterpret_cast<LPARAM>(&found));
    if (found.window == before.window) found.window = nullptr;
  }
  ASSERT_TRUE(found.window) << "no control panel window";
  std::printf("control panel window: %s\n", ToUtf8(U(WindowText(found.window).c_str())).c_str());
  Sleep(500);
  Pump();
  EXPECT_EQ(RowCount(grid), 1);
  EXPECT_TRUE(Pressed());
  EXPECT_EQ(Status(), L"1 件見つかりました。");
  DWORD process = 0;
  GetWindowThreadProcessId(found.window, &process);
  if (HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process)) {
    TerminateProcess(h, 0);
    WaitForSingleObject(h, 5000);
    CloseHandle(h);
  }
}

namespace {

BOOL CALLBACK FindOwnHelpWindow(HWND w, LPARAM p) {
  DWORD process = 0;
  GetWindowThreadProcessId(w, &process);
  if (process == GetCurrentProcessId() && IsWindowVisible(w) && WindowText(w).find(L"ヘルプ") != std::wstring::npos) {
    *reinterpret_cast<HWND*>(p) = w;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

TEST_F(SearchAndHelp, HelpOpensTheViewerOnTheHelpFileBesideTheProgram) {
  // The help file named like this program, beside it: the window built now
  // chooses it and enables the help command.
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring own = self;
  own = own.substr(0, own.find_last_of(L'.')) + L".chm";
  ASSERT_TRUE(CopyFileW((ExeDir() + L"duza.chm").c_str(), own.c_str(), FALSE)) << "duza.chm is built beside the tests";
  window.reset();
  window = std::make_unique<TMainWindow>(SystemListingSources(), false);
  main = window->Handle();
  PumpUntilReady(*window);
  EXPECT_FALSE(MenuEntryState(main, 3, cid::HelpContents) & MF_GRAYED);
  EXPECT_EQ(window->Core().HelpFile, U(own.c_str()));
  Command(cid::HelpContents);
  HWND viewer = nullptr;
  for (int i = 0; i < 50 && !viewer; ++i) {
    Sleep(100);
    Pump();
    EnumWindows(FindOwnHelpWindow, reinterpret_cast<LPARAM>(&viewer));
  }
  ASSERT_TRUE(viewer) << "no help viewer window";
  std::printf("help viewer window: %s\n", ToUtf8(U(WindowText(viewer).c_str())).c_str());
  EXPECT_EQ(WindowText(viewer), L"duza " DUZA_VERSION_WTEXT L" ヘルプ");
  RedrawWindow(viewer, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  capture::SaveWindowPng(viewer, ExeDir() + L"help-viewer-capture.png");
  DestroyWindow(viewer);
  Pump();
  window.reset();
  DeleteFileW(own.c_str());
}
