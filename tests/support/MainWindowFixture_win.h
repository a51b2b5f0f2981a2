#pragma once
// The main window in this process over the real collectors and the
// uninstall entries a test writes into the test prefix's registry: opened,
// driven by commands and clicks, and read row by row as a user reads it.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/Settings.h"
#include "base/WinText_win.h"
#include "tests/support/RegistryFixture_win.h"
#include "tests/support/WindowTest_win.h"
#include "window/MainWindow_win.h"

namespace wintest {

inline std::wstring SystemFile(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  GetSystemDirectoryW(path, MAX_PATH);
  return std::wstring(path) + L"\\" + name;
}

// The status text of a list of `rows` rows.
inline std::wstring FoundStatus(int rows) {
  return rows ? Wide(FormatThousands(static_cast<long long>(rows)) + u" 件見つかりました。") : L"見つかりません。";
}

// `seedPrefix` is how the names of the entries the test seeds begin: RowOf
// and Seeded look for those and pass over whatever else the prefix lists.
class MainWindowFixture : public testing::Test {
protected:
  explicit MainWindowFixture(std::wstring seedPrefix = L"") : seedPrefix_(std::move(seedPrefix)) {
    UseProgramResources();
    ReleaseSettingsFile();  // fresh settings: the saved view of an earlier test does not carry over
  }

  // The window over the system's collectors, once its first listing ended.
  void OpenWindow() {
    window = std::make_unique<TMainWindow>(SystemListingSources(), false);
    main = window->Handle();
    grid = window->Controls().Grid;
    status = window->Controls().StatusBar;
    toolbar = window->Controls().ToolBar;
    PumpUntilReady(*window);
  }

  bool Shortcut(MSG& m) { return window->TranslateShortcut(m); }

  // A command as a click gives it, and what it starts until the list is
  // ready again.
  void Command(int id) {
    PostMessageW(main, WM_COMMAND, id, 0);
    PumpUntilReady(*window, [this](MSG& m) { return Shortcut(m); });
  }

  // Until a listing started meanwhile has ended, and what follows it.
  void Settle() {
    if (!window) return;
    PumpUntilReady(*window, [this](MSG& m) { return Shortcut(m); });
    for (int i = 0; i < 5; ++i) {
      Pump([this](MSG& m) { return Shortcut(m); });
      Sleep(20);
    }
  }

  // The user clicks a row: it alone is selected and focused.
  void ClickRow(int row) {
    LVITEMW none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(grid, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    LVITEMW item{};
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(grid, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    SendMessageW(grid, LVM_ENSUREVISIBLE, row, FALSE);
    Settle();
  }

  // The grid row of the seeded entry called `name` (after the prefix); -1
  // when the list does not show it.
  int RowOf(const std::wstring& name) {
    for (int i = 0; i < RowCount(grid); ++i)
      if (CellText(grid, i, 0) == seedPrefix_ + name) return i;
    return -1;
  }

  // Every row's name, in grid order.
  std::vector<std::wstring> Names() {
    std::vector<std::wstring> rows;
    for (int i = 0; i < RowCount(grid); ++i) rows.push_back(CellText(grid, i, 0));
    return rows;
  }

  // The seeded rows in grid order, by one column's text.
  std::vector<std::wstring> Seeded(int column = 0) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < RowCount(grid); ++i)
      if (CellText(grid, i, 0).rfind(seedPrefix_, 0) == 0) rows.push_back(CellText(grid, i, column));
    return rows;
  }

  // The seeded rows' names without the prefix.
  std::vector<std::wstring> SeededNames() {
    auto rows = Seeded();
    for (auto& r : rows) r = r.substr(seedPrefix_.size());
    return rows;
  }

  QuietPlatform platform;
  TRegistryFixture registry;
  std::unique_ptr<TMainWindow> window;
  HWND main = nullptr, grid = nullptr, status = nullptr, toolbar = nullptr;

private:
  std::wstring seedPrefix_;
};

}  // namespace wintest
