#include "window/EditCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "base/Ansi.h"
#include "base/Exception.h"
#include "base/Text.h"
#include "list/CsvText.h"
#include "list/RowEdits.h"
#include "tests/support/QuietMainWindowView.h"
#include "tests/support/RecordBuilder.h"
#include "tests/support/SettingsSandbox.h"
#include "window/ListState.h"

namespace {

// The window's side: the grid's operations done on the list, a made-up
// file system, dialogs that answer what the test says, the applications'
// routines recorded.
class FakeEditView : public IEditView {
public:
  explicit FakeEditView(TListStore& list) : list_(list) {}
  std::vector<std::string> Calls;
  std::u16string AddAnswer, CompareAnswer, CompareInitial;
  std::map<std::u16string, TFileVersionStrings> Files;  // programs and other files
  std::set<std::u16string> Folders;
  std::map<std::u16string, std::u16string> Shortcuts;  // shortcut file -> target
  std::set<std::u16string> FilesWithIcons;
  std::set<std::u16string> Installed;
  std::set<std::u16string> Changed;  // keys no application has since the listing
  std::vector<std::pair<std::u16string, TApplicationRoutine>> Actions;
  int BusySteps = 0;

  void FocusGrid() override { Calls.push_back("focus"); }
  void EditFocusedCell() override { Calls.push_back("edit"); }
  void MoveSelectedRows(bool up) override { MoveSelected(list_, up); }
  void ShowRow(int) override {}
  void ScrollToTop() override { Calls.push_back("top"); }
  std::u16string ChooseFileToAdd() override { return AddAnswer; }
  std::u16string ChooseCompareFile(const std::u16string& initial) override {
    CompareInitial = initial;
    return CompareAnswer;
  }
  bool IsFolder(const std::u16string& p) override { return Folders.count(p) > 0; }
  bool IsFile(const std::u16string& p) override { return Files.count(p) || Shortcuts.count(p); }
  std::u16string ShortcutTarget(const std::u16string& p) override { return Shortcuts.count(p) ? Shortcuts[p] : u""; }
  TFileVersionStrings VersionStrings(const std::u16string& p) override { return Files[p]; }
  // Icons tell where they came from by their first pixel.
  TBitmap AddedRowIcon(const std::u16string& target) override {
    return Picture(Folders.count(target) ? 0x0000FF : FilesWithIcons.count(target) ? 0x00FF00 : 0xFF0000);
  }
  std::optional<TBitmap> ComparedRowIcon(const std::u16string& p, int index) override {
    if (Folders.count(p)) return Picture(0x0000FF);
    if (!Files.count(p)) return std::nullopt;
    return Picture(FilesWithIcons.count(p) ? static_cast<uint32_t>(0x00FF00 + index) : 0xFF0000);
  }
  void StepBusyPicture() override { ++BusySteps; }
  // The routine runs until the test ends it.
  void StartApplicationRoutine(const std::u16string& key, TApplicationRoutine kind,
                               std::function<void(const TRoutineOutcome&)> ended) override {
    Running = [this, key, kind, ended] {
      TRoutineOutcome outcome;
      outcome.Found = !Changed.count(key);
      if (outcome.Found) Actions.emplace_back(key, kind);
      outcome.StillInstalled = outcome.Found && Installed.count(key) > 0;
      outcome.Error = Failure;
      ended(outcome);
    };
  }
  // The routine started last ends.
  void EndRoutine() {
    auto running = std::move(Running);
    Running = nullptr;
    if (running) running();
  }
  std::function<void()> Running;
  std::exception_ptr Failure;

  static TBitmap Picture(uint32_t rgb) {
    TBitmap b = TBitmap::Create(16, 16);
    b.Fill(rgb);
    return b;
  }

private:
  TListStore& list_;
};

TApplicationRecord App(std::u16string name, std::u16string version, uint32_t flags = 6) {
  return TRecordBuilder(std::move(name)).Version(std::move(version)).Actions(flags);
}

class EditCommands : public testing::Test {
protected:
  EditCommands() : core(view, Sources()), grid(core.List), editor(core, grid) {
    core.CaptureColumnHeaders();
    core.ApplySavedView();
    core.FirstListing();
  }

