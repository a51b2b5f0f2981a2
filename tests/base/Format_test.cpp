#include "base/Format.h"

#include <gtest/gtest.h>

#include "base/Text.h"
#include "tests/support/FakePlatform.h"

TEST(Format, ThousandsUseTheUserSeparator) {
  FakePlatform p;
  EXPECT_EQ(FormatThousands(0LL), u"0");
  EXPECT_EQ(FormatThousands(999LL), u"999");
  EXPECT_EQ(FormatThousands(1234LL), u"1,234");
  EXPECT_EQ(FormatThousands(5000000000ULL), u"5,000,000,000");
  EXPECT_EQ(FormatThousands(-1234567LL), u"-1,234,567");
  p.Format.ThousandSeparator = u'.';
  EXPECT_EQ(FormatThousands(1234567LL), u"1.234.567");
}

TEST(Format, TwoDecimalsRoundHalfAwayFromZero) {
  FakePlatform p;
  EXPECT_EQ(FormatThousands2(12.344), u"12.34");
  EXPECT_EQ(FormatThousands2(12.345), u"12.35");
  EXPECT_EQ(FormatThousands2(99.999999), u"100.00");
  EXPECT_EQ(FormatThousands2(1234.5), u"1,234.50");
  p.Format.ThousandSeparator = u'.';
  p.Format.DecimalSeparator = u',';
  EXPECT_EQ(FormatThousands2(1234.5), u"1.234,50");
}

TEST(Format, DateTimeWithUserSeparators) {
  FakePlatform p;
  EXPECT_EQ(FormatDateTime({2009, 3, 4, 5, 6, 7, 0}), u"2009/03/04 05:06:07");
  p.Format.DateSeparator = u'-';
  p.Format.TimeSeparator = u'.';
  EXPECT_EQ(FormatDateTime({2026, 12, 31, 23, 59, 58, 0}), u"2026-12-31 23.59.58");
}

TEST(Format, TextToNumberTakesTheLeadingNumber) {
  struct Case {
    const char16_t* text;
    double value;
  } cases[] = {
      {u"1,234.56MB", 1234.56}, {u"12.34MB", 12.34}, {u"6.1", 6.1},   {u" 12", 0},      {u"", 0},
      {u"-3.5", -3.5},          {u"+7", 7},          {u"-", 0},      {u".", 0},        {u"1.2.3", 1.2},
      {u"5-3", 5},              {u"abc", 0},         {u"1,234", 1234}, {u"-.5", -0.5}, {u"10.00MB", 10},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TextToNumber(c.text), c.value) << ToUtf8(c.text);
}
