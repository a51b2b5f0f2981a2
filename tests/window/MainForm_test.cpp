#include "window/MainForm.h"

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "base/Text.h"
#include "list/ColumnLayout.h"
#include "reports/ReportSetup.h"
#include "tests/support/SettingsSandbox.h"
#include "window/CommandTable.h"
#include "window/Gesture.h"

namespace {

class FakeView : public IFormView {
public:
  std::u16string Status, Search = u"old";
  bool Busy = false, Wait = false, ListVisible = true, SearchEnabled = true, SearchButtonEnabled = true;
  std::optional<bool> Pressed;
  int GridRefreshes = 0, RowsAppended = 0, Closes = 0, ControlPanels = 0, StillReleases = 0;
  void SetStatusText(const std::u16string& text) override { Status = text; }
  void SetBusyStatus(bool busy) override { Busy = busy; }
  void SetWaitCursor(bool wait) override { Wait = wait; }
  void RepaintList() override {}
  void RefreshGrid() override { ++GridRefreshes; }
  void GridRowsAppended() override { ++RowsAppended; }
  void SetListVisible(bool visible) override { ListVisible = visible; }
  bool GridHasFocusedRow() override { return false; }
  void SetSearchText(const std::u16string& text) override { Search = text; }
  void SetSearchEnabled(bool enabled) override { SearchEnabled = enabled; }
  void SetSearchButton(bool enabled, std::optional<bool> pressed) override {
    SearchButtonEnabled = enabled;
    if (pressed) Pressed = pressed;
  }
  void ReleaseStillPicture() override { ++StillReleases; }
  void Close() override { ++Closes; }
  void OpenControlPanel() override { ++ControlPanels; }
  void EndCellEdit() override { ++CellEditsEnded; }
  int CellEditsEnded = 0;
};

TApplicationRecord App(std::u16string name, std::u16string version = u"1.0", std::u16string parent = u"") {
  TApplicationRecord a;
  a.DisplayName = std::move(name);
  a.Version = std::move(version);
  a.ParentKeyName = std::move(parent);
  a.PossibleActions = 6;
  return a;
}

// A window over fake collectors: three applications (one of them an update
// of another product) and one Windows update.
class MainForm : public testing::Test {
protected:
  MainForm() : form(view, Sources()) {
    form.CaptureColumnHeaders();
    form.ApplySavedView();
  }

  TListingSources Sources() {
    TListingSources s;
    s.Applications = [this](const TListingEvent& listener, const TEntryWarning&) {
      for (const auto& a : {App(u"zeta"), App(u"Alpha", u"2.0"), App(u"beta"), App(u"KB1 fix", u"", u"Alpha")}) {
        if (OnEntry) OnEntry();
        listener(nullptr, a);
      }
      if (Fail) throw Exception(u"一覧を取得できません");
    };
    s.EveryUsersApplications = [](const TListingEvent& listener, const TEntryWarning&) {
      TApplicationRecord theirs = App(u"Theirs");
      theirs.AccountName = u"hana";
      theirs.Place = TEntryPlace::OtherUser;
      listener(nullptr, theirs);
    };
    s.Updates = [this](const std::vector<std::u16string>& listed, const TListingEvent& listener) {
      UpdatesSawRows = listed.size();
      listener(nullptr, App(u"Microsoft Windows (KB2) の 更新プログラム", u"", u"Microsoft Windows"));
    };
    return s;
  }

  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> names;
    for (const auto& i : form.List.Items) names.push_back(i.Caption());
    return names;
  }

  SettingsSandbox sandbox;
  FakeView view;
  TMainForm form;
  std::function<void()> OnEntry;
  bool Fail = false;
  size_t UpdatesSawRows = 0;
};

}  // namespace

