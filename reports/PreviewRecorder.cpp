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

void TPreviewRecorder::Text(TTextPlacement placement, const TPreviewRect& rect, std::u16string_view text) {
  Target().emplace_back(std::in_place_type<TTextOp>, placement, rect, std::u16string(text), canvas_.Font);
}

void TPreviewRecorder::TextOutLT(int x, int y, std::u16string_view text) { Text(TTextPlacement::LeftTop, {x, y, x, y}, text); }
void TPreviewRecorder::TextOutCT(int x, int y, std::u16string_view text) { Text(TTextPlacement::CenterTop, {x, y, x, y}, text); }
void TPreviewRecorder::TextOutRT(int x, int y, std::u16string_view text) { Text(TTextPlacement::RightTop, {x, y, x, y}, text); }

void TPreviewRecorder::TextRectLC(int x1, int x2, int y1, int y2, std::u16string_view text) {
  Text(TTextPlacement::RectLeft, {x1, y1, x2, y2}, text);
}
void TPreviewRecorder::TextRectRC(int x1, int x2, int y1, int y2, std::u16string_view text) {
  Text(TTextPlacement::RectRight, {x1, y1, x2, y2}, text);
}
void TPreviewRecorder::TextRectCC(int x1, int x2, int y1, int y2, std::u16string_view text) {
  Text(TTextPlacement::RectCenter, {x1, y1, x2, y2}, text);
}

void TPreviewRecorder::FillRect(int x1, int x2, int y1, int y2) { Target().emplace_back(std::in_place_type<TFillOp>, TPreviewRect{x1, y1, x2, y2}, canvas_.BrushColor); }

void TPreviewRecorder::Line(int x1, int x2, int y1, int y2) { Target().emplace_back(std::in_place_type<TLineOp>, TPreviewRect{x1, y1, x2, y2}, canvas_.PenColor); }

void TPreviewRecorder::StretchDrawBitmap(const TPreviewRect& rect, std::shared_ptr<const TBitmap> bitmap) {
  Target().emplace_back(std::in_place_type<TBitmapOp>, rect, std::move(bitmap));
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
