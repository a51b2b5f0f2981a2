#pragma once
#include <functional>
#include <optional>

#include "reports/PagePlan.h"
#include "reports/PageSurface.h"
#include "reports/ReportJob.h"

// What the printed and the PDF page of a list report draw differently; each
// report fills it for its own page.
struct TPageLook {
  TPageRect Title;  // the title stands centred on this box's top edge
  // The PDF knows its page count while it draws and numbers each page with
  // its frame; the printed report numbers a page when it is shown.
  bool NumberWithFrame = false;
  // The PDF draws the sub-header lines after the footer, the printed report
  // before the second right header line.
  bool SubHeaderAfterFooter = false;
  // The printed report leaves out headings and row values whose box reaches
  // past the right margin.
  bool CutAtRightMargin = false;
  // The PDF writes the screen's button face before the heading band's grey.
  std::optional<TColor> BandScreenColor;
  // The icon in its cell (one row height square from the caption's left
  // edge): how far in from its left, top, right and bottom.
  TPageRect IconInsets;
};

// Draws the pages of a list report on a surface: each page's frame (title,
// date, page number, sub-header, second right header line, footer, heading
// band, shading, grid) and every row of the job's list.
class TListPageDrawing {
public:
  TListPageDrawing(IPageSurface& surface, const TReportJob& job, const TPagePlan& plan, const TPageLook& look);

  // Every row in list order, each page's frame before its first row;
  // startPage(page) opens page `page` (from 1) on the surface first.
  void DrawPages(const std::function<void(int page)>& startPage);
  // "page / pages ページ", right-aligned at the right margin of the header line.
  void DrawPageNumber(int page, int pages);

private:
  void DrawFrame();
  void DrawTitleAndDate();
  void DrawSubHeader();
  void DrawHeaderRight2();
  void DrawFooter();
  void DrawHeadingBand();
  void DrawShading();
  void DrawGrid();
  void DrawRow(int row);
  int DrawRowStart(const TListItem& item, int row, TPageRect& box);
  bool PastRightMargin(int left, int right) const;
  int RightHeaderLeft() const;
  TPageRect Slot(int slot, int left, int right) const;

  IPageSurface& surface_;
  const TReportJob& job_;
  const TPagePlan& plan_;
  const TPageLook& look_;
  int pagesBegun_ = 0;
  int nextRowSlot_ = 0;  // slot of the row being drawn
};
