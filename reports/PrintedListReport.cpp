#include "reports/PrintedListReport.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Platform.h"
#include "base/Text.h"

namespace {
constexpr TColor HeadingColor = 0xE0E0E0, ShadeColor = 0xF0F0F0;
}

TPrintedListReport::TPrintedListReport() {
  OnBeforeView = [this](TObject* sender, int page) { DrawPageNumber(sender, page); };
}

int TPrintedListReport::LineX(int index) const {
  std::vector<int> lines = ColumnLines(LeftMargin(), RightMargin(), columnWidths_);
  if (index < 0) return lines.front();
  return lines[std::min<size_t>(index, lines.size() - 1)];
}

void TPrintedListReport::FontSize(double size) {
  fontSize_ = size;
  if (HasCanvas()) TPreviewRecorder::FontSize(size);
}

void TPrintedListReport::Run() {
  BeginDoc();
  if (!fontName_.empty()) Canvas().Font.Name = fontName_;
  if (fontSize_ != 0) TPreviewRecorder::FontSize(fontSize_);
  fontHeight_ = Canvas().Font.Height;
  fontName_ = Canvas().Font.Name;
  plan_.emplace(PaperWidth(), PaperHeight(), TopMargin(), LeftMargin(), RightMargin(), rowHeight_, rowSlots_,
                columnWidths_);
  pagesBegun_ = 0;
  icons_.clear();
  int rows = list_ ? static_cast<int>(list_->Items.size()) : 0;
  for (int n = 0; n < rows; ++n) {
    if (plan_->BeginsPage(n)) {
      if (pagesBegun_ > 0) NewPage();
      DrawPageFrame();
    }
    nextRowSlot_ = plan_->RowSlot(n);
    DrawRow(n);
  }
  EndDoc();
  icons_.clear();
}

void TPrintedListReport::SetFrameFont(TColor color) {
  Canvas().Font = {fontName_, fontHeight_, color};
}

void TPrintedListReport::DrawPageFrame() {
  const TPagePlan& p = *plan_;
  SetFrameFont(clBlack);
  ++pagesBegun_;
  DrawTitle();
  const int header = p.SlotTop(TPagePlan::HeaderSlot);
  if (!noDateTime_) TextOutLT(p.DateLeft(), header, FormatDateTime(Platform().Now()));
  if (!noSubHeader_)
    for (size_t b = 0; b < subHeader_.size(); ++b)
      TextOutLT(p.TableLeft(), p.SlotTop(p.SubHeaderSlot(static_cast<int>(b))), subHeader_[b]);
  TextOutRT(p.RightMargin(), p.SlotTop(TPagePlan::HeaderRight2Slot), headerRight2_);
  DrawFooter();
  DrawHeadingBand();
  DrawGrid();
}

// On narrow paper the title moves up a slot to leave the sub-header room;
// on A4 landscape it is centred on the paper, else between the margins.
void TPrintedListReport::DrawTitle() {
  int t = TopMargin(), r = rowHeight_, l = LeftMargin(), w = PaperWidth();
  int middle = l + (RightMargin() - l) / 2;
  if (w < 2570 && !noSubHeader_)
    TextOutCT(middle, t, Title());
  else if (w == 2970)
    TextOutCT(w / 2, t + r, Title());
  else
    TextOutCT(middle, t + r, Title());
}

void TPrintedListReport::DrawFooter() {
  const TPagePlan& p = *plan_;
  int columns = list_ ? static_cast<int>(list_->Columns.size()) : 0;
  int y1 = p.SlotTop(p.FooterSlot()), y2 = p.SlotBottom(p.FooterSlot());
  Canvas().Font.Color = clGray;
  TextRectLC(p.TableLeft() + 5, p.Line(columns) - 5, y1, y2, footerLeft_);
  TextRectRC(p.TableLeft() + 5, p.Line(columns) - 5, y1, y2, footerRight_);
  Canvas().Font.Color = clBlack;
}

