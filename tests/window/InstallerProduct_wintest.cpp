// A real Windows Installer product in the test prefix: the package that
// wixl built from InstallerProduct.wxs (one program with a version resource,
// an advertised Start-menu shortcut), installed with msiexec, listed, added
// from its shortcut and removed with the row's uninstall button, once
// failing and kept.
#include "window/MainWindow_win.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include "base/Files.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "inventory/InstalledApps.h"
#include "inventory/Shortcuts_win.h"
#include "tests/support/Capture_win.h"
#include "tests/support/MainWindowFixture_win.h"
#include "tests/support/WindowTest_win.h"
#include "Version.h"
#include "window/CommandTable.h"

using namespace wintest;

namespace {

const std::wstring ProductCode = L"{6D7A1E2B-3C4D-4E5F-8A9B-0C1D2E3F4A5B}";
const std::wstring ProductName = L"duza Test Product";
const std::wstring ShortcutName = L"duza Test";

// The package the build made from InstallerProduct.wxs.
std::wstring Package() { return ExeDir() + L"installer-product\\duza-test.msi"; }

DWORD RunProgram(const std::wstring& commandLine) {
  std::wstring cmd = commandLine;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 0xFFFFFFFF;
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return code;
}

bool UninstallEntryExists() {
  HKEY key = nullptr;
  const std::wstring path = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + ProductCode;
  bool found = false;
  for (REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY})
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | view, &key) == ERROR_SUCCESS) {
      found = true;
      RegCloseKey(key);
    }
  return found;
}

std::wstring FindShortcut() {
  for (int folder : {CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS}) {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, folder, nullptr, 0, path);
    std::wstring lnk = std::wstring(path) + L"\\" + ShortcutName + L".lnk";
    if (GetFileAttributesW(lnk.c_str()) != INVALID_FILE_ATTRIBUTES) return lnk;
  }
  return L"";
}

// Presses OK in the dialogs other processes show (the failing uninstaller's
// message), as a user does, for as long as it lives.
class OtherProcessDialogs {
public:
  OtherProcessDialogs() : thread_(CreateThread(nullptr, 0, Run, this, 0, nullptr)) {}
  ~OtherProcessDialogs() {
    stop_ = true;
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }

private:
  static BOOL CALLBACK PressOk(HWND h, LPARAM) {
    wchar_t cls[16] = {};
    GetClassNameW(h, cls, 16);
    DWORD process = 0;
    GetWindowThreadProcessId(h, &process);
    if (process != GetCurrentProcessId() && lstrcmpW(cls, L"#32770") == 0 && IsWindowVisible(h))
      PostMessageW(h, WM_COMMAND, IDOK, 0);
    return TRUE;
  }
  static DWORD WINAPI Run(void* self) {
    while (!static_cast<OtherProcessDialogs*>(self)->stop_) {
      EnumWindows(PressOk, 0);
      Sleep(200);
    }
    return 0;
  }
  volatile bool stop_ = false;
  HANDLE thread_;
};

// The product has no name prefix of its own: its rows are found by their
// whole names.
class InstallerProduct : public MainWindowFixture {
protected:
  void SetUp() override {
    ASSERT_NE(GetFileAttributesW(Package().c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_EQ(RunProgram(L"\"" + SystemFile(L"msiexec.exe") + L"\" /i \"" + Package() + L"\" /qn"), 0u);
    ASSERT_TRUE(UninstallEntryExists());
  }
  void TearDown() override {
    window.reset();
    if (UninstallEntryExists()) RunProgram(L"\"" + SystemFile(L"msiexec.exe") + L"\" /x " + ProductCode + L" /qn");
  }
};

}  // namespace

TEST_F(InstallerProduct, ListedAddedFromItsShortcutAndUninstalledByItsButton) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::wstring lnk = FindShortcut();
  ASSERT_FALSE(lnk.empty());
  const std::u16string target = ResolveShortcut(U(lnk.c_str())).Path;
  EXPECT_TRUE(EndsWithText(target, u"\\DuzaTest\\duza.exe")) << ToUtf8(target);
  EXPECT_TRUE(FileExists(target));

  OpenWindow();
  Settle();
  const int product = RowOf(ProductName);
  ASSERT_GE(product, 0);
  EXPECT_EQ(CellText(grid, product, 1), L"1.2.3");
  EXPECT_TRUE(TInstalledApps::IsInstalled(U((ProductName + L"\t1.2.3").c_str())));

  // Adding the shortcut: a row named after it, with the program's version
  // and company.
  const int rows = RowCount(grid);
  window->Editor()->AddDropped({U(lnk.c_str())});
  Settle();
  ASSERT_EQ(RowCount(grid), rows + 1);
  const int added = RowOf(ShortcutName);
  ASSERT_GE(added, 0);
  EXPECT_EQ(CellText(grid, added, 1), Wide(FromUtf8(DUZA_VERSION_TEXT)));
  EXPECT_EQ(CellText(grid, added, 2), L"duza");

  // The product's row offers its routines; 削除 removes it.
  ClickRow(RowOf(ProductName));
  HWND uninstall = GetDlgItem(window->Controls().Band2Panel, cid::RunUninstall);
  ASSERT_TRUE(uninstall && IsWindowVisible(uninstall));
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  capture::SaveWindowPng(main, ExeDir() + L"installer-product-capture.png");

  // An uninstall that fails keeps the product and its row.
  SetEnvironmentVariableW(L"DUZA_TEST_KEEP", L"1");
  {
    OtherProcessDialogs answered;
    SendMessageW(uninstall, BM_CLICK, 0, 0);
    Settle();
  }
  SetEnvironmentVariableW(L"DUZA_TEST_KEEP", nullptr);
  EXPECT_TRUE(UninstallEntryExists());
  EXPECT_TRUE(TInstalledApps::IsInstalled(U((ProductName + L"\t1.2.3").c_str())));
  EXPECT_GE(RowOf(ProductName), 0);
  EXPECT_EQ(RowCount(grid), rows + 1);

  ClickRow(RowOf(ProductName));
  ASSERT_TRUE(IsWindowVisible(uninstall));
  SendMessageW(uninstall, BM_CLICK, 0, 0);
  Settle();
  EXPECT_FALSE(UninstallEntryExists());
  EXPECT_FALSE(TInstalledApps::IsInstalled(U((ProductName + L"\t1.2.3").c_str())));
  EXPECT_EQ(RowOf(ProductName), -1);
  EXPECT_EQ(RowCount(grid), rows);
  window.reset();
  CoUninitialize();
}
