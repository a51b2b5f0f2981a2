#include "inventory/ParentMap.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/Exception.h"
#include "base/Text.h"

namespace {
// The same answers whether lookups walk the lines or probe a key index.
std::vector<TParentMap> Maps() {
  std::vector<TParentMap> maps;
  maps.emplace_back(CompareTextAscii);
  maps.emplace_back(CompareTextAscii, [](std::u16string_view s) { return ToUtf8(UpperAsciiText(std::u16string(s))); });
  return maps;
}
}  // namespace

TEST(ParentMap, FirstMatchingLineWinsIgnoringCase) {
  for (TParentMap& map : Maps()) {
    map.Add(u"Office Patch", u"Office14.PROPLUS");
    map.Add(u"", u"");
    map.Add(u"office patch", u"second");
    map.Add(u"Hotfix KB1", u"20090304");
    EXPECT_EQ(map.Value(u"OFFICE PATCH"), u"Office14.PROPLUS");
    EXPECT_EQ(map.Value(u"Hotfix KB1"), u"20090304");
    EXPECT_EQ(map.Value(u"Unknown"), u"");
    EXPECT_EQ(map.Count(), 4u);
  }
}

TEST(ParentMap, NameHoldingEqualsNeverMatchesItsLine) {
  for (TParentMap& map : Maps()) {
    map.Add(u"a=b", u"Parent");
    EXPECT_EQ(map.Value(u"a=b"), u"");
    EXPECT_EQ(map.Value(u"A"), u"b=Parent");  // the line's name ends at its first "="
  }
}

