#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "reports/PagePlan.h"
#include "reports/ReportJob.h"
#include "reports/SaveDialog.h"

class TPdfDoc;
struct TPdfRect;

// A length of the layout (0.1 mm) in whole PDF points: Ceil(v / 3.53).
int ToPoint(int v);

// The PDF list report: lays a list out as a paged table (title, date, page
// numbers, sub-header, column headings, shaded rows, icons, footer) and
// writes it as a PDF file. Lengths are 0.1 mm, y from the paper's bottom.
class TPdfListReport : public TReportJob {
public:
  TPdfListReport();
  ~TPdfListReport();
  TPdfListReport(const TPdfListReport&) = delete;
  TPdfListReport& operator=(const TPdfListReport&) = delete;

  // "A4" for 2099 x 2969 either way round, else "User"; only "A4" is taken.
  std::u16string PaperName() const;
  void PaperName(std::u16string_view name);
  TPrinterOrientation Orientation() const;
  void Orientation(TPrinterOrientation value);  // a change swaps width and height
  int PaperWidth() const { return paperWidth_; }
  void PaperWidth(int value) { paperWidth_ = value; }
  int PaperHeight() const { return paperHeight_; }
  void PaperHeight(int value) { paperHeight_ = value; }
  int TopMargin() const { return topMargin_; }
  void TopMargin(int value) { topMargin_ = value; }
  int LeftMargin() const { return leftMargin_; }
  void LeftMargin(int value) { leftMargin_ = value; }
  int RightMargin() const { return rightMargin_; }
  void RightMargin(int value) { rightMargin_ = value; }
  int BottomMargin() const { return bottomMargin_; }
  void BottomMargin(int value) { bottomMargin_ = value; }
  const std::u16string& Title() const { return title_; }
  void Title(std::u16string_view value) { title_ = value; }
  const std::u16string& FileName() const { return fileName_; }
  void FileName(std::u16string_view value) { fileName_ = value; }

  void RowHeight(int value) { SetRowHeight(value, topMargin_, bottomMargin_); }
  using TReportJob::RowHeight;
  int LineX(int index) const;  // the table's right edge past the last line

  // The Windows face names of the Japanese fonts become the PDF writer's
  // names ("ＭＳ Ｐゴシック" -> "PGothic"); others must be registered names.
  void FontName(std::u16string_view name);
  const std::u16string& FontName() const { return fontName_; }
  void FontSize(double size) { fontSize_ = size; }
  double FontSize() const { return fontSize_; }

  // Written before the heading band's grey, as the screen's button face
  // (0x00BBGGRR); the grey paints over it.
  void ButtonFaceColor(uint32_t color) { buttonFaceColor_ = color; }

  // Asked for a file name when Run has none; without one Run writes nothing.
  void SaveDialog(IReportSaveDialog* dialog) { saveDialog_ = dialog; }

  void Run();

private:
  void Layout();
  void DrawPageFrame();
  void DrawHeader();
  void DrawFooter();
  void DrawHeadingBand();
  void DrawShading();
  void DrawGrid();
  void DrawListRow(int index);
  void DrawRowStart(int index, TPdfRect& rect, int y);
  void DrawIcon(int index, int x);
  // The top of a slot of the plan, measured from the paper's bottom.
  int Top(int slot) const { return paperHeight_ - plan_->SlotTop(slot); }
  int TextOffset();

  std::unique_ptr<TPdfDoc> pdfDoc_;
  std::u16string fileName_;
  int topMargin_ = 0, leftMargin_ = 0, rightMargin_ = 0, bottomMargin_ = 0;
  int paperWidth_ = 2099, paperHeight_ = 2969;
  std::u16string title_;
  std::u16string fontName_ = u"PGothic";
  double fontSize_ = 9;
  IReportSaveDialog* saveDialog_ = nullptr;
  uint32_t buttonFaceColor_ = 0xF0F0F0;
  std::optional<TPagePlan> plan_;  // of the current run
  int textOffset_ = 0;  // of the report font, measured once a page
};
