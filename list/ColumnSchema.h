#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The thirty columns every row has, as caption=width pairs. The caption is
// also the column's key in the settings file.
extern const std::u16string_view ColumnSchemaText;
constexpr int ColumnCount = 30;
// The thirty and the user column, which only lists that hold other users'
// entries show; it is not part of the schema text, so layouts, settings and
// files without it stay as they are.
constexpr int ColumnIdCount = ColumnCount + 1;

// A column by what it holds, in the schema's order.
enum class TColumnId : uint8_t {
  DisplayName, Version, Publisher, InstallDate, SizeMB, LastUsed, TimesUsed, ProductID, RegisteredOwner,
  RegisteredCompany, Language, SupportUrl, SupportTelephone, HelpLink, InstallLocation, InstallSource, Contact,
  Comments, Image, ReadmeUrl, UpdateInfoUrl, Size, Image2, ComputerName, OSName, OSVersion, UserName,
  OrganizationName, AcquisitionTime, Remarks,
  AccountName  // "ユーザー": whose per-user entry the row is; empty for the machine's
};

enum class TAlignment { Left, Right, Center };

struct TSchemaColumn {
  TColumnId Id;
  std::u16string Caption;
  int Width;
};

// The schema text turned into a name=value list ("," becomes a line break).
const std::vector<TSchemaColumn>& SchemaColumns();
// One of the thirty, or the user column.
const TSchemaColumn& SchemaColumn(TColumnId id);
inline const std::u16string& ColumnCaption(TColumnId id) { return SchemaColumn(id).Caption; }
// Position of a caption in the schema (letter case ignored), or -1.
int SchemaIndexOf(std::u16string_view caption);
// The column a caption names (letter case ignored), the user column too;
// none for any other caption.
std::optional<TColumnId> ColumnIdOf(std::u16string_view caption);
// Centred: インストール日, 最終使用日, 取得日時; right: サイズ, 使用頻度, バイト.
TAlignment ColumnAlignment(std::u16string_view caption);
