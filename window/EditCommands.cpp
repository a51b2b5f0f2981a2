#include "window/EditCommands.h"

#include <algorithm>
#include <set>

#include "base/Exception.h"
#include "base/Files.h"
#include "base/Platform.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "list/CsvReader.h"
#include "list/RowEdits.h"

TListEditor::TListEditor(TMainForm& form, IEditView& edit) : form_(form), edit_(edit) {
  form_.actSelectAll->OnExecute = [this](TObject*) { SelectAll(); };
  form_.actRemoveFromList->OnExecute = [this](TObject*) { RemoveSelected(); };
  form_.actRename->OnExecute = [this](TObject*) { Rename(); };
  form_.actMoveUp->OnExecute = [this](TObject*) { Move(true); };
  form_.actMoveDown->OnExecute = [this](TObject*) { Move(false); };
  form_.actRowNumbers->OnExecute = [this](TObject*) { ToggleRowNumbers(); };
  form_.actAddFromFile->OnExecute = [this](TObject*) { AddFromFile(); };
  form_.actCompare->OnExecute = [this](TObject*) { Compare(); };
  form_.actRunModify->OnExecute = [this](TObject*) { RunApplicationAction(1); };
  form_.actRunUninstall->OnExecute = [this](TObject*) { RunApplicationAction(2); };
  form_.actRunModifyOrUninstall->OnExecute = [this](TObject*) { RunApplicationAction(3); };
}

// The grid copies the list's selection but does not report it back: the
// enabling follows here.
void TListEditor::Changed() { form_.SelectionChanged(); }

void TListEditor::SelectAll() {
  edit_.EndCellEdit();
  for (auto& item : form_.List.Items) item.Selected = true;
  form_.View().RefreshGrid();
  edit_.FocusGrid();
  Changed();
}

// Removed rows leave the saved full list of a search filter too, so that
// ending the filter does not bring them back; their stores live on for as
// long as any list refers to them.
void TListEditor::RemoveSelected() {
  auto& items = form_.List.Items;
  if (form_.List.SelectedCount() == 0) return;
  std::set<const TRowValues*> removed;
  for (const auto& item : items)
    if (item.Selected && item.RowValues) removed.insert(item.RowValues.get());
  std::erase_if(items, [](const TListItem& item) { return item.Selected; });
  if (form_.List.SavedItems && !removed.empty())
    std::erase_if(*form_.List.SavedItems,
                  [&](const TListItem& item) { return item.RowValues && removed.count(item.RowValues.get()); });
  Changed();
  form_.ShowRowCount();
  form_.View().RefreshGrid();
}

void TListEditor::Rename() {
  if (form_.View().GridHasFocusedRow()) edit_.EditFocusedCell();
}

void TListEditor::Move(bool up) {
  edit_.MoveSelectedRows(up);
  Changed();
}

void TListEditor::ToggleRowNumbers() {
  auto toggle = [](std::vector<TListItem>& items) {
    for (auto& item : items) item.Indent = (item.Indent + 2) % 4;
  };
  toggle(form_.List.Items);
  if (form_.List.SavedItems) toggle(*form_.List.SavedItems);
  GetSettingsFile().WriteBool(u"Option", u"Number", form_.actRowNumbers->Checked());
  WriteSettingsIfPresent();
  form_.View().RefreshGrid();
}

void TListEditor::RemoveRowByKey(const std::u16string& key) {
  auto& items = form_.List.Items;
  auto found = std::find_if(items.begin(), items.end(), [&](const TListItem& item) {
    return item.RowValues && item.RowValues->size() > row_value::Key && (*item.RowValues)[row_value::Key] == key;
  });
  if (found == items.end()) return;
  for (auto& item : items) item.Selected = false;
  found->Selected = true;
  RemoveSelected();
}

