#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "list/ColumnLayout.h"
#include "list/ListStore.h"
#include "reports/PreviewRecorder.h"
#include "reports/ReportColumns.h"

class TPrintedListReport;
class TPdfListReport;

// What a report is made from, as the window or the console hands it to a
// report job: the printed report (print preview) and the PDF file get the
// same values, laid out from it.

enum class TReportKind { Printed, Pdf };

struct TReportSource {
  std::u16string Caption;  // the main window's caption
  TColumnLayout Layout = TColumnLayout::Standard;
  bool FilterInForce = false;
  std::u16string SearchText;
  const TListStore* List = nullptr;  // the main list; its column widths are the on-screen ones
  uint32_t ButtonFaceColor = 0xF0F0F0;  // the system's, 0x00BBGGRR (the PDF writes it)
  // The printer's paper sizes for the printed report; the built-in ones when unset.
  std::function<std::optional<TPaperSize>(std::u16string_view)> PaperSizeOf;
  // The machine: ReadMachineState fills these from the platform.
  std::u16string ComputerName;
  bool IsWow64 = false;
  std::u16string ProductName, CSDVersion, RegisteredOwner, RegisteredOrganization;
};

// Computer name (at most 260 characters), the four values under
// HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion and, for the layouts
// whose footer shows it, the WOW64 answer (throws "IsWow64: bad process
// handle" when the query fails). Set the layout first.
void ReadMachineState(TReportSource& state);

// The job values, in 0.1 mm.
struct TReportSettings {
  std::u16string PaperName = u"A4";
  TPrinterOrientation Orientation = TPrinterOrientation::Landscape;
  int TopMargin = 0, LeftMargin = 0, RightMargin = 0, BottomMargin = 0;
  std::u16string FontName;
  double FontSize = 0;
  std::u16string Title;
  std::vector<std::u16string> SubHeader;
  std::vector<int> Widths;  // by column position
  int RowHeight = 0;
  bool AlternateLine = false, IconDraw = false, NoSubHeader = false, NoDateTime = false;
  std::u16string HeaderRight2, FooterLeft, FooterRight;
};

// The values for a job whose A4 paper measures a4 (portrait) on its device:
// the printer's 2100 x 2970, the PDF's 2099 x 2969.
TReportSettings ReportSettings(const TReportSource& state, TReportKind kind, TPaperSize a4);

// Set the values on a report, in the order the properties depend on one
// another (paper before margins, margins before the row height, the list
// before the widths).
void ApplyReportSettings(TPrintedListReport& report, const TReportSettings& settings, const TListStore* list);
void ApplyReportSettings(TPdfListReport& report, const TReportSettings& settings, const TListStore* list);

// The printed report, laid out and ready for the preview window's Show.
std::unique_ptr<TPrintedListReport> RunPrintReport(const TReportSource& state);

// The PDF report written to fileName (created or overwritten).
void WritePdfReport(const TReportSource& state, const std::u16string& fileName);
