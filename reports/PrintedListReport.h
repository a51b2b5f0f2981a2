#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "reports/ListPage.h"
#include "reports/PagePlan.h"
#include "reports/PreviewRecorder.h"
#include "reports/ReportJob.h"

// The printed list report: lays a list out as recorded pages of a table with
// title, date, sub-header, column headings, shaded rows, icons and footer.
// The page numbers are drawn when a page is rendered, once the count is known.
class TPrintedListReport : public TPreviewRecorder, public TReportJob {
public:
  TPrintedListReport();
  TPrintedListReport(const TPrintedListReport&) = delete;
  TPrintedListReport& operator=(const TPrintedListReport&) = delete;

  void FontName(std::u16string_view name) { fontName_ = name; }
  // 0 leaves the surface's size; applied at once when there is a surface.
  void FontSize(double size);

  void Run();

private:
  TPageLook Look() const;
  void DrawPageNumber(int page);
  void SetFrameFont(TColor color);

  int fontHeight_ = 0;
  std::u16string fontName_;
  double fontSize_ = 0;
  std::optional<TPagePlan> plan_;  // of the current run
};
