#include "base/Text.h"

#include <gtest/gtest.h>

TEST(Text, NameValueLinesAreCutAtTheirFirstEquals) {
  struct Case {
    std::u16string_view line, name, value;
    bool isPair;
  } cases[] = {
      {u"表示名=+240", u"表示名", u"+240", true},
      {u"a=b=c", u"a", u"b=c", true},
      {u"key=", u"key", u"", true},
      {u"=value", u"", u"value", true},
      {u"no pair", u"no pair", u"", false},
      {u"", u"", u"", false},
  };
  for (const auto& c : cases) {
    const TNameValue pair = SplitNameValue(c.line);
    EXPECT_EQ(pair.Name, c.name) << ToUtf8(c.line);
    EXPECT_EQ(pair.Value, c.value) << ToUtf8(c.line);
    EXPECT_EQ(pair.IsPair, c.isPair) << ToUtf8(c.line);
  }
}
