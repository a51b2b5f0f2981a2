#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Registry_win.h"

// The subkeys of the Uninstall key under one root in one registry view:
// their names and each key's values, read when first asked for and kept,
// so that a listing can deliver its first entries before the last key is
// read.
class TUninstallKeys {
public:
  // View 0 is the process's own. The key is opened for reading, else with
  // full access, and its subkeys with the access that worked; when neither
  // works there are no subkeys.
  TUninstallKeys(HKEY root, REGSAM view);
  TUninstallKeys(const TUninstallKeys&) = delete;
  TUninstallKeys& operator=(const TUninstallKeys&) = delete;

  // Whether there is a subkey i (in enumeration order); Name and Values
  // take only such an i.
  bool Has(size_t i) const;
  const std::u16string& Name(size_t i) const { return names_[i]; }
  // Every value of subkey i; null when it cannot be opened.
  std::shared_ptr<const TRegValues> Values(size_t i) const;

private:
  TRegKey top_;
  REGSAM access_ = 0;
  mutable DWORD enumerated_ = 0;
  mutable bool ended_ = false;
  mutable std::vector<std::u16string> names_;
  mutable std::vector<std::shared_ptr<const TRegValues>> values_;
  mutable std::vector<bool> read_;
};

// While a TUninstallSnapshot is alive on this thread each root and view is
// read once: a listing's parent map and the registry-backed manager share
// one reading. Without one, every call reads anew.
std::shared_ptr<const TUninstallKeys> ReadUninstallKeys(HKEY root, REGSAM view);

class TUninstallSnapshot {
public:
  TUninstallSnapshot();
  ~TUninstallSnapshot();
  TUninstallSnapshot(const TUninstallSnapshot&) = delete;
  TUninstallSnapshot& operator=(const TUninstallSnapshot&) = delete;

private:
  friend std::shared_ptr<const TUninstallKeys> ReadUninstallKeys(HKEY, REGSAM);
  std::map<std::pair<HKEY, REGSAM>, std::shared_ptr<const TUninstallKeys>> read_;
  TUninstallSnapshot* outer_;
};
