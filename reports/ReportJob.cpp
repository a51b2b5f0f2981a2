#include "reports/ReportJob.h"

#include <algorithm>

void TReportJob::List(const TListStore* list) {
  list_ = list;
  columnWidths_.assign(list ? list->Columns.size() : 0, 300);
}

int TReportJob::ColWidth(int index) const {
  return index >= 0 && index < ColCount() ? columnWidths_[index] : 0;
}

int TReportJob::LineX(int index) const {
  std::vector<int> lines = ColumnLines(leftMargin_, rightMargin_, columnWidths_);
  return lines[std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0, lines.size() - 1)];
}

void TReportJob::RowHeight(int value) {
  rowHeight_ = value;
  rowSlots_ = value > 0 ? (bottomMargin_ - topMargin_) / value : 0;
}

TPagePlan TReportJob::Plan(int paperWidth, int paperHeight) const {
  return TPagePlan(paperWidth, paperHeight, topMargin_, leftMargin_, rightMargin_, rowHeight_, rowSlots_,
                   columnWidths_);
}
