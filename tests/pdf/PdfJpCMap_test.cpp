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
    EXPECT_EQ(blocks[i].StartCID + static_cast<int32_t>(blocks[i].Widths.size()) - 1, expected[i].last);
  }
  EXPECT_EQ(blocks[0].Widths.front(), 305);
  EXPECT_EQ(blocks[0].Widths[0x41 - 0x20], 633);  // "A"
  EXPECT_EQ(blocks[0].Widths.back(), 414);
  EXPECT_EQ(blocks[1].Widths.back(), 230);
  EXPECT_EQ(blocks[9].Widths.back(), 777);
}

TEST(PdfJpCMap, CodesMapToCIDs) {
  struct Case {
    char16_t code;
    int32_t proportional, fixed;
  } cases[] = {
      {u' ', 1, 231},      {u'A', 34, 264},     {u'}', 94, 324},     {u'~', 0, 631},
      {0xA0, 326, 326},    {0xDF, 389, 389},    {0x1F, 0, 0},        {0x8140, 633, 0},
      {0x8396, 1010, 0},   {0x8397, 0, 0},      {u'あ', 0, 0},       {u'ｱ', 0, 0},
  };
  for (const Case& c : cases) {
    std::u16string text(1, c.code);
    EXPECT_EQ(ProportionalCharToCID(text, 1), c.proportional) << int(c.code);
    EXPECT_EQ(FixedCharToCID(text, 1), c.fixed) << int(c.code);
  }
  EXPECT_EQ(ProportionalCharToCID(u"xA", 2), 34);
  EXPECT_EQ(ProportionalCharToCID(u"A", 2), 0);
}
