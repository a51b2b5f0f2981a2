// A real Windows Installer product in the test prefix: a package made here
// through the installer's own database functions (one program with a
// version resource, an advertised Start-menu shortcut), installed with
// msiexec, listed, added from its shortcut and removed with the row's
// uninstall button.
#include "window/MainWindow_win.h"

#include <gtest/gtest.h>
#include <msi.h>
#include <msiquery.h>
#include <shlobj.h>

#include "base/Files.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "inventory/InstalledApps.h"
#include "inventory/Shortcuts_win.h"
#include "Version.h"
#include "tests/window/Capture_win.h"
#include "tests/window/WindowTest_win.h"
#include "window/CommandTable.h"

using namespace wintest;

namespace {

const std::wstring ProductCode = L"{6D7A1E2B-3C4D-4E5F-8A9B-0C1D2E3F4A5B}";
const std::wstring ProductName = L"duza Test Product";
const std::wstring ShortcutName = L"duza Test";

std::wstring Folder() { return ExeDir() + L"installer-product\\"; }

// One table in the installer's text form: column names, column types, the
// table name with its key columns, then the rows.
void WriteTable(const std::wstring& name, const std::string& text) {
  WriteFileReplacing(U((Folder() + name + L".idt").c_str()), text);
}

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

std::wstring SystemFile(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  GetSystemDirectoryW(path, MAX_PATH);
  return std::wstring(path) + L"\\" + name;
}

// The package: duza.exe (its version resource names the company
// "duza" and the program's version) under Program Files, and an advertised shortcut to it in the
// Start menu; uncompressed, the program beside the package.
std::wstring BuildPackage() {
  CreateDirectoryW(Folder().c_str(), nullptr);
  const std::wstring exe = Folder() + L"duza.exe";
  CopyFileW((ExeDir() + L"duza.exe").c_str(), exe.c_str(), FALSE);
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  GetFileAttributesExW(exe.c_str(), GetFileExInfoStandard, &attributes);
  const std::string code = ToUtf8(U(ProductCode.c_str()));
  WriteTable(L"Property",
             "Property\tValue\r\ns72\tl0\r\nProperty\tProperty\r\n"
             "ProductCode\t" + code + "\r\nProductName\tduza Test Product\r\nProductVersion\t1.2.3\r\n"
             "Manufacturer\tduza\r\nProductLanguage\t1033\r\nALLUSERS\t1\r\n"
             "UpgradeCode\t{0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9}\r\n");
  WriteTable(L"Directory",
             "Directory\tDirectory_Parent\tDefaultDir\r\ns72\tS72\tl255\r\nDirectory\tDirectory\r\n"
             "TARGETDIR\t\tSourceDir\r\nProgramFilesFolder\tTARGETDIR\t.\r\n"
             "INSTALLDIR\tProgramFilesFolder\tDuzaTest:.\r\nProgramMenuFolder\tTARGETDIR\t.\r\n");
  WriteTable(L"Component",
             "Component\tComponentId\tDirectory_\tAttributes\tCondition\tKeyPath\r\n"
             "s72\tS38\ts72\ti2\tS255\tS72\r\nComponent\tComponent\r\n"
             "Program\t{1F2E3D4C-5B6A-4978-8695-A4B3C2D1E0F9}\tINSTALLDIR\t0\t\tProgramFile\r\n");
  WriteTable(L"Feature",
             "Feature\tFeature_Parent\tTitle\tDescription\tDisplay\tLevel\tDirectory_\tAttributes\r\n"
             "s38\tS38\tL64\tL255\tI2\ti2\tS72\ti2\r\nFeature\tFeature\r\n"
             "Main\t\tduza\t\t1\t1\tINSTALLDIR\t0\r\n");
  WriteTable(L"FeatureComponents",
             "Feature_\tComponent_\r\ns38\ts72\r\nFeatureComponents\tFeature_\tComponent_\r\nMain\tProgram\r\n");
  WriteTable(L"File",
             "File\tComponent_\tFileName\tFileSize\tVersion\tLanguage\tAttributes\tSequence\r\n"
             "s72\ts72\tl255\ti4\tS72\tS20\tI2\ti2\r\nFile\tFile\r\n"
             "ProgramFile\tProgram\tduza.exe\t" + std::to_string(attributes.nFileSizeLow) + "\t1.0.0.0\t\t\t1\r\n");
  WriteTable(L"Media",
             "DiskId\tLastSequence\tDiskPrompt\tCabinet\tVolumeLabel\tSource\r\n"
             "i2\ti2\tL64\tS255\tS32\tS72\r\nMedia\tDiskId\r\n1\t1\t\t\t\t\r\n");
  WriteTable(L"Shortcut",
             "Shortcut\tDirectory_\tName\tComponent_\tTarget\tArguments\tDescription\tHotkey\tIcon_\tIconIndex\tShowCmd\tWkDir\r\n"
             "s72\ts72\tl128\ts72\ts72\tS255\tL255\tI2\tS72\tI2\tI2\tS72\r\nShortcut\tShortcut\r\n"
             "Start\tProgramMenuFolder\tduzatest|duza Test\tProgram\tMain\t\t\t\t\t\t\tINSTALLDIR\r\n");
  std::string sequence = "Action\tCondition\tSequence\r\ns72\tS255\tI2\r\nInstallExecuteSequence\tAction\r\n";
  int n = 1000;
  for (const char* action : {"CostInitialize", "FileCost", "CostFinalize", "InstallValidate", "InstallInitialize",
                             "ProcessComponents", "UnpublishFeatures", "RemoveShortcuts", "RemoveFiles", "InstallFiles",
                             "CreateShortcuts", "RegisterUser", "RegisterProduct", "PublishFeatures", "PublishProduct",
                             "InstallFinalize"})
    sequence += std::string(action) + "\t\t" + std::to_string(n += 100) + "\r\n";
  WriteTable(L"InstallExecuteSequence", sequence);

  const std::wstring package = Folder() + L"duza-test.msi";
  DeleteFileW(package.c_str());
  MSIHANDLE db = 0;
  EXPECT_EQ(MsiOpenDatabaseW(package.c_str(), MSIDBOPEN_CREATE, &db), 0u);
  for (const wchar_t* table : {L"Property", L"Directory", L"Component", L"Feature", L"FeatureComponents", L"File",
                               L"Media", L"Shortcut", L"InstallExecuteSequence"})
    EXPECT_EQ(MsiDatabaseImportW(db, Folder().c_str(), (std::wstring(table) + L".idt").c_str()), 0u) << table;
  MSIHANDLE info = 0;
  MsiGetSummaryInformationW(db, nullptr, 10, &info);
  MsiSummaryInfoSetPropertyW(info, 2, VT_LPSTR, 0, nullptr, L"Installation Database");
  MsiSummaryInfoSetPropertyW(info, 7, VT_LPSTR, 0, nullptr, L"Intel;1033");
  MsiSummaryInfoSetPropertyW(info, 9, VT_LPSTR, 0, nullptr, L"{9E8D7C6B-5A49-4382-9170-6F5E4D3C2B1A}");
  MsiSummaryInfoSetPropertyW(info, 14, VT_I4, 200, nullptr, nullptr);
  MsiSummaryInfoSetPropertyW(info, 15, VT_I4, 0, nullptr, nullptr);  // long names, uncompressed
  MsiSummaryInfoPersist(info);
  MsiCloseHandle(info);
  EXPECT_EQ(MsiDatabaseCommit(db), 0u);
  MsiCloseHandle(db);
  return package;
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

class InstallerProduct : public testing::Test {
protected:
  void SetUp() override {
    UseProgramResources();
    ReleaseSettingsFile();
    const std::wstring package = BuildPackage();
    ASSERT_EQ(RunProgram(L"\"" + SystemFile(L"msiexec.exe") + L"\" /i \"" + package + L"\" /qn"), 0u);
    ASSERT_TRUE(UninstallEntryExists());
  }
  void TearDown() override {
    window.reset();
    if (UninstallEntryExists()) RunProgram(L"\"" + SystemFile(L"msiexec.exe") + L"\" /x " + ProductCode + L" /qn");
  }

  int RowOf(HWND grid, const std::wstring& name) {
    for (int i = 0; i < RowCount(grid); ++i)
      if (CellText(grid, i, 0) == name) return i;
    return -1;
  }

  void Settle() {
    for (int i = 0; i < 5; ++i) {
      Pump();
      Sleep(20);
    }
  }

  QuietPlatform platform;
  std::unique_ptr<TMainWindow> window;
};

}  // namespace

TEST_F(InstallerProduct, ListedAddedFromItsShortcutAndUninstalledByItsButton) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::wstring lnk = FindShortcut();
  ASSERT_FALSE(lnk.empty());
  const std::u16string target = ResolveShortcut(U(lnk.c_str())).Path;
  EXPECT_TRUE(EndsWithText(target, u"\\DuzaTest\\duza.exe")) << ToUtf8(target);
  EXPECT_TRUE(FileExists(target));

