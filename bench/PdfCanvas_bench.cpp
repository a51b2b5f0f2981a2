// The canvas as the list report drives it: one clipped, right-aligned
// Japanese cell text (measured, then 13 operators), and a whole page of
// 30 rows x 7 cells with one 16 x 16 icon a row (image object made,
// registered and drawn). Operators and content bytes are counted from what
// reaches the page's contents stream.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "pdf/PdfCanvas.h"
#include "pdf/PdfDoc.h"
#include "pdf/PdfImages.h"

namespace {

const char16_t kCellText[] = u"Microsoft Office Professional Plus 2010 日本語版（64ビット）";

const char16_t* const kCells[] = {
    u"秀丸エディタ Ver.8.12",     u"8.12",         u"有限会社サイトー企画", u"2012/03/04",
    u"12.34MB",                   u"頻繁に使用",   u"C:\\Program Files\\Hidemaru",
};
const float kEdges[] = {57, 250, 320, 440, 510, 580, 650, 785};

void NewReportDoc(TPdfDoc& doc) {
  doc.SetDefaultPageWidth(842);
  doc.SetDefaultPageHeight(595);
  doc.NewDoc();
  doc.AddPage();
  doc.Canvas().SetFont(u"PGothic", 9);
}

int64_t Operators(const std::string& contents) { return std::count(contents.begin(), contents.end(), '\n'); }

void BM_TextRectClipped(benchmark::State& state) {
  TPdfDoc doc;
  NewReportDoc(doc);
  TPdfCanvas& canvas = doc.Canvas();
  TMemoryStream& contents = canvas.Contents()->Stream();
  int64_t operators = 0, bytes = 0;
  for (auto _ : state) {
    canvas.TextRect(MakePdfRect(57, 551, 250, 536), kCellText, paRightJustify, true);
    if (contents.Size() > (1 << 20)) {
      operators += Operators(contents.Bytes());
      bytes += contents.Size();
      contents.Clear();
    }
  }
  operators += Operators(contents.Bytes());
  bytes += contents.Size();
  state.SetBytesProcessed(bytes);
  state.counters["operators"] = benchmark::Counter(static_cast<double>(operators), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextRectClipped);

TBitmap Icon() {
  TBitmap b = TBitmap::Create(16, 16, 32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) b.SetPixel(x, y, static_cast<uint32_t>(x * 16 << 16 | y * 16 << 8 | 0x80));
  return b;
}

// The report's row: shading on every other row, the icon, seven clipped
// cells (the fifth right-aligned), and the row's bottom line.
void DrawRow(TPdfDoc& doc, const TBitmap& icon, int row) {
  TPdfCanvas& c = doc.Canvas();
  float top = 551 - 15.0f * static_cast<float>(row);
  if (row % 2 == 1) {
    c.SetRGBFillColor(0xF0F0F0);
    c.Rectangle(kEdges[0], top - 15, kEdges[7] - kEdges[0], 15);
    c.Fill();
    c.SetRGBFillColor(0);
  }
  std::u16string name = u"bmp" + std::u16string(1, static_cast<char16_t>(u'A' + row));
  doc.AddXObject(name, CreatePdfImage(icon, u"Pdf-Bitmap"));
  c.DrawXObject(kEdges[0] + 2, top - 14, 13, 13, name);
  for (int i = 0; i < 7; ++i)
    c.TextRect(MakePdfRect(kEdges[i] + (i == 0 ? 17 : 2), top, kEdges[i + 1] - 2, top - 15), kCells[i],
               i == 4 ? paRightJustify : paLeftJustify, true);
  c.SetLineWidth(0.3f);
  c.MoveTo(kEdges[0], top - 15);
  c.LineTo(kEdges[7], top - 15);
  c.Stroke();
}

void BM_ReportPage(benchmark::State& state) {
  TBitmap icon = Icon();
  int64_t operators = 0, bytes = 0;
  for (auto _ : state) {
    TPdfDoc doc;
    NewReportDoc(doc);
    for (int row = 0; row < 30; ++row) DrawRow(doc, icon, row);
    const std::string& contents = doc.Canvas().Contents()->Stream().Bytes();
    operators += Operators(contents);
    bytes += static_cast<int64_t>(contents.size());
  }
  state.SetBytesProcessed(bytes);
  state.counters["operators"] = benchmark::Counter(static_cast<double>(operators), benchmark::Counter::kIsRate);
  state.counters["ops_per_page"] = static_cast<double>(operators) / static_cast<double>(state.iterations());
  state.counters["bytes_per_page"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReportPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
