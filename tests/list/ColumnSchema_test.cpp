#include "list/ColumnSchema.h"

#include <gtest/gtest.h>

TEST(ColumnSchema, ThirtyColumnsWithWidthsAndAlignment) {
  const auto& cols = SchemaColumns();
  ASSERT_EQ(cols.size(), 30u);
  EXPECT_EQ(cols.front().Caption, u"表示名");
  EXPECT_EQ(cols.front().Width, 240);
  EXPECT_EQ(cols[24].Caption, u"OS 名");
  EXPECT_EQ(cols.back().Caption, u"備考");
  EXPECT_EQ(SchemaIndexOf(u"os バージョン"), 25);
  EXPECT_EQ(SchemaIndexOf(u"なし"), -1);
  EXPECT_EQ(ColumnAlignment(u"サイズ"), TAlignment::Right);
  EXPECT_EQ(ColumnAlignment(u"取得日時"), TAlignment::Center);
  EXPECT_EQ(ColumnAlignment(u"表示名"), TAlignment::Left);
}
