/*
 * Checks how bitmaps become PDF image data. ImageWorkingBitmap turns a bitmap into a 24-bit RGB or
 * 8-bit indexed working copy. ImagePixelRows flattens that copy into bytes, and IndexedPaletteText
 * writes its palette as hex text. CreatePdfImage puts the results into an image XObject stream.
 * The tests compare exact serialized bytes and the exception type raised for unreadable input, and
 * they show that the factory picks its image class by name.
 */
#include "pdf/PdfImages.h"

#include <gtest/gtest.h>

#include "pdf/PdfCanvas.h"
#include "tests/support/FakePlatform.h"

namespace {

// Gives the full indirect form "N 0 obj ... endobj", so expectations can include the object number
// (see the head at 81).
std::string Written(TPdfObject& object) {
  TMemoryStream out;
  object.WriteValueToStream(out);
  return out.Bytes();
}

// Gives only the value, with no object header, so the result does not depend on which number the
// object gets.
std::string DirectForm(TPdfObject& object) {
  TMemoryStream out;
  object.WriteDirect(out);
  return out.Bytes();
}

}  // namespace

// A 32-bit pixel loses its fourth byte. 0x112233 is written as the bytes 11 22 33, and rows run
// top to bottom, so the 2x2 bitmap gives 4 × 3 = 12 bytes with (1,1) last.
TEST(PdfImageData, TrueColourBecomesRgbRows) {
  for (int bits : {24, 32}) {
    TBitmap b = TBitmap::Create(2, 2, bits);
    b.SetPixel(0, 0, 0x112233);
    b.SetPixel(1, 1, 0xAABBCC);
    TBitmap w = ImageWorkingBitmap(b);
    EXPECT_EQ(w.BitsPerPixel, 24);
    EXPECT_EQ(ImagePixelRows(w), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0, 0, 0,  //
                                                       0, 0, 0, 0xAA, 0xBB, 0xCC}));
  }
}

// Each palette depth is unpacked to one byte per pixel. In the 3x2 bitmap, index 1 sits at (1,0)
// and (2,1), giving 0 1 0 / 0 0 1.
TEST(PdfImageData, PaletteDepthsBecomeOneIndexPerPixel) {
  for (int bits : {1, 4, 8}) {
    TBitmap b = TBitmap::Create(3, 2, bits);
    b.Palette[1] = 0xFF0000;
    b.SetPixel(1, 0, 1);
    b.SetPixel(2, 1, 1);
    TBitmap w = ImageWorkingBitmap(b);
    EXPECT_EQ(w.BitsPerPixel, 8);
    EXPECT_EQ(ImagePixelRows(w), (std::vector<uint8_t>{0, 1, 0, 0, 0, 1})) << bits;
    std::string palette = IndexedPaletteText(w);
    EXPECT_EQ(palette.substr(0, 15), "<000000 FF0000 ");
    // The palette text is always 256 entries, even at 1 bit: "<", then 256 × ("RRGGBB" plus a
    // space) = 1792, then ">", for 1794 characters.
    EXPECT_EQ(palette.size(), 2 + 256 * 7u) << bits;
  }
}

TEST(PdfImageData, EmptyPicturesGiveNoData) {
  // A zero width or a zero height gives no bytes at all, whatever the depth.
  EXPECT_TRUE(ImagePixelRows(ImageWorkingBitmap(TBitmap::Create(0, 16))).empty());
  EXPECT_TRUE(ImagePixelRows(ImageWorkingBitmap(TBitmap::Create(16, 0, 8))).empty());
}

TEST(PdfImageData, RefusesWhatItCannotRead) {
  // A 16-bit depth is refused.
  TBitmap odd = TBitmap::Create(2, 2, 16);
  EXPECT_THROW(ImageWorkingBitmap(odd), EPdfInvalidImageFormat);
  TBitmap shortData = TBitmap::Create(4, 4);
  // Pixel data shorter than the size needs is refused rather than read past its end.
  shortData.Pixels.resize(10);
  EXPECT_THROW(ImageWorkingBitmap(shortData), EPdfInvalidImageFormat);
  TBitmap noPalette = TBitmap::Create(2, 2, 8);
  noPalette.Palette.clear();
  EXPECT_THROW(IndexedPaletteText(noPalette), EPdfInvalidImageFormat);
  // A bitmap without palette entries has no indexed text, whether the palette was cleared or the
  // bitmap was made without one.
  EXPECT_THROW(IndexedPaletteText(TBitmap::Create(2, 2)), EPdfInvalidImageFormat);
}