TEST_F(MainForm, RefreshListsSortedByNameAndEndsReady) {
  form.List.SortColumn = 2;
  form.List.SortOrder = 1;
  form.FirstListing();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"beta", u"zeta"}));
  EXPECT_EQ(view.Status, u"3 件見つかりました。");
  EXPECT_EQ(form.State(), TListState::Ready);
  EXPECT_FALSE(view.Busy);
  EXPECT_FALSE(view.Wait);
  EXPECT_EQ(form.List.SortOrder, 0);
  for (TAction* a : {form.actSaveAs, form.actPreview, form.actCopy, form.actSelectAll, form.actRefresh, form.actExit,
                     form.actShowUpdates, form.actAllColumnsView, form.actSimpleView, form.actCustomView, form.actProgramsAndFeatures, form.actRowNumbers})
    EXPECT_TRUE(a->Enabled()) << ToUtf8(a->Name());
  for (TAction* a : {form.actRemoveFromList, form.actRename, form.actMoveUp, form.actMoveDown})
    EXPECT_FALSE(a->Enabled()) << ToUtf8(a->Name());
  EXPECT_EQ(view.Pressed, false);
  // Each application row reached the grid as it came, the whole list before
  // and after the listing.
  EXPECT_EQ(view.RowsAppended, 3);
  EXPECT_EQ(view.GridRefreshes, 1 + 1);
}

TEST_F(MainForm, BusyWhileTheCollectorsRun) {
  form.FirstListing();
  form.List.Items[1].Selected = true;
  form.List.SavedItems.emplace();
  int entries = 0;
  OnEntry = [&] {
    ++entries;
    EXPECT_EQ(view.Status, u"一覧を作成しています。お待ちください...");
    EXPECT_TRUE(view.Busy);
    EXPECT_TRUE(view.Wait);
    EXPECT_EQ(form.State(), TListState::Busy);
    EXPECT_EQ(form.List.SelectedCount(), 0);
    EXPECT_FALSE(form.List.FilterInForce());
    EXPECT_EQ(view.Search, u"");
    EXPECT_FALSE(view.SearchEnabled || view.SearchButtonEnabled);
    for (const auto& a : form.Commands) EXPECT_FALSE(a->Enabled()) << ToUtf8(a->Name());
  };
  form.actRefresh->Execute();
  EXPECT_EQ(entries, 4);
  EXPECT_TRUE(view.SearchEnabled);
}

TEST_F(MainForm, ShowingUpdatesListsAgainWithTheUpdateRows) {
  form.FirstListing();
  ASSERT_EQ(form.List.Items.size(), 3u);
  form.actShowUpdates->Execute();
  EXPECT_TRUE(form.actShowUpdates->Checked());
  EXPECT_EQ(UpdatesSawRows, 4u);  // the updates run after the applications, into the same list
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"beta", u"KB1 fix",
                                                   u"Microsoft Windows (KB2) の 更新プログラム", u"zeta"}));
  EXPECT_EQ(view.Status, u"5 件見つかりました。");
  form.actShowUpdates->Execute();
  EXPECT_EQ(form.List.Items.size(), 3u);
}

TEST_F(MainForm, ACollectorErrorLeavesTheWindowReady) {
  Fail = true;
  EXPECT_THROW(form.FirstListing(), Exception);
  EXPECT_EQ(form.State(), TListState::Ready);
  EXPECT_FALSE(view.Wait);
  EXPECT_FALSE(view.Busy);
  EXPECT_TRUE(form.actRefresh->Enabled());
  EXPECT_EQ(view.Status, u"3 件見つかりました。");
}

TEST_F(MainForm, ViewCommandsSwitchLayoutsAndDissolveTheirGroup) {
  form.FirstListing();
  auto columns = [&] { return form.List.Columns.size(); };
  EXPECT_EQ(columns(), 7u);
  form.actAllColumnsView->Execute();
  EXPECT_EQ(columns(), 30u);
  EXPECT_EQ(form.List.Text(form.List.Items[0], 1), u"2.0");  // Alpha's version, in the new columns
  EXPECT_TRUE(view.ListVisible);
  EXPECT_EQ(form.actAllColumnsView->GroupIndex(), 0);  // ungrouped at the first command that ends checked
  form.actSimpleView->Execute();
  EXPECT_EQ(columns(), 3u);
  EXPECT_FALSE(form.actAllColumnsView->Checked());
  EXPECT_TRUE(form.actSimpleView->Checked());
  form.actSimpleView->Execute();  // no group any more: unchecks, standard layout
  EXPECT_FALSE(form.actSimpleView->Checked());
  EXPECT_EQ(columns(), 7u);
  EXPECT_EQ(form.List.Items[0].Values->Actions, 6u);  // the flags stay
  form.actCustomView->Execute();  // the dialog is not there: nothing changes
  EXPECT_EQ(columns(), 7u);
  EXPECT_FALSE(form.actCustomView->Checked());
}

