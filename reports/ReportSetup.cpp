#include "reports/ReportSetup.h"

#include "base/Platform.h"
#include "reports/PdfListReport.h"
#include "reports/PrintedListReport.h"

namespace {

constexpr int PresetWidths[] = {1040, 300, 400, 200, 200, 320, 160};
constexpr int PresetPositions = 23;   // positions 0..22 get a preset (7 on: 0)
constexpr int PrintableWidth = 2620;  // A4 landscape on a printer, 2970 - 150 - 200

std::vector<std::u16string> SubHeaderLines(const TReportSource& s) {
  std::vector<std::u16string> lines;
  std::u16string system = s.ProductName;
  if (!system.empty()) system += u' ';
  system += s.CSDVersion;
  if (!system.empty()) lines.push_back(system);
  std::u16string owner = s.RegisteredOwner;
  if (owner.empty())
    owner = s.RegisteredOrganization;
  else if (!s.RegisteredOrganization.empty())
    owner += u"（" + s.RegisteredOrganization + u"）";
  if (!owner.empty()) lines.push_back(owner);
  return lines;
}

double ScreenWidthSum(const TListStore& list) {
  double sum = 0;
  for (const auto& column : list.Columns) sum += column.Width;
  return sum;
}

// The custom layout shares a fixed width among all its columns by their
// on-screen proportions: the printable width of A4 landscape, or on other
// paper the printed report's width between the margins.
void ScaleCustom(std::vector<int>& widths, const TListStore& list, TReportKind kind, const TReportSettings& job,
                 int paperWidth) {
  double sum = ScreenWidthSum(list);
  if (sum <= 0) return;
  double area = kind == TReportKind::Pdf || paperWidth == 2970 ? PrintableWidth : job.RightMargin - job.LeftMargin;
  for (size_t i = 0; i < widths.size() && i < list.Columns.size(); ++i)
    widths[i] = static_cast<int>(list.Columns[i].Width * area / sum);
}

// Printed standard and all-columns tables fit the paper: narrower paper
// shrinks the columns, wider paper moves the right margin in.
void FitToPaper(std::vector<int>& widths, TReportSettings& job, int paperWidth) {
  double total = 0;
  for (int w : widths) total += w;
  if (paperWidth > 2970) {
    job.RightMargin = job.LeftMargin + static_cast<int>(total);
  } else if (paperWidth < 2970 && total > 0) {
    for (int& w : widths)
      if (w > 0) w = static_cast<int>(w * (job.RightMargin - job.LeftMargin) / total);
  }
}

std::vector<int> ColumnWidths(const TReportSource& s, TReportKind kind, TReportSettings& job, int paperWidth) {
  int columns = s.List ? static_cast<int>(s.List->Columns.size()) : 0;
  std::vector<int> widths(columns, 300);
  for (int i = 0; i < PresetPositions; ++i) SetColumnWidth(widths, i, i < 7 ? PresetWidths[i] : 0);
  if (s.Layout == TColumnLayout::Simple) SetColumnWidth(widths, 2, -1);
  for (int i = PresetPositions; i < columns; ++i) SetColumnWidth(widths, i, 0);
  if (s.Layout == TColumnLayout::Custom && s.List) ScaleCustom(widths, *s.List, kind, job, paperWidth);
  bool fits = s.Layout == TColumnLayout::Standard || s.Layout == TColumnLayout::AllColumns;
  if (kind == TReportKind::Printed && fits) FitToPaper(widths, job, paperWidth);
  return widths;
}

template <class Report>
TPaperSize PortraitA4(Report& report) {
  report.PaperName(u"A4");
  report.Orientation(TPrinterOrientation::Portrait);
  return {report.PaperWidth(), report.PaperHeight()};
}

template <class Report>
void Apply(Report& r, const TReportSettings& job, const TListStore* list) {
  r.PaperName(job.PaperName);
  r.Orientation(job.Orientation);
  r.TopMargin(job.TopMargin);
  r.LeftMargin(job.LeftMargin);
  r.RightMargin(job.RightMargin);
  r.BottomMargin(job.BottomMargin);
  r.FontName(job.FontName);
  r.FontSize(job.FontSize);
  r.Title(job.Title);
  r.List(list);
  for (size_t i = 0; i < job.Widths.size(); ++i) r.ColWidth(static_cast<int>(i), job.Widths[i]);
  r.RowHeight(job.RowHeight);
  r.AlternateLine(job.AlternateLine);
  r.IconDraw(job.IconDraw);
  r.SubHeader(job.SubHeader);
  r.NoSubHeader(job.NoSubHeader);
  r.NoDateTime(job.NoDateTime);
  r.HeaderRight2(job.HeaderRight2);
  r.FooterLeft(job.FooterLeft);
  r.FooterRight(job.FooterRight);
}

}  // namespace

