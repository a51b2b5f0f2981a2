#include "app/Entry.h"

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "tests/support/FakePlatform.h"

TEST(Entry, OnlyMajorVersionsFiveAndSixAreSupported) {
  FakePlatform p;
  struct Case {
    bool ok;
    unsigned major;
    bool supported;
  } cases[] = {{true, 5, true}, {true, 6, true}, {true, 4, false}, {true, 10, false}, {false, 6, false}};
  for (const auto& c : cases) {
    p.VersionOk = c.ok;
    p.Major = c.major;
    EXPECT_EQ(IsSupportedOS(), c.supported) << c.major;
  }
}

TEST(Entry, UnsupportedSystemIsRefusedBeforeTheConsole) {
  FakePlatform p;
  p.Major = 10;
  bool consoleRan = false, windowRan = false;
  int rc = RunProgram([&] { return consoleRan = true; }, [&] { windowRan = true; return 0; }, nullptr);
  EXPECT_EQ(rc, 0);
  EXPECT_FALSE(consoleRan);
  EXPECT_FALSE(windowRan);
  ASSERT_EQ(p.Messages.size(), 1u);
  EXPECT_EQ(p.Messages[0].Text, u"サポートされていない Windows です。");
  EXPECT_EQ(p.Messages[0].Caption, u"エラー");
  EXPECT_EQ(p.Messages[0].Flags, mb::Ok | mb::IconError);
}

TEST(Entry, ConsoleRunEndsTheProgramOtherwiseTheWindowStarts) {
  FakePlatform p;
  bool windowRan = false;
  EXPECT_EQ(RunProgram([] { return true; }, [&] { windowRan = true; return 0; }, nullptr), 0);
  EXPECT_FALSE(windowRan);
  EXPECT_EQ(RunProgram([] { return false; }, [&] { windowRan = true; return 0; }, nullptr), 0);
  EXPECT_TRUE(windowRan);
  EXPECT_TRUE(p.Messages.empty());
}

TEST(Entry, EscapedErrorGetsTheLastResortReport) {
  FakePlatform p;
  p.Program = u"C:\\Tools\\duza.exe";
  auto quiet = [] { return false; };
  struct Case {
    std::function<bool()> console;
    std::function<int()> window;
    std::u16string text;
  } cases[] = {
      {[]() -> bool { throw EConvertError(u"'x' は整数値ではありません"); }, [] { return 0; },
       u"EConvertError がモジュール duza.exe の 0040A1B2 で発生しました。\r\n'x' は整数値ではありません.\r\n"},
      {[]() -> bool { throw EOSError(u"Access denied.", 5); }, [] { return 0; },
       u"EOSError がモジュール duza.exe の 0040A1B2 で発生しました。\r\nAccess denied.\r\n"},
      {[]() -> bool { throw Exception(u"一覧を取得できません。"); }, [] { return 0; },
       u"Exception がモジュール duza.exe の 0040A1B2 で発生しました。\r\n一覧を取得できません。\r\n"},
      {quiet, []() -> int { throw Exception(u"ウィンドウを作成できません"); },
       u"Exception がモジュール duza.exe の 0040A1B2 で発生しました。\r\nウィンドウを作成できません.\r\n"},
  };
  for (const auto& c : cases) {
    p.Messages.clear();
    EXPECT_EQ(RunProgram(c.console, c.window, reinterpret_cast<const void*>(0x40A1B2)), 1);
    ASSERT_EQ(p.Messages.size(), 1u);
    std::u16string text = p.Messages[0].Text;
    if (sizeof(void*) == 8) text.erase(text.find(u"0040A1B2") - 8, 8);  // this build prints 16 digits
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(p.Messages[0].Caption, u"アプリケーションエラー");
    EXPECT_EQ(p.Messages[0].Flags, mb::Ok | mb::IconError | mb::TaskModal);
  }
}
