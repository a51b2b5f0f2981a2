#include "window/MainWindowCore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Exception.h"
#include "base/Text.h"
#include "list/ColumnLayout.h"
#include "reports/ReportSetup.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/SettingsSandbox.h"
#include "window/CommandTable.h"
#include "window/Gesture.h"

namespace {

class FakeView : public IMainWindowView {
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
  void SetCaption(const std::u16string& text) override { Caption = text; }
  int CellEditsEnded = 0;
  std::u16string Caption = u"duza";
};

TApplicationRecord App(std::u16string name, std::u16string version = u"1.0", std::u16string parent = u"") {
  return TRecordBuilder(std::move(name)).Version(std::move(version)).Parent(std::move(parent));
}

// A window over fake collectors: three applications (one of them an update
// of another product) and one Windows update.
class MainWindowCore : public testing::Test {
protected:
  MainWindowCore() : core(view, Sources()) {
    core.CaptureColumnHeaders();
    core.ApplySavedView();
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
    for (const auto& i : core.List.Items) names.push_back(i.Caption());
    return names;
  }

  SettingsSandbox sandbox;
  FakeView view;
  TMainWindowCore core;
  std::function<void()> OnEntry;
  bool Fail = false;
  size_t UpdatesSawRows = 0;
};

}  // namespace

TEST_F(MainWindowCore, RefreshListsSortedByNameAndEndsReady) {
  core.List.SortColumn = 2;
  core.List.SortOrder = 1;
  core.FirstListing();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"beta", u"zeta"}));
  EXPECT_EQ(view.Status, u"3 件見つかりました。");
  EXPECT_EQ(core.State(), TListState::Ready);
  EXPECT_FALSE(view.Busy);
  EXPECT_FALSE(view.Wait);
  EXPECT_EQ(core.List.SortOrder, 0);
  for (TAction* a : {core.actSaveAs, core.actPreview, core.actCopy, core.actSelectAll, core.actRefresh, core.actExit,
                     core.actShowUpdates, core.actAllColumnsView, core.actSimpleView, core.actCustomView, core.actProgramsAndFeatures, core.actRowNumbers})
    EXPECT_TRUE(a->Enabled()) << ToUtf8(a->Name());
  for (TAction* a : {core.actRemoveFromList, core.actRename, core.actMoveUp, core.actMoveDown})
    EXPECT_FALSE(a->Enabled()) << ToUtf8(a->Name());
  EXPECT_EQ(view.Pressed, false);
  // Each application row reached the grid as it came, the whole list before
  // and after the listing.
  EXPECT_EQ(view.RowsAppended, 3);
  EXPECT_EQ(view.GridRefreshes, 1 + 1);
}

TEST_F(MainWindowCore, BusyWhileTheCollectorsRun) {
  core.FirstListing();
  core.List.Items[1].Selected = true;
  core.List.SavedItems.emplace();
  int entries = 0;
  OnEntry = [&] {
    ++entries;
    EXPECT_EQ(view.Status, u"一覧を作成しています。お待ちください...");
    EXPECT_TRUE(view.Busy);
    EXPECT_TRUE(view.Wait);
    EXPECT_EQ(core.State(), TListState::Busy);
    EXPECT_EQ(core.List.SelectedCount(), 0);
    EXPECT_FALSE(core.List.FilterInForce());
    EXPECT_EQ(view.Search, u"");
    EXPECT_FALSE(view.SearchEnabled || view.SearchButtonEnabled);
    for (const auto& a : core.Commands) EXPECT_FALSE(a->Enabled()) << ToUtf8(a->Name());
  };
  core.actRefresh->Execute();
  EXPECT_EQ(entries, 4);
  EXPECT_TRUE(view.SearchEnabled);
}

TEST_F(MainWindowCore, ShowingUpdatesListsAgainWithTheUpdateRows) {
  core.FirstListing();
  ASSERT_EQ(core.List.Items.size(), 3u);
  core.actShowUpdates->Execute();
  EXPECT_TRUE(core.actShowUpdates->Checked());
  EXPECT_EQ(UpdatesSawRows, 4u);  // the updates run after the applications, into the same list
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"beta", u"KB1 fix",
                                                   u"Microsoft Windows (KB2) の 更新プログラム", u"zeta"}));
  EXPECT_EQ(view.Status, u"5 件見つかりました。");
  core.actShowUpdates->Execute();
  EXPECT_EQ(core.List.Items.size(), 3u);
}

