// The main window's side of the editing commands: the grid's operations,
// the open dialogs, files and their icons, dropped files, the busy picture
// stepped by hand and the applications' own routines.
#include "window/MainWindow_win.h"

#include <commdlg.h>
#include <shellapi.h>

#include "base/Files.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "inventory/FileVersionInfo_win.h"
#include "inventory/IconBitmap_win.h"
#include "inventory/InstalledApps.h"
#include "inventory/Shortcuts_win.h"
#include "win32/FileDialog_win.h"

namespace {

std::u16string OpenDialog(HWND owner, std::u16string_view filter, const std::u16string& initialName,
                          std::u16string_view defaultExt, DWORD flags) {
  TFileDialog dialog{std::u16string(filter), initialName, std::u16string(defaultExt),
                     OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | flags};
  return dialog.Show(owner, false) ? dialog.FileName : std::u16string();
}

// The system's small icon for a file of this name and type, or for a folder.
TBitmap ShellTypeIcon(const std::u16string& path, bool folder) {
  SHFILEINFOW info{};
  const std::wstring name = path.empty() ? std::wstring(L"file") : Wide(path);
  SHGetFileInfoW(name.c_str(), folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                 SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | SHGFI_SMALLICON);
  if (!info.hIcon) return TBitmap::Create(16, 16);
  TBitmap b = IconToBitmap(info.hIcon);
  DestroyIcon(info.hIcon);
  return b;
}

std::u16string SystemFile(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  GetSystemDirectoryW(path, MAX_PATH);
  return U(path) + u"\\" + U(name);
}

}  // namespace

void TMainWindow::EndCellEdit() {
  if (grid_) grid_->EndCellEdit();
}

void TMainWindow::FocusGrid() {
  if (grid_) SetFocus(grid_->Control());
}

void TMainWindow::EditFocusedCell() {
  if (grid_) grid_->EditFocusedCell();
}

void TMainWindow::MoveSelectedRows(bool up) {
  if (grid_) grid_->ItemMove(up);
}

void TMainWindow::ShowRow(int row) {
  if (grid_) grid_->ShowRow(row);
}

void TMainWindow::ScrollToTop() {
  if (grid_) grid_->ScrollToTop();
}

// Shortcuts are returned as themselves, not as their targets: the row is
// named after the shortcut.
std::u16string TMainWindow::ChooseFileToAdd() {
  return OpenDialog(Handle(), u"ショートカット(*.lnk), アプリケーション(*.exe)|*.exe;*.lnk|すべてのファイル(*.*)|*.*", u"",
                    u"", OFN_NODEREFERENCELINKS);
}

std::u16string TMainWindow::ChooseCompareFile(const std::u16string& initialName) {
  return OpenDialog(Handle(), u"CSV (カンマ区切り) (*.csv)|*.csv", initialName, u"csv", 0);
}

bool TMainWindow::IsFolder(const std::u16string& path) { return DirectoryExists(path); }

bool TMainWindow::IsFile(const std::u16string& path) { return FileExists(path); }

std::u16string TMainWindow::ShortcutTarget(const std::u16string& shortcut) { return ResolveShortcut(shortcut).Path; }

TFileVersionStrings TMainWindow::VersionStrings(const std::u16string& file) {
  TFileVersionInfo info(file);
  return {info.ProductVersion(), info.FileVersion(), info.CompanyName(), info.LegalCopyright(), info.FileDescription()};
}

TBitmap TMainWindow::AddedRowIcon(const std::u16string& target) {
  if (!target.empty() && DirectoryExists(target)) return ShellTypeIcon(target, true);
  if (!target.empty() && FileHasIcons(target)) return DrawIconBitmap(target, 0);
  return ShellTypeIcon(target, false);
}

std::optional<TBitmap> TMainWindow::ComparedRowIcon(const std::u16string& path, int index) {
  if (DirectoryExists(path)) return ShellTypeIcon(path, true);
  if (!FileExists(path)) return std::nullopt;
  if (FileHasIcons(path)) return DrawIconBitmap(path, index);
  if (!EndsWithText(path, u".exe")) return ShellTypeIcon(path, false);
  return DrawIconBitmap(SystemFile(L"msiexec.exe"), index);
}

// Steps no faster than the picture's own speed.
void TMainWindow::StepBusyPicture() {
  if (!busy_) return;
  const DWORD now = GetTickCount();
  const int speed = busy_->Speed();
  if (busyStepped_ && speed >= 0 && now - lastBusyStep_ < static_cast<DWORD>(speed)) return;
  busyStepped_ = true;
  lastBusyStep_ = now;
  busy_->NextFrame();
  UpdateWindow(busy_->Handle());
}

// The routine's end comes to the window as a task; a window gone by then
// takes none, and the routine's thread ends alone.
void TMainWindow::StartApplicationRoutine(const std::u16string& key, TApplicationRoutine routine,
                                          std::function<void(const TRoutineOutcome&)> ended) {
  TInstalledApps::StartUninstallActions(key, routine, Handle(),
                                        [window = Handle(), ended = std::move(ended)](const TRoutineOutcome& outcome) {
                                          PostTask(window, [ended, outcome] { ended(outcome); });
                                        });
}

// Every dropped name in the system's order; the whole path, however long.
void TMainWindow::DropFiles(HDROP drop) {
  std::vector<std::u16string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size()));
    paths.push_back(U(name.c_str()));
  }
  DragFinish(drop);
  if (editor_ && core_.State() == TListState::Ready) editor_->AddDropped(paths);
}
