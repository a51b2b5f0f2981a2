/*
 * Turns drawing calls into PDF content-stream operators for the page the document points the
 * canvas at, and measures text with the same font widths the output uses. A TPdfCanvasAttribute
 * holds the text state. The canvas's text-state setters update it and write the matching operator
 * only when the value changes, so measuring keeps following the state even when nothing is
 * written. Every operator passes through WriteString, which drops it on a virtual canvas or a page
 * without contents. On each page switch the state is parked on the page being left and restored on
 * the new one, so a caller can return to an earlier page and carry on in its font.
 */
#include "pdf/PdfCanvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "pdf/PdfDoc.h"
#include "pdf/PdfFonts.h"
#include "pdf/PdfLineBreak.h"

namespace {

// Written as a negated conjunction so that NaN, which fails every comparison, is refused as well.
void CheckRange(float Value, float Low, float High, const char16_t* Message) {
  if (!(Value >= Low && Value <= High)) throw EPdfInvalidValue(Message);
}

void CheckFontSize(float Value) { CheckRange(Value, 0, 300, u"SetCharSpace --invalid font size"); }

// Plain decimal text with no locale involved: 255 gives "255".
std::string UIntText(unsigned v) {
  char buf[16];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Reads either numeric object kind as a float; a null pointer or any other kind gives ADefault,
// which is how an entry missing from the page falls back.
float NumberValue(TPdfObject* AObject, float ADefault) {
  if (auto* n = dynamic_cast<TPdfNumber*>(AObject)) return static_cast<float>(n->Value());
  if (auto* r = dynamic_cast<TPdfReal*>(AObject)) return static_cast<float>(r->Value());
  return ADefault;
}

}  // namespace

// ---------------------------------------------------------------------------
// Text state

void TPdfCanvasAttribute::SetWordSpace(float Value) {
  if (!(Value >= 0)) throw EPdfInvalidValue(u"SetWordSpace --invalid word space");
  FWordSpace = Value;
}

void TPdfCanvasAttribute::SetCharSpace(float Value) {
  CheckRange(Value, -30, 300, u"SetCharSpace --invalid char space");
  FCharSpace = Value;
}

void TPdfCanvasAttribute::SetFontSize(float Value) {
  CheckFontSize(Value);
  FFontSize = Value;
}

void TPdfCanvasAttribute::SetLeading(float Value) {
  CheckRange(Value, 0, 300, u"SetLeading --invalid font size");
  FLeading = Value;
}

void TPdfCanvasAttribute::SetHorizontalScaling(uint16_t Value) {
  if (Value < 10 || Value > 300) throw EPdfInvalidValue(u"SetHorizontalScaling --invalid font size");
  FHorizontalScaling = Value;
}

// The glyph's advance at the current size and scaling, before spacing.
float TPdfCanvasAttribute::CharWidth(std::u16string_view Text, int APos) const {
  // Without a font every glyph measures 0.
  if (!FFont) return 0;
  // Font widths are in thousandths of the size: a glyph 500 wide at 10 points gives 5, and 50
  // percent horizontal scaling then makes it 2.5.
  float w = static_cast<float>(FFont->GetCharWidth(Text, APos)) * FFontSize / 1000;
  if (FHorizontalScaling != 100) w = static_cast<float>(FHorizontalScaling) * w / 100;
  return w;
}

// Char space follows every glyph but the last (hence the final subtraction);
// word space follows every blank that is not the last character.
float TPdfCanvasAttribute::TextWidth(std::u16string_view Text) const {
  float sum = 0;
  int length = static_cast<int>(Text.size());
  for (int p = 1; p <= length; ++p) {
    // Positions are 1-based for CharWidth, so Text[p - 1] is the character being measured.
    float w = CharWidth(Text, p);
    // A zero-width glyph gets no char space after it.
    w = w > 0 ? w + FCharSpace : 0;
    if (Text[p - 1] == u' ' && FWordSpace > 0 && p != length) w += FWordSpace;
    sum += w;
  }
  // Example: "ab" with glyphs 5 wide and char space 1 sums 6 + 6 = 12 and returns 11.
  return sum - FCharSpace;
}

int TPdfCanvasAttribute::MeasureText(std::u16string_view Text, float AWidth) const {
  float sum = 0;
  int length = static_cast<int>(Text.size());
  for (int p = 1; p <= length; ++p) {
    float w = CharWidth(Text, p);
    if (w > 0) {
      if (p != length) w += FCharSpace;
    } else {
      w = 0;
    }
    if (Text[p - 1] == u' ' && FWordSpace > 0 && p != length) w += FWordSpace;
    sum += w;
    // The first character that overflows is left out: "abc" with glyphs 5 wide, no spacing and
    // AWidth 11 reaches 15 at p = 3 and returns 2. Unlike TextWidth, char space is never added to
    // the text's last character here.
    if (sum > AWidth) return p - 1;
  }
  return length;
}

// ---------------------------------------------------------------------------
// Helpers shared with the report

std::string ColorToPdfStr(TPdfColor Value) {
  // Zero and negative values give 0 for all three parts, that is black.
  uint32_t rgb = Value > 0 ? static_cast<uint32_t>(Value) : 0;
  std::string text;
  // Shifts 0, 8 and 16 read red, green and blue from the 0x00BBGGRR layout; each byte is divided
  // by 255, so 0xFF gives 1.
  for (int shift : {0, 8, 16}) {
    if (!text.empty()) text += ' ';
    text += FormatPdfNumber(static_cast<long double>((rgb >> shift) & 0xFF) / 255);
  }
  return text;
}

float RoundHalfEven(float Value) {
  float lower = std::floor(Value);
  float rest = Value - lower;
  if (rest > 0.5f) return lower + 1;
  if (rest < 0.5f) return lower;
  // An exact half goes to the even neighbour: 2.5 has floor 2 and rest 0.5, and 2 is even, so 2;
  // 3.5 gives 4.
  return std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
}

float AlignmentOffset(float CellWidth, float TextWidth, TPdfAlignment Alignment) {
  switch (Alignment) {
    case paRightJustify:
      // Cell 100 and text 30.5 give 100 - 30 = 70; centring gives (100 - 30.5) / 2 = 34.75,
      // rounded to 35. Left and any other alignment start at 0.
      return CellWidth - RoundHalfEven(TextWidth);
    case paCenter:
      return RoundHalfEven((CellWidth - TextWidth) / 2);
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Pages and their text state

TPdfCanvas::TPdfCanvas(TPdfDoc* APdfDoc) : FPdfDoc(APdfDoc), FAttr(std::make_unique<TPdfCanvasAttribute>()) {}

TPdfCanvas::~TPdfCanvas() = default;

// A page left behind is complete: its contents keep no room for growth, so
// that a long document holds its pages at their size.
void TPdfCanvas::SetPage(TPdfDictionary* APage) {
  // The state goes onto the page being left before FPage moves, and RestoreState runs only after
  // FContents is set, so any font operator it writes lands in the new page's contents.
  if (FPage) SaveState();
  if (FContents) FContents->Stream().Compact();
  FPage = APage;
  // A page without a stream under Contents leaves FContents null, and WriteString then drops
  // everything for it.
  FContents = APage ? dynamic_cast<TPdfStream*>(APage->ValueByName(u"Contents")) : nullptr;
  if (APage) RestoreState();
}

// Drops the page without SaveState and forgets the font, whose object is about to be freed; the
// next SetPage treats its page afresh.
void TPdfCanvas::ClearPage() {
  FPage = nullptr;
  FContents = nullptr;
  FAttr->SetFont(nullptr);
}

// The state rides on the page as internal entries, which are never written.
void TPdfCanvas::SaveState() {
  // With no font there is nothing stored, and RestoreState later treats the page as new.
  if (!FAttr->Font()) return;
  FPage->AddInternalItem(u"_Font", TPdfName::CreateName(FAttr->Font()->Name()));
  FPage->AddInternalItem(u"_Font_Size", TPdfReal::CreateReal(FAttr->FontSize()));
  FPage->AddInternalItem(u"_Word_Space", TPdfReal::CreateReal(FAttr->WordSpace()));
  FPage->AddInternalItem(u"_Char_Space", TPdfReal::CreateReal(FAttr->CharSpace()));
  FPage->AddInternalItem(u"_HScalling", TPdfNumber::CreateNumber(FAttr->HorizontalScaling()));
  FPage->AddInternalItem(u"_Leading", TPdfReal::CreateReal(FAttr->Leading()));
}

// A page seen before gets its stored state back without any operator; a new
// page begins in "Arial" at 10 points, so its contents start "/F0 10 Tf".
void TPdfCanvas::RestoreState() {
  TPdfCanvasAttribute& a = *FAttr;
  // A stored _Font marks a page seen before; each other entry falls back to its initial value when
  // missing.
  if (TPdfName* font = FPage->PdfNameByName(u"_Font")) {
    a.SetFont(FPdfDoc->GetFont(font->Value()));
    a.SetFontSize(NumberValue(FPage->ValueByName(u"_Font_Size"), 10));
    a.SetWordSpace(NumberValue(FPage->ValueByName(u"_Word_Space"), 0));
    a.SetCharSpace(NumberValue(FPage->ValueByName(u"_Char_Space"), 0));
    a.SetHorizontalScaling(static_cast<uint16_t>(NumberValue(FPage->ValueByName(u"_HScalling"), 100)));
    a.SetLeading(NumberValue(FPage->ValueByName(u"_Leading"), 0));
    return;
  }
  // Clearing the font first keeps SetFont from returning early, so the font operator is written
  // and the font is listed in the new page's resources. The others are set on the attribute alone
  // and write nothing; the values match PDF's initial text state.
  a.SetFont(nullptr);
  SetFont(u"Arial", 10);
  a.SetCharSpace(0);
  a.SetWordSpace(0);
  a.SetHorizontalScaling(100);
  a.SetLeading(0);
}

TPdfDictionary& TPdfCanvas::Page() const {
  if (!FPage) throw EPdfInvalidOperation(u"GetPage --the Page is nil");
  return *FPage;
}

// Index 2 is the width and 3 the height of [0 0 w h]; a page without a MediaBox, or with a
// non-numeric entry, reports the document's default size.
float TPdfCanvas::MediaBoxEntry(int AIndex) const {
  TPdfArray* box = Page().PdfArrayByName(u"MediaBox");
  float fallback = AIndex == 2 ? FPdfDoc->DefaultPageWidth() : FPdfDoc->DefaultPageHeight();
  return box ? NumberValue(box->Items(AIndex), fallback) : fallback;
}

// ---------------------------------------------------------------------------
// Operator output

void TPdfCanvas::WriteString(std::string_view S) {
  if (!FIsVirtual && FContents) WriteText(S, FContents->Stream());
}

// A 16-byte buffer holds an operator of up to 15 characters plus its line feed; longer ones take
// the std::string path.
void TPdfCanvas::Op(std::string_view AOperator) {
  char text[16];
  if (AOperator.size() >= sizeof text) {
    WriteString(std::string(AOperator) + '\n');
    return;
  }
  std::copy(AOperator.begin(), AOperator.end(), text);
  text[AOperator.size()] = '\n';
  WriteString(std::string_view(text, AOperator.size() + 1));
}

// Written in one piece from a buffer on the stack: the canvas writes
// hundreds of thousands of these in a long report.
void TPdfCanvas::Op(std::initializer_list<float> AOperands, std::string_view AOperator) {
  // Room for eight numbers of up to PdfNumberRoom characters each with a space, plus an operator
  // of up to 14 characters and its line feed; a larger call takes the slower std::string path
  // below.
  char text[8 * (PdfNumberRoom + 1) + 16];
  if (AOperands.size() > 8 || AOperator.size() > 14) {
    std::string slow;
    for (float v : AOperands) (slow += FormatPdfNumber(v)) += ' ';
    (slow += AOperator) += '\n';
    WriteString(slow);
    return;
  }
  char* at = text;
  for (float v : AOperands) {
    at = PutPdfNumber(at, v);
    *at++ = ' ';
  }
  at = std::copy(AOperator.begin(), AOperator.end(), at);
  *at++ = '\n';
  WriteString(std::string_view(text, static_cast<size_t>(at - text)));
}

// Integer operands go out as plain decimals: IntOp({2}, "J") writes "2 J\n".
void TPdfCanvas::IntOp(std::initializer_list<unsigned> AOperands, std::string_view AOperator) {
  std::string text;
  for (unsigned v : AOperands) (text += UIntText(v)) += ' ';
  (text += AOperator) += '\n';
  WriteString(text);
}

void TPdfCanvas::GSave() { Op("q"); }
void TPdfCanvas::GRestore() { Op("Q"); }
void TPdfCanvas::Concat(float a, float b, float c, float d, float e, float f) { Op({a, b, c, d, e, f}, "cm"); }
void TPdfCanvas::SetFlat(uint8_t flatness) { IntOp({flatness}, "i"); }
void TPdfCanvas::SetLineCap(TLineCapStyle linecap) { IntOp({static_cast<unsigned>(linecap)}, "J"); }
void TPdfCanvas::SetLineJoin(TLineJoinStyle linejoin) { IntOp({static_cast<unsigned>(linejoin)}, "j"); }
void TPdfCanvas::SetLineWidth(float linewidth) { Op({linewidth}, "w"); }
void TPdfCanvas::SetMiterLimit(uint8_t miterlimit) { IntOp({miterlimit}, "M"); }

// "[3 2 ] 0 d"; a pattern whose first value is 0 means a solid line: "[] 0 d".
void TPdfCanvas::SetDash(std::span<const uint8_t> values, uint16_t phase) {
  std::string text = "[";
  if (!values.empty() && values[0] != 0)
    for (uint8_t v : values) (text += UIntText(v)) += ' ';
  text += "] " + UIntText(phase) + " d\n";
  WriteString(text);
}

void TPdfCanvas::MoveTo(float x, float y) { Op({x, y}, "m"); }
void TPdfCanvas::LineTo(float x, float y) { Op({x, y}, "l"); }
void TPdfCanvas::CurveToC(float x1, float y1, float x2, float y2, float x3, float y3) {
  Op({x1, y1, x2, y2, x3, y3}, "c");
}
void TPdfCanvas::CurveToV(float x2, float y2, float x3, float y3) { Op({x2, y2, x3, y3}, "v"); }
void TPdfCanvas::CurveToY(float x1, float y1, float x3, float y3) { Op({x1, y1, x3, y3}, "y"); }
void TPdfCanvas::Rectangle(float x, float y, float width, float height) { Op({x, y, width, height}, "re"); }
void TPdfCanvas::Closepath() { Op("h"); }
void TPdfCanvas::NewPath() { Op("n"); }

void TPdfCanvas::Stroke() { Op("S"); }
void TPdfCanvas::ClosePathStroke() { Op("s"); }
void TPdfCanvas::Fill() { Op("f"); }
void TPdfCanvas::Eofill() { Op("f*"); }
void TPdfCanvas::FillStroke() { Op("B"); }
void TPdfCanvas::ClosepathFillStroke() { Op("b"); }
void TPdfCanvas::EofillStroke() { Op("B*"); }
void TPdfCanvas::ClosepathEofillStroke() { Op("b*"); }
void TPdfCanvas::Clip() { Op("W"); }
void TPdfCanvas::Eoclip() { Op("W*"); }

void TPdfCanvas::SetCharSpace(float charSpace) {
  // Comparing with the stored state skips redundant operators. The attribute's setter runs before
  // Op, so a value it refuses throws with nothing written. The same holds for the three setters
  // below.
  if (charSpace == FAttr->CharSpace()) return;
  FAttr->SetCharSpace(charSpace);
  Op({charSpace}, "Tc");
}

void TPdfCanvas::SetWordSpace(float wordSpace) {
  if (wordSpace == FAttr->WordSpace()) return;
  FAttr->SetWordSpace(wordSpace);
  Op({wordSpace}, "Tw");
}

void TPdfCanvas::SetHorizontalScaling(uint16_t hScaling) {
  if (hScaling == FAttr->HorizontalScaling()) return;
  FAttr->SetHorizontalScaling(hScaling);
  IntOp({hScaling}, "Tz");
}

void TPdfCanvas::SetLeading(float leading) {
  if (leading == FAttr->Leading()) return;
  FAttr->SetLeading(leading);
  Op({leading}, "TL");
}

void TPdfCanvas::SetFontAndSize(std::u16string_view AFontName, float ASize) {
  // Built as UTF-16 so the resource name passes through unchanged; the number's ASCII digits widen
  // one to one. Written with the same virtual and contents check as WriteString.
  std::string size = FormatPdfNumber(ASize);
  std::u16string text = std::u16string(AFontName) + u' ' + std::u16string(size.begin(), size.end()) + u" Tf\n";
  if (!FIsVirtual && FContents) WriteText(text, FContents->Stream());
}

void TPdfCanvas::SetTextRenderingMode(TTextRenderingMode mode) { IntOp({static_cast<unsigned>(mode)}, "Tr"); }
void TPdfCanvas::SetTextRise(uint16_t rise) { IntOp({rise}, "Ts"); }

void TPdfCanvas::BeginText() { Op("BT"); }
void TPdfCanvas::EndText() { Op("ET"); }
void TPdfCanvas::MoveTextPoint(float tx, float ty) { Op({tx, ty}, "Td"); }
// The matrix entries are written as whole numbers through IntOp.
void TPdfCanvas::SetTextMatrix(uint16_t a, uint16_t b, uint16_t c, uint16_t d, uint16_t x, uint16_t y) {
  IntOp({a, b, c, d, x, y}, "Tm");
}
void TPdfCanvas::MoveToNextLine() { Op("T*"); }
void TPdfCanvas::ShowText(std::u16string_view s) { ShowTextOperator(s, "> Tj\n"); }
void TPdfCanvas::ShowTextNextLine(std::u16string_view s) { ShowTextOperator(s, "> '\n"); }

// The current font turns the text into its codes, the same codes it measures.
void TPdfCanvas::ShowTextOperator(std::u16string_view s, std::string_view AOperator) {
  // Checked here as well as in WriteString, so a virtual canvas skips the hex encoding.
  if (FIsVirtual || !FContents) return;
  std::string text = "<";
  // Room for four hex digits per character plus the operator.
  text.reserve(s.size() * 4 + 8);
  if (TPdfFont* font = FAttr->Font())
    font->AppendHexCodes(s, text);
  else
    text += StringToHex(s);
  // The operator text begins with "> ", which closes the hex string opened by "<".
  text += AOperator;
  WriteString(text);
}

void TPdfCanvas::ExecuteXObject(std::u16string_view xObject) { WriteString("/" + EscapeName(xObject) + " Do\n"); }
void TPdfCanvas::SetRGBFillColor(TPdfColor Value) { WriteString(ColorToPdfStr(Value) + " rg\n"); }
void TPdfCanvas::SetRGBStrokeColor(TPdfColor Value) { WriteString(ColorToPdfStr(Value) + " RG\n"); }

// ---------------------------------------------------------------------------
// Fonts and text

// The size is checked before anything is written, so a refused size leaves
// neither an operator nor a changed state behind.
void TPdfCanvas::SetFont(std::u16string_view AName, float ASize) {
  // A font name the document cannot create throws there, before the size check below.
  TPdfFont* font = FPdfDoc->GetFont(AName);
  // The same font at the same size writes nothing.
  if (font == FAttr->Font() && ASize == FAttr->FontSize()) return;
  CheckFontSize(ASize);
  // The resource name is the "F" number the document gave the font when it created it.
  std::u16string resource = font->Data()->PdfNameByName(u"Name")->Value();
  TPdfDictionary* fonts = Page().PdfDictionaryByName(u"Resources")->PdfDictionaryByName(u"Font");
  // Each page lists the font dictionary once in its font resources, under that name.
  if (!fonts->ValueByName(resource)) fonts->AddItem(resource, *font->Data());
  // Without contents the state still changes, so later measuring uses the new font.
  if (FContents) SetFontAndSize(u"/" + resource, ASize);
  FAttr->SetFont(font);
  FAttr->SetFontSize(ASize);
}

void TPdfCanvas::TextOut(float X, float Y, std::u16string_view Text) {
  BeginText();
  MoveTextPoint(X, Y);
  ShowText(Text);
  EndText();
}

// Opens a q that the caller must close with GRestore. The path runs round the rectangle, W makes
// it the clip and n ends it without painting.
void TPdfCanvas::ClipToRect(const TPdfRect& ARect) {
  GSave();
  MoveTo(ARect.Left, ARect.Top);
  LineTo(ARect.Left, ARect.Bottom);
  LineTo(ARect.Right, ARect.Bottom);
  LineTo(ARect.Right, ARect.Top);
  Closepath();
  Clip();
  NewPath();
}

void TPdfCanvas::TextRect(const TPdfRect& ARect, std::u16string_view Text, TPdfAlignment Alignment, bool Clipping) {
  // The offset is worked out before clipping; GRestore below closes the q that ClipToRect opened,
  // and only then.
  float dx = AlignmentOffset(ARect.Right - ARect.Left, TextWidth(Text), Alignment);
  if (Clipping) ClipToRect(ARect);
  TextOut(ARect.Left + dx, static_cast<float>(ARect.Top - 0.85 * FAttr->FontSize()), Text);
  if (Clipping) GRestore();
}

// Every line is placed absolutely, so that no rounding adds up from line
// to line.
int TPdfCanvas::MultilineTextRect(const TPdfRect& ARect, std::u16string_view Text, bool WordWrap) {
  float size = FAttr->FontSize();
  float lineHeight = FAttr->Leading() > 0 ? FAttr->Leading() : 1.2f * size;
  TLineMeasure measure{[this](std::u16string_view s) { return TextWidth(s); },
                       [this](std::u16string_view s, float w) { return static_cast<size_t>(MeasureText(s, w)); }};
  // Lines are measured through the two lambdas, with this canvas's current state.
  std::vector<std::u16string> lines = BreakLines(Text, ARect.Right - ARect.Left, WordWrap, measure);
  int count = 0;
  while (count < static_cast<int>(lines.size()) && ARect.Top - count * lineHeight - size >= ARect.Bottom) ++count;
  // When nothing fits, no clip and no text operator are written.
  if (count == 0) return 0;
  ClipToRect(ARect);
  for (int i = 0; i < count; ++i) {
    const std::u16string& line = lines[static_cast<size_t>(i)];
    // An empty line is counted and keeps its place but writes no text object.
    if (!line.empty()) TextOut(ARect.Left, static_cast<float>(ARect.Top - 0.85 * size - i * lineHeight), line);
  }
  GRestore();
  return count;
}

std::u16string TPdfCanvas::GetNextWord(std::u16string_view Text, size_t& Index) const {
  // Index is passed by reference to NextBreakUnit, which sets where the next call starts.
  return std::u16string(NextBreakUnit(Text, Index));
}

// ---------------------------------------------------------------------------
// Images and shapes

// The page's XObject resources list an image from the first time it is drawn there.
std::u16string TPdfCanvas::XObjectResource(std::u16string_view ACaller, std::u16string_view AXObjectName) {
  TPdfStream* image = FPdfDoc->GetXObject(AXObjectName);
  // The message names the calling method.
  if (!image) throw EPdfInvalidValue(std::u16string(ACaller) + u" --XObject not found: " + std::u16string(AXObjectName));
  TPdfDictionary* xobjects = Page().PdfDictionaryByName(u"Resources")->PdfDictionaryByName(u"XObject");
  // The page lists the image under AXObjectName once, the first time it is drawn on that page.
  if (!xobjects->ValueByName(AXObjectName)) xobjects->AddItem(AXObjectName, *image);
  // The Do operand comes from the image's own Name entry.
  return image->Attributes().PdfNameByName(u"Name")->Value();
}

void TPdfCanvas::DrawXObject(float X, float Y, float AWidth, float AHeight, std::u16string_view AXObjectName) {
  std::u16string name = XObjectResource(u"DrawXObject", AXObjectName);
  GSave();
  // An image XObject paints the unit square, so this matrix scales it to AWidth by AHeight with
  // its lower-left corner at X, Y; q and Q keep the matrix away from later drawing.
  Concat(AWidth, 0, 0, AHeight, X, Y);
  ExecuteXObject(name);
  GRestore();
}

void TPdfCanvas::DrawXObjectEx(float X, float Y, float AWidth, float AHeight, float ClipX, float ClipY,
                               float ClipWidth, float ClipHeight, std::u16string_view AXObjectName) {
  std::u16string name = XObjectResource(u"DrawXObjectEx", AXObjectName);
  GSave();
  // The clip is set before cm, so it is in page units and is not scaled with the image.
  Rectangle(ClipX, ClipY, ClipWidth, ClipHeight);
  Clip();
  NewPath();
  Concat(AWidth, 0, 0, AHeight, X, Y);
  ExecuteXObject(name);
  GRestore();
}

// Four Bézier quarters; 11/20 of the half axis approximates the circle.
void TPdfCanvas::Ellipse(float x, float y, float width, float height) {
  // a and b are the centre's y and x; c and e are the control-point offsets. Width 20 gives c = 10
  // * 11 / 20 = 5.5.
  float a = y + height / 2, b = x + width / 2;
  float c = (width / 2) * 11 / 20, e = (height / 2) * 11 / 20;
  // The path starts at the left middle and runs through (b, y), the right middle and (b, y +
  // height) back to the start. It is neither closed nor painted here, so the caller chooses Stroke
  // or Fill.
  MoveTo(x, a);
  CurveToC(x, a - e, b - c, y, b, y);
  CurveToC(b + c, y, x + width, a - e, x + width, a);
  CurveToC(x + width, a + e, b + c, y + height, b, y + height);
  CurveToC(b - c, y + height, x, a + e, x, a);
}
