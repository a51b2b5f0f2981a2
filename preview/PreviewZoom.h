#pragma once
#include "reports/PreviewRecorder.h"

// How large the preview shows a page: fitted whole or to its width, or at
// a fixed percentage of its real size on the screen.
enum class TZoomMode { WholePage, PageWidth, Percent };

struct TPreviewZoom {
  TZoomMode Mode = TZoomMode::WholePage;
  int Percent = 100;  // for TZoomMode::Percent
};

// The space around the page in the preview, in pixels.
inline constexpr int PreviewMargin = 10;

// Screen pixels per 0.1 mm for the paper in a view of the given size (pixels)
// on a screen of dpi dots per inch.
double ZoomScale(const TPreviewZoom& zoom, TPaperSize paper, int viewWidth, int viewHeight, int dpi);
// The percentage that scale shows.
int ZoomPercent(double scale, int dpi);
// The next fixed step above (in) or below (out) what the view shows now.
TPreviewZoom ZoomIn(double scale, int dpi);
TPreviewZoom ZoomOut(double scale, int dpi);
