#pragma once
#include <string_view>

#include "reports/PageSurface.h"

class TPdfDoc;
struct TPdfRect;

// A length of the layout (0.1 mm) in whole PDF points: Ceil(v / 3.53).
int ToPoint(int v);

// The pages of a PDF document as a list report's surface. Lengths become
// whole points one by one and y turns over, PDF pages growing upwards from
// the paper's bottom; every text is clipped to its box.
class TPdfPageSurface : public IPageSurface {
public:
  TPdfPageSurface(TPdfDoc& doc, int paperHeight);

  // Adds a page and selects the report's font on it.
  void StartPage(std::u16string_view fontName, double fontSize);

  void TextColor(TColor color) override;
  void Text(const TPageRect& box, std::u16string_view text, TTextAlign align, TTextFit fit, int iconRoom) override;
  bool HasRoom(const TPageRect& box, int iconRoom) const override;
  void FillColor(TColor color) override;
  void Fill(std::span<const TPageRect> boxes, bool overLineBelow) override;
  void LineColor(TColor color) override;
  void Lines(std::span<const TPageRect> ends) override;
  // One image object per row, named "bmp" and the row's index, even when
  // rows share a bitmap.
  void Image(const TPageRect& box, const TBitmap& bitmap, int row) override;

private:
  TPdfRect TextBox(const TPageRect& box, TTextFit fit, int iconRoom) const;

  TPdfDoc& doc_;
  int paperHeight_;
  double fontHeight_ = 0;  // of the report font on the current page, 0.1 mm
  bool lineWidthSet_ = false;  // on the current page
};
