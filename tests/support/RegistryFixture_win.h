#pragma once
// Writes uninstall entries (and installer patches) into the test prefix's
// registry and removes them again when the fixture goes.
#include <windows.h>

#include <string>
#include <vector>

struct TRegValue {
  std::wstring name;
  std::wstring text;   // REG_SZ unless isNumber or isRaw
  DWORD number = 0;
  bool isNumber = false;
  bool isRaw = false;  // `raw` stored as it is, with type `rawType`
  DWORD rawType = REG_NONE;
  std::vector<BYTE> raw;
};
inline TRegValue Sz(std::wstring n, std::wstring t) { return {std::move(n), std::move(t), 0, false, false, REG_NONE, {}}; }
inline TRegValue Dw(std::wstring n, DWORD v) { return {std::move(n), L"", v, true, false, REG_NONE, {}}; }
inline TRegValue Raw(std::wstring n, DWORD type, std::vector<BYTE> bytes) {
  return {std::move(n), L"", 0, false, true, type, std::move(bytes)};
}

class TRegistryFixture {
public:
  ~TRegistryFixture();
  // root HKLM or HKCU; view KEY_WOW64_32KEY, KEY_WOW64_64KEY or 0.
  void Write(HKEY root, REGSAM view, const std::wstring& path, const std::vector<TRegValue>& values);
  void Uninstall(HKEY root, REGSAM view, const std::wstring& subkey, const std::vector<TRegValue>& values);

  // Takes every access away from a key written before (its owner may still
  // give it back); the fixture gives it back before removing the key.
  void DenyAccess(HKEY root, REGSAM view, const std::wstring& path);

private:
  struct Made {
    HKEY root;
    REGSAM view;
    std::wstring path;
    bool denied = false;
  };
  std::vector<Made> made_;
};

