#include "inventory/UninstallSnapshot_win.h"

#include "base/MessagePump_win.h"
#include "inventory/UninstallKeys.h"

namespace {

thread_local TUninstallSnapshot* current = nullptr;

// The view a process without a view flag sees, so that both spellings of
// one view meet in the snapshot.
REGSAM NamedView(REGSAM view) {
  if (view & (KEY_WOW64_32KEY | KEY_WOW64_64KEY)) return view & (KEY_WOW64_32KEY | KEY_WOW64_64KEY);
  return sizeof(void*) == 4 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
}

// The top key for reading, else with full access; its subkeys are opened
// with the access that worked.
TUninstallKeys Read(HKEY root, REGSAM view) {
  TUninstallKeys keys;
  const std::u16string path(UninstallKeyPath);
  TRegKey top;
  REGSAM access = KEY_READ | view;
  if (!top.Open(root, path, access)) {
    access = KEY_ALL_ACCESS | view;
    if (!top.Open(root, path, access)) return keys;
  }
  for (auto& name : top.SubKeyNames()) {
    KeepResponsive();
    TRegKey key(top.Handle(), name, access);
    if (key.IsOpen()) keys.push_back({std::move(name), std::make_shared<const TRegValues>(ReadAllValues(key))});
  }
  return keys;
}

}  // namespace

TUninstallSnapshot::TUninstallSnapshot() : outer_(current) { current = this; }

TUninstallSnapshot::~TUninstallSnapshot() { current = outer_; }

std::shared_ptr<const TUninstallKeys> ReadUninstallKeys(HKEY root, REGSAM view) {
  if (!current) return std::make_shared<const TUninstallKeys>(Read(root, view));
  auto& slot = current->read_[{root, NamedView(view)}];
  if (!slot) slot = std::make_shared<const TUninstallKeys>(Read(root, view));
  return slot;
}
