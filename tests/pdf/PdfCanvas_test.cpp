#include "pdf/PdfCanvas.h"

#include <gtest/gtest.h>

#include <functional>

#include "pdf/PdfDoc.h"
#include "pdf/PdfFonts.h"
#include "pdf/PdfImages.h"
#include "tests/support/ExpectError.h"
#include "tests/support/FakePlatform.h"

namespace {

class PdfCanvasTest : public testing::Test {
protected:
  PdfCanvasTest() {
    doc.SetDefaultPageWidth(842);
    doc.SetDefaultPageHeight(595);
    doc.NewDoc();
    doc.AddPage();
  }

  TPdfCanvas& canvas() { return doc.Canvas(); }
  // What the page's contents received since the last call.
  std::string Drawn() {
    TMemoryStream& s = canvas().Contents()->Stream();
    std::string bytes = s.Bytes();
    s.Clear();
    return bytes;
  }
  std::string Resources(std::u16string_view kind) {
    TMemoryStream out;
    canvas().Page().PdfDictionaryByName(u"Resources")->PdfDictionaryByName(kind)->WriteToStream(out);
    return out.Bytes();
  }

  FakePlatform platform;
  TPdfDoc doc;
};

TBitmap Icon() {
  TBitmap b = TBitmap::Create(16, 16);
  b.Fill(0x3366CC);
  return b;
}

}  // namespace

TEST_F(PdfCanvasTest, NewPageBeginsWithTheDefaultFont) {
  EXPECT_EQ(Drawn(), "/F0 10 Tf\n");
  doc.AddPage();
  EXPECT_EQ(Drawn(), "/F0 10 Tf\n");
  EXPECT_EQ(canvas().Attribute().FontSize(), 10);
  EXPECT_EQ(canvas().Attribute().Font()->Name(), u"Arial");
}

