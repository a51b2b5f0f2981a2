#include "reports/PrintedListReport.h"

TPrintedListReport::TPrintedListReport() {
  OnBeforeView = [this](TObject*, int page) { DrawPageNumber(page); };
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
  plan_.emplace(Plan(PaperWidth(), PaperHeight()));
  const TPageLook look = Look();
  TListPageDrawing(*this, *this, *plan_, look).DrawPages([this](int page) {
    if (page > 1) NewPage();
    SetFrameFont(clBlack);
  });
  EndDoc();
}

// On narrow paper the title moves up a slot to leave the sub-header room;
// on A4 landscape it is centred on the paper, else between the margins.
// Icons stand 2 inside their cell's top-left corner, 4 inside the other.
TPageLook TPrintedListReport::Look() const {
  const TPagePlan& p = *plan_;
  const int w = p.PaperWidth(), l = LeftMargin(), r = p.RightMargin();
  TPageLook look;
  if (w < 2570 && !NoSubHeader())
    look.Title = {l, p.SlotTop(0), r, p.SlotBottom(0)};
  else if (w == 2970)
    look.Title = {0, p.SlotTop(TPagePlan::HeaderSlot), w, p.SlotBottom(TPagePlan::HeaderSlot)};
  else
    look.Title = {l, p.SlotTop(TPagePlan::HeaderSlot), r, p.SlotBottom(TPagePlan::HeaderSlot)};
  look.CutAtRightMargin = true;
  look.IconInsets = {2, 2, 4, 4};
  return look;
}

void TPrintedListReport::SetFrameFont(TColor color) {
  Canvas().Font = {fontName_, fontHeight_, color};
}

void TPrintedListReport::DrawPageNumber(int page) {
  if (!plan_) plan_.emplace(Plan(PaperWidth(), PaperHeight()));
  SetFrameFont(clBlack);
  const TPageLook look = Look();
  TListPageDrawing(*this, *this, *plan_, look).DrawPageNumber(page, PageCount());
}
