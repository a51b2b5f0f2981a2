#include "list/ColumnLayout.h"

#include <array>
#include <cstdint>
#include <optional>

#include "base/Exception.h"
#include "base/Settings.h"
#include "base/Text.h"

namespace {

std::optional<std::array<int, ColumnIdCount>> remembered;

std::array<int, ColumnIdCount>& Widths() {
  if (!remembered) {
    remembered.emplace();
    for (int id = 0; id < ColumnIdCount; ++id) (*remembered)[id] = SchemaColumn(static_cast<TColumnId>(id)).Width;
  }
  return *remembered;
}

void RememberWidths(const TListStore& list) {
  for (const auto& column : list.Columns)
    if (column.Id) Widths()[static_cast<size_t>(*column.Id)] = column.Width;
}

void AddColumn(TListStore& list, const std::u16string& caption, int width) {
  list.Columns.push_back({caption, width, ColumnAlignment(caption)});
}

// The settings' custom entries in file order, caption=+width for a shown
// column and caption=-width for a hidden one ("-0" is shown, 0 wide).
void AddCustomColumns(TListStore& list) {
  for (const auto& entry : GetSettingsFile().ReadSectionValues(u"Column")) {
    const TNameValue pair = SplitNameValue(entry);
    long long width = StrToInt(pair.Value);
    if (width > INT32_MAX || width < INT32_MIN)
      throw EConvertError(u"'" + std::u16string(pair.Value) + u"' は整数値ではありません");
    if (width >= 0) AddColumn(list, std::u16string(pair.Name), static_cast<int>(width));
  }
}

size_t SchemaColumnsShown(TColumnLayout layout) {
  switch (layout) {
    case TColumnLayout::Standard: return 7;
    case TColumnLayout::AllColumns: return ColumnCount;
    case TColumnLayout::Simple: return 3;
    default: return 0;
  }
}

void Rebuild(TListStore& list, TColumnLayout layout) {
  RememberWidths(list);
  list.Columns.clear();
  if (layout == TColumnLayout::Custom) return AddCustomColumns(list);
  for (size_t i = 0; i < SchemaColumnsShown(layout); ++i) {
    const TSchemaColumn& column = SchemaColumns()[i];
    AddColumn(list, column.Caption, Widths()[i]);
    if (i == 0 && list.AccountColumn)
      AddColumn(list, ColumnCaption(TColumnId::AccountName), RememberedColumnWidth(TColumnId::AccountName));
  }
}

}  // namespace

int RememberedColumnWidth(TColumnId id) { return Widths()[static_cast<size_t>(id)]; }

void ForgetColumnWidths() { remembered.reset(); }

TColumnLayout SavedColumnLayout() {
  return static_cast<TColumnLayout>(GetSettingsFile().ReadInteger(u"View", u"Style", 0));
}

void ApplyColumnLayout(TListStore& list, TColumnLayout layout) {
  GetSettingsFile().WriteInteger(u"View", u"Style", static_cast<int>(layout));
  WriteSettingsIfPresent();
  Rebuild(list, layout);
}

void ApplySavedColumnLayout(TListStore& list) { Rebuild(list, SavedColumnLayout()); }
