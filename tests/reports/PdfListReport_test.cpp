#include "reports/PdfListReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/Exception.h"
#include "base/Text.h"
#include "pdf/PdfTypes.h"
#include "reports/PdfPageSurface.h"
#include "reports/ReportSetup.h"
#include "tests/pdf/PdfReadBack.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/FileSizeLimit.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The contents stream of every page, in page order.
std::vector<std::string> PageContents(const std::string& pdf) {
  std::vector<std::string> pages;
  for (size_t at = pdf.find("/Type /Page\r\n"); at != std::string::npos; at = pdf.find("/Type /Page\r\n", at + 1)) {
    size_t ref = pdf.find("/Contents ", at) + 10;
    std::string head = "\r\n" + std::to_string(std::stoi(pdf.substr(ref))) + " 0 obj\r\n";
    size_t data = pdf.find("stream\r\n", pdf.find(head)) + 8;
    pages.push_back(pdf.substr(data, pdf.find("\nendstream", data) - data));
  }
  return pages;
}

std::string Hex(std::u16string_view text) { return "<" + StringToHex(text) + "> Tj\n"; }

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class PdfListReportTest : public testing::Test {
protected:
  FakePlatform platform;
  // One file per test: ctest runs tests side by side.
  std::filesystem::path path = std::filesystem::path(testing::TempDir()) /
                               (std::string("duza-") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf");

  void SetUp() override { std::filesystem::remove(path); }
  void TearDown() override { std::filesystem::remove(path); }

  // Files beside the report named after it: what a save left behind.
  int FilesNamedAfterTheReport() const {
    const std::string prefix = path.filename().string() + ".";
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(path.parent_path()))
      n += e.path().filename().string().rfind(prefix, 0) == 0;
    return n;
  }

  // The window's PDF job for the list, written and read back.
  std::string Write(const TListStore& list, TColumnLayout layout = TColumnLayout::Standard) {
    TReportSource s;
    s.Caption = u"インストール一覧";
    s.ComputerName = u"HOST";
    s.Layout = layout;
    s.List = &list;
    s.IsWow64 = true;
    s.FilterInForce = true;
    s.SearchText = u"office";
    WritePdfReport(s, path.u16string());
    return ReadFile(path);
  }
};

}  // namespace

