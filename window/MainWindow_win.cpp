#include "window/MainWindow_win.h"

#include <objbase.h>
#include <shellapi.h>

#include <iterator>

#include "base/AppMessage.h"
#include "base/Files.h"
#include "base/IconTitleFont.h"
#include "base/OSVersion.h"
#include "base/Platform.h"
#include "base/WinText_win.h"
#include "inventory/InstalledApps.h"
#include "inventory/UserEntries.h"
#include "inventory/UserSources_win.h"
#include "inventory/WindowsUpdates.h"
#include "res/Resource.h"
#include "win32/ErrorReport.h"
#include "window/Gesture.h"
#include "window/ListingThread_win.h"
#include "window/MainWindowBars_win.h"

namespace {

constexpr SIZE ClientSize{784, 541};

HICON LoadSmallIcon(int id) {
  return static_cast<HICON>(LoadImageW(ResourceModule(), MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, 0));
}

// An icon of a file by number: the small one, else the large one.
HICON FileIcon(const std::wstring& file, int number) {
  HICON large = nullptr, small = nullptr;
  ExtractIconExW(file.c_str(), number, &large, &small, 1);
  if (small && large) DestroyIcon(large);
  return small ? small : large;
}

BOOL CALLBACK SetChildFont(HWND child, LPARAM font) {
  TWindowCtl{child}.SetFont(reinterpret_cast<HFONT>(font), true);
  return TRUE;
}

}  // namespace

TMainWindow::TMainWindow(TListingSources sources, bool quitOnClose)
    : core_(*this, std::move(sources), std::make_unique<TListingThread>(*this)),
      binder_({&core_.Commands, &core_.HelpCommands}, images_.Handle()),
      quitOnClose_(quitOnClose) {
  RECT r{0, 0, ClientSize.cx, ClientSize.cy};
  AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, TRUE, 0);
  // The system chooses the position: CW_USEDEFAULT as left and top.
  CreateBound(L"DuzaMainWindow", 0, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, W(std::u16string(ApplicationTitle)), nullptr,
              nullptr, {CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT + r.right - r.left, CW_USEDEFAULT + r.bottom - r.top});
  core_.Commands.OnChange = core_.HelpCommands.OnChange = [this](const TAction& a) { binder_.CommandChanged(a); };
  binder_.OnLayoutChanged = [this] { LayoutBand2Panel(); };
  export_ = std::make_unique<TListExportPorts>(
      Handle(), core_,
      TListExportPorts::TWindowParts{[this](const std::u16string& text) { SetStatusText(text); }});
  // The first listing starts as soon as the list can take its rows: its
  // registry reading runs while the rest of the window is built and paints
  // for the first time (its rows come through the message loop, after
  // that). An error ends the step where it happens; the window opens as far
  // as it was built.
  for (auto step : {&TMainWindow::PrepareList, &TMainWindow::FirstListing, &TMainWindow::Construct}) {
    try {
      (this->*step)();
    } catch (...) {
      ShowErrorReport();
    }
  }
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
  if (grid_) SetFocus(grid_->Control());
}

TMainWindow::~TMainWindow() {
  core_.StopListing();
  core_.Commands.OnChange = core_.HelpCommands.OnChange = nullptr;
  export_.reset();
  editor_.reset();
  grid_.reset();
  busy_.reset();
  if (Handle()) DestroyWindow(Handle());
  if (shortcuts_) DestroyAcceleratorTable(shortcuts_);
  if (popup_) DestroyMenu(popup_);
  if (font_) DeleteObject(font_);
}

// What the first listing needs: the places of the designed images (0 to
// img::FirstRow - 1) in the store, and the saved view (its options), which
// needs the designed columns.
void TMainWindow::PrepareList() {
  for (int i = 0; i < img::FirstRow; ++i) core_.List.SmallImages.Add(TBitmap::Create(16, 16));
  core_.CaptureColumnHeaders();
  core_.ApplySavedView();
}

void TMainWindow::FirstListing() { core_.FirstListing(); }

