#include "list/JsonListing.h"

#include <gtest/gtest.h>

#include "base/Text.h"
#include "list/ApplicationRecord.h"
#include "tests/support/FakePlatform.h"

namespace {

std::string Value(TColumnId id, const std::u16string& text, int offset = 540) {
  for (const auto& column : JsonColumns())
    if (column.Id == id) {
      TJsonWriter out(0);
      WriteJsonValue(out, column, text, offset);
      std::string bytes = out.Bytes();
      return bytes.substr(0, bytes.size() - 1);
    }
  return "no column";
}

}  // namespace

TEST(JsonListing, EveryColumnHasItsOwnKeyInSchemaOrder) {
  const auto& columns = JsonColumns();
  ASSERT_EQ(columns.size(), static_cast<size_t>(ColumnCount));
  for (size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(columns[i].Id, static_cast<TColumnId>(i));
    for (size_t j = 0; j < i; ++j) EXPECT_NE(columns[i].Key, columns[j].Key);
  }
  EXPECT_EQ(columns[0].Key, u"displayName");
  EXPECT_EQ(columns[21].Key, u"sizeBytes");
  EXPECT_EQ(columns[28].Key, u"acquisitionTime");
}

// Typed where the column's form is met; otherwise the text as it is, and
// an empty value as null.
TEST(JsonListing, ValuesAreTypedByTheirColumn) {
  FakePlatform platform;
  using enum TColumnId;
  struct Case {
    TColumnId id;
    std::u16string text;
    std::string json;
  } cases[] = {
      {DisplayName, u"表示名", "\"表示名\""},
      {DisplayName, u"", "null"},
      {Version, u"1.0", "\"1.0\""},
      {InstallDate, u"20230614", "\"2023-06-14\""},
      {InstallDate, u"20240229", "\"2024-02-29\""},
      {InstallDate, u"20230229", "\"20230229\""},   // no such day
      {InstallDate, u"20231301", "\"20231301\""},
      {InstallDate, u"2023/06/14", "\"2023/06/14\""},
      {InstallDate, u"\uFF5E", "\"\xEF\xBD\x9E\""},  // the mark of a row added by hand
      {Size, u"1,234,567", "1234567"},
      {Size, u"0", "0"},
      {Size, u"5,000,000,000", "5000000000"},
      {Size, u"12 KB", "\"12 KB\""},
      {TimesUsed, u"1,234", "1234"},
      {SizeMB, u"12.34MB", "12.34"},
      {SizeMB, u"1,234.00MB", "1234.00"},
      {SizeMB, u"12MB", "\"12MB\""},
      {LastUsed, u"2024/02/01 09:05:07", "\"2024-02-01T09:05:07\""},
      {LastUsed, u"2024-02-01 9:05:07", "\"2024-02-01 9:05:07\""},
      {AcquisitionTime, u"2026/12/13 09:05:07", "\"2026-12-13T09:05:07+09:00\""},
      {Remarks, u"", "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(Value(c.id, c.text), c.json) << ToUtf8(c.text);
  EXPECT_EQ(Value(AcquisitionTime, u"2026/12/13 09:05:07", -210), "\"2026-12-13T09:05:07-03:30\"");
  EXPECT_EQ(Value(AcquisitionTime, u"2026/12/13 09:05:07", 0), "\"2026-12-13T09:05:07+00:00\"");
}

// The user's separators are read as the rows write them.
TEST(JsonListing, NumbersInTheUsersSeparators) {
  FakePlatform platform;
  platform.Format.ThousandSeparator = u'.';
  platform.Format.DecimalSeparator = u',';
  platform.Format.DateSeparator = u'-';
  EXPECT_EQ(Value(TColumnId::Size, u"1.234.567"), "1234567");
  EXPECT_EQ(Value(TColumnId::SizeMB, u"1.234,50MB"), "1234.50");
  EXPECT_EQ(Value(TColumnId::LastUsed, u"2024-02-01 09.05.07"), "\"2024-02-01T09:05:07\"");
}

TEST(JsonListing, DocumentHoldsTheRunAndOneRowALine) {
  FakePlatform platform;
  TJsonRun run;
  run.Format = u"duza-listing";
  run.Machine = {u"PC-01", u"Windows 7", u"", u"太郎", u"株式会社"};
  run.AcquisitionTime = u"2026-12-13T09:05:07+09:00";
  run.Warnings = {u"X の値が取得できません。"};
  TListStore apps;
  TListItem& row = apps.AddItem();
  row.Value(TColumnId::DisplayName) = u"Tool \"Pro\"";
  row.Value(TColumnId::Size) = u"2,048";
  row.Values->Actions = app_action::Uninstall | app_action::Repair;
  TListStore updates;
  const std::string json = ListingJson(run, apps, &updates);
  std::string expectedRow = "{\"displayName\":\"Tool \\\"Pro\\\"\"";
  for (int i = 1; i < ColumnCount; ++i) {
    const auto& column = JsonColumns()[i];
    expectedRow += ",\"" + ToUtf8(column.Key) + "\":" + (column.Id == TColumnId::Size ? "2048" : "null");
  }
  expectedRow += ",\"canUninstall\":true,\"canModify\":false,\"canRepair\":true}";
  EXPECT_EQ(json,
            "{\n"
            "  \"format\": \"duza-listing\",\n"
            "  \"formatVersion\": 1,\n"
            "  \"computerName\": \"PC-01\",\n"
            "  \"os\": {\n"
            "    \"name\": \"Windows 7\",\n"
            "    \"servicePack\": null,\n"
            "    \"registeredOwner\": \"太郎\",\n"
            "    \"registeredOrganization\": \"株式会社\"\n"
            "  },\n"
            "  \"acquisitionTime\": \"2026-12-13T09:05:07+09:00\",\n"
            "  \"listed\": {\n"
            "    \"system\": \"running\",\n"
            "    \"users\": \"current\"\n"
            "  },\n"
            "  \"warnings\": [\n"
            "    \"X の値が取得できません。\"\n"
            "  ],\n"
            "  \"applications\": [\n"
            "    " + expectedRow + "\n"
            "  ],\n"
            "  \"updates\": []\n"
            "}\n");
  EXPECT_NE(ListingJson(run, apps, nullptr).find("\"updates\": null\n}"), std::string::npos);
}
