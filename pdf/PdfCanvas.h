#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "pdf/PdfTypes.h"

class TPdfDoc;
class TPdfFont;

// The text state the canvas keeps while it draws and measures. Every setter
// checks its range and leaves the old value when it throws.
class TPdfCanvasAttribute : public TObject {
public:
  float WordSpace() const { return FWordSpace; }
  void SetWordSpace(float Value);
  float CharSpace() const { return FCharSpace; }
  void SetCharSpace(float Value);
  float FontSize() const { return FFontSize; }
  void SetFontSize(float Value);
  TPdfFont* Font() const { return FFont; }
  void SetFont(TPdfFont* Value) { FFont = Value; }
  float Leading() const { return FLeading; }
  void SetLeading(float Value);
  uint16_t HorizontalScaling() const { return FHorizontalScaling; }
  void SetHorizontalScaling(uint16_t Value);

  // Width in points of Text in the current font and state.
  float TextWidth(std::u16string_view Text) const;
  // How many leading characters of Text fit into AWidth points.
  int MeasureText(std::u16string_view Text, float AWidth) const;

private:
  float CharWidth(std::u16string_view Text, int APos) const;

  float FWordSpace = 0;
  float FCharSpace = 0;
  float FFontSize = 0;
  TPdfFont* FFont = nullptr;
  float FLeading = 0;
  uint16_t FHorizontalScaling = 100;
};

enum TLineCapStyle { lcButt_End = 0, lcRound_End = 1, lcProjectingSquareEnd = 2 };
enum TLineJoinStyle { ljMiterJoin = 0, ljRoundJoin = 1, ljBevelJoin = 2 };
enum TTextRenderingMode {
  trFill = 0,
  trStroke = 1,
  trFillThenStroke = 2,
  trInvisible = 3,
  trFillClipping = 4,
  trStrokeClipping = 5,
  trFillStrokeClipping = 6,
  trClipping = 7
};

// 0x00BBGGRR; zero and negative values (system colours) count as black.
using TPdfColor = int32_t;
// "r g b" with each part in 0..1, e.g. "0.5 0.5 0.5" for 0x808080.
std::string ColorToPdfStr(TPdfColor Value);

// Writes the current page's drawing operators into its contents stream, one
// operator per call, each ending in a single line feed. The document owns one
// canvas and points it at every page it adds (SetPage). Nothing is written on
// a measuring-only canvas or a page without contents.
class TPdfCanvas : public TObject {
public:
  explicit TPdfCanvas(TPdfDoc* APdfDoc);
  ~TPdfCanvas() override;

  // Stores the text state on the page being left, makes APage current and
  // restores its state; a page new to the canvas starts in "Arial" at 10.
  void SetPage(TPdfDictionary* APage);
  // Forgets the page (the document is being freed).
  void ClearPage();

  // Special graphics state and path construction.
  void GSave();
  void GRestore();
  void Concat(float a, float b, float c, float d, float e, float f);
  void SetFlat(uint8_t flatness);
  void SetLineCap(TLineCapStyle linecap);
  void SetDash(std::span<const uint8_t> values, uint16_t phase);
  void SetLineJoin(TLineJoinStyle linejoin);
  void SetLineWidth(float linewidth);
  void SetMiterLimit(uint8_t miterlimit);
  void MoveTo(float x, float y);
  void LineTo(float x, float y);
  void CurveToC(float x1, float y1, float x2, float y2, float x3, float y3);
  void CurveToV(float x2, float y2, float x3, float y3);
  void CurveToY(float x1, float y1, float x3, float y3);
  void Rectangle(float x, float y, float width, float height);
  void Closepath();
  void NewPath();

  // Painting and clipping.
  void Stroke();
  void ClosePathStroke();
  void Fill();
  void Eofill();
  void FillStroke();
  void ClosepathFillStroke();
  void EofillStroke();
  void ClosepathEofillStroke();
  void Clip();
  void Eoclip();

