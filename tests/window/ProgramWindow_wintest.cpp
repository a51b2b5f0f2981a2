// duza.exe started without arguments: the window opens and lists, and
// closing it ends the process with exit code 0.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/RegistryFixture_win.h"
#include "tests/support/WindowTest_win.h"
#include "window/CommandTable.h"

namespace {

struct Search {
  const wchar_t* cls;
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND h, LPARAM p) {
  auto* s = reinterpret_cast<Search*>(p);
  wchar_t cls[64] = {};
  GetClassNameW(h, cls, 64);
  if (lstrcmpiW(cls, s->cls) == 0) s->found.push_back(h);
  return TRUE;
}

// The windows of one class among a window's descendants (also those of
// another process).
std::vector<HWND> Children(HWND parent, const wchar_t* className) {
  Search search{className, {}};
  EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

template <typename Check>
bool WaitFor(Check check, int ms = 60000) {
  for (int waited = 0; waited < ms; waited += 100) {
    if (check()) return true;
    Sleep(100);
  }
  return false;
}

}  // namespace

TEST(ProgramWindow, OpensListsAndEndsWithExitCodeZeroWhenClosed) {
  TRegistryFixture registry;
  for (const wchar_t* name : {L"duza 起動テスト 1", L"duza 起動テスト 2"})
    registry.Uninstall(HKEY_LOCAL_MACHINE, 0, name, {Sz(L"DisplayName", name), Sz(L"UninstallString", L"x.exe")});
  const int expected = 2;  // the two entries above: the test prefix holds no others

  std::wstring exe = wintest::ExeDir() + L"duza.exe";
  std::wstring command = L"\"" + exe + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
      << GetLastError();
  // The window, its grid and its toolbar, once construction has made them.
  HWND main = nullptr, grid = nullptr, toolbar = nullptr;
  EXPECT_TRUE(WaitFor([&] {
    main = FindWindowW(L"DuzaMainWindow", L"duza");
    if (!main) return false;
    auto grids = Children(main, WC_LISTVIEWW);
    grid = grids.empty() ? nullptr : grids[0];
    for (HWND bar : Children(main, TOOLBARCLASSNAMEW))
      if (SendMessageW(bar, TB_GETSTATE, cid::Refresh, 0) != -1) toolbar = bar;
    return grid && toolbar;
  }));
  if (!grid || !toolbar) TerminateProcess(pi.hProcess, 1);
  ASSERT_TRUE(grid && toolbar);
  // Ready again after the first listing: the refresh button is enabled.
  EXPECT_TRUE(WaitFor([&] {
    return (SendMessageW(toolbar, TB_GETSTATE, cid::Refresh, 0) & TBSTATE_ENABLED) &&
           SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0) == expected;
  }));
  EXPECT_EQ(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0), expected);

  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(pi.hProcess, &code);
  EXPECT_EQ(code, 0u);
  if (code == STILL_ACTIVE) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
}
