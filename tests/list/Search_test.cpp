#include "list/Search.h"

#include <gtest/gtest.h>

#include "base/Text.h"
#include "list/ColumnLayout.h"
#include "list/RowBuilding.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/SettingsSandbox.h"

namespace {

TApplicationRecord App(std::u16string name, std::u16string publisher, std::u16string location, uint32_t actions) {
  return TRecordBuilder(std::move(name)).Publisher(std::move(publisher)).Location(std::move(location)).Actions(actions);
}

// Three rows in the standard layout; their publishers, folders (shown only
// with all columns) and action flags differ.
class Search : public testing::Test {
protected:
  Search() {
    ForgetColumnWidths();
    ApplyColumnLayout(list, TColumnLayout::Standard);
    Fill();
  }
  void Fill() {
    list.SavedItems.reset();
    list.Clear();
    const TMachineValues machine = ReadMachineValues();
    AddRecordRow(list, App(u"Office", u"Microsoft Corporation", u"C:\\Office", 0x2), false, false, machine);
    AddRecordRow(list, App(u"Editor", u"Tiny Tools", u"D:\\Werkzeug\\edit", 0x4), false, false, machine);
    AddRecordRow(list, App(u"Viewer", u"ＡＢＣ ソフト", u"", 0x20), false, false, machine);
    list.SortColumn = 2;
    list.SortOrder = 1;
  }
  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> names;
    for (const auto& i : list.Items) names.push_back(i.Caption());
    return names;
  }
  SettingsSandbox sandbox;
  TListStore list;
};

}  // namespace

TEST_F(Search, FindsByCaptionOrAnyValueIgnoringLetterCase) {
  const struct {
    std::u16string text;
    std::vector<std::u16string> found;
  } cases[] = {
      {u"microsoft", {u"Office"}},         // publisher, other letter case
      {u"EDITOR", {u"Editor"}},            // caption
      {u"ａｂｃ", {u"Viewer"}},            // full-width letters fold too
      {u"3", {u"Viewer"}},                 // action flags 32, a hidden value
      {u"Office\t1.0", {u"Office"}},       // the hidden row key
      {u"werkzeug", {}},                   // only in a column of another layout
      {u"nothing like it", {}},
  };
  for (const auto& c : cases) {
    Fill();
    ToggleSearchFilter(list, c.text);
    EXPECT_TRUE(list.FilterInForce()) << ToUtf8(c.text);
    EXPECT_EQ(Names(), c.found) << ToUtf8(c.text);
  }
}

TEST_F(Search, AColumnOfTheLayoutTakesPartOnceShown) {
  ApplyColumnLayout(list, TColumnLayout::AllColumns);
  ToggleSearchFilter(list, u"werkzeug");
  EXPECT_EQ(Names(), std::vector<std::u16string>{u"Editor"});
}

TEST_F(Search, TogglingAgainBringsBackTheSavedRowsAndSortState) {
  auto officeValues = list.Items[0].Values;
  ToggleSearchFilter(list, u"e");
  ASSERT_EQ(Names(), (std::vector<std::u16string>{u"Office", u"Editor", u"Viewer"}));  // every row matches
  EXPECT_TRUE(list.FilterInForce());
  EXPECT_EQ(list.SavedItems->front().Values, officeValues);  // the same stores, not copies
  // Meanwhile the visible rows are sorted and one is removed.
  list.SortColumn = 0;
  list.SortOrder = 0;
  list.Delete(1);
  // A second toggle ignores the text and restores.
  ToggleSearchFilter(list, u"whatever");
  EXPECT_FALSE(list.FilterInForce());
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Office", u"Editor", u"Viewer"}));
  EXPECT_EQ(list.SortColumn, 2);
  EXPECT_EQ(list.SortOrder, 1);
}

TEST_F(Search, AnEmptyTextWithoutAFilterChangesNothing) {
  ToggleSearchFilter(list, u"");
  EXPECT_FALSE(list.FilterInForce());
  EXPECT_EQ(list.Items.size(), 3u);
}