TEntryDescription DescribeEntry(IEditView& files, const std::u16string& path) {
  TEntryDescription d;
  bool named = false;
  auto name = [&](const std::u16string& n) {
    if (!named) d.Name = n;
    named = true;
  };
  if (files.IsFolder(path)) {
    d.Target = path;
  } else if (files.IsFile(path)) {
    if (EndsWithText(path, u".lnk")) {
      std::u16string file = ExtractFileName(path);
      name(file.substr(0, file.rfind(u'.')));
      d.Target = files.ShortcutTarget(path);
    } else {
      d.Target = path;
    }
  } else {
    return d;
  }
  d.Exists = true;
  if (!d.Target.empty() && files.IsFolder(d.Target)) {
    name(d.Target);
  } else if (!d.Target.empty() && files.IsFile(d.Target)) {
    TFileVersionStrings v = files.VersionStrings(d.Target);
    d.Version = v.ProductVersion.empty() ? v.FileVersion : v.ProductVersion;
    d.Company = v.CompanyName.empty() ? v.LegalCopyright : v.CompanyName;
    name(v.FileDescription.empty() ? d.Target : v.FileDescription);
  }
  return d;
}

TBitmap MissingProgramPicture() {
  TBitmap b = TBitmap::Create(16, 16);
  b.Fill(0x808080);
  for (int i = 0; i < 16; ++i) {
    b.SetPixel(i, 0, 0);
    b.SetPixel(i, 15, 0);
    b.SetPixel(0, i, 0);
    b.SetPixel(15, i, 0);
  }
  // Lines from (1, 1) to (15, 15) and from (1, 14) to (15, 0), end points
  // left out as a pen draws them.
  for (int i = 0; i < 14; ++i) {
    b.SetPixel(1 + i, 1 + i, 0xC0C0C0);
    b.SetPixel(1 + i, 14 - i, 0xC0C0C0);
  }
  return b;
}

void TListEditor::SelectOnly(int row) {
  for (auto& item : form_.List.Items) item.Selected = false;
  if (row >= 0) form_.List.Items[row].Selected = true;
  SetFocusedRow(form_.List, row);
}

// A row that already lists the program: same caption (letter case aside)
// and the very same version.
int TListEditor::FindListed(const TEntryDescription& entry) const {
  const auto& items = form_.List.Items;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!SameText(items[i].Caption, entry.Name)) continue;
    const std::u16string* version = items[i].RowValues && !items[i].RowValues->empty()
                                        ? &(*items[i].RowValues)[row_value::Version]
                                        : nullptr;
    if (version ? *version == entry.Version : entry.Version.empty()) return static_cast<int>(i);
  }
  return -1;
}

void TListEditor::AddEntry(const TEntryDescription& entry) {
  TListingEventArgs args;
  args.DisplayName = entry.Name;
  args.Version = entry.Version;
  args.Publisher = entry.Company;
  args.InstallDate = std::u16string(row_mark::AddedByHand);
  args.Image = entry.Target;
  TBitmap icon = edit_.AddedRowIcon(entry.Target);
  args.Bitmap = &icon;
  form_.AddListingRow(&form_, args);
}

void TListEditor::AddFromFile() {
  const std::u16string path = edit_.ChooseFileToAdd();
  if (path.empty()) return;
  TEntryDescription entry = DescribeEntry(edit_, path);
  if (!entry.Exists) return;
  int found = FindListed(entry);
  if (found >= 0) {
    SelectOnly(found);
    form_.View().RefreshGrid();
    edit_.FocusGrid();
    Changed();
    return;
  }
  AddEntry(entry);
  const int last = static_cast<int>(form_.List.Items.size()) - 1;
  SelectOnly(last);
  edit_.ShowRow(last);
  form_.ShowRowCount();
  form_.View().RefreshGrid();
  edit_.ShowRow(last);
  edit_.FocusGrid();
  Changed();
}

// Every dropped program ends selected, whether added now or found listed.
void TListEditor::AddDropped(const std::vector<std::u16string>& paths) {
  auto& items = form_.List.Items;
  for (auto& item : items) item.Selected = false;
  for (const auto& path : paths) {
    TEntryDescription entry = DescribeEntry(edit_, path);
    if (!entry.Exists) continue;
    int found = FindListed(entry);
    if (found >= 0) {
      items[found].Selected = true;
      SetFocusedRow(form_.List, found);
      continue;
    }
    AddEntry(entry);
    items.back().Selected = true;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].Selected) {
        SetFocusedRow(form_.List, static_cast<int>(i));
        break;
      }
  }
  form_.View().RefreshGrid();
  edit_.ScrollToTop();
  edit_.FocusGrid();
  form_.ShowRowCount();
  Changed();
}

void TListEditor::Compare() {
  const std::u16string path = edit_.ChooseCompareFile(Platform().ComputerName() + u".csv");
  if (!path.empty()) CompareWith(path);
}

