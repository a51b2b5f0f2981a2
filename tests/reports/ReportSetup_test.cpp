#include "reports/ReportSetup.h"

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "reports/PrintedListReport.h"
#include "tests/reports/PreviewOps.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/FakePlatform.h"

namespace {

const TPaperSize PrinterA4{2100, 2970}, PdfA4{2099, 2969};

TReportSource State(const TListStore& list, TColumnLayout layout) {
  TReportSource s;
  s.Caption = u"C";
  s.ComputerName = u"HOST123";
  s.Layout = layout;
  s.List = &list;
  return s;
}

std::vector<int> Lines(const TReportSettings& job) { return ColumnLines(job.LeftMargin, job.RightMargin, job.Widths); }

}  // namespace

TEST(ReportSetup, ColumnLinesOfTheLayouts) {
  TListStore standard = ReportList(0, 7), simple = ReportList(0, 3), all = ReportList(0, 30);
  struct Case {
    const TListStore& list;
    TColumnLayout layout;
    TReportKind kind;
    std::vector<int> lines;
    int right;
  } cases[] = {
      {standard, TColumnLayout::Standard, TReportKind::Printed, {200, 1240, 1540, 1940, 2140, 2340, 2660, 2820}, 2820},
      {standard, TColumnLayout::Standard, TReportKind::Pdf, {200, 1240, 1540, 1940, 2140, 2340, 2660, 2820}, 2819},
      {simple, TColumnLayout::Simple, TReportKind::Printed, {200, 1240, 1540, 1950}, 1950},
      {simple, TColumnLayout::Simple, TReportKind::Pdf, {200, 1240, 1540, 1949}, 1949},
  };
  for (const auto& c : cases) {
    TReportSettings job = ReportSettings(State(c.list, c.layout), c.kind, c.kind == TReportKind::Pdf ? PdfA4 : PrinterA4);
    EXPECT_EQ(Lines(job), c.lines);
    EXPECT_EQ(job.RightMargin, c.right);
  }
  for (TReportKind kind : {TReportKind::Printed, TReportKind::Pdf}) {
    std::vector<int> lines = Lines(ReportSettings(State(all, TColumnLayout::AllColumns), kind, PrinterA4));
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[7], 2820);
    EXPECT_EQ(lines[30], 2820) << "only the first seven columns take room";
  }
}

// Every column of the custom layout gets its share, on paper as in the PDF.
TEST(ReportSetup, CustomLayoutSharesTheWidthByScreenProportions) {
  TListStore list = ReportList(0, 10, 90);
  auto printed = ReportSettings(State(list, TColumnLayout::Custom), TReportKind::Printed, PrinterA4);
  EXPECT_EQ(printed.Widths, std::vector<int>(10, 262));
  EXPECT_EQ(Lines(printed)[10], 2820);
  auto pdf = ReportSettings(State(list, TColumnLayout::Custom), TReportKind::Pdf, PdfA4);
  EXPECT_EQ(pdf.Widths, std::vector<int>(10, 262));
  auto letter = ReportSettings(State(list, TColumnLayout::Custom), TReportKind::Printed, {2159, 2794});
  EXPECT_EQ(letter.Widths, std::vector<int>(10, 244)) << "2444 printable, shared by ten";

  list.Columns[0].Width = 300;  // 300 + 9 * 90 = 1110 pixels
  pdf = ReportSettings(State(list, TColumnLayout::Custom), TReportKind::Pdf, PdfA4);
  EXPECT_EQ(pdf.Widths[0], 708);  // 300 * 2620 / 1110 = 708.1
  EXPECT_EQ(pdf.Widths[1], 212);  // 90 * 2620 / 1110 = 212.4

  for (auto& c : list.Columns) c.Width = 0;  // nothing to share by: the presets stay
  pdf = ReportSettings(State(list, TColumnLayout::Custom), TReportKind::Pdf, PdfA4);
  EXPECT_EQ(pdf.Widths[0], 1040);
}

TEST(ReportSetup, PrintedTableFitsPaperOtherThanA4) {
  TListStore list = ReportList(0, 7);
  auto letter = ReportSettings(State(list, TColumnLayout::Standard), TReportKind::Printed, {2159, 2794});
  EXPECT_EQ(letter.RightMargin, 2644);
  // 2444 / 2620 of each preset, truncated
  EXPECT_EQ(letter.Widths, (std::vector<int>{970, 279, 373, 186, 186, 298, 149}));
  auto wide = ReportSettings(State(list, TColumnLayout::Standard), TReportKind::Printed, {2570, 3640});
  EXPECT_EQ(wide.RightMargin, 2820) << "the right margin moves in to the table";
  EXPECT_EQ(wide.Widths[0], 1040);
  auto pdf = ReportSettings(State(list, TColumnLayout::Standard), TReportKind::Pdf, {2159, 2794});
  EXPECT_EQ(pdf.Widths[0], 1040) << "the PDF keeps its widths";
}

