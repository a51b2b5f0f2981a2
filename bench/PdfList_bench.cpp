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
#include "bench/LongReportList.h"
#include "reports/ReportSetup.h"

namespace {

constexpr int kRows = 10000;

TListStore LongList(bool icons, int rows = kRows) { return LongReportList(rows, icons); }

// Argument 1: every row with an icon (one image object each); 0: none.
TReportSource ReportSourceOf(const TListStore& list) {
  TReportSource s;
  s.Caption = u"インストールされているアプリケーション";
  s.ComputerName = u"BENCH-PC";
  s.List = &list;
  s.ProductName = u"Windows 7 Professional";
  s.RegisteredOwner = u"Taro";
  return s;
}

void BM_PdfList10000Rows(benchmark::State& state) {
  TListStore list = LongList(state.range(0) != 0);
  TReportSource s = ReportSourceOf(list);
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
    WritePdfReport(ReportSourceOf(list), std::filesystem::path(argv[3]).u16string());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
