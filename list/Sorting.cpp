#include "list/Sorting.h"

#include "base/Format.h"
#include "base/Text.h"

int CompareRows(const TListStore& list, const TListItem& item1, const TListItem& item2) {
  const int c = list.SortColumn;
  int r;
  if (c <= 0) {
    r = CompareTextAscii(item1.Caption(), item2.Caption());
  } else {
    const std::u16string& a = list.Text(item1, c);
    const std::u16string& b = list.Text(item2, c);
    bool number = static_cast<size_t>(c) < list.Columns.size() && list.Columns[c].Alignment == TAlignment::Right;
    if (a.empty() || b.empty() || !number) {
      r = CompareTextAscii(a, b);
    } else {
      double x = TextToNumber(a), y = TextToNumber(b);
      r = x < y ? -1 : x > y ? 1 : 0;
    }
  }
  return list.SortOrder != 0 ? -r : r;
}

void SortList(TListStore& list) {
  list.Sort([&list](const TListItem& a, const TListItem& b) { return CompareRows(list, a, b); });
}

void SortByHeaderClick(TListStore& list, int column) {
  list.SortColumn = column;
  list.SortOrder = list.SortOrder == 0 ? 1 : 0;
  SortList(list);
}
