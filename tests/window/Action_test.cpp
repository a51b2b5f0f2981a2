#include "window/Action.h"

#include <gtest/gtest.h>

#include "window/CommandTable.h"

TEST(Action, AutoCheckAndGroups) {
  TActionList list;
  AddCommands(list, cid::ProgramsAndFeatures, cid::RowNumbers);
  ASSERT_EQ(list.Count(), 21u);
  EXPECT_EQ(list.At(8).Name(), u"actSelectAll");
  EXPECT_EQ(list.At(9).Caption(), u"一覧リストから削除(&R)");
  EXPECT_EQ(ShortCutText(list.At(9).ShortCut()), u"Shift+Del");
  EXPECT_EQ(ShortCutText(list.At(8).ShortCut()), u"Ctrl+A");
  EXPECT_EQ(ShortCutText(list.At(10).ShortCut()), u"F2");
  EXPECT_EQ(ShortCutText(list.At(12).ShortCut()), u"Ctrl+Up");
  EXPECT_FALSE(list.Find(cid::RunModifyOrUninstall)->Visible());

  TAction& allColumns = *list.Find(cid::AllColumnsView);
  TAction& simple = *list.Find(cid::SimpleView);
  int runs = 0;
  allColumns.OnExecute = simple.OnExecute = [&](TObject*) { ++runs; };
  allColumns.SetGroupIndex(1);
  simple.SetGroupIndex(1);
  EXPECT_TRUE(allColumns.Execute());
  EXPECT_TRUE(allColumns.Checked());
  EXPECT_TRUE(allColumns.Execute());  // a checked command of a group stays checked
  EXPECT_TRUE(allColumns.Checked());
  EXPECT_TRUE(simple.Execute());  // checking one unchecks the rest of the group
  EXPECT_FALSE(allColumns.Checked());
  simple.SetGroupIndex(0);
  EXPECT_TRUE(simple.Execute());
  EXPECT_FALSE(simple.Checked());
  simple.SetEnabled(false);
  EXPECT_FALSE(simple.Execute());
  EXPECT_EQ(runs, 4);
}

TEST(Action, ChangesReachTheBoundControls) {
  TActionList list;
  std::vector<std::u16string> changed;
  list.OnChange = [&](const TAction& a) { changed.push_back(a.Name()); };
  TAction& a = list.Add(1, u"actOne");
  a.SetEnabled(false).SetEnabled(false).SetVisible(false).SetChecked(true);
  EXPECT_EQ(changed.size(), 3u);  // setting the same state again is no change
}
