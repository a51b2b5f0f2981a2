#pragma once
#include <string>

#include "base/Text.h"
#include "list/ColumnSchema.h"
#include "list/ListStore.h"

// A report list: the first `columns` schema columns (on-screen widths from
// the schema unless given), `rows` rows whose values name their cell, the
// two hidden values, and one 16 x 16 icon used by every row.
inline TListStore ReportList(int rows, int columns = 7, int screenWidth = 0) {
  TListStore list;
  for (int c = 0; c < columns; ++c) {
    const auto& s = SchemaColumns()[c];
    list.Columns.push_back({s.Caption, screenWidth ? screenWidth : s.Width, ColumnAlignment(s.Caption)});
  }
  TBitmap icon = TBitmap::Create(16, 16, 24);
  icon.Fill(0x3366CC);
  list.SmallImages.Add(icon);
  for (int n = 0; n < rows; ++n) {
    TListItem& item = list.AddItem();
    item.Value(TColumnId::DisplayName) = u"アプリ" + IntToStr(n + 1);
    for (int c = 1; c < columns; ++c) item.Value(*list.Columns[c].Id) = u"r" + IntToStr(n + 1) + u"c" + IntToStr(c);
    item.Values->Key = item.Caption() + u"\t1.0";
    item.Values->Actions = 3;
    item.ImageIndex = 0;
  }
  return list;
}
