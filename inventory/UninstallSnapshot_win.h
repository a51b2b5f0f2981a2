#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Registry_win.h"

// One subkey of an Uninstall key: its name and every value, read once.
struct TUninstallKey {
  std::u16string Name;
  std::shared_ptr<const TRegValues> Values;
};
using TUninstallKeys = std::vector<TUninstallKey>;

// The subkeys of the Uninstall key under `root` in one registry view (0:
// the process's own), each with its values. While a TUninstallSnapshot is
// alive on this thread each root and view is read once: a listing's parent
// map and the registry-backed manager share one reading.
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
