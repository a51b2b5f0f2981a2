#include "reports/PdfListReport.h"

#include <algorithm>
#include <cmath>

#include "base/AppMessage.h"
#include "base/Exception.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Platform.h"
#include "base/Text.h"
#include "pdf/PdfCanvas.h"
#include "pdf/PdfDoc.h"
#include "pdf/PdfImages.h"
#include "reports/ReportFile.h"

namespace {

constexpr uint32_t Black = 0x000000, Gray = 0x808080, Silver = 0xC0C0C0;
constexpr uint32_t HeadingColor = 0xE0E0E0, ShadeColor = 0xF0F0F0;

int P(int v) { return ToPoint(v); }

TPdfRect Rect(int left, int top, int right, int bottom) {
  return MakePdfRect(static_cast<float>(P(left)), static_cast<float>(P(top)), static_cast<float>(P(right)),
                     static_cast<float>(P(bottom)));
}

TPdfAlignment PdfAlignment(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::Right: return paRightJustify;
    case TAlignment::Center: return paCenter;
    default: return paLeftJustify;
  }
}

}  // namespace

// The divisor is 3.53, not 25.4 / 7.2: the layout's numbers were fixed with it.
int ToPoint(int v) { return static_cast<int>(std::ceil(v / 3.53)); }

TPdfListReport::TPdfListReport() : pdfDoc_(std::make_unique<TPdfDoc>()) {}

TPdfListReport::~TPdfListReport() = default;

std::u16string TPdfListReport::PaperName() const {
  bool a4 = (paperWidth_ == 2099 && paperHeight_ == 2969) || (paperWidth_ == 2969 && paperHeight_ == 2099);
  return a4 ? u"A4" : u"User";
}

void TPdfListReport::PaperName(std::u16string_view name) {
  if (name != u"A4") return;
  bool landscape = Orientation() == TPrinterOrientation::Landscape;
  paperWidth_ = landscape ? 2969 : 2099;
  paperHeight_ = landscape ? 2099 : 2969;
}

TPrinterOrientation TPdfListReport::Orientation() const {
  return paperHeight_ < paperWidth_ ? TPrinterOrientation::Landscape : TPrinterOrientation::Portrait;
}

void TPdfListReport::Orientation(TPrinterOrientation value) {
  if (value != Orientation()) std::swap(paperWidth_, paperHeight_);
}

int TPdfListReport::LineX(int index) const {
  std::vector<int> lines = ColumnLines(leftMargin_, rightMargin_, columnWidths_);
  return lines[std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0, lines.size() - 1)];
}

void TPdfListReport::FontName(std::u16string_view name) {
  static const struct {
    std::u16string_view Face, Registered;
  } faces[] = {
      {u"ＭＳ Ｐゴシック", u"PGothic"},
      {u"ＭＳ ゴシック", u"Gothic"},
      {u"ＭＳ Ｐ明朝", u"PMincyo"},
      {u"ＭＳ 明朝", u"Mincyo"},
  };
  fontName_ = name;
  for (const auto& f : faces)
    if (f.Face == name) fontName_ = f.Registered;
}

// The whole document is laid out before any file is touched, and written
// beside the target first: a failure leaves an earlier file of that name as
// it was.
void TPdfListReport::Run() {
  if (!list_) throw Exception(u"データが設定されていません。");
  if (fileName_.empty() && saveDialog_) {
    std::u16string chosen;
    if (saveDialog_->Execute({u"pdf", u"Adobe PDF ファイル (*.pdf)|*.pdf", true}, chosen)) fileName_ = chosen;
  }
  if (fileName_.empty()) return;
  Layout();
  TReportFile file(fileName_);
  pdfDoc_->SaveToStream(file);
  file.Close();
}

void TPdfListReport::Layout() {
  pdfDoc_->SetDefaultPageHeight(static_cast<uint16_t>(P(paperHeight_)));
  pdfDoc_->SetDefaultPageWidth(static_cast<uint16_t>(P(paperWidth_)));
  pdfDoc_->NewDoc();
  pdfDoc_->Info().SetTitle(std::u16string(ApplicationTitle));
  pdfDoc_->Info().SetAuthor(ExtractFileName(Platform().ProgramFileName()));
  pagesBegun_ = 0;
  nextRowSlot_ = rowSlots_ + 1;
  for (size_t i = 0; i < list_->Items.size(); ++i) {
    if (nextRowSlot_ >= rowSlots_) DrawPageFrame();
    DrawListRow(static_cast<int>(i));
  }
}

// Shifts a text so that it sits in the middle of its band: the full-width
// character's width stands in for the text height.
int TPdfListReport::TextOffset() {
  double height = pdfDoc_->Canvas().TextWidth(u"亜") * 3.53;
  return static_cast<int>(std::ceil((height - rowHeight_) / 2));
}

void TPdfListReport::DrawPageFrame() {
  pdfDoc_->AddPage();
  pdfDoc_->Canvas().SetFont(fontName_, static_cast<float>(fontSize_));
  ++pagesBegun_;
  DrawHeader();
  DrawFooter();
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  if (!noSubHeader_)
    for (size_t q = 0; q < subHeader_.size(); ++q) {
      int band = static_cast<int>(q);
      canvas.TextRect(Rect(LineX(0), Top(band + 1), rightMargin_, Top(band + 2)), subHeader_[q], paLeftJustify, true);
    }
  DrawHeadingBand();
  DrawShading();
  DrawGrid();
  nextRowSlot_ = 4;
}

