#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "reports/PreviewRecorder.h"

// Draws recorded pages on a device context, the screen's or a printer's:
// a length in 0.1 mm from the paper's top-left corner becomes ScaleX device
// pixels across and ScaleY down, shifted by the origin. The renderer keeps
// the fonts and pictures it made, so that turning pages does not make them
// again.
class TPageRenderer {
public:
  TPageRenderer() = default;
  ~TPageRenderer();
  TPageRenderer(const TPageRenderer&) = delete;
  TPageRenderer& operator=(const TPageRenderer&) = delete;

  // Device pixels per 0.1 mm, across and down: a printer may resolve the two
  // directions differently (600 x 300 dpi, fax drivers).
  double ScaleX = 1, ScaleY = 1;
  POINT Origin{0, 0};

  void SetScale(double scale) { ScaleX = ScaleY = scale; }

  void Draw(HDC dc, const TPreviewPage& page);

private:
  struct TDib {
    std::vector<uint8_t> Info;  // BITMAPINFO with its colour table
    std::vector<uint8_t> Bits;
  };
  int X(int v) const;
  int Y(int v) const;
  HFONT Font(const TPreviewFont& font);
  const TDib& Dib(const TBitmap& bitmap);
  void Text(HDC dc, const TTextOp& op);
  void Fill(HDC dc, const TFillOp& op);
  void Line(HDC dc, const TLineOp& op);
  void Picture(HDC dc, const TBitmapOp& op);

  std::map<std::pair<std::u16string, int>, HFONT> fonts_;
  std::map<const TBitmap*, TDib> dibs_;
  std::vector<std::shared_ptr<const TBitmap>> held_;  // keeps the keys of dibs_ alive
};
