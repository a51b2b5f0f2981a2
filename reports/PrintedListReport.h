#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

  void RowHeight(int value) { SetRowHeight(value, TopMargin(), BottomMargin()); }
  using TReportJob::RowHeight;
  int LineX(int index) const;  // the table's right edge past the last line

  void FontName(std::u16string_view name) { fontName_ = name; }
  // 0 leaves the surface's size; applied at once when there is a surface.
  void FontSize(double size);

  void Run();

private:
  void DrawPageFrame();
  void DrawTitle();
  void DrawFooter();
  void DrawHeadingBand();
  void DrawGrid();
  void DrawRow(int n);
  void DrawRowStart(const TListItem& item, int n, int& x1, int& x2, int slot);
  void DrawPageNumber(TObject* sender, int page);
  void SetFrameFont(TColor color);
  std::shared_ptr<const TBitmap> Icon(int imageIndex);

  int fontHeight_ = 0;
  std::u16string fontName_;
  double fontSize_ = 0;
  std::map<int, std::shared_ptr<const TBitmap>> icons_;  // copies taken during a run
  std::optional<TPagePlan> plan_;  // of the current run
};
