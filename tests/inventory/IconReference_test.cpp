#include "inventory/IconReference.h"

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "base/Text.h"

TEST(IconReference, PathAndIndexRules) {
  struct Case {
    const char16_t *image, *image2;
    const char16_t* path;
    int index;
  } cases[] = {
      {u"\"C:\\App\\app.exe\",2", u"", u"C:\\App\\app.exe", 2},
      {u"C:\\App\\app.exe,-101", u"", u"C:\\App\\app.exe", 0},
      {u"C:\\App\\app.exe,", u"", u"C:\\App\\app.exe", 0},
      {u"C:\\App\\app.ico", u"x.exe,3", u"C:\\App\\app.ico", 0},
      {u"", u"\"D:\\b.dll\",7", u"D:\\b.dll", 7},
      {u"", u"", u"msiexec.exe", 0},
  };
  for (const auto& c : cases) {
    TIconLocation icon = ParseIconReference(c.image, c.image2, u"msiexec.exe");
    EXPECT_EQ(icon.Path, c.path) << ToUtf8(c.image);
    EXPECT_EQ(icon.Index, c.index) << ToUtf8(c.image);
  }
  // An index that starts like a number but is not one fails the entry.
  EXPECT_THROW(ParseIconReference(u"a.exe,1,2", u"", u"msiexec.exe"), EConvertError);
  for (const char16_t* tooLarge : {u"C:\\app.exe,4294967296", u"C:\\app.exe,99999999999", u"C:\\app.exe,2147483648"})
    EXPECT_THROW(ParseIconReference(tooLarge, u"", u"msiexec.exe"), EConvertError) << ToUtf8(tooLarge);
  EXPECT_EQ(ParseIconReference(u"C:\\app.exe,2147483647", u"", u"x").Index, 2147483647);
}

TEST(IconReference, LastUsedNeedsBothHalves) {
  EXPECT_TRUE(LastUsedKnown(1, 1));
  EXPECT_FALSE(LastUsedKnown(0, 30000000));
  EXPECT_FALSE(LastUsedKnown(5, 0));
  EXPECT_FALSE(LastUsedKnown(0xFFFFFFFF, 0xFFFFFFFF));
  EXPECT_TRUE(LastUsedKnown(0xFFFFFFFF, 1));
}
