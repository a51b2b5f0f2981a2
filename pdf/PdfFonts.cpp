/*
 * Implements the base font's fallbacks and the standard Type 1 fonts. A TPdfType1Font constructor
 * numbers its font dictionary in the cross-reference table, fills it, then passes it to SetData,
 * which builds a 256-entry width table from that dictionary. GetCharWidth and AppendHexCodes both
 * map each character through SingleByteCode, so the width measured for a character is the width of
 * the byte actually written. RegisterType1Fonts binds the twelve classes to their registry names.
 */
#include "pdf/PdfFonts.h"

TPdfFont::TPdfFont(TPdfXref&, std::u16string AName) : FName(std::move(AName)) {}

// The base font has no metrics, so every character measures 0.
int TPdfFont::GetCharWidth(std::u16string_view, int) const { return 0; }

void TPdfFont::AppendHexCodes(std::u16string_view AText, std::string& AHex) { AHex += StringToHex(AText); }

void TPdfFont::BeforeSaving(TPdfXref&) {}

// The dictionary is numbered first, then filled; Widths stays internal: a
// viewer takes the standard fonts' widths from its own metrics, the canvas
// takes them from here.
TPdfType1Font::TPdfType1Font(TPdfXref& AXref, std::u16string AName, std::u16string_view ABaseFont,
                             const TPdfType1Widths& AWidths)
    : TPdfFont(AXref, std::move(AName)) {
  auto* data = AXref.Add(TPdfDictionary::CreateDictionary(&AXref));
  data->AddNameItem(u"Type", u"Font");
  data->AddNameItem(u"Subtype", u"Type1");
  data->AddNameItem(u"Encoding", u"WinAnsiEncoding");
  data->AddNumberItem(u"FirstChar", 32);
  data->AddNumberItem(u"LastChar", 255);
  data->AddNameItem(u"BaseFont", std::u16string(ABaseFont));
  auto widths = TPdfArray::CreateArray(&AXref);
  for (uint16_t w : AWidths) widths->AddItem(TPdfNumber::CreateNumber(w));
  data->AddInternalItem(u"Widths", std::move(widths));
  // The widths are read back from the dictionary just built, so FArray and the Widths entry hold
  // the same values.
  TPdfType1Font::SetData(data);
}

// Codes the Widths array does not cover take MissingWidth (0 without one).
void TPdfType1Font::SetData(TPdfDictionary* Value) {
  TPdfFont::SetData(Value);
  TPdfNumber* missing = Value->PdfNumberByName(u"MissingWidth");
  // Every slot starts at MissingWidth, so codes below FirstChar or past the end of Widths keep it.
  FArray.fill(static_cast<uint16_t>(missing ? missing->Value() : 0));
  TPdfNumber* first = Value->PdfNumberByName(u"FirstChar");
  TPdfNumber* last = Value->PdfNumberByName(u"LastChar");
  FFirstChar = static_cast<uint8_t>(first ? first->Value() : 0);
  FLastChar = static_cast<uint8_t>(last ? last->Value() : 0);
  TPdfArray* widths = Value->PdfArrayByName(u"Widths");
  // With FirstChar 32 and the 224 standard widths, i runs 0 to 223 and fills codes 32 to 255. The
  // FFirstChar + i < 256 bound stops a longer Widths array from writing past FArray.
  for (int i = 0; widths && i < widths->ItemCount() && FFirstChar + i < 256; ++i)
    if (auto* w = dynamic_cast<TPdfNumber*>(widths->Items(i))) FArray[static_cast<size_t>(FFirstChar + i)] = static_cast<uint16_t>(w->Value());
}

namespace {
// The one-byte code of a character: the character itself up to 255; above,
// where the encoding has no code, the question mark.
uint8_t SingleByteCode(char16_t c) { return c < 256 ? static_cast<uint8_t>(c) : '?'; }
}  // namespace

int TPdfType1Font::GetCharWidth(std::u16string_view AText, int APos) const {
  // APos is 1-based, so for u"Hi" position 2 is 'i'. Any position outside 1 to the text's length
  // measures 0.
  if (APos < 1 || APos > static_cast<int>(AText.size())) return 0;
  return FArray[SingleByteCode(AText[static_cast<size_t>(APos - 1)])];
}

void TPdfType1Font::AppendHexCodes(std::u16string_view AText, std::string& AHex) {
  // Each character gives one byte as two hex digits, so 'A' (65) appends "41".
  for (char16_t c : AText) AppendHex(AHex, SingleByteCode(c), 2);
}

void RegisterType1Fonts(TPdfClassRegistry& ARegistry) {
  ARegistry.RegisterFont<TPdfFixedWidth>(u"FixedWidth");
  ARegistry.RegisterFont<TPdfFixedWidthBold>(u"FixedWidth-Bold");
  ARegistry.RegisterFont<TPdfFixedWidthItalic>(u"FixedWidth-Italic");
  ARegistry.RegisterFont<TPdfFixedWidthBoldItalic>(u"FixedWidth-BoldItalic");
  ARegistry.RegisterFont<TPdfArial>(u"Arial");
  ARegistry.RegisterFont<TPdfArialBold>(u"Arial-Bold");
  ARegistry.RegisterFont<TPdfArialItalic>(u"Arial-Italic");
  ARegistry.RegisterFont<TPdfArialBoldItalic>(u"Arial-BoldItalic");
  ARegistry.RegisterFont<TPdfTimesRoman>(u"Times-Roman");
  ARegistry.RegisterFont<TPdfTimesBold>(u"Times-Bold");
  ARegistry.RegisterFont<TPdfTimesItalic>(u"Times-Italic");
  ARegistry.RegisterFont<TPdfTimesBoldItalic>(u"Times-BoldItalic");
}
