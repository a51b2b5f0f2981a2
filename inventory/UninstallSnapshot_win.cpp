#include "inventory/UninstallSnapshot_win.h"

#include "base/PhaseTimes.h"
#include "base/WinText_win.h"
#include "inventory/UninstallKeys.h"

namespace {

thread_local TUninstallSnapshot* current = nullptr;

// The view a process without a view flag sees, so that both spellings of
// one view meet in the snapshot.
REGSAM NamedView(REGSAM view) {
  if (view & (KEY_WOW64_32KEY | KEY_WOW64_64KEY)) return view & (KEY_WOW64_32KEY | KEY_WOW64_64KEY);
  return sizeof(void*) == 4 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
}

}  // namespace

TUninstallKeys::TUninstallKeys(HKEY root, REGSAM view) {
  TPhaseScope phase(TPhase::Registry);
  const std::u16string path(UninstallKeyPath);
  access_ = KEY_READ | view;
  if (!top_.Open(root, path, access_)) {
    access_ = KEY_ALL_ACCESS | view;
    if (!top_.Open(root, path, access_)) ended_ = true;
  }
}

bool TUninstallKeys::Has(size_t i) const {
  if (i < names_.size()) return true;
  TPhaseScope phase(TPhase::Registry);
  wchar_t name[256];
  while (names_.size() <= i && !ended_) {
    DWORD size = 256;
    LONG rc = RegEnumKeyExW(top_.Handle(), enumerated_++, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_SUCCESS) {
      names_.push_back(U(name, size));
      values_.emplace_back();
      read_.push_back(false);
    } else if (rc != ERROR_MORE_DATA) {
      ended_ = true;
    }
  }
  return i < names_.size();
}

std::shared_ptr<const TRegValues> TUninstallKeys::Values(size_t i) const {
  if (!read_[i]) {
    TPhaseScope phase(TPhase::Registry);
    TRegKey key(top_.Handle(), names_[i], access_);
    if (key.IsOpen()) values_[i] = std::make_shared<const TRegValues>(ReadAllValues(key));
    read_[i] = true;
  }
  return values_[i];
}

TUninstallSnapshot::TUninstallSnapshot() : outer_(current) { current = this; }

TUninstallSnapshot::~TUninstallSnapshot() { current = outer_; }

std::shared_ptr<const TUninstallKeys> ReadUninstallKeys(HKEY root, REGSAM view) {
  if (!current) return std::make_shared<const TUninstallKeys>(root, view);
  auto& slot = current->read_[{root, NamedView(view)}];
  if (!slot) slot = std::make_shared<const TUninstallKeys>(root, view);
  return slot;
}
