#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "list/ListStore.h"
#include "reports/ReportColumns.h"

// The job properties that the printed and the PDF report share. Paper,
// margins and title live with each report.
class TReportJob {
public:
  const TListStore* List() const { return list_; }
  void List(const TListStore* list);  // one width of 300 per list column
  int ColWidth(int index) const;          // 0 past the end
  void ColWidth(int index, int value) { SetColumnWidth(columnWidths_, index, value); }
  int ColCount() const { return static_cast<int>(columnWidths_.size()); }
  int RowHeight() const { return rowHeight_; }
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

protected:
  // Stores the row height and the row slots per page from the margins as
  // they are now; a height of 0 or less leaves no slots.
  void SetRowHeight(int value, int topMargin, int bottomMargin);

  const TListStore* list_ = nullptr;
  std::vector<int> columnWidths_;
  int rowHeight_ = 0;
  int rowSlots_ = 0;
  int pagesBegun_ = 0;  // pages begun
  int nextRowSlot_ = 0;  // slot of the row being drawn
  bool alternateLine_ = false;
  bool iconDraw_ = false;
  std::vector<std::u16string> subHeader_;
  bool noDateTime_ = false;
  bool noSubHeader_ = false;
  std::u16string headerRight2_, footerLeft_, footerRight_;
};