  TListingSources Sources() {
    TListingSources s;
    s.Applications = [this](const TListingEvent& listener, const TEntryWarning&) {
      for (const auto& a : apps) listener(nullptr, a);
    };
    return s;
  }

  std::u16string Names() const {
    std::u16string names;
    for (const auto& i : core.List.Items) names += i.Caption();
    return names;
  }

  void Select(std::initializer_list<int> rows) {
    for (auto& i : core.List.Items) i.Selected = false;
    for (int r : rows) core.List.Items[r].Selected = true;
    core.SelectionChanged();
  }

  // The user puts the focus on a row, as the grid reports it.
  void Focus(int row) {
    SetFocusedRow(core.List, row);
    core.SelectionChanged();
  }

  // The routines' buttons shown: M modify, U uninstall, C the combined one.
  std::string Buttons() const {
    return std::string(core.actRunModify->Visible() ? "M" : "") + (core.actRunUninstall->Visible() ? "U" : "") +
           (core.actRunModifyOrUninstall->Visible() ? "C" : "");
  }

  // Writes a compare file into the sandbox; returns its path.
  std::u16string CompareFile(const std::string& bytes) {
    auto path = sandbox.Folder / "list.csv";
    std::ofstream(path, std::ios::binary) << bytes;
    return FromUtf8(path.string());
  }

  const TListItem& Row(std::u16string_view name) const {
    for (const auto& i : core.List.Items)
      if (i.Caption() == name) return i;
    throw std::runtime_error("no row " + ToUtf8(name));
  }
  const std::u16string& RowValue(std::u16string_view name, TColumnId column) const { return Row(name).Value(column); }
  const TBitmap& Icon(std::u16string_view name) const { return core.List.SmallImages[Row(name).ImageIndex]; }

  std::vector<TApplicationRecord> apps = {App(u"A", u"1"), App(u"B", u"2", 2), App(u"C", u"3", 0x2E), App(u"D", u"4", 0)};
  SettingsSandbox sandbox;
  QuietMainWindowView view;
  TMainWindowCore core;
  FakeEditView grid;
  TListEditor editor;
};

}  // namespace

TEST_F(EditCommands, SelectAllEndsEditingSelectsEveryRowAndFocusesTheGrid) {
  const int ended = view.CellEditsEnded;
  core.actSelectAll->Execute();
  EXPECT_EQ(core.List.SelectedCount(), 4);
  EXPECT_EQ(view.CellEditsEnded, ended + 1);
  EXPECT_EQ(grid.Calls, std::vector<std::string>{"focus"});
  EXPECT_TRUE(core.actRemoveFromList->Enabled());
}

TEST_F(EditCommands, RemoveDeletesTheSelectedRowsAndCounts) {
  Select({1, 3});
  ASSERT_TRUE(core.actRemoveFromList->Enabled());
  core.actRemoveFromList->Execute();
  EXPECT_EQ(Names(), u"AC");
  EXPECT_EQ(view.Status, u"2 件見つかりました。");
  EXPECT_FALSE(core.actRemoveFromList->Enabled());
  core.actSelectAll->Execute();
  core.actRemoveFromList->Execute();
  EXPECT_EQ(view.Status, u"見つかりません。");
  EXPECT_FALSE(core.actSelectAll->Enabled());
}

// Rows removed while a search filter holds the full list stay removed when
// the filter ends; the others keep their place there.
TEST_F(EditCommands, RemovedRowsLeaveTheSavedFullListToo) {
  core.List.SavedItems = core.List.Items;
  core.List.Items.erase(core.List.Items.begin() + 2, core.List.Items.end());  // the hits: A, B
  Select({0});
  core.actRemoveFromList->Execute();
  ASSERT_EQ(core.List.SavedItems->size(), 3u);
  EXPECT_EQ((*core.List.SavedItems)[0].Caption(), u"B");
}

TEST_F(EditCommands, RemoveRowByKeyTakesTheFirstExactKey) {
  core.List.Items[3].Values->Key = core.List.Items[1].Values->Key;  // D now carries B's key
  editor.RemoveRowByKey(u"b\t2");  // letter case counts
  EXPECT_EQ(Names(), u"ABCD");
  editor.RemoveRowByKey(u"B\t2");
  EXPECT_EQ(Names(), u"ACD");
  editor.RemoveRowByKey(u"nothing\t");
  EXPECT_EQ(Names(), u"ACD");
}

