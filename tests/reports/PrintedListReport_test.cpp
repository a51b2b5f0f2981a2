#include "reports/PrintedListReport.h"

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "reports/ReportSetup.h"
#include "tests/reports/PreviewOps.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/FakePlatform.h"

namespace {

const TPaperSize PrinterA4{2100, 2970};

// The job of the window's print preview command for this list and layout.
std::unique_ptr<TPrintedListReport> Printed(const TListStore& list, TColumnLayout layout = TColumnLayout::Standard) {
  TReportSource s;
  s.Caption = u"一覧";
  s.ComputerName = u"HOST";
  s.Layout = layout;
  s.List = &list;
  s.IsWow64 = true;
  s.ProductName = u"Windows 7";
  s.RegisteredOwner = u"Taro";
  s.FilterInForce = true;
  s.SearchText = u"office";
  auto report = std::make_unique<TPrintedListReport>();
  ApplyReportSettings(*report, ReportSettings(s, TReportKind::Printed, PrinterA4), &list);
  return report;
}

int Count(const std::vector<TFillOp>& fills, TColor color) {
  int n = 0;
  for (const auto& f : fills) n += f.Color == color;
  return n;
}

}  // namespace

TEST(PrintedListReport, ThirtyOneRowsFillOnePageAndStartASecond) {
  FakePlatform platform;
  TListStore list = ReportList(31);
  auto report = Printed(list);
  ASSERT_EQ(report->RowSlots(), 34);
  report->Run();
  ASSERT_EQ(report->PageCount(), 2);
  for (int page = 1; page <= 2; ++page) {
    const TPreviewPage& ops = report->RecordedPage(page);
    EXPECT_EQ(TextsStartingWith(ops, u"アプリ").size(), page == 1 ? 30u : 1u);
    EXPECT_EQ(Count(OpsOf<TFillOp>(ops), 0xF0F0F0), 15) << "shading of slots 4, 6, ..., 32";
    EXPECT_EQ(OpsOf<TLineOp>(ops).size(), 8u + 32u) << "grid";
    EXPECT_TRUE(TextsStartingWith(ops, u"1 / ").empty()) << "page numbers are drawn when rendered";
  }
  auto row31 = TextsStartingWith(report->RecordedPage(2), u"アプリ")[0];
  EXPECT_EQ(row31.Text, u"アプリ31");
  EXPECT_EQ(row31.Rect.Top, 100 + 4 * 55);

  for (int page = 1; page <= 2; ++page) {
    TPreviewPage shown = report->RenderPage(page);
    auto number = std::get<TTextOp>(shown.back());
    EXPECT_EQ(number.Text, page == 1 ? u"1 / 2 ページ" : u"2 / 2 ページ");
    EXPECT_EQ(number.Placement, TTextPlacement::RightTop);
    EXPECT_EQ(number.Rect.Left, 2820);
    EXPECT_EQ(number.Rect.Top, 155);
    EXPECT_EQ(number.Font, (TPreviewFont{u"ＭＳ Ｐゴシック", 32, clBlack}));
  }
}

TEST(PrintedListReport, LandscapeFrameAndFirstRow) {
  FakePlatform platform;
  TListStore list = ReportList(1);
  auto report = Printed(list);
  report->Run();
  const TPreviewPage& page = report->RecordedPage(1);
  struct Case {
    std::u16string_view text;
    TTextPlacement placement;
    TPageRect rect;
  } cases[] = {
      {u"一覧 - [HOST]", TTextPlacement::CenterTop, {1485, 155, 1485, 155}},
      {u"2026/12/13 09:05:07", TTextPlacement::LeftTop, {2220, 155, 2220, 155}},
      {u"Windows 7 ", TTextPlacement::LeftTop, {200, 155, 200, 155}},
      {u"Taro", TTextPlacement::LeftTop, {200, 210, 200, 210}},
      {u"「office」で検索", TTextPlacement::RightTop, {2820, 210, 2820, 210}},
      {u"[x86]", TTextPlacement::RectLeft, {205, 1970, 2815, 2025}},
      {u"表示名", TTextPlacement::RectCenter, {200, 265, 1240, 320}},
      {u"使用頻度", TTextPlacement::RectCenter, {2660, 265, 2820, 320}},
      {u"アプリ1", TTextPlacement::RectLeft, {260, 320, 1235, 375}},
      {u"r1c1", TTextPlacement::RectLeft, {1245, 320, 1535, 375}},
      {u"r1c3", TTextPlacement::RectCenter, {1945, 320, 2135, 375}},
      {u"r1c4", TTextPlacement::RectRight, {2145, 320, 2335, 375}},
  };
  for (const auto& c : cases) {
    const TTextOp* t = FindText(page, c.text);
    ASSERT_TRUE(t) << ToUtf8(c.text);
    EXPECT_EQ(t->Placement, c.placement) << ToUtf8(c.text);
    EXPECT_EQ(t->Rect, c.rect) << ToUtf8(c.text);
  }
  EXPECT_EQ(FindText(page, u"[x86]")->Font.Color, clGray);
  EXPECT_EQ(FindText(page, u"アプリ1")->Font.Color, clBlack);

  auto fills = OpsOf<TFillOp>(page);
  EXPECT_EQ(fills.front().Rect, (TPageRect{200, 265, 2820, 320}));
  EXPECT_EQ(fills.front().Color, 0xE0E0E0u);
  EXPECT_EQ(fills[1].Rect, (TPageRect{200, 320, 2820, 375})) << "the first row is shaded";
  auto lines = OpsOf<TLineOp>(page);
  EXPECT_EQ(lines.front().Ends, (TPageRect{200, 265, 200, 1970}));
  EXPECT_EQ(lines[7].Ends, (TPageRect{2820, 265, 2820, 1970}));
  EXPECT_EQ(lines.back().Ends, (TPageRect{200, 1970, 2820, 1970})) << "the table ends where the footer starts";
  auto icons = OpsOf<TBitmapOp>(page);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].Rect, (TPageRect{207, 322, 256, 371}));
  EXPECT_EQ(*icons[0].Bitmap, list.SmallImages[0]);
}

