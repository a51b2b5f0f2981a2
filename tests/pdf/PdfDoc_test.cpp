/*
 * Tests for TPdfDoc that build documents through NewDoc, AddPage, GetFont, AddXObject and the
 * canvas, then check the bytes SaveToStream writes and the object numbers the cross-reference
 * table hands out. The fixture's FakePlatform supplies the clock, so CreationDate and ModDate are
 * values a test sets before it calls. Calls follow the order the document needs: NewDoc first,
 * then AddPage before a save. One test checks the errors thrown when that order is broken.
 * ReadBackXref parses a written file back, to confirm that the xref offsets agree with the bytes.
 */
#include "pdf/PdfDoc.h"

#include <gtest/gtest.h>

#include "pdf/PdfCanvas.h"
#include "pdf/PdfFonts.h"
#include "pdf/PdfOutlines.h"
#include "tests/pdf/PdfReadBack.h"
#include "tests/support/ExpectError.h"
#include "tests/support/FakePlatform.h"

using namespace std::string_literals;

namespace {

// Writes to a fresh memory stream on each call, so every result is a complete file of its own.
std::string Save(TPdfDoc& doc) {
  TMemoryStream out;
  doc.SaveToStream(out);
  return out.Bytes();
}

class PdfDocTest : public testing::Test {
protected:
  // Declared before doc, so the fake platform is built before the document and destroyed after it.
  FakePlatform platform;
  TPdfDoc doc;
};

}  // namespace

// The whole file of a one-page document, byte for byte.
TEST_F(PdfDocTest, OnePageDocumentLayout) {
  // NewDoc takes CreationDate from this clock. The clock then moves one second before the save,
  // which stamps ModDate, giving 153009 and 153010 below.
  platform.Clock = {2012, 3, 4, 15, 30, 9, 0};
  doc.NewDoc();
  doc.AddPage();
  platform.Clock = {2012, 3, 4, 15, 30, 10, 0};
  // The expected bodies of objects 1 to 6: catalog, info, page tree, page, its content stream, and
  // the default font F0 that the content stream selects at size 10.
  std::string objects =
      "1 0 obj\r\n<<\r\n/Type /Catalog\r\n/Pages 3 0 R\r\n>>\r\nendobj\r\n"
      "2 0 obj\r\n<<\r\n/Producer (Quarnet version 0.9)\r\n/CreationDate (D:20120304153009)\r\n"
      "/ModDate (D:20120304153010)\r\n>>\r\nendobj\r\n"
      "3 0 obj\r\n<<\r\n/Type /Pages\r\n/Kids [4 0 R ]\r\n/Count 1\r\n>>\r\nendobj\r\n"
      "4 0 obj\r\n<<\r\n/Type /Page\r\n/Parent 3 0 R\r\n/MediaBox [0 0 596 842 ]\r\n/Resources <<\r\n"
      "/Font <<\r\n/F0 6 0 R\r\n>>\r\n/XObject <<\r\n>>\r\n/ProcSet [/PDF /Text /ImageC ]\r\n>>\r\n"
      "/Contents 5 0 R\r\n>>\r\nendobj\r\n"
      "5 0 obj\r\n<<\r\n/Length 10\r\n/Filter []\r\n>>\r\nstream\r\n/F0 10 Tf\n\nendstream\r\nendobj\r\n"
      "6 0 obj\r\n<<\r\n/Type /Font\r\n/Subtype /Type1\r\n/Encoding /WinAnsiEncoding\r\n/FirstChar 32\r\n"
      "/LastChar 255\r\n/BaseFont /Helvetica\r\n/Name /F0\r\n>>\r\nendobj\r\n";
  std::string pdf = Save(doc);
  // The header "%PDF-1.2 \r\n" is 11 bytes, so each object's offset is 11 plus its position in
  // objects. Entry 0 is the free entry with generation 65535.
  std::string expected = "%PDF-1.2 \r\n" + objects + "xref\r\n0 7\r\n0000000000 65535 f\r\n";
  for (int i = 1; i <= 6; ++i) {
    // For example, object 1 starts at position 0 of objects, so its offset is 11, padded to ten
    // digits as 0000000011.
    std::string offset = std::to_string(11 + objects.find(std::to_string(i) + " 0 obj"));
    expected += std::string(10 - offset.size(), '0') + offset + " 00000 n\r\n";
  }
  // startxref points just past the last object, at 11 + objects.size(), where the xref keyword
  // begins.
  expected += "trailer\r\n<<\r\n/Size 7\r\n/Root 1 0 R\r\n/Info 2 0 R\r\n>>\r\nstartxref\r\n" +
              std::to_string(11 + objects.size()) + "\r\n%%EOF\r\n";
  EXPECT_EQ(pdf, expected);
  // Seven entries read back, with entry 1 at 11, confirm that the table matches the bytes written.
  std::vector<long> offsets = ReadBackXref(pdf);
  ASSERT_EQ(offsets.size(), 7u);
  EXPECT_EQ(offsets[1], 11);
}

