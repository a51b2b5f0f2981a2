#include "reports/ReportJob.h"

void TReportJob::ListView(const TListView* list) {
  listView_ = list;
  colw_.assign(list ? list->Columns.size() : 0, 300);
}

int TReportJob::ColWidth(int index) const {
  return index >= 0 && index < ColCount() ? colw_[index] : 0;
}

void TReportJob::SetRowHeight(int value, int topMargin, int bottomMargin) {
  rowHeight_ = value;
  maxRows_ = value > 0 ? (bottomMargin - topMargin) / value : 0;
}