// The order matters: the bars need the commands, and the font reaches every
// control made before it.
void TMainWindow::Construct() {
  AddDesignedImages();
  ChooseHelpAndControlPanel();
  BindDialogCommands();
  CreateStatusBar();
  CreateMenus();
  DragAcceptFiles(Handle(), TRUE);
  CreateUninstallButtons();
  images_.SetBkColor(GetSysColor(COLOR_MENU));
  CreateBandBar();
  grid_ = std::make_unique<TListGrid>(core_.List, Handle(), images_.Handle(), popup_);
  grid_->OnCount = [this] { images_.Sync(core_.List.SmallImages, img::FirstRow); };
  grid_->OnStateChange = [this] { core_.SelectionChanged(); };
  grid_->CanChangeRows = [this] { return core_.State() == TListState::Ready; };
  grid_->PaintInBands(busyStatus_);
  editor_ = std::make_unique<TListEditor>(core_, static_cast<IEditView&>(*this));
  SetWindowFont();
  // Where the system has no menu-bar colour the bars stand on a plain panel.
  if (!GetSysColorBrush(COLOR_MENUBAR)) CreateControlBar();
  MatchButtonHeights();
  using namespace gesture;
  grid_->EnableGestures({Left, Right, DownUp, RightLeft, ScratchOut, Circle, ChevronUp, ChevronDown},
                        [this](int id) { core_.ListGesture(id); });
  Layout();
}

// Images 0-6 as designed (7, the search button's, comes with its bar); the
// store keeps a blank stand-in for each, so the row icons that follow have
// the same positions in both. The window's list may hold the stand-ins
// already (copied from the store as the first listing started): the
// designed images take their places.
void TMainWindow::AddDesignedImages() {
  static constexpr int designed[] = {IDI_PROGRAMS, IDI_SAVE, IDI_PREVIEW, IDI_COPY, IDI_REFRESH, IDI_EXIT, IDI_HELP};
  static_assert(std::size(designed) == img::Search);
  for (int i = 0; i < img::Search; ++i) {
    HICON icon = LoadSmallIcon(designed[i]);
    images_.SetIcon(i, icon);
    DestroyIcon(icon);
  }
}

void TMainWindow::ChooseHelpAndControlPanel() {
  SHFILEINFOW info{};
  if (SHGetFileInfoW(L"*.chm", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                     SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | SHGFI_SMALLICON) && info.hIcon) {
    images_.ReplaceIcon(img::Help, info.hIcon);
    DestroyIcon(info.hIcon);
  }
  const std::u16string version = GetOSVersionText();
  int number = core_.ChooseHelpAndControlPanel(version, Platform().ProgramFileName(),
                                               [](const std::u16string& path) { return FileExists(path); });
  if (number < 0) return;
  if (version == u"5.0") images_.SetBkColor(GetSysColor(COLOR_BTNFACE));
  wchar_t path[MAX_PATH] = {};
  ExpandEnvironmentStringsW(L"%SystemRoot%\\system32\\appwiz.cpl", path, MAX_PATH);
  if (HICON icon = FileIcon(path, number)) {
    images_.ReplaceIcon(img::ProgramsAndFeatures, icon);
    DestroyIcon(icon);
  }
}

void TMainWindow::CreateMenus() {
  SetMenu(Handle(), binder_.CreateMenuBar(MainMenuSpec()));
  popup_ = binder_.CreatePopup(PopupMenuSpec());
  shortcuts_ = binder_.CreateAccelerators();
}

// The window's font: "ＭＳ Ｐゴシック" 12 pixels high, or the icon-title
// font's face from Windows Vista on; every control follows it.
void TMainWindow::SetWindowFont() {
  LOGFONTW lf{};
  lf.lfHeight = -12;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  std::wstring face = L"ＭＳ Ｐゴシック";
  if (OSVersionNumber() >= 6.0) face = Wide(GetIconTitleFontName());
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  font_ = CreateFontIndirectW(&lf);
  TWindowCtl{Handle()}.SetFont(font_, false);
  EnumChildWindows(Handle(), SetChildFont, reinterpret_cast<LPARAM>(font_));
}

