// A two-page sample drawn the way the list report draws: shaded header
// band, grid lines, row icons, Japanese and Latin cell texts in a Japanese
// font, then a page of wrapped text and shapes. It is saved in the working
// directory (the build tree under ctest) as pdf-sample.pdf, rendered to
// pdf-sample-1.png and pdf-sample-2.png for a look, and checked with the
// tools a user's viewer would resemble.

#include <gtest/gtest.h>

#include <fstream>

#include "pdf/PdfCanvas.h"
#include "pdf/PdfDoc.h"
#include "pdf/PdfImages.h"
#include "tests/pdf/PdfReadBack.h"
#include "tests/support/FakePlatform.h"

namespace {

struct TSampleRow {
  const char16_t* name;
  const char16_t* version;
  const char16_t* publisher;
  const char16_t* size;
};

const TSampleRow kRows[] = {
    {u"秀丸エディタ", u"8.12", u"有限会社サイトー企画", u"12.34MB"},
    {u"Microsoft Office Professional Plus 2010", u"14.0.7015.1000", u"Microsoft Corporation", u"1,234.56MB"},
    {u"Adobe Reader X (10.1.4) - 日本語", u"10.1.4", u"Adobe Systems Incorporated", u"120.00MB"},
    {u"ＬＨＡ書庫ユーティリティ（ｱｰｶｲﾊﾞ）", u"2.67", u"株式会社「サンプル」", u"0.98MB"},
};

const char16_t* const kCaptions[] = {u"表示名", u"バージョン", u"発行元", u"サイズ"};
const float kColumns[] = {57, 330, 430, 640, 785};  // cell edges, points from the left

// Four icons in the depths the list's image list may hold.
TBitmap SampleIcon(int row) {
  const int bits[] = {24, 8, 4, 1};
  TBitmap b = TBitmap::Create(16, 16, bits[row % 4]);
  if (b.BitsPerPixel <= 8) {
    b.Palette[0] = 0xFFFFFF;
    b.Palette[1] = row == 1 ? 0xCC3300 : 0x0066CC;
  }
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool ring = (x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) < 56;
      uint32_t rgb = static_cast<uint32_t>((x * 16) << 16 | (y * 16) << 8 | 0xC0);
      b.SetPixel(x, y, b.BitsPerPixel > 8 ? (ring ? rgb : 0xFFFFFF) : (ring ? 1 : 0));
    }
  return b;
}

void DrawHeaderBand(TPdfCanvas& c, float top) {
  c.SetRGBFillColor(0xE0E0E0);
  c.Rectangle(kColumns[0], top - 16, kColumns[4] - kColumns[0], 16);
  c.Fill();
  c.SetRGBFillColor(0);
  for (int i = 0; i < 4; ++i)
    c.TextRect(MakePdfRect(kColumns[i] + 2, top - 3, kColumns[i + 1] - 2, top - 16), kCaptions[i], paCenter, true);
}

void DrawRow(TPdfDoc& doc, const TSampleRow& row, int index, float top) {
  TPdfCanvas& c = doc.Canvas();
  if (index % 2 == 1) {
    c.SetRGBFillColor(0xF0F0F0);
    c.Rectangle(kColumns[0], top - 16, kColumns[4] - kColumns[0], 16);
    c.Fill();
    c.SetRGBFillColor(0);
  }
  std::u16string name = u"bmp" + std::u16string(1, static_cast<char16_t>(u'0' + index));
  doc.AddXObject(name, CreatePdfImage(SampleIcon(index), u"Pdf-Bitmap"));
  c.DrawXObject(kColumns[0] + 2, top - 14.5f, 13, 13, name);
  const char16_t* texts[] = {row.name, row.version, row.publisher, row.size};
  for (int i = 0; i < 4; ++i) {
    float left = kColumns[i] + (i == 0 ? 18 : 2);
    c.TextRect(MakePdfRect(left, top - 3, kColumns[i + 1] - 2, top - 16), texts[i],
               i == 3 ? paRightJustify : paLeftJustify, true);
  }
}

void DrawGrid(TPdfCanvas& c, float top, float bottom) {
  c.SetLineWidth(0.5f);
  c.SetRGBStrokeColor(0x808080);
  for (float x : kColumns) {
    c.MoveTo(x, top);
    c.LineTo(x, bottom);
  }
  for (float y = top; y >= bottom; y -= 16) {
    c.MoveTo(kColumns[0], y);
    c.LineTo(kColumns[4], y);
  }
  c.Stroke();
}

