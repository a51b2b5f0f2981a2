#pragma once
// A registry key held for reading, closed when it goes out of scope.
#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/RegistryValues.h"

// True when this process is a 32-bit one on 64-bit Windows; false where the
// system cannot tell (no IsWow64Process). Throws when the query fails.
bool RunsUnderWow64();
// True on 64-bit Windows, where the registry has a 32-bit and a 64-bit view.
bool Is64BitWindows();

class TRegKey {
public:
  TRegKey() = default;
  TRegKey(HKEY root, const std::u16string& path, REGSAM access = KEY_READ) { Open(root, path, access); }
  ~TRegKey() { Close(); }
  TRegKey(const TRegKey&) = delete;
  TRegKey& operator=(const TRegKey&) = delete;
  TRegKey(TRegKey&& other) noexcept : key_(other.key_) { other.key_ = nullptr; }

  bool Open(HKEY root, const std::u16string& path, REGSAM access = KEY_READ);
  void Close();
  bool IsOpen() const { return key_ != nullptr; }
  HKEY Handle() const { return key_; }

  std::vector<std::u16string> SubKeyNames() const;
  bool ValueExists(const std::u16string& name) const;
  // Text of a REG_SZ or REG_EXPAND_SZ value; empty when missing or of any
  // other type (broken installers write numbers where text belongs).
  std::u16string ReadString(const std::u16string& name) const;
  // Text of a string value, or the decimal text of a number value; nullopt
  // when missing or of another type.
  std::optional<std::u16string> ReadText(const std::u16string& name) const;
  std::optional<unsigned long long> ReadNumber(const std::u16string& name) const;
  // Text of a string value only; nullopt when missing or of another type.
  std::optional<std::u16string> ReadStringValue(const std::u16string& name) const;

private:
  // The value's type and bytes, followed by zero bytes so that a string
  // stored without its terminator (or of odd length) still ends; `size` is
  // the stored length.
  bool Query(const std::u16string& name, DWORD& type, std::vector<BYTE>& data, DWORD& size) const;
  HKEY key_ = nullptr;
};

// Every value of a key, read in one enumeration: cheaper than a query per
// name where many names are asked for (each call is a round trip on Wine).
TRegValues ReadAllValues(const TRegKey& key);
