#include "startup/Registry_win.h"

#include "startup/Exception.h"
#include "startup/Text.h"
#include "startup/WinText_win.h"

bool Is64BitWindows() {
  if (sizeof(void*) == 8) return true;
  using Fn = BOOL(WINAPI*)(HANDLE, PBOOL);
  auto fn = reinterpret_cast<Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
  BOOL wow = FALSE;
  return fn && fn(GetCurrentProcess(), &wow) && wow;
}

bool TRegKey::Open(HKEY root, const std::u16string& path, REGSAM access) {
  Close();
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, W(path), 0, access, &key) != ERROR_SUCCESS) return false;
  key_ = key;
  return true;
}

void TRegKey::Close() {
  if (key_) RegCloseKey(key_);
  key_ = nullptr;
}

std::vector<std::u16string> TRegKey::SubKeyNames() const {
  std::vector<std::u16string> names;
  if (!key_) return names;
  wchar_t name[256];
  for (DWORD i = 0;; ++i) {
    DWORD size = 256;
    LONG rc = RegEnumKeyExW(key_, i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc == ERROR_SUCCESS) names.push_back(U(name, size));
    else if (rc != ERROR_MORE_DATA) break;
  }
  return names;
}

bool TRegKey::Query(const std::u16string& name, DWORD& type, std::vector<BYTE>& data) const {
  if (!key_) return false;
  DWORD size = 0;
  if (RegQueryValueExW(key_, W(name), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
  data.assign(size + sizeof(wchar_t), 0);
  return RegQueryValueExW(key_, W(name), nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
}

bool TRegKey::ValueExists(const std::u16string& name) const {
  return key_ && RegQueryValueExW(key_, W(name), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::u16string TRegKey::ReadString(const std::u16string& name) const {
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!Query(name, type, data)) return {};
  if (type != REG_SZ && type != REG_EXPAND_SZ)
    throw Exception(u"'" + name + u"' のデータ型が不正です", "ERegistryException");
  return U(reinterpret_cast<const wchar_t*>(data.data()));
}

std::optional<std::u16string> TRegKey::ReadText(const std::u16string& name) const {
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!Query(name, type, data)) return std::nullopt;
  if (type == REG_SZ || type == REG_EXPAND_SZ) return U(reinterpret_cast<const wchar_t*>(data.data()));
  if (auto n = ReadNumber(name)) return UIntToStr(*n);
  return std::nullopt;
}

std::optional<unsigned long long> TRegKey::ReadNumber(const std::u16string& name) const {
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!Query(name, type, data)) return std::nullopt;
  if (type == REG_DWORD) return *reinterpret_cast<const DWORD*>(data.data());
  if (type == REG_QWORD) return *reinterpret_cast<const unsigned long long*>(data.data());
  return std::nullopt;
}
