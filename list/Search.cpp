#include "list/Search.h"

#include "base/Platform.h"
#include "base/Text.h"

bool RowContainsText(const TListStore& list, const TListItem& row, std::u16string_view upperText) {
  IPlatform& p = Platform();
  if (p.UpperLocale(row.Caption()).find(upperText) != std::u16string::npos) return true;
  std::u16string values;
  for (size_t c = 1; c < list.Columns.size(); ++c) values += list.Text(row, c) + u"\r\n";
  values += row.Values->Key + u"\r\n" + UIntToStr(row.Values->Actions);
  return p.UpperLocale(values).find(upperText) != std::u16string::npos;
}

void ToggleSearchFilter(TListStore& list, std::u16string_view text) {
  if (list.FilterInForce()) {
    list.SortColumn = list.SavedSortColumn;
    list.SortOrder = list.SavedSortOrder;
    list.Items = std::move(*list.SavedItems);
    list.SavedItems.reset();
    return;
  }
  if (text.empty()) return;
  list.SavedItems = list.Items;
  list.SavedSortColumn = list.SortColumn;
  list.SavedSortOrder = list.SortOrder;
  const std::u16string upper = Platform().UpperLocale(text);
  std::vector<TListItem> hits;
  for (auto& row : list.Items)
    if (RowContainsText(list, row, upper)) hits.push_back(std::move(row));
  list.Items = std::move(hits);
}