TEST_F(PdfCanvasTest, EveryOperatorWritesOneLine) {
  canvas().SetFont(u"PGothic", 10);
  Drawn();
  const uint8_t dash[] = {3, 2};
  const uint8_t solid[] = {0, 4};
  struct Case {
    std::function<void(TPdfCanvas&)> draw;
    const char* bytes;
  } cases[] = {
      {[](TPdfCanvas& c) { c.GSave(); }, "q\n"},
      {[](TPdfCanvas& c) { c.GRestore(); }, "Q\n"},
      {[](TPdfCanvas& c) { c.Concat(13, 0, 0, 13, 59, 490.5f); }, "13 0 0 13 59 490.5 cm\n"},
      {[](TPdfCanvas& c) { c.SetFlat(3); }, "3 i\n"},
      {[](TPdfCanvas& c) { c.SetLineCap(lcProjectingSquareEnd); }, "2 J\n"},
      {[&](TPdfCanvas& c) { c.SetDash(dash, 1); }, "[3 2 ] 1 d\n"},
      {[&](TPdfCanvas& c) { c.SetDash(solid, 0); }, "[] 0 d\n"},
      {[](TPdfCanvas& c) { c.SetDash({}, 0); }, "[] 0 d\n"},
      {[](TPdfCanvas& c) { c.SetLineJoin(ljRoundJoin); }, "1 j\n"},
      {[](TPdfCanvas& c) { c.SetLineWidth(0.3f); }, "0.3 w\n"},
      {[](TPdfCanvas& c) { c.SetMiterLimit(10); }, "10 M\n"},
      {[](TPdfCanvas& c) { c.MoveTo(57, 551); }, "57 551 m\n"},
      {[](TPdfCanvas& c) { c.LineTo(-3.456f, 0.004f); }, "-3.46 0 l\n"},
      {[](TPdfCanvas& c) { c.CurveToC(1, 2, 3, 4, 5, 6); }, "1 2 3 4 5 6 c\n"},
      {[](TPdfCanvas& c) { c.CurveToV(1, 2, 3, 4); }, "1 2 3 4 v\n"},
      {[](TPdfCanvas& c) { c.CurveToY(1, 2, 3, 4); }, "1 2 3 4 y\n"},
      {[](TPdfCanvas& c) { c.Rectangle(57, 536, 742, 15); }, "57 536 742 15 re\n"},
      {[](TPdfCanvas& c) { c.Closepath(); }, "h\n"},
      {[](TPdfCanvas& c) { c.NewPath(); }, "n\n"},
      {[](TPdfCanvas& c) { c.Stroke(); }, "S\n"},
      {[](TPdfCanvas& c) { c.ClosePathStroke(); }, "s\n"},
      {[](TPdfCanvas& c) { c.Fill(); }, "f\n"},
      {[](TPdfCanvas& c) { c.Eofill(); }, "f*\n"},
      {[](TPdfCanvas& c) { c.FillStroke(); }, "B\n"},
      {[](TPdfCanvas& c) { c.ClosepathFillStroke(); }, "b\n"},
      {[](TPdfCanvas& c) { c.EofillStroke(); }, "B*\n"},
      {[](TPdfCanvas& c) { c.ClosepathEofillStroke(); }, "b*\n"},
      {[](TPdfCanvas& c) { c.Clip(); }, "W\n"},
      {[](TPdfCanvas& c) { c.Eoclip(); }, "W*\n"},
      {[](TPdfCanvas& c) { c.SetFontAndSize(u"/F1", 9); }, "/F1 9 Tf\n"},
      {[](TPdfCanvas& c) { c.SetTextRenderingMode(trClipping); }, "7 Tr\n"},
      {[](TPdfCanvas& c) { c.SetTextRise(4); }, "4 Ts\n"},
      {[](TPdfCanvas& c) { c.BeginText(); }, "BT\n"},
      {[](TPdfCanvas& c) { c.EndText(); }, "ET\n"},
      {[](TPdfCanvas& c) { c.MoveTextPoint(57, 543.35f); }, "57 543.35 Td\n"},
      {[](TPdfCanvas& c) { c.SetTextMatrix(1, 0, 0, 1, 72, 700); }, "1 0 0 1 72 700 Tm\n"},
      {[](TPdfCanvas& c) { c.MoveToNextLine(); }, "T*\n"},
      {[](TPdfCanvas& c) { c.ShowText(u"A\\あ"); }, "<004100A53042> Tj\n"},
      {[](TPdfCanvas& c) { c.ShowTextNextLine(u"一"); }, "<4E00> '\n"},
      {[](TPdfCanvas& c) { c.ExecuteXObject(u"bmp0"); }, "/bmp0 Do\n"},
      {[](TPdfCanvas& c) { c.SetRGBFillColor(0xF0F0F0); }, "0.94 0.94 0.94 rg\n"},
      {[](TPdfCanvas& c) { c.SetRGBStrokeColor(0x0000FF); }, "1 0 0 RG\n"},
      {[](TPdfCanvas& c) { c.SetCharSpace(1.5f); }, "1.5 Tc\n"},
      {[](TPdfCanvas& c) { c.SetWordSpace(2); }, "2 Tw\n"},
      {[](TPdfCanvas& c) { c.SetHorizontalScaling(50); }, "50 Tz\n"},
      {[](TPdfCanvas& c) { c.SetLeading(12); }, "12 TL\n"},
  };
  for (const Case& c : cases) {
    c.draw(canvas());
    EXPECT_EQ(Drawn(), c.bytes);
  }
}

