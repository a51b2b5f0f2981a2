#pragma once
#include <string>
#include <string_view>

#include "pdf/PdfTypes.h"

class TPdfDoc;
class TPdfFont;

// The text state the canvas keeps while it draws and measures.
// Grows here: word space, char space, leading, horizontal scaling with their
// range checks, TextWidth and MeasureText.
class TPdfCanvasAttribute : public TObject {
public:
  TPdfFont* Font() const { return FFont; }
  void SetFont(TPdfFont* Value) { FFont = Value; }
  float FontSize() const { return FFontSize; }
  void SetFontSize(float Value) { FFontSize = Value; }

private:
  float FFontSize = 0;
  TPdfFont* FFont = nullptr;
};

// Writes the current page's drawing operators into its contents stream, one
// operator per call, each ending in a line feed. The document owns one canvas
// and points it at every page it adds (SetPage).
//
// What is here is what the document needs: the page seam, font selection and
// raw operator output. The drawing operators, text measuring, TextRect,
// DrawXObject and the per-page text state ("_Font", "_Font_Size", ... stored
// on the page when the canvas leaves it) grow in this same class.
class TPdfCanvas : public TObject {
public:
  explicit TPdfCanvas(TPdfDoc* APdfDoc);
  ~TPdfCanvas() override;

  // Makes APage current and its Contents stream the target; a page new to
  // the canvas starts with "Arial" at 10 points.
  void SetPage(TPdfDictionary* APage);
  // Forgets the page (the document is being freed).
  void ClearPage();
  void SetFont(std::u16string_view AName, float ASize);
  // "/F0 10 Tf".
  void SetFontAndSize(std::u16string_view AFontName, float ASize);
  // One operator's text as it goes into the contents, e.g. "q\n"; nothing
  // is written on a measuring-only canvas or a page without contents.
  void WriteString(std::string_view S);

  bool HasPage() const { return FPage != nullptr; }
  TPdfDictionary& Page() const;  // throws "GetPage --the Page is nil"
  TPdfStream* Contents() const { return FContents; }
  TPdfDoc* Doc() const { return FPdfDoc; }
  TPdfCanvasAttribute& Attribute() const { return *FAttr; }
  bool IsVirtual() const { return FIsVirtual; }
  void SetIsVirtual(bool Value) { FIsVirtual = Value; }

private:
  void RestoreState();

  TPdfStream* FContents = nullptr;
  TPdfDictionary* FPage = nullptr;
  TPdfDoc* FPdfDoc;
  std::unique_ptr<TPdfCanvasAttribute> FAttr;
  bool FIsVirtual = false;
};
