#include "list/ListStore.h"

#include <gtest/gtest.h>

namespace {

TBitmap Picture(uint32_t rgb) {
  TBitmap b = TBitmap::Create(16, 16);
  b.Fill(rgb);
  return b;
}

}  // namespace

// Rows share a picture they have in common; a designed image (added
// without sharing) is never handed to a row, even a blank one.
TEST(ImageList, RowsShareTheirPicturesButNotTheDesignedImages) {
  TImageList images;
  images.Add(Picture(0x000000));  // a toolbar's stand-in, blank
  EXPECT_EQ(images.AddShared(Picture(0x000000)), 1);
  EXPECT_EQ(images.AddShared(Picture(0xFF0000)), 2);
  EXPECT_EQ(images.AddShared(Picture(0x000000)), 1);
  EXPECT_EQ(images.AddShared(Picture(0xFF0000)), 2);
  TBitmap paletted = TBitmap::Create(16, 16, 8);
  paletted.Palette = {0xFF0000};
  EXPECT_EQ(images.AddShared(paletted), 3);  // all zero like the blank one, but another picture
  EXPECT_EQ(images.Count(), 4);

  // After a refresh's truncation the gone pictures are not found again.
  images.Truncate(2);
  EXPECT_EQ(images.AddShared(Picture(0xFF0000)), 2);
  EXPECT_EQ(images.AddShared(Picture(0x000000)), 1);

  // Another list's pictures join: its shared ones shared, the others not.
  TImageList batch;
  batch.AddShared(Picture(0x00FF00));
  batch.Add(Picture(0xFF0000));
  batch.AddShared(Picture(0xFF0000));
  EXPECT_EQ(images.Append(std::move(batch)), (std::vector<int>{3, 4, 2}));
  EXPECT_EQ(images[3], Picture(0x00FF00));
  EXPECT_EQ(images.Count(), 5);
  EXPECT_EQ(batch.Count(), 0);
}