// Busy while the file merges, ready again whatever happens; what merged
// before an error stays.
void TListEditor::CompareWith(const std::u16string& path) {
  struct Ready {
    TListEditor& e;
    ~Ready() {
      e.Changed();
      e.form_.ShowRowCount();
      e.form_.View().RefreshGrid();
      e.form_.SetListState(TListState::Ready);
    }
  };
  form_.SetListState(TListState::Busy);
  Ready ready{*this};
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) throw Exception(FormatText(u"ファイル %s を開けません。", {path}));
  const std::u16string text = DecodeTextBytes(*bytes);
  bytes.reset();
  if (!IsListHeader(std::u16string_view(text).substr(0, text.find_first_of(u"\r\n")))) return;
  TCsvTable table = ParseCsv(text);
  for (size_t k = 0; k < table.Rows.size(); ++k) MergeLine(k + 1, table.Header, table.Rows[k]);
}

namespace {

// Moves the row at `from` so that it stands at `to`, as inserting a copy at
// `to` and deleting the original does.
void MoveRow(std::vector<TListItem>& items, size_t from, size_t to) {
  to = std::min(to, items.size());
  if (from < to)
    std::rotate(items.begin() + static_cast<long>(from), items.begin() + static_cast<long>(from) + 1,
                items.begin() + static_cast<long>(to));
  else if (to < from)
    std::rotate(items.begin() + static_cast<long>(to), items.begin() + static_cast<long>(from),
                items.begin() + static_cast<long>(from) + 1);
}

}  // namespace

void TListEditor::MergeLine(size_t k, const std::vector<std::u16string>& header,
                            const std::vector<std::u16string>& fields) {
  auto value = [&](std::u16string_view name) -> std::u16string {
    for (size_t i = 0; i < header.size() && i < fields.size(); ++i)
      if (header[i] == name) return fields[i];
    return {};
  };
  auto& items = form_.List.Items;
  const std::u16string name = value(u"表示名");
  for (size_t i = 0; i < items.size(); ++i)
    if (SameText(items[i].Caption, name)) {
      MoveRow(items, i, k);
      return;
    }

  TListingEventArgs args;
  args.DisplayName = name;
  args.Version = value(u"バージョン");
  args.Publisher = value(u"発行元");
  args.Image = value(u"イメージ");
  args.Image2 = value(u"イメージ2");
  std::u16string reference = args.Image.empty() ? args.Image2 : args.Image;
  if (Contains(UpperAsciiText(reference), u"MSIEXEC.EXE")) reference.clear();
  int index = 0;
  if (size_t comma = reference.find(u','); comma != std::u16string::npos) {
    std::u16string number = reference.substr(comma + 1);
    if (!number.empty() && number[0] >= u'0' && number[0] <= u'9') index = static_cast<int>(StrToInt(number));
    reference.resize(comma);
  }
  reference = StripQuotes(reference, u'"');
  std::optional<TBitmap> icon = reference.empty() ? std::nullopt : edit_.ComparedRowIcon(reference, index);
  TBitmap picture = icon ? std::move(*icon) : MissingProgramPicture();
  args.InstallDate = std::u16string(icon ? row_mark::AddedByHand : row_mark::Missing);
  args.Bitmap = &picture;
  form_.AddListingRow(&form_, args);
  edit_.StepBusyPicture();
  auto remarks = std::find(header.begin() + (header.empty() ? 0 : 1), header.end(), u"備考");
  if (remarks != header.end() && items.back().RowValues && items.back().RowValues->size() > row_value::Remarks)
    (*items.back().RowValues)[row_value::Remarks] = value(u"備考");
  for (auto& item : items) item.Selected = false;
  MoveRow(items, items.size() - 1, k);
}

void TListEditor::RunApplicationAction(int kind) {
  const int focused = form_.List.FocusedIndex();
  if (focused < 0) return;
  const TListItem& row = form_.List.Items[focused];
  if (!row.RowValues || row.RowValues->size() <= row_value::Key) return;
  const std::u16string key = (*row.RowValues)[row_value::Key];
  form_.SetListState(TListState::RunningAction);
  try {
    edit_.RunApplicationAction(key, kind);
  } catch (...) {
    form_.SetListState(TListState::Ready);
    throw;
  }
  form_.SetListState(TListState::Ready);
  if (!edit_.IsApplicationInstalled(key)) RemoveRowByKey(key);
}
