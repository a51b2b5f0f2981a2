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

bool ChooseWithOpenDialog(IFileOpenDialog& dialog, HWND owner, const std::u16string& title, std::u16string& folder) {
  FILEOPENDIALOGOPTIONS options = 0;
  dialog.GetOptions(&options);
  dialog.SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR);
  dialog.SetTitle(W(title));
  if (FAILED(dialog.Show(owner))) return false;
  TComPtr<IShellItem> item;
  if (FAILED(dialog.GetResult(item.Put()))) return false;
  wchar_t* path = nullptr;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path) return false;
  folder = U(path);
  CoTaskMemFree(path);
  return !folder.empty();
}

bool ChooseWithFolderBrowser(HWND owner, const std::u16string& title, std::u16string& folder) {
  wchar_t name[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.pszDisplayName = name;
  info.lpszTitle = W(title);
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (!chosen) return false;
  wchar_t path[MAX_PATH] = {};
  const bool found = SHGetPathFromIDListW(chosen, path);
  CoTaskMemFree(chosen);
  folder = U(path);
  return found && !folder.empty();
}

}  // namespace

bool ChooseFolder(HWND owner, const std::u16string& title, std::u16string& folder) {
  if (TComPtr<IFileOpenDialog> dialog = FolderOpenDialog()) return ChooseWithOpenDialog(*dialog.Get(), owner, title, folder);
  return ChooseWithFolderBrowser(owner, title, folder);
}
