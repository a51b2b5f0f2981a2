#include "window/WindowTexts.h"

#include <set>

#include <gtest/gtest.h>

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

TEST(WindowTexts, AboutBoxHasEightLinesTheSecondAndSeventhEmpty) {
  for (auto [version, copyright] : {std::pair<std::u16string_view, std::u16string_view>{u"1.2.3", u"Copyright (C) 2026 duza"},
                                    {u"", u""}}) {  // no version resource
    const std::u16string text = AboutBoxText(u"duza", version, copyright);
    ASSERT_TRUE(EndsWithText(text, u"\r\n"));
    std::vector<std::u16string> lines;
    for (size_t start = 0, end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], u"duza Version " + std::u16string(version));
    EXPECT_EQ(lines[1], u"");
    EXPECT_EQ(lines[2], u"プログラムの追加と削除（プログラムと機能）で表示される、");
    EXPECT_EQ(lines[4], u"CSVファイル、PDFファイル、プリンタ、クリップボード");
    EXPECT_EQ(lines[5], u"に出力することができます。");
    EXPECT_EQ(lines[6], u"");
    EXPECT_EQ(lines[7], copyright);
  }
}

TEST(WindowTexts, CaptionNamesTheOtherWindowsShown) {
  EXPECT_EQ(MainWindowCaption(u"", u""), u"duza");
  EXPECT_EQ(MainWindowCaption(u"OLD-PC", u"E:\\Windows"), u"duza - [OLD-PC] (E:\\Windows)");
  EXPECT_EQ(MainWindowCaption(u"", u"E:\\Windows"), u"duza - (E:\\Windows)");  // its SYSTEM hive names none
}
