#include "list/ColumnLayout.h"

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "base/Text.h"
#include "tests/support/SettingsSandbox.h"

namespace {

class ColumnLayout : public testing::Test {
protected:
  SettingsSandbox box;
  TListStore list;
  void SetUp() override { ResetColumnRegistry(); }
  void TearDown() override { ResetColumnRegistry(); }

  std::vector<std::u16string> Shown() const {
    std::vector<std::u16string> out;
    for (const auto& c : list.Columns) out.push_back(c.Caption + u"=" + IntToStr(c.Width));
    return out;
  }
};

}  // namespace

TEST_F(ColumnLayout, ModesPickTheirColumns) {
  struct Case {
    int mode;
    size_t count;
    const char16_t* last;
  } cases[] = {{0, 7, u"使用頻度"}, {1, 30, u"備考"}, {2, 3, u"発行元"}, {3, 0, nullptr}, {4, 0, nullptr}};
  for (const auto& c : cases) {
    ApplyColumnLayout(list, c.mode);
    ASSERT_EQ(list.Columns.size(), c.count) << c.mode;
    if (c.last) {
      EXPECT_EQ(list.Columns.back().Caption, c.last);
    }
  }
  ApplyColumnLayout(list, 1);
  EXPECT_EQ(list.Columns[0].Width, 240);
  EXPECT_EQ(list.Columns[3].Alignment, TAlignment::Center);  // インストール日
  EXPECT_EQ(list.Columns[21].Alignment, TAlignment::Right);  // バイト
  EXPECT_EQ(list.Columns[28].Alignment, TAlignment::Center);  // 取得日時
}

TEST_F(ColumnLayout, WidthsAreRememberedForTheRunOnly) {
  ApplyColumnLayout(list, 1);
  list.Columns[1].Width = 150;  // the user widens バージョン
  ApplyColumnLayout(list, 0);
  EXPECT_EQ(list.Columns[1].Width, 150);
  EXPECT_EQ(ColumnRegistry()[1], u"バージョン=+150");
  ResetColumnRegistry();  // the next run, with a new list
  list.Columns.clear();
  ApplyColumnLayout(list, 0);
  EXPECT_EQ(list.Columns[1].Width, 80);
}

TEST_F(ColumnLayout, CustomEntriesInFileOrderWithoutTheHiddenOnes) {
  GetSettingsFile().SetText(u"[Column]\r\n表示名=+240\r\nメモ=-80\r\nバージョン=+60\r\n備考=-0\r\n");
  ApplyColumnLayout(list, 3);
  EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"表示名=240", u"バージョン=60", u"備考=0"}));

  GetSettingsFile().SetText(u"[Column]\r\n表示名=+240\r\nメモ=wide\r\nバージョン=+60\r\n");
  EXPECT_THROW(ApplyColumnLayout(list, 3), EConvertError);
  EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"表示名=240"}));
}

TEST_F(ColumnLayout, ExplicitModeIsSavedAndWrittenOnlyWhenTheFileExists) {
  ApplyColumnLayout(list, 1);
  EXPECT_EQ(SavedColumnLayout(), 1);
  EXPECT_FALSE(box.IniExists());

  box.WriteIni("");  // the user saved a custom layout once
  ApplyColumnLayout(list, 2);
  EXPECT_EQ(box.ReadIni(), "[View]\r\nStyle=2\r\n\r\n");

  box.WriteIni("[View]\r\nStyle=9\r\n");
  ApplyColumnLayout(list, layout::Saved);  // reads the mode, writes nothing
  EXPECT_EQ(list.Columns.size(), 3u);
  EXPECT_EQ(box.ReadIni(), "[View]\r\nStyle=9\r\n");
}
