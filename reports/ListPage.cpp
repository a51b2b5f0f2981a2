#include "reports/ListPage.h"

#include <vector>

#include "base/Exception.h"
#include "base/Format.h"
#include "base/Platform.h"
#include "base/Text.h"

namespace {

constexpr TColor HeadingColor = 0xE0E0E0, ShadeColor = 0xF0F0F0;

// What a report reads of its list: the columns, and of a row its values,
// its row-number mark and its icon. Nothing else in the reports looks into
// a row.

int RowCount(const TListStore* list) { return list ? static_cast<int>(list->Items.size()) : 0; }

int ListColumnCount(const TListStore& list) { return static_cast<int>(list.Columns.size()); }

const TListItem& RowAt(const TListStore& list, int row) { return list.Items[row]; }

const std::u16string& Heading(const TListStore& list, int column) { return list.Columns[column].Caption; }

TTextAlign ColumnAlign(const TListStore& list, int column) {
  switch (list.Columns[column].Alignment) {
    case TAlignment::Right: return TTextAlign::Right;
    case TAlignment::Center: return TTextAlign::Center;
    default: return TTextAlign::Left;
  }
}

// Column c of a row: its value of what the column holds. A column the rows
// have no value for (its caption is not in the schema) is an error.
const std::u16string& RowValue(const TListStore& list, const TListItem& item, int column) {
  const auto& id = list.Columns[column].Id;
  if (!id) throw Exception(u"List index out of bounds (" + IntToStr(static_cast<long long>(column)) + u")", "EStringListError");
  return item.Value(*id);
}

bool IsNumbered(const TListItem& item) { return item.Numbered; }

const TBitmap* RowIcon(const TListStore& list, const TListItem& item) {
  return item.ImageIndex >= 0 ? list.SmallImages.Find(item.ImageIndex) : nullptr;
}

}  // namespace

TListPageDrawing::TListPageDrawing(IPageSurface& surface, const TReportJob& job, const TPagePlan& plan,
                                   const TPageLook& look)
    : surface_(surface), job_(job), plan_(plan), look_(look) {}

void TListPageDrawing::DrawPages(const std::function<void(int page)>& startPage) {
  pagesBegun_ = 0;
  const int rows = RowCount(job_.List());
  for (int row = 0; row < rows; ++row) {
    if (plan_.BeginsPage(row)) {
      startPage(pagesBegun_ + 1);
      DrawFrame();
    }
    nextRowSlot_ = plan_.RowSlot(row);
    DrawRow(row);
  }
}

TPageRect TListPageDrawing::Slot(int slot, int left, int right) const {
  return {left, plan_.SlotTop(slot), right, plan_.SlotBottom(slot)};
}

bool TListPageDrawing::PastRightMargin(int left, int right) const {
  return look_.CutAtRightMargin && (left > plan_.RightMargin() || right > plan_.RightMargin());
}

void TListPageDrawing::DrawFrame() {
  ++pagesBegun_;
  DrawTitleAndDate();
  if (look_.NumberWithFrame) DrawPageNumber(pagesBegun_, plan_.PageCount(RowCount(job_.List())));
  if (!look_.SubHeaderAfterFooter) DrawSubHeader();
  DrawHeaderRight2();
  DrawFooter();
  if (look_.SubHeaderAfterFooter) DrawSubHeader();
  DrawHeadingBand();
  DrawShading();
  DrawGrid();
}

// The date is taken anew for every page.
void TListPageDrawing::DrawTitleAndDate() {
  surface_.Text(look_.Title, job_.Title(), TTextAlign::Center, TTextFit::TopEdge);
  if (job_.NoDateTime()) return;
  surface_.Text(Slot(TPagePlan::HeaderSlot, plan_.DateLeft(), plan_.PaperWidth()), FormatDateTime(Platform().Now()),
                TTextAlign::Left, TTextFit::TopEdge);
}

// The page number and the second right header line end at the right
// margin; their boxes start where the date does, or without the date at the
// paper's edge.
int TListPageDrawing::RightHeaderLeft() const { return job_.NoDateTime() ? 0 : plan_.DateLeft(); }

void TListPageDrawing::DrawPageNumber(int page, int pages) {
  surface_.Text(Slot(TPagePlan::HeaderSlot, RightHeaderLeft(), plan_.RightMargin()),
                IntToStr(page) + u" / " + IntToStr(pages) + u" ページ", TTextAlign::Right, TTextFit::TopEdge);
}

void TListPageDrawing::DrawSubHeader() {
  if (job_.NoSubHeader()) return;
  const auto& lines = job_.SubHeader();
  for (size_t q = 0; q < lines.size(); ++q) {
    int slot = plan_.SubHeaderSlot(static_cast<int>(q));
    surface_.Text(Slot(slot, plan_.TableLeft(), plan_.RightMargin()), lines[q], TTextAlign::Left, TTextFit::TopEdge);
  }
}

