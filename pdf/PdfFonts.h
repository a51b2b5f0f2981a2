#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pdf/PdfDoc.h"

// A font the document creates by its registered name. It wraps its font
// dictionary (numbered by the constructor) and measures characters for the
// canvas in thousandths of the font size.
class TPdfFont : public TPdfDictionaryWrapper {
public:
  TPdfFont(TPdfXref& AXref, std::u16string AName);
  const std::u16string& Name() const { return FName; }
  // Width of the character at 1-based position APos of AText.
  virtual int GetCharWidth(std::u16string_view AText, int APos) const;
  // Appends the hex digits of the codes that show AText in this font, the
  // operand of "Tj" between its angle brackets. Measuring and showing agree
  // on every code.
  virtual void AppendHexCodes(std::u16string_view AText, std::string& AHex);
  // Called by the document just before it writes the file: what depends on
  // the text the font showed is completed here (numbered after every other
  // object when it is new).
  virtual void BeforeSaving(TPdfXref& AXref);

private:
  std::u16string FName;
};

// The widths of codes 32 to 255 of a standard font, in WinAnsiEncoding.
using TPdfType1Widths = std::array<uint16_t, 224>;

// One of the PDF standard Latin fonts: named, never embedded.
class TPdfType1Font : public TPdfFont {
public:
  TPdfType1Font(TPdfXref& AXref, std::u16string AName, std::u16string_view ABaseFont, const TPdfType1Widths& AWidths);
  void SetData(TPdfDictionary* Value) override;
  int GetCharWidth(std::u16string_view AText, int APos) const override;
  // One byte a character (WinAnsiEncoding); "?" for one above 255.
  void AppendHexCodes(std::u16string_view AText, std::string& AHex) override;

private:
  uint8_t FFirstChar = 0;
  uint8_t FLastChar = 0;
  std::array<uint16_t, 256> FArray{};
};

// The generated width tables (PdfType1Widths.cpp).
extern const TPdfType1Widths kCourierWidths, kCourierBoldWidths, kCourierObliqueWidths, kCourierBoldObliqueWidths;
extern const TPdfType1Widths kHelveticaWidths, kHelveticaBoldWidths, kHelveticaObliqueWidths,
    kHelveticaBoldObliqueWidths;
extern const TPdfType1Widths kTimesRomanWidths, kTimesBoldWidths, kTimesItalicWidths, kTimesBoldItalicWidths;

#define DUZA_PDF_TYPE1_FONT(Class, BaseFont, Widths)                                                          \
  class Class : public TPdfType1Font {                                                                       \
  public:                                                                                                    \
    Class(TPdfXref& AXref, std::u16string AName) : TPdfType1Font(AXref, std::move(AName), BaseFont, Widths) {} \
  };

DUZA_PDF_TYPE1_FONT(TPdfFixedWidth, u"Courier", kCourierWidths)
DUZA_PDF_TYPE1_FONT(TPdfFixedWidthBold, u"Courier-Bold", kCourierBoldWidths)
DUZA_PDF_TYPE1_FONT(TPdfFixedWidthItalic, u"Courier-Oblique", kCourierObliqueWidths)
DUZA_PDF_TYPE1_FONT(TPdfFixedWidthBoldItalic, u"Courier-BoldOblique", kCourierBoldObliqueWidths)
DUZA_PDF_TYPE1_FONT(TPdfArial, u"Helvetica", kHelveticaWidths)
DUZA_PDF_TYPE1_FONT(TPdfArialBold, u"Helvetica-Bold", kHelveticaBoldWidths)
DUZA_PDF_TYPE1_FONT(TPdfArialItalic, u"Helvetica-Oblique", kHelveticaObliqueWidths)
DUZA_PDF_TYPE1_FONT(TPdfArialBoldItalic, u"Helvetica-BoldOblique", kHelveticaBoldObliqueWidths)
DUZA_PDF_TYPE1_FONT(TPdfTimesRoman, u"Times-Roman", kTimesRomanWidths)
DUZA_PDF_TYPE1_FONT(TPdfTimesBold, u"Times-Bold", kTimesBoldWidths)
DUZA_PDF_TYPE1_FONT(TPdfTimesItalic, u"Times-Italic", kTimesItalicWidths)
DUZA_PDF_TYPE1_FONT(TPdfTimesBoldItalic, u"Times-BoldItalic", kTimesBoldItalicWidths)
#undef DUZA_PDF_TYPE1_FONT

// Registers the twelve under "FixedWidth", "Arial", "Times-Roman" and their styles.
void RegisterType1Fonts(TPdfClassRegistry& ARegistry);
