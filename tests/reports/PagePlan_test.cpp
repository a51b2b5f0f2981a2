#include "reports/PagePlan.h"

#include <gtest/gtest.h>

// The printed A4 landscape job: margins top 100, left 200, right 2820, row
// height 55 and 34 slots; the standard layout's seven widths.
TEST(PagePlan, LandscapeJobGeometry) {
  TPagePlan p(2970, 2100, 100, 200, 2820, 55, 34, {1040, 300, 400, 200, 200, 320, 160});
  EXPECT_EQ(p.ColumnCount(), 7);
  EXPECT_EQ(p.TableLeft(), 200);
  EXPECT_EQ(p.Line(1), 1240);
  EXPECT_EQ(p.TableRight(), 2820);
  EXPECT_EQ(p.Line(99), 2820) << "clamped to the table";
  EXPECT_EQ(p.SlotTop(TPagePlan::HeadingSlot), 265);
  EXPECT_EQ(p.SlotTop(p.FooterSlot()), 1970);
  EXPECT_EQ(p.SlotBottom(p.FooterSlot()), 2025) << "below the bottom margin";
  EXPECT_EQ(p.DateLeft(), 2220);
  EXPECT_EQ(p.RowsPerPage(), 30);
  EXPECT_EQ(p.PageCount(30), 1);
  EXPECT_EQ(p.PageCount(31), 2);
  EXPECT_TRUE(p.BeginsPage(0));
  EXPECT_FALSE(p.BeginsPage(29));
  EXPECT_TRUE(p.BeginsPage(30));
  EXPECT_EQ(p.RowSlot(29), 33) << "the last row slot before the footer";
  EXPECT_EQ(p.RowSlot(30), 4);
  EXPECT_EQ(p.ShadedSlots().front(), 4);
  EXPECT_EQ(p.ShadedSlots().back(), 32);
  EXPECT_EQ(p.ShadedSlots().size(), 15u);
  EXPECT_EQ(p.NumberCellRight(), 310);
  EXPECT_EQ(p.AfterNumberCell(), 315);
  EXPECT_EQ(p.CellLeft(0), 205);
  EXPECT_EQ(p.CellRight(0), 1235);
}

TEST(PagePlan, StretchedLastColumnAndTooFewSlots) {
  TPagePlan simple(2100, 2970, 100, 200, 1950, 51, 54, {1040, 300, -1});
  EXPECT_EQ(simple.TableRight(), 1950);
  TPagePlan cramped(2970, 2100, 100, 200, 2820, 2000, 0, {100});
  EXPECT_EQ(cramped.RowsPerPage(), 1);
  EXPECT_EQ(cramped.PageCount(3), 3);
  EXPECT_TRUE(cramped.BeginsPage(2));
  EXPECT_EQ(cramped.RowSlot(2), TPagePlan::FirstRowSlot);
  EXPECT_TRUE(cramped.ShadedSlots().empty());
}
