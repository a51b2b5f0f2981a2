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
    if (saveDialog_->Execute({u"pdf", u"Adobe PDF ファイル (*.pdf)|*.pdf", true, {}}, chosen)) fileName_ = chosen;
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
  plan_.emplace(paperWidth_, paperHeight_, topMargin_, leftMargin_, rightMargin_, rowHeight_, rowSlots_, columnWidths_);
  pagesBegun_ = 0;
  for (size_t i = 0; i < list_->Items.size(); ++i) {
    int row = static_cast<int>(i);
    if (plan_->BeginsPage(row)) DrawPageFrame();
    nextRowSlot_ = plan_->RowSlot(row);
    DrawListRow(row);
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
  textOffset_ = TextOffset();
  ++pagesBegun_;
  DrawHeader();
  DrawFooter();
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  const TPagePlan& p = *plan_;
  if (!noSubHeader_)
    for (size_t q = 0; q < subHeader_.size(); ++q) {
      int slot = p.SubHeaderSlot(static_cast<int>(q));
      canvas.TextRect(Rect(p.TableLeft(), Top(slot), p.RightMargin(), Top(slot + 1)), subHeader_[q], paLeftJustify,
                      true);
    }
  DrawHeadingBand();
  DrawShading();
  DrawGrid();
}

// Title (centred on the paper), date, page number and the second right
// header line.
void TPdfListReport::DrawHeader() {
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  const TPagePlan& p = *plan_;
  const int top = Top(TPagePlan::HeaderSlot), bottom = Top(TPagePlan::HeaderSlot + 1);
  canvas.TextRect(Rect(0, top, paperWidth_, bottom), title_, paCenter, true);
  int h = 0;
  if (!noDateTime_) {
    h = p.DateLeft();
    canvas.TextRect(Rect(h, top, paperWidth_, bottom), FormatDateTime(Platform().Now()), paLeftJustify, true);
  }
  int pages = p.PageCount(static_cast<int>(list_->Items.size()));
  canvas.TextRect(Rect(h, top, p.RightMargin(), bottom), PageNumberText(pagesBegun_, pages), paRightJustify, true);
  const int slot2 = TPagePlan::HeaderRight2Slot;
  canvas.TextRect(Rect(h, Top(slot2), p.RightMargin(), Top(slot2 + 1)), headerRight2_, paRightJustify, true);
}

void TPdfListReport::DrawFooter() {
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  const TPagePlan& p = *plan_;
  int y = Top(p.FooterSlot()) + textOffset_;
  int right = p.Line(ColCount()) - 5;
  canvas.SetRGBFillColor(Gray);
  canvas.TextRect(Rect(p.TableLeft() + 5, y, right, y - rowHeight_), footerLeft_, paLeftJustify, true);
  canvas.TextRect(Rect(p.TableLeft() + 5, y, right, y - rowHeight_), footerRight_, paRightJustify, true);
  canvas.SetRGBFillColor(Black);
}

// The band's colour is set twice: the button face first, as on screen, then
// the grey that paints.
void TPdfListReport::DrawHeadingBand() {
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  const TPagePlan& p = *plan_;
  const int r = rowHeight_, band = Top(TPagePlan::HeadingSlot);
  canvas.SetRGBFillColor(buttonFaceColor_);
  canvas.SetRGBFillColor(HeadingColor);
  canvas.Rectangle(P(p.TableLeft()), P(band), P(p.TableRight() - p.TableLeft() - 1), P(-r) - 1);
  canvas.Fill();
  canvas.SetRGBFillColor(Black);
  int y = band + textOffset_;
  for (size_t c = 0; c < list_->Columns.size(); ++c) {
    int i = static_cast<int>(c);
    canvas.TextRect(Rect(p.Line(i), y, p.Line(i + 1), y - r), list_->Columns[c].Caption, paCenter, true);
  }
}

