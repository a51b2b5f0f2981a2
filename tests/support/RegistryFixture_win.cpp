#include "tests/support/RegistryFixture_win.h"

#include "base/WinText_win.h"
#include "inventory/UninstallKeys.h"

void TRegistryFixture::Write(HKEY root, REGSAM view, const std::wstring& path, const std::vector<TRegValue>& values) {
  HKEY key;
  if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  for (const auto& v : values) {
    if (v.isNumber)
      RegSetValueExW(key, v.name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v.number), sizeof v.number);
    else
      RegSetValueExW(key, v.name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(v.text.c_str()),
                     static_cast<DWORD>((v.text.size() + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(key);
  made_.push_back({root, view, path});
}

void TRegistryFixture::Uninstall(HKEY root, REGSAM view, const std::wstring& subkey,
                                 const std::vector<TRegValue>& values) {
  Write(root, view, Wide(UninstallKeyPath) + L"\\" + subkey, values);
}

TRegistryFixture::~TRegistryFixture() {
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
    size_t cut = it->path.rfind(L'\\');
    HKEY parent;
    if (RegOpenKeyExW(it->root, it->path.substr(0, cut).c_str(), 0, KEY_ALL_ACCESS | it->view, &parent) ==
        ERROR_SUCCESS) {
      RegDeleteTreeW(parent, it->path.substr(cut + 1).c_str());
      RegCloseKey(parent);
    }
  }
}