TMainWindow::TControls TMainWindow::Controls() const {
  auto handle = [](const auto& owner) -> HWND { return owner ? owner->Control() : nullptr; };
  return {handle(grid_),
          status_,
          bandBar_,
          toolbar_,
          band2Panel_ ? band2Panel_->Handle() : nullptr,
          updatesCheckBox_,
          searchBar_,
          handle(searchEdit_),
          controlBar_ ? controlBar_->Handle() : nullptr};
}

// Shortcuts do not apply while the caret is in a text field.
bool TMainWindow::TranslateShortcut(MSG& msg) const {
  if (!shortcuts_ || !Handle()) return false;
  if (GetAncestor(msg.hwnd, GA_ROOT) != Handle()) return false;  // a preview's keys are its own
  wchar_t cls[16] = {};
  GetClassNameW(GetFocus(), cls, 16);
  if (lstrcmpiW(cls, L"Edit") == 0) return false;
  return TranslateAcceleratorW(Handle(), shortcuts_, &msg) != 0;
}

void TMainWindow::Layout() {
  RECT client;
  GetClientRect(Handle(), &client);
  int top = 0, bottom = client.bottom;
  for (HWND bar : {bandBar_, controlBar_ ? controlBar_->Handle() : nullptr}) {
    if (!bar || !IsWindowVisible(bar)) continue;
    TWindowCtl{bar}.Resize();
    RECT r;
    GetWindowRect(bar, &r);
    top = r.bottom - r.top;
  }
  if (status_) {
    TWindowCtl{status_}.Resize();
    RECT r;
    GetWindowRect(status_, &r);
    bottom -= r.bottom - r.top;
  }
  if (grid_) MoveWindow(grid_->Control(), 0, top, client.right, std::max<int>(bottom - top, 0), TRUE);
}

bool TMainWindow::Command(WPARAM wp) {
  const int id = LOWORD(wp);
  if (id == cid::Search) {
    ToggleSearch();
    return true;
  }
  return binder_.Execute(id);
}

bool TMainWindow::Notify(NMHDR& hdr, LRESULT& result) {
  if (grid_ && grid_->Notify(hdr, result)) return true;
  if (hdr.code == TTN_GETDISPINFOW) {
    auto& tip = reinterpret_cast<NMTTDISPINFOW&>(hdr);
    if (const std::u16string* hint = binder_.HintOf(static_cast<int>(hdr.idFrom)))
      tip.lpszText = const_cast<wchar_t*>(W(*hint));
    return true;
  }
  if (hdr.hwndFrom == bandBar_ && hdr.code == RBN_HEIGHTCHANGE) Layout();
  return false;
}

void TMainWindow::InitMenuPopup(HMENU menu) {
  if (menu == binder_.PopupOf(1) || menu == popup_) core_.MenuOpening();
  binder_.FillPopup(menu);
}

LRESULT TMainWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE: Layout(); return 0;
    case WM_COMMAND:
      if (Command(wp)) return 0;
      break;
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (Notify(*reinterpret_cast<NMHDR*>(lp), result)) return result;
      break;
    }
    case WM_INITMENUPOPUP: InitMenuPopup(reinterpret_cast<HMENU>(wp)); return 0;
    case WM_MEASUREITEM:
      if (binder_.MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp))) return TRUE;
      break;
    case WM_DRAWITEM:
      if (binder_.DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lp))) return TRUE;
      break;
    case WM_SETCURSOR:
      if (wait_ && LOWORD(lp) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      // The control that had the keys has them again once the window is
      // active again, after a dialog or another program; else the list.
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus)) hadKeys_ = focus;
      } else if (!HIWORD(wp)) {
        HWND to = hadKeys_ && IsWindow(hadKeys_) && IsChild(Handle(), hadKeys_) && IsWindowVisible(hadKeys_)
                      ? hadKeys_
                      : grid_ ? grid_->Control() : nullptr;
        if (to) {
          SetFocus(to);
          return 0;
        }
      }
      break;
    case WM_DROPFILES: DropFiles(reinterpret_cast<HDROP>(wp)); return 0;
    case WM_CLOSE:
      // A listing or an application's routine in progress holds the list:
      // the window closes after it.
      if (core_.CloseRequested()) DestroyWindow(Handle());
      return 0;
    case WM_DESTROY:
      if (quitOnClose_) PostQuitMessage(0);
      return 0;
  }
  return Default(msg, wp, lp);
}

