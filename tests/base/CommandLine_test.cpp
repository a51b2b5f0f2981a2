#include "base/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::u16string>;

TEST(CommandLine, SplitsByTheSystemRules) {
  struct Case {
    const char16_t* line;
    Args args;
  } cases[] = {
      {u"duza.exe /r", {u"duza.exe", u"/r"}},
      {u"\"C:\\Program Files\\duza\\duza.exe\" /r /vw", {u"C:\\Program Files\\duza\\duza.exe", u"/r", u"/vw"}},
      {u"\"C:\\a b\\duza.exe\"/r", {u"C:\\a b\\duza.exe", u"/r"}},
      {u"C:\\x\\duza.exe \t /s  \"D:\\My Files\\pc 1.csv\" ", {u"C:\\x\\duza.exe", u"/s", u"D:\\My Files\\pc 1.csv"}},
      {u"p \"abc\" d e", {u"p", u"abc", u"d", u"e"}},
      {u"p a\\\\b d\"e f\"g h", {u"p", u"a\\\\b", u"de fg", u"h"}},
      {u"p a\\\\\\\"b c d", {u"p", u"a\\\"b", u"c", u"d"}},
      {u"p a\\\\\\\\\"b c\" d e", {u"p", u"a\\\\b c", u"d", u"e"}},
      {u"p \\\\server\\share\\%COMPUTERNAME%.csv", {u"p", u"\\\\server\\share\\%COMPUTERNAME%.csv"}},
      {u"p \"unterminated arg", {u"p", u"unterminated arg"}},
      {u"p trailing\\", {u"p", u"trailing\\"}},
      {u"\"unterminated program", {u"unterminated program"}},
      {u"p ベンチ /u8", {u"p", u"ベンチ", u"/u8"}},
  };
  for (const auto& c : cases) {
    auto args = SplitCommandLine(c.line);
    ASSERT_TRUE(args) << testing::PrintToString(std::u16string(c.line));
    EXPECT_EQ(*args, c.args) << testing::PrintToString(std::u16string(c.line));
  }
}

TEST(CommandLine, LeavesVersionDependentLinesToTheSystem) {
  for (const char16_t* line : {u"", u"p a\"b\"\" c d", u"p \"\"", u"p \\\"\""})
    EXPECT_FALSE(SplitCommandLine(line)) << testing::PrintToString(std::u16string(line));
}

}  // namespace
