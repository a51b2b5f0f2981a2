#include "reports/ReportJob.h"

void TReportJob::List(const TListStore* list) {
  list_ = list;
  columnWidths_.assign(list ? list->Columns.size() : 0, 300);
}

int TReportJob::ColWidth(int index) const {
  return index >= 0 && index < ColCount() ? columnWidths_[index] : 0;
}

void TReportJob::SetRowHeight(int value, int topMargin, int bottomMargin) {
  rowHeight_ = value;
  rowSlots_ = value > 0 ? (bottomMargin - topMargin) / value : 0;
}
