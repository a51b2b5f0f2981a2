#include "list/RowBuilding.h"

#include <gtest/gtest.h>

#include "base/Text.h"
#include "list/ColumnSchema.h"
#include "tests/support/FakePlatform.h"

namespace {

const std::u16string MachineKey = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\";

TApplicationRecord Record(std::u16string name) {
  TApplicationRecord a;
  a.DisplayName = std::move(name);
  a.Version = u"1.0";
  a.Publisher = u"Pub";
  a.InstallDate = u"20090304";
  a.SizeMB = u"12.34MB";
  a.LastUsed = u"2009/03/04 05:06:07";
  a.TimesUsed = u"5";
  a.ProductID = u"PID";
  a.Comments = u"memo";
  a.Size = u"12,939,428";
  a.Image2 = u"img2";
  a.PossibleActions = 0x26;
  return a;
}

void UseColumns(TListStore& list, std::initializer_list<const char16_t*> captions) {
  list.Columns.clear();
  for (auto c : captions) list.Columns.push_back({c, 50, ColumnAlignment(c)});
}

void UseSchemaColumns(TListStore& list, size_t count) {
  list.Columns.clear();
  for (size_t i = 0; i < count; ++i) list.Columns.push_back({SchemaColumns()[i].Caption, 50, TAlignment::Left});
}

class RowBuilding : public testing::Test {
protected:
  FakePlatform platform;
  TListStore list;
  void SetUp() override {
    platform.Registry[MachineKey + u"ProductName"] = u"Windows 7 Ultimate";
    platform.Registry[MachineKey + u"CSDVersion"] = u"Service Pack 1";
    platform.Registry[MachineKey + u"RegisteredOwner"] = u"Owner";
    UseSchemaColumns(list, 7);
  }
};

}  // namespace

TEST_F(RowBuilding, FilterDropsUpdatesUnlessTheyAreShown) {
  struct Case {
    int32_t installed;
    const char16_t* parent;
    bool showUpdates, added;
  } cases[] = {
      {0, u"", false, true},        {1, u"", false, false}, {0, u"Office", false, false},
      {-5, u"", false, true},       {1, u"", true, true},   {0, u"Office", true, true},
  };
  for (const auto& c : cases) {
    TApplicationRecord a = Record(u"App");
    a.PlainApplication = c.installed != 1;
    a.ParentKeyName = c.parent;
    EXPECT_EQ(AddRecordRow(list, a, c.showUpdates, false, ReadMachineValues()) != nullptr, c.added)
        << c.installed << ToUtf8(c.parent);
  }
  EXPECT_EQ(list.Items.size(), 4u);
}

TEST_F(RowBuilding, RowCarriesRecordMachineKeyAndFlags) {
  TBitmap icon = TBitmap::Create(16, 16);
  icon.Fill(0xFF0000);
  TApplicationRecord a = Record(u"App");
  a.Bitmap = &icon;
  list.SmallImages.Add(TBitmap::Create(16, 16));  // a toolbar image before the row icons
  TListItem* row = AddRecordRow(list, a, false, false, ReadMachineValues());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Caption, u"App");
  EXPECT_EQ(row->SubItems, (std::vector<std::u16string>{u"1.0", u"Pub", u"20090304", u"12.34MB", u"2009/03/04 05:06:07",
                                                         u"5", u"App\t1.0", u"38"}));
  EXPECT_EQ(row->ImageIndex, 1);
  EXPECT_EQ(list.SmallImages[1], icon);
  EXPECT_EQ(row->Indent, 0);

  const TRowValues& all = *row->RowValues;
  ASSERT_EQ(all.size(), 31u);
  EXPECT_EQ(all[6], u"PID");        // プロダクトID
  EXPECT_EQ(all[16], u"memo");      // メモ
  EXPECT_EQ(all[20], u"12,939,428");  // バイト
  EXPECT_EQ(all[21], u"img2");      // イメージ2
  EXPECT_EQ((std::vector<std::u16string>(all.begin() + 22, all.begin() + 29)),
            (std::vector<std::u16string>{u"PC-01", u"Windows 7 Ultimate", u"Service Pack 1", u"Owner", u"",
                                         u"2026/12/13 09:05:07", u""}));
  EXPECT_EQ(all[29], u"App\t1.0");
  EXPECT_EQ(all[30], u"38");
}

TEST_F(RowBuilding, AcquisitionTimeIsTakenAtTheFirstRowOfAListing) {
  AddRecordRow(list, Record(u"A"), false, false, ReadMachineValues());
  platform.Clock = {2026, 12, 13, 9, 6, 0, 0};
  AddRecordRow(list, Record(u"B"), false, false, ReadMachineValues());
  EXPECT_EQ(AcquisitionTime(), u"2026/12/13 09:05:07");
  EXPECT_EQ(list.Items[1].RowValues->at(27), u"2026/12/13 09:05:07");

  list.Clear();
  AddRecordRow(list, Record(u"C"), false, true, ReadMachineValues());
  EXPECT_EQ(AcquisitionTime(), u"2026/12/13 09:06:00");
  EXPECT_EQ(list.Items[0].Indent, 2);
}

TEST_F(RowBuilding, ArrangementFollowsTheColumnsAndKeepsKeyAndFlagsLast) {
  AddRecordRow(list, Record(u"App"), false, false, ReadMachineValues());
  TListItem& row = list.Items[0];
  struct Case {
    std::initializer_list<const char16_t*> columns;
    std::vector<std::u16string> values;
  } cases[] = {
      {{u"表示名", u"バージョン", u"発行元"}, {u"1.0", u"Pub", u"App\t1.0", u"38"}},
      {{u"表示名", u"メモ", u"コンピュータ名", u"備考"}, {u"memo", u"PC-01", u"", u"App\t1.0", u"38"}},
      {{u"表示名", u"ばーじょん", u"表示名", u"OS バージョン"}, {u"Service Pack 1", u"App\t1.0", u"38"}},
      {{u"表示名"}, {u"App\t1.0", u"38"}},
  };
  for (const auto& c : cases) {
    UseColumns(list, c.columns);
    ArrangeRowValues(list, row);
    EXPECT_EQ(row.SubItems, c.values);
  }
  UseSchemaColumns(list, 30);
  ArrangeAllRows(list);
  EXPECT_EQ(row.SubItems.size(), 31u);
  EXPECT_EQ(row.SubItems.back(), u"38");
  EXPECT_EQ(list.Items[0].Value(29), u"");  // 備考
}

TEST_F(RowBuilding, SavedFullListIsArrangedToo) {
  AddRecordRow(list, Record(u"A"), false, false, ReadMachineValues());
  AddRecordRow(list, Record(u"B"), false, false, ReadMachineValues());
  list.SavedItems = list.Items;
  list.Items.resize(1);
  UseColumns(list, {u"表示名", u"発行元"});
  ArrangeAllRows(list);
  EXPECT_EQ(list.Items[0].SubItems.size(), 3u);
  EXPECT_EQ((*list.SavedItems)[1].SubItems, (std::vector<std::u16string>{u"Pub", u"B\t1.0", u"38"}));
}
