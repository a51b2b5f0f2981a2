#include "win32/FolderDialog_win.h"

#include <shlobj.h>
#include <shobjidl.h>

#include "base/Com_win.h"
#include "base/WinText_win.h"

namespace {

// Null where the system has no such dialog (before Windows Vista).
TComPtr<IFileOpenDialog> FolderOpenDialog() {
  TComPtr<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                              reinterpret_cast<void**>(dialog.Put()))))
    dialog.Release();
  return dialog;
}

std::u16string ChooseWithOpenDialog(IFileOpenDialog& dialog, HWND owner, const std::u16string& title) {
  FILEOPENDIALOGOPTIONS options = 0;
  dialog.GetOptions(&options);
  dialog.SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR);
  dialog.SetTitle(W(title));
  if (FAILED(dialog.Show(owner))) return {};
  TComPtr<IShellItem> item;
  if (FAILED(dialog.GetResult(item.Put()))) return {};
  wchar_t* path = nullptr;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path) return {};
  std::u16string folder = U(path);
  CoTaskMemFree(path);
  return folder;
}

std::u16string ChooseWithFolderBrowser(HWND owner, const std::u16string& title) {
  wchar_t name[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.pszDisplayName = name;
  info.lpszTitle = W(title);
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (!chosen) return {};
  wchar_t path[MAX_PATH] = {};
  const bool found = SHGetPathFromIDListW(chosen, path);
  CoTaskMemFree(chosen);
  return found ? U(path) : std::u16string();
}

}  // namespace

std::u16string ChooseFolder(HWND owner, const std::u16string& title) {
  if (TComPtr<IFileOpenDialog> dialog = FolderOpenDialog()) return ChooseWithOpenDialog(*dialog.Get(), owner, title);
  return ChooseWithFolderBrowser(owner, title);
}
