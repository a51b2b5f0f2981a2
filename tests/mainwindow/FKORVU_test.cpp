#include "mainwindow/FKORVU.h"

#include <gtest/gtest.h>

#include "inventory/InstApp.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/ColumnLayout.h"
#include "mainwindow/Gesture.h"
#include "startup/Exception.h"
#include "startup/Text.h"
#include "tests/support/SettingsSandbox.h"

namespace {

class FakeView : public IFormView {
public:
  std::u16string Status, Search = u"old";
  bool Busy = false, Wait = false, ListVisible = true, SearchEnabled = true, SearchButtonEnabled = true;
  std::optional<bool> Pressed;
  int GridRefreshes = 0, Closes = 0, ControlPanels = 0, StillReleases = 0;
  void SetStatusText(const std::u16string& text) override { Status = text; }
  void SetBusyStatus(bool busy) override { Busy = busy; }
  void SetWaitCursor(bool wait) override { Wait = wait; }
  void RepaintList() override {}
  void RefreshGrid() override { ++GridRefreshes; }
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
};

TListingEventArgs App(std::u16string name, std::u16string version = u"1.0", std::u16string parent = u"") {
  TListingEventArgs a;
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
    s.Applications = [this](const TListingEvent& listener) {
      TInstApp collector;
      for (const auto& a : {App(u"zeta"), App(u"Alpha", u"2.0"), App(u"beta"), App(u"KB1 fix", u"", u"Alpha")}) {
        if (OnEntry) OnEntry();
        listener(&collector, a);
      }
      if (Fail) throw Exception(u"一覧を取得できません");
    };
    s.Updates = [this](TListView& list, const TListingEvent& listener) {
      UpdatesSawRows = list.Items.size();
      TObject qfe;
      listener(&qfe, App(u"Microsoft Windows (KB2) の 更新プログラム", u"", u"Microsoft Windows"));
    };
    return s;
  }

  std::vector<std::u16string> Names() const {
    std::vector<std::u16string> names;
    for (const auto& i : form.ListView1.Items) names.push_back(i.Caption);
    return names;
  }

  SettingsSandbox sandbox;
  FakeView view;
  TfrmZIVAR form;
  std::function<void()> OnEntry;
  bool Fail = false;
  size_t UpdatesSawRows = 0;
};

}  // namespace

TEST_F(MainForm, RefreshListsSortedByNameAndEndsReady) {
  form.ListView1.SortColumn = 2;
  form.ListView1.SortOrder = 1;
  form.FirstListing();
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"beta", u"zeta"}));
  EXPECT_EQ(view.Status, u"3 件見つかりました。");
  EXPECT_EQ(form.FGroup, 2);
  EXPECT_FALSE(view.Busy);
  EXPECT_FALSE(view.Wait);
  EXPECT_EQ(form.ListView1.SortOrder, 0);
  for (TAction* a : {form.actSaveAs, form.actPreview, form.actCopy, form.actSelect, form.actRefresh, form.actExit,
                     form.actUpdate, form.actWide, form.actKanso, form.actCustom, form.actAppwiz, form.actNumber})
    EXPECT_TRUE(a->Enabled()) << ToUtf8(a->Name());
  for (TAction* a : {form.actRemove, form.actRename, form.actUp, form.actDown})
    EXPECT_FALSE(a->Enabled()) << ToUtf8(a->Name());
  EXPECT_EQ(view.Pressed, false);
  // Each application row reached the grid as it came, then once at the end.
  EXPECT_EQ(view.GridRefreshes, 1 + 3 + 1);
}