// The page and the font come first, so the image is numbered after their objects and gets number
// 10.
TEST(PdfBitmapImage, IconBecomesAnRgbImageObject) {
  FakePlatform platform;
  TPdfDoc doc;
  doc.SetDefaultPageWidth(842);
  doc.SetDefaultPageHeight(595);
  doc.NewDoc();
  doc.AddPage();
  doc.GetFont(u"PGothic");
  TBitmap icon = TBitmap::Create(16, 16, 32);
  icon.Fill(0x102030);
  icon.SetPixel(15, 15, 0xFFFFFF);
  TPdfStream* image = doc.AddXObject(u"bmp0", CreatePdfImage(icon, u"Pdf-Bitmap"));
  // Length 768 is 16 × 16 × 3 bytes. "/Filter []" means the stream is written uncompressed, which
  // lets the test read the pixels straight back.
  std::string head =
      "10 0 obj\r\n<<\r\n/Length 768\r\n/Filter []\r\n/Type /XObject\r\n/Subtype /Image\r\n"
      "/ColorSpace /DeviceRGB\r\n/Width 16\r\n/Height 16\r\n/BitsPerComponent 8\r\n/Name /bmp0\r\n>>\r\nstream\r\n";
  // The tail starts with the last pixel (15,15), white, followed by the "\n" that precedes
  // endstream.
  std::string tail = "\xFF\xFF\xFF\nendstream\r\nendobj\r\n";
  std::string written = Written(*image);
  EXPECT_EQ(written.substr(0, head.size()), head);
  EXPECT_EQ(written.substr(head.size(), 6), "\x10\x20\x30\x10\x20\x30");  // alpha dropped
  // The 3 bytes subtracted are the white pixel, which is counted both in the 768 and in the tail.
  EXPECT_EQ(written.size(), head.size() + 768 + tail.size() - 3);
  EXPECT_EQ(written.substr(written.size() - tail.size()), tail);
  // The same icon on the next row is another object.
  doc.AddXObject(u"bmp1", CreatePdfImage(icon, u"Pdf-Bitmap"));
  // A second add of the same bitmap creates a new object, number 11, rather than reusing number
  // 10.
  EXPECT_EQ(doc.GetXObject(u"bmp1")->ObjectNumber(), 11);
}

// Every palette depth gets [/Indexed /DeviceRGB 255 <...>] with hival 255 and all 256 entries.
// Entries past the palette's two colours appear as 000000.
TEST(PdfBitmapImage, PaletteImagesGetAFullIndexedColourSpace) {
  for (int bits : {1, 4, 8}) {
    TBitmap b = TBitmap::Create(2, 1, bits);
    b.Palette[0] = 0x000000;
    b.Palette[1] = 0x800000;
    b.SetPixel(1, 0, 1);
    auto image = CreatePdfImage(b, u"Pdf-Bitmap");
    std::string dict = DirectForm(image->Attributes());
    std::string space = "/ColorSpace [/Indexed /DeviceRGB 255 <000000 800000 000000 ";
    EXPECT_NE(dict.find(space), std::string::npos) << bits;
    EXPECT_NE(dict.find("000000 > ]\r\n/Width 2\r\n/Height 1\r\n/BitsPerComponent 8\r\n"), std::string::npos);
    // One index byte per pixel: pixel 0 is index 0 and pixel 1 is index 1.
    EXPECT_EQ(image->Stream().Bytes(), std::string("\x00\x01", 2));
    // Item 3 of the colour space array is the palette as a binary object, holding the same 1794
    // characters as IndexedPaletteText.
    auto* binary = dynamic_cast<TPdfBinary*>(image->Attributes().PdfArrayByName(u"ColorSpace")->Items(3));
    ASSERT_NE(binary, nullptr);
    EXPECT_EQ(binary->Stream().Bytes().size(), 2 + 256 * 7u);
  }
}

TEST(PdfBitmapImage, EmptyBitmapsGiveEmptyImages) {
  // The empty RGB image has no ColorSpace entry and Length 0, but its stream is still followed by
  // "\n" before endstream.
  auto rgb = CreatePdfImage(TBitmap::Create(0, 0), u"Pdf-Bitmap");
  EXPECT_EQ(DirectForm(*rgb),
            "<<\r\n/Length 0\r\n/Filter []\r\n/Type /XObject\r\n/Subtype /Image\r\n/Width 0\r\n/Height 0\r\n"
            "/BitsPerComponent 8\r\n>>\r\nstream\r\n\nendstream");
  // The empty indexed image still carries its colour space, even though its stream is empty.
  auto indexed = CreatePdfImage(TBitmap::Create(0, 16, 8), u"Pdf-Bitmap");
  EXPECT_EQ(indexed->Stream().Size(), 0);
  EXPECT_NE(indexed->Attributes().ValueByName(u"ColorSpace"), nullptr);
}

TEST(PdfBitmapImage, FactoryByName) {
  try {
    // An unknown class name raises Exception with the name in its message. The base creator
    // returns null, and a "Pdf-Bitmap" with 16 bits raises the same format error as
    // ImageWorkingBitmap.
    CreatePdfImage(TBitmap::Create(1, 1), u"Pdf-Jpeg");
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"AddImage --InvalidImageClassName:Pdf-Jpeg");
  }
  EXPECT_EQ(TPdfImageCreator().CreateImage(TBitmap::Create(1, 1)), nullptr);
  EXPECT_THROW(CreatePdfImage(TBitmap::Create(2, 2, 16), u"Pdf-Bitmap"), EPdfInvalidImageFormat);
}
