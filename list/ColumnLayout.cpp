#include "list/ColumnLayout.h"

#include <cstdint>

#include "base/Exception.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "list/ColumnSchema.h"

namespace {

std::vector<std::u16string> registry;

void RememberWidths(const TListStore& list) {
  auto& entries = ColumnRegistry();
  for (const auto& column : list.Columns)
    for (auto& entry : entries)
      if (SameText(SplitNameValue(entry).Name, column.Caption)) {
        entry = column.Caption + u"=+" + IntToStr(column.Width);
        break;
      }
}

std::vector<std::u16string> LayoutEntries(int mode) {
  const auto& entries = ColumnRegistry();
  switch (mode) {
    case layout::Standard: return {entries.begin(), entries.begin() + 7};
    case layout::AllColumns: return entries;
    case layout::Simple: return {entries.begin(), entries.begin() + 3};
    case layout::Custom: return GetSettingsFile().ReadSectionValues(u"Column");
    default: return {};
  }
}

}  // namespace

std::vector<std::u16string>& ColumnRegistry() {
  if (registry.empty())
    for (const auto& column : SchemaColumns()) registry.push_back(column.Caption + u"=+" + IntToStr(column.Width));
  return registry;
}

void ResetColumnRegistry() { registry.clear(); }

int SavedColumnLayout() { return GetSettingsFile().ReadInteger(u"View", u"Style", 0); }

void ApplyColumnLayout(TListStore& list, int mode) {
  if (mode == layout::Saved) {
    mode = SavedColumnLayout();
  } else {
    GetSettingsFile().WriteInteger(u"View", u"Style", mode);
    WriteSettingsIfPresent();
  }
  RememberWidths(list);
  list.Columns.clear();
  for (const auto& entry : LayoutEntries(mode)) {
    const TNameValue pair = SplitNameValue(entry);
    long long width = StrToInt(pair.Value);
    if (width > INT32_MAX || width < INT32_MIN)
      throw EConvertError(u"'" + std::u16string(pair.Value) + u"' は整数値ではありません");
    if (width < 0) continue;
    std::u16string caption(pair.Name);
    list.Columns.push_back({caption, static_cast<int>(width), ColumnAlignment(caption)});
  }
}