TEST_F(MainForm, BusyWhileTheCollectorsRun) {
  form.FirstListing();
  form.ListView1.Items[1].Selected = true;
  form.ListView1.SavedItems.emplace();
  int entries = 0;
  OnEntry = [&] {
    ++entries;
    EXPECT_EQ(view.Status, u"一覧を作成しています。お待ちください...");
    EXPECT_TRUE(view.Busy);
    EXPECT_TRUE(view.Wait);
    EXPECT_EQ(form.FGroup, 1);
    EXPECT_EQ(form.ListView1.SelectedCount(), 0);
    EXPECT_FALSE(form.ListView1.FilterInForce());
    EXPECT_EQ(view.Search, u"");
    EXPECT_FALSE(view.SearchEnabled || view.SearchButtonEnabled);
    for (const auto& a : form.ActionList1) EXPECT_FALSE(a->Enabled()) << ToUtf8(a->Name());
  };
  form.actRefresh->Execute();
  EXPECT_EQ(entries, 4);
  EXPECT_TRUE(view.SearchEnabled);
}

TEST_F(MainForm, ShowingUpdatesListsAgainWithTheUpdateRows) {
  form.FirstListing();
  ASSERT_EQ(form.ListView1.Items.size(), 3u);
  form.actUpdate->Execute();
  EXPECT_TRUE(form.actUpdate->Checked());
  EXPECT_EQ(UpdatesSawRows, 4u);  // the updates run after the applications, into the same list
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Alpha", u"beta", u"KB1 fix",
                                                   u"Microsoft Windows (KB2) の 更新プログラム", u"zeta"}));
  EXPECT_EQ(view.Status, u"5 件見つかりました。");
  form.actUpdate->Execute();
  EXPECT_EQ(form.ListView1.Items.size(), 3u);
}

TEST_F(MainForm, ACollectorErrorLeavesTheWindowReady) {
  Fail = true;
  EXPECT_THROW(form.FirstListing(), Exception);
  EXPECT_EQ(form.FGroup, 2);
  EXPECT_FALSE(view.Wait);
  EXPECT_FALSE(view.Busy);
  EXPECT_TRUE(form.actRefresh->Enabled());
  EXPECT_EQ(view.Status, u"3 件見つかりました。");
}

TEST_F(MainForm, ViewCommandsSwitchLayoutsAndDissolveTheirGroup) {
  form.FirstListing();
  auto columns = [&] { return form.ListView1.Columns.size(); };
  EXPECT_EQ(columns(), 7u);
  form.actWide->Execute();
  EXPECT_EQ(columns(), 30u);
  EXPECT_EQ(form.ListView1.Items[0].SubItems.size(), 29u + 2u);
  EXPECT_TRUE(view.ListVisible);
  EXPECT_EQ(form.actWide->GroupIndex(), 0);  // ungrouped at the first command that ends checked
  form.actKanso->Execute();
  EXPECT_EQ(columns(), 3u);
  EXPECT_FALSE(form.actWide->Checked());
  EXPECT_TRUE(form.actKanso->Checked());
  form.actKanso->Execute();  // no group any more: unchecks, standard layout
  EXPECT_FALSE(form.actKanso->Checked());
  EXPECT_EQ(columns(), 7u);
  EXPECT_EQ(form.ListView1.Items[0].SubItems.back(), u"6");  // the flags stay last
  form.actCustom->Execute();  // the dialog is not there: nothing changes
  EXPECT_EQ(columns(), 7u);
  EXPECT_FALSE(form.actCustom->Checked());
}

TEST_F(MainForm, GroupedViewCommandStaysCheckedAndReapplies) {
  form.actWide->SetChecked(true);
  form.ListView1.Columns.resize(2);
  form.actWide->Execute();  // still grouped: stays checked
  EXPECT_TRUE(form.actWide->Checked());
  EXPECT_EQ(form.ListView1.Columns.size(), 30u);
}

TEST_F(MainForm, CustomLayoutAfterTheDialogEndsWithOk) {
  form.FirstListing();
  form.actWide->Execute();
  form.ShowColumnDialog = [] {  // the dialog saves a custom layout and mode 3
    GetSettingsFile().WriteString(u"Column", u"表示名", u"+200");
    GetSettingsFile().WriteString(u"Column", u"メモ", u"-80");
    GetSettingsFile().WriteString(u"Column", u"発行元", u"+90");
    GetSettingsFile().WriteInteger(u"View", u"Style", 3);
    return true;
  };
  form.actCustom->Execute();
  EXPECT_TRUE(form.actCustom->Checked());
  EXPECT_FALSE(form.actWide->Checked());
  ASSERT_EQ(form.ListView1.Columns.size(), 2u);
  EXPECT_EQ(form.ListView1.Columns[1].Caption, u"発行元");
  EXPECT_EQ(form.ListView1.Items[0].SubItems.size(), 1u + 2u);
}

