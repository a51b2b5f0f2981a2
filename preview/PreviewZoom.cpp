#include "preview/PreviewZoom.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Steps[] = {10, 25, 50, 75, 100, 125, 150, 200, 300, 400};

double ActualSize(int dpi) { return dpi / 254.0; }

}  // namespace

double ZoomScale(const TPreviewZoom& zoom, TPaperSize paper, int viewWidth, int viewHeight, int dpi) {
  if (zoom.Mode == TZoomMode::Percent || paper.Width <= 0 || paper.Height <= 0)
    return ActualSize(dpi) * zoom.Percent / 100.0;
  double byWidth = std::max(viewWidth - 2 * PreviewMargin, 1) / static_cast<double>(paper.Width);
  if (zoom.Mode == TZoomMode::PageWidth) return byWidth;
  double byHeight = std::max(viewHeight - 2 * PreviewMargin, 1) / static_cast<double>(paper.Height);
  return std::min(byWidth, byHeight);
}

int ZoomPercent(double scale, int dpi) { return static_cast<int>(std::lround(scale / ActualSize(dpi) * 100)); }

TPreviewZoom ZoomIn(double scale, int dpi) {
  int now = ZoomPercent(scale, dpi);
  for (int s : Steps)
    if (s > now) return {TZoomMode::Percent, s};
  return {TZoomMode::Percent, Steps[std::size(Steps) - 1]};
}

TPreviewZoom ZoomOut(double scale, int dpi) {
  int now = ZoomPercent(scale, dpi);
  for (auto it = std::rbegin(Steps); it != std::rend(Steps); ++it)
    if (*it < now) return {TZoomMode::Percent, *it};
  return {TZoomMode::Percent, Steps[0]};
}
