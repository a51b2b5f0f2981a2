#include "list/Sorting.h"

#include <gtest/gtest.h>

#include "base/Text.h"
#include "tests/support/FakePlatform.h"

namespace {

// Columns 表示名, バージョン (left), サイズ (right); rows name|version|size.
TListStore MakeList(std::initializer_list<std::array<std::u16string, 3>> rows) {
  TListStore list;
  list.Columns = {{u"表示名", 240, TAlignment::Left}, {u"バージョン", 80, TAlignment::Left},
                  {u"サイズ", 80, TAlignment::Right}};
  for (const auto& r : rows) {
    auto& item = list.AddItem();
    item.Value(TColumnId::DisplayName) = r[0];
    item.Value(TColumnId::Version) = r[1];
    item.Value(TColumnId::SizeMB) = r[2];
    item.Values->Key = u"key";
  }
  return list;
}

std::vector<std::u16string> Names(const TListStore& list) {
  std::vector<std::u16string> names;
  for (const auto& i : list.Items) names.push_back(i.Caption());
  return names;
}

}  // namespace

TEST(Sorting, HeaderClicksFlipTheOrderWhicheverColumnIsClicked) {
  auto list = MakeList({{u"b", u"10.0", u"9.50MB"}, {u"a", u"9.5", u"10.00MB"}, {u"c", u"2", u""}});
  SortList(list);
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"a", u"b", u"c"}));
  SortByHeaderClick(list, 1);  // バージョン descending, as text
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"a", u"c", u"b"}));
  SortByHeaderClick(list, 1);  // ascending
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"b", u"c", u"a"}));
  SortByHeaderClick(list, 2);  // サイズ descending, by value; the empty size last
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"a", u"b", u"c"}));
  SortByHeaderClick(list, 2);  // ascending: empty first, 9.50MB before 10.00MB
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"c", u"b", u"a"}));
}

TEST(Sorting, CompareFoldsOnlyAsciiLetters) {
  FakePlatform platform;
  struct Case {
    std::u16string a, b;
    int sign;
  } cases[] = {
      {u"abc", u"ABC", 0},   {u"ａｂｃ", u"ABC", 1}, {u"", u"a", -1},     {u"ab", u"abc", -1},
      {u"Zeta", u"alpha", 1}, {u"あ", u"ア", -1},     {u"_x", u"Ax", 1},  // '_' is above 'A' once folded
  };
  auto list = MakeList({});
  for (const auto& c : cases) {
    TListItem x, y;
    x.Value(TColumnId::DisplayName) = c.a;
    y.Value(TColumnId::DisplayName) = c.b;
    int r = CompareRows(list, x, y);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << ToUtf8(c.a) << " vs " << ToUtf8(c.b);
  }
}

TEST(Sorting, NumbersReadWithThousandSeparators) {
  auto list = MakeList({{u"x", u"", u"1,234.00MB"}, {u"y", u"", u"12.34MB"}, {u"z", u"", u"999.99MB"}});
  SortByHeaderClick(list, 2);
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"x", u"z", u"y"}));
  EXPECT_TRUE(IsStripeRow(0));
  EXPECT_FALSE(IsStripeRow(1));
}

// Sorting by keys gives the order of sorting by the comparison the keys
// stand for, rows with equal keys keeping their order.
TEST(Sorting, ByKeysAsByTheComparison) {
  FakePlatform platform;
  auto list = MakeList({{u"b", u"1", u""}, {u"a", u"1", u""}, {u"b", u"2", u""}, {u"", u"1", u""},
                        {u"ab", u"1", u""}, {u"a", u"2", u""}, {u"\u3042", u"1", u""}, {u"B", u"1", u""}});
  auto byComparison = list;
  byComparison.Sort(
      [](const TListItem& a, const TListItem& b) { return Platform().CompareLocale(a.Caption(), b.Caption()); });
  list.SortByKey([](const TListItem& item) { return Platform().SortKey(item.Caption()); });
  ASSERT_EQ(Names(list), Names(byComparison));
  std::vector<std::u16string> versions;
  for (const auto& i : list.Items) versions.push_back(i.Value(TColumnId::Version));
  EXPECT_EQ(versions, (std::vector<std::u16string>{u"1", u"1", u"1", u"2", u"1", u"1", u"2", u"1"}));
}
