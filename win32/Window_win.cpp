#include "win32/Window_win.h"

#include <commctrl.h>

#include <memory>

#include "win32/ErrorReport.h"

namespace {

HINSTANCE resources = nullptr;

// A task's message carries the task, which the receiving window owns.
constexpr UINT TaskMessage = WM_APP + 0x3A5;
using TTask = std::function<void()>;

// A quit message comes whatever the filter: it goes back for the loop.
void DropWaitingTasks(HWND hwnd) {
  MSG msg;
  while (PeekMessageW(&msg, hwnd, TaskMessage, TaskMessage, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    delete reinterpret_cast<TTask*>(msg.lParam);
  }
}

bool RegisterOnce(const wchar_t* className, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &wc)) return true;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = className;
  wc.hIcon = LoadIconW(ResourceModule(), MAKEINTRESOURCEW(1));
  return RegisterClassExW(&wc) != 0;
}

}  // namespace

HINSTANCE ResourceModule() { return resources ? resources : GetModuleHandleW(nullptr); }
void SetResourceModule(HINSTANCE module) { resources = module; }

TWindow::~TWindow() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DropWaitingTasks(hwnd_);
    DestroyWindow(hwnd_);
  }
}

bool PostTask(HWND window, std::function<void()> task) {
  auto* posted = new TTask(std::move(task));
  if (PostMessageW(window, TaskMessage, 0, reinterpret_cast<LPARAM>(posted))) return true;
  delete posted;
  return false;
}

HWND TWindow::CreateBound(const wchar_t* className, DWORD exStyle, DWORD style, const wchar_t* title, HWND parent,
                          HMENU menu, RECT r) {
  RegisterOnce(className, Trampoline);
  CreateWindowExW(exStyle, className, title, style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent, menu,
                  GetModuleHandleW(nullptr), this);
  return hwnd_;
}

LRESULT TWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) { return Default(msg, wp, lp); }

LRESULT CALLBACK TWindow::Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<TWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_NCCREATE) {
    self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  if (msg == TaskMessage) {
    std::unique_ptr<TTask> task(reinterpret_cast<TTask*>(lp));
    if (!self) return 0;
    try {
      (*task)();
    } catch (...) {
      ShowErrorReport();
    }
    return 0;
  }
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DropWaitingTasks(hwnd);
    self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  try {
    return self->HandleMessage(msg, wp, lp);
  } catch (...) {
    ShowErrorReport();
    return 0;
  }
}

TSubclass::~TSubclass() {
  if (control_ && IsWindow(control_)) RemoveWindowSubclass(control_, Proc, 1);
}

void TSubclass::Attach(HWND control) {
  control_ = control;
  SetWindowSubclass(control, Proc, 1, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT TSubclass::Next(UINT msg, WPARAM wp, LPARAM lp) { return DefSubclassProc(control_, msg, wp, lp); }

LRESULT CALLBACK TSubclass::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
  auto* self = reinterpret_cast<TSubclass*>(data);
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, Proc, 1);
    self->control_ = nullptr;
    return DefSubclassProc(hwnd, msg, wp, lp);
  }
  try {
    return self->SubclassMessage(msg, wp, lp);
  } catch (...) {
    ShowErrorReport();
    return 0;
  }
}

// The common controls' library is loaded on its first call, and only then
// are its window classes (list view, tool bar, status bar) known.
void LoadCommonControls() {
  static const bool loaded = [] {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)loaded;
}

HWND CreateControl(const wchar_t* className, const wchar_t* text, DWORD style, HWND parent, int id, DWORD exStyle) {
  LoadCommonControls();
  return CreateWindowExW(exStyle, className, text, style | WS_CHILD, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

std::wstring WindowText(HWND hwnd) {
  std::wstring text(GetWindowTextLengthW(hwnd) + 1, L'\0');
  text.resize(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size())));
  return text;
}

namespace {

template <typename Fn>
Fn ThemeFunction(const char* name) {
  static HMODULE theme = LoadLibraryW(L"uxtheme.dll");
  return theme ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(theme, name))) : nullptr;
}

}  // namespace

void SetExplorerTheme(HWND control) {
  using Fn = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
  static Fn set = ThemeFunction<Fn>("SetWindowTheme");
  if (set) set(control, L"Explorer", nullptr);
}

void DrawParentBackground(HWND child, HDC dc) {
  using Fn = HRESULT(WINAPI*)(HWND, HDC, const RECT*);
  static Fn draw = ThemeFunction<Fn>("DrawThemeParentBackground");
  if (draw && SUCCEEDED(draw(child, dc, nullptr))) return;
  RECT r;
  GetClientRect(child, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
}
