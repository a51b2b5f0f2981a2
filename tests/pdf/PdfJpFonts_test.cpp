/*
 * Checks Japanese Type0 fonts as they are written. Each GetFont adds three consecutive objects:
 * the Type0 dictionary, the CIDFontType2 with its W array, and the FontDescriptor. Proportional
 * fonts use UniJIS-UCS2-H, and fixed fonts use UniJIS-UCS2-HW-H with a single width run. Saving
 * adds a ToUnicode map. Width lookups are compared with the W arrays, and two tests also compare
 * against Adobe's CMap files and pdftotext, skipping when those are absent. TFakeFont builds a
 * Type0 font on a bare xref to test W-array parsing alone.
 */
#include "pdf/PdfJpFonts.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "base/Text.h"
#include "pdf/PdfCanvas.h"
#include "tests/pdf/PdfFontReadBack.h"
#include "tests/pdf/PdfReadBack.h"
#include "tests/support/FakePlatform.h"

namespace {

// Gives the indirect form, which starts with the object number, so the expectations below also
// check numbering.
std::string Written(TPdfObject& object) {
  TMemoryStream out;
  object.WriteValueToStream(out);
  return out.Bytes();
}

class PdfJpFontsTest : public testing::Test {
protected:
  // NewDoc must run before any page or font is added.
  PdfJpFontsTest() { doc.NewDoc(); }
  // The three objects of a font, as written.
  std::vector<std::string> Objects(TPdfFont* font) {
    std::vector<std::string> written;
    // Reading first, first+1 and first+2 relies on the three font objects having consecutive
    // numbers.
    int first = font->Data()->ObjectNumber();
    for (int i = first; i < first + 3; ++i) written.push_back(Written(*doc.Xref().GetObject(i)));
    return written;
  }

  FakePlatform platform;
  TPdfDoc doc;
};

// A Type0 font around a CID font with the given W array.
struct TFakeFont {
  // Declared first because font and type0 below are initialized from it, and members are
  // initialized in declaration order.
  TPdfXref xref;
  TPdfType0Font font{xref, u"Fake"};
  // Registered in the xref before the constructor adds the CID dictionary, so the Type0 dictionary
  // gets the lower number.
  TPdfDictionary* type0 = xref.Add(TPdfDictionary::CreateDictionary(&xref));

  // Only builds the dictionaries. Tests call SetData themselves, so a malformed W array raises its
  // error inside the test.
  explicit TFakeFont(std::unique_ptr<TPdfArray> w) {
    auto* cid = xref.Add(TPdfDictionary::CreateDictionary(&xref));
    cid->AddItem(u"W", std::move(w));
    auto descendants = TPdfArray::CreateArray(&xref);
    descendants->AddItem(*cid);
    type0->AddItem(u"DescendantFonts", std::move(descendants));
  }
};

}  // namespace