TEST_F(MainForm, GroupedViewCommandStaysCheckedAndReapplies) {
  form.actAllColumnsView->SetChecked(true);
  form.List.Columns.resize(2);
  form.actAllColumnsView->Execute();  // still grouped: stays checked
  EXPECT_TRUE(form.actAllColumnsView->Checked());
  EXPECT_EQ(form.List.Columns.size(), 30u);
}

TEST_F(MainForm, CustomLayoutAfterTheDialogEndsWithOk) {
  form.FirstListing();
  form.actAllColumnsView->Execute();
  form.ShowColumnDialog = [] {  // the dialog saves a custom layout and mode 3
    GetSettingsFile().WriteString(u"Column", u"表示名", u"+200");
    GetSettingsFile().WriteString(u"Column", u"メモ", u"-80");
    GetSettingsFile().WriteString(u"Column", u"発行元", u"+90");
    GetSettingsFile().WriteInteger(u"View", u"Style", 3);
    return true;
  };
  form.actCustomView->Execute();
  EXPECT_TRUE(form.actCustomView->Checked());
  EXPECT_FALSE(form.actAllColumnsView->Checked());
  ASSERT_EQ(form.List.Columns.size(), 2u);
  EXPECT_EQ(form.List.Columns[1].Caption, u"発行元");
  EXPECT_EQ(form.List.Text(form.List.Items[0], 1), u"");  // Alpha's publisher: none
}

TEST_F(MainForm, GesturesExecuteTheirCommands) {
  form.FirstListing();
  form.ListGesture(gesture::Right);
  EXPECT_EQ(form.List.Columns.size(), 30u);
  form.ListGesture(gesture::Left);  // one step back towards simple: standard
  EXPECT_EQ(form.List.Columns.size(), 7u);
  form.ListGesture(gesture::Left);
  EXPECT_EQ(form.List.Columns.size(), 3u);
  form.ListGesture(gesture::DownUp);
  EXPECT_TRUE(form.actShowUpdates->Checked());
  form.ListGesture(99);  // no standard gesture: nothing runs
  EXPECT_EQ(form.List.Columns.size(), 3u);
  EXPECT_TRUE(form.actShowUpdates->Checked());
}

TEST_F(MainForm, ExitAndControlPanel) {
  form.FirstListing();
  form.List.Items[1].Value(TColumnId::DisplayName) = u"renamed";
  const int refreshes = view.GridRefreshes;
  form.actExit->Execute();
  form.actProgramsAndFeatures->Execute();
  EXPECT_EQ(view.Closes, 1);
  EXPECT_EQ(view.ControlPanels, 1);
  // The control panel runs on its own: no new listing afterwards.
  EXPECT_EQ(form.List.Items[1].Caption(), u"renamed");
  EXPECT_EQ(view.GridRefreshes, refreshes);
}

TEST_F(MainForm, HelpFileAndControlPanelNaming) {
  int icon = form.ChooseHelpAndControlPanel(u"6.1", u"C:\\p\\duza.exe", [](const std::u16string&) { return false; });
  EXPECT_EQ(icon, 3);
  EXPECT_EQ(form.actProgramsAndFeatures->Caption(), u"プログラムと機能(&A)");
  EXPECT_EQ(form.actProgramsAndFeatures->Hint(), u"プログラムと機能");
  EXPECT_FALSE(form.actHelpContents->Enabled());
  form.ChooseHelpAndControlPanel(u"5.1", u"C:\\p\\duza.exe", [](const std::u16string& f) { return f == u"C:\\p\\ZIVAR.chm"; });
  EXPECT_TRUE(form.actHelpContents->Enabled());
  EXPECT_EQ(form.HelpFile, u"C:\\p\\ZIVAR.chm");
}

