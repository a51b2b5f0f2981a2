#include "inventory/HiddenEntries.h"

#include <windows.h>

#include "base/Registry_win.h"
#include "inventory/InstalledApps.h"
#include "inventory/RegistryAppManager_win.h"
#include "inventory/RegistryEntry.h"
#include "inventory/UninstallSnapshot_win.h"
#include "list/ApplicationRecord.h"

namespace {

TKeyPlace PlaceOf(HKEY root, REGSAM view) {
  if (root == HKEY_CURRENT_USER) return TKeyPlace::CurrentUser;
  if (!Is64BitWindows()) return TKeyPlace::Machine;
  const bool own64 = sizeof(void*) == 8;
  const bool is64 = (view & KEY_WOW64_64KEY) || (!(view & KEY_WOW64_32KEY) && own64);
  return is64 ? TKeyPlace::Machine64 : TKeyPlace::Machine32;
}

// The entry rules of our registry-backed manager, then the listing filter
// on the record it would make: a parent found by the entry's name hides it.
std::optional<THiddenEntry> HiddenBy(TParentMap& parents, const TRegValues* values, bool showUpdates) {
  THiddenEntry entry;
  if (!values) return entry;  // KeyUnreadable
  entry.DisplayName = values->String(u"DisplayName").value_or(u"");
  if (auto reason = EntryHiddenReason(*values)) {
    entry.Reason = *reason;
    return entry;
  }
  TApplicationRecord record;
  record.DisplayName = entry.DisplayName;
  const TParentMap::TMatch parent = parents.Lookup(record.DisplayName);
  record.ParentKeyName = parent.Value;
  if (!ListingFilterVerdict(record, showUpdates)) return std::nullopt;
  entry.Reason = parent.Patch ? THiddenReason::InstallerPatch : THiddenReason::UpdateOfParent;
  entry.Detail = parent.Value;
  return entry;
}

}  // namespace

// The keys as the registry-backed manager walks them, read once for it and
// the parent map.
std::vector<THiddenEntry> ListHiddenEntries(bool showUpdates) {
  TUninstallSnapshot snapshot;
  TParentMap parents = GetParentKeyNames();
  std::vector<THiddenEntry> hidden;
  for (const auto& [root, view] : UninstallSources()) {
    auto keys = ReadUninstallKeys(root, view);
    for (size_t i = 0; keys->Has(i); ++i) {
      auto values = keys->Values(i);
      auto entry = HiddenBy(parents, values.get(), showUpdates);
      if (!entry) continue;
      entry->Place = PlaceOf(root, view);
      entry->KeyName = keys->Name(i);
      hidden.push_back(std::move(*entry));
    }
  }
  return hidden;
}