void ReadMachineState(TReportSource& state) {
  TMachineValues machine = ReadMachineValues();
  state.ComputerName = machine.ComputerName.substr(0, 260);
  state.ProductName = machine.ProductName;
  state.CSDVersion = machine.CSDVersion;
  state.RegisteredOwner = machine.RegisteredOwner;
  state.RegisteredOrganization = machine.RegisteredOrganization;
  // Only the footer of the landscape layouts tells a 32-bit program on
  // 64-bit Windows; the simple layout has no footer and needs no answer.
  state.IsWow64 = state.Layout != TColumnLayout::Simple && Platform().IsWow64();
}

TReportSettings ReportSettings(const TReportSource& s, TReportKind kind, TPaperSize a4) {
  bool simple = s.Layout == TColumnLayout::Simple;
  TPaperSize paper = simple ? a4 : TPaperSize{a4.Height, a4.Width};
  TReportSettings job;
  job.Orientation = simple ? TPrinterOrientation::Portrait : TPrinterOrientation::Landscape;
  job.TopMargin = 100;
  job.LeftMargin = 200;
  job.RightMargin = paper.Width - 150;
  job.BottomMargin = paper.Height - 100;
  job.FontName = u"ＭＳ Ｐゴシック";
  job.FontSize = 9.0;
  job.Title = simple ? s.Caption : s.Caption + u" - [" + s.ComputerName + u"]";
  job.SubHeader = SubHeaderLines(s);
  job.Widths = ColumnWidths(s, kind, job, paper.Width);
  job.RowHeight = simple ? 51 : 55;
  job.AlternateLine = job.IconDraw = true;
  job.NoSubHeader = job.NoDateTime = simple;
  if (!simple && s.FilterInForce) job.HeaderRight2 = u"「" + s.SearchText + u"」で検索";
  if (!simple && s.IsWow64) job.FooterLeft = u"[x86]";
  return job;
}

void ApplyReportSettings(TPrintedListReport& report, const TReportSettings& settings, const TListStore* list) {
  Apply(report, settings, list);
}

void ApplyReportSettings(TPdfListReport& report, const TReportSettings& settings, const TListStore* list) {
  Apply(report, settings, list);
}

std::unique_ptr<TPrintedListReport> RunPrintReport(const TReportSource& state) {
  auto report = std::make_unique<TPrintedListReport>();
  if (state.PaperSizeOf) report->Printer().PaperSizeOf = state.PaperSizeOf;
  TReportSettings job = ReportSettings(state, TReportKind::Printed, PortraitA4(*report));
  ApplyReportSettings(*report, job, state.List);
  report->Run();
  return report;
}

void WritePdfReport(const TReportSource& state, const std::u16string& fileName) {
  TPdfListReport report;
  report.FileName(fileName);
  TReportSettings job = ReportSettings(state, TReportKind::Pdf, PortraitA4(report));
  ApplyReportSettings(report, job, state.List);
  report.ButtonFaceColor(state.ButtonFaceColor);
  report.Run();
}
