#include "list/ApplicationRecord.h"

#include <gtest/gtest.h>

#include "tests/support/FakePlatform.h"

TEST(SizeForms, BytesMegabytesAndUses) {
  FakePlatform p;
  struct Case {
    uint64_t bytes;
    const char16_t* size;
    const char16_t* mb;
  } cases[] = {
      {0, u"0", u""},
      {1, u"1", u"0.00MB"},
      {12939428, u"12,939,428", u"12.34MB"},
      {104857599, u"104,857,599", u"100.00MB"},
      {104857600, u"104,857,600", u"100.00MB"},
      {157286399, u"157,286,399", u"149.00MB"},
      {1293942784, u"1,293,942,784", u"1,234.00MB"},
      {4294967295ULL, u"4,294,967,295", u"4,095.00MB"},
      {4294967296ULL, u"4,294,967,296", u""},
      {5000000000ULL, u"5,000,000,000", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatSize(c.bytes), c.size) << c.bytes;
    EXPECT_EQ(FormatSizeMB(c.bytes), c.mb) << c.bytes;
  }
  EXPECT_EQ(FormatTimesUsed(-1), u"");
  EXPECT_EQ(FormatTimesUsed(0), u"0");
  EXPECT_EQ(FormatTimesUsed(1234), u"1,234");
}

TEST(SizeForms, MegabytesFollowTheDecimalSeparatorOnlyBelowHundred) {
  FakePlatform p;
  p.Format.ThousandSeparator = u'.';
  p.Format.DecimalSeparator = u',';
  EXPECT_EQ(FormatSizeMB(12939428), u"12,34MB");
  EXPECT_EQ(FormatSizeMB(1293942784), u"1.234.00MB");
}

TEST(ListingFilter, HidesUpdatesUnlessShown) {
  TApplicationRecord plain, notInstalled, child;
  notInstalled.PlainApplication = false;
  child.ParentKeyName = u"Office14.PROPLUS";
  EXPECT_TRUE(PassesListingFilter(plain, false));
  EXPECT_FALSE(PassesListingFilter(notInstalled, false));
  EXPECT_FALSE(PassesListingFilter(child, false));
  EXPECT_TRUE(PassesListingFilter(notInstalled, true));
  EXPECT_TRUE(PassesListingFilter(child, true));
}

