/*
 * Checks the Japanese tables built into the code. ProportionalWidthBlocks gives ten blocks, each
 * with a start CID and the widths of the CIDs that follow it. ProportionalCharToCID and
 * FixedCharToCID map a UTF-16 code to the CID of the proportional or fixed encoding, and return 0
 * where the W arrays give no width.
 */
#include "pdf/PdfJpCMap.h"

#include <gtest/gtest.h>

TEST(PdfJpCMap, ProportionalBlocksCoverTheirRanges) {
  struct Range {
    int32_t first, last;
  } expected[] = {{1, 95},    {326, 389}, {633, 695}, {771, 778}, {780, 789},
                  {790, 815}, {816, 841}, {842, 924}, {925, 987}, {988, 1010}};
  auto blocks = ProportionalWidthBlocks();
  ASSERT_EQ(blocks.size(), std::size(expected));
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(blocks[i].StartCID, expected[i].first);
    // A block covers StartCID through StartCID + Widths.size() − 1; for example, block 0 covers 1
    // + 95 − 1 = 95.
    EXPECT_EQ(blocks[i].StartCID + static_cast<int32_t>(blocks[i].Widths.size()) - 1, expected[i].last);
  }
  EXPECT_EQ(blocks[0].Widths.front(), 305);
  // Index 0 is CID 1, the space 0x20, so "A" is at index 0x41 − 0x20 = 33, which is CID 34 as in
  // the cases below.
  EXPECT_EQ(blocks[0].Widths[0x41 - 0x20], 633);  // "A"
  EXPECT_EQ(blocks[0].Widths.back(), 414);
  EXPECT_EQ(blocks[1].Widths.back(), 230);
  EXPECT_EQ(blocks[9].Widths.back(), 777);
}

// The CIDs of Adobe's UniJIS-UCS2-H and UniJIS-UCS2-HW-H, for the codes
// whose CIDs the fonts' W arrays cover; 0 for any other code.
TEST(PdfJpCMap, CodesMapToCIDs) {
  struct Case {
    char16_t code;
    int32_t proportional, fixed;
  } cases[] = {
      {u' ', 1, 231},     {u'A', 34, 264},    {u'}', 94, 324},    {u'~', 95, 325},
      {u'\\', 0, 0},     {0xA5, 61, 291},    {0x00, 0, 0},       {0x1F, 0, 0},
      {0xA9, 0, 152},     {0xFF71, 343, 343}, {u'あ', 843, 0},    {0xFF21, 790, 0},
      {0x3000, 633, 0},   {0x8140, 0, 0},     {0x8396, 0, 0},     {0xFFFF, 0, 0},
  };
  for (const Case& c : cases) {
    // The backslash maps to 0 in both tables while 0xA5 has its own CID. Codes at or above 0x8140
    // give 0 here.
    EXPECT_EQ(ProportionalCharToCID(c.code), c.proportional) << int(c.code);
    EXPECT_EQ(FixedCharToCID(c.code), c.fixed) << int(c.code);
  }
}
