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
  pagesBegun_ = 0;
  nextRowSlot_ = rowSlots_ + 1;
  icons_.clear();
  int rows = list_ ? static_cast<int>(list_->Items.size()) : 0;
  for (int n = 0; n < rows; ++n) {
    if (nextRowSlot_ >= rowSlots_) {
      if (pagesBegun_ > 0) NewPage();
      DrawPageFrame();
    }
    DrawRow(n);
  }
  EndDoc();
  icons_.clear();
}

void TPrintedListReport::SetFrameFont(TColor color) {
  Canvas().Font = {fontName_, fontHeight_, color};
}

void TPrintedListReport::DrawPageFrame() {
  SetFrameFont(clBlack);
  ++pagesBegun_;
  DrawTitle();
  int t = TopMargin(), r = rowHeight_;
  if (!noDateTime_) TextOutLT(RightMargin() - 600, t + r, FormatDateTime(Platform().Now()));
  if (!noSubHeader_)
    for (size_t b = 0; b < subHeader_.size(); ++b) TextOutLT(LineX(0), t + r + static_cast<int>(b) * r, subHeader_[b]);
  TextOutRT(RightMargin(), t + 2 * r, headerRight2_);
  DrawFooter();
  DrawHeadingBand();
  DrawGrid();
  nextRowSlot_ = 4;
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
  int columns = list_ ? static_cast<int>(list_->Columns.size()) : 0;
  int y1 = TopMargin() + rowSlots_ * rowHeight_, y2 = y1 + rowHeight_;
  Canvas().Font.Color = clGray;
  TextRectLC(LineX(0) + 5, LineX(columns) - 5, y1, y2, footerLeft_);
  TextRectRC(LineX(0) + 5, LineX(columns) - 5, y1, y2, footerRight_);
  Canvas().Font.Color = clBlack;
}

void TPrintedListReport::DrawHeadingBand() {
  int y1 = TopMargin() + 3 * rowHeight_, y2 = y1 + rowHeight_;
  BrushColor(HeadingColor);
  FillRect(LineX(0), LineX(ColCount()), y1, y2);
  int rm = RightMargin();
  for (size_t c = 0; list_ && c < list_->Columns.size(); ++c) {
    int a = LineX(static_cast<int>(c)), b = LineX(static_cast<int>(c) + 1);
    if (a <= rm && b <= rm) TextRectCC(a, b, y1, y2, list_->Columns[c].Caption);
  }
}

// Shading on every even slot from 4, whether a row fills it or not; then the
// grid over all row slots.
void TPrintedListReport::DrawGrid() {
  int t = TopMargin(), r = rowHeight_, n = ColCount();
  if (alternateLine_) {
    BrushColor(ShadeColor);
    for (int i = 4; i < rowSlots_; i += 2) FillRect(LineX(0), LineX(n), t + i * r, t + (i + 1) * r);
  }
  for (int c = 0; c <= n; ++c) Line(LineX(c), LineX(c), t + 3 * r, t + rowSlots_ * r);
  for (int i = 3; i <= rowSlots_; ++i) Line(LineX(0), LineX(n), t + i * r, t + i * r);
}

void TPrintedListReport::DrawRow(int n) {
  const TListItem& item = list_->Items[n];
  int y1 = TopMargin() + nextRowSlot_ * rowHeight_, y2 = y1 + rowHeight_, rm = RightMargin();
  for (size_t c = 0; c < list_->Columns.size(); ++c) {
    int x1 = LineX(static_cast<int>(c)) + 5, x2 = LineX(static_cast<int>(c) + 1) - 5;
    if (c == 0) DrawRowStart(item, n, x1, x2, y1, y2);
    if (x2 < x1 || x1 > rm || x2 > rm) continue;
    const std::u16string& text = CellText(item, c);
    switch (list_->Columns[c].Alignment) {
      case TAlignment::Left: TextRectLC(x1, x2, y1, y2, text); break;
      case TAlignment::Right: TextRectRC(x1, x2, y1, y2, text); break;
      case TAlignment::Center: TextRectCC(x1, x2, y1, y2, text); break;
    }
  }
  ++nextRowSlot_;
}

// The row number (indent 2) takes the first two slot heights of column 0,
// behind a silver line; the icon, or the room for it, the next slot height.
void TPrintedListReport::DrawRowStart(const TListItem& item, int n, int& x1, int& x2, int y1, int y2) {
  int r = rowHeight_;
  if (item.Indent == 2) {
    int edge = LineX(0) + 2 * r;
    TextRectCC(LineX(0), edge, y1, y2, IntToStr(n + 1));
    PenColor(clSilver);
    Line(edge, edge, y1, y2);
    PenColor(clBlack);
    x1 = edge + 5;
    x2 = LineX(1) - 5;
  }
  if (!iconDraw_) return;
  if (item.ImageIndex >= 0)
    if (auto icon = Icon(item.ImageIndex)) StretchDrawBitmap({x1 + 2, y1 + 2, x1 + r - 4, y1 + r - 4}, icon);
  x1 += r;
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
  TextOutRT(RightMargin(), TopMargin() + rowHeight_, PageNumberText(page, PageCount()));
}
