#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "list/ListStore.h"
#include "reports/PagePlan.h"
#include "reports/ReportColumns.h"

// The job properties that the printed and the PDF report share. Lengths are
// tenths of a millimetre; the right and bottom margins are positions from
// the paper's left and top edge. The paper lives with each report: the
// printer's, or the PDF's own A4.
class TReportJob {
public:
  const std::u16string& Title() const { return title_; }
  void Title(std::u16string_view value) { title_ = value; }
  int TopMargin() const { return topMargin_; }
  void TopMargin(int value) { topMargin_ = value; }
  int LeftMargin() const { return leftMargin_; }
  void LeftMargin(int value) { leftMargin_ = value; }
  int RightMargin() const { return rightMargin_; }
  void RightMargin(int value) { rightMargin_ = value; }
  int BottomMargin() const { return bottomMargin_; }
  void BottomMargin(int value) { bottomMargin_ = value; }

  const TListStore* List() const { return list_; }
  void List(const TListStore* list);  // one width of 300 per list column
  int ColWidth(int index) const;          // 0 past the end
  void ColWidth(int index, int value) { SetColumnWidth(columnWidths_, index, value); }
  int ColCount() const { return static_cast<int>(columnWidths_.size()); }
  int LineX(int index) const;  // column line `index`; the table's right edge past the last line
  int RowHeight() const { return rowHeight_; }
  // Also the row slots per page, from the margins as they are now; a height
  // of 0 or less leaves no slots.
  void RowHeight(int value);
  int RowSlots() const { return rowSlots_; }

  bool AlternateLine() const { return alternateLine_; }
  void AlternateLine(bool value) { alternateLine_ = value; }
  bool IconDraw() const { return iconDraw_; }
  void IconDraw(bool value) { iconDraw_ = value; }
  const std::vector<std::u16string>& SubHeader() const { return subHeader_; }
  void SubHeader(std::vector<std::u16string> lines) { subHeader_ = std::move(lines); }
  bool NoDateTime() const { return noDateTime_; }
  void NoDateTime(bool value) { noDateTime_ = value; }
  bool NoSubHeader() const { return noSubHeader_; }
  void NoSubHeader(bool value) { noSubHeader_ = value; }
  const std::u16string& HeaderRight2() const { return headerRight2_; }
  void HeaderRight2(std::u16string_view value) { headerRight2_ = value; }
  const std::u16string& FooterLeft() const { return footerLeft_; }
  void FooterLeft(std::u16string_view value) { footerLeft_ = value; }
  const std::u16string& FooterRight() const { return footerRight_; }
  void FooterRight(std::u16string_view value) { footerRight_ = value; }

  // The page of a run on paper of this size.
  TPagePlan Plan(int paperWidth, int paperHeight) const;

private:
  std::u16string title_;
  int topMargin_ = 0, leftMargin_ = 0, rightMargin_ = 0, bottomMargin_ = 0;
  const TListStore* list_ = nullptr;
  std::vector<int> columnWidths_;
  int rowHeight_ = 0;
  int rowSlots_ = 0;
  bool alternateLine_ = false;
  bool iconDraw_ = false;
  std::vector<std::u16string> subHeader_;
  bool noDateTime_ = false;
  bool noSubHeader_ = false;
  std::u16string headerRight2_, footerLeft_, footerRight_;
};
