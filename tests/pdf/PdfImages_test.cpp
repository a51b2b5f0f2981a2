#include "pdf/PdfImages.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(palette.size(), 2 + 256 * 7u) << bits;
  }
}

TEST(PdfImageData, EmptyPicturesGiveNoData) {
  EXPECT_TRUE(ImagePixelRows(ImageWorkingBitmap(TBitmap::Create(0, 16))).empty());
  EXPECT_TRUE(ImagePixelRows(ImageWorkingBitmap(TBitmap::Create(16, 0, 8))).empty());
}

TEST(PdfImageData, RefusesWhatItCannotRead) {
  TBitmap odd = TBitmap::Create(2, 2, 16);
  EXPECT_THROW(ImageWorkingBitmap(odd), EPdfInvalidImageFormat);
  TBitmap shortData = TBitmap::Create(4, 4);
  shortData.Pixels.resize(10);
  EXPECT_THROW(ImageWorkingBitmap(shortData), EPdfInvalidImageFormat);
  TBitmap noPalette = TBitmap::Create(2, 2, 8);
  noPalette.Palette.clear();
  EXPECT_THROW(IndexedPaletteText(noPalette), EPdfInvalidImageFormat);
  EXPECT_THROW(IndexedPaletteText(TBitmap::Create(2, 2)), EPdfInvalidImageFormat);
}
