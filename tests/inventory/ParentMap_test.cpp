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


namespace {
struct Line {
  std::u16string name, value;
};

// A source that hands out `lines` a few at a time (sometimes none), as the
// registry does key by key (a key that cannot be opened adds nothing).
TParentMap::Source Feed(std::vector<Line> lines, unsigned seed) {
  return [lines = std::move(lines), next = size_t(0), seed](TParentMap& map) mutable {
    seed = seed * 1103515245u + 12345u;
    size_t n = (seed >> 16) % 4;
    for (; n > 0 && next < lines.size(); --n, ++next) map.Add(lines[next].name, lines[next].value);
    return next < lines.size();
  };
}

std::u16string Upper(std::u16string_view s) { return UpperAsciiText(std::u16string(s)); }
}  // namespace

// Read as far as lookups need, a map answers what the whole list answers.
TEST(ParentMap, ReadOnDemandAnswersAsTheWholeList) {
  const std::vector<Line> lines = {
      {u"Office", u""},          {u"Office Patch", u"Office"}, {u"", u""},
      {u"a=b", u"P"},            {u"OFFICE PATCH", u"second"}, {u"Runtime", u"Base"},
      {u"Hotfix KB1", u"20090304"}, {u"runtime", u"20100101"}, {u"Late", u"20111111"}};
  const std::vector<std::u16string> lookups = {u"office patch", u"Runtime", u"Hotfix kb1", u"a=b", u"A", u"",
                                               u"Unknown",      u"LATE",    u"Office",     u"b"};
  for (bool keyed : {false, true}) {
    for (unsigned seed = 0; seed < 20; ++seed) {
      TParentMap::Key key = nullptr;
      if (keyed) key = [](std::u16string_view s) { return ToUtf8(Upper(s)); };
      TParentMap whole(CompareTextAscii, key), lazy(CompareTextAscii, key, Feed(lines, seed));
      for (const auto& l : lines) whole.Add(l.name, l.value);
      // Lookups in an order that depends on the seed.
      for (size_t i = 0; i < lookups.size(); ++i) {
        const auto& name = lookups[(i * (seed + 1) + seed) % lookups.size()];
        EXPECT_EQ(lazy.Value(name), whole.Value(name)) << ToUtf8(name) << " seed " << seed;
      }
    }
  }
}

// Looking up each line's own name in the order the lines come reads no
// further than that line (its own line, or an earlier one of that name).
TEST(ParentMap, LookupReadsOnlyUpToTheFirstMatch) {
  const std::vector<Line> lines = {{u"A", u"1"}, {u"B", u"2"}, {u"a", u"3"}, {u"C", u"4"}, {u"D", u"5"}};
  TParentMap map(CompareTextAscii, nullptr, [&, next = size_t(0)](TParentMap& m) mutable {
    if (next < lines.size()) m.Add(lines[next].name, lines[next].value), ++next;
    return next < lines.size();
  });
  EXPECT_EQ(map.Value(u"A"), u"1");
  EXPECT_EQ(map.Count(), 1u);
  EXPECT_EQ(map.Value(u"C"), u"4");
  EXPECT_EQ(map.Count(), 4u);
  EXPECT_EQ(map.Value(u"a"), u"1");
  EXPECT_EQ(map.Count(), 4u);
  EXPECT_EQ(map.Value(u"none"), u"");  // a miss reads everything, once
  EXPECT_EQ(map.Count(), 5u);
  EXPECT_EQ(map.Value(u"D"), u"5");
}