// After AddPage, the font's objects are 7, 8 and 9, and the font gets the name F1.
TEST_F(PdfJpFontsTest, ProportionalFontAsWritten) {
  doc.AddPage();
  TPdfFont* font = doc.GetFont(u"PGothic");
  std::vector<std::string> objects = Objects(font);
  EXPECT_EQ(objects[0],
            "7 0 obj\r\n<<\r\n/BaseFont /MS-PGothic\r\n/DescendantFonts [8 0 R ]\r\n/Type /Font\r\n/Subtype /Type0\r\n"
            "/Encoding /UniJIS-UCS2-H\r\n/Name /F1\r\n>>\r\nendobj\r\n");
  std::string head =
      "8 0 obj\r\n<<\r\n/Type /Font\r\n/Subtype /CIDFontType2\r\n/WinCharSet /128\r\n/BaseFont /MS-PGothic\r\n"
      "/CIDSystemInfo <<\r\n/Registry (Adobe)\r\n/Ordering (Japan1)\r\n/Supplement 2\r\n>>\r\n/DW 1000\r\n"
      "/W [1 [305 219 500 ";
  EXPECT_EQ(objects[1].substr(0, head.size()), head);
  // Each joint shows where one width block ends and the next begins. For example, "414 ] 326 ["
  // closes block 0 at CID 95 and opens block 1 at CID 326.
  for (const char* joint : {"234 234 234 414 ] 326 [500 441 ", "250 230 ] 633 [664 ", "1000 ] 771 [1000 ",
                            "500 ] 780 [684 ", "684 ] 790 [715 ", "648 ] 816 [574 ", "508 ] 842 [746 ",
                            "961 ] 925 [758 ", "668 ] 988 [977 "})
    EXPECT_NE(objects[1].find(joint), std::string::npos) << joint;
  // The last width, 777, closes block 9 (CIDs 988–1010) and then the whole W array.
  std::string tail = " 727 777 ] ]\r\n/FontDescriptor 9 0 R\r\n>>\r\nendobj\r\n";
  EXPECT_EQ(objects[1].substr(objects[1].size() - tail.size()), tail);
  EXPECT_EQ(objects[2],
            "9 0 obj\r\n<<\r\n/Type /FontDescriptor\r\n/BaseFont /MS-PGothic\r\n/FontName /MS-PGothic\r\n/Ascent 859\r\n/CapHeight 859\r\n"
            "/Descent -141\r\n/MissingWidth 500\r\n/Flags 4\r\n/ItalicAngle 0\r\n/StemV 78\r\n"
            "/FontBBox [0 -141 1000 859 ]\r\n>>\r\nendobj\r\n");
  // Saving adds the ToUnicode map after every other object.
  TMemoryStream out;
  // Saving adds ToUnicode as object 10, so the item count becomes 11.
  doc.SaveToStream(out);
  EXPECT_NE(Written(*font->Data()).find("/Name /F1\r\n/ToUnicode 10 0 R\r\n>>"), std::string::npos);
  EXPECT_EQ(doc.Xref().ItemCount(), 11);
}

// A range of the map stays within one high byte and gives back consecutive
// characters; a block holds at most a hundred ranges.
TEST(PdfJpFontsToUnicode, RangesOfTheShownCodes) {
  // Codes 0x41–0x43 share a high byte and map to consecutive characters, so they form one range.
  // 0xA5 maps back to 005C, which keeps A4, A5 and A6 apart. 0xFF and 0x100 are consecutive but
  // have different high bytes, so they stay apart too. That gives 7 ranges.
  std::vector<bool> shown(0x10000);
  for (unsigned code : {0x41u, 0x42u, 0x43u, 0xA4u, 0xA5u, 0xA6u, 0xFFu, 0x100u, 0x3013u}) shown[code] = true;
  std::string cmap = ToUnicodeCMap(shown);
  EXPECT_NE(cmap.find("1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
                      "7 beginbfrange\n<0041> <0043> <0041>\n<00A4> <00A4> <00A4>\n<00A5> <00A5> <005C>\n"
                      "<00A6> <00A6> <00A6>\n<00FF> <00FF> <00FF>\n<0100> <0100> <0100>\n<3013> <3013> <3013>\n"
                      "endbfrange\nendcmap\n"),
            std::string::npos)
      << cmap;
  std::fill(shown.begin(), shown.end(), false);
  // 150 codes two apart make 150 single-code ranges: one block of 100, then a block of 50 starting
  // at 0x4E00 + 2 × 100 = 0x4EC8.
  for (unsigned code = 0x4E00; code < 0x4E00 + 2 * 150; code += 2) shown[code] = true;
  cmap = ToUnicodeCMap(shown);
  EXPECT_NE(cmap.find("100 beginbfrange\n<4E00> <4E00> <4E00>\n"), std::string::npos);
  EXPECT_NE(cmap.find("endbfrange\n50 beginbfrange\n<4EC8> <4EC8> <4EC8>\n"), std::string::npos);
  // With no shown code, no bfrange block is written at all.
  EXPECT_EQ(ToUnicodeCMap(std::vector<bool>()).find("beginbfrange"), std::string::npos);
}

