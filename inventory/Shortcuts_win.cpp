#include "inventory/Shortcuts_win.h"

#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include "base/Com_win.h"
#include "base/WinText_win.h"

namespace {

constexpr int TextRoom = MAX_PATH + 1;

// The two installer functions, looked up once; unavailable when msi.dll or
// either function is missing.
struct TInstallerFunctions {
  using GetShortcutTarget = UINT(WINAPI*)(LPCWSTR, LPWSTR, LPWSTR, LPWSTR);
  using GetComponentPath = INT(WINAPI*)(LPCWSTR, LPCWSTR, LPWSTR, DWORD*);
  HMODULE Library = nullptr;
  GetShortcutTarget ShortcutTarget = nullptr;
  GetComponentPath ComponentPath = nullptr;

  TInstallerFunctions() {
    Library = GetModuleHandleW(L"msi.dll");
    bool loaded = false;
    if (!Library) {
      Library = LoadLibraryW(L"msi.dll");
      loaded = Library != nullptr;
    }
    if (!Library) return;
    ShortcutTarget = reinterpret_cast<GetShortcutTarget>(GetProcAddress(Library, "MsiGetShortcutTargetW"));
    ComponentPath = reinterpret_cast<GetComponentPath>(GetProcAddress(Library, "MsiGetComponentPathW"));
    if (!ShortcutTarget || !ComponentPath) {
      ShortcutTarget = nullptr;
      ComponentPath = nullptr;
      if (loaded) FreeLibrary(Library);
      Library = nullptr;
    }
  }
  bool Available() const { return ShortcutTarget && ComponentPath; }
};

const TInstallerFunctions& Installer() {
  static const TInstallerFunctions functions;
  return functions;
}

constexpr int InstallStateLocal = 3;

}  // namespace

TShortcutTarget ResolveShortcut(const std::u16string& shortcut) {
  const std::wstring file = Wide(shortcut).substr(0, MAX_PATH);
  TComPtr<IShellLinkW> link;
  HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.Put()));
  if (FAILED(hr)) RaiseOleError(hr);
  TComPtr<IPersistFile> persist;
  hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(persist.Put()));
  if (FAILED(hr)) RaiseOleError(hr);
  wchar_t path[TextRoom] = {}, folder[TextRoom] = {}, arguments[TextRoom] = {};
  WIN32_FIND_DATAW found{};
  if (SUCCEEDED(persist->Load(file.c_str(), 0))) {
    link->GetPath(path, TextRoom, &found, SLGP_UNCPRIORITY);
    link->GetWorkingDirectory(folder, TextRoom);
    link->GetArguments(arguments, TextRoom);
  }
  TShortcutTarget target{U(path), U(folder), U(arguments)};
  const TInstallerFunctions& msi = Installer();
  if (msi.Available()) {
    wchar_t product[TextRoom] = {}, feature[TextRoom] = {}, component[TextRoom] = {};
    if (msi.ShortcutTarget(file.c_str(), product, feature, component) == 0) {
      wchar_t componentPath[TextRoom] = {};
      DWORD size = TextRoom;
      if (msi.ComponentPath(product, component, componentPath, &size) == InstallStateLocal)
        target.Path = U(componentPath);
    }
  }
  return target;
}
