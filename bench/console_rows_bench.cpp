// The portable part of a console listing: 2,000 records turned into rows,
// sorted by name and written as CSV bytes (the machine's own platform
// answers; natively that is cheap, so this is the core's share alone).
#include <benchmark/benchmark.h>

#include "base/Platform.h"
#include "base/Text.h"
#include "list/ColumnSchema.h"
#include "list/CsvText.h"
#include "list/RowBuilding.h"

namespace {

std::vector<TApplicationRecord> Records(int count) {
  std::vector<TApplicationRecord> records;
  for (int i = 0; i < count; ++i) {
    TApplicationRecord a;
    a.DisplayName = u"ベンチ アプリ " + IntToStr((i * 7919) % count);
    a.Version = u"1." + IntToStr(i);
    a.Publisher = u"Bench, Inc.";
    a.InstallDate = u"20240101";
    a.Size = u"1,234,567";
    a.SizeMB = u"1.18MB";
    records.push_back(a);
  }
  return records;
}

void BuildSortWrite(benchmark::State& state) {
  auto records = Records(static_cast<int>(state.range(0)));
  TBitmap icon = TBitmap::Create(16, 16);
  for (auto& a : records) a.Bitmap = &icon;
  for (auto _ : state) {
    TListStore list;
    for (int c = 0; c < 7; ++c) list.Columns.push_back({SchemaColumns()[c].Caption, SchemaColumns()[c].Width});
    const TMachineValues machine = ReadMachineValues();
    for (const auto& a : records) AddRecordRow(list, a, false, false, machine);
    list.SortByKey([](const TListItem& item) { return Platform().SortKey(item.Caption()); });
    benchmark::DoNotOptimize(CsvBytes(CsvLines(list, false, true)));
  }
}
BENCHMARK(BuildSortWrite)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
