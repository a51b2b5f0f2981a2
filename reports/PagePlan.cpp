#include "reports/PagePlan.h"

#include "reports/ReportColumns.h"

TPagePlan::TPagePlan(int paperWidth, int paperHeight, int topMargin, int leftMargin, int rightMargin, int rowHeight,
                     int rowSlots, const std::vector<int>& widths)
    : paperWidth_(paperWidth),
      paperHeight_(paperHeight),
      topMargin_(topMargin),
      rightMargin_(rightMargin),
      rowHeight_(rowHeight),
      rowSlots_(rowSlots),
      lines_(ColumnLines(leftMargin, rightMargin, widths)) {}

std::vector<int> TPagePlan::ShadedSlots() const {
  std::vector<int> slots;
  for (int slot = FirstRowSlot; slot < rowSlots_; slot += 2) slots.push_back(slot);
  return slots;
}