  // Text state; the first four write only when the value changes.
  void SetCharSpace(float charSpace);
  void SetWordSpace(float wordSpace);
  void SetHorizontalScaling(uint16_t hScaling);
  void SetLeading(float leading);
  // "/F0 10 Tf"; AFontName carries its slash.
  void SetFontAndSize(std::u16string_view AFontName, float ASize);
  void SetTextRenderingMode(TTextRenderingMode mode);
  void SetTextRise(uint16_t rise);

  // Text objects and showing text (as hex, in the codes of the current font).
  void BeginText();
  void EndText();
  void MoveTextPoint(float tx, float ty);
  void SetTextMatrix(uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint16_t x, uint16_t y);
  void MoveToNextLine();
  void ShowText(std::u16string_view s);
  void ShowTextNextLine(std::u16string_view s);

  void ExecuteXObject(std::u16string_view xObject);
  void SetRGBFillColor(TPdfColor Value);
  void SetRGBStrokeColor(TPdfColor Value);

  // Higher-level drawing.
  void SetFont(std::u16string_view AName, float ASize);
  float TextWidth(std::u16string_view Text) const { return FAttr->TextWidth(Text); }
  int MeasureText(std::u16string_view Text, float AWidth) const { return FAttr->MeasureText(Text, AWidth); }
  void TextOut(float X, float Y, std::u16string_view Text);
  // One line in the cell, its baseline 0.85 font sizes below Top, cut at the
  // cell's edges when Clipping.
  void TextRect(const TPdfRect& ARect, std::u16string_view Text, TPdfAlignment Alignment, bool Clipping);
  // Left-aligned lines from Top down, clipped to the rectangle; lines are
  // Leading apart (1.2 font sizes while Leading is 0) and only whole lines
  // are drawn. Returns the number of lines drawn.
  int MultilineTextRect(const TPdfRect& ARect, std::u16string_view Text, bool WordWrap);
  // The next line-breaking unit of Text from 0-based Index (see PdfLineBreak.h).
  std::u16string GetNextWord(std::u16string_view Text, size_t& Index) const;
  void DrawXObject(float X, float Y, float AWidth, float AHeight, std::u16string_view AXObjectName);
  void DrawXObjectEx(float X, float Y, float AWidth, float AHeight, float ClipX, float ClipY, float ClipWidth,
                     float ClipHeight, std::u16string_view AXObjectName);
  void Ellipse(float x, float y, float width, float height);

  // One operator's text as it goes into the contents, e.g. "q\n".
  void WriteString(std::string_view S);

  bool HasPage() const { return FPage != nullptr; }
  TPdfDictionary& Page() const;  // throws "GetPage --the Page is nil"
  TPdfStream* Contents() const { return FContents; }
  TPdfDoc* Doc() const { return FPdfDoc; }
  TPdfCanvasAttribute& Attribute() const { return *FAttr; }
  bool IsVirtual() const { return FIsVirtual; }
  void SetIsVirtual(bool Value) { FIsVirtual = Value; }
  float PageWidth() const { return MediaBoxEntry(2); }
  float PageHeight() const { return MediaBoxEntry(3); }

private:
  void SaveState();
  void RestoreState();
  float MediaBoxEntry(int AIndex) const;
  void Op(std::string_view AOperator);
  void Op(std::initializer_list<float> AOperands, std::string_view AOperator);
  void IntOp(std::initializer_list<unsigned> AOperands, std::string_view AOperator);
  void ClipToRect(const TPdfRect& ARect);
  void ShowTextOperator(std::u16string_view s, std::string_view AOperator);
  std::u16string XObjectResource(std::u16string_view ACaller, std::u16string_view AXObjectName);

  TPdfStream* FContents = nullptr;
  TPdfDictionary* FPage = nullptr;
  TPdfDoc* FPdfDoc;
  std::unique_ptr<TPdfCanvasAttribute> FAttr;
  bool FIsVirtual = false;
};

// Halves go to the even neighbour: 30.5 gives 30, 31.5 gives 32.
float RoundHalfEven(float Value);
// Where a text TextWidth wide starts inside a cell CellWidth wide.
float AlignmentOffset(float CellWidth, float TextWidth, TPdfAlignment Alignment);