namespace {

// A 1 x 1 red image as the image factory makes them.
std::unique_ptr<TPdfImage> RedPixel() {
  // Built with no xref. The image gets its object number only when the document takes it, as
  // object 7 in the image test.
  auto image = std::make_unique<TPdfImage>(nullptr);
  TPdfDictionary& a = image->Attributes();
  a.AddNameItem(u"Type", u"XObject");
  a.AddNameItem(u"Subtype", u"Image");
  a.AddNameItem(u"ColorSpace", u"DeviceRGB");
  a.AddNumberItem(u"Width", 1);
  a.AddNumberItem(u"Height", 1);
  a.AddNumberItem(u"BitsPerComponent", 8);
  // Three bytes, one per RGB component at 8 bits, for the single pixel. The explicit length keeps
  // the zero bytes that a C string would end at.
  image->Stream().Write(std::string("\xFF\x00\x00", 3));
  return image;
}

// Writes the object in its numbered form "N 0 obj ... endobj", unlike WriteToStream, which writes
// only the dictionary.
std::string Written(TPdfObject& object) {
  TMemoryStream out;
  object.WriteValueToStream(out);
  return out.Bytes();
}

}  // namespace

// Before NewDoc, each call throws EPdfInvalidOperation with its own message. After NewDoc, saving
// still fails until a page exists, OutlineRoot fails because outline mode was not set before
// NewDoc, and an unregistered font name is rejected.
TEST_F(PdfDocTest, FailuresBeforeThereIsADocumentOrAPage) {
  ExpectError<EPdfInvalidOperation>([&] { Save(doc); }, u"SaveToStream --there is no document to save.");
  ExpectError<EPdfInvalidOperation>([&] { doc.AddPage(); }, u"AddPage --current pages null.");
  ExpectError<EPdfInvalidOperation>([&] { doc.Canvas(); }, u"GetCanvas --Document is null");
  ExpectError<EPdfInvalidOperation>([&] { doc.Info(); }, u"GetInfo --this method can not use this state..");
  ExpectError<EPdfInvalidOperation>([&] { doc.Root(); }, u"GetRoot --this method can not use this state..");
  ExpectError<EPdfInvalidOperation>([&] { doc.OutlineRoot(); }, u"GetOutlineRoot --document is null..");
  ExpectError<EPdfInvalidOperation>([&] { doc.GetFont(u"Arial"); }, u"GetFont --document is null.");
  EXPECT_FALSE(doc.HasDoc());
  doc.NewDoc();
  EXPECT_TRUE(doc.HasDoc());
  ExpectError<EPdfInvalidOperation>([&] { Save(doc); }, u"GetPage --the Page is nil");
  ExpectError<EPdfInvalidOperation>([&] { doc.OutlineRoot(); }, u"GetOutlineRoot --not use outline mode..");
  ExpectError<Exception>([&] { doc.GetFont(u"Helvetica"); }, u"CreateFont --InvalidFontName:Helvetica");
  // The four items are free entry 0 plus catalog, info and page tree as objects 1 to 3.
  EXPECT_EQ(doc.Xref().ItemCount(), 4);  // the failures added nothing
}

