#include "list/RowEdits.h"

#include <algorithm>
#include <optional>


namespace {

int FirstSelected(const TListStore& list) {
  for (size_t i = 0; i < list.Items.size(); ++i)
    if (list.Items[i].Selected) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Each selected row is copied to the target and then deleted, so the
// copies (marked as moving) line up in order; the marks are turned back
// into the selection at the end.
std::vector<size_t> MoveSelectedTo(TListStore& list, size_t target) {
  auto& items = list.Items;
  for (int s = FirstSelected(list); s >= 0; s = FirstSelected(list)) {
    TListItem copy = items[s];
    copy.Selected = false;
    copy.Moving = true;
    target = std::min(target, items.size());
    items.insert(items.begin() + static_cast<long>(target), std::move(copy));
    size_t source = static_cast<size_t>(s) >= target ? s + 1 : s;
    items.erase(items.begin() + static_cast<long>(source));
    size_t copyIndex = source < target ? target - 1 : target;
    target = copyIndex + 1;
  }
  std::vector<size_t> moved;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].Moving) continue;
    items[i].Moving = false;
    items[i].Selected = true;
    moved.push_back(i);
  }
  return moved;
}

std::vector<size_t> MoveSelected(TListStore& list, bool up) {
  const auto& items = list.Items;
  const int n = static_cast<int>(items.size());
  int lead = -1;
  if (up) {
    int i = 0;
    while (i < n && items[i].Selected) ++i;
    for (; i < n && lead < 0; ++i)
      if (items[i].Selected && !items[i - 1].Selected) lead = i;
  } else {
    int i = n - 1;
    while (i >= 0 && items[i].Selected) --i;
    for (; i >= 0 && lead < 0; --i)
      if (items[i].Selected && !items[i + 1].Selected) lead = i;
  }
  if (lead < 0) return {};
  SetFocusedRow(list, lead);
  return MoveSelectedTo(list, up ? lead - 1 : lead + 2);
}

size_t DropTarget(const TListStore& list, size_t row) {
  int focused = list.FocusedIndex();
  return focused >= 0 && static_cast<size_t>(focused) < row ? row + 1 : row;
}

void SetCellText(TListStore& list, size_t row, size_t column, const std::u16string& text) {
  if (row >= list.Items.size() || column >= list.Columns.size() || !list.Columns[column].Id) return;
  (*list.Items[row].Values)[*list.Columns[column].Id] = text;
}

TCellEditTarget CellEditTarget(const TListStore& list, size_t row, size_t column) {
  TCellEditTarget t;
  t.Row = row;
  if (row < list.Items.size()) t.Values = list.Items[row].Values;
  if (column < list.Columns.size()) t.Column = list.Columns[column].Caption;
  return t;
}

// The row is found by its store, at its old place first.
bool CommitCellEdit(TListStore& list, const TCellEditTarget& target, const std::u16string& text) {
  const auto& columns = list.Columns;
  auto column =
      std::find_if(columns.begin(), columns.end(), [&](const TListColumn& c) { return c.Caption == target.Column; });
  auto values = target.Values.lock();
  if (column == columns.end() || !values) return false;
  const auto& items = list.Items;
  std::optional<size_t> row;
  if (target.Row < items.size() && items[target.Row].Values == values) row = target.Row;
  for (size_t i = 0; !row && i < items.size(); ++i)
    if (items[i].Values == values) row = i;
  if (!row) return false;
  SetCellText(list, *row, static_cast<size_t>(column - columns.begin()), text);
  return true;
}

int GridIndent(const TListStore& list) {
  return !list.Items.empty() && list.Items.front().Numbered ? 36 : 4;
}

void SetFocusedRow(TListStore& list, int index) {
  for (size_t i = 0; i < list.Items.size(); ++i) list.Items[i].Focused = static_cast<int>(i) == index;
}
