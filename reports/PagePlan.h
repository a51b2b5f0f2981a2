#pragma once
#include <algorithm>
#include <vector>

// The page of a list report as data: where the title, date, page number,
// sub-header, second right header line, heading band, shaded slots, grid,
// rows, row-number cell, icon cell and footer stand. Computed once per run
// from the job's numbers and drawn by ListPage on either report's surface.
// Lengths are 0.1 mm from the paper's top-left corner, y downwards (a PDF
// page turns y over).
//
// The page is cut into row slots of RowHeight from the top margin: slot 1
// holds the title, date, page number and the first sub-header line, slot 2
// the second one and the second right header line, slot 3 the column
// headings, slots 4 to RowSlots - 1 the rows, slot RowSlots the footer.
class TPagePlan {
public:
  TPagePlan(int paperWidth, int paperHeight, int topMargin, int leftMargin, int rightMargin, int rowHeight,
            int rowSlots, const std::vector<int>& widths);

  static constexpr int HeaderSlot = 1, HeaderRight2Slot = 2, HeadingSlot = 3, FirstRowSlot = 4;

  int PaperWidth() const { return paperWidth_; }
  int PaperHeight() const { return paperHeight_; }
  int RightMargin() const { return rightMargin_; }
  int RowHeight() const { return rowHeight_; }
  int RowSlots() const { return rowSlots_; }

  // Column line i (0 the table's left edge), clamped to the table.
  int Line(int index) const { return lines_[std::clamp(index, 0, static_cast<int>(lines_.size()) - 1)]; }
  int ColumnCount() const { return static_cast<int>(lines_.size()) - 1; }
  int TableLeft() const { return lines_.front(); }
  int TableRight() const { return lines_.back(); }

  int SlotTop(int slot) const { return topMargin_ + slot * rowHeight_; }
  int SlotBottom(int slot) const { return SlotTop(slot + 1); }
  int SubHeaderSlot(int line) const { return HeaderSlot + line; }
  int FooterSlot() const { return rowSlots_; }
  // The date's left edge; the page number and the second right header line
  // end at the right margin.
  int DateLeft() const { return rightMargin_ - 600; }

  // Every other row slot from the first, whether a row fills it or not.
  std::vector<int> ShadedSlots() const;
  // The grid: horizontal lines at the tops of slots HeadingSlot to
  // RowSlots, vertical lines at every column line between them.
  int GridTop() const { return SlotTop(HeadingSlot); }
  int GridBottom() const { return SlotTop(rowSlots_); }

  // Rows: a page holds RowSlots - 4 (at least one); row n of the list
  // stands in slot FirstRowSlot + n % RowsPerPage of page n / RowsPerPage + 1.
  int RowsPerPage() const { return std::max(rowSlots_ - FirstRowSlot, 1); }
  int PageCount(int rows) const { return (rows - 1) / RowsPerPage() + 1; }
  bool BeginsPage(int row) const { return row % RowsPerPage() == 0; }
  int RowSlot(int row) const { return FirstRowSlot + row % RowsPerPage(); }

  // A cell's text stands 5 inside its column lines.
  int CellLeft(int column) const { return Line(column) + 5; }
  int CellRight(int column) const { return Line(column + 1) - 5; }
  // The row number takes the first two row heights of the first column,
  // closed by a line; the caption (or the icon) follows 5 further right.
  int NumberCellRight() const { return TableLeft() + 2 * rowHeight_; }
  int AfterNumberCell() const { return NumberCellRight() + 5; }
  // The icon cell is one row height wide from the caption's left edge.
  int IconCellWidth() const { return rowHeight_; }

private:
  int paperWidth_, paperHeight_, topMargin_, rightMargin_, rowHeight_, rowSlots_;
  std::vector<int> lines_;
};
