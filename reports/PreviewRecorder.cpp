#include "reports/PreviewRecorder.h"

#include <cmath>
#include <utility>

#include "base/Exception.h"
#include "base/Text.h"

std::optional<TPaperSize> StandardPaperSize(std::u16string_view name) {
  static const struct {
    std::u16string_view Name;
    TPaperSize Size;
  } papers[] = {
      {u"A3", {2970, 4200}}, {u"A4", {2100, 2970}},     {u"A5", {1480, 2100}},    {u"B4", {2570, 3640}},
      {u"B5", {1820, 2570}}, {u"Letter", {2159, 2794}}, {u"Legal", {2159, 3556}},
  };
  for (const auto& p : papers)
    if (SameText(p.Name, name)) return p.Size;
  return std::nullopt;
}

void TPreviewPaper::PaperName(std::u16string_view name) {
  std::optional<TPaperSize> size = PaperSizeOf ? PaperSizeOf(name) : std::nullopt;
  if (!size) return;
  paperName_ = name;
  portrait_ = *size;
}

TPaperSize TPreviewPaper::PaperSize() const {
  if (orientation_ == TPrinterOrientation::Portrait) return portrait_;
  return {portrait_.Height, portrait_.Width};
}

void TPreviewRecorder::BeginDoc() {
  pages_.assign(1, {});
  pageCount_ = 0;
  recording_ = true;
  hasCanvas_ = true;
  canvas_ = {};
  copies_.clear();
}

void TPreviewRecorder::NewPage() {
  Target();
  pages_.emplace_back();
  pageCount_ = static_cast<int>(pages_.size()) - 1;
}

void TPreviewRecorder::EndDoc() {
  if (!recording_) return;
  recording_ = false;
  pageCount_ = static_cast<int>(pages_.size());
  copies_.clear();
}

// Drawing goes to the page being rendered while OnBeforeView runs, else to
// the page being recorded; outside both there is nowhere to draw.
TPreviewPage& TPreviewRecorder::Target() {
  if (rendering_) return *rendering_;
  if (!recording_) throw Exception(u"印刷プレビュー: 描画するページがありません。");
  return pages_.back();
}

void TPreviewRecorder::FontSize(double points) {
  canvas_.Font.Height = static_cast<int>(std::lround(points * 254 / 72));
}

// On the top edge a text is anchored at its left end, its middle or its
// right end; in the middle of a box it is laid out in the box.
void TPreviewRecorder::Text(const TPageRect& box, std::u16string_view text, TTextAlign align, TTextFit fit) {
  TPageRect rect = box;
  TTextPlacement placement;
  if (fit == TTextFit::TopEdge) {
    const int x = align == TTextAlign::Left    ? rect.Left
                  : align == TTextAlign::Right ? rect.Right
                                               : rect.Left + (rect.Right - rect.Left) / 2;
    rect = {x, rect.Top, x, rect.Top};
    placement = align == TTextAlign::Left    ? TTextPlacement::LeftTop
                : align == TTextAlign::Right ? TTextPlacement::RightTop
                                             : TTextPlacement::CenterTop;
  } else {
    placement = align == TTextAlign::Left    ? TTextPlacement::RectLeft
                : align == TTextAlign::Right ? TTextPlacement::RectRight
                                             : TTextPlacement::RectCenter;
  }
  Target().emplace_back(std::in_place_type<TTextOp>, placement, rect, std::u16string(text), canvas_.Font);
}

void TPreviewRecorder::CellText(const TPageRect& box, std::u16string_view text, TTextAlign align, int iconRoom) {
  const TPageRect rest{box.Left + iconRoom, box.Top, box.Right, box.Bottom};
  if (rest.Right < rest.Left) return;
  TextColor(clBlack);
  Text(rest, text, align, TTextFit::Middle);
}

// A fill covers its box: on screen and paper the band under the headings
// meets the line below it as it is.
void TPreviewRecorder::Fill(std::span<const TPageRect> boxes, bool) {
  for (const TPageRect& box : boxes) Target().emplace_back(std::in_place_type<TFillOp>, box, canvas_.BrushColor);
}

void TPreviewRecorder::Lines(std::span<const TPageRect> ends) {
  for (const TPageRect& line : ends) Target().emplace_back(std::in_place_type<TLineOp>, line, canvas_.PenColor);
}

void TPreviewRecorder::Image(const TPageRect& box, const TBitmap& bitmap, int) {
  std::shared_ptr<const TBitmap>& copy = copies_[&bitmap];
  if (!copy) copy = std::make_shared<const TBitmap>(bitmap);
  Target().emplace_back(std::in_place_type<TBitmapOp>, box, copy);
}

const TPreviewPage& TPreviewRecorder::RecordedPage(int page) const {
  if (page < 1 || page > static_cast<int>(pages_.size()))
    throw Exception(u"印刷プレビュー: ページ " + IntToStr(page) + u" はありません。");
  return pages_[page - 1];
}

// The handler draws on a copy of the recorded page, with the surface state
// it leaves behind undone, so that every rendering starts alike.
TPreviewPage TPreviewRecorder::RenderPage(int page) {
  TPreviewPage out = RecordedPage(page);
  if (!OnBeforeView) return out;
  struct Scope {
    TPreviewRecorder& self;
    TPreviewCanvas saved;
    ~Scope() {
      self.rendering_ = nullptr;
      self.canvas_ = saved;
    }
  } scope{*this, canvas_};
  rendering_ = &out;
  OnBeforeView(this, page);
  return out;
}