TEST_F(PdfDocTest, TwoPagesShareTheirFonts) {
  // Sizes set before NewDoc apply to the pages added later, here a landscape MediaBox of 842 by
  // 595.
  doc.SetDefaultPageWidth(842);
  doc.SetDefaultPageHeight(595);
  doc.NewDoc();
  doc.AddPage();
  doc.Canvas().SetFont(u"Times-Roman", 9);
  doc.AddPage();
  doc.Canvas().SetFont(u"Times-Roman", 9);
  // Times-Roman is created once, as object 7 named F1, and both pages' Font resources refer to the
  // same objects 6 and 7.
  EXPECT_EQ(doc.GetFont(u"Times-Roman"), doc.GetFont(u"Times-Roman"));
  EXPECT_EQ(doc.Xref().ItemCount(), 10);  // 4, 5 page one; 6, 7 fonts; 8, 9 page two
  TPdfDictionary& pages = doc.Root().Pages();
  EXPECT_EQ(Written(pages), "3 0 obj\r\n<<\r\n/Type /Pages\r\n/Kids [4 0 R 8 0 R ]\r\n/Count 2\r\n>>\r\nendobj\r\n");
  auto* second = dynamic_cast<TPdfDictionary*>(doc.Xref().GetObject(8));
  ASSERT_NE(second, nullptr);
  // The canvas points at the page added last, object 8.
  EXPECT_EQ(&doc.Canvas().Page(), second);
  TMemoryStream fonts;
  second->PdfDictionaryByName(u"Resources")->PdfDictionaryByName(u"Font")->WriteToStream(fonts);
  EXPECT_EQ(fonts.Bytes(), "<<\r\n/F0 6 0 R\r\n/F1 7 0 R\r\n>>");
  // Each page's content stream starts by selecting F0 at 10 before any user call, and SetFont then
  // appends F1 at 9.
  EXPECT_EQ(doc.Canvas().Contents()->Stream().Bytes(), "/F0 10 Tf\n/F1 9 Tf\n");
  EXPECT_NE(Written(*second).find("/MediaBox [0 0 842 595 ]"), std::string::npos);
  std::string pdf = Save(doc);
  EXPECT_EQ(ReadBackXref(pdf).size(), 10u);
}

TEST_F(PdfDocTest, FontsAreNamedInTheOrderOfFirstUse) {
  doc.NewDoc();
  // With no page yet, the xref holds only 0 to 3, so the first font asked for becomes object 4 and
  // F0, and the second becomes object 5 and F1.
  TPdfFont* courier = doc.GetFont(u"FixedWidth");
  TPdfFont* times = doc.GetFont(u"Times-Bold");
  EXPECT_EQ(doc.GetFont(u"FixedWidth"), courier);
  EXPECT_EQ(courier->Data()->PdfNameByName(u"Name")->Value(), u"F0");
  EXPECT_EQ(times->Data()->PdfNameByName(u"Name")->Value(), u"F1");
  EXPECT_EQ(courier->Data()->ObjectNumber(), 4);
  EXPECT_EQ(times->Data()->ObjectNumber(), 5);
}

