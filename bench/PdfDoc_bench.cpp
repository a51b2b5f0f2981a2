// Building and saving a report-sized document: 1,000 pages of about 300
// operators each (the mix of a list report page: clipped text, lines, colours).
#include <benchmark/benchmark.h>

#include <string>

#include "pdf/PdfCanvas.h"
#include "pdf/PdfDoc.h"
#include "pdf/PdfTypes.h"

namespace {

constexpr int kPages = 1000;
constexpr int kRowsPerPage = 17;  // 18 operators a row: 306 a page

// One row of a report page: a clipped cell text (13 operators), a grid line
// with its width (4) and a fill colour (1), as the report writes a cell.
void DrawRow(TPdfCanvas& canvas, int row) {
  float top = 551.0f - 15.0f * static_cast<float>(row % 30);
  std::string y = FormatPdfNumber(top), y2 = FormatPdfNumber(top - 15), base = FormatPdfNumber(top - 0.85L * 9);
  canvas.WriteString("q\n57 " + y + " m\n57 " + y2 + " l\n799 " + y2 + " l\n799 " + y + " l\nh\nW\nn\n");
  canvas.WriteString("BT\n59 " + base + " Td\n<" + StringToHex(u"Microsoft Visual C++ 2008 Redistributable") +
                     "> Tj\nET\nQ\n");
  canvas.WriteString("0.3 w\n57 " + y2 + " m\n799 " + y2 + " l\nS\n0 0 0 rg\n");
}

void BuildDocument(TPdfDoc& doc) {
  doc.SetDefaultPageWidth(842);
  doc.SetDefaultPageHeight(595);
  doc.NewDoc();
  doc.Info().SetTitle(u"duza");
  for (int page = 0; page < kPages; ++page) {
    doc.AddPage();
    for (int row = 0; row < kRowsPerPage; ++row) DrawRow(doc.Canvas(), row);
  }
}

void BM_BuildAndSave(benchmark::State& state) {
  int64_t bytes = 0;
  for (auto _ : state) {
    TPdfDoc doc;
    BuildDocument(doc);
    TMemoryStream out;
    doc.SaveToStream(out);
    bytes += out.Size();
    benchmark::DoNotOptimize(out.Bytes().data());
  }
  state.SetBytesProcessed(bytes);
  state.counters["file_bytes"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildAndSave)->Unit(benchmark::kMillisecond);

void BM_SaveOnly(benchmark::State& state) {
  TPdfDoc doc;
  BuildDocument(doc);
  int64_t bytes = 0;
  for (auto _ : state) {
    TMemoryStream out;
    doc.SaveToStream(out);
    bytes += out.Size();
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SaveOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
