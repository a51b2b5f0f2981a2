#include "window/WindowTexts.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "window/Action.h"
#include "window/CommandTable.h"
#include "window/ErrorReport.h"
#include "window/Gesture.h"
#include "base/Exception.h"
#include "base/Text.h"
#include "tests/support/FakePlatform.h"

TEST(WindowTexts, RowCountUsesTheLocaleSeparator) {
  FakePlatform platform;
  EXPECT_EQ(RowCountText(0), u"見つかりません。");
  EXPECT_EQ(RowCountText(7), u"7 件見つかりました。");
  EXPECT_EQ(RowCountText(1234), u"1,234 件見つかりました。");
  platform.Format.ThousandSeparator = u'.';
  EXPECT_EQ(RowCountText(1234567), u"1.234.567 件見つかりました。");
}

TEST(WindowTexts, ErrorReportAppendsAPointAfterCharactersAboveIt) {
  EXPECT_EQ(ErrorReportText(u"失敗しました。"), u"失敗しました。.");
  EXPECT_EQ(ErrorReportText(u"Access denied"), u"Access denied.");
  EXPECT_EQ(ErrorReportText(u"Done."), u"Done.");
  EXPECT_EQ(ErrorReportText(u"(x)"), u"(x)");   // ')' is below '.'
  EXPECT_EQ(ErrorReportText(u"a/b"), u"a/b.");  // '/' is above
  EXPECT_EQ(ErrorReportText(u""), u"");
}

TEST(WindowTexts, ControlPanelNamingByVersionText) {
  struct Case {
    std::u16string_view version, caption, hint;
    int icon;
  } cases[] = {
      {u"5.0", u"アプリケーションの追加と削除(&A)", u"アプリケーションの追加と削除", 0},
      {u"5.1", u"プログラムの追加と削除(&A)", u"プログラムの追加と削除", -1},
      {u"5.2", u"プログラムの追加と削除(&A)", u"プログラムの追加と削除", -1},
      {u"6.0", u"プログラムと機能(&A)", u"プログラムと機能", 3},
      {u"6.1", u"プログラムと機能(&A)", u"プログラムと機能", 3},
      {u"6.2", u"プログラムと機能(&A)", u"プログラムと機能", 3},
      {u"10.0", u"プログラムの追加と削除(&A)", u"プログラムの追加と削除", -1},  // compared as text
      {u"", u"プログラムの追加と削除(&A)", u"プログラムの追加と削除", -1},
  };
  for (const auto& c : cases) {
    auto n = ControlPanelNaming(c.version);
    EXPECT_EQ(n.Caption, c.caption) << ToUtf8(c.version);
    EXPECT_EQ(n.Hint, c.hint);
    EXPECT_EQ(n.IconNumber, c.icon);
  }
}

TEST(WindowTexts, HelpFileNamedLikeTheProgramComesFirst) {
  std::set<std::u16string> files;
  auto exists = [&](const std::u16string& f) { return files.count(f) > 0; };
  EXPECT_EQ(ChooseHelpFile(u"C:\\Tools\\duza.exe", exists), u"");
  files.insert(u"C:\\Tools\\ZIVAR.chm");
  EXPECT_EQ(ChooseHelpFile(u"C:\\Tools\\duza.exe", exists), u"C:\\Tools\\ZIVAR.chm");
  files.insert(u"C:\\Tools\\duza.chm");
  EXPECT_EQ(ChooseHelpFile(u"C:\\Tools\\duza.exe", exists), u"C:\\Tools\\duza.chm");
  files = {u"C:\\v1.2\\prog.chm"};
  EXPECT_EQ(ChooseHelpFile(u"C:\\v1.2\\prog", exists), u"C:\\v1.2\\prog.chm");  // the dot of the folder is no extension
}

