#pragma once
#include <optional>
#include <string_view>

#include "reports/PageSurface.h"

class TPdfDoc;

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
  void Text(const TPageRect& box, std::u16string_view text, TTextAlign align, TTextFit fit) override;
  void CellText(const TPageRect& box, std::u16string_view text, TTextAlign align, int iconRoom) override;
  void FillColor(TColor color) override;
  void Fill(std::span<const TPageRect> boxes, bool overLineBelow) override;
  void LineColor(TColor color) override;
  void Lines(std::span<const TPageRect> ends) override;
  // One image object per row, named "bmp" and the row's index, even when
  // rows share a bitmap.
  void Image(const TPageRect& box, const TBitmap& bitmap, int row) override;

private:
  // The box's left and right edge already in points.
  void TextIn(int left, int right, const TPageRect& box, std::u16string_view text, TTextAlign align, TTextFit fit);

  TPdfDoc& doc_;
  int paperHeight_;
  double fontHeight_ = 0;  // of the report font on the current page, 0.1 mm
  // The last box a text stood in the middle of, and that text's top and
  // bottom in points.
  struct TMiddle {
    int Top, Bottom, TopPoints, BottomPoints;
  };
  std::optional<TMiddle> middle_;
  bool lineWidthSet_ = false;  // on the current page
};