TEST_F(PdfJpFontsTest, AllSixteenFonts) {
  struct Case {
    const char16_t* name;
    const char* baseFont;
    bool fixed;
    const char* style;  // Flags, ItalicAngle, StemV
  } cases[] = {
      {u"Gothic", "MS-Gothic", true, "5 0 78"},
      {u"Gothic,Bold", "MS-Gothic,Bold", true, "262149 0 156"},
      {u"Gothic,Italic", "MS-Gothic,Italic", true, "5 -11 78"},
      {u"Gothic,BoldItalic", "MS-Gothic,BoldItalic", true, "262149 -11 156"},
      {u"Mincyo", "MS-Mincyo", true, "7 0 78"},
      {u"Mincyo,Bold", "MS-Mincyo,Bold", true, "262151 0 156"},
      {u"Mincyo,Italic", "MS-Mincyo,Italic", true, "7 -11 78"},
      {u"Mincyo,BoldItalic", "MS-Mincyo,BoldItalic", true, "262151 -11 156"},
      {u"PGothic", "MS-PGothic", false, "4 0 78"},
      {u"PGothic,Bold", "MS-PGothic,Bold", false, "262148 0 156"},
      {u"PGothic,Italic", "MS-PGothic,Italic", false, "4 -11 78"},
      {u"PGothic,BoldItalic", "MS-PGothic,BoldItalic", false, "262148 -11 156"},
      {u"PMincyo", "MS-PMincyo", false, "6 0 78"},
      {u"PMincyo,Bold", "MS-PMincyo,Bold", false, "262150 0 156"},
      {u"PMincyo,Italic", "MS-PMincyo,Italic", false, "6 -11 78"},
      {u"PMincyo,BoldItalic", "MS-PMincyo,BoldItalic", false, "262150 -11 156"},
  };
  // No page is added in this test, so fonts are numbered from 4, three objects apart.
  for (const Case& c : cases) {
    TPdfFont* font = doc.GetFont(c.name);
    std::vector<std::string> o = Objects(font);
    std::string base = std::string("/BaseFont /") + c.baseFont + "\r\n";
    for (const std::string& object : o) EXPECT_NE(object.find(base), std::string::npos) << c.baseFont;
    EXPECT_NE(o[2].find(std::string("/FontName /") + c.baseFont + "\r\n"), std::string::npos) << c.baseFont;
    EXPECT_NE(o[0].find(c.fixed ? "/Encoding /UniJIS-UCS2-HW-H\r\n" : "/Encoding /UniJIS-UCS2-H\r\n"),
              std::string::npos);
    // Only fixed fonts have the single run "1 631 500": CIDs 1 to 631 are 500 wide.
    EXPECT_EQ(o[1].find("/W [1 631 500 ]\r\n") != std::string::npos, c.fixed) << c.baseFont;
    std::string style = c.style;
    // Splits "a b c" at its first and last space. "5 -11 78" becomes "/Flags 5\r\n/ItalicAngle
    // -11\r\n/StemV 78\r\n/FontBBox".
    std::string flags = "/Flags " + style.substr(0, style.find(' ')) + "\r\n/ItalicAngle " +
                        style.substr(style.find(' ') + 1, style.rfind(' ') - style.find(' ') - 1) +
                        "\r\n/StemV " + style.substr(style.rfind(' ') + 1) + "\r\n/FontBBox";
    EXPECT_NE(o[2].find(flags), std::string::npos) << c.baseFont << " " << o[2];
    // "A" is 500 units wide in fixed fonts and 633 in proportional ones (CID 34 in block 0).
    EXPECT_EQ(font->GetCharWidth(u"A", 1), c.fixed ? 500 : 633) << c.baseFont;
  }
}

