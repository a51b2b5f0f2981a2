#pragma once
// Writes uninstall entries (and installer patches) into the test prefix's
// registry and removes them again when the fixture goes.
#include <windows.h>

#include <string>
#include <vector>

struct TRegValue {
  std::wstring name;
  std::wstring text;   // REG_SZ unless isNumber
  DWORD number = 0;
  bool isNumber = false;
};
inline TRegValue Sz(std::wstring n, std::wstring t) { return {std::move(n), std::move(t), 0, false}; }
inline TRegValue Dw(std::wstring n, DWORD v) { return {std::move(n), L"", v, true}; }

class TRegistryFixture {
public:
  ~TRegistryFixture();
  // root HKLM or HKCU; view KEY_WOW64_32KEY, KEY_WOW64_64KEY or 0.
  void Write(HKEY root, REGSAM view, const std::wstring& path, const std::vector<TRegValue>& values);
  void Uninstall(HKEY root, REGSAM view, const std::wstring& subkey, const std::vector<TRegValue>& values);

private:
  struct Made {
    HKEY root;
    REGSAM view;
    std::wstring path;
  };
  std::vector<Made> made_;
};

