#include "window/ListState.h"

#include <gtest/gtest.h>

#include "window/CommandTable.h"

namespace {

using namespace cid;

// The enabled commands as a sorted list of ids, with -1 for the search field.
std::vector<int> EnabledIds(const TListStateDecision& d) {
  std::vector<int> ids;
  for (auto [id, on] : d.Enabled)
    if (on) ids.push_back(id);
  if (d.SearchField) ids.push_back(-1);
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<int> Sorted(std::vector<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

const std::vector<int> ReadyAlways = {Exit, ShowUpdates, AllUsers, OtherWindows, ProgramsAndFeatures, Refresh, AddFromFile, RowNumbers, RunModify, RunUninstall, RunModifyOrUninstall, Search};

std::vector<int> Plus(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return Sorted(a);
}

struct Case {
  const char* name;
  TListFacts facts;
  std::vector<int> enabled;
};

}  // namespace

TEST(ListState, EnablingTable) {
  const std::vector<int> unfiltered = {Compare, AllColumnsView, SimpleView, CustomView, -1};
  const std::vector<int> rows = {SaveAs, Preview, Copy, SelectAll};
  using enum TListState;
  const Case cases[] = {
      {"busy with rows and selection",
       {.State = Busy, .Rows = 5, .Selected = 2, .FocusedRow = true, .GridFocusedRow = true}, {}},
      {"running an action with rows and selection",
       {.State = RunningAction, .Rows = 5, .Selected = 2, .FocusedRow = true, .GridFocusedRow = true}, {}},
      {"ready, empty list", {.State = Ready}, Plus(ReadyAlways, unfiltered)},
      {"ready, rows, nothing selected", {.State = Ready, .Rows = 3}, Plus(Plus(ReadyAlways, unfiltered), rows)},
      {"ready, middle row selected and focused", {.State = Ready, .Rows = 3, .Selected = 1, .FocusedRow = true},
       Plus(Plus(ReadyAlways, unfiltered), Plus(rows, {RemoveFromList, Rename, MoveUp, MoveDown}))},
      {"ready, first row selected", {.State = Ready, .Rows = 3, .Selected = 1, .FirstSelected = true},
       Plus(Plus(ReadyAlways, unfiltered), Plus(rows, {RemoveFromList, MoveDown}))},
      {"ready, last row selected", {.State = Ready, .Rows = 3, .Selected = 1, .LastSelected = true},
       Plus(Plus(ReadyAlways, unfiltered), Plus(rows, {RemoveFromList, MoveUp}))},
      {"ready, all rows selected",
       {.State = Ready, .Rows = 3, .Selected = 3, .FirstSelected = true, .LastSelected = true},
       Plus(Plus(ReadyAlways, unfiltered), Plus(rows, {RemoveFromList}))},
      {"ready, grid has a focused row only", {.State = Ready, .Rows = 3, .GridFocusedRow = true},
       Plus(Plus(ReadyAlways, unfiltered), Plus(rows, {Rename}))},
      {"ready, filter in force", {.State = Ready, .Rows = 2, .Filter = true}, Plus(ReadyAlways, rows)},
      {"ready, filter and no hits", {.State = Ready, .Filter = true}, ReadyAlways},
      {"ready, another Windows shown: no updates, no choice of users", {.State = Ready, .Rows = 3, .OtherWindows = true},
       Plus({Exit, OtherWindows, ProgramsAndFeatures, Refresh, AddFromFile, RowNumbers, RunModify, RunUninstall, RunModifyOrUninstall, Search},
            Plus(unfiltered, rows))},
      {"busy, another Windows shown", {.State = Busy, .Rows = 3, .OtherWindows = true}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(EnabledIds(DecideListState(c.facts)), Sorted(c.enabled)) << c.name;
}

TEST(ListState, ExtraRulesOfEachState) {
  TListFacts f{.State = TListState::Ready, .Rows = 3, .Selected = 1, .FocusedRow = true, .Filter = true};
  f.State = TListState::Busy;
  auto busy = DecideListState(f);
  EXPECT_TRUE(busy.BusyStatus);
  EXPECT_TRUE(busy.HideUninstallCommands);
  EXPECT_TRUE(busy.EndSearch);
  EXPECT_EQ(busy.SearchPressed, false);
  EXPECT_EQ(busy.WaitCursor, true);
  EXPECT_FALSE(busy.ReleaseStillPicture);

  f.State = TListState::Ready;
  auto ready = DecideListState(f);
  EXPECT_FALSE(ready.BusyStatus);
  EXPECT_FALSE(ready.HideUninstallCommands || ready.EndSearch);
  EXPECT_EQ(ready.SearchPressed, true);  // pressed exactly while the filter is in force
  EXPECT_EQ(ready.WaitCursor, false);
  EXPECT_TRUE(ready.ReleaseStillPicture);
  f.Filter = false;
  EXPECT_EQ(DecideListState(f).SearchPressed, false);

  f.State = TListState::RunningAction;
  auto running = DecideListState(f);
  EXPECT_FALSE(running.BusyStatus);
  EXPECT_FALSE(running.HideUninstallCommands || running.EndSearch || running.ReleaseStillPicture);
  EXPECT_FALSE(running.SearchPressed.has_value());
  EXPECT_FALSE(running.WaitCursor.has_value());
}

TEST(ListState, FactsReadFromTheList) {
  TListStore list;
  for (int i = 0; i < 3; ++i) list.AddItem();
  list.Items[0].Selected = true;
  list.Items[1].Focused = true;
  auto f = ListFacts(list, TListState::Ready);
  EXPECT_EQ(f.Rows, 3);
  EXPECT_EQ(f.Selected, 1);
  EXPECT_TRUE(f.FocusedRow);
  EXPECT_TRUE(f.FirstSelected);
  EXPECT_FALSE(f.LastSelected);
  EXPECT_FALSE(f.Filter);
  list.SavedItems.emplace();
  EXPECT_TRUE(ListFacts(list, TListState::Ready).Filter);
}
