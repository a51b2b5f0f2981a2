#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "reports/ReportJob.h"
#include "reports/SaveDialog.h"

class TPdfDoc;

// The PDF list report: lays a list out as a paged table (title, date, page
// numbers, sub-header, column headings, shaded rows, icons, footer) and
// writes it as a PDF file through the page drawing both reports share.
// Lengths are 0.1 mm.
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
  const std::u16string& FileName() const { return fileName_; }
  void FileName(std::u16string_view value) { fileName_ = value; }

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

  std::unique_ptr<TPdfDoc> pdfDoc_;
  std::u16string fileName_;
  int paperWidth_ = 2099, paperHeight_ = 2969;
  std::u16string fontName_ = u"PGothic";
  double fontSize_ = 9;
  IReportSaveDialog* saveDialog_ = nullptr;
  uint32_t buttonFaceColor_ = 0xF0F0F0;
};