TEST_F(EditCommands, RenameEditsOnlyWhenTheGridHasAFocusedRow) {
  core.actRename->Execute();
  EXPECT_TRUE(grid.Calls.empty());
  view.GridFocusedRow = true;
  core.SelectionChanged();
  core.actRename->Execute();
  EXPECT_EQ(grid.Calls, std::vector<std::string>{"edit"});
}

TEST_F(EditCommands, MovesTakeTheSelectedRowsTogether) {
  Select({1, 2});
  core.actMoveUp->Execute();
  EXPECT_EQ(Names(), u"BCAD");
  core.MenuOpening();
  EXPECT_FALSE(core.actMoveUp->Enabled());
  EXPECT_TRUE(core.actMoveDown->Enabled());
  core.actMoveDown->Execute();
  core.actMoveDown->Execute();
  EXPECT_EQ(Names(), u"ADBC");
  EXPECT_EQ(core.List.SelectedCount(), 2);
  core.MenuOpening();
  EXPECT_FALSE(core.actMoveDown->Enabled());
}

TEST_F(EditCommands, RowNumbersToggleEveryRowAndTheSavedListAndAreSaved) {
  core.List.SavedItems = core.List.Items;
  core.List.Items.resize(1);
  core.actRowNumbers->Execute();
  EXPECT_TRUE(core.actRowNumbers->Checked());
  for (const auto& item : *core.List.SavedItems) EXPECT_TRUE(item.Numbered);
  EXPECT_TRUE(core.List.Items[0].Numbered);
  EXPECT_TRUE(GetSettingsFile().ReadBool(u"Option", u"Number", false));
  EXPECT_FALSE(sandbox.IniExists());  // written to disk only when the file exists

  sandbox.WriteIni("[Option]\r\n");
  ReleaseSettingsFile();
  core.actRowNumbers->Execute();
  EXPECT_FALSE(core.List.Items[0].Numbered);
  EXPECT_FALSE((*core.List.SavedItems)[3].Numbered);
  EXPECT_NE(sandbox.ReadIni().find("Number=0"), std::string::npos);
}

// The focused row decides the buttons that start an application's own
// routine; rows added by hand or compared in never offer them.
TEST(UninstallButtons, FollowTheFocusedRowsFlagsAndMarks) {
  auto row = [](uint32_t flags, std::u16string date = u"") {
    TListItem item;
    item.Value(TColumnId::InstallDate) = date;
    item.Values->Actions = flags;
    return item;
  };
  using B = TUninstallButtons;
  const B none{}, uninstall{false, true, false}, pair{true, true, false}, combined{false, false, true};
  struct Case {
    uint32_t flags;
    std::u16string date;
    B expected;
  } cases[] = {
      {0, u"", none},         {2, u"", uninstall},        {34, u"", uninstall},  // 0x22: size bit aside
      {6, u"", pair},         {46, u"", pair},            // 0x2E: size and repair bits aside
      {4, u"", combined},     {10, u"", combined},        {14, u"", pair},
      {6, u"\uFF5E", none},   {6, u"\u2015", none},       {6, u"2020/01/01", pair},
  };
  for (const auto& c : cases) {
    TListItem item = row(c.flags, c.date);
    EXPECT_EQ(DecideUninstallButtons(&item), c.expected) << c.flags << " " << ToUtf8(c.date);
  }
  EXPECT_EQ(DecideUninstallButtons(nullptr), none);
  TListItem bare;
  EXPECT_EQ(DecideUninstallButtons(&bare), none);
}

// Another user's or another Windows' entry offers no routine, and the
// status bar says why; the machine's own says nothing.
TEST(UninstallButtons, NoneForEntriesOfOtherUsersAndOtherWindows) {
  struct Case {
    TEntryPlace place;
    bool buttons;
    std::u16string why;
  } cases[] = {
      {TEntryPlace::Here, true, u""},
      {TEntryPlace::OtherUser, false, u"ほかのユーザーのプログラムです。変更や削除は、そのユーザーがサインインして行ってください。"},
      {TEntryPlace::OtherWindows, false, u"別の Windows のプログラムです。変更や削除は、その Windows を起動して行ってください。"},
  };
  for (const Case& c : cases) {
    TListItem item;
    item.Values->Actions = app_action::Uninstall;
    item.Values->Place = c.place;
    EXPECT_EQ(DecideUninstallButtons(&item) != TUninstallButtons{}, c.buttons);
    EXPECT_EQ(RoutinesUnavailableText(&item), c.why);
  }
  EXPECT_EQ(RoutinesUnavailableText(nullptr), u"");
}