TEST_F(PdfDocTest, ImagesAreNumberedAndNamed) {
  doc.NewDoc();
  doc.AddPage();
  TPdfStream* image = doc.AddXObject(u"bmp0", RedPixel());
  // The page takes 4 and 5 and the default font 6, so the image comes next as 7.
  EXPECT_EQ(image->ObjectNumber(), 7);
  EXPECT_EQ(doc.GetXObject(u"bmp0"), image);
  EXPECT_EQ(doc.GetXObject(u"bmp1"), nullptr);
  // Length and Filter come first, then the image's own attributes, then the appended Name. A
  // newline follows the data before endstream.
  EXPECT_EQ(Written(*image),
            "7 0 obj\r\n<<\r\n/Length 3\r\n/Filter []\r\n/Type /XObject\r\n/Subtype /Image\r\n/ColorSpace /DeviceRGB\r\n"
            "/Width 1\r\n/Height 1\r\n/BitsPerComponent 8\r\n/Name /bmp0\r\n>>\r\nstream\r\n\xFF\x00\x00\nendstream\r\n"
            "endobj\r\n"s);
  // A second image under an existing name is refused. So is anything that is not an image XObject,
  // whether a plain dictionary or an image stream whose Subtype was changed to Form.
  ExpectError<Exception>([&] { doc.AddXObject(u"bmp0", RedPixel()); },
                         u"AddImage --the image named bmp0 is already exists..");
  ExpectError<Exception>([&] { doc.AddXObject(u"x", TPdfDictionary::CreateDictionary(nullptr)); },
                         u"AddImage --the image is not valid TPdfImage..");
  auto form = RedPixel();
  form->Attributes().AddNameItem(u"Subtype", u"Form");
  ExpectError<Exception>([&] { doc.AddXObject(u"x", std::move(form)); }, u"AddImage --the image is not valid TPdfImage..");
  // Eight items: 0 to 6 plus the one accepted image.
  EXPECT_EQ(doc.Xref().ItemCount(), 8);  // refused images were not numbered
}

// Pixel data are binary: a comment line of bytes above 127 right after the
// header tells file transfers so. A file without image data has none.
TEST_F(PdfDocTest, ImageDataMarksTheFileBinary) {
  doc.NewDoc();
  doc.AddPage();
  // With no image data, the first object starts at 11, right after the header.
  EXPECT_EQ(ReadBackXref(Save(doc)).at(1), 11);
  auto empty = RedPixel();
  // An image whose stream is empty does not add the binary marker line.
  empty->Stream().Clear();
  doc.AddXObject(u"empty", std::move(empty));
  EXPECT_EQ(ReadBackXref(Save(doc)).at(1), 11) << "an image without pixels";
  doc.AddXObject(u"bmp0", RedPixel());
  std::string pdf = Save(doc);
  // With pixel data, a 7-byte line follows the header: "%", four high bytes and CRLF. This moves
  // the first object from 11 to 18.
  EXPECT_EQ(pdf.substr(0, 18), "%PDF-1.2 \r\n%\xE2\xE3\xCF\xD3\r\n");
  EXPECT_EQ(ReadBackXref(pdf).at(1), 18);
}

TEST_F(PdfDocTest, RegisterXObjectChecksWhatItIsGiven) {
  doc.NewDoc();
  // RegisterXObject throws EPdfInvalidValue on a null pointer, on a stream that is not an XObject
  // and on a name already used.
  ExpectError<EPdfInvalidValue>([&] { doc.RegisterXObject(static_cast<TPdfObject*>(nullptr), u"a"); },
                                u"RegisterXObject --AObject is null");
  ExpectError<EPdfInvalidValue>([&] { doc.RegisterXObject(TPdfStream::CreateStream(nullptr), u"a"); },
                                u"RegisterXObject --not XObject");
  doc.RegisterXObject(RedPixel(), u"a");
  ExpectError<EPdfInvalidValue>([&] { doc.RegisterXObject(RedPixel(), u"a"); }, u"RegisterXObject --dupulicate name: a");
  // An object with a Name of its own is numbered but not listed.
  auto named = RedPixel();
  named->Attributes().AddNameItem(u"Name", u"own");
  doc.RegisterXObject(std::move(named), u"b");
  EXPECT_EQ(doc.GetXObject(u"b"), nullptr);
  // Six items: 0 to 3 plus images a and b. b is numbered even though GetXObject cannot find it.
  EXPECT_EQ(doc.Xref().ItemCount(), 6);
}