TEST(Gesture, SwipesStepBetweenLayouts) {
  using namespace gesture;
  struct Case {
    int id;
    bool wide, kanso, custom;
    int command;
  } cases[] = {
      {Left, false, false, false, cid::SimpleView}, {Left, true, false, false, cid::AllColumnsView},
      {Left, false, true, false, 0},           {Left, false, false, true, cid::SimpleView},
      {Right, false, false, false, cid::AllColumnsView}, {Right, true, false, false, 0},
      {Right, false, true, false, cid::SimpleView}, {Right, false, false, true, cid::AllColumnsView},
      {DownUp, false, false, false, cid::ShowUpdates}, {RightLeft, false, false, false, cid::RowNumbers},
      {ScratchOut, true, true, true, cid::Refresh}, {Circle, false, false, false, cid::Preview},
      {ChevronUp, false, false, false, cid::Compare},  {ChevronDown, false, false, false, cid::SaveAs},
      {3, false, false, false, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ListGestureCommand(c.id, c.wide, c.kanso, c.custom), c.command) << c.id << c.wide << c.kanso << c.custom;
}

TEST(Commands, AutoCheckAndGroups) {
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

  TAction& wide = *list.Find(cid::AllColumnsView);
  TAction& kanso = *list.Find(cid::SimpleView);
  int runs = 0;
  wide.OnExecute = kanso.OnExecute = [&](TObject*) { ++runs; };
  wide.SetGroupIndex(1);
  kanso.SetGroupIndex(1);
  EXPECT_TRUE(wide.Execute());
  EXPECT_TRUE(wide.Checked());
  EXPECT_TRUE(wide.Execute());  // a checked command of a group stays checked
  EXPECT_TRUE(wide.Checked());
  EXPECT_TRUE(kanso.Execute());  // checking one unchecks the rest of the group
  EXPECT_FALSE(wide.Checked());
  kanso.SetGroupIndex(0);
  EXPECT_TRUE(kanso.Execute());
  EXPECT_FALSE(kanso.Checked());
  kanso.SetEnabled(false);
  EXPECT_FALSE(kanso.Execute());
  EXPECT_EQ(runs, 4);
}

TEST(Commands, ChangesReachTheBoundControls) {
  TActionList list;
  std::vector<std::u16string> changed;
  list.OnChange = [&](const TAction& a) { changed.push_back(a.Name()); };
  TAction& a = list.Add(1, u"actOne");
  a.SetEnabled(false).SetEnabled(false).SetVisible(false).SetChecked(true);
  EXPECT_EQ(changed.size(), 3u);  // setting the same state again is no change
}

TEST(WindowTexts, GeneralErrorReportShowsTheMessageWithTheTitle) {
  FakePlatform platform;
  try {
    throw Exception(u"ファイルが見つかりません");
  } catch (...) {
    ShowErrorReport();
  }
  try {
    throw std::runtime_error("disk full");
  } catch (...) {
    ShowErrorReport();
  }
  ASSERT_EQ(platform.Messages.size(), 2u);
  EXPECT_EQ(platform.Messages[0].Text, u"ファイルが見つかりません.");
  EXPECT_EQ(platform.Messages[0].Caption, u"duza");
  EXPECT_EQ(platform.Messages[0].Flags, mb::Ok | mb::IconError);
  EXPECT_EQ(platform.Messages[1].Text, u"disk full.");
}

namespace {

// A stroke through the given corners, a point every 3 pixels.
std::vector<TGesturePoint> Stroke(std::initializer_list<TGesturePoint> corners) {
  std::vector<TGesturePoint> points;
  auto it = corners.begin();
  TGesturePoint from = *it;
  for (++it; it != corners.end(); ++it) {
    int n = std::max(std::abs(it->X - from.X), std::abs(it->Y - from.Y)) / 3 + 1;
    for (int k = 0; k < n; ++k) points.push_back({from.X + (it->X - from.X) * k / n, from.Y + (it->Y - from.Y) * k / n});
    from = *it;
  }
  points.push_back(from);
  return points;
}

std::vector<TGesturePoint> Round() {
  std::vector<TGesturePoint> points;
  for (int a = 0; a <= 360; a += 5)
    points.push_back({100 + static_cast<int>(60 * std::cos(a * 3.14159 / 180)),
                      100 - static_cast<int>(60 * std::sin(a * 3.14159 / 180))});
  return points;
}

}  // namespace

TEST(Gesture, StrokesAreRecognised) {
  using namespace gesture;
  struct Case {
    const char* name;
    std::vector<TGesturePoint> stroke;
    int id;
  } cases[] = {
      {"left", Stroke({{200, 100}, {50, 104}}), Left},
      {"right", Stroke({{50, 100}, {200, 96}}), Right},
      {"down then up", Stroke({{100, 50}, {102, 200}, {104, 50}}), DownUp},
      {"right then left", Stroke({{50, 100}, {200, 102}, {50, 104}}), RightLeft},
      {"scratch-out", Stroke({{50, 100}, {150, 104}, {52, 108}, {150, 112}, {54, 116}}), ScratchOut},
      {"circle", Round(), Circle},
      {"chevron up", Stroke({{50, 200}, {120, 100}, {190, 200}}), ChevronUp},
      {"chevron down", Stroke({{50, 100}, {120, 200}, {190, 100}}), ChevronDown},
      {"a tap", Stroke({{100, 100}, {103, 101}}), 0},
      {"an L", Stroke({{50, 50}, {50, 200}, {200, 200}}), 0},
      {"one point", {{5, 5}}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RecognizeGesture(c.stroke), c.id) << c.name;
}