TEST_F(EditCommands, TheFocusedRowShowsItsButtons) {
  auto visible = [&] {
    return std::string(core.actRunModify->Visible() ? "M" : "") + (core.actRunUninstall->Visible() ? "U" : "") +
           (core.actRunModifyOrUninstall->Visible() ? "C" : "");
  };
  const std::string expected[] = {"MU", "U", "MU", ""};
  for (int r = 0; r < 4; ++r) {
    SetFocusedRow(core.List, r);
    core.SelectionChanged();
    EXPECT_EQ(visible(), expected[r]) << r;
  }
  SetFocusedRow(core.List, 0);
  core.SelectionChanged();
  core.SetListState(TListState::RunningAction);
  SetFocusedRow(core.List, 3);
  core.SelectionChanged();  // held: the buttons stay
  EXPECT_EQ(visible(), "MU");
  core.SetListState(TListState::Busy);
  EXPECT_EQ(visible(), "");
}

TEST_F(EditCommands, AddingAProgramDescribesItFromItsVersionResource) {
  grid.Files[u"C:\\app\\tool.exe"] = {u"2.0", u"2.0.0.1", u"", u"(C) Tool Co.", u"Tool"};
  grid.FilesWithIcons.insert(u"C:\\app\\tool.exe");
  core.actAddFromFile->Execute();  // the dialog is cancelled
  EXPECT_EQ(Names(), u"ABCD");

  grid.AddAnswer = u"C:\\app\\tool.exe";
  core.actAddFromFile->Execute();
  ASSERT_EQ(Names(), u"ABCDTool");
  const TListItem& added = core.List.Items.back();
  EXPECT_TRUE(added.Selected && added.Focused);
  EXPECT_EQ(core.List.SelectedCount(), 1);
  EXPECT_EQ(RowValue(u"Tool", TColumnId::Version), u"2.0");
  EXPECT_EQ(RowValue(u"Tool", TColumnId::Publisher), u"(C) Tool Co.");
  EXPECT_EQ(RowValue(u"Tool", TColumnId::InstallDate), u"～");
  EXPECT_EQ(Row(u"Tool").Values->Actions, 0u);
  EXPECT_EQ(RowValue(u"Tool", TColumnId::Image), u"C:\\app\\tool.exe");
  EXPECT_EQ(Icon(u"Tool").GetPixel(0, 0), 0x00FF00u);
  EXPECT_EQ(view.Status, u"5 件見つかりました。");
  EXPECT_FALSE(core.actRunModify->Visible() || core.actRunUninstall->Visible() || core.actRunModifyOrUninstall->Visible());

  // The same program again: nothing added, its row the only selected one.
  core.List.Items[0].Selected = true;
  view.Status.clear();
  core.actAddFromFile->Execute();
  EXPECT_EQ(Names(), u"ABCDTool");
  EXPECT_EQ(core.List.SelectedCount(), 1);
  EXPECT_TRUE(core.List.Items.back().Selected);
  EXPECT_EQ(view.Status, u"");

  // A shortcut names the row; the target gives version and company. A
  // listed name with another version is a program of its own.
  grid.Shortcuts[u"C:\\links\\Foo.lnk"] = u"C:\\app\\tool.exe";
  grid.AddAnswer = u"C:\\links\\Foo.lnk";
  core.actAddFromFile->Execute();
  grid.Files[u"C:\\app\\a.exe"] = {u"", u"9.1", u"A Inc.", u"", u"a"};
  grid.AddAnswer = u"C:\\app\\a.exe";
  core.actAddFromFile->Execute();
  EXPECT_EQ(Names(), u"ABCDToolFooa");
  EXPECT_EQ(RowValue(u"Foo", TColumnId::Version), u"2.0");
  EXPECT_EQ(RowValue(u"Foo", TColumnId::Image), u"C:\\app\\tool.exe");
  EXPECT_EQ(RowValue(u"a", TColumnId::Version), u"9.1");
  EXPECT_EQ(RowValue(u"a", TColumnId::Publisher), u"A Inc.");
}