TEST(PdfListReportUnits, ToPointRoundsUpWithTheDivisor353Hundredths) {
  struct Case {
    int tenths, points;
  } cases[] = {{0, 0}, {-55, -15}, {2969, 842}, {2099, 595}, {200, 57}, {353, 100}, {354, 101}, {1, 1}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(ToPoint(c.tenths), c.points) << c.tenths;
}

TEST(PdfListReportUnits, PaperOrientationAndFont) {
  TPdfListReport list;
  EXPECT_EQ(list.PaperName(), u"A4");
  EXPECT_EQ(list.Orientation(), TPrinterOrientation::Portrait);
  EXPECT_EQ(list.FontName(), u"PGothic");
  EXPECT_EQ(list.FontSize(), 9.0);
  list.Orientation(TPrinterOrientation::Landscape);
  EXPECT_EQ(list.PaperWidth(), 2969);
  EXPECT_EQ(list.PaperHeight(), 2099);
  list.Orientation(TPrinterOrientation::Landscape);
  EXPECT_EQ(list.PaperWidth(), 2969);
  list.PaperName(u"Letter");
  EXPECT_EQ(list.PaperName(), u"A4");
  EXPECT_EQ(list.PaperWidth(), 2969);
  list.PaperWidth(2000);
  EXPECT_EQ(list.PaperName(), u"User");
  list.PaperName(u"A4");  // A4 in the orientation of 2000 x 2099: portrait
  EXPECT_EQ(list.PaperWidth(), 2099);
  EXPECT_EQ(list.PaperHeight(), 2969);

  struct Case {
    const char16_t *given, *stored;
  } fonts[] = {{u"ＭＳ Ｐゴシック", u"PGothic"}, {u"ＭＳ ゴシック", u"Gothic"}, {u"ＭＳ Ｐ明朝", u"PMincyo"},
               {u"ＭＳ 明朝", u"Mincyo"},         {u"Arial", u"Arial"},       {u"メイリオ", u"メイリオ"}};
  for (const auto& f : fonts) {
    list.FontName(f.given);
    EXPECT_EQ(list.FontName(), f.stored);
  }
}

TEST(PdfListReportUnits, WidthsLinesAndRowSlots) {
  TListStore source = ReportList(0, 3);
  TPdfListReport list;
  list.LeftMargin(200);
  list.RightMargin(1949);
  list.List(&source);
  EXPECT_EQ(list.ColCount(), 3);
  EXPECT_EQ(list.LineX(3), 1100);
  list.ColWidth(0, 1040);
  list.ColWidth(2, -1);  // the last column reaches the right margin
  EXPECT_EQ(list.LineX(2), 1540);
  EXPECT_EQ(list.LineX(3), 1949);
  list.ColWidth(4, 100);  // past the end: ignored
  EXPECT_EQ(list.ColCount(), 3);
  list.ColWidth(4, -1);  // grows with zeros: the -1 is the last width now
  EXPECT_EQ(list.ColCount(), 5);
  EXPECT_EQ(list.LineX(3), 1539) << "a -1 inside the table moves the next lines 1 left";
  EXPECT_EQ(list.LineX(5), 1949);
  list.ColWidth(256, -1);
  EXPECT_EQ(list.ColCount(), 5);

  list.TopMargin(100);
  list.BottomMargin(2869);
  list.RowHeight(51);
  EXPECT_EQ(list.RowSlots(), 54);
  list.BottomMargin(1999);  // the slots follow the margins of the moment the height is set
  EXPECT_EQ(list.RowSlots(), 54);
  list.RowHeight(0);
  EXPECT_EQ(list.RowSlots(), 0);
}

TEST_F(PdfListReportTest, LandscapeGeometryOnTheOperators) {
  TListStore list = ReportList(1);
  std::string pdf = Write(list);
  ReadBackXref(pdf);
  EXPECT_NE(pdf.find("/MediaBox [0 0 842 595 ]"), std::string::npos);
  std::vector<std::string> pages = PageContents(pdf);
  ASSERT_EQ(pages.size(), 1u);
  const std::string& ops = pages[0];
  EXPECT_EQ(ops.rfind("/F0 10 Tf\n/F1 9 Tf\nq\n0 551 m\n0 536 l\n842 536 l\n842 551 l\nh\nW\nn\nBT\n", 0), 0u) << ops;
  const char* expected[] = {
      "q\n629 551 m\n629 536 l\n842 536 l\n842 551 l\nh\nW\nn\nBT\n629 543.35 Td\n",  // date
      "q\n629 551 m\n629 536 l\n799 536 l\n799 551 l\nh\nW\nn\n",                     // page number
      "q\n629 536 m\n629 520 l\n799 520 l\n799 536 l\nh\nW\nn\n",                     // HeaderRight2
      "0.5 0.5 0.5 rg\nq\n59 34 m\n59 18 l\n798 18 l\n798 34 l\nh\nW\nn\nBT\n59 26.35 Td\n",  // footer
      "0.94 0.94 0.94 rg\n0.88 0.88 0.88 rg\n57 520 742 -16 re\nf\n0 0 0 rg\n",
      "q\n57 517 m\n57 501 l\n352 501 l\n352 517 l\nh\nW\nn\n",   // the first heading
      "0.94 0.94 0.94 rg\n57 504 742 -15 re\n57 473 742 -15 re\n",  // the first and third rows shaded
      "0.3 w\n0 0 0 RG\n57 520 m\n57 37 l\n352 520 m\n352 37 l\n",
      "57 37 m\n799 37 l\nS\n",
      "q\n13 0 0 13 59 490 cm\n/bmp0 Do\nQ\n",
      "0 0 0 rg\nq\n73 501 m\n73 486 l\n",  // the caption, right of the icon
  };
  for (const char* part : expected) EXPECT_NE(ops.find(part), std::string::npos) << part << "\n---\n" << ops;
  EXPECT_NE(ops.find(Hex(u"1 / 1 ページ")), std::string::npos);
  EXPECT_NE(ops.find(Hex(u"2026/12/13 09:05:07")), std::string::npos);
  EXPECT_NE(ops.find(Hex(u"「office」で検索")), std::string::npos);
  EXPECT_NE(ops.find(Hex(u"[x86]")), std::string::npos);
  EXPECT_EQ(Count(ops, " re\n"), 1 + 15);
  EXPECT_NE(pdf.find("/Title (duza)\r\n/Author (Lister.exe)"), std::string::npos);
}

TEST_F(PdfListReportTest, SimplePortraitPage) {
  TListStore list = ReportList(1, 3);
  std::string ops = PageContents(Write(list, TColumnLayout::Simple)).at(0);
  EXPECT_NE(ops.find("q\n0 799 m\n0 784 l\n595 784 l\n595 799 l\n"), std::string::npos) << "title";
  EXPECT_NE(ops.find("q\n0 799 m\n0 784 l\n553 784 l\n553 799 l\n"), std::string::npos) << "page number from 0";
  EXPECT_EQ(ops.find(Hex(u"2026/12/13 09:05:07")), std::string::npos);
  EXPECT_NE(ops.find("57 770 m\n57 33 l\n"), std::string::npos) << "54 slots: the grid ends at 2969 - 100 - 54 * 51";
  EXPECT_NE(ops.find("553 770 m\n553 33 l\n"), std::string::npos) << "the last column ends at the right margin";
  EXPECT_NE(ops.find("q\n57 767 m\n57 753 l\n"), std::string::npos) << "off = -9";
}

TEST_F(PdfListReportTest, ThirtyRowsMakeOnePageAndThirtyOneTwo) {
  TListStore list = ReportList(30);
  std::vector<std::string> pages = PageContents(Write(list));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find(Hex(u"1 / 1 ページ")), std::string::npos);
  list = ReportList(31);
  std::string pdf = Write(list);
  ReadBackXref(pdf);
  pages = PageContents(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find(Hex(u"1 / 2 ページ")), std::string::npos);
  EXPECT_NE(pages[1].find(Hex(u"2 / 2 ページ")), std::string::npos);
  EXPECT_NE(pages[1].find(Hex(u"アプリ31")), std::string::npos);
  EXPECT_EQ(pages[1].find(Hex(u"アプリ30")), std::string::npos);
  EXPECT_EQ(pages[1].rfind("/F0 10 Tf\n/F1 9 Tf\n", 0), 0u);
  EXPECT_NE(pages[1].find("/bmp30 Do"), std::string::npos);
  EXPECT_NE(pdf.find("/Name /bmp30\r\n"), std::string::npos) << "one image per row";
}