TEST_F(MainWindowCore, ACollectorErrorLeavesTheWindowReady) {
  Fail = true;
  EXPECT_THROW(core.FirstListing(), Exception);
  EXPECT_EQ(core.State(), TListState::Ready);
  EXPECT_FALSE(view.Wait);
  EXPECT_FALSE(view.Busy);
  EXPECT_TRUE(core.actRefresh->Enabled());
  EXPECT_EQ(view.Status, u"3 件見つかりました。");
}

TEST_F(MainWindowCore, ViewCommandsSwitchLayoutsAndDissolveTheirGroup) {
  core.FirstListing();
  auto columns = [&] { return core.List.Columns.size(); };
  EXPECT_EQ(columns(), 7u);
  core.actAllColumnsView->Execute();
  EXPECT_EQ(columns(), 30u);
  EXPECT_EQ(core.List.Text(core.List.Items[0], 1), u"2.0");  // Alpha's version, in the new columns
  EXPECT_TRUE(view.ListVisible);
  EXPECT_EQ(core.actAllColumnsView->GroupIndex(), 0);  // ungrouped at the first command that ends checked
  core.actSimpleView->Execute();
  EXPECT_EQ(columns(), 3u);
  EXPECT_FALSE(core.actAllColumnsView->Checked());
  EXPECT_TRUE(core.actSimpleView->Checked());
  core.actSimpleView->Execute();  // no group any more: unchecks, standard layout
  EXPECT_FALSE(core.actSimpleView->Checked());
  EXPECT_EQ(columns(), 7u);
  EXPECT_EQ(core.List.Items[0].Values->Actions, 6u);  // the flags stay
  core.actCustomView->Execute();  // the dialog is not there: nothing changes
  EXPECT_EQ(columns(), 7u);
  EXPECT_FALSE(core.actCustomView->Checked());
}

TEST_F(MainWindowCore, GroupedViewCommandStaysCheckedAndReapplies) {
  core.actAllColumnsView->SetChecked(true);
  core.List.Columns.resize(2);
  core.actAllColumnsView->Execute();  // still grouped: stays checked
  EXPECT_TRUE(core.actAllColumnsView->Checked());
  EXPECT_EQ(core.List.Columns.size(), 30u);
}

TEST_F(MainWindowCore, CustomLayoutAfterTheDialogEndsWithOk) {
  core.FirstListing();
  core.actAllColumnsView->Execute();
  core.ShowColumnDialog = [] {  // the dialog saves a custom layout and mode 3
    GetSettingsFile().WriteString(u"Column", u"表示名", u"+200");
    GetSettingsFile().WriteString(u"Column", u"メモ", u"-80");
    GetSettingsFile().WriteString(u"Column", u"発行元", u"+90");
    GetSettingsFile().WriteInteger(u"View", u"Style", 3);
    return true;
  };
  core.actCustomView->Execute();
  EXPECT_TRUE(core.actCustomView->Checked());
  EXPECT_FALSE(core.actAllColumnsView->Checked());
  ASSERT_EQ(core.List.Columns.size(), 2u);
  EXPECT_EQ(core.List.Columns[1].Caption, u"発行元");
  EXPECT_EQ(core.List.Text(core.List.Items[0], 1), u"");  // Alpha's publisher: none
}

TEST_F(MainWindowCore, GesturesExecuteTheirCommands) {
  core.FirstListing();
  core.ListGesture(gesture::Right);
  EXPECT_EQ(core.List.Columns.size(), 30u);
  core.ListGesture(gesture::Left);  // one step back towards simple: standard
  EXPECT_EQ(core.List.Columns.size(), 7u);
  core.ListGesture(gesture::Left);
  EXPECT_EQ(core.List.Columns.size(), 3u);
  core.ListGesture(gesture::DownUp);
  EXPECT_TRUE(core.actShowUpdates->Checked());
  core.ListGesture(99);  // no standard gesture: nothing runs
  EXPECT_EQ(core.List.Columns.size(), 3u);
  EXPECT_TRUE(core.actShowUpdates->Checked());
}

TEST_F(MainWindowCore, ExitAndControlPanel) {
  core.FirstListing();
  core.List.Items[1].Value(TColumnId::DisplayName) = u"renamed";
  const int refreshes = view.GridRefreshes;
  core.actExit->Execute();
  core.actProgramsAndFeatures->Execute();
  EXPECT_EQ(view.Closes, 1);
  EXPECT_EQ(view.ControlPanels, 1);
  // The control panel runs on its own: no new listing afterwards.
  EXPECT_EQ(core.List.Items[1].Caption(), u"renamed");
  EXPECT_EQ(view.GridRefreshes, refreshes);
}