// No page is added here, so this first font's descriptor is object 6, after the font objects 4 and
// 5.
TEST_F(PdfJpFontsTest, MincyoBoldItalicDescriptor) {
  std::vector<std::string> o = Objects(doc.GetFont(u"Mincyo,BoldItalic"));
  EXPECT_EQ(o[2],
            "6 0 obj\r\n<<\r\n/Type /FontDescriptor\r\n/BaseFont /MS-Mincyo,BoldItalic\r\n"
            "/FontName /MS-Mincyo,BoldItalic\r\n/Ascent 859\r\n"
            "/CapHeight 859\r\n/Descent -141\r\n/MissingWidth 500\r\n/Flags 262151\r\n/ItalicAngle -11\r\n"
            "/StemV 156\r\n/FontBBox [0 -141 1000 859 ]\r\n>>\r\nendobj\r\n");
}

// The content already starts with "/F0 10 Tf" before the two SetFont calls. PGothic and Mincyo
// then become F1 and F2, with objects 7–9 and 10–12, for an item count of 13.
TEST_F(PdfJpFontsTest, TwoFontsTakeConsecutiveTriples) {
  doc.AddPage();
  doc.Canvas().SetFont(u"PGothic", 9);
  doc.Canvas().SetFont(u"Mincyo", 9);
  TPdfFont* gothic = doc.GetFont(u"PGothic");
  TPdfFont* mincyo = doc.GetFont(u"Mincyo");
  EXPECT_EQ(gothic->Data()->ObjectNumber(), 7);
  EXPECT_EQ(mincyo->Data()->ObjectNumber(), 10);
  EXPECT_EQ(doc.Xref().ItemCount(), 13);
  EXPECT_EQ(gothic->Data()->PdfNameByName(u"Name")->Value(), u"F1");
  EXPECT_EQ(mincyo->Data()->PdfNameByName(u"Name")->Value(), u"F2");
  EXPECT_EQ(doc.Canvas().Contents()->Stream().Bytes(), "/F0 10 Tf\n/F1 9 Tf\n/F2 9 Tf\n");
}

// Widths as the W arrays give them to the CIDs of the CMaps: proportional
// kana, full-width forms and half-width katakana; a CID the array leaves out
// (Latin-1 signs, kanji) takes DW, whatever its code.
TEST_F(PdfJpFontsTest, CharacterWidths) {
  struct Case {
    const char16_t* font;
    std::u16string_view text;
    int width;
  } cases[] = {
      {u"PGothic", u"A", 633},      {u"PGothic", u" ", 305},      {u"PGothic", u"}", 234},
      {u"PGothic", u"~", 414},      {u"PGothic", u"\\", 504},    {u"PGothic", u"\u00A5", 504},
      {u"PGothic", u"\u0010", 305}, {u"PGothic", u"©", 1000},     {u"PGothic", u"\u00A1", 1000},
      {u"PGothic", u"\u00DF", 1000}, {u"PGothic", u"±", 1000},     {u"PGothic", u"ｱ", 617},
      {u"PGothic", u"ﾟ", 230},      {u"PGothic", u"あ", 941},     {u"PGothic", u"ア", 898},
      {u"PGothic", u"「", 500},     {u"PGothic", u"Ａ", 715},     {u"PGothic", u"～", 1000},
      {u"PGothic", u"色", 1000},    {u"PGothic", u"\u8145", 1000}, {u"PGothic", u"\u8148", 1000},
      {u"PGothic", u"\u8396", 1000}, {u"PGothic", u"亜", 1000},
      {u"PMincyo", u"W", 742},      {u"Gothic", u"A", 500},       {u"Gothic", u"あ", 1000},
      {u"Gothic", u"~", 500},       {u"Gothic", u"ｱ", 500},       {u"Gothic", u"\u00FF", 500},
      {u"Gothic", u"\\", 500},     {u"Gothic", u"©", 500},       {u"Gothic", u"\u00A8", 1000},
      {u"Mincyo", u"亜", 1000},     {u"Mincyo", u"\u8145", 1000},
  };
  // The second argument of GetCharWidth is a 1-based index into the text. Index 2 in the
  // one-character "A" is past its end and gives 0.
  for (const Case& c : cases)
    EXPECT_EQ(doc.GetFont(c.font)->GetCharWidth(c.text, 1), c.width) << ToUtf8(c.font) << " " << int(c.text[0]);
  EXPECT_EQ(doc.GetFont(u"PGothic")->GetCharWidth(u"A", 2), 0);
}