TEST_F(EditCommands, DroppedFilesAddOrSelectEachInTurn) {
  grid.Folders.insert(u"C:\\data");
  grid.Files[u"C:\\app\\tool.exe"] = {u"2.0", u"", u"Tool Co.", u"", u""};  // no description: named by its path
  grid.Files[u"C:\\app\\a.exe"] = {u"1", u"", u"", u"", u"A"};             // listed already
  grid.Files[u"C:\\readme.txt"] = {};
  grid.Shortcuts[u"C:\\links\\Broken.lnk"] = u"";
  core.actRowNumbers->Execute();  // rows added by hand are numbered too
  core.List.Items[3].Selected = true;  // the selection is cleared first
  editor.AddDropped({u"C:\\data", u"C:\\gone.exe", u"C:\\app\\tool.exe", u"C:\\app\\a.exe", u"C:\\links\\Broken.lnk",
                     u"C:\\readme.txt", u"C:\\app\\tool.exe"});
  EXPECT_EQ(Names(), u"ABCDC:\\dataC:\\app\\tool.exeBrokenC:\\readme.txt");
  std::u16string selected;
  for (const auto& i : core.List.Items)
    if (i.Selected) selected += i.Caption() + u";";
  EXPECT_EQ(selected, u"A;C:\\data;C:\\app\\tool.exe;Broken;C:\\readme.txt;");
  EXPECT_EQ(core.List.FocusedIndex(), 5);  // the last one found listed
  EXPECT_EQ(RowValue(u"C:\\data", TColumnId::Version) + RowValue(u"C:\\data", TColumnId::Publisher), u"");
  EXPECT_EQ(Icon(u"C:\\data").GetPixel(0, 0), 0x0000FFu);
  EXPECT_EQ(Icon(u"Broken").GetPixel(0, 0), 0xFF0000u);  // the system's icon for a file
  EXPECT_EQ(RowValue(u"C:\\app\\tool.exe", TColumnId::Publisher), u"Tool Co.");
  EXPECT_TRUE(core.List.Items.back().Numbered);
  EXPECT_EQ(view.Status, u"8 件見つかりました。");
  EXPECT_NE(std::find(grid.Calls.begin(), grid.Calls.end(), "top"), grid.Calls.end());
}

// A, B, C, D compared with a file naming A, B, R, D (R no longer here)
// gives A, B, C, R, D; compared-in rows carry their marks, icons, remarks.
TEST_F(EditCommands, CompareMergesByNameAndMarksTheRowsItBrings) {
  grid.Files[u"C:\\app\\tool.exe"] = {};
  grid.FilesWithIcons.insert(u"C:\\app\\tool.exe");
  grid.Folders.insert(u"C:\\data");
  grid.CompareAnswer = CompareFile(ToAnsi(
      u"表示名,バージョン,発行元,イメージ,イメージ2,備考\r\n"
      u"a,9,,,,\r\n"
      u"B,2,,,,\r\n"
      u"R,5,P,C:\\gone\\r.exe,,もう無い\r\n"
      u"D,4,,,,\r\n"
      u"S,1,,\"\"\"C:\\app\\tool.exe\"\",3\",,\r\n"
      u"T,1,,,C:\\data,\r\n"
      u"U,1,,C:\\Windows\\msiexec.exe /x {X},C:\\app\\tool.exe,\r\n"));
  core.actCompare->Execute();
  EXPECT_EQ(grid.CompareInitial, sandbox.Platform.ComputerName() + u".csv");
  EXPECT_EQ(Names(), u"ABCRDSTU");
  EXPECT_EQ(RowValue(u"A", TColumnId::Version), u"1");  // a listed row keeps its own values
  EXPECT_EQ(RowValue(u"R", TColumnId::InstallDate), u"―");
  EXPECT_EQ(Icon(u"R"), MissingProgramPicture());
  EXPECT_EQ(RowValue(u"R", TColumnId::Publisher), u"P");
  EXPECT_EQ(RowValue(u"R", TColumnId::Image), u"C:\\gone\\r.exe");
  EXPECT_EQ(RowValue(u"R", TColumnId::Remarks), u"もう無い");
  EXPECT_EQ(Row(u"R").Values->Actions, 0u);
  EXPECT_EQ(RowValue(u"S", TColumnId::InstallDate), u"～");
  EXPECT_EQ(Icon(u"S").GetPixel(0, 0), 0x00FF03u);  // icon number 3 of the quoted path
  EXPECT_EQ(Icon(u"T").GetPixel(0, 0), 0x0000FFu);  // the folder of イメージ2
  EXPECT_EQ(RowValue(u"U", TColumnId::InstallDate), u"―");  // an installer command names no program
  EXPECT_EQ(grid.BusySteps, 4);
  EXPECT_EQ(core.List.SelectedCount(), 0);
  EXPECT_EQ(view.Status, u"8 件見つかりました。");
  EXPECT_EQ(core.State(), TListState::Ready);
  SetFocusedRow(core.List, 3);
  core.SelectionChanged();
  EXPECT_FALSE(core.actRunUninstall->Visible() || core.actRunModify->Visible() || core.actRunModifyOrUninstall->Visible());
}

