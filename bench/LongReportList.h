#pragma once
// The long list the report benchmarks lay out: the standard columns, 64
// icons, numbered rows with Japanese names (each with an icon, or none).
#include <cstdint>

#include "base/Text.h"
#include "list/ColumnSchema.h"
#include "list/ListStore.h"

inline TListStore LongReportList(int rows, bool icons) {
  constexpr int iconCount = 64;
  TListStore list;
  for (int c = 0; c < 7; ++c) {
    const auto& s = SchemaColumns()[c];
    list.Columns.push_back({s.Caption, s.Width, ColumnAlignment(s.Caption)});
  }
  for (int i = 0; i < iconCount; ++i) {
    TBitmap icon = TBitmap::Create(16, 16, 32);
    icon.Fill(0x102030u * static_cast<uint32_t>(i + 1));
    list.SmallImages.Add(icon);
  }
  for (int n = 0; n < rows; ++n) {
    TListItem& item = list.AddItem();
    using enum TColumnId;
    TRowValues& v = *item.Values;
    v[DisplayName] = u"マイクロソフト Visual C++ 2008 再頒布可能パッケージ " + IntToStr(n);
    v[Version] = u"9.0.30729.6161", v[Publisher] = u"Microsoft Corporation", v[InstallDate] = u"2012/03/04";
    v[SizeMB] = u"10,452", v[LastUsed] = u"2013/01/02", v[TimesUsed] = u"頻繁";
    v.Key = u"key";
    v.Actions = 3;
    item.ImageIndex = icons ? n % iconCount : -1;
    item.Numbered = true;
  }
  return list;
}