TEST_F(MainForm, GesturesExecuteTheirCommands) {
  form.FirstListing();
  form.ListGesture(gesture::Right);
  EXPECT_EQ(form.ListView1.Columns.size(), 30u);
  form.ListGesture(gesture::Left);  // one step back towards simple: standard
  EXPECT_EQ(form.ListView1.Columns.size(), 7u);
  form.ListGesture(gesture::Left);
  EXPECT_EQ(form.ListView1.Columns.size(), 3u);
  form.ListGesture(gesture::DownUp);
  EXPECT_TRUE(form.actUpdate->Checked());
  form.ListGesture(99);
}

TEST_F(MainForm, ExitAndControlPanel) {
  form.FirstListing();
  form.actExit->Execute();
  form.actAppwiz->Execute();
  EXPECT_EQ(view.Closes, 1);
  EXPECT_EQ(view.ControlPanels, 1);
}

TEST_F(MainForm, HelpFileAndControlPanelNaming) {
  int icon = form.ChooseHelpAndControlPanel(u"6.1", u"C:\\p\\duza.exe", [](const std::u16string&) { return false; });
  EXPECT_EQ(icon, 3);
  EXPECT_EQ(form.actAppwiz->Caption(), u"プログラムと機能(&A)");
  EXPECT_EQ(form.actAppwiz->Hint(), u"プログラムと機能");
  EXPECT_FALSE(form.mnuContents->Enabled());
  form.ChooseHelpAndControlPanel(u"5.1", u"C:\\p\\duza.exe", [](const std::u16string& f) { return f == u"C:\\p\\ZIVAR.chm"; });
  EXPECT_TRUE(form.mnuContents->Enabled());
  EXPECT_EQ(form.HelpFile, u"C:\\p\\ZIVAR.chm");
}

TEST_F(MainForm, ColumnHeadersCapturedFromTheDesignedColumns) {
  ASSERT_EQ(form.FColHeader.size(), 23u);
  EXPECT_EQ(form.FColHeader[4].Caption, u"サイズ");
  EXPECT_EQ(form.FColHeader[4].Alignment, TAlignment::Right);
  EXPECT_EQ(form.FColHeader[22].Caption, u"イメージ2");
}

TEST_F(MainForm, SelectionChangesEnableTheRowCommandsOnlyWhenReady) {
  form.FirstListing();
  form.ListView1.Items[0].Selected = form.ListView1.Items[0].Focused = true;
  form.ListViewChange(&form);
  EXPECT_TRUE(form.actRemove->Enabled());
  EXPECT_TRUE(form.actRename->Enabled());
  form.ListCommandExecute(nullptr);  // opening the Edit menu
  EXPECT_FALSE(form.actUp->Enabled());  // the first row is selected
  EXPECT_TRUE(form.actDown->Enabled());
  form.SetListState(3);
  form.ListViewChange(&form);
  EXPECT_FALSE(form.actRemove->Enabled());
}

TEST_F(MainForm, SavedSettingsChooseTheViewAtStart) {
  GetSettingsFile().WriteInteger(u"View", u"Style", 2);
  GetSettingsFile().WriteBool(u"Option", u"Number", true);
  form.ApplySavedView();
  EXPECT_TRUE(form.actKanso->Checked());
  EXPECT_FALSE(form.actWide->Checked());
  EXPECT_TRUE(form.actNumber->Checked());
  EXPECT_EQ(form.ListView1.Columns.size(), 3u);
  form.FirstListing();
  EXPECT_EQ(form.ListView1.Items[0].Indent, 2);  // rows listed with row numbers on
  EXPECT_FALSE(sandbox.IniExists());  // nothing written without a settings file
}