TEST_F(EditCommands, CompareHeaders) {
  struct Case {
    std::string bytes;
    std::u16string names;
  } cases[] = {
      {ToAnsi(u"No.,表示名,バージョン\r\n1,D,4\r\n2,C,3\r\n"), u"ADCB"},    // numbered rows: the numbers are ignored
      {"\xEF\xBB\xBF" + ToUtf8(u"表示名\r\nD\r\n"), u"ADBC"},               // UTF-8 with its mark
      {ToAnsi(u"バージョン,表示名\r\n4,D\r\n"), u"ABCD"},                    // not a list: nothing changes
      {"", u"ABCD"},
      {std::string("\x00\x01\xFF\xFE\x89PNG", 8), u"ABCD"},
      {"\xEF\xBB" + ToAnsi(u"表示名\r\nD\r\n"), u"ABCD"},                   // a broken mark
  };
  for (auto& c : cases) {
    core.FirstListing();
    view.Status.clear();
    editor.CompareWith(CompareFile(c.bytes));
    EXPECT_EQ(Names(), c.names) << c.bytes.substr(0, 20);
    EXPECT_EQ(view.Status, IntToStr(static_cast<long long>(core.List.Items.size())) + u" 件見つかりました。");
    EXPECT_EQ(core.State(), TListState::Ready);
  }
}

TEST_F(EditCommands, CompareEdgeCases) {
  // One long line is one long name.
  editor.CompareWith(CompareFile(ToAnsi(u"表示名\r\n") + std::string(2000000, 'x')));
  ASSERT_EQ(core.List.Items.size(), 5u);
  EXPECT_EQ(core.List.Items[1].Caption().size(), 2000000u);
  // Two listed rows of one name: every line of that name matches the first.
  apps = {App(u"A", u"1"), App(u"a", u"2"), App(u"B", u"3")};
  core.FirstListing();
  editor.CompareWith(CompareFile(ToAnsi(u"表示名\r\nA\r\nA\r\n")));
  std::u16string versions;
  for (const auto& i : core.List.Items) versions += i.Value(TColumnId::Version);
  EXPECT_EQ(versions, u"213");
}

TEST_F(EditCommands, CompareOfAMissingFileSaysSoAndLeavesTheListReady) {
  EXPECT_THROW(editor.CompareWith((sandbox.Folder / "none.csv").u16string()), Exception);
  EXPECT_EQ(Names(), u"ABCD");
  EXPECT_EQ(core.State(), TListState::Ready);
}

// An icon index that is not a whole number is icon 0; the merge goes on.
TEST_F(EditCommands, CompareTakesIconIndexesThatAreNoNumbersAsZero) {
  for (const char16_t* file : {u"x.exe", u"y.exe", u"z.exe"}) {
    grid.Files[file] = {};
    grid.FilesWithIcons.insert(file);
  }
  editor.CompareWith(CompareFile(ToAnsi(
      u"表示名,イメージ\r\nD,\r\nX,\"x.exe,2\"\r\nY,\"y.exe,1a\"\r\nZ,\"z.exe,99999999999\"\r\nW,\r\n")));
  EXPECT_EQ(Names(), u"ADXYZWBC");
  EXPECT_EQ(Icon(u"X").GetPixel(0, 0), 0x00FF02u);
  EXPECT_EQ(Icon(u"Y").GetPixel(0, 0), 0x00FF00u);
  EXPECT_EQ(Icon(u"Z").GetPixel(0, 0), 0x00FF00u);
  EXPECT_EQ(core.State(), TListState::Ready);
  EXPECT_EQ(view.Status, u"8 件見つかりました。");
}