TEST_F(PdfDocTest, XrefRefusesNumberedObjects) {
  // A fresh xref holds only free entry 0. AddObject refuses an object that already has a number
  // and throws before adding anything.
  TPdfXref xref;
  auto number = TPdfNumber::CreateNumber(1);
  number->SetObjectNumber(3);
  ExpectError<EPdfInvalidOperation>([&] { xref.AddObject(std::move(number)); }, u"AddObject --wrong object type.");
  EXPECT_EQ(xref.ItemCount(), 1);
  // The free entry is written as offset 0, generation 65535 and flag f. GetObject gives null both
  // for entry 0 and for numbers past the end.
  EXPECT_EQ(xref.GetItem(0)->AsString(), "0000000000 65535 f");
  EXPECT_EQ(xref.GetObject(0), nullptr);
  EXPECT_EQ(xref.GetObject(5), nullptr);
}

// Saving again rewrites from the start, with a new ModDate, and cuts off
// what a longer earlier save left behind.
TEST_F(PdfDocTest, SavingAgainRewritesTheWholeStream) {
  doc.NewDoc();
  doc.Info().SetTitle(u"A rather long title for the first save");
  doc.AddPage();
  TMemoryStream out;
  doc.SaveToStream(out);
  size_t first = out.Bytes().size();
  doc.Info().SetTitle(u"Short");
  platform.Clock.Second = 30;
  // Saving into the same stream starts again at position 0 and truncates, so the shorter title
  // yields a shorter result with nothing left over from the first save.
  doc.SaveToStream(out);
  EXPECT_LT(out.Bytes().size(), first);
  EXPECT_EQ(ReadBackXref(out.Bytes()).size(), 7u);
  EXPECT_EQ(doc.Info().ModDate(), platform.Clock);
  std::string info = Written(*doc.Info().Data());
  // The title, set before any save, is written ahead of the ModDate that the saves added.
  EXPECT_LT(info.find("/Title (Short)"), info.find("/ModDate"));
}

TEST_F(PdfDocTest, InformationTextsAndDates) {
  platform.Clock = {2026, 1, 2, 3, 4, 5, 0};
  doc.NewDoc();
  TPdfInfo& info = doc.Info();
  // Text outside the single-byte range is written as a hex string: FEFF followed by UTF-16BE
  // units. ASCII text such as the author stays a literal string.
  info.SetTitle(u"インストール一覧");
  info.SetAuthor(u"duza.exe");
  info.SetSubject(u"s");
  info.SetKeywords(u"k");
  info.SetCreator(u"c");
  EXPECT_EQ(info.Title(), u"インストール一覧");
  EXPECT_EQ(info.CreationDate(), platform.Clock);
  // ModDate stays empty until the first save.
  EXPECT_EQ(info.ModDate(), TDateTime{});
  std::string written = Written(*info.Data());
  EXPECT_NE(written.find("/Title <FEFF30A430F330B930C830FC30EB4E0089A7>\r\n/Author (duza.exe)\r\n"), std::string::npos);
}

TEST_F(PdfDocTest, FreeDocStartsOver) {
  doc.NewDoc();
  doc.AddPage();
  doc.GetFont(u"Arial-Bold");
  // FreeDoc drops the document with its pages and fonts. A later NewDoc numbers from 4 again and
  // restarts font names at F0.
  doc.FreeDoc();
  EXPECT_FALSE(doc.HasDoc());
  ExpectError<EPdfInvalidOperation>([&] { doc.Canvas(); }, u"GetCanvas --Document is null");
  doc.NewDoc();
  EXPECT_FALSE(doc.Canvas().HasPage());
  doc.AddPage();
  // Seven items: 0 to 3, page 4, contents 5 and default font 6.
  EXPECT_EQ(doc.Xref().ItemCount(), 7);
  EXPECT_EQ(doc.GetFont(u"Arial")->Data()->PdfNameByName(u"Name")->Value(), u"F0");
}

