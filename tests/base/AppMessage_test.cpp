#include "base/AppMessage.h"

#include <gtest/gtest.h>

#include "base/Text.h"
#include "tests/support/FakePlatform.h"

TEST(AppMessage, FormatTextAndAppMessage) {
  EXPECT_EQ(FormatText(u"%s-Mode (%s) 100%% %d", {u"Kernel", u"KB1", u"7"}), u"Kernel-Mode (KB1) 100% 7");
  EXPECT_EQ(FormatText(u"%s and %s", {u"one"}), u"one and ");
  FakePlatform p;
  p.Answer = mb::IdNo;
  EXPECT_EQ(ShowAppMessage(u"%s を作成しますか?", {u"duza.ini"}, mb::YesNo), mb::IdNo);
  ASSERT_EQ(p.Messages.size(), 1u);
  EXPECT_EQ(p.Messages[0].Text, u"duza.ini を作成しますか?");
  EXPECT_EQ(p.Messages[0].Caption, u"duza");
  EXPECT_EQ(p.Messages[0].Flags, mb::YesNo | mb::IconInformation);
}
