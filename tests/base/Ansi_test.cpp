#include "base/Ansi.h"

#include <gtest/gtest.h>

TEST(Ansi, NativeBuildStandsInCodePage932) {
  std::u16string text = u"表示名,ｱ~";
  std::string bytes = ToAnsi(text);
  EXPECT_EQ(bytes, "\x95\x5c\x8e\xa6\x96\xbc,\xb1~");
  EXPECT_EQ(FromAnsi(bytes), text);
  EXPECT_EQ(ToAnsi(u"€"), "?");
}
