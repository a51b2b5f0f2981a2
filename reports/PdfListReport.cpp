#include "reports/PdfListReport.h"

#include <utility>

#include "base/AppMessage.h"
#include "base/Exception.h"
#include "base/Files.h"
#include "base/Platform.h"
#include "pdf/PdfDoc.h"
#include "reports/ListPage.h"
#include "reports/PdfPageSurface.h"
#include "reports/ReportFile.h"

TPdfListReport::TPdfListReport() : pdfDoc_(std::make_unique<TPdfDoc>()) {}

TPdfListReport::~TPdfListReport() = default;

std::u16string TPdfListReport::PaperName() const {
  bool a4 = (paperWidth_ == 2099 && paperHeight_ == 2969) || (paperWidth_ == 2969 && paperHeight_ == 2099);
  return a4 ? u"A4" : u"User";
}

void TPdfListReport::PaperName(std::u16string_view name) {
  if (name != u"A4") return;
  bool landscape = Orientation() == TPrinterOrientation::Landscape;
  paperWidth_ = landscape ? 2969 : 2099;
  paperHeight_ = landscape ? 2099 : 2969;
}

TPrinterOrientation TPdfListReport::Orientation() const {
  return paperHeight_ < paperWidth_ ? TPrinterOrientation::Landscape : TPrinterOrientation::Portrait;
}

void TPdfListReport::Orientation(TPrinterOrientation value) {
  if (value != Orientation()) std::swap(paperWidth_, paperHeight_);
}

void TPdfListReport::FontName(std::u16string_view name) {
  static const struct {
    std::u16string_view Face, Registered;
  } faces[] = {
      {u"ＭＳ Ｐゴシック", u"PGothic"},
      {u"ＭＳ ゴシック", u"Gothic"},
      {u"ＭＳ Ｐ明朝", u"PMincyo"},
      {u"ＭＳ 明朝", u"Mincyo"},
  };
  fontName_ = name;
  for (const auto& f : faces)
    if (f.Face == name) fontName_ = f.Registered;
}

// The whole document is laid out before any file is touched, and written
// beside the target first: a failure leaves an earlier file of that name as
// it was.
void TPdfListReport::Run() {
  if (!List()) throw Exception(u"データが設定されていません。");
  if (fileName_.empty() && saveDialog_) {
    std::u16string chosen;
    if (saveDialog_->Execute({u"pdf", u"Adobe PDF ファイル (*.pdf)|*.pdf", true, {}}, chosen)) fileName_ = chosen;
  }
  if (fileName_.empty()) return;
  Layout();
  TReportFile file(fileName_);
  pdfDoc_->SaveToStream(file);
  file.Close();
}

// The title stands centred on the whole paper's width. An icon stands 2
// inside its cell's left edge, 5 inside its top and bottom: one row height
// less 10 square.
void TPdfListReport::Layout() {
  pdfDoc_->SetDefaultPageHeight(static_cast<uint16_t>(ToPoint(paperHeight_)));
  pdfDoc_->SetDefaultPageWidth(static_cast<uint16_t>(ToPoint(paperWidth_)));
  pdfDoc_->NewDoc();
  pdfDoc_->Info().SetTitle(std::u16string(ApplicationTitle));
  pdfDoc_->Info().SetAuthor(ExtractFileName(Platform().ProgramFileName()));
  const TPagePlan plan = Plan(paperWidth_, paperHeight_);
  TPageLook look;
  look.Title = {0, plan.SlotTop(TPagePlan::HeaderSlot), paperWidth_, plan.SlotBottom(TPagePlan::HeaderSlot)};
  look.NumberWithFrame = true;
  look.SubHeaderAfterFooter = true;
  look.BandScreenColor = buttonFaceColor_;
  look.IconInsets = {2, 5, 8, 5};
  TPdfPageSurface surface(*pdfDoc_, paperHeight_);
  TListPageDrawing(surface, *this, plan, look).DrawPages([&](int) { surface.StartPage(fontName_, fontSize_); });
}
