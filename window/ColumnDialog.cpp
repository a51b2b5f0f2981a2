#include "window/ColumnDialog.h"

#include <algorithm>
#include <cstdlib>

#include "base/AppMessage.h"
#include "base/Files.h"
#include "base/Platform.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "list/ColumnSchema.h"

namespace {

constexpr std::u16string_view ColumnSection = u"Column", ViewSection = u"View";

struct TEntry {
  std::u16string Caption, Value;
};

std::vector<TEntry> ColumnSectionEntries() {
  std::vector<TEntry> entries;
  for (const auto& line : GetSettingsFile().ReadSectionValues(ColumnSection)) {
    const TNameValue pair = SplitNameValue(line);
    entries.push_back({std::u16string(pair.Name), std::u16string(pair.Value)});
  }
  return entries;
}

TEntry AccountEntry() {
  const TSchemaColumn& account = SchemaColumn(TColumnId::AccountName);
  return {account.Caption, u"-" + IntToStr(account.Width)};
}

}  // namespace

void TColumnDialog::Fill(const TListStore& mainList) {
  std::vector<TEntry> entries = ColumnSectionEntries();
  if (entries.empty()) {
    for (const auto& c : SchemaColumns()) entries.push_back({c.Caption, u"-" + IntToStr(c.Width)});
    if (mainList.AccountColumn) entries.insert(entries.begin() + 1, AccountEntry());
    for (const auto& column : mainList.Columns)
      for (auto& e : entries)
        if (SameText(e.Caption, column.Caption)) e.Value = u"+" + IntToStr(column.Width);
  }
  // Lists with other users' entries offer the user column, also to a
  // custom layout saved before it was known.
  auto has = [&](const std::u16string& caption) {
    return std::any_of(entries.begin(), entries.end(), [&](const TEntry& e) { return SameText(e.Caption, caption); });
  };
  if (mainList.AccountColumn && !has(ColumnCaption(TColumnId::AccountName))) entries.push_back(AccountEntry());
  auto name = std::find_if(entries.begin(), entries.end(), [](const TEntry& e) { return SameText(e.Caption, ColumnCaption(TColumnId::DisplayName)); });
  if (name != entries.end()) std::rotate(entries.begin(), name, name + 1);
  rows_.clear();
  for (const auto& e : entries) {
    const long long width = StrToInt(e.Value);
    rows_.push_back({e.Caption, width > 0, static_cast<int>(width)});
  }
  focused_ = rows_.empty() ? -1 : 0;
}

void TColumnDialog::SetFocused(int row) { focused_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1; }

void TColumnDialog::SetChecked(int row, bool checked) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  rows_[row].Checked = checked || rows_[row].Caption == ColumnCaption(TColumnId::DisplayName);
}

TColumnDialog::TButtons TColumnDialog::Buttons() const {
  TButtons b;
  if (focused_ < 0) return b;
  const int i = focused_, n = static_cast<int>(rows_.size());
  b.Up = i > 1;
  b.Down = i > 0 && i < n - 1;
  b.Show = !rows_[i].Checked && i > 0;
  b.Hide = rows_[i].Checked && i > 0;
  return b;
}

std::u16string TColumnDialog::WidthText() const {
  return focused_ < 0 ? std::u16string() : IntToStr(std::abs(rows_[focused_].Width));
}

void TColumnDialog::WidthTextChanged(const std::u16string& text) {
  if (focused_ < 0) return;
  long long width = 0;
  if (!text.empty() && !TryStrToInt(text, width)) return;
  rows_[focused_].Width = static_cast<int>(width);
}

void TColumnDialog::Move(int from, int to) {
  TRow row = rows_[from];
  rows_.erase(rows_.begin() + from);
  rows_.insert(rows_.begin() + to, row);
  focused_ = to;
}

void TColumnDialog::MoveUp() {
  if (Buttons().Up) Move(focused_, focused_ - 1);
}

void TColumnDialog::MoveDown() {
  if (Buttons().Down) Move(focused_, focused_ + 1);
}

void TColumnDialog::Show() {
  if (Buttons().Show) rows_[focused_].Checked = true;
}

void TColumnDialog::Hide() {
  if (Buttons().Hide) rows_[focused_].Checked = false;
}

TColumnDialog::TOkResult TColumnDialog::Ok() {
  TMemIniFile& settings = GetSettingsFile();
  int answer = mb::IdYes;
  if (!FileExists(settings.FileName())) {
    if (settings.ReadBool(ViewSection, u"NoSave", false))
      answer = mb::IdNo;
    else
      answer = ShowAppMessage(u"%s に構成設定ファイルを保存します。", {settings.FileName()}, mb::YesNoCancel);
  }
  if (answer == mb::IdCancel) return TOkResult::StayOpen;
  settings.EraseSection(ColumnSection);
  for (const auto& row : rows_)
    settings.WriteString(ColumnSection, row.Caption, (row.Checked ? u"+" : u"-") + IntToStr(std::abs(row.Width)));
  settings.EraseSection(ViewSection);
  settings.WriteInteger(ViewSection, u"Style", 3);
  if (answer == mb::IdYes) {
    ForceDirectories(ExtractFileDir(settings.FileName()));
    settings.UpdateFile();
  } else {
    settings.WriteBool(ViewSection, u"NoSave", true);
  }
  return TOkResult::Close;
}
