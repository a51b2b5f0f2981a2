// The search toggle on a large list in the all-columns layout: narrowing
// (every row's caption and 31 values upper-cased and searched, the full
// list saved) and widening back.
#include <benchmark/benchmark.h>

#include "base/Text.h"
#include "list/ColumnLayout.h"
#include "list/RowBuilding.h"
#include "list/Search.h"

namespace {

TListStore Listed(int count) {
  TListStore list;
  ApplyColumnLayout(list, TColumnLayout::AllColumns);
  for (int i = 0; i < count; ++i) {
    TApplicationRecord a;
    a.DisplayName = u"ベンチ アプリ " + IntToStr(i);
    a.Version = u"1." + IntToStr(i);
    a.Publisher = i % 10 ? u"Bench, Inc." : u"Microsoft Corporation";
    a.InstallLocation = u"C:\\Program Files\\Bench\\App" + IntToStr(i);
    a.HelpLink = u"https://example.com/help/" + IntToStr(i);
    a.InstallDate = u"2024/01/01";
    a.Size = u"1,234,567";
    a.PossibleActions = 0x26;
    AddRecordRow(list, a, false, false, ReadMachineValues());
  }
  return list;
}

void NarrowAndWiden(benchmark::State& state) {
  TListStore list = Listed(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ToggleSearchFilter(list, u"microsoft");
    benchmark::DoNotOptimize(list.Items.size());
    ToggleSearchFilter(list, u"");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(NarrowAndWiden)->Arg(534)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
