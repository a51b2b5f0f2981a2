#include "reports/ReportColumns.h"

#include <cstddef>

void SetColumnWidth(std::vector<int>& widths, int index, int value) {
  if (index < 0 || index > 255) return;
  if (static_cast<size_t>(index) < widths.size()) {
    widths[index] = value;
  } else if (value == -1) {
    widths.resize(index + 1, 0);
    widths[index] = -1;
  }
}

std::vector<int> ColumnLines(int left, int right, const std::vector<int>& widths) {
  std::vector<int> lines;
  lines.reserve(widths.size() + 1);
  int x = left;
  for (size_t i = 0; i < widths.size(); ++i) {
    lines.push_back(x);
    bool stretch = i + 1 == widths.size() && widths[i] < 0 && right > 0;
    x = stretch ? right : x + widths[i];
  }
  lines.push_back(x);
  return lines;
}