// Four slots or fewer leave no room for rows: each row gets a page of its
// own, and the page count does not divide by zero.
TEST_F(PdfListReportTest, RowHeightTooBigForThePagePagesEveryRow) {
  TListStore list = ReportList(2);
  TPdfListReport report;
  report.Orientation(TPrinterOrientation::Landscape);
  report.TopMargin(100);
  report.BottomMargin(1999);
  report.List(&list);
  report.RowHeight(470);  // 1899 / 470 = 4 slots
  report.FileName(path.u16string());
  report.Run();
  std::vector<std::string> pages = PageContents(ReadFile(path));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[1].find(Hex(u"2 / 2 ページ")), std::string::npos);
}

TEST_F(PdfListReportTest, RowNumbersAndMissingIcons) {
  TListStore list = ReportList(2);
  for (auto& item : list.Items) item.Numbered = true;
  list.Items[1].ImageIndex = -1;
  std::string ops = PageContents(Write(list)).at(0);
  EXPECT_NE(ops.find("0 0 0 rg\nq\n57 501 m\n57 486 l\n88 486 l\n88 501 l\n"), std::string::npos) << "number cell";
  EXPECT_NE(ops.find(Hex(u"1")), std::string::npos);
  EXPECT_NE(ops.find("0.75 0.75 0.75 RG\n88 504 m\n88 489 l\nS\n"), std::string::npos);
  EXPECT_NE(ops.find("q\n13 0 0 13 90 490 cm\n/bmp0 Do\nQ\n"), std::string::npos);
  EXPECT_EQ(ops.find("/bmp1"), std::string::npos);
  EXPECT_NE(ops.find("q\n104 486 m\n104 470 l\n"), std::string::npos) << "row 2 keeps the icon's room";
}

TEST_F(PdfListReportTest, ZeroWidthColumnsDrawNoText) {
  TListStore list = ReportList(1, 30);
  std::string ops = PageContents(Write(list, TColumnLayout::AllColumns)).at(0);
  EXPECT_NE(ops.find(Hex(u"r1c6")), std::string::npos);
  EXPECT_EQ(ops.find(Hex(u"r1c7")), std::string::npos);
  EXPECT_EQ(ops.find(Hex(u"r1c29")), std::string::npos);
  EXPECT_NE(ops.find(Hex(u"プロダクトID")), std::string::npos) << "headings have no inset; the clip hides them";
}