// A list saved with names a spreadsheet would run compares equal to the
// window it came from: the text prefix goes again, and no row is added.
TEST_F(EditCommands, ASavedListWithFormulaNamesComparesEqual) {
  apps = {App(u"=SUM(A1)", u"1"), App(u"-x, y", u"2"), App(u"'94 Edition", u"3"), App(u"'@mail", u"4")};
  core.FirstListing();
  const std::u16string listed = Names();
  for (bool utf8 : {false, true}) {
    const std::u16string file = CompareFile(utf8 ? CsvFileBytesUtf8(core.List, true) : CsvFileBytes(core.List, false));
    std::reverse(core.List.Items.begin(), core.List.Items.end());
    editor.CompareWith(file);
    EXPECT_EQ(Names(), listed) << utf8;
    EXPECT_EQ(view.Status, u"4 件見つかりました。");
  }
}

TEST_F(EditCommands, RunningAnApplicationsRoutine) {
  SetFocusedRow(core.List, 0);
  core.SelectionChanged();
  grid.Installed = {u"A\t1", u"B\t2", u"C\t3"};
  core.actRunModify->Execute();  // the command returns while the routine runs
  EXPECT_EQ(core.State(), TListState::RunningAction);
  EXPECT_FALSE(core.actRefresh->Enabled());
  EXPECT_TRUE(core.actRunModify->Visible());
  EXPECT_EQ(view.Status, u"「A」の変更を実行しています。お待ちください...");
  EXPECT_FALSE(core.CloseRequested());  // the window closes once the routine has ended
  EXPECT_EQ(view.Closes, 0);
  grid.EndRoutine();  // still installed: the row stays
  EXPECT_EQ(core.State(), TListState::Ready);
  EXPECT_EQ(view.Closes, 1);
  EXPECT_EQ(Names(), u"ABCD");
  EXPECT_EQ(view.Status, u"4 件見つかりました。");
  grid.Installed.erase(u"A\t1");
  core.actRunUninstall->Execute();
  EXPECT_EQ(Names(), u"ABCD");  // the row goes once the routine has ended
  grid.EndRoutine();
  EXPECT_EQ(Names(), u"BCD");
  EXPECT_EQ(view.Status, u"3 件見つかりました。");
  EXPECT_EQ(core.State(), TListState::Ready);
  core.List.Items[1].Values->Actions = 4;  // C: modify only, the combined button
  Focus(1);
  ASSERT_EQ(Buttons(), "C");
  core.actRunModifyOrUninstall->Execute();
  grid.EndRoutine();
  using enum TApplicationRoutine;
  EXPECT_EQ(grid.Actions, (std::vector<std::pair<std::u16string, TApplicationRoutine>>{
                              {u"A\t1", Modify}, {u"A\t1", Uninstall}, {u"C\t3", ModifyOrUninstall}}));
  grid.Failure = std::make_exception_ptr(Exception(u"失敗"));
  Focus(0);
  editor.RunApplicationAction(Uninstall);
  EXPECT_THROW(grid.EndRoutine(), Exception);
  EXPECT_EQ(core.State(), TListState::Ready);
  EXPECT_EQ(view.Status, u"3 件見つかりました。");
  EXPECT_EQ(Names(), u"BCD");
}

// The application changed since the listing (its key is no longer the
// row's): nothing ran, the row stays, the user is told to list again.
TEST_F(EditCommands, AnApplicationNoLongerListedIsReportedAndItsRowStays) {
  grid.Changed = {u"B\t2"};
  Focus(1);
  core.actRunUninstall->Execute();
  grid.EndRoutine();
  EXPECT_EQ(Names(), u"ABCD");
  EXPECT_EQ(view.Status, u"4 件見つかりました。");
  ASSERT_EQ(sandbox.Platform.Messages.size(), 1u);
  EXPECT_EQ(sandbox.Platform.Messages[0].Text, u"「B」が見つかりません。一覧を最新の情報に更新してください。");
  EXPECT_EQ(sandbox.Platform.Messages[0].Flags, mb::Ok | mb::IconWarning);
  EXPECT_EQ(Buttons(), "U");
}

