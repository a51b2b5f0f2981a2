#include "inventory/ParentMap.h"

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "base/Text.h"

TEST(ParentMap, FirstMatchingLineWinsIgnoringCase) {
  TParentMap map(CompareTextAscii);
  map.Add(u"Office Patch", u"Office14.PROPLUS");
  map.Add(u"", u"");
  map.Add(u"office patch", u"second");
  map.Add(u"Hotfix KB1", u"20090304");
  EXPECT_EQ(map.Value(u"OFFICE PATCH"), u"Office14.PROPLUS");
  EXPECT_EQ(map.Value(u"Hotfix KB1"), u"20090304");
  EXPECT_EQ(map.Value(u"Unknown"), u"");
  EXPECT_EQ(map.Count(), 4u);
}

TEST(ParentMap, NameHoldingEqualsNeverMatchesItsLine) {
  TParentMap map(CompareTextAscii);
  map.Add(u"a=b", u"Parent");
  EXPECT_EQ(map.Value(u"a=b"), u"");
}