void DrawListPage(TPdfDoc& doc) {
  TPdfCanvas& c = doc.Canvas();
  c.SetFont(u"PGothic", 14);
  c.TextRect(MakePdfRect(57, 560, 785, 540), u"インストール済みアプリケーション一覧", paLeftJustify, false);
  c.SetFont(u"PGothic", 9);
  c.TextRect(MakePdfRect(57, 540, 785, 528), u"コンピュータ名: PC-01 / Windows 7 [x86]", paRightJustify, false);
  DrawHeaderBand(c, 520);
  for (int i = 0; i < 4; ++i) DrawRow(doc, kRows[i], i, 504 - 16 * i);
  DrawGrid(c, 520, 520 - 16 * 5);
  c.SetFont(u"Arial", 8);
  c.TextRect(MakePdfRect(57, 40, 785, 30), u"Page 1 / 2", paCenter, false);
}

void DrawTextPage(TPdfDoc& doc) {
  TPdfCanvas& c = doc.Canvas();
  c.SetFont(u"PMincyo", 12);
  c.TextRect(MakePdfRect(57, 560, 785, 540), u"備考（明朝体）と Mincho の見出し", paLeftJustify, false);
  c.SetFont(u"PGothic", 10.5f);
  c.SetRGBStrokeColor(0xC0C0C0);
  c.Rectangle(57, 380, 300, 150);
  c.Stroke();
  c.MultilineTextRect(MakePdfRect(60, 527, 354, 383),
                      u"この一覧は、コントロールパネルの「プログラムと機能」に表示されるアプリケーションを"
                      u"書き出したものです。Microsoft Visual C++ 2010 Redistributable のような長い名前も、"
                      u"単語の途中で切らずに折り返します。句読点（、。）は行頭に来ません。",
                      true);
  c.SetRGBFillColor(0x00CCFF);
  c.Ellipse(420, 400, 120, 80);
  c.Fill();
  c.SetFont(u"Gothic", 9);
  c.SetRGBFillColor(0);
  c.TextOut(420, 380, u"等幅ゴシック Gothic 123");
}

std::string MakeSample() {
  TPdfDoc doc;
  doc.SetDefaultPageWidth(842);
  doc.SetDefaultPageHeight(595);
  doc.NewDoc();
  doc.Info().SetTitle(u"インストール済みアプリケーション一覧");
  doc.Info().SetAuthor(u"duza");
  doc.AddPage();
  DrawListPage(doc);
  doc.AddPage();
  DrawTextPage(doc);
  TMemoryStream out;
  doc.SaveToStream(out);
  return out.Bytes();
}

std::string Shell(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) output.append(buf, n);
    pclose(pipe);
  }
  return output;
}

}  // namespace

TEST(PdfSample, TwoPagesReadBackInViewers) {
  FakePlatform platform;
  std::string pdf = MakeSample();
  EXPECT_EQ(ReadBackXref(pdf).size(), 25u);  // 21 objects, 3 ToUnicode maps and the free entry
  // The Latin font's text goes one byte a character, as its encoding reads it.
  EXPECT_NE(pdf.find("<506167652031202F2032> Tj\n"), std::string::npos) << "Page 1 / 2";
  std::ofstream("pdf-sample.pdf", std::ios::binary) << pdf;
  for (const char* tool : {"qpdf", "pdffonts", "pdftotext", "pdftoppm"})
    if (!ToolAvailable(tool)) GTEST_SKIP() << tool << " missing";

  TToolRun check = RunTool("qpdf --check", pdf, "sample-check.pdf");
  EXPECT_EQ(check.Status, 0) << check.Output;
  EXPECT_NE(check.Output.find("No syntax or stream encoding errors"), std::string::npos) << check.Output;

  std::string fonts = Shell("pdffonts pdf-sample.pdf");
  for (const char* name : {"Helvetica", "MS-PGothic", "MS-PMincyo", "MS-Gothic"})
    EXPECT_NE(fonts.find(name), std::string::npos) << name << "\n" << fonts;
  EXPECT_NE(fonts.find("CID TrueType"), std::string::npos) << fonts;

  std::string text = Shell("pdftotext -enc UTF-8 pdf-sample.pdf -");
  for (const char* part : {"インストール済みアプリケーション一覧", "秀丸エディタ", "Microsoft Office", "日本語",
                           "株式会社「サンプル」", "1,234.56MB", "句読点", "Page 1 / 2"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

  std::string render = Shell("pdftoppm -png -r 80 pdf-sample.pdf pdf-sample");
  EXPECT_EQ(render, "");
  EXPECT_TRUE(std::ifstream("pdf-sample-1.png").good());
  EXPECT_TRUE(std::ifstream("pdf-sample-2.png").good());
}