void TPdfListReport::DrawShading() {
  if (!alternateLine_) return;
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  const TPagePlan& p = *plan_;
  canvas.SetRGBFillColor(ShadeColor);
  for (int slot : p.ShadedSlots())
    canvas.Rectangle(P(p.TableLeft()), P(Top(slot)), P(p.TableRight() - p.TableLeft() - 1), P(-rowHeight_));
  canvas.Fill();
}

void TPdfListReport::DrawGrid() {
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  const TPagePlan& p = *plan_;
  const int top = paperHeight_ - p.GridTop(), bottom = paperHeight_ - p.GridBottom();
  canvas.SetLineWidth(0.3f);
  canvas.SetRGBStrokeColor(Black);
  for (int c = 0; c <= p.ColumnCount(); ++c) {
    canvas.MoveTo(P(p.Line(c)), P(top));
    canvas.LineTo(P(p.Line(c)), P(bottom));
  }
  canvas.Stroke();
  for (int slot = TPagePlan::HeadingSlot; slot <= p.RowSlots(); ++slot) {
    canvas.MoveTo(P(p.TableLeft()), P(Top(slot)));
    canvas.LineTo(P(p.TableRight()), P(Top(slot)));
  }
  canvas.Stroke();
}

void TPdfListReport::DrawListRow(int index) {
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  const TPagePlan& p = *plan_;
  const TListItem& item = list_->Items[index];
  const int r = rowHeight_, y = Top(nextRowSlot_) + textOffset_;
  for (size_t c = 0; c < list_->Columns.size(); ++c) {
    int i = static_cast<int>(c);
    TPdfRect rect = Rect(p.CellLeft(i), y, p.CellRight(i), y - r);
    const std::u16string& text = CellText(*list_, item, c);
    if (c == 0) DrawRowStart(index, rect, y);
    if (rect.Left > rect.Right) continue;
    canvas.SetRGBFillColor(Black);
    canvas.TextRect(rect, text, PdfAlignment(list_->Columns[c].Alignment), true);
  }
}

// The row number of a numbered row behind a silver line; the icon, or its room,
// in the icon cell.
void TPdfListReport::DrawRowStart(int index, TPdfRect& rect, int y) {
  TPdfCanvas& canvas = pdfDoc_->Canvas();
  const TPagePlan& p = *plan_;
  const TListItem& item = list_->Items[index];
  const int r = rowHeight_;
  int a = p.CellLeft(0);
  if (item.Numbered) {
    int edge = p.NumberCellRight();
    canvas.SetRGBFillColor(Black);
    canvas.TextRect(Rect(p.TableLeft(), y, edge, y - r), IntToStr(index + 1), paCenter, true);
    canvas.SetRGBStrokeColor(Silver);
    canvas.MoveTo(P(edge), P(Top(nextRowSlot_)));
    canvas.LineTo(P(edge), P(Top(nextRowSlot_ + 1)));
    canvas.Stroke();
    a = p.AfterNumberCell();
    rect = Rect(a, y, p.CellRight(0), y - r);
  }
  if (!iconDraw_) return;
  if (item.ImageIndex >= 0) DrawIcon(index, a);
  rect.Left += static_cast<float>(P(p.IconCellWidth()) - 2);
}

// One image object per row, even when rows share an icon; 2 inside the
// icon cell, 5 from its top and bottom.
void TPdfListReport::DrawIcon(int index, int x) {
  const TBitmap* bitmap = list_->SmallImages.Find(list_->Items[index].ImageIndex);
  if (!bitmap) return;
  std::u16string name = u"bmp" + IntToStr(index);
  pdfDoc_->AddXObject(name, CreatePdfImage(*bitmap, u"Pdf-Bitmap"));
  int r = rowHeight_;
  pdfDoc_->Canvas().DrawXObject(P(x + 2), P(Top(nextRowSlot_ + 1) + 5), P(r - 10), P(r - 10), name);
}
