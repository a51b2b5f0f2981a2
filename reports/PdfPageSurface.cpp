#include "reports/PdfPageSurface.h"

#include <cmath>

#include "base/Text.h"
#include "pdf/PdfCanvas.h"
#include "pdf/PdfDoc.h"
#include "pdf/PdfImages.h"

namespace {

TPdfAlignment PdfAlignment(TTextAlign align) {
  switch (align) {
    case TTextAlign::Right: return paRightJustify;
    case TTextAlign::Center: return paCenter;
    default: return paLeftJustify;
  }
}

}  // namespace

// The divisor is 3.53, not 25.4 / 7.2: the layout's numbers were fixed with it.
int ToPoint(int v) { return static_cast<int>(std::ceil(v / 3.53)); }

TPdfPageSurface::TPdfPageSurface(TPdfDoc& doc, int paperHeight) : doc_(doc), paperHeight_(paperHeight) {}

// The full-width character's width stands in for the font's height.
void TPdfPageSurface::StartPage(std::u16string_view fontName, double fontSize) {
  doc_.AddPage();
  doc_.Canvas().SetFont(fontName, static_cast<float>(fontSize));
  fontHeight_ = doc_.Canvas().TextWidth(u"亜") * 3.53;
  middle_.reset();
  lineWidthSet_ = false;
}

void TPdfPageSurface::TextColor(TColor color) { doc_.Canvas().SetRGBFillColor(color); }

void TPdfPageSurface::Text(const TPageRect& box, std::u16string_view text, TTextAlign align, TTextFit fit) {
  TextIn(ToPoint(box.Left), ToPoint(box.Right), box, text, align, fit);
}

// A caption after an icon starts the icon's room further right, in whole
// points and 2 short of them.
void TPdfPageSurface::CellText(const TPageRect& box, std::u16string_view text, TTextAlign align, int iconRoom) {
  const int left = ToPoint(box.Left) + (iconRoom != 0 ? ToPoint(iconRoom) - 2 : 0), right = ToPoint(box.Right);
  if (left > right) return;
  TextColor(clBlack);
  TextIn(left, right, box, text, align, TTextFit::Middle);
}

// A text in the middle of its box moves down by half of what the box's
// height leaves of the font's, rounded up. The cells of a row share their
// top and bottom: they are turned into points once a row.
void TPdfPageSurface::TextIn(int left, int right, const TPageRect& box, std::u16string_view text, TTextAlign align,
                             TTextFit fit) {
  int top = paperHeight_ - box.Top, bottom = paperHeight_ - box.Bottom;
  if (fit == TTextFit::Middle) {
    if (!middle_ || box.Top != middle_->Top || box.Bottom != middle_->Bottom) {
      const int offset = static_cast<int>(std::ceil((fontHeight_ - (box.Bottom - box.Top)) / 2));
      middle_ = {box.Top, box.Bottom, ToPoint(top + offset), ToPoint(bottom + offset)};
    }
    top = middle_->TopPoints;
    bottom = middle_->BottomPoints;
  } else {
    top = ToPoint(top);
    bottom = ToPoint(bottom);
  }
  const TPdfRect rect = MakePdfRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                                    static_cast<float>(bottom));
  doc_.Canvas().TextRect(rect, text, PdfAlignment(align), true);
}

void TPdfPageSurface::FillColor(TColor color) { doc_.Canvas().SetRGBFillColor(color); }

// One path of rectangles, filled once; each ends a tenth of a millimetre
// short of its right edge.
void TPdfPageSurface::Fill(std::span<const TPageRect> boxes, bool overLineBelow) {
  TPdfCanvas& canvas = doc_.Canvas();
  for (const TPageRect& box : boxes)
    canvas.Rectangle(ToPoint(box.Left), ToPoint(paperHeight_ - box.Top), ToPoint(box.Right - box.Left - 1),
                     ToPoint(box.Top - box.Bottom) - (overLineBelow ? 1 : 0));
  canvas.Fill();
}

// Lines are 0.3 points wide, set with the first line colour of a page.
void TPdfPageSurface::LineColor(TColor color) {
  TPdfCanvas& canvas = doc_.Canvas();
  if (!lineWidthSet_) canvas.SetLineWidth(0.3f);
  lineWidthSet_ = true;
  canvas.SetRGBStrokeColor(color);
}

void TPdfPageSurface::Lines(std::span<const TPageRect> ends) {
  TPdfCanvas& canvas = doc_.Canvas();
  for (const TPageRect& line : ends) {
    canvas.MoveTo(ToPoint(line.Left), ToPoint(paperHeight_ - line.Top));
    canvas.LineTo(ToPoint(line.Right), ToPoint(paperHeight_ - line.Bottom));
  }
  canvas.Stroke();
}

void TPdfPageSurface::Image(const TPageRect& box, const TBitmap& bitmap, int row) {
  const std::u16string name = u"bmp" + IntToStr(row);
  doc_.AddXObject(name, CreatePdfImage(bitmap, u"Pdf-Bitmap"));
  doc_.Canvas().DrawXObject(ToPoint(box.Left), ToPoint(paperHeight_ - box.Bottom), ToPoint(box.Right - box.Left),
                            ToPoint(box.Bottom - box.Top), name);
}
