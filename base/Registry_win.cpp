#include "base/Registry_win.h"

#include "base/Exception.h"
#include "base/Text.h"
#include "base/WinText_win.h"

bool RunsUnderWow64() {
  using Fn = BOOL(WINAPI*)(HANDLE, PBOOL);
  auto fn = reinterpret_cast<Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
  if (!fn) return false;
  BOOL wow = FALSE;
  if (!fn(GetCurrentProcess(), &wow)) throw Exception(u"IsWow64: bad process handle");
  return wow != FALSE;
}

bool Is64BitWindows() {
  if (sizeof(void*) == 8) return true;
  try {
    return RunsUnderWow64();
  } catch (const Exception&) {
    return false;
  }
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

std::optional<std::u16string> TRegKey::ReadStringValue(const std::u16string& name) const {
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!Query(name, type, data) || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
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

TRegValues::TRegValues(const TRegKey& key) {
  if (!key.IsOpen()) return;
  DWORD maxName = 0, maxData = 0;
  if (RegQueryInfoKeyW(key.Handle(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxName,
                       &maxData, nullptr, nullptr) != ERROR_SUCCESS)
    return;
  std::vector<wchar_t> name(maxName + 2);
  std::vector<BYTE> data(maxData + sizeof(wchar_t));
  for (DWORD i = 0;; ++i) {
    DWORD nameSize = static_cast<DWORD>(name.size()), dataSize = maxData, type = 0;
    LONG rc = RegEnumValueW(key.Handle(), i, name.data(), &nameSize, nullptr, &type, data.data(), &dataSize);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) continue;
    Value v{type, std::vector<BYTE>(data.begin(), data.begin() + dataSize)};
    v.data.resize(v.data.size() + sizeof(wchar_t), 0);  // strings end even when stored without a terminator
    values_.emplace(UpperAsciiText(U(name.data(), nameSize)), std::move(v));
  }
}

const TRegValues::Value* TRegValues::Find(const std::u16string& name) const {
  auto it = values_.find(UpperAsciiText(name));
  return it == values_.end() ? nullptr : &it->second;
}

std::optional<std::u16string> TRegValues::Text(const std::u16string& name) const {
  if (auto text = String(name)) return text;
  if (auto n = Number(name)) return UIntToStr(*n);
  return std::nullopt;
}

std::optional<std::u16string> TRegValues::String(const std::u16string& name) const {
  const Value* v = Find(name);
  if (!v || (v->type != REG_SZ && v->type != REG_EXPAND_SZ)) return std::nullopt;
  return U(reinterpret_cast<const wchar_t*>(v->data.data()));
}

std::optional<unsigned long long> TRegValues::Number(const std::u16string& name) const {
  const Value* v = Find(name);
  if (!v) return std::nullopt;
  if (v->type == REG_DWORD && v->data.size() >= 4) return *reinterpret_cast<const DWORD*>(v->data.data());
  if (v->type == REG_QWORD && v->data.size() >= 8) return *reinterpret_cast<const unsigned long long*>(v->data.data());
  return std::nullopt;
}