TEST_F(MainWindowCore, HelpFileAndControlPanelNaming) {
  int icon = core.ChooseHelpAndControlPanel(u"6.1", u"C:\\p\\duza.exe", [](const std::u16string&) { return false; });
  EXPECT_EQ(icon, 3);
  EXPECT_EQ(core.actProgramsAndFeatures->Caption(), u"プログラムと機能(&A)");
  EXPECT_EQ(core.actProgramsAndFeatures->Hint(), u"プログラムと機能");
  EXPECT_FALSE(core.actHelpContents->Enabled());
  core.ChooseHelpAndControlPanel(u"5.1", u"C:\\p\\duza.exe", [](const std::u16string& f) { return f == u"C:\\p\\ZIVAR.chm"; });
  EXPECT_TRUE(core.actHelpContents->Enabled());
  EXPECT_EQ(core.HelpFile, u"C:\\p\\ZIVAR.chm");
}

TEST_F(MainWindowCore, ColumnHeadersCapturedFromTheDesignedColumns) {
  ASSERT_EQ(core.DesignedColumns().size(), 23u);
  EXPECT_EQ(core.DesignedColumns()[4].Caption, u"サイズ");
  EXPECT_EQ(core.DesignedColumns()[4].Alignment, TAlignment::Right);
  EXPECT_EQ(core.DesignedColumns()[22].Caption, u"イメージ2");
}

TEST_F(MainWindowCore, SelectionChangesEnableTheRowCommandsOnlyWhenReady) {
  core.FirstListing();
  core.List.Items[0].Selected = core.List.Items[0].Focused = true;
  core.SelectionChanged();
  EXPECT_TRUE(core.actRemoveFromList->Enabled());
  EXPECT_TRUE(core.actRename->Enabled());
  core.MenuOpening();  // opening the Edit menu
  EXPECT_FALSE(core.actMoveUp->Enabled());  // the first row is selected
  EXPECT_TRUE(core.actMoveDown->Enabled());
  core.SetListState(TListState::RunningAction);
  core.SelectionChanged();
  EXPECT_FALSE(core.actRemoveFromList->Enabled());
}

TEST_F(MainWindowCore, SavedSettingsChooseTheViewAtStart) {
  GetSettingsFile().WriteInteger(u"View", u"Style", 2);
  GetSettingsFile().WriteBool(u"Option", u"Number", true);
  core.ApplySavedView();
  EXPECT_TRUE(core.actSimpleView->Checked());
  EXPECT_FALSE(core.actAllColumnsView->Checked());
  EXPECT_TRUE(core.actRowNumbers->Checked());
  EXPECT_EQ(core.List.Columns.size(), 3u);
  core.FirstListing();
  EXPECT_TRUE(core.List.Items[0].Numbered);  // rows listed with row numbers on
  EXPECT_FALSE(sandbox.IniExists());  // nothing written without a settings file
}

TEST_F(MainWindowCore, SearchNarrowsShowsTheCountAndLocksTheLayout) {
  core.FirstListing();
  core.SearchToggle(u"ALPHA");
  EXPECT_EQ(Names(), std::vector<std::u16string>{u"Alpha"});
  EXPECT_EQ(view.Status, u"1 件見つかりました。");
  EXPECT_EQ(core.SearchText(), u"ALPHA");
  EXPECT_EQ(view.Pressed, true);
  EXPECT_FALSE(view.SearchEnabled);
  EXPECT_TRUE(view.SearchButtonEnabled);
  for (TAction* a : {core.actCompare, core.actAllColumnsView, core.actSimpleView, core.actCustomView})
    EXPECT_FALSE(a->Enabled()) << ToUtf8(a->Name());
  EXPECT_TRUE(core.actSaveAs->Enabled());

  core.SearchToggle(u"ALPHA");
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"beta", u"zeta"}));
  EXPECT_EQ(view.Status, u"3 件見つかりました。");
  EXPECT_EQ(core.SearchText(), u"");
  EXPECT_EQ(view.Pressed, false);
  EXPECT_TRUE(view.SearchEnabled);
  EXPECT_TRUE(core.actAllColumnsView->Enabled());
}