TEST_F(PdfDocTest, VirtualModeMeasuresWithoutWriting) {
  // Virtual mode gives the canvas a page and content stream without NewDoc. SetFont and
  // WriteString add nothing there, so measuring writes no output.
  doc.SetVirtualMode();
  doc.Canvas().SetFont(u"Times-Roman", 12);
  doc.Canvas().WriteString("q\n");
  EXPECT_EQ(doc.Canvas().Contents()->Stream().Bytes(), "/F0 10 Tf\n");
  // After NewDoc and AddPage, writes reach the page's stream again.
  doc.NewDoc();
  doc.AddPage();
  doc.Canvas().WriteString("q\n");
  EXPECT_EQ(doc.Canvas().Contents()->Stream().Bytes(), "/F0 10 Tf\nq\n");
}

// What a viewer makes of a document that uses every part of the model.
TEST_F(PdfDocTest, SavedFilePassesQpdfAndPoppler) {
  // Runs only when both external checkers can be used.
  if (!ToolAvailable("qpdf") || !ToolAvailable("pdfinfo")) GTEST_SKIP() << "qpdf or pdfinfo missing";
  // Outline mode has to be on before NewDoc, or OutlineRoot throws.
  doc.SetUseOutlines(true);
  doc.NewDoc();
  doc.Info().SetTitle(u"インストール一覧 (x86)");
  doc.Info().SetAuthor(u"Café ±×.exe");
  doc.AddPage();
  TPdfStream* image = doc.AddXObject(u"bmp0", RedPixel());
  TPdfDictionary& page = doc.Canvas().Page();
  // AddXObject only registers the image. The page's XObject resources need this entry for "/bmp0
  // Do" in the content stream to resolve.
  page.PdfDictionaryByName(u"Resources")->PdfDictionaryByName(u"XObject")->AddItem(u"bmp0", *image);
  doc.Canvas().SetFont(u"Times-Roman", 12);
  // The parentheses inside the literal string are escaped with backslashes, and the cm matrix
  // draws the image 16 by 16 points.
  doc.Canvas().WriteString("BT\n72 700 Td\n(Hello \\(1\\)) Tj\nET\nq\n16 0 0 16 72 600 cm\n/bmp0 Do\nQ\n");
  doc.OutlineRoot().AddChild()->SetTitle(u"最初");
  doc.OutlineRoot().First()->SetDest(doc.CreateDestination());
  doc.CreateAnnotation(asTextNotes, MakePdfRect(72, 500, 100, 480));
  doc.AddPage();
  doc.Canvas().WriteString("0 0 1 rg\n72 72 100 50 re\nf\n");
  std::string pdf = Save(doc);
  TToolRun check = RunTool("qpdf --check", pdf, "check.pdf");
  EXPECT_EQ(check.Status, 0) << check.Output;
  EXPECT_NE(check.Output.find("No syntax or stream encoding errors"), std::string::npos) << check.Output;
  TToolRun info = RunTool("pdfinfo", pdf, "info.pdf");
  EXPECT_EQ(info.Status, 0) << info.Output;
  // pdfinfo pads each label with spaces to a fixed column, so the expected lines carry that
  // padding.
  EXPECT_NE(info.Output.find("Pages:           2"), std::string::npos) << info.Output;
  EXPECT_NE(info.Output.find("Title:           インストール一覧 (x86)"), std::string::npos) << info.Output;
  EXPECT_NE(info.Output.find("Author:          Café ±×.exe"), std::string::npos) << info.Output;
  EXPECT_NE(info.Output.find("Producer:        Quarnet version 0.9"), std::string::npos) << info.Output;
  EXPECT_NE(info.Output.find("PDF version:     1.2"), std::string::npos) << info.Output;
}