TEST_F(MainForm, ColumnHeadersCapturedFromTheDesignedColumns) {
  ASSERT_EQ(form.DesignedColumns().size(), 23u);
  EXPECT_EQ(form.DesignedColumns()[4].Caption, u"サイズ");
  EXPECT_EQ(form.DesignedColumns()[4].Alignment, TAlignment::Right);
  EXPECT_EQ(form.DesignedColumns()[22].Caption, u"イメージ2");
}

TEST_F(MainForm, SelectionChangesEnableTheRowCommandsOnlyWhenReady) {
  form.FirstListing();
  form.List.Items[0].Selected = form.List.Items[0].Focused = true;
  form.SelectionChanged();
  EXPECT_TRUE(form.actRemoveFromList->Enabled());
  EXPECT_TRUE(form.actRename->Enabled());
  form.MenuOpening();  // opening the Edit menu
  EXPECT_FALSE(form.actMoveUp->Enabled());  // the first row is selected
  EXPECT_TRUE(form.actMoveDown->Enabled());
  form.SetListState(TListState::RunningAction);
  form.SelectionChanged();
  EXPECT_FALSE(form.actRemoveFromList->Enabled());
}

TEST_F(MainForm, SavedSettingsChooseTheViewAtStart) {
  GetSettingsFile().WriteInteger(u"View", u"Style", 2);
  GetSettingsFile().WriteBool(u"Option", u"Number", true);
  form.ApplySavedView();
  EXPECT_TRUE(form.actSimpleView->Checked());
  EXPECT_FALSE(form.actAllColumnsView->Checked());
  EXPECT_TRUE(form.actRowNumbers->Checked());
  EXPECT_EQ(form.List.Columns.size(), 3u);
  form.FirstListing();
  EXPECT_TRUE(form.List.Items[0].Numbered);  // rows listed with row numbers on
  EXPECT_FALSE(sandbox.IniExists());  // nothing written without a settings file
}

TEST_F(MainForm, SearchNarrowsShowsTheCountAndLocksTheLayout) {
  form.FirstListing();
  form.SearchToggle(u"ALPHA");
  EXPECT_EQ(Names(), std::vector<std::u16string>{u"Alpha"});
  EXPECT_EQ(view.Status, u"1 件見つかりました。");
  EXPECT_EQ(form.SearchText(), u"ALPHA");
  EXPECT_EQ(view.Pressed, true);
  EXPECT_FALSE(view.SearchEnabled);
  EXPECT_TRUE(view.SearchButtonEnabled);
  for (TAction* a : {form.actCompare, form.actAllColumnsView, form.actSimpleView, form.actCustomView})
    EXPECT_FALSE(a->Enabled()) << ToUtf8(a->Name());
  EXPECT_TRUE(form.actSaveAs->Enabled());

  form.SearchToggle(u"ALPHA");
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"beta", u"zeta"}));
  EXPECT_EQ(view.Status, u"3 件見つかりました。");
  EXPECT_EQ(form.SearchText(), u"");
  EXPECT_EQ(view.Pressed, false);
  EXPECT_TRUE(view.SearchEnabled);
  EXPECT_TRUE(form.actAllColumnsView->Enabled());
}

TEST_F(MainForm, SearchMatchingNothingOrWithAnEmptyText) {
  form.FirstListing();
  int refreshes = view.GridRefreshes;
  form.SearchToggle(u"");  // nothing changes, the count shows again
  EXPECT_EQ(form.List.Items.size(), 3u);
  EXPECT_EQ(view.Status, u"3 件見つかりました。");
  EXPECT_EQ(view.Pressed, false);
  form.SearchToggle(u"no such program");
  EXPECT_TRUE(form.List.Items.empty());
  EXPECT_EQ(view.Status, u"見つかりません。");
  EXPECT_EQ(view.Pressed, true);
  EXPECT_FALSE(form.actSaveAs->Enabled());
  EXPECT_EQ(view.GridRefreshes, refreshes + 2);
  form.SearchToggle(u"no such program");
  EXPECT_EQ(form.List.Items.size(), 3u);
}