void TListPageDrawing::DrawHeaderRight2() {
  surface_.Text(Slot(TPagePlan::HeaderRight2Slot, RightHeaderLeft(), plan_.RightMargin()), job_.HeaderRight2(),
                TTextAlign::Right, TTextFit::TopEdge);
}

// Grey texts under the table, 5 inside its edges.
void TListPageDrawing::DrawFooter() {
  const TPageRect box = Slot(plan_.FooterSlot(), plan_.TableLeft() + 5, plan_.TableRight() - 5);
  surface_.TextColor(clGray);
  surface_.Text(box, job_.FooterLeft(), TTextAlign::Left, TTextFit::Middle);
  surface_.Text(box, job_.FooterRight(), TTextAlign::Right, TTextFit::Middle);
  surface_.TextColor(clBlack);
}

// The headings stand centred between the column lines, with no inset.
void TListPageDrawing::DrawHeadingBand() {
  const TPageRect band = Slot(TPagePlan::HeadingSlot, plan_.TableLeft(), plan_.TableRight());
  if (look_.BandScreenColor) surface_.FillColor(*look_.BandScreenColor);
  surface_.FillColor(HeadingColor);
  surface_.Fill({&band, 1}, true);
  surface_.TextColor(clBlack);
  const TListStore& list = *job_.List();
  for (int c = 0; c < ListColumnCount(list); ++c) {
    const int left = plan_.Line(c), right = plan_.Line(c + 1);
    if (PastRightMargin(left, right)) continue;
    surface_.Text(Slot(TPagePlan::HeadingSlot, left, right), Heading(list, c), TTextAlign::Center, TTextFit::Middle);
  }
}

// Every other row slot from the first, whether a row fills it or not.
void TListPageDrawing::DrawShading() {
  if (!job_.AlternateLine()) return;
  std::vector<TPageRect> shaded;
  for (int slot : plan_.ShadedSlots()) shaded.push_back(Slot(slot, plan_.TableLeft(), plan_.TableRight()));
  surface_.FillColor(ShadeColor);
  surface_.Fill(shaded, false);
}

// Vertical lines at every column line, then horizontal ones at the tops of
// the heading slot to the footer slot.
void TListPageDrawing::DrawGrid() {
  std::vector<TPageRect> lines;
  for (int c = 0; c <= plan_.ColumnCount(); ++c)
    lines.push_back({plan_.Line(c), plan_.GridTop(), plan_.Line(c), plan_.GridBottom()});
  surface_.LineColor(clBlack);
  surface_.Lines(lines);
  lines.clear();
  for (int slot = TPagePlan::HeadingSlot; slot <= plan_.RowSlots(); ++slot)
    lines.push_back({plan_.TableLeft(), plan_.SlotTop(slot), plan_.TableRight(), plan_.SlotTop(slot)});
  surface_.Lines(lines);
}

void TListPageDrawing::DrawRow(int row) {
  const TListStore& list = *job_.List();
  const TListItem& item = RowAt(list, row);
  for (int c = 0; c < ListColumnCount(list); ++c) {
    TPageRect box = Slot(nextRowSlot_, plan_.CellLeft(c), plan_.CellRight(c));
    const std::u16string& text = RowValue(list, item, c);
    const int iconRoom = c == 0 ? DrawRowStart(item, row, box) : 0;
    if (!PastRightMargin(box.Left + iconRoom, box.Right)) surface_.CellText(box, text, ColumnAlign(list, c), iconRoom);
  }
}

// Before the caption: the row number (in the first two row heights, closed
// by a silver line) and the icon, or the room for it. Returns the icon room.
int TListPageDrawing::DrawRowStart(const TListItem& item, int row, TPageRect& box) {
  if (IsNumbered(item)) {
    const int edge = plan_.NumberCellRight();
    const TPageRect line{edge, box.Top, edge, box.Bottom};
    surface_.TextColor(clBlack);
    surface_.Text(Slot(nextRowSlot_, plan_.TableLeft(), edge), IntToStr(row + 1), TTextAlign::Center,
                  TTextFit::Middle);
    surface_.LineColor(clSilver);
    surface_.Lines({&line, 1});
    box.Left = plan_.AfterNumberCell();
  }
  if (!job_.IconDraw()) return 0;
  if (const TBitmap* icon = RowIcon(*job_.List(), item)) {
    const TPageRect& in = look_.IconInsets;
    const int size = plan_.IconCellWidth();
    const TPageRect cell{box.Left, box.Top, box.Left + size, box.Top + size};
    const TPageRect image{cell.Left + in.Left, cell.Top + in.Top, cell.Right - in.Right, cell.Bottom - in.Bottom};
    surface_.Image(image, *icon, row);
  }
  return plan_.IconCellWidth();
}