// Every code a Japanese font can show measures what a reader computes from
// the file alone: the code drawn in the "Tj", its CID in the CMap the font
// names, that CID's width in the font's W array, else DW.
TEST_F(PdfJpFontsTest, EveryCharacterMeasuresWhatTheFileDeclares) {
  // Skips the test when Adobe's CMap files are not installed.
  if (!std::filesystem::exists(kAdobeJapan1CMaps)) GTEST_SKIP() << "Adobe's CMap files missing (poppler-data)";
  std::u16string every;
  // Covers every BMP code except the surrogate range, so each entry is exactly one character.
  for (char32_t c = 0; c <= 0xFFFF; ++c)
    if (c < 0xD800 || c > 0xDFFF) every += static_cast<char16_t>(c);
  const char16_t* const fonts[] = {u"Gothic",       u"Gothic,Bold",       u"Gothic,Italic",       u"Gothic,BoldItalic",
                                   u"Mincyo",       u"Mincyo,Bold",       u"Mincyo,Italic",       u"Mincyo,BoldItalic",
                                   u"PGothic",      u"PGothic,Bold",      u"PGothic,Italic",      u"PGothic,BoldItalic",
                                   u"PMincyo",      u"PMincyo,Bold",      u"PMincyo,Italic",      u"PMincyo,BoldItalic"};
  doc.AddPage();
  TPdfCanvas& canvas = doc.Canvas();
  std::map<std::u16string, std::vector<uint16_t>> shown;
  for (const char16_t* name : fonts) {
    canvas.SetFont(name, 10);
    // Clearing the stream before each font lets ShownCodes see only this font's codes.
    canvas.Contents()->Stream().Clear();
    canvas.ShowText(every);
    shown[name] = ShownCodes(canvas.Contents()->Stream().Bytes());
  }
  TMemoryStream out;
  // The objects are read after saving, so they are checked as the file holds them.
  doc.SaveToStream(out);

  std::map<std::string, TCMapFile> cmaps;
  for (const char16_t* name : fonts) {
    TPdfFont* font = doc.GetFont(name);
    std::vector<std::string> o = Objects(font);
    // 11 is the length of "/Encoding /". The name runs from there to the line end.
    size_t at = o[0].find("/Encoding /") + 11;
    std::string encoding = o[0].substr(at, o[0].find("\r\n", at) - at);
    // Each CMap file is loaded once and then shared by every font that names it.
    if (!cmaps.count(encoding)) {
      ASSERT_TRUE(cmaps[encoding].Load(encoding)) << encoding;
    }
    const TCMapFile& cmap = cmaps[encoding];
    const TWrittenWidths widths(o[1]);
    const std::vector<uint16_t>& codes = shown[name];
    ASSERT_EQ(codes.size(), every.size()) << "one code per character";
    int wrong = 0;
    float sum = 0;
    for (size_t i = 0; i < every.size(); ++i) {
      int32_t cid = cmap.CID(codes[i]);
      ASSERT_GE(cid, 0) << "code " << std::hex << codes[i] << " outside the code space";
      // A code that maps only to notdef is a failure, because readers disagree about its width.
      ASSERT_FALSE(cmap.OnlyNotdef(codes[i])) << "code " << std::hex << codes[i] << " has no width all readers agree on";
      int declared = widths.Width(cid);
      // Converts font units to points at size 10: the declared width / 1000 × 10.
      sum += declared * 10.0f / 1000;
      int measured = font->GetCharWidth(every, static_cast<int>(i + 1));
      // Only the first five mismatches of each font are reported; the total is still counted.
      if (measured != declared && ++wrong <= 5)
        ADD_FAILURE() << ToUtf8(name) << " U+" << std::hex << int(every[i]) << std::dec << " (CID " << cid
                      << "): measured " << measured << ", the file says " << declared;
    }
    EXPECT_EQ(wrong, 0) << ToUtf8(name);
    canvas.SetFont(name, 10);
    // TextWidth for the whole string must match the per-character sum to within one part in a
    // million.
    EXPECT_NEAR(canvas.TextWidth(every), sum, sum * 1e-6) << ToUtf8(name);
  }
}

