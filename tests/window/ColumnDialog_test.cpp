#include "window/ColumnDialog.h"

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "list/ColumnLayout.h"
#include "tests/support/ExpectError.h"
#include "tests/support/SettingsSandbox.h"

namespace {

class ColumnDialog : public testing::Test {
protected:
  ColumnDialog() {
    ForgetColumnWidths();
    ApplyColumnLayout(list, TColumnLayout::Standard);
    list.Columns[1].Width = 150;  // the user widened バージョン
    sandbox.Platform.Answer = mb::IdNo;
  }
  std::u16string Column(std::u16string_view caption) {
    return GetSettingsFile().ReadString(u"Column", caption, u"(none)");
  }
  SettingsSandbox sandbox;
  TListStore list;
  TColumnDialog dialog;
};

}  // namespace

TEST_F(ColumnDialog, FirstOpeningListsTheSchemaWithTheShownColumnsChecked) {
  dialog.Fill(list);
  const auto& rows = dialog.Rows();
  ASSERT_EQ(rows.size(), 30u);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Checked, i < 7) << i;
  EXPECT_EQ(rows[0].Caption, u"表示名");
  EXPECT_EQ(rows[0].Width, 240);
  EXPECT_EQ(rows[1].Width, 150);  // the current width, not the default
  EXPECT_EQ(rows[7].Caption, SchemaColumns()[7].Caption);
  EXPECT_EQ(rows[7].Width, -SchemaColumns()[7].Width);
  EXPECT_EQ(dialog.Focused(), 0);
  EXPECT_EQ(dialog.WidthText(), u"240");
}

TEST_F(ColumnDialog, ASavedSectionIsListedInItsOrderWithTheNameFirst) {
  GetSettingsFile().WriteString(u"Column", u"メモ", u"-80");
  GetSettingsFile().WriteString(u"Column", u"バージョン", u"+0");
  GetSettingsFile().WriteString(u"Column", u"表示名", u"+200");
  dialog.Fill(list);
  const auto& rows = dialog.Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Caption, u"表示名");
  EXPECT_EQ(rows[1].Caption, u"メモ");
  EXPECT_FALSE(rows[1].Checked);
  EXPECT_FALSE(rows[2].Checked);  // +0: shown by the layout, unchecked here (0 is not above 0)
  GetSettingsFile().WriteString(u"Column", u"メモ", u"wide");
  EXPECT_THROW(dialog.Fill(list), EConvertError);
}

TEST_F(ColumnDialog, ButtonRulesByTheFocusedRow) {
  dialog.Fill(list);
  using B = TColumnDialog::TButtons;
  auto buttons = [&](int row) {
    dialog.SetFocused(row);
    B b = dialog.Buttons();
    return std::vector<bool>{b.Up, b.Down, b.Show, b.Hide};
  };
  EXPECT_EQ(buttons(0), (std::vector<bool>{false, false, false, false}));  // the name row
  EXPECT_EQ(buttons(1), (std::vector<bool>{false, true, false, true}));    // nothing above it but the name
  EXPECT_EQ(buttons(7), (std::vector<bool>{true, true, true, false}));     // unchecked
  EXPECT_EQ(buttons(29), (std::vector<bool>{true, false, true, false}));   // the last row
  EXPECT_EQ(buttons(-1), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(dialog.WidthText(), u"");
  dialog.SetChecked(0, false);  // the name row cannot be unchecked
  EXPECT_TRUE(dialog.Rows()[0].Checked);
}

TEST_F(ColumnDialog, MovingShowingAndWidths) {
  dialog.Fill(list);
  dialog.SetFocused(7);
  const std::u16string seventh = dialog.Rows()[7].Caption;
  dialog.MoveUp();
  EXPECT_EQ(dialog.Rows()[6].Caption, seventh);
  EXPECT_EQ(dialog.Focused(), 6);
  dialog.MoveDown();
  dialog.MoveDown();
  EXPECT_EQ(dialog.Rows()[8].Caption, seventh);
  dialog.Show();
  EXPECT_TRUE(dialog.Rows()[8].Checked);
  dialog.WidthTextChanged(u"999");
  EXPECT_EQ(dialog.Rows()[8].Width, 999);
  dialog.WidthTextChanged(u"");
  EXPECT_EQ(dialog.Rows()[8].Width, 0);
  dialog.Hide();
  EXPECT_FALSE(dialog.Rows()[8].Checked);
  dialog.SetFocused(1);
  dialog.MoveUp();  // never above the name row
  EXPECT_EQ(dialog.Rows()[0].Caption, u"表示名");
}

TEST_F(ColumnDialog, OkWithoutAFileAnsweredNoAppliesInMemoryAndAsksOnce) {
  dialog.Fill(list);
  EXPECT_EQ(dialog.Ok(), TColumnDialog::TOkResult::Close);
  ASSERT_EQ(sandbox.Platform.Messages.size(), 1u);
  EXPECT_EQ(sandbox.Platform.Messages[0].Text, FromUtf8(sandbox.IniPath().string()) + u" に構成設定ファイルを保存します。");
  EXPECT_EQ(sandbox.Platform.Messages[0].Caption, u"duza");
  EXPECT_EQ(sandbox.Platform.Messages[0].Flags, mb::YesNoCancel | mb::IconInformation);
  EXPECT_FALSE(sandbox.IniExists());
  EXPECT_EQ(SavedColumnLayout(), TColumnLayout::Custom);
  EXPECT_EQ(Column(u"バージョン"), u"+150");
  EXPECT_EQ(Column(u"メモ"), u"-80");
  ApplySavedColumnLayout(list);
  EXPECT_EQ(list.Columns.size(), 7u);

  TColumnDialog second;
  second.Fill(list);
  EXPECT_EQ(second.Ok(), TColumnDialog::TOkResult::Close);
  EXPECT_EQ(sandbox.Platform.Messages.size(), 1u);  // no second question
  EXPECT_FALSE(sandbox.IniExists());
}

TEST_F(ColumnDialog, OkAnsweredYesCreatesTheFileAndCancelKeepsTheDialogOpen) {
  dialog.Fill(list);
  dialog.SetFocused(2);
  dialog.WidthTextChanged(u"0");  // checked, width 0
  sandbox.Platform.Answer = mb::IdCancel;
  EXPECT_EQ(dialog.Ok(), TColumnDialog::TOkResult::StayOpen);
  EXPECT_EQ(Column(u"表示名"), u"(none)");
  EXPECT_FALSE(sandbox.IniExists());

  sandbox.Platform.Answer = mb::IdYes;
  EXPECT_EQ(dialog.Ok(), TColumnDialog::TOkResult::Close);
  ASSERT_TRUE(sandbox.IniExists());
  const std::string ini = sandbox.ReadIni();
  EXPECT_NE(ini.find("[View]\r\nStyle=3\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[Column]\r\n"), std::string::npos);
  EXPECT_EQ(Column(SchemaColumns()[2].Caption), u"+0");

  ReleaseSettingsFile();  // the next run reads the file
  TColumnDialog next;
  next.Fill(list);
  EXPECT_FALSE(next.Rows()[2].Checked);
  EXPECT_EQ(next.Ok(), TColumnDialog::TOkResult::Close);  // the file exists: no question
  EXPECT_EQ(sandbox.Platform.Messages.size(), 2u);
}