// The view of the window's state.

void TMainWindow::SetStatusText(const std::u16string& text) {
  statusText_ = Wide(text);
  ShowStatusText();
}

// In both of the bar's modes: the simple one while ready, the second part
// beside the busy picture.
void TMainWindow::ShowStatusText() {
  TStatusBarCtl bar{status_};
  bar.SetText(SB_SIMPLEID, statusText_);
  bar.SetText(1, statusText_);
}

void TMainWindow::SetBusyStatus(bool busy) {
  busyStatus_ = busy;
  TStatusBarCtl{status_}.SetSimple(!busy);
  if (busy_) busy_->SetVisible(busy);
  if (grid_) grid_->PaintInBands(busy);
}

void TMainWindow::SetWaitCursor(bool wait) {
  wait_ = wait;
  POINT p;
  GetCursorPos(&p);
  if (WindowFromPoint(p) && GetAncestor(WindowFromPoint(p), GA_ROOT) == Handle())
    SetCursor(LoadCursorW(nullptr, wait ? IDC_WAIT : IDC_ARROW));
}

void TMainWindow::RepaintList() {
  if (grid_) UpdateWindow(grid_->Control());
}

void TMainWindow::RefreshGrid() {
  images_.Sync(core_.List.SmallImages, img::FirstRow);
  if (grid_) grid_->Refresh();
}

// The rows' icons go over to the image list together, when the grid counts
// the rows in or once a strip of them waits (a long strip would keep the
// window from answering while it is added).
void TMainWindow::GridRowsAppended() {
  constexpr int IconStrip = 64;
  if (core_.List.SmallImages.Count() - images_.Count() >= IconStrip) images_.Sync(core_.List.SmallImages, img::FirstRow);
  if (grid_) grid_->RowsAppended();
}

void TMainWindow::SetListVisible(bool visible) {
  if (!grid_) return;
  TWindowCtl{grid_->Control()}.SetRedraw(visible);
  if (visible) InvalidateRect(grid_->Control(), nullptr, TRUE);
}

bool TMainWindow::GridHasFocusedRow() { return grid_ && grid_->HasFocusedRow(); }

void TMainWindow::Close() { PostMessageW(Handle(), WM_CLOSE, 0, 0); }

void TMainWindow::SetCaption(const std::u16string& text) { SetWindowTextW(Handle(), W(text)); }

void TMainWindow::OpenControlPanel() {
  ShellExecuteW(Handle(), L"Open", L"control.exe", L"appwiz.cpl", nullptr, SW_SHOWNORMAL);
}

TListingSources SystemListingSources() {
  TListingSources s;
  s.Applications = [](const TListingEvent& listener, const TEntryWarning& warn) {
    TInstalledApps collector;
    collector.OnListing = listener;
    collector.OnEntryWarning = warn;
    collector.List();
  };
  s.EveryUsersApplications = [machine = s.Applications](const TListingEvent& listener, const TEntryWarning& warn) {
    ListEveryUsersApplications(machine, *SystemUserSources(true), listener, warn);
  };
  s.Updates = [](const std::vector<std::u16string>& listed, const TListingEvent& listener) {
    TWindowsUpdates collector;
    collector.ListedNames = &listed;
    collector.OnListing = listener;
    collector.List();
  };
  return s;
}

int RunWindowMode() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int exitCode = 0;
  {
    TMainWindow window(SystemListingSources());
    // Without a window (no desktop to show it on) there is nothing to close:
    // end instead of waiting for ever.
    if (!window.Handle() || !IsWindow(window.Handle())) exitCode = 1;
    MSG msg;
    while (exitCode == 0 && GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (window.TranslateShortcut(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  CoUninitialize();
  return exitCode;
}