TEST(ReportSetup, TitleSubHeaderAndHeaderTexts) {
  TListStore list = ReportList(0, 7);
  TReportSource s = State(list, TColumnLayout::Standard);
  s.RegisteredOwner = u"Taro";
  s.FilterInForce = true;
  s.SearchText = u"office";
  s.IsWow64 = true;
  auto job = ReportSettings(s, TReportKind::Pdf, PdfA4);
  EXPECT_EQ(job.Title, u"C - [HOST123]");
  EXPECT_EQ(job.SubHeader, std::vector<std::u16string>{u"Taro"});
  EXPECT_EQ(job.HeaderRight2, u"「office」で検索");
  EXPECT_EQ(job.FooterLeft, u"[x86]");
  EXPECT_FALSE(job.NoDateTime || job.NoSubHeader);
  EXPECT_EQ(job.Orientation, TPrinterOrientation::Landscape);
  EXPECT_EQ(job.BottomMargin, 1999);
  EXPECT_EQ(job.RowHeight, 55);
  EXPECT_TRUE(job.AlternateLine && job.IconDraw);
  EXPECT_EQ(job.FontName, u"ＭＳ Ｐゴシック");
  EXPECT_EQ(job.FontSize, 9.0);

  struct Case {
    const char16_t *product, *csd, *owner, *org;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"Windows XP", u"Service Pack 3", u"Taro", u"Org", {u"Windows XP Service Pack 3", u"Taro（Org）"}},
      {u"", u"", u"", u"Org", {u"Org"}},
      {u"", u"Service Pack 1", u"", u"", {u"Service Pack 1"}},
      {u"", u"", u"", u"", {}},
  };
  for (const auto& c : cases) {
    s.ProductName = c.product, s.CSDVersion = c.csd, s.RegisteredOwner = c.owner, s.RegisteredOrganization = c.org;
    EXPECT_EQ(ReportSettings(s, TReportKind::Printed, PrinterA4).SubHeader, c.lines);
  }

  s.Layout = TColumnLayout::Simple;
  job = ReportSettings(s, TReportKind::Printed, PrinterA4);
  EXPECT_EQ(job.Title, u"C");
  EXPECT_EQ(job.HeaderRight2, u"") << "even while the filter is in force";
  EXPECT_EQ(job.FooterLeft, u"");
  EXPECT_TRUE(job.NoDateTime && job.NoSubHeader);
  EXPECT_EQ(job.SubHeader.size(), 0u) << "the last case left no lines";
  EXPECT_EQ(job.Orientation, TPrinterOrientation::Portrait);
  EXPECT_EQ(job.RowHeight, 51);
  EXPECT_EQ(job.BottomMargin, 2870);
}

TEST(ReportSetup, MachineStateComesFromThePlatform) {
  FakePlatform p;
  p.Computer = std::u16string(300, u'X');
  const std::u16string key = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\";
  p.Registry[key + u"ProductName"] = u"Windows 7 Professional";
  p.Registry[key + u"CSDVersion"] = u"Service Pack 1";
  p.Registry[key + u"RegisteredOwner"] = u"Taro";
  p.Registry[key + u"RegisteredOrganization"] = u"Org";
  TReportSource s;
  ReadMachineState(s);
  EXPECT_EQ(s.ComputerName.size(), 260u);
  EXPECT_EQ(s.ProductName, u"Windows 7 Professional");
  EXPECT_EQ(s.CSDVersion, u"Service Pack 1");
  EXPECT_EQ(s.RegisteredOwner, u"Taro");
  EXPECT_EQ(s.RegisteredOrganization, u"Org");
  EXPECT_TRUE(s.IsWow64);

  struct FailingWow64 : FakePlatform {
    bool IsWow64() override { throw Exception(u"IsWow64: bad process handle"); }
  } failing;
  try {
    ReadMachineState(s);
    ADD_FAILURE() << "the job stops";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"IsWow64: bad process handle");
  }
  // The simple layout has no footer: it neither asks nor stops.
  s.Layout = TColumnLayout::Simple;
  EXPECT_NO_THROW(ReadMachineState(s));
  EXPECT_FALSE(s.IsWow64);
  EXPECT_EQ(s.ProductName, u"");
}

TEST(ReportSetup, PrintReportRunsWithTheJobOnTheReport) {
  FakePlatform p;
  TListStore list = ReportList(3, 7);
  TReportSource s = State(list, TColumnLayout::Standard);
  auto report = RunPrintReport(s);
  EXPECT_EQ(report->PaperWidth(), 2970);
  EXPECT_EQ(report->RightMargin(), 2820);
  EXPECT_EQ(report->BottomMargin(), 2000);
  EXPECT_EQ(report->RowSlots(), 34);
  EXPECT_EQ(report->LineX(7), 2820);
  EXPECT_EQ(report->Title(), u"C - [HOST123]");
  EXPECT_EQ(report->PageCount(), 1);

  // A custom list of ten columns prints ten, over the full width.
  TListStore ten = ReportList(1, 10, 90);
  auto custom = RunPrintReport(State(ten, TColumnLayout::Custom));
  EXPECT_EQ(custom->LineX(7), 2034);
  EXPECT_EQ(custom->LineX(10), 2820);
  const TPreviewPage& page = custom->RenderPage(1);
  for (int c = 0; c < 10; ++c) EXPECT_NE(FindText(page, SchemaColumns()[c].Caption), nullptr) << c;
  for (int c = 1; c < 10; ++c) EXPECT_NE(FindText(page, u"r1c" + IntToStr(c)), nullptr) << c;
}
