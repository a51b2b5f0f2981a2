#include "win32/ErrorReport.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "tests/support/FakePlatform.h"

TEST(ErrorReport, AppendsAPointAfterCharactersAboveIt) {
  EXPECT_EQ(ErrorReportText(u"失敗しました。"), u"失敗しました。");  // a sentence already ended
  EXPECT_EQ(ErrorReportText(u"Access denied"), u"Access denied.");
  EXPECT_EQ(ErrorReportText(u"Done."), u"Done.");
  EXPECT_EQ(ErrorReportText(u"(x)"), u"(x)");   // ')' is below '.'
  EXPECT_EQ(ErrorReportText(u"a/b"), u"a/b.");  // '/' is above
  EXPECT_EQ(ErrorReportText(u""), u"");
}

TEST(ErrorReport, ShowsTheMessageWithTheTitle) {
  FakePlatform platform;
  try {
    throw Exception(u"ファイルが見つかりません");
  } catch (...) {
    ShowErrorReport();
  }
  try {
    throw std::runtime_error("disk full");
  } catch (...) {
    ShowErrorReport();
  }
  ASSERT_EQ(platform.Messages.size(), 2u);
  EXPECT_EQ(platform.Messages[0].Text, u"ファイルが見つかりません.");
  EXPECT_EQ(platform.Messages[0].Caption, u"duza");
  EXPECT_EQ(platform.Messages[0].Flags, mb::Ok | mb::IconError);
  EXPECT_EQ(platform.Messages[1].Text, u"disk full.");
}
