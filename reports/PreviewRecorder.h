#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Bitmap.h"
#include "base/Object.h"
#include "reports/PageSurface.h"
#include "reports/ReportColumns.h"

// The print-preview component: it records pages of drawing operations in
// tenths of a millimetre from the paper's top-left corner, and hands each
// recorded page, plus what its OnBeforeView handler draws, to whoever renders
// it (the preview window, the printer).

struct TPreviewFont {
  std::u16string Name = u"ＭＳ Ｐゴシック";
  int Height = 35;  // character height, 0.1 mm
  TColor Color = clBlack;
  bool operator==(const TPreviewFont&) const = default;
};

// The drawing state of the surface; NewPage carries it over.
struct TPreviewCanvas {
  TPreviewFont Font;
  TColor PenColor = clBlack;
  TColor BrushColor = clWhite;
};

// Where a text stands. Texts have a transparent background.
enum class TTextPlacement {
  LeftTop,    // top-left corner at (Left, Top)
  CenterTop,  // top edge at Top, centred on Left: left edge Left - ceil(width / 2)
  RightTop,   // top edge at Top, right end at Left
  RectLeft,   // one line in Rect, centred vertically, clipped to Rect
  RectRight,
  RectCenter,  // centred both ways
};

struct TTextOp {
  TTextPlacement Placement;
  TPageRect Rect;  // the anchor is (Left, Top) for the three ...Top placements
  std::u16string Text;
  TPreviewFont Font;
};
struct TFillOp {
  TPageRect Rect;
  TColor Color;
};
struct TLineOp {  // a thin line from (Left, Top) to (Right, Bottom)
  TPageRect Ends;
  TColor Color;
};
struct TBitmapOp {  // stretched into Rect
  TPageRect Rect;
  std::shared_ptr<const TBitmap> Bitmap;
};
using TPreviewOp = std::variant<TTextOp, TFillOp, TLineOp, TBitmapOp>;
using TPreviewPage = std::vector<TPreviewOp>;

struct TPaperSize {
  int Width = 0, Height = 0;  // portrait, 0.1 mm
};

// Paper sizes of the common paper names ("A4" 2100 x 2970); none for others.
std::optional<TPaperSize> StandardPaperSize(std::u16string_view name);

// The printer settings the preview asks for paper sizes. The Windows layer
// replaces PaperSizeOf with a query of the chosen printer.
class TPreviewPaper {
public:
  std::function<std::optional<TPaperSize>(std::u16string_view)> PaperSizeOf = StandardPaperSize;

  const std::u16string& PaperName() const { return paperName_; }
  void PaperName(std::u16string_view name);  // a name without a size is ignored
  TPrinterOrientation Orientation() const { return orientation_; }
  void Orientation(TPrinterOrientation value) { orientation_ = value; }
  TPaperSize PaperSize() const;  // in the current orientation

private:
  std::u16string paperName_ = u"A4";
  TPaperSize portrait_{2100, 2970};
  TPrinterOrientation orientation_ = TPrinterOrientation::Portrait;
};

// As a page surface it records every drawing as an operation of the page:
// a text with the surface's font, a fill with its fill colour, a line with
// its line colour, a bitmap.
class TPreviewRecorder : public TObject, public IPageSurface {
public:
  using TBeforeViewEvent = std::function<void(TObject* sender, int page)>;

  TPreviewPaper& Printer() { return printer_; }
  const std::u16string& PaperName() const { return printer_.PaperName(); }
  void PaperName(std::u16string_view name) { printer_.PaperName(name); }
  TPrinterOrientation Orientation() const { return printer_.Orientation(); }
  void Orientation(TPrinterOrientation value) { printer_.Orientation(value); }
  int PaperWidth() const { return printer_.PaperSize().Width; }
  int PaperHeight() const { return printer_.PaperSize().Height; }

  // Recording. BeginDoc drops earlier pages and starts page 1.
  void BeginDoc();
  void NewPage();
  void EndDoc();
  int PageCount() const { return pageCount_; }
  bool HasCanvas() const { return hasCanvas_; }
  TPreviewCanvas& Canvas() { return canvas_; }

  // Drawing, on the page being recorded or (inside OnBeforeView) rendered.
  void FontSize(double points);  // height := points * 254 / 72, half away from zero
  void TextColor(TColor color) override { canvas_.Font.Color = color; }
  void Text(const TPageRect& box, std::u16string_view text, TTextAlign align, TTextFit fit) override;
  void CellText(const TPageRect& box, std::u16string_view text, TTextAlign align, int iconRoom) override;
  void FillColor(TColor color) override { canvas_.BrushColor = color; }
  void Fill(std::span<const TPageRect> boxes, bool overLineBelow) override;
  void LineColor(TColor color) override { canvas_.PenColor = color; }
  void Lines(std::span<const TPageRect> ends) override;
  // Rows that share a bitmap share one copy of it.
  void Image(const TPageRect& box, const TBitmap& bitmap, int row) override;

  // Rendering: recorded page `page` (from 1), then what OnBeforeView draws
  // on it. Raised anew for every rendering.
  TBeforeViewEvent OnBeforeView;
  TPreviewPage RenderPage(int page);
  const TPreviewPage& RecordedPage(int page) const;

private:
  TPreviewPage& Target();

  TPreviewPaper printer_;
  std::vector<TPreviewPage> pages_;
  int pageCount_ = 0;
  bool recording_ = false;
  bool hasCanvas_ = false;
  TPreviewCanvas canvas_;
  TPreviewPage* rendering_ = nullptr;
  std::map<const TBitmap*, std::shared_ptr<const TBitmap>> copies_;  // taken while recording
};
