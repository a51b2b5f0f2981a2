#include "base/Ansi.h"

#include <windows.h>

#include <gtest/gtest.h>

// The prefix is made in the Japanese locale: the ANSI code page is 932.
TEST(Ansi, JapaneseRoundTripsThroughCodePage932) {
  EXPECT_EQ(GetACP(), 932u);
  std::u16string text = u"表示名,ｱ~";
  std::string bytes = ToAnsi(text);
  EXPECT_EQ(bytes, "\x95\x5c\x8e\xa6\x96\xbc,\xb1~");
  EXPECT_EQ(FromAnsi(bytes), text);
  EXPECT_EQ(ToAnsi(u"Ω€"), ToAnsi(u"Ω") + "?");
}