// Title, date, page number and the second right header line. Rows per page
// are at least one, so that a row height too big for the page still pages.
void TPdfListReport::DrawHeader() {
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  canvas.TextRect(Rect(0, Top(1), paperWidth_, Top(2)), title_, paCenter, true);
  int h = 0;
  if (!noDateTime_) {
    h = rightMargin_ - 600;
    canvas.TextRect(Rect(h, Top(1), paperWidth_, Top(2)), FormatDateTime(Platform().Now()), paLeftJustify, true);
  }
  int items = static_cast<int>(list_->Items.size());
  int pages = (items - 1) / std::max(rowSlots_ - 4, 1) + 1;
  canvas.TextRect(Rect(h, Top(1), rightMargin_, Top(2)), PageNumberText(pagesBegun_, pages), paRightJustify, true);
  canvas.TextRect(Rect(h, Top(2), rightMargin_, Top(3)), headerRight2_, paRightJustify, true);
}

void TPdfListReport::DrawFooter() {
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  int y = paperHeight_ - topMargin_ - rowHeight_ * rowSlots_ + TextOffset();
  int n = ColCount();
  canvas.SetRGBFillColor(Gray);
  canvas.TextRect(Rect(LineX(0) + 5, y, LineX(n) - 5, y - rowHeight_), footerLeft_, paLeftJustify, true);
  canvas.TextRect(Rect(LineX(0) + 5, y, LineX(n) - 5, y - rowHeight_), footerRight_, paRightJustify, true);
  canvas.SetRGBFillColor(Black);
}

// The band's colour is set twice: the button face first, as on screen, then
// the grey that paints.
void TPdfListReport::DrawHeadingBand() {
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  int n = ColCount(), r = rowHeight_;
  canvas.SetRGBFillColor(buttonFaceColor_);
  canvas.SetRGBFillColor(HeadingColor);
  canvas.Rectangle(P(LineX(0)), P(Top(3)), P(LineX(n) - LineX(0) - 1), P(-r) - 1);
  canvas.Fill();
  canvas.SetRGBFillColor(Black);
  int y = Top(3) + TextOffset();
  for (size_t c = 0; c < list_->Columns.size(); ++c) {
    int i = static_cast<int>(c);
    canvas.TextRect(Rect(LineX(i), y, LineX(i + 1), y - r), list_->Columns[c].Caption, paCenter, true);
  }
}

// Every other band from the first row on, whether a row fills it or not.
void TPdfListReport::DrawShading() {
  if (!alternateLine_) return;
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  int n = ColCount();
  canvas.SetRGBFillColor(ShadeColor);
  for (int k = 4; k < rowSlots_; k += 2)
    canvas.Rectangle(P(LineX(0)), P(Top(k)), P(LineX(n) - LineX(0) - 1), P(-rowHeight_));
  canvas.Fill();
}

void TPdfListReport::DrawGrid() {
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  int n = ColCount();
  canvas.SetLineWidth(0.3f);
  canvas.SetRGBStrokeColor(Black);
  for (int c = 0; c <= n; ++c) {
    canvas.MoveTo(P(LineX(c)), P(Top(3)));
    canvas.LineTo(P(LineX(c)), P(Top(rowSlots_)));
  }
  canvas.Stroke();
  for (int k = 3; k <= rowSlots_; ++k) {
    canvas.MoveTo(P(LineX(0)), P(Top(k)));
    canvas.LineTo(P(LineX(n)), P(Top(k)));
  }
  canvas.Stroke();
}

void TPdfListReport::DrawListRow(int index) {
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  const TListItem& item = list_->Items[index];
  int r = rowHeight_;
  for (size_t c = 0; c < list_->Columns.size(); ++c) {
    int i = static_cast<int>(c);
    int y = paperHeight_ - topMargin_ - r * nextRowSlot_ + TextOffset();
    TPdfRect rect = Rect(LineX(i) + 5, y, LineX(i + 1) - 5, y - r);
    const std::u16string& text = CellText(item, c);
    if (c == 0) DrawRowStart(index, rect, y);
    if (rect.Left > rect.Right) continue;
    canvas.SetRGBFillColor(Black);
    canvas.TextRect(rect, text, PdfAlignment(list_->Columns[c].Alignment), true);
  }
  ++nextRowSlot_;
}

// The row number (indent 2) takes the first two band heights of the first
// column, behind a silver line; the icon, or its room, the next band height.
void TPdfListReport::DrawRowStart(int index, TPdfRect& rect, int y) {
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  const TListItem& item = list_->Items[index];
  int r = rowHeight_, a = LineX(0) + 5;
  if (item.Indent == 2) {
    int edge = LineX(0) + 2 * r;
    canvas.SetRGBFillColor(Black);
    canvas.TextRect(Rect(LineX(0), y, edge, y - r), IntToStr(index + 1), paCenter, true);
    canvas.SetRGBStrokeColor(Silver);
    canvas.MoveTo(P(edge), P(Top(nextRowSlot_)));
    canvas.LineTo(P(edge), P(Top(nextRowSlot_ + 1)));
    canvas.Stroke();
    a = edge + 5;
    rect = Rect(a, y, LineX(1) - 5, y - r);
  }
  if (!iconDraw_) return;
  if (item.ImageIndex >= 0) DrawIcon(index, a);
  rect.Left += static_cast<float>(P(r) - 2);
}

// One image object per row, even when rows share an icon.
void TPdfListReport::DrawIcon(int index, int x) {
  const TBitmap* bitmap = list_->SmallImages.Find(list_->Items[index].ImageIndex);
  if (!bitmap) return;
  std::u16string name = u"bmp" + IntToStr(index);
  pdfDoc_->AddXObject(name, CreatePdfImage(*bitmap, u"Pdf-Bitmap"));
  int r = rowHeight_;
  pdfDoc_->Canvas().DrawXObject(P(x + 2), P(Top(nextRowSlot_ + 1) + 5), P(r - 10), P(r - 10), name);
}
