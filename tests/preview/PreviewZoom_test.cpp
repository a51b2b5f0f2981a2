#include "preview/PreviewZoom.h"

#include <gtest/gtest.h>

// A4 landscape (2970 x 2100) on a 96 dpi screen.
TEST(PreviewZoom, FitsThePageOrItsWidthAndStepsFromWhatIsShown) {
  const TPaperSize a4{2970, 2100};
  const double whole = ZoomScale({}, a4, 1020, 520, 96);  // the height decides
  EXPECT_DOUBLE_EQ(whole, 500.0 / 2100);
  EXPECT_DOUBLE_EQ(ZoomScale({TZoomMode::PageWidth}, a4, 1020, 520, 96), 1000.0 / 2970);
  EXPECT_DOUBLE_EQ(ZoomScale({TZoomMode::Percent, 100}, a4, 10, 10, 96), 96 / 254.0);
  EXPECT_EQ(ZoomPercent(96 / 254.0 * 2, 96), 200);

  EXPECT_EQ(ZoomPercent(whole, 96), 63);
  EXPECT_EQ(ZoomIn(whole, 96).Percent, 75);
  EXPECT_EQ(ZoomOut(whole, 96).Percent, 50);
  EXPECT_EQ(ZoomIn(whole, 96).Mode, TZoomMode::Percent);
  EXPECT_EQ(ZoomIn(96 / 254.0 * 4, 96).Percent, 400) << "no step beyond the largest";
  EXPECT_EQ(ZoomOut(96 / 254.0 * 0.1, 96).Percent, 10) << "no step below the smallest";
  EXPECT_GT(ZoomScale({}, a4, 5, 5, 96), 0) << "a tiny view still shows something";
}
