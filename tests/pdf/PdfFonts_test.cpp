/*
 * Tests the twelve Type1 fonts that GetFont hands out: their registered names, their BaseFont
 * entries, and the widths GetCharWidth reports. SetUp makes a new document for each test, so the
 * first font asked for is object 4 named F0. Width is measured on one character at position 1 of a
 * one-character string, and a separate test shows that positions count from 1.
 */
#include "pdf/PdfFonts.h"

#include <gtest/gtest.h>

#include "base/Text.h"
#include "tests/support/FakePlatform.h"

namespace {

class PdfFontsTest : public testing::Test {
protected:
  FakePlatform platform;
  TPdfDoc doc;
  void SetUp() override { doc.NewDoc(); }
  // Position 1 is the first character, so this measures c alone.
  int Width(std::u16string_view font, char16_t c) { return doc.GetFont(font)->GetCharWidth(std::u16string(1, c), 1); }
};

}  // namespace

TEST_F(PdfFontsTest, TwelveRegisteredFontsAndTheirBaseFonts) {
  struct Case {
    const char16_t* name;
    const char16_t* baseFont;
  };
  const Case cases[] = {
      {u"FixedWidth", u"Courier"},           {u"FixedWidth-Bold", u"Courier-Bold"},
      {u"FixedWidth-Italic", u"Courier-Oblique"}, {u"FixedWidth-BoldItalic", u"Courier-BoldOblique"},
      {u"Arial", u"Helvetica"},              {u"Arial-Bold", u"Helvetica-Bold"},
      {u"Arial-Italic", u"Helvetica-Oblique"}, {u"Arial-BoldItalic", u"Helvetica-BoldOblique"},
      {u"Times-Roman", u"Times-Roman"},      {u"Times-Bold", u"Times-Bold"},
      {u"Times-Italic", u"Times-Italic"},    {u"Times-BoldItalic", u"Times-BoldItalic"},
  };
  for (const Case& c : cases) {
    TPdfFont* font = doc.GetFont(c.name);
    EXPECT_EQ(font->Name(), c.name);
    EXPECT_EQ(font->Data()->PdfNameByName(u"BaseFont")->Value(), c.baseFont);
  }
  // GetFont returns the face's own class, here TPdfArialBold.
  EXPECT_NE(dynamic_cast<TPdfArialBold*>(doc.GetFont(u"Arial-Bold")), nullptr);
}

TEST_F(PdfFontsTest, TellingWidths) {
  struct Case {
    const char16_t* font;
    char16_t c;
    int width;
  };
  // Characters above 255 are measured as "?". The proportional faces give 0 to codes such as 127,
  // 160 and 173, while the fixed-width faces give 600 to 127, 128 and 160. Codes below 32 measure
  // 0 in every face tried.
  const Case cases[] = {
      {u"Arial", u' ', 278},          {u"Arial", u'A', 667},         {u"Arial", u'W', 944},
      {u"Arial", u'i', 222},          {u"Arial", u'@', 1015},        {u"Arial-Bold", u'A', 722},
      {u"Arial-Bold", u'@', 975},     {u"Times-Roman", u' ', 250},   {u"Times-Roman", u'A', 722},
      {u"Times-Roman", u'a', 444},    {u"Times-Roman", u'@', 921},   {u"Times-Bold", u'W', 1000},
      {u"Times-Bold", u'@', 930},     {u"Times-Italic", u'A', 611},  {u"Times-Italic", u'@', 920},
      {u"Times-BoldItalic", u'A', 667}, {u"Times-BoldItalic", u'@', 832},
      {u"Arial", u'\u20AC', 556},  // above 255: shown and measured as "?"
      {u"Arial", 128, 556},           {u"Times-Roman", 128, 500},   {u"FixedWidth", 128, 600},
      {u"Arial", 160, 0},             {u"Times-Bold", 160, 0},      {u"FixedWidth-Bold", 160, 600},
      {u"Arial", 173, 0},             {u"Arial", 127, 0},           {u"FixedWidth", 127, 600},
      {u"Arial", 31, 0},              {u"FixedWidth", 31, 0},       {u"Times-Roman", u'\u3042', 444},
      {u"Arial", 0xE9, 556},          {u"Times-Roman", 0xFF, 500},  {u"Arial", 39, 191},
  };
  for (const Case& c : cases) EXPECT_EQ(Width(c.font, c.c), c.width) << ToUtf8(c.font) << " " << int(c.c);
}

// The oblique faces have the widths of their upright faces.
TEST_F(PdfFontsTest, ObliqueFacesMeasureLikeTheirUprightFaces) {
  // Covers every code from 0 to 255, so an oblique face's table must match its upright face at
  // every position.
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(Width(u"Arial-Italic", static_cast<char16_t>(c)), Width(u"Arial", static_cast<char16_t>(c)));
    EXPECT_EQ(Width(u"Arial-BoldItalic", static_cast<char16_t>(c)), Width(u"Arial-Bold", static_cast<char16_t>(c)));
  }
}

TEST_F(PdfFontsTest, PositionsAreOneBased) {
  TPdfFont* arial = doc.GetFont(u"Arial");
  EXPECT_EQ(arial->GetCharWidth(u"iA", 1), 222);
  EXPECT_EQ(arial->GetCharWidth(u"iA", 2), 667);
  // Position 0 and positions past the end give 0 rather than throwing.
  EXPECT_EQ(arial->GetCharWidth(u"iA", 0), 0);
  EXPECT_EQ(arial->GetCharWidth(u"iA", 3), 0);
}

TEST_F(PdfFontsTest, WidthsAreLookedUpButNeverWritten) {
  TPdfFont* arial = doc.GetFont(u"Arial");
  // The 224 widths, for codes 32 to 255, stay in the font's data for lookup, yet the dictionary
  // written below has no Widths entry.
  EXPECT_EQ(arial->Data()->PdfArrayByName(u"Widths")->ItemCount(), 224);
  TMemoryStream out;
  arial->Data()->WriteValueToStream(out);
  EXPECT_EQ(out.Bytes(),
            "4 0 obj\r\n<<\r\n/Type /Font\r\n/Subtype /Type1\r\n/Encoding /WinAnsiEncoding\r\n/FirstChar 32\r\n"
            "/LastChar 255\r\n/BaseFont /Helvetica\r\n/Name /F0\r\n>>\r\nendobj\r\n");
}

// SetData reads whatever dictionary it is given: MissingWidth fills the codes
// the Widths array does not reach.
TEST_F(PdfFontsTest, SetDataReadsFirstCharAndMissingWidth) {
  // The static_cast reaches SetData, which the TPdfFont pointer from GetFont does not offer.
  auto* font = static_cast<TPdfType1Font*>(doc.GetFont(u"Arial"));
  TPdfDictionary dict(&doc.Xref());
  dict.AddNumberItem(u"MissingWidth", 250);
  dict.AddNumberItem(u"FirstChar", 65);
  dict.AddNumberItem(u"LastChar", 66);
  dict.AddInternalItem(u"Widths", TPdfArray::CreateNumArray(nullptr, {700, 800}));
  // Widths[0] covers FirstChar 65 'A' and Widths[1] covers 66 'B'. 'C' (67) and space (32) fall
  // outside that range and get MissingWidth 250.
  font->SetData(&dict);
  EXPECT_EQ(font->GetCharWidth(u"ABC", 1), 700);
  EXPECT_EQ(font->GetCharWidth(u"ABC", 2), 800);
  EXPECT_EQ(font->GetCharWidth(u"ABC", 3), 250);
  EXPECT_EQ(font->GetCharWidth(u" ", 1), 250);
}
