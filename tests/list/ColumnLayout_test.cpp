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
  void SetUp() override { ForgetColumnWidths(); }
  void TearDown() override { ForgetColumnWidths(); }

  std::vector<std::u16string> Shown() const {
    std::vector<std::u16string> out;
    for (const auto& c : list.Columns) out.push_back(c.Caption + u"=" + IntToStr(c.Width));
    return out;
  }
};

}  // namespace

TEST_F(ColumnLayout, ModesPickTheirColumns) {
  struct Case {
    TColumnLayout layout;
    size_t count;
    const char16_t* last;
  } cases[] = {{TColumnLayout::Standard, 7, u"使用頻度"}, {TColumnLayout::AllColumns, 30, u"備考"},
               {TColumnLayout::Simple, 3, u"発行元"}, {TColumnLayout::Custom, 0, nullptr},
               {static_cast<TColumnLayout>(4), 0, nullptr}};
  for (const auto& c : cases) {
    ApplyColumnLayout(list, c.layout);
    ASSERT_EQ(list.Columns.size(), c.count) << static_cast<int>(c.layout);
    if (c.last) {
      EXPECT_EQ(list.Columns.back().Caption, c.last);
    }
  }
  ApplyColumnLayout(list, TColumnLayout::AllColumns);
  EXPECT_EQ(list.Columns[0].Width, 240);
  EXPECT_EQ(list.Columns[3].Alignment, TAlignment::Center);  // インストール日
  EXPECT_EQ(list.Columns[21].Alignment, TAlignment::Right);  // バイト
  EXPECT_EQ(list.Columns[28].Alignment, TAlignment::Center);  // 取得日時
}

// With other users' entries the user column follows the name in the
// standard, simple and all-columns layouts; a custom layout shows it only
// when its entries name it. A row holds its account beside the thirty.
TEST_F(ColumnLayout, TheUserColumnFollowsTheNameWhenOtherUsersAreListed) {
  list.AccountColumn = true;
  for (auto [layout, count] : {std::pair{TColumnLayout::Standard, 8u}, {TColumnLayout::Simple, 4u},
                               {TColumnLayout::AllColumns, 31u}}) {
    ApplyColumnLayout(list, layout);
    ASSERT_EQ(list.Columns.size(), count);
    EXPECT_EQ(Shown()[0], u"表示名=240");
    EXPECT_EQ(Shown()[1], u"ユーザー=100");
    EXPECT_EQ(list.Columns[1].Id, TColumnId::AccountName);
  }
  box.WriteIniText(u"[Column]\r\n表示名=+240\r\nバージョン=+80\r\n");
  ReleaseSettingsFile();
  ApplyColumnLayout(list, TColumnLayout::Custom);
  EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"表示名=240", u"バージョン=80"}));
  box.WriteIniText(u"[Column]\r\n表示名=+240\r\nユーザー=+60\r\n");
  ReleaseSettingsFile();
  ApplyColumnLayout(list, TColumnLayout::Custom);
  EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"表示名=240", u"ユーザー=60"}));
  TListItem row;
  row.Value(TColumnId::AccountName) = u"hana";
  EXPECT_EQ(list.Text(row, 1), u"hana");
}

TEST_F(ColumnLayout, WidthsAreRememberedForTheRunOnly) {
  ApplyColumnLayout(list, TColumnLayout::AllColumns);
  list.Columns[1].Width = 150;  // the user widens バージョン
  ApplyColumnLayout(list, TColumnLayout::Standard);
  EXPECT_EQ(list.Columns[1].Width, 150);
  EXPECT_EQ(RememberedColumnWidth(TColumnId::Version), 150);
  ForgetColumnWidths();  // the next run, with a new list
  list.Columns.clear();
  ApplyColumnLayout(list, TColumnLayout::Standard);
  EXPECT_EQ(list.Columns[1].Width, 80);
}

TEST_F(ColumnLayout, CustomEntriesInFileOrderWithoutTheHiddenOnes) {
  GetSettingsFile().SetText(u"[Column]\r\n表示名=+240\r\nメモ=-80\r\nバージョン=+60\r\n備考=-0\r\n");
  ApplyColumnLayout(list, TColumnLayout::Custom);
  EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"表示名=240", u"バージョン=60", u"備考=0"}));

  GetSettingsFile().SetText(u"[Column]\r\n表示名=+240\r\nメモ=wide\r\nバージョン=+60\r\n");
  EXPECT_THROW(ApplyColumnLayout(list, TColumnLayout::Custom), EConvertError);
  EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"表示名=240"}));
}

TEST_F(ColumnLayout, ExplicitModeIsSavedAndWrittenOnlyWhenTheFileExists) {
  ApplyColumnLayout(list, TColumnLayout::AllColumns);
  EXPECT_EQ(SavedColumnLayout(), TColumnLayout::AllColumns);
  EXPECT_FALSE(box.IniExists());

  box.WriteIni("");  // the user saved a custom layout once
  ApplyColumnLayout(list, TColumnLayout::Simple);
  EXPECT_EQ(box.ReadIni(), "[View]\r\nStyle=2\r\n\r\n");

  box.WriteIni("[View]\r\nStyle=9\r\n");
  ApplySavedColumnLayout(list);  // reads the mode, writes nothing
  EXPECT_EQ(list.Columns.size(), 3u);
  EXPECT_EQ(box.ReadIni(), "[View]\r\nStyle=9\r\n");
}
