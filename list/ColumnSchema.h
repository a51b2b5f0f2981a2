#pragma once
#include <string>
#include <string_view>
#include <vector>

// The thirty columns every row has, as caption=width pairs. The caption is
// also the column's key in the settings file.
extern const std::u16string_view ColumnSchemaText;
constexpr int ColumnCount = 30;

enum class TAlignment { Left, Right, Center };

struct TSchemaColumn {
  std::u16string Caption;
  int Width;
};

// The schema text turned into a name=value list ("," becomes a line break).
const std::vector<TSchemaColumn>& SchemaColumns();
// Position of a caption in the schema (letter case ignored), or -1.
int SchemaIndexOf(std::u16string_view caption);
// Centred: インストール日, 最終使用日, 取得日時; right: サイズ, 使用頻度, バイト.
TAlignment ColumnAlignment(std::u16string_view caption);
