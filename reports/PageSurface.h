#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "base/Bitmap.h"

// What a list report's page is drawn on: the printed report's page recorder
// or a PDF page. Lengths are tenths of a millimetre from the paper's top-left
// corner, y downwards; each surface turns them into its own units.

// 0x00BBGGRR, as on a Windows device context.
using TColor = uint32_t;
constexpr TColor clBlack = 0x000000, clGray = 0x808080, clSilver = 0xC0C0C0, clWhite = 0xFFFFFF;

struct TPageRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TPageRect&) const = default;
};

enum class TTextAlign { Left, Center, Right };

// Where a text stands in its box: on the box's top edge (the header lines),
// or in the middle of its height, clipped to the box (footer, headings,
// row values).
enum class TTextFit { TopEdge, Middle };

// A text's, a fill's and a line's colour are each set before they are drawn,
// and stay until set again.
class IPageSurface {
public:
  virtual ~IPageSurface() = default;

  virtual void TextColor(TColor color) = 0;
  // One line of text in the box.
  virtual void Text(const TPageRect& box, std::u16string_view text, TTextAlign align, TTextFit fit) = 0;
  // A row's value: black, in the middle of its box, beginning iconRoom
  // further right (past the row's icon). Nothing at all when that leaves the
  // box no width, in the surface's own units.
  virtual void CellText(const TPageRect& box, std::u16string_view text, TTextAlign align, int iconRoom) = 0;

  virtual void FillColor(TColor color) = 0;
  // overLineBelow: the heading band, which reaches over the grid line that
  // closes it (a PDF point deeper than its box).
  virtual void Fill(std::span<const TPageRect> boxes, bool overLineBelow) = 0;

  virtual void LineColor(TColor color) = 0;
  // Thin lines, each from (Left, Top) to (Right, Bottom).
  virtual void Lines(std::span<const TPageRect> ends) = 0;

  // The bitmap stretched into the box; row is the list row it belongs to.
  virtual void Image(const TPageRect& box, const TBitmap& bitmap, int row) = 0;
};
