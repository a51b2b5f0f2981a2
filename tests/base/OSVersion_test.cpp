#include "base/OSVersion.h"

#include <gtest/gtest.h>

#include "tests/support/FakePlatform.h"

TEST(OSVersion, VersionTextIsReadWithAPointInEveryLocale) {
  FakePlatform p;
  p.Format.DecimalSeparator = u',';
  p.Format.ThousandSeparator = u'.';
  p.Major = 6;
  p.Minor = 1;
  EXPECT_EQ(GetOSVersionText(), u"6.1");
  EXPECT_DOUBLE_EQ(OSVersionNumber(), 6.1);
  p.Major = 10;
  p.Minor = 0;
  EXPECT_DOUBLE_EQ(OSVersionNumber(), 10.0);
  p.VersionOk = false;
  EXPECT_EQ(GetOSVersionText(), u"");
  EXPECT_DOUBLE_EQ(OSVersionNumber(), 0.0);
}
