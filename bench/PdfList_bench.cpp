// The PDF report of a long list: 10,000 rows on A4 landscape with icons,
// row numbers and Japanese captions, laid out and written to a file.
// Peak memory: run under /usr/bin/time -v.
//   PdfList_bench --write ROWS FILE  builds the list and writes its report
// once, for timing a whole run from the shell (bench/pdf_report.sh).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/Text.h"
#include "list/ColumnSchema.h"
#include "list/ListStore.h"
#include "reports/ReportSetup.h"

namespace {

constexpr int kRows = 10000;
constexpr int kIcons = 64;

TListStore LongList(bool icons, int rows = kRows) {
  TListStore list;
  for (int c = 0; c < 7; ++c) {
    const auto& s = SchemaColumns()[c];
    list.Columns.push_back({s.Caption, s.Width, ColumnAlignment(s.Caption)});
  }
  for (int i = 0; i < kIcons; ++i) {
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
    item.ImageIndex = icons ? n % kIcons : -1;
    item.Numbered = true;
  }
  return list;
}

// Argument 1: every row with an icon (one image object each); 0: none.
TReportWindowState WindowState(const TListStore& list) {
  TReportWindowState s;
  s.Caption = u"インストールされているアプリケーション";
  s.ComputerName = u"BENCH-PC";
  s.List = &list;
  s.ProductName = u"Windows 7 Professional";
  s.RegisteredOwner = u"Taro";
  return s;
}

void BM_PdfList10000Rows(benchmark::State& state) {
  TListStore list = LongList(state.range(0) != 0);
  TReportWindowState s = WindowState(list);
  std::filesystem::path path = std::filesystem::temp_directory_path() / "duza-bench-list.pdf";
  for (auto _ : state) WritePdfReport(s, path.u16string());
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  state.counters["rows"] = kRows;
  std::filesystem::remove(path);
}
BENCHMARK(BM_PdfList10000Rows)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
    TListStore list = LongList(true, std::atoi(argv[2]));
    WritePdfReport(WindowState(list), std::filesystem::path(argv[3]).u16string());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