TEST(PrintedListReport, PortraitSimpleLayout) {
  FakePlatform platform;
  TListStore list = ReportList(2, 3);
  auto report = Printed(list, TColumnLayout::Simple);
  ASSERT_EQ(report->RowSlots(), 54);
  report->Run();
  const TPreviewPage& page = report->RecordedPage(1);
  const TTextOp* title = FindText(page, u"一覧");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->Rect, (TPageRect{1075, 151, 1075, 151})) << "between the margins, slot 1";
  EXPECT_TRUE(OpsOf<TTextOp>(page).size() > 0);
  for (const auto& t : OpsOf<TTextOp>(page)) EXPECT_NE(t.Placement, TTextPlacement::LeftTop) << "no date, no sub-header";
  EXPECT_EQ(report->LineX(3), 1950);
  EXPECT_EQ(FindText(page, u"r1c2")->Rect, (TPageRect{1545, 304, 1945, 355}));
  EXPECT_EQ(FindText(page, u"")->Rect.Top, 151 + 51) << "an empty HeaderRight2 in slot 2";
}

TEST(PrintedListReport, RowNumbersMoveIconAndCaptionRightByTwoSlotHeights) {
  FakePlatform platform;
  TListStore list = ReportList(2);
  list.Items[1].Numbered = true;
  list.Items[1].ImageIndex = -1;
  list.Items[0].Numbered = true;
  auto report = Printed(list);
  report->Run();
  const TPreviewPage& page = report->RecordedPage(1);
  EXPECT_EQ(FindText(page, u"1")->Rect, (TPageRect{200, 320, 310, 375}));
  EXPECT_EQ(FindText(page, u"1")->Placement, TTextPlacement::RectCenter);
  EXPECT_EQ(FindText(page, u"2")->Rect, (TPageRect{200, 375, 310, 430}));
  auto lines = OpsOf<TLineOp>(page);
  std::vector<TLineOp> silver;
  for (const auto& l : lines)
    if (l.Color == clSilver) silver.push_back(l);
  ASSERT_EQ(silver.size(), 2u);
  EXPECT_EQ(silver[0].Ends, (TPageRect{310, 320, 310, 375}));
  EXPECT_EQ(OpsOf<TBitmapOp>(page).at(0).Rect, (TPageRect{317, 322, 366, 371}));
  EXPECT_EQ(FindText(page, u"アプリ1")->Rect.Left, 370);
  EXPECT_EQ(OpsOf<TBitmapOp>(page).size(), 1u) << "row 2 has no image";
  EXPECT_EQ(FindText(page, u"アプリ2")->Rect.Left, 370) << "but keeps the icon's room";
}

TEST(PrintedListReport, ColumnsPastTheRightMarginHaveNoTextButGridAndShading) {
  FakePlatform platform;
  TListStore list = ReportList(1);
  auto report = Printed(list);
  report->ColWidth(1, 0);    // a zero-width column: no room for text
  report->ColWidth(5, 720);  // lines 200, 1240, 1240, 1640, 1840, 2040, 2760, 2920 > 2820
  report->Run();
  const TPreviewPage& page = report->RecordedPage(1);
  EXPECT_FALSE(FindText(page, u"使用頻度"));
  EXPECT_FALSE(FindText(page, u"r1c6"));
  EXPECT_TRUE(FindText(page, u"最終使用日"));
  EXPECT_FALSE(FindText(page, u"r1c1"));
  EXPECT_TRUE(FindText(page, u"バージョン")) << "the heading has no inset";
  auto lines = OpsOf<TLineOp>(page);
  EXPECT_EQ(lines[7].Ends.Left, 2920);
  EXPECT_EQ(OpsOf<TFillOp>(page)[1].Rect.Right, 2920);
}

TEST(PrintedListReport, RowWithFewerValuesThanColumnsFails) {
  FakePlatform platform;
  TListStore list = ReportList(1);
  list.Columns[4] = TListColumn(u"外の列");  // a column the rows have no value for
  auto report = Printed(list);
  EXPECT_THROW(report->Run(), Exception);
}