// A report that fails leaves an earlier file of that name as it was, and no
// temporary file beside it.
TEST_F(PdfListReportTest, FailuresLeaveAnEarlierFileWhole) {
  TListStore empty = ReportList(0);
  try {
    Write(empty);
    ADD_FAILURE() << "an empty list has no page to save";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"GetPage --the Page is nil");
  }
  EXPECT_FALSE(std::filesystem::exists(path)) << "no file where there was none";

  std::ofstream(path, std::ios::binary) << "earlier";
  TListStore list = ReportList(2);
  TPdfListReport report;
  report.List(&list);
  report.FileName(path.u16string());
  report.FontName(u"NoSuchFont");
  try {
    report.Run();
    ADD_FAILURE() << "unregistered font";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"CreateFont --InvalidFontName:NoSuchFont");
  }
  EXPECT_EQ(ReadFile(path), "earlier");

  list.Columns[3] = TListColumn(u"外の列");  // a column the rows have no value for
  TPdfListReport shortRow;
  shortRow.List(&list);
  shortRow.FileName(path.u16string());
  EXPECT_THROW(shortRow.Run(), Exception);
  EXPECT_EQ(ReadFile(path), "earlier");
  EXPECT_EQ(FilesNamedAfterTheReport(), 0);
}

// A write that fails half-way (here: the file size limit, as on a full disk).
TEST_F(PdfListReportTest, AWriteFailingHalfWayLeavesTheEarlierFile) {
  std::ofstream(path, std::ios::binary) << "earlier";
  TListStore list = ReportList(100);
  bool threw = false;
  try {
    TFileSizeLimit limit(20000);
    Write(list);
  } catch (const Exception& e) {
    threw = e.Kind() == "EWriteError";
  }
  EXPECT_TRUE(threw);
  EXPECT_EQ(ReadFile(path), "earlier");
  EXPECT_EQ(FilesNamedAfterTheReport(), 0);
  EXPECT_EQ(Write(list).rfind("%PDF-1.2 \r\n", 0), 0u) << "the next save replaces it";
}

TEST_F(PdfListReportTest, NoListOrNoFileNameWritesNothing) {
  struct Dialog : IReportSaveDialog {
    std::u16string answer;
    TSaveDialogRequest seen;
    bool Execute(const TSaveDialogRequest& request, std::u16string& fileName) override {
      seen = request;
      if (answer.empty()) return false;
      fileName = answer;
      return true;
    }
  } dialog;
  TPdfListReport report;
  try {
    report.Run();
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"データが設定されていません。");
  }
  TListStore list = ReportList(1);
  report.List(&list);
  report.Run();  // no name and no dialog: nothing
  report.SaveDialog(&dialog);
  report.Run();  // cancelled
  EXPECT_EQ(dialog.seen.DefaultExt, u"pdf");
  EXPECT_EQ(dialog.seen.Filter, u"Adobe PDF ファイル (*.pdf)|*.pdf");
  EXPECT_TRUE(dialog.seen.OverwritePrompt);
  EXPECT_FALSE(std::filesystem::exists(path));
  dialog.answer = path.u16string();
  TPdfListReport chosen;
  chosen.List(&list);
  chosen.SaveDialog(&dialog);
  chosen.Run();
  EXPECT_EQ(chosen.FileName(), path.u16string());
  EXPECT_EQ(ReadFile(path).rfind("%PDF-1.2 \r\n", 0), 0u);
}

TEST_F(PdfListReportTest, UncreatableFileFails) {
  TListStore list = ReportList(1);
  TPdfListReport report;
  report.List(&list);
  report.FileName((std::filesystem::path(testing::TempDir()) / "no-such-dir" / "x.pdf").u16string());
  EXPECT_THROW(report.Run(), Exception);
}

// A hundred rows as a viewer meets them: numbered, with icons of several
// depths and Japanese captions. DUZA_KEEP_PDF=path keeps the file to look at.
TEST_F(PdfListReportTest, HundredRowsPassQpdf) {
  if (!ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf missing";
  TListStore list = ReportList(100);
  TBitmap paletted = TBitmap::Create(16, 16, 4);
  for (int i = 0; i < 16; ++i) paletted.Palette[i] = 0x111111u * static_cast<uint32_t>(i);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) paletted.SetPixel(x, y, (x + y) % 16);
  list.SmallImages.Add(paletted);
  TBitmap alpha = TBitmap::Create(16, 16, 32);
  alpha.Fill(0xCC3333);
  list.SmallImages.Add(alpha);
  for (size_t n = 0; n < list.Items.size(); ++n) {
    TListItem& item = list.Items[n];
    item.Numbered = true;
    item.ImageIndex = static_cast<int>(n % 4) - 1;  // none, blue, paletted, red
    item.Value(TColumnId::DisplayName) = u"マイクロソフト オフィス 個人用 " + IntToStr(static_cast<long long>(n + 1)) + u" 版";
    item.Value(TColumnId::Publisher) = u"株式会社 ジャストシステム";
  }
  std::string pdf = Write(list);
  ReadBackXref(pdf);
  EXPECT_EQ(PageContents(pdf).size(), 4u);
  TToolRun check = RunTool("qpdf --check", pdf, "hundred.pdf");
  EXPECT_EQ(check.Status, 0) << check.Output;
  EXPECT_NE(check.Output.find("No syntax or stream encoding errors"), std::string::npos) << check.Output;
  if (const char* keep = std::getenv("DUZA_KEEP_PDF")) std::ofstream(keep, std::ios::binary) << pdf;
}