  window = std::make_unique<TMainWindow>(SystemListingSources(), false);
  HWND main = window->Handle(), grid = window->Controls().Grid;
  Settle();
  const int product = RowOf(grid, ProductName);
  ASSERT_GE(product, 0);
  EXPECT_EQ(CellText(grid, product, 1), L"1.2.3");
  EXPECT_TRUE(TInstalledApps::IsInstalled(U((ProductName + L"\t1.2.3").c_str())));

  // Adding the shortcut: a row named after it, with the program's version
  // and company.
  const int rows = RowCount(grid);
  window->Editor()->AddDropped({U(lnk.c_str())});
  Settle();
  ASSERT_EQ(RowCount(grid), rows + 1);
  const int added = RowOf(grid, ShortcutName);
  ASSERT_GE(added, 0);
  EXPECT_EQ(CellText(grid, added, 1), Wide(FromUtf8(DUZA_VERSION_TEXT)));
  EXPECT_EQ(CellText(grid, added, 2), L"duza");

  // The product's row offers its routines; 削除 removes it.
  LVITEMW none{};
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(grid, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  LVITEMW item{};
  item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(grid, LVM_SETITEMSTATE, RowOf(grid, ProductName), reinterpret_cast<LPARAM>(&item));
  Settle();
  HWND uninstall = GetDlgItem(window->Controls().Band2Panel, cid::RunUninstall);
  ASSERT_TRUE(uninstall && IsWindowVisible(uninstall));
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  capture::SaveWindowPng(main, ExeDir() + L"installer-product-capture.png");
  SendMessageW(uninstall, BM_CLICK, 0, 0);
  Settle();
  EXPECT_FALSE(UninstallEntryExists());
  EXPECT_FALSE(TInstalledApps::IsInstalled(U((ProductName + L"\t1.2.3").c_str())));
  EXPECT_EQ(RowOf(grid, ProductName), -1);
  EXPECT_EQ(RowCount(grid), rows);
  window.reset();
  CoUninitialize();
}