// Whatever changes the rows, the buttons are those of the row focused then:
// a search keeps and restores whole rows, focus included.
TEST_F(EditCommands, EveryChangeOfTheRowsDecidesTheButtonsAgain) {
  Focus(1);  // B: uninstall only
  ASSERT_EQ(Buttons(), "U");
  core.SearchToggle(u"c");  // only C is left, without the focus
  EXPECT_EQ(Buttons(), "");
  Focus(0);
  EXPECT_EQ(Buttons(), "MU");
  core.SearchToggle(u"c");  // the filter ends: B has the focus again
  EXPECT_EQ(Names(), u"ABCD");
  EXPECT_EQ(core.List.FocusedIndex(), 1);
  EXPECT_EQ(Buttons(), "U");
  core.SearchToggle(u"no such row");
  EXPECT_EQ(Buttons(), "");
  core.SearchToggle(u"no such row");
  EXPECT_EQ(Buttons(), "U");
  editor.CompareWith(CompareFile(ToAnsi(u"表示名\r\nD\r\nC\r\n")));  // B keeps the focus where it moves
  EXPECT_EQ(Names(), u"ADCB");
  EXPECT_EQ(Buttons(), "U");
  Select({3});
  core.actMoveUp->Execute();
  EXPECT_EQ(Names(), u"ADBC");
  EXPECT_EQ(Buttons(), "U");
  Focus(1);  // D: none
  EXPECT_EQ(Buttons(), "");
  Focus(0);
  core.actRefresh->Execute();  // no row has the focus after a listing
  EXPECT_EQ(Buttons(), "");
}

// A command reaches only the routines the focused row offers, whatever
// buttons happen to show.
TEST_F(EditCommands, OnlyTheRoutinesTheFocusedRowOffersStart) {
  Focus(1);  // B: uninstall only
  core.actRunModify->Execute();
  core.actRunModifyOrUninstall->Execute();
  Focus(3);  // D: none
  core.actRunUninstall->Execute();
  EXPECT_TRUE(grid.Actions.empty());
  Focus(1);
  core.actRunUninstall->Execute();
  grid.EndRoutine();
  EXPECT_EQ(grid.Actions,
            (std::vector<std::pair<std::u16string, TApplicationRoutine>>{{u"B\t2", TApplicationRoutine::Uninstall}}));
}

// Every command that changes the rows or their order first ends an
// in-place edit, while the rows still stand where the edit was opened.
TEST_F(EditCommands, EveryChangeOfTheRowsEndsAnEditFirst) {
  grid.Files[u"C:\\app\\tool.exe"] = {u"2.0", u"", u"Tool Co.", u"", u"Tool"};
  grid.AddAnswer = u"C:\\app\\tool.exe";
  const std::u16string compare = CompareFile(ToAnsi(u"表示名\r\nD\r\n"));
  struct Case {
    const char* command;
    std::function<void()> run;
  } cases[] = {
      {"refresh", [&] { core.actRefresh->Execute(); }},
      {"search", [&] { core.SearchToggle(u"c"); }},
      {"layout", [&] { core.actSimpleView->Execute(); }},
      {"remove", [&] { core.actRemoveFromList->Execute(); }},
      {"move", [&] { core.actMoveUp->Execute(); }},
      {"add", [&] { core.actAddFromFile->Execute(); }},
      {"drop", [&] { editor.AddDropped({u"C:\\app\\tool.exe"}); }},
      {"compare", [&] { editor.CompareWith(compare); }},
      {"routine", [&] { core.actRunModify->Execute(); }},
  };
  for (const auto& c : cases) {
    core.FirstListing();
    Select({1});
    Focus(2);  // C: modify and uninstall
    std::optional<std::u16string> rowsWhenEnded;
    view.OnEndCellEdit = [&] {
      if (!rowsWhenEnded) rowsWhenEnded = Names();
    };
    c.run();
    view.OnEndCellEdit = nullptr;
    EXPECT_EQ(rowsWhenEnded, u"ABCD") << c.command;
  }
}