// The CMaps have no code beyond the Basic Multilingual Plane: a surrogate
// pair (one character) and a lone surrogate show as the geta mark "〓" and
// measure as it does (DW: 1 em). Control characters, which the CMaps leave
// to a notdef range that readers take differently, show as the space.
TEST_F(PdfJpFontsTest, CharactersWithoutACodeShowAsStandIns) {
  // Widths are in points at size 10. "a" is 477 units, so 4.77. The geta mark takes DW 1000, so 10
  // each: "\U00020BB7野家" gives 3 × 10 = 30. Tab and NUL show as the space, 3.05 each. In Gothic,
  // "a" is 5, so the mark, "a" and the mark give 25.
  struct Case {
    const char16_t* font;
    std::u16string text;
    const char* shown;
    float width;  // at 10 points
  } cases[] = {
      {u"PGothic", u"\U00020BB7野家", "<301391CE5BB6> Tj\n", 30},
      {u"PGothic", u"a\xD842", "<00613013> Tj\n", 4.77f + 10},
      {u"PGothic", u"\xDFB7\xD842", "<30133013> Tj\n", 20},
      {u"Gothic", u"\U00020BB7a\xDFB7", "<301300613013> Tj\n", 25},
      {u"PGothic", std::u16string(u"a\t\0b", 4), "<0061002000200062> Tj\n", 4.77f + 3.05f * 2 + 4.96f},
      {u"Gothic", u"\r\n", "<00200020> Tj\n", 10},
  };
  doc.AddPage();
  TPdfCanvas& canvas = doc.Canvas();
  for (const Case& c : cases) {
    canvas.SetFont(c.font, 10);
    canvas.Contents()->Stream().Clear();
    canvas.ShowText(c.text);
    EXPECT_EQ(canvas.Contents()->Stream().Bytes(), c.shown);
    EXPECT_NEAR(canvas.TextWidth(c.text), c.width, 1e-4) << c.shown;
  }
}

// Text copied or extracted from the file is the text that was drawn: each
// Japanese font maps the codes it showed back to Unicode (ToUnicode). The
// backslash, drawn as the yen sign, comes back as the backslash.
TEST_F(PdfJpFontsTest, ExtractedTextIsTheDrawnText) {
  // Skips the test when pdftotext is not installed.
  if (!ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext missing";
  std::u16string ascii = u"ASCII";
  for (char16_t c = u'!'; c <= u'~'; ++c) ascii += c;
  const std::u16string lines[] = {
      ascii,
      u"‘引用’ “二重” ～ ∥ － 〓 ・ ー",
      u"C:\\PROGRA~1\\x_y.exe `a|b` ©®±×",
      u"あいうえお アイウエオ ｱｲｳｴｵ 表示名 色 良 亜 ＡＢＣ １２３",
  };
  doc.AddPage();
  TPdfCanvas& canvas = doc.Canvas();
  float y = 800;
  for (const char16_t* font : {u"PGothic", u"Gothic"})
    for (const std::u16string& line : lines) {
      canvas.SetFont(font, 10);
      // Each line is placed 20 points below the last, from 780 down to 640, so the lines do not
      // overlap and extract in drawing order.
      canvas.TextOut(20, y -= 20, line);
    }
  TMemoryStream out;
  doc.SaveToStream(out);
  std::string text = RunTool("sh -c 'pdftotext -enc UTF-8 -layout \"$0\" -'", out.Bytes(), "extract.pdf").Output;
  std::string expected;
  for (int font = 0; font < 2; ++font)
    for (const std::u16string& line : lines) expected += ToUtf8(line) + "\n";
  std::string got;
  // With -layout, pdftotext pads lines with spaces and adds blank lines, so leading spaces are
  // trimmed and empty lines dropped before comparing.
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = text.substr(at, end - at);
    line.erase(0, line.find_first_not_of(' '));
    if (!line.empty()) got += line + "\n";
  }
  EXPECT_EQ(got, expected);
}

