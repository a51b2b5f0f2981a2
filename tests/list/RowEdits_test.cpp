#include "list/RowEdits.h"

#include <gtest/gtest.h>

#include "base/Text.h"

namespace {

TListStore Rows(std::u16string_view names, std::u16string_view selected) {
  TListStore list;
  for (char16_t c : names) {
    auto& item = list.AddItem();
    item.Value(TColumnId::DisplayName) = std::u16string(1, c);
    item.Selected = selected.find(c) != std::u16string_view::npos;
  }
  return list;
}

std::u16string Order(const TListStore& list) {
  std::u16string s;
  for (const auto& i : list.Items) s += i.Caption();
  return s;
}

std::u16string SelectedOf(const TListStore& list) {
  std::u16string s;
  for (const auto& i : list.Items)
    if (i.Selected) s += i.Caption();
  return s;
}

}  // namespace

TEST(RowEdits, MovesGatherTheSelectedRowsPastTheirNeighbour) {
  struct Case {
    std::u16string_view names, selected;
    bool up;
    std::u16string_view after;
    std::u16string_view focused;
  } cases[] = {
      {u"aBcDe", u"BD", true, u"BDace", u"B"},
      {u"aBcDe", u"BD", false, u"aceBD", u"D"},
      {u"ABcde", u"AB", true, u"ABcde", u""},  // already at the top: nothing moves
      {u"abcDE", u"DE", false, u"abcDE", u""},
      {u"AbCde", u"AC", true, u"ACbde", u"C"},
      {u"abcde", u"", true, u"abcde", u""},
  };
  for (const auto& c : cases) {
    auto list = Rows(c.names, c.selected);
    auto moved = MoveSelected(list, c.up);
    EXPECT_EQ(Order(list), c.after) << ToUtf8(std::u16string(c.names));
    EXPECT_EQ(SelectedOf(list), std::u16string(c.selected));
    EXPECT_EQ(moved.size(), c.after == c.names ? 0u : c.selected.size());
    int f = list.FocusedIndex();
    EXPECT_EQ(f < 0 ? std::u16string() : list.Items[f].Caption(), std::u16string(c.focused));
  }
}

TEST(RowEdits, DropLandsAfterTheTargetDownwardsAndBeforeItUpwards) {
  auto list = Rows(u"abcde", u"b");
  SetFocusedRow(list, 1);
  EXPECT_EQ(DropTarget(list, 3), 4u);
  MoveSelectedTo(list, DropTarget(list, 3));
  EXPECT_EQ(Order(list), u"acdbe");
  EXPECT_EQ(list.FocusedIndex(), 3);  // the moved row keeps its focus
  EXPECT_EQ(DropTarget(list, 0), 0u);
  MoveSelectedTo(list, 0);
  EXPECT_EQ(Order(list), u"bacde");
  MoveSelectedTo(list, 99);  // past the end: appended
  EXPECT_EQ(Order(list), u"acdeb");
}

TEST(RowEdits, MovedRowsShareTheirValues) {
  auto list = Rows(u"ab", u"b");
  auto values = list.Items[1].Values;
  MoveSelectedTo(list, 0);
  EXPECT_EQ(list.Items[0].Values, values);
}

TEST(RowEdits, EditsReachTheRowValuesOfTheColumn) {
  TListStore list;
  list.Columns = {{u"表示名"}, {u"発行元"}, {u"バージョン"}, {u"外の列"}};
  auto& item = list.AddItem();
  using enum TColumnId;
  item.Value(DisplayName) = u"App", item.Value(Publisher) = u"Pub", item.Value(Version) = u"1.0";
  SetCellText(list, 0, 2, u"2.0");
  EXPECT_EQ(list.Text(item, 2), u"2.0");
  EXPECT_EQ(item.Value(Version), u"2.0");
  SetCellText(list, 0, 1, u"Other");
  EXPECT_EQ(item.Value(Publisher), u"Other");
  SetCellText(list, 0, 3, u"x");  // a caption outside the schema holds no value
  EXPECT_EQ(list.Text(item, 3), u"");
  SetCellText(list, 0, 0, u"Renamed");
  EXPECT_EQ(item.Caption(), u"Renamed");
  SetCellText(list, 5, 0, u"none");  // a row the list does not have
}

TEST(RowEdits, IndentMakesRoomForRowNumbers) {
  TListStore list;
  EXPECT_EQ(GridIndent(list), 4);
  list.AddItem().Numbered = true;
  EXPECT_EQ(GridIndent(list), 36);
  list.Items[0].Numbered = false;
  EXPECT_EQ(GridIndent(list), 4);
}

// An edit's text goes to the cell it was opened on: to its row wherever it
// moved, nowhere once the row or the column has gone; never to the row that
// stands at its old place now.
TEST(RowEdits, AnEditEndsInTheCellItWasOpenedOn) {
  auto list = Rows(u"abc", u"");
  list.Columns = {{u"表示名"}, {u"バージョン"}};
  for (auto& item : list.Items) item.Value(TColumnId::Version) = u"1";
  TCellEditTarget name = CellEditTarget(list, 1, 0), version = CellEditTarget(list, 1, 1);
  list.Items[1].Selected = true;
  MoveSelectedTo(list, 0);  // b a c
  EXPECT_TRUE(CommitCellEdit(list, name, u"B"));
  EXPECT_EQ(Order(list), u"Bac");
  list.Columns.pop_back();  // a layout without the version
  EXPECT_FALSE(CommitCellEdit(list, version, u"2"));
  EXPECT_EQ(list.Items[0].Value(TColumnId::Version), u"1");
  list.Items.erase(list.Items.begin());
  EXPECT_FALSE(CommitCellEdit(list, name, u"gone"));
  EXPECT_EQ(Order(list), u"ac");
  EXPECT_TRUE(CommitCellEdit(list, CellEditTarget(list, 1, 0), u"C"));
  EXPECT_EQ(Order(list), u"aC");
}
