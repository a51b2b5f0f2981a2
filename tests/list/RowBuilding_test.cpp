#include "list/RowBuilding.h"

#include <gtest/gtest.h>

#include "base/Text.h"
#include "list/ColumnSchema.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/RecordBuilder.h"

namespace {

const std::u16string MachineKey = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\";

TApplicationRecord Record(std::u16string name) {
  using R = TApplicationRecord;
  return TRecordBuilder(std::move(name))
      .Publisher(u"Pub")
      .With(&R::InstallDate, u"20090304")
      .With(&R::SizeMB, u"12.34MB")
      .With(&R::LastUsed, u"2009/03/04 05:06:07")
      .With(&R::TimesUsed, u"5")
      .With(&R::ProductID, u"PID")
      .With(&R::Comments, u"memo")
      .With(&R::Size, u"12,939,428")
      .With(&R::Image2, u"img2")
      .Actions(0x26);
}

void UseColumns(TListStore& list, std::initializer_list<const char16_t*> captions) {
  list.Columns.clear();
  for (auto c : captions) list.Columns.push_back({c, 50, ColumnAlignment(c)});
}

void UseSchemaColumns(TListStore& list, size_t count) {
  list.Columns.clear();
  for (size_t i = 0; i < count; ++i) list.Columns.push_back({SchemaColumns()[i].Caption, 50, TAlignment::Left});
}

// What a row shows from the second column on, then its key and its flags
// (the values a search reads).
std::vector<std::u16string> Shown(const TListStore& list, const TListItem& row) {
  std::vector<std::u16string> values;
  for (size_t c = 1; c < list.Columns.size(); ++c) values.push_back(list.Text(row, c));
  values.push_back(row.Values->Key);
  values.push_back(UIntToStr(row.Values->Actions));
  return values;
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
  EXPECT_EQ(row->Caption(), u"App");
  EXPECT_EQ(Shown(list, *row), (std::vector<std::u16string>{u"1.0", u"Pub", u"20090304", u"12.34MB",
                                                             u"2009/03/04 05:06:07", u"5", u"App\t1.0", u"38"}));
  EXPECT_EQ(row->ImageIndex, 1);
  EXPECT_EQ(list.SmallImages[1], icon);
  EXPECT_FALSE(row->Numbered);

  const TRowValues& all = *row->Values;
  using enum TColumnId;
  EXPECT_EQ(all[ProductID], u"PID");
  EXPECT_EQ(all[Comments], u"memo");
  EXPECT_EQ(all[Size], u"12,939,428");
  EXPECT_EQ(all[Image2], u"img2");
  EXPECT_EQ((std::vector<std::u16string>(all.ByColumn.begin() + 23, all.ByColumn.begin() + ColumnCount)),
            (std::vector<std::u16string>{u"PC-01", u"Windows 7 Ultimate", u"Service Pack 1", u"Owner", u"",
                                         u"2026/12/13 09:05:07", u""}));
  EXPECT_EQ(all.Key, u"App\t1.0");
  EXPECT_EQ(all.Actions, 38u);
}

TEST_F(RowBuilding, AcquisitionTimeIsTakenAtTheFirstRowOfAListing) {
  AddRecordRow(list, Record(u"A"), false, false, ReadMachineValues());
  platform.Clock = {2026, 12, 13, 9, 6, 0, 0};
  AddRecordRow(list, Record(u"B"), false, false, ReadMachineValues());
  EXPECT_EQ(list.AcquisitionTime, u"2026/12/13 09:05:07");
  EXPECT_EQ(list.Items[1].Value(TColumnId::AcquisitionTime), u"2026/12/13 09:05:07");

  list.Clear();
  AddRecordRow(list, Record(u"C"), false, true, ReadMachineValues());
  EXPECT_EQ(list.AcquisitionTime, u"2026/12/13 09:06:00");
  EXPECT_TRUE(list.Items[0].Numbered);
}

// A row shows the values of whatever columns the list has, by what each
// column holds; a caption the schema does not know shows nothing.
TEST_F(RowBuilding, RowsShowTheValuesOfTheColumnsAndKeepKeyAndFlags) {
  AddRecordRow(list, Record(u"App"), false, false, ReadMachineValues());
  TListItem& row = list.Items[0];
  struct Case {
    std::initializer_list<const char16_t*> columns;
    std::vector<std::u16string> values;
  } cases[] = {
      {{u"表示名", u"バージョン", u"発行元"}, {u"1.0", u"Pub", u"App\t1.0", u"38"}},
      {{u"表示名", u"メモ", u"コンピュータ名", u"備考"}, {u"memo", u"PC-01", u"", u"App\t1.0", u"38"}},
      {{u"表示名", u"ばーじょん", u"表示名", u"OS バージョン"}, {u"", u"App", u"Service Pack 1", u"App\t1.0", u"38"}},
      {{u"表示名"}, {u"App\t1.0", u"38"}},
  };
  for (const auto& c : cases) {
    UseColumns(list, c.columns);
    EXPECT_EQ(Shown(list, row), c.values);
  }
  UseSchemaColumns(list, 30);
  EXPECT_EQ(Shown(list, row).size(), 31u);
  EXPECT_EQ(Shown(list, row).back(), u"38");
  EXPECT_EQ(list.Text(list.Items[0], 29), u"");  // 備考
}

TEST_F(RowBuilding, SavedFullListShowsTheNewColumnsToo) {
  AddRecordRow(list, Record(u"A"), false, false, ReadMachineValues());
  AddRecordRow(list, Record(u"B"), false, false, ReadMachineValues());
  list.SavedItems = list.Items;
  list.Items.resize(1);
  UseColumns(list, {u"表示名", u"発行元"});
  EXPECT_EQ(Shown(list, list.Items[0]).size(), 3u);
  EXPECT_EQ(Shown(list, (*list.SavedItems)[1]), (std::vector<std::u16string>{u"Pub", u"B\t1.0", u"38"}));
}