TEST(PdfType0Font, WidthRunsFromTheWArray) {
  // A start, an end and a width make one run: CIDs 1 to 631, 500 wide each.
  TFakeFont fixed(TPdfArray::CreateNumArray(nullptr, {1, 631, 500}));
  fixed.font.SetData(fixed.type0);
  ASSERT_EQ(fixed.font.WidthRuns().size(), 1u);
  EXPECT_EQ(fixed.font.WidthRuns()[0].FStrCID, 1);
  EXPECT_EQ(fixed.font.WidthRuns()[0].FEndCID, 631);
  EXPECT_EQ(fixed.font.WidthRuns()[0].FWidth, 500);

  // Mixed forms, out of order, and a lone start CID at the end.
  auto w = TPdfArray::CreateNumArray(nullptr, {20, 30, 700, 5});
  // A start followed by a bracketed list gives one run per width: 5→111 and 6→222. With 20–30 that
  // makes 3 runs, and the lone 99 at the end adds none.
  w->AddItem(TPdfArray::CreateNumArray(nullptr, {111, 222}));
  w->AddItem(TPdfNumber::CreateNumber(99));
  TFakeFont mixed(std::move(w));
  mixed.font.SetData(mixed.type0);
  // Replaces the CMap lookup, so a character's CID is its code minus 0x100: U+0119 is CID 25,
  // inside 20–30.
  mixed.font.SetCharToCMap([](char16_t code) { return int32_t(code) - 0x100; });  // "Ć" is CID 6
  ASSERT_EQ(mixed.font.WidthRuns().size(), 3u);
  EXPECT_EQ(mixed.font.WidthRuns()[2].FStrCID, 6);
  EXPECT_EQ(mixed.font.GetCharWidth(u"\u0119", 1), 700);
  EXPECT_EQ(mixed.font.GetCharWidth(u"\u0106", 1), 222) << "the run that holds it, though out of order";
  // No DW in this font: a CID without a run takes the PDF default, 1000.
  EXPECT_EQ(mixed.font.GetCharWidth(u"\u0107", 1), 1000);
  EXPECT_EQ(mixed.font.GetCharWidth(u"\u4E00", 1), 1000);
}

// Each case breaks one part of the W syntax: a name at the start, a missing end, a name as the
// end, and a real after the start. Each expects its own message. A refused SetData leaves Data()
// null.
TEST(PdfType0Font, MalformedWArraysAreRefused) {
  struct Case {
    std::function<std::unique_ptr<TPdfArray>()> w;
    const char16_t* message;
  } cases[] = {
      {[] {
         auto w = TPdfArray::CreateArray(nullptr);
         w->AddItem(TPdfName::CreateName(u"x"));
         return w;
       },
       u"invalid W array start pos.."},
      {[] { return TPdfArray::CreateNumArray(nullptr, {1, 5}); }, u"invalid W array end pos.."},
      {[] {
         auto w = TPdfArray::CreateNumArray(nullptr, {1, 5});
         w->AddItem(TPdfName::CreateName(u"x"));
         return w;
       },
       u"invalid W array end pos.."},
      {[] {
         auto w = TPdfArray::CreateNumArray(nullptr, {1});
         w->AddItem(TPdfReal::CreateReal(2.5));
         return w;
       },
       u"invalid W array value.."},
  };
  for (const Case& c : cases) {
    TFakeFont fake(c.w());
    try {
      fake.font.SetData(fake.type0);
      ADD_FAILURE() << "no error";
    } catch (const EPdfInvalidValue& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(fake.font.Data(), nullptr);  // left as it was
  }
}