TEST_F(MainWindowCore, SearchMatchingNothingOrWithAnEmptyText) {
  core.FirstListing();
  int refreshes = view.GridRefreshes;
  core.SearchToggle(u"");  // nothing changes, the count shows again
  EXPECT_EQ(core.List.Items.size(), 3u);
  EXPECT_EQ(view.Status, u"3 件見つかりました。");
  EXPECT_EQ(view.Pressed, false);
  core.SearchToggle(u"no such program");
  EXPECT_TRUE(core.List.Items.empty());
  EXPECT_EQ(view.Status, u"見つかりません。");
  EXPECT_EQ(view.Pressed, true);
  EXPECT_FALSE(core.actSaveAs->Enabled());
  EXPECT_EQ(view.GridRefreshes, refreshes + 2);
  core.SearchToggle(u"no such program");
  EXPECT_EQ(core.List.Items.size(), 3u);
}

TEST_F(MainWindowCore, ARefreshEndsTheFilterWithoutRestoring) {
  core.FirstListing();
  view.Search = u"beta";
  core.SearchToggle(u"beta");
  ASSERT_TRUE(core.List.FilterInForce());
  core.actRefresh->Execute();
  EXPECT_FALSE(core.List.FilterInForce());
  EXPECT_EQ(view.Search, u"");
  EXPECT_EQ(core.SearchText(), u"");
  EXPECT_EQ(view.Pressed, false);
  EXPECT_TRUE(view.SearchEnabled);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"beta", u"zeta"}));
}

// What the report jobs read of the window while a filter is in force: the
// filtered rows and the searched text for the header line.
TEST_F(MainWindowCore, ReportsSayWhatWasSearchedFor) {
  core.FirstListing();
  core.SearchToggle(u"ZETA");
  TReportSource s;
  s.List = &core.List;
  s.FilterInForce = core.List.FilterInForce();
  s.SearchText = core.SearchText();
  auto job = ReportSettings(s, TReportKind::Pdf, {2099, 2969});
  EXPECT_EQ(job.HeaderRight2, u"「ZETA」で検索");
  core.SearchToggle(u"ZETA");
  s.FilterInForce = core.List.FilterInForce();
  s.SearchText = core.SearchText();
  EXPECT_EQ(ReportSettings(s, TReportKind::Pdf, {2099, 2969}).HeaderRight2, u"");
}

// The search is a command like the others: refused while a listing or an
// application's routine holds the list.
TEST_F(MainWindowCore, TheSearchIsRefusedWhileTheListIsNotReady) {
  bool refused = false;
  OnEntry = [&] {
    core.SearchToggle(u"");
    refused = core.State() == TListState::Busy && !core.actRefresh->Enabled();
    OnEntry = nullptr;
  };
  core.FirstListing();
  EXPECT_TRUE(refused);
  core.SetListState(TListState::RunningAction);
  core.SearchToggle(u"zeta");
  EXPECT_FALSE(core.List.FilterInForce());
  EXPECT_EQ(core.State(), TListState::RunningAction);
}

// A close asked for while the list is busy comes once it is ready again,
// however the listing was started and however it ended, and only once.
TEST_F(MainWindowCore, ACloseWhileBusyComesWhenTheListIsReady) {
  EXPECT_TRUE(core.CloseRequested());  // ready: at once
  OnEntry = [&] { EXPECT_FALSE(core.CloseRequested()); };
  Fail = true;
  EXPECT_THROW(core.actRefresh->Execute(), Exception);
  EXPECT_EQ(view.Closes, 1);
  Fail = false;
  core.ListGesture(gesture::ScratchOut);  // a refresh started by a gesture
  EXPECT_EQ(view.Closes, 2);
  OnEntry = nullptr;
  core.actRefresh->Execute();
  core.actCopy->Execute();
  EXPECT_EQ(view.Closes, 2);
}

// Every user's programs: the user column after the name, every user's
// source listed, the choice saved; off again, the machine's list as before.
TEST_F(MainWindowCore, AllUsersListsEveryUsersProgramsWithTheirNames) {
  core.FirstListing();
  sandbox.WriteIni("");
  core.actAllUsers->Execute();
  EXPECT_TRUE(core.actAllUsers->Checked());
  ASSERT_GE(core.List.Columns.size(), 2u);
  EXPECT_EQ(core.List.Columns[1].Caption, u"ユーザー");
  EXPECT_EQ(core.List.Columns.size(), 8u);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Theirs"}));
  EXPECT_EQ(core.List.Items[0].Value(TColumnId::AccountName), u"hana");
  EXPECT_NE(sandbox.ReadIni().find("AllUsers=1"), std::string::npos);
  // Its row offers no routine, and the status bar says why.
  core.List.Items[0].Focused = true;
  core.SelectionChanged();
  EXPECT_FALSE(core.actRunModify->Visible() || core.actRunUninstall->Visible() || core.actRunModifyOrUninstall->Visible());
  EXPECT_EQ(view.Status, u"ほかのユーザーのプログラムです。変更や削除は、そのユーザーがサインインして行ってください。");

  core.actAllUsers->Execute();
  EXPECT_EQ(core.List.Columns.size(), 7u);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"beta", u"zeta"}));
  EXPECT_NE(sandbox.ReadIni().find("AllUsers=0"), std::string::npos);
}