void TPrintedListReport::DrawHeadingBand() {
  const TPagePlan& p = *plan_;
  int y1 = p.SlotTop(TPagePlan::HeadingSlot), y2 = p.SlotBottom(TPagePlan::HeadingSlot);
  BrushColor(HeadingColor);
  FillRect(p.TableLeft(), p.TableRight(), y1, y2);
  int rm = p.RightMargin();
  for (size_t c = 0; list_ && c < list_->Columns.size(); ++c) {
    int a = p.Line(static_cast<int>(c)), b = p.Line(static_cast<int>(c) + 1);
    if (a <= rm && b <= rm) TextRectCC(a, b, y1, y2, list_->Columns[c].Caption);
  }
}

void TPrintedListReport::DrawGrid() {
  const TPagePlan& p = *plan_;
  if (alternateLine_) {
    BrushColor(ShadeColor);
    for (int slot : p.ShadedSlots()) FillRect(p.TableLeft(), p.TableRight(), p.SlotTop(slot), p.SlotBottom(slot));
  }
  for (int c = 0; c <= p.ColumnCount(); ++c) Line(p.Line(c), p.Line(c), p.GridTop(), p.GridBottom());
  for (int slot = TPagePlan::HeadingSlot; slot <= p.RowSlots(); ++slot)
    Line(p.TableLeft(), p.TableRight(), p.SlotTop(slot), p.SlotTop(slot));
}

void TPrintedListReport::DrawRow(int n) {
  const TPagePlan& p = *plan_;
  const TListItem& item = list_->Items[n];
  int y1 = p.SlotTop(nextRowSlot_), y2 = p.SlotBottom(nextRowSlot_), rm = p.RightMargin();
  for (size_t c = 0; c < list_->Columns.size(); ++c) {
    int x1 = p.CellLeft(static_cast<int>(c)), x2 = p.CellRight(static_cast<int>(c));
    if (c == 0) DrawRowStart(item, n, x1, x2, nextRowSlot_);
    if (x2 < x1 || x1 > rm || x2 > rm) continue;
    const std::u16string& text = CellText(*list_, item, c);
    switch (list_->Columns[c].Alignment) {
      case TAlignment::Left: TextRectLC(x1, x2, y1, y2, text); break;
      case TAlignment::Right: TextRectRC(x1, x2, y1, y2, text); break;
      case TAlignment::Center: TextRectCC(x1, x2, y1, y2, text); break;
    }
  }
}

// The row number of a numbered row behind a silver line; the icon, or the room for
// it, in the icon cell, drawn 2 inside it.
void TPrintedListReport::DrawRowStart(const TListItem& item, int n, int& x1, int& x2, int slot) {
  const TPagePlan& p = *plan_;
  int y1 = p.SlotTop(slot), y2 = p.SlotBottom(slot), r = p.RowHeight();
  if (item.Numbered) {
    int edge = p.NumberCellRight();
    TextRectCC(p.TableLeft(), edge, y1, y2, IntToStr(n + 1));
    PenColor(clSilver);
    Line(edge, edge, y1, y2);
    PenColor(clBlack);
    x1 = p.AfterNumberCell();
    x2 = p.CellRight(0);
  }
  if (!iconDraw_) return;
  if (item.ImageIndex >= 0)
    if (auto icon = Icon(item.ImageIndex)) StretchDrawBitmap({x1 + 2, y1 + 2, x1 + r - 4, y1 + r - 4}, icon);
  x1 += p.IconCellWidth();
}

std::shared_ptr<const TBitmap> TPrintedListReport::Icon(int imageIndex) {
  auto it = icons_.find(imageIndex);
  if (it != icons_.end()) return it->second;
  const TBitmap* image = list_->SmallImages.Find(imageIndex);
  auto copy = image ? std::make_shared<const TBitmap>(*image) : nullptr;
  icons_.emplace(imageIndex, copy);
  return copy;
}

void TPrintedListReport::DrawPageNumber(TObject*, int page) {
  SetFrameFont(clBlack);
  int top = plan_ ? plan_->SlotTop(TPagePlan::HeaderSlot) : TopMargin() + rowHeight_;
  TextOutRT(RightMargin(), top, PageNumberText(page, PageCount()));
}
