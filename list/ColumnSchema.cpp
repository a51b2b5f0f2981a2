#include "list/ColumnSchema.h"

#include "base/Text.h"

const std::u16string_view ColumnSchemaText =
    u"表示名=240,バージョン=80,発行元=120,インストール日=120,サイズ=80,最終使用日=140,使用頻度=80,"
    u"プロダクトID=80,登録所有者=50,登録会社=80,言語=40,リンク=120,サポート電話番号=80,サポート情報=120,"
    u"インストール先=120,インストール元=120,問い合わせ先=120,メモ=80,イメージ=120,説明ファイル=120,"
    u"製品更新=120,バイト=80,イメージ2=120,コンピュータ名=80,OS 名=80,OS バージョン=80,使用者名=80,"
    u"組織名=80,取得日時=120,備考=80";

const std::vector<TSchemaColumn>& SchemaColumns() {
  static const std::vector<TSchemaColumn> columns = [] {
    std::vector<TSchemaColumn> list;
    for (const auto& entry : Split(ColumnSchemaText, u',')) {
      const TNameValue pair = SplitNameValue(entry);
      list.push_back({static_cast<TColumnId>(list.size()), std::u16string(pair.Name),
                      static_cast<int>(StrToInt(pair.Value))});
    }
    return list;
  }();
  return columns;
}

namespace {
const TSchemaColumn accountColumn{TColumnId::AccountName, u"ユーザー", 100};
}

const TSchemaColumn& SchemaColumn(TColumnId id) {
  return id == TColumnId::AccountName ? accountColumn : SchemaColumns()[static_cast<size_t>(id)];
}

int SchemaIndexOf(std::u16string_view caption) {
  const auto& columns = SchemaColumns();
  for (size_t i = 0; i < columns.size(); ++i)
    if (SameText(columns[i].Caption, caption)) return static_cast<int>(i);
  return -1;
}

std::optional<TColumnId> ColumnIdOf(std::u16string_view caption) {
  if (SameText(caption, accountColumn.Caption)) return TColumnId::AccountName;
  int k = SchemaIndexOf(caption);
  return k < 0 ? std::nullopt : std::optional<TColumnId>(static_cast<TColumnId>(k));
}

TAlignment ColumnAlignment(std::u16string_view caption) {
  using enum TColumnId;
  for (TColumnId id : {InstallDate, LastUsed, AcquisitionTime})
    if (caption == ColumnCaption(id)) return TAlignment::Center;
  for (TColumnId id : {SizeMB, TimesUsed, Size})
    if (caption == ColumnCaption(id)) return TAlignment::Right;
  return TAlignment::Left;
}