// Another Windows: a cancelled picker changes nothing; a folder without
// System32\config\SOFTWARE is a warning, and one whose hive is damaged an
// error, before the list changes: this PC's list stays, the command
// unchecked, the title the program's.
TEST_F(MainWindowCore, OtherWindowsThatCannotBeReadKeepsThisPcsList) {
  core.FirstListing();
  // The core joins the Windows folder's paths with backslashes, which are
  // part of one file name here.
  const auto damaged = sandbox.Folder / "Damaged";
  std::ofstream(sandbox.Folder / "Damaged\\System32\\config\\SOFTWARE", std::ios::binary) << "regf, and no more";
  std::vector<std::u16string> answers = {u"", u"/nowhere/Windows", FromUtf8(damaged.string())};
  core.ChooseOtherWindowsFolder = [&] {
    std::u16string answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  };
  core.actOtherWindows->Execute();
  EXPECT_TRUE(sandbox.Platform.Messages.empty());
  core.actOtherWindows->Execute();
  ASSERT_EQ(sandbox.Platform.Messages.size(), 1u);
  EXPECT_EQ(sandbox.Platform.Messages[0].Text,
            u"/nowhere/Windows は Windows のフォルダーではありません (System32\\config\\SOFTWARE がありません)。\r\n"
            u"別の PC のディスクにある Windows のフォルダー (E:\\Windows など) を選んでください。");
  EXPECT_THROW(core.actOtherWindows->Execute(), Exception);
  EXPECT_FALSE(view.Wait);
  EXPECT_FALSE(core.actOtherWindows->Checked());
  EXPECT_EQ(core.OtherWindowsShown(), nullptr);
  EXPECT_EQ(view.Caption, u"duza");
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"beta", u"zeta"}));
  EXPECT_EQ(core.List.Columns.size(), 7u);
  EXPECT_TRUE(core.actShowUpdates->Enabled());
}

// Another Windows shown: its list alone (this hive has neither uninstall
// entries nor profiles), the user column, its folder in the title, its
// name (none here) for the machine, no updates nor choice of users; the
// refresh lists it again; the command once more brings this PC's list back.
TEST_F(MainWindowCore, OtherWindowsShownUntilTheCommandAgain) {
  core.FirstListing();
  const auto folder = sandbox.Folder / "Other";
  for (const char* hive : {"Other\\System32\\config\\SOFTWARE", "Other\\System32\\config\\SYSTEM"})
    std::filesystem::copy_file(std::string(DUZA_HIVE_DIR) + "/dfwinreg_NTUSER.DAT", sandbox.Folder / hive);
  core.ChooseOtherWindowsFolder = [&] { return FromUtf8(folder.string()); };
  int prepared = 0, thisPcsEntries = 0;
  core.PrepareOtherWindows = [&](TOtherWindows&) { ++prepared; };
  OnEntry = [&] { ++thisPcsEntries; };

  core.actOtherWindows->Execute();
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(core.actOtherWindows->Checked());
  EXPECT_EQ(view.Caption, u"duza - (" + FromUtf8(folder.string()) + u")");
  EXPECT_EQ(Platform().ComputerName(), u"");
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(view.Status, u"見つかりません。");
  ASSERT_EQ(core.List.Columns.size(), 8u);
  EXPECT_EQ(core.List.Columns[1].Caption, u"ユーザー");
  EXPECT_FALSE(core.actShowUpdates->Enabled() || core.actAllUsers->Enabled());
  core.actRefresh->Execute();
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(thisPcsEntries, 0);

  core.actOtherWindows->Execute();
  EXPECT_FALSE(core.actOtherWindows->Checked());
  EXPECT_EQ(core.OtherWindowsShown(), nullptr);
  EXPECT_EQ(view.Caption, u"duza");
  EXPECT_EQ(Platform().ComputerName(), sandbox.Platform.Computer);
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"beta", u"zeta"}));
  EXPECT_EQ(core.List.Columns.size(), 7u);
  EXPECT_TRUE(core.actShowUpdates->Enabled() && core.actAllUsers->Enabled());
  EXPECT_EQ(prepared, 1);
}
