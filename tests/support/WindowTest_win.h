#pragma once
// What the window tests share: the program's resources and Common Controls
// 6 taken from duza.exe, message boxes recorded instead of shown, and small
// readers of the controls as a user sees them.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Platform.h"
#include "win32/Window_win.h"
#include "window/ListState.h"

namespace wintest {

inline std::wstring ExeDir() {
  wchar_t path[MAX_PATH * 2] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
  std::wstring p = path;
  return p.substr(0, p.find_last_of(L"\\/") + 1);
}

// duza.exe's manifest (Common Controls 6) for this thread and its
// resources (icons, busy animation) for the window code.
inline void UseProgramResources() {
  static bool done = [] {
    std::wstring exe = ExeDir() + L"duza.exe";
    ACTCTXW ctx{};
    ctx.cbSize = sizeof ctx;
    ctx.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    ctx.lpSource = exe.c_str();
    ctx.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE h = CreateActCtxW(&ctx);
    ULONG_PTR cookie = 0;
    if (h != INVALID_HANDLE_VALUE) ActivateActCtx(h, &cookie);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_COOL_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    SetResourceModule(LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    return true;
  }();
  (void)done;
}

// The system's platform, except that message boxes are only recorded.
class QuietPlatform : public IPlatform {
public:
  QuietPlatform() : system_(*SetPlatform(this)) {}
  ~QuietPlatform() override { SetPlatform(&system_); }
  std::vector<std::u16string> Messages;

  TLocaleFormat LocaleFormat() override { return system_.LocaleFormat(); }
  TDateTime Now() override { return system_.Now(); }
  std::u16string ComputerName() override { return system_.ComputerName(); }
  std::u16string MachineRegistryString(std::u16string_view k, std::u16string_view n) override {
    return system_.MachineRegistryString(k, n);
  }
  bool OSVersion(unsigned& major, unsigned& minor) override { return system_.OSVersion(major, minor); }
  int CompareLocale(std::u16string_view a, std::u16string_view b) override { return system_.CompareLocale(a, b); }
  std::u16string UpperLocale(std::u16string_view text) override { return system_.UpperLocale(text); }
  std::u16string GetEnv(std::u16string_view name) override { return system_.GetEnv(name); }
  std::u16string ProgramFileName() override { return system_.ProgramFileName(); }
  bool IsWow64() override { return system_.IsWow64(); }
  int MsgBox(std::u16string_view text, std::u16string_view, unsigned) override {
    Messages.emplace_back(text);
    return mb::IdOk;
  }

private:
  IPlatform& system_;
};

// Handles what is waiting in the queue, shortcuts first.
inline void Pump(const std::function<bool(MSG&)>& shortcut = nullptr) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (shortcut && shortcut(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Handles messages, waiting for more in between, until `done` answers true
// (at most a minute): for what comes from another thread, such as the rows
// of a listing and its end. False when it never did.
inline bool PumpUntil(const std::function<bool()>& done, const std::function<bool(MSG&)>& shortcut = nullptr) {
  for (const DWORD start = GetTickCount(); GetTickCount() - start < 60000;) {
    Pump(shortcut);
    if (done()) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  return done();
}

// Until the main window's list is ready: its listing has ended.
template <class MainWindow>
bool PumpUntilReady(MainWindow& window, const std::function<bool(MSG&)>& shortcut = nullptr) {
  return PumpUntil([&] { return window.Core().State() == TListState::Ready; }, shortcut);
}

inline std::wstring CellText(HWND grid, int row, int column) {
  wchar_t buf[512] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buf;
  item.cchTextMax = 512;
  SendMessageW(grid, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return buf;
}

inline int RowCount(HWND grid) { return static_cast<int>(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0)); }

inline HWND Header(HWND grid) { return reinterpret_cast<HWND>(SendMessageW(grid, LVM_GETHEADER, 0, 0)); }

inline int GridColumns(HWND grid) { return static_cast<int>(SendMessageW(Header(grid), HDM_GETITEMCOUNT, 0, 0)); }

inline int ColumnIndex(HWND grid, const std::wstring& caption) {
  for (int i = 0; i < GridColumns(grid); ++i) {
    wchar_t buf[64] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = buf;
    item.cchTextMax = 64;
    SendMessageW(Header(grid), HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    if (caption == buf) return i;
  }
  return -1;
}

// A click on a column header, as the mouse makes it.
inline void ClickHeader(HWND grid, int column) {
  RECT r{};
  SendMessageW(Header(grid), HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&r));
  LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(Header(grid), WM_MOUSEMOVE, 0, at);
  SendMessageW(Header(grid), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(Header(grid), WM_LBUTTONUP, 0, at);
}

inline std::wstring StatusText(HWND status) {
  wchar_t buf[256] = {};
  SendMessageW(status, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(buf));
  return buf;
}

inline bool ButtonEnabled(HWND toolbar, int id) {
  return (SendMessageW(toolbar, TB_GETSTATE, id, 0) & TBSTATE_ENABLED) != 0;
}

// The state of a menu entry as the user sees it when the menu opens.
inline UINT MenuEntryState(HWND window, int menu, int id) {
  HMENU popup = GetSubMenu(GetMenu(window), menu);
  SendMessageW(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), menu);
  return GetMenuState(popup, id, MF_BYCOMMAND);
}

}  // namespace wintest
