#include "reports/PreviewRecorder.h"

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "base/Text.h"
#include "tests/reports/PreviewOps.h"

TEST(PreviewRecorder, FontSizeIsPointsInTenthsOfAMillimetreRoundedHalfAway) {
  struct Case {
    double points;
    int height;
  } cases[] = {{9, 32}, {10, 35}, {8, 28}, {18, 64}, {0, 0}};
  TPreviewRecorder p;
  for (const auto& c : cases) {
    p.FontSize(c.points);
    EXPECT_EQ(p.Canvas().Font.Height, c.height) << c.points;
  }
}

TEST(PreviewRecorder, RecordsPagesAndCarriesTheSurfaceStateOver) {
  TPreviewRecorder p;
  EXPECT_FALSE(p.HasCanvas());
  EXPECT_THROW(p.Text({0, 0, 0, 0}, u"x", TTextAlign::Left, TTextFit::TopEdge), Exception);
  p.BeginDoc();
  p.Canvas().Font = {u"ＭＳ 明朝", 40, clGray};
  p.LineColor(clSilver);
  p.FillColor(0xF0F0F0);
  p.Text({100, 50, 100, 50}, u"題", TTextAlign::Center, TTextFit::TopEdge);
  p.NewPage();
  p.Text({10, 20, 90, 40}, u"右", TTextAlign::Right, TTextFit::Middle);
  const TPageRect line{1, 3, 2, 4};
  p.Lines({&line, 1});
  const TPageRect fill{5, 7, 6, 8};
  p.Fill({&fill, 1}, false);
  p.EndDoc();
  ASSERT_EQ(p.PageCount(), 2);
  EXPECT_THROW(p.Text({0, 0, 0, 0}, u"late", TTextAlign::Left, TTextFit::TopEdge), Exception);

  auto first = OpsOf<TTextOp>(p.RecordedPage(1));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].Placement, TTextPlacement::CenterTop);
  EXPECT_EQ(first[0].Rect, (TPageRect{100, 50, 100, 50}));
  const TPreviewPage& second = p.RecordedPage(2);
  ASSERT_EQ(second.size(), 3u);
  auto text = std::get<TTextOp>(second[0]);
  EXPECT_EQ(text.Rect, (TPageRect{10, 20, 90, 40}));
  EXPECT_EQ(text.Font, (TPreviewFont{u"ＭＳ 明朝", 40, clGray}));
  EXPECT_EQ(std::get<TLineOp>(second[1]).Ends, (TPageRect{1, 3, 2, 4}));
  EXPECT_EQ(std::get<TLineOp>(second[1]).Color, clSilver);
  EXPECT_EQ(std::get<TFillOp>(second[2]).Rect, (TPageRect{5, 7, 6, 8}));
  EXPECT_EQ(std::get<TFillOp>(second[2]).Color, 0xF0F0F0u);

  p.BeginDoc();  // a new run drops the old pages
  p.EndDoc();
  EXPECT_EQ(p.PageCount(), 1);
  EXPECT_TRUE(p.RecordedPage(1).empty());
  EXPECT_THROW(p.RecordedPage(2), Exception);
}

TEST(PreviewRecorder, BeforeViewDrawsOnEveryRenderingOnly) {
  TPreviewRecorder p;
  int calls = 0;
  p.OnBeforeView = [&](TObject* sender, int page) {
    EXPECT_EQ(sender, &p);
    ++calls;
    p.Canvas().Font.Color = clGray;
    p.Text({500, 10, 500, 10}, u"page " + IntToStr(page), TTextAlign::Right, TTextFit::TopEdge);
  };
  p.BeginDoc();
  p.Text({0, 0, 0, 0}, u"body", TTextAlign::Left, TTextFit::TopEdge);
  p.NewPage();
  p.EndDoc();
  for (int round = 0; round < 2; ++round) {
    TPreviewPage shown = p.RenderPage(1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(std::get<TTextOp>(shown[0]).Text, u"body");
    EXPECT_EQ(std::get<TTextOp>(shown[1]).Text, u"page 1");
  }
  EXPECT_EQ(std::get<TTextOp>(p.RenderPage(2)[0]).Text, u"page 2");
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(p.RecordedPage(1).size(), 1u);
  EXPECT_EQ(p.Canvas().Font.Color, clBlack);  // the handler's changes do not stay
}

TEST(PreviewRecorder, PaperSizeFollowsNameAndOrientation) {
  TPreviewRecorder p;
  EXPECT_EQ(p.PaperName(), u"A4");
  EXPECT_EQ(p.PaperWidth(), 2100);
  p.Orientation(TPrinterOrientation::Landscape);
  EXPECT_EQ(p.PaperWidth(), 2970);
  EXPECT_EQ(p.PaperHeight(), 2100);
  p.PaperName(u"Letter");
  EXPECT_EQ(p.PaperWidth(), 2794);
  p.PaperName(u"Tabloid-ish");  // unknown to the printer: ignored
  EXPECT_EQ(p.PaperName(), u"Letter");
  p.Printer().PaperSizeOf = [](std::u16string_view) { return TPaperSize{2000, 3000}; };
  p.PaperName(u"A4");
  EXPECT_EQ(p.PaperWidth(), 3000);
}
