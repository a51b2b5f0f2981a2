#include "base/Registry_win.h"

#include <algorithm>
#include <cstring>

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

namespace {
// Zero bytes after a value's data: a whole terminator even after an odd length.
constexpr DWORD Padding = 2 * sizeof(wchar_t);
// Most values fit here, which saves the size query (a round trip on Wine).
constexpr DWORD FirstTry = 512;

std::string_view Bytes(const std::vector<BYTE>& data, DWORD size) {
  return {reinterpret_cast<const char*>(data.data()), size};
}
}  // namespace

bool TRegKey::Query(const std::u16string& name, DWORD& type, std::vector<BYTE>& data, DWORD& size) const {
  if (!key_) return false;
  data.assign(FirstTry + Padding, 0);
  size = FirstTry;
  LONG rc = RegQueryValueExW(key_, W(name), nullptr, &type, data.data(), &size);
  for (int tries = 0; rc == ERROR_MORE_DATA && tries < 4; ++tries) {
    data.assign(size + Padding, 0);
    rc = RegQueryValueExW(key_, W(name), nullptr, &type, data.data(), &size);
  }
  if (rc != ERROR_SUCCESS) return false;
  std::fill(data.begin() + size, data.end(), 0);
  return true;
}

bool TRegKey::ValueExists(const std::u16string& name) const {
  return key_ && RegQueryValueExW(key_, W(name), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::u16string TRegKey::ReadString(const std::u16string& name) const {
  DWORD type = 0, size = 0;
  std::vector<BYTE> data;
  if (!Query(name, type, data, size)) return {};
  return StringOfValue(type, Bytes(data, size)).value_or(u"");
}

std::optional<std::u16string> TRegKey::ReadStringValue(const std::u16string& name) const {
  DWORD type = 0, size = 0;
  std::vector<BYTE> data;
  if (!Query(name, type, data, size)) return std::nullopt;
  return StringOfValue(type, Bytes(data, size));
}

std::optional<std::u16string> TRegKey::ReadText(const std::u16string& name) const {
  DWORD type = 0, size = 0;
  std::vector<BYTE> data;
  if (!Query(name, type, data, size)) return std::nullopt;
  if (auto text = StringOfValue(type, Bytes(data, size))) return text;
  if (auto n = NumberOfValue(type, Bytes(data, size))) return UIntToStr(*n);
  return std::nullopt;
}

std::optional<unsigned long long> TRegKey::ReadNumber(const std::u16string& name) const {
  DWORD type = 0, size = 0;
  std::vector<BYTE> data;
  if (!Query(name, type, data, size)) return std::nullopt;
  return NumberOfValue(type, Bytes(data, size));
}

// Most names and values fit the first buffers, which saves asking the key
// for its largest sizes (a round trip on Wine) at every key; a value that
// does not fit grows them to those sizes and is read again.
TRegValues ReadAllValues(const TRegKey& key) {
  TRegValues values;
  if (!key.IsOpen()) return values;
  std::vector<wchar_t> name(256);
  std::vector<BYTE> data(FirstTry + sizeof(wchar_t));
  DWORD nameSize = 0, dataSize = 0, type = 0;
  auto read = [&](DWORD i) {
    nameSize = static_cast<DWORD>(name.size());
    dataSize = static_cast<DWORD>(data.size() - sizeof(wchar_t));
    return RegEnumValueW(key.Handle(), i, name.data(), &nameSize, nullptr, &type, data.data(), &dataSize);
  };
  bool grown = false;
  for (DWORD i = 0;; ++i) {
    LONG rc = read(i);
    if (rc == ERROR_MORE_DATA && !grown) {
      DWORD maxName = 0, maxData = 0;
      if (RegQueryInfoKeyW(key.Handle(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxName,
                           &maxData, nullptr, nullptr) != ERROR_SUCCESS)
        return values;
      name.resize(std::max<size_t>(name.size(), maxName + 2));
      data.resize(std::max<size_t>(data.size(), maxData + sizeof(wchar_t)));
      grown = true;
      rc = read(i);
    }
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) continue;
    values.Add({reinterpret_cast<const char16_t*>(name.data()), nameSize}, type, Bytes(data, dataSize));
  }
  return values;
}
