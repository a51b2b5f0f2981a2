#include "tests/support/RegistryFixture_win.h"

#include "base/WinText_win.h"
#include "inventory/UninstallKeys.h"

void TRegistryFixture::Write(HKEY root, REGSAM view, const std::wstring& path, const std::vector<TRegValue>& values) {
  HKEY key;
  if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  for (const auto& v : values) {
    if (v.isRaw)
      RegSetValueExW(key, v.name.c_str(), 0, v.rawType, v.raw.data(), static_cast<DWORD>(v.raw.size()));
    else if (v.isNumber)
      RegSetValueExW(key, v.name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v.number), sizeof v.number);
    else
      RegSetValueExW(key, v.name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(v.text.c_str()),
                     static_cast<DWORD>((v.text.size() + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(key);
  made_.push_back({root, view, path});
}

namespace {
// A DACL with no entries grants nothing; none at all grants everything.
bool SetDacl(HKEY root, REGSAM view, const std::wstring& path, bool deny) {
  HKEY key;
  if (RegOpenKeyExW(root, path.c_str(), 0, WRITE_DAC | view, &key) != ERROR_SUCCESS) return false;
  SECURITY_DESCRIPTOR sd;
  ACL acl;
  InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
  InitializeAcl(&acl, sizeof acl, ACL_REVISION);
  SetSecurityDescriptorDacl(&sd, TRUE, deny ? &acl : nullptr, FALSE);
  bool ok = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &sd) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}
}  // namespace

void TRegistryFixture::DenyAccess(HKEY root, REGSAM view, const std::wstring& path) {
  if (SetDacl(root, view, path, true)) made_.push_back({root, view, path, true});
}

void TRegistryFixture::Uninstall(HKEY root, REGSAM view, const std::wstring& subkey,
                                 const std::vector<TRegValue>& values) {
  Write(root, view, Wide(UninstallKeyPath) + L"\\" + subkey, values);
}

TRegistryFixture::~TRegistryFixture() {
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
    if (it->denied) {
      SetDacl(it->root, it->view, it->path, false);
      continue;
    }
    size_t cut = it->path.rfind(L'\\');
    HKEY parent;
    if (RegOpenKeyExW(it->root, it->path.substr(0, cut).c_str(), 0, KEY_ALL_ACCESS | it->view, &parent) ==
        ERROR_SUCCESS) {
      RegDeleteTreeW(parent, it->path.substr(cut + 1).c_str());
      RegCloseKey(parent);
    }
  }
}