namespace {

// Every clipped text of a page: its cell's left and right edge, where its
// baseline starts, and the text.
struct TCellText {
  float Left, Right, Start;
  std::string Text;
};

std::vector<TCellText> CellTexts(const std::string& ops) {
  std::vector<TCellText> cells;
  const std::string tj = "> Tj\nET\nQ\n";
  for (size_t end = ops.find(tj); end != std::string::npos; end = ops.find(tj, end + 1)) {
    size_t clip = ops.rfind("q\n", end);
    std::istringstream path(ops.substr(clip + 2));
    float left, top, right, bottom;
    std::string op;
    path >> left >> top >> op >> left >> bottom >> op >> right;
    size_t td = ops.rfind("BT\n", end) + 3;
    size_t hex = ops.find('<', td) + 1;
    std::u16string text;
    for (size_t i = hex; i + 4 <= end; i += 4)
      text += static_cast<char16_t>(std::stoul(ops.substr(i, 4), nullptr, 16));
    cells.push_back({left, right, std::stof(ops.substr(td)), ToUtf8(text)});
  }
  return cells;
}

// pdftotext's words of a page with their left and right ends.
std::map<std::string, std::vector<std::pair<float, float>>> Words(const std::string& html) {
  std::map<std::string, std::vector<std::pair<float, float>>> words;
  for (size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    auto attribute = [&](const char* name) {
      return std::stof(html.substr(html.find(name, at) + std::strlen(name) + 2));
    };
    size_t text = html.find('>', at) + 1;
    words[html.substr(text, html.find("</word>", text) - text)].push_back({attribute("xMin"), attribute("xMax")});
  }
  return words;
}

}  // namespace

// What a reader sees of the standard landscape page: every text ends inside
// its cell, a right-aligned text at the cell's right edge and a centred one
// in the middle, kana, full-width forms and kanji alike; all to the half
// point that the alignment rounds its offset to.
TEST_F(PdfListReportTest, TextsSitInsideTheirCellsAsAReaderPlacesThem) {
  if (!ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext missing";
  TListStore list = ReportList(2);
  const std::u16string texts[] = {u"ｖｅｒ．１", u"株式会社「サンプル」", u"２０１２／０３／０４", u"１２，３４５ＫＢ",
                                  u"2013/01/02", u"ときどき"};
  for (int c = 1; c < 7; ++c) list.Items[0].Value(*list.Columns[c].Id) = texts[c - 1];
  std::string pdf = Write(list);
  auto words = Words(RunTool("sh -c 'pdftotext -enc UTF-8 -bbox \"$0\" -'", pdf, "cells.pdf").Output);
  ASSERT_FALSE(words.empty());
  int checked = 0;
  for (const TCellText& cell : CellTexts(PageContents(pdf).at(0))) {
    auto found = words.find(cell.Text);
    if (found == words.end() || found->second.size() != 1) continue;  // texts with blanks, repeated ones
    auto [xMin, xMax] = found->second[0];
    SCOPED_TRACE(cell.Text);
    EXPECT_GE(xMin, cell.Left - 0.5f);
    EXPECT_LE(xMax, cell.Right + 0.5f);
    if (cell.Start > cell.Left) {  // right-aligned or centred
      bool right = std::abs(xMax - cell.Right) <= 0.5f;
      bool centred = std::abs((xMin + xMax) - (cell.Left + cell.Right)) <= 1.0f;
      EXPECT_TRUE(right || centred) << xMin << ".." << xMax << " in " << cell.Left << ".." << cell.Right;
    }
    ++checked;
  }
  EXPECT_GE(checked, 20);
}