TEST_F(PdfCanvasTest, ColoursAsRgbFractions) {
  struct Case {
    TPdfColor color;
    const char* text;
  } cases[] = {
      {0, "0 0 0"},           {0x808080, "0.5 0.5 0.5"},   {0xE0E0E0, "0.88 0.88 0.88"},
      {0xF0F0F0, "0.94 0.94 0.94"}, {0xC0C0C0, "0.75 0.75 0.75"}, {0x0000FF, "1 0 0"},
      {0xFF0000, "0 0 1"},    {-16777201, "0 0 0"},        {static_cast<TPdfColor>(0xFF000005), "0 0 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(ColorToPdfStr(c.color), c.text) << c.color;
}

TEST_F(PdfCanvasTest, TextStateWritesOnlyChanges) {
  Drawn();
  canvas().SetCharSpace(0);
  canvas().SetWordSpace(0);
  canvas().SetHorizontalScaling(100);
  canvas().SetLeading(0);
  canvas().SetFont(u"Arial", 10);
  EXPECT_EQ(Drawn(), "");
  canvas().SetFont(u"Arial", 9);
  canvas().SetFont(u"PGothic", 9);
  canvas().SetFont(u"PGothic", 9);
  EXPECT_EQ(Drawn(), "/F0 9 Tf\n/F1 9 Tf\n");
  EXPECT_EQ(Resources(u"Font"), "<<\r\n/F0 6 0 R\r\n/F1 7 0 R\r\n>>");
}

TEST_F(PdfCanvasTest, RangeChecksKeepThePreviousValue) {
  TPdfCanvasAttribute& a = canvas().Attribute();
  struct Case {
    std::function<void()> set;
    std::function<float()> get;
    const char16_t* message;
  } cases[] = {
      {[&] { canvas().SetWordSpace(-0.1f); }, [&] { return a.WordSpace(); }, u"SetWordSpace --invalid word space"},
      {[&] { canvas().SetCharSpace(-30.5f); }, [&] { return a.CharSpace(); }, u"SetCharSpace --invalid char space"},
      {[&] { canvas().SetCharSpace(301); }, [&] { return a.CharSpace(); }, u"SetCharSpace --invalid char space"},
      {[&] { canvas().SetFont(u"Arial", 301); }, [&] { return a.FontSize(); }, u"SetCharSpace --invalid font size"},
      {[&] { a.SetFontSize(-1); }, [&] { return a.FontSize(); }, u"SetCharSpace --invalid font size"},
      {[&] { canvas().SetHorizontalScaling(9); }, [&] { return float(a.HorizontalScaling()); },
       u"SetHorizontalScaling --invalid font size"},
      {[&] { canvas().SetHorizontalScaling(301); }, [&] { return float(a.HorizontalScaling()); },
       u"SetHorizontalScaling --invalid font size"},
      {[&] { canvas().SetLeading(300.5f); }, [&] { return a.Leading(); }, u"SetLeading --invalid font size"},
  };
  Drawn();
  for (const Case& c : cases) {
    float before = c.get();
    ExpectError<EPdfInvalidValue>(c.set, c.message);
    EXPECT_EQ(c.get(), before);
  }
  EXPECT_EQ(Drawn(), "");
  canvas().SetCharSpace(-30);
  canvas().SetHorizontalScaling(300);
  EXPECT_EQ(a.CharSpace(), -30);
  EXPECT_EQ(a.HorizontalScaling(), 300);
}

TEST_F(PdfCanvasTest, TextWidthFollowsTheTextState) {
  struct Case {
    const char16_t* font;
    float size, charSpace, wordSpace;
    uint16_t scaling;
    std::u16string_view text;
    float width;
  } cases[] = {
      {u"Arial", 10, 0, 0, 100, u"AA", 13.34f},
      {u"Arial", 10, 0, 0, 100, u"", 0},
      {u"Arial", 10, 1, 0, 100, u"", -1},
      {u"Arial", 10, 1, 0, 100, u"AA", 14.34f},
      {u"Arial", 10, 0, 5, 100, u"A A ", 6.67f * 2 + 2.78f * 2 + 5},
      {u"Arial", 10, 0, 0, 50, u"AA", 6.67f},
      {u"PGothic", 9, 0, 0, 100, u"亜", 9},
      {u"PGothic", 10, 0, 0, 100, u"Aあｱ~", 6.33f + 9.41f + 6.17f + 4.14f},
      {u"Arial", 10, 2, 0, 100, u"A\u00A0A", 6.67f * 2 + 2},  // code 160 measures 0: no char space
  };
  for (const Case& c : cases) {
    canvas().SetFont(c.font, c.size);
    canvas().SetCharSpace(c.charSpace);
    canvas().SetWordSpace(c.wordSpace);
    canvas().SetHorizontalScaling(c.scaling);
    EXPECT_NEAR(canvas().TextWidth(c.text), c.width, 1e-4) << c.text.size();
  }
}

TEST_F(PdfCanvasTest, MeasureTextCountsTheCharactersThatFit) {
  canvas().SetFont(u"PGothic", 10);  // kanji: 1 em each
  EXPECT_EQ(canvas().MeasureText(u"一二三", 30), 3);
  EXPECT_EQ(canvas().MeasureText(u"一二三", 29.9f), 2);
  EXPECT_EQ(canvas().MeasureText(u"一二三", 0), 0);
  EXPECT_EQ(canvas().MeasureText(u"", 0), 0);
  canvas().SetCharSpace(1);
  EXPECT_EQ(canvas().MeasureText(u"一二三", 32), 3);  // no char space after the last
  EXPECT_EQ(canvas().MeasureText(u"一二三", 31.9f), 2);
}

TEST_F(PdfCanvasTest, TextRectWithClipping) {
  canvas().SetFont(u"PGothic", 9);
  Drawn();
  canvas().TextRect(MakePdfRect(57, 551, 799, 536), u"A", paLeftJustify, true);
  EXPECT_EQ(Drawn(), "q\n57 551 m\n57 536 l\n799 536 l\n799 551 l\nh\nW\nn\nBT\n57 543.35 Td\n<0041> Tj\nET\nQ\n");
  canvas().TextRect(MakePdfRect(57, 551, 799, 536), u"一覧", paLeftJustify, false);
  EXPECT_EQ(Drawn(), "BT\n57 543.35 Td\n<4E0089A7> Tj\nET\n");
}

// Widths of 30.5 and 31.5 points: halves round to the even neighbour.
TEST_F(PdfCanvasTest, TextRectAlignment) {
  struct Case {
    float size;
    TPdfAlignment alignment;
    const char* move;
  } cases[] = {
      {30.5f, paRightJustify, "70 "}, {31.5f, paRightJustify, "68 "}, {30.5f, paCenter, "35 "},
      {31, paCenter, "34 "},          {10, paCenter, "45 "},          {30.5f, paLeftJustify, "0 "},
  };
  for (const Case& c : cases) {
    canvas().SetFont(u"PGothic", c.size);
    Drawn();
    canvas().TextRect(MakePdfRect(0, 100, 100, 50), u"亜", c.alignment, false);
    std::string bytes = Drawn();
    EXPECT_EQ(bytes.substr(3, bytes.find(' ', 3) - 2), c.move) << bytes;
  }
  EXPECT_EQ(AlignmentOffset(100, 2.5f, paCenter), 49);  // 48.75 rounds up
  EXPECT_EQ(RoundHalfEven(-0.5f), 0);
  EXPECT_EQ(RoundHalfEven(-1.5f), -2);
}

TEST_F(PdfCanvasTest, DrawXObjectListsTheImageOnItsPage) {
  doc.AddXObject(u"bmp0", CreatePdfImage(Icon(), u"Pdf-Bitmap"));
  Drawn();
  canvas().DrawXObject(59, 490, 13, 13, u"bmp0");
  EXPECT_EQ(Drawn(), "q\n13 0 0 13 59 490 cm\n/bmp0 Do\nQ\n");
  canvas().DrawXObjectEx(59, 490, 13, 13, 60, 491, 5, 5, u"bmp0");
  EXPECT_EQ(Drawn(), "q\n60 491 5 5 re\nW\nn\n13 0 0 13 59 490 cm\n/bmp0 Do\nQ\n");
  EXPECT_EQ(Resources(u"XObject"), "<<\r\n/bmp0 7 0 R\r\n>>");
  ExpectError<EPdfInvalidValue>([&] { canvas().DrawXObject(0, 0, 1, 1, u"bmp9"); },
                                u"DrawXObject --XObject not found: bmp9");
  ExpectError<EPdfInvalidValue>([&] { canvas().DrawXObjectEx(0, 0, 1, 1, 0, 0, 1, 1, u"bmp9"); },
                                u"DrawXObjectEx --XObject not found: bmp9");
  EXPECT_EQ(Drawn(), "");
  doc.AddPage();
  EXPECT_EQ(Resources(u"XObject"), "<<\r\n>>");
}

TEST_F(PdfCanvasTest, EllipseIsFourCurves) {
  Drawn();
  canvas().Ellipse(0, 0, 40, 20);
  EXPECT_EQ(Drawn(),
            "0 10 m\n0 4.5 9 0 20 0 c\n31 0 40 4.5 40 10 c\n40 15.5 31 20 20 20 c\n9 20 0 15.5 0 10 c\n");
}

// Each font shows text in its own codes: two bytes a character in a
// Japanese font, one byte in a Latin font (WinAnsiEncoding), where a
// character beyond 255 shows as "?".
TEST_F(PdfCanvasTest, TextOutAtAPoint) {
  Drawn();
  canvas().TextOut(72, 700.25f, u"Hi\\(é)あ");
  EXPECT_EQ(Drawn(), "BT\n72 700.25 Td\n<48695C28E9293F> Tj\nET\n");
  canvas().SetFont(u"Gothic", 10);
  Drawn();
  canvas().TextOut(72, 700.25f, u"Hi");
  EXPECT_EQ(Drawn(), "BT\n72 700.25 Td\n<00480069> Tj\nET\n");
}

// The state rides on the page the canvas leaves and comes back with it,
// without writing anything; the stored entries never reach the file.
TEST_F(PdfCanvasTest, PagesKeepTheirTextState) {
  TPdfDictionary* first = &canvas().Page();
  canvas().SetFont(u"PGothic", 9);
  canvas().SetCharSpace(1);
  canvas().SetWordSpace(2);
  canvas().SetHorizontalScaling(80);
  canvas().SetLeading(11);
  doc.AddPage();
  EXPECT_EQ(canvas().Attribute().Font()->Name(), u"Arial");
  EXPECT_EQ(canvas().Attribute().CharSpace(), 0);
  EXPECT_EQ(canvas().Attribute().HorizontalScaling(), 100);
  canvas().SetPage(first);
  EXPECT_EQ(Drawn(), "/F0 10 Tf\n/F1 9 Tf\n1 Tc\n2 Tw\n80 Tz\n11 TL\n");
  TPdfCanvasAttribute& a = canvas().Attribute();
  EXPECT_EQ(a.Font()->Name(), u"PGothic");
  EXPECT_EQ(a.FontSize(), 9);
  EXPECT_EQ(a.CharSpace(), 1);
  EXPECT_EQ(a.WordSpace(), 2);
  EXPECT_EQ(a.HorizontalScaling(), 80);
  EXPECT_EQ(a.Leading(), 11);
  EXPECT_NE(first->PdfNameByName(u"_Font"), nullptr);
  TMemoryStream out;
  first->WriteValueToStream(out);
  EXPECT_EQ(out.Bytes().find("_F"), std::string::npos);
}

TEST_F(PdfCanvasTest, PageSizeFromTheMediaBox) {
  EXPECT_EQ(canvas().PageWidth(), 842);
  EXPECT_EQ(canvas().PageHeight(), 595);
  canvas().Page().RemoveItem(u"MediaBox");
  doc.SetDefaultPageWidth(100);
  EXPECT_EQ(canvas().PageWidth(), 100);
  doc.FreeDoc();
  TPdfDoc other;
  other.NewDoc();
  ExpectError<EPdfInvalidOperation>([&] { other.Canvas().PageWidth(); }, u"GetPage --the Page is nil");
  ExpectError<EPdfInvalidOperation>([&] { other.Canvas().SetFont(u"Arial", 10); }, u"GetPage --the Page is nil");
}

TEST_F(PdfCanvasTest, VirtualCanvasMeasuresButWritesNothing) {
  doc.SetVirtualMode();
  canvas().SetFont(u"PGothic", 10);
  canvas().TextRect(MakePdfRect(0, 10, 10, 0), u"亜", paLeftJustify, true);
  canvas().Rectangle(0, 0, 1, 1);
  EXPECT_EQ(canvas().Contents()->Stream().Bytes(), "/F0 10 Tf\n");  // from AddPage, before the switch
  EXPECT_EQ(canvas().TextWidth(u"亜"), 10);
}

TEST_F(PdfCanvasTest, MultilineTextDrawsTheLinesThatFit) {
  canvas().SetFont(u"PGothic", 10);
  Drawn();
  // 30 points take three kana a line; 25 points of height take two 12-point lines.
  EXPECT_EQ(canvas().MultilineTextRect(MakePdfRect(0, 100, 30, 75), u"あいうえおかきく", true), 2);
  EXPECT_EQ(Drawn(),
            "q\n0 100 m\n0 75 l\n30 75 l\n30 100 l\nh\nW\nn\n"
            "BT\n0 91.5 Td\n<304230443046> Tj\nET\nBT\n0 79.5 Td\n<3048304A304B> Tj\nET\nQ\n");
  canvas().SetLeading(20);
  EXPECT_EQ(canvas().MultilineTextRect(MakePdfRect(0, 100, 30, 95), u"あ", true), 0);
  EXPECT_EQ(Drawn(), "20 TL\n");
  EXPECT_EQ(canvas().MultilineTextRect(MakePdfRect(0, 100, 10, 0), u"あい\n\nう", false), 3);
  EXPECT_EQ(Drawn(), "q\n0 100 m\n0 0 l\n10 0 l\n10 100 l\nh\nW\nn\n"
                     "BT\n0 91.5 Td\n<30423044> Tj\nET\nBT\n0 51.5 Td\n<3046> Tj\nET\nQ\n");
  size_t at = 0;
  EXPECT_EQ(canvas().GetNextWord(u"「はい」。", at), u"「は");
  EXPECT_EQ(canvas().GetNextWord(u"「はい」。", at), u"い」。");
}