TEST_F(MainForm, ARefreshEndsTheFilterWithoutRestoring) {
  form.FirstListing();
  view.Search = u"beta";
  form.SearchToggle(u"beta");
  ASSERT_TRUE(form.List.FilterInForce());
  form.actRefresh->Execute();
  EXPECT_FALSE(form.List.FilterInForce());
  EXPECT_EQ(view.Search, u"");
  EXPECT_EQ(form.SearchText(), u"");
  EXPECT_EQ(view.Pressed, false);
  EXPECT_TRUE(view.SearchEnabled);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"beta", u"zeta"}));
}

// What the report jobs read of the window while a filter is in force: the
// filtered rows and the searched text for the header line.
TEST_F(MainForm, ReportsSayWhatWasSearchedFor) {
  form.FirstListing();
  form.SearchToggle(u"ZETA");
  TReportWindowState s;
  s.List = &form.List;
  s.FilterInForce = form.List.FilterInForce();
  s.SearchText = form.SearchText();
  auto job = ReportSettings(s, TReportKind::Pdf, {2099, 2969});
  EXPECT_EQ(job.HeaderRight2, u"「ZETA」で検索");
  form.SearchToggle(u"ZETA");
  s.FilterInForce = form.List.FilterInForce();
  s.SearchText = form.SearchText();
  EXPECT_EQ(ReportSettings(s, TReportKind::Pdf, {2099, 2969}).HeaderRight2, u"");
}

// The search is a command like the others: refused while a listing or an
// application's routine holds the list.
TEST_F(MainForm, TheSearchIsRefusedWhileTheListIsNotReady) {
  bool refused = false;
  OnEntry = [&] {
    form.SearchToggle(u"");
    refused = form.State() == TListState::Busy && !form.actRefresh->Enabled();
    OnEntry = nullptr;
  };
  form.FirstListing();
  EXPECT_TRUE(refused);
  form.SetListState(TListState::RunningAction);
  form.SearchToggle(u"zeta");
  EXPECT_FALSE(form.List.FilterInForce());
  EXPECT_EQ(form.State(), TListState::RunningAction);
}

// A close asked for while the list is busy comes once it is ready again,
// however the listing was started and however it ended, and only once.
TEST_F(MainForm, ACloseWhileBusyComesWhenTheListIsReady) {
  EXPECT_TRUE(form.CloseRequested());  // ready: at once
  OnEntry = [&] { EXPECT_FALSE(form.CloseRequested()); };
  Fail = true;
  EXPECT_THROW(form.actRefresh->Execute(), Exception);
  EXPECT_EQ(view.Closes, 1);
  Fail = false;
  form.ListGesture(gesture::ScratchOut);  // a refresh started by a gesture
  EXPECT_EQ(view.Closes, 2);
  OnEntry = nullptr;
  form.actRefresh->Execute();
  form.actCopy->Execute();
  EXPECT_EQ(view.Closes, 2);
}

// Every user's programs: the user column after the name, every user's
// source listed, the choice saved; off again, the machine's list as before.
TEST_F(MainForm, AllUsersListsEveryUsersProgramsWithTheirNames) {
  form.FirstListing();
  sandbox.WriteIni("");
  form.actAllUsers->Execute();
  EXPECT_TRUE(form.actAllUsers->Checked());
  ASSERT_GE(form.List.Columns.size(), 2u);
  EXPECT_EQ(form.List.Columns[1].Caption, u"ユーザー");
  EXPECT_EQ(form.List.Columns.size(), 8u);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Theirs"}));
  EXPECT_EQ(form.List.Items[0].Value(TColumnId::AccountName), u"hana");
  EXPECT_NE(sandbox.ReadIni().find("AllUsers=1"), std::string::npos);
  // Its row offers no routine, and the status bar says why.
  form.List.Items[0].Focused = true;
  form.SelectionChanged();
  EXPECT_FALSE(form.actRunModify->Visible() || form.actRunUninstall->Visible() || form.actRunModifyOrUninstall->Visible());
  EXPECT_EQ(view.Status, u"ほかのユーザーのプログラムです。変更や削除は、そのユーザーがサインインして行ってください。");

  form.actAllUsers->Execute();
  EXPECT_EQ(form.List.Columns.size(), 7u);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"beta", u"zeta"}));
  EXPECT_NE(sandbox.ReadIni().find("AllUsers=0"), std::string::npos);
}
