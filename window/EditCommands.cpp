#include "window/EditCommands.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_map>

#include "base/AppMessage.h"
#include "base/Exception.h"
#include "base/Files.h"
#include "base/Platform.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "base/TextEncoding.h"
#include "list/CsvReader.h"
#include "list/RowEdits.h"
#include "window/WindowTexts.h"

TListEditor::TListEditor(TMainWindowCore& core, IEditView& edit) : core_(core), edit_(edit) {
  core_.actSelectAll->OnExecute = [this](TObject*) { SelectAll(); };
  core_.actRemoveFromList->OnExecute = [this](TObject*) { RemoveSelected(); };
  core_.actRename->OnExecute = [this](TObject*) { Rename(); };
  core_.actMoveUp->OnExecute = [this](TObject*) { Move(true); };
  core_.actMoveDown->OnExecute = [this](TObject*) { Move(false); };
  core_.actRowNumbers->OnExecute = [this](TObject*) { ToggleRowNumbers(); };
  core_.actAddFromFile->OnExecute = [this](TObject*) { AddFromFile(); };
  core_.actCompare->OnExecute = [this](TObject*) { Compare(); };
  using enum TApplicationRoutine;
  core_.actRunModify->OnExecute = [this](TObject*) { RunApplicationAction(Modify); };
  core_.actRunUninstall->OnExecute = [this](TObject*) { RunApplicationAction(Uninstall); };
  core_.actRunModifyOrUninstall->OnExecute = [this](TObject*) { RunApplicationAction(ModifyOrUninstall); };
}

// The grid copies the list's selection but does not report it back: the
// enabling follows here.
void TListEditor::Changed() { core_.SelectionChanged(); }

void TListEditor::SelectAll() {
  core_.View().EndCellEdit();
  for (auto& item : core_.List.Items) item.Selected = true;
  core_.View().RefreshGrid();
  edit_.FocusGrid();
  Changed();
}

// Removed rows leave the saved full list of a search filter too, so that
// ending the filter does not bring them back; their stores live on for as
// long as any list refers to them.
void TListEditor::RemoveSelected() {
  auto& items = core_.List.Items;
  if (core_.List.SelectedCount() == 0) return;
  core_.View().EndCellEdit();
  std::set<const TRowValues*> removed;
  for (const auto& item : items)
    if (item.Selected) removed.insert(item.Values.get());
  std::erase_if(items, [](const TListItem& item) { return item.Selected; });
  if (core_.List.SavedItems)
    std::erase_if(*core_.List.SavedItems, [&](const TListItem& item) { return removed.count(item.Values.get()); });
  Changed();
  core_.ShowRowCount();
  core_.View().RefreshGrid();
}

void TListEditor::Rename() {
  if (core_.View().GridHasFocusedRow()) edit_.EditFocusedCell();
}

void TListEditor::Move(bool up) {
  core_.View().EndCellEdit();
  edit_.MoveSelectedRows(up);
  Changed();
}

void TListEditor::ToggleRowNumbers() {
  auto toggle = [](std::vector<TListItem>& items) {
    for (auto& item : items) item.Numbered = !item.Numbered;
  };
  toggle(core_.List.Items);
  if (core_.List.SavedItems) toggle(*core_.List.SavedItems);
  GetSettingsFile().WriteBool(u"Option", u"Number", core_.actRowNumbers->Checked());
  WriteSettingsIfPresent();
  core_.View().RefreshGrid();
}

void TListEditor::RemoveRowByKey(const std::u16string& key) {
  auto& items = core_.List.Items;
  auto found =
      std::find_if(items.begin(), items.end(), [&](const TListItem& item) { return item.Values->Key == key; });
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
  for (auto& item : core_.List.Items) item.Selected = false;
  if (row >= 0) core_.List.Items[row].Selected = true;
  SetFocusedRow(core_.List, row);
}

// A row that already lists the program: same caption (letter case aside)
// and the very same version.
int TListEditor::FindListed(const TEntryDescription& entry) const {
  const auto& items = core_.List.Items;
  for (size_t i = 0; i < items.size(); ++i) {
    if (SameText(items[i].Caption(), entry.Name) && items[i].Value(TColumnId::Version) == entry.Version)
      return static_cast<int>(i);
  }
  return -1;
}

void TListEditor::AddEntry(const TEntryDescription& entry, const TMachineValues& machine) {
  TApplicationRecord args;
  args.DisplayName = entry.Name;
  args.Version = entry.Version;
  args.Publisher = entry.Company;
  args.InstallDate = std::u16string(row_mark::AddedByHand);
  args.Image = entry.Target;
  TBitmap icon = edit_.AddedRowIcon(entry.Target);
  args.Bitmap = &icon;
  core_.AddRow(args, machine);
}

void TListEditor::AddFromFile() {
  core_.View().EndCellEdit();
  const std::u16string path = edit_.ChooseFileToAdd();
  if (path.empty()) return;
  TEntryDescription entry = DescribeEntry(edit_, path);
  if (!entry.Exists) return;
  int found = FindListed(entry);
  if (found >= 0) {
    SelectOnly(found);
    core_.View().RefreshGrid();
    edit_.FocusGrid();
    Changed();
    return;
  }
  AddEntry(entry, ReadMachineValues());
  const int last = static_cast<int>(core_.List.Items.size()) - 1;
  SelectOnly(last);
  edit_.ShowRow(last);
  core_.ShowRowCount();
  core_.View().RefreshGrid();
  edit_.ShowRow(last);
  edit_.FocusGrid();
  Changed();
}

// Every dropped program ends selected, whether added now or found listed.
void TListEditor::AddDropped(const std::vector<std::u16string>& paths) {
  core_.View().EndCellEdit();
  auto& items = core_.List.Items;
  for (auto& item : items) item.Selected = false;
  std::optional<TMachineValues> machine;
  for (const auto& path : paths) {
    TEntryDescription entry = DescribeEntry(edit_, path);
    if (!entry.Exists) continue;
    int found = FindListed(entry);
    if (found >= 0) {
      items[found].Selected = true;
      SetFocusedRow(core_.List, found);
      continue;
    }
    if (!machine) machine = ReadMachineValues();
    AddEntry(entry, *machine);
    items.back().Selected = true;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].Selected) {
        SetFocusedRow(core_.List, static_cast<int>(i));
        break;
      }
  }
  core_.View().RefreshGrid();
  edit_.ScrollToTop();
  edit_.FocusGrid();
  core_.ShowRowCount();
  Changed();
}

void TListEditor::Compare() {
  const std::u16string path = edit_.ChooseCompareFile(Platform().ComputerName() + u".csv");
  if (!path.empty()) CompareWith(path);
}

namespace {

// Moves the entry at `from` so that it stands at `to`, as inserting a copy at
// `to` and deleting the original does.
void MoveEntry(std::vector<uint32_t>& v, size_t from, size_t to) {
  to = std::min(to, v.size());
  if (from < to)
    std::rotate(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(from) + 1,
                v.begin() + static_cast<long>(to));
  else if (to < from)
    std::rotate(v.begin() + static_cast<long>(to), v.begin() + static_cast<long>(from),
                v.begin() + static_cast<long>(from) + 1);
}

// The list's order while a file merges into it: the rows' numbers in their
// current order, and beside them their names folded to numbers, so that
// finding a name and moving a row stay cheap on long lists. The rows take
// this order once, at the end.
class TMergeOrder {
public:
  explicit TMergeOrder(const std::vector<TListItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) Append(items[i].Caption());
  }
  size_t Size() const { return rows_.size(); }
  uint32_t Last() const { return rows_.back(); }
  // The place of the first row with this name, letter case aside; npos none.
  size_t Find(const std::u16string& name) const {
    auto id = ids_.find(UpperAsciiText(name));
    if (id == ids_.end() || counts_[id->second] == 0) return std::u16string::npos;
    return static_cast<size_t>(std::find(names_.begin(), names_.end(), id->second) - names_.begin());
  }
  // A new row, last in the list.
  void Append(const std::u16string& name) {
    auto [id, added] = ids_.emplace(UpperAsciiText(name), static_cast<uint32_t>(counts_.size()));
    if (added) counts_.push_back(0);
    ++counts_[id->second];
    rows_.push_back(static_cast<uint32_t>(rows_.size()));
    names_.push_back(id->second);
  }
  void Move(size_t from, size_t to) {
    MoveEntry(rows_, from, to);
    MoveEntry(names_, from, to);
  }
  // Rows made after the last Append keep their places at the end.
  void Apply(std::vector<TListItem>& items) const {
    std::vector<TListItem> ordered;
    ordered.reserve(items.size());
    for (uint32_t row : rows_) ordered.push_back(std::move(items[row]));
    for (size_t row = rows_.size(); row < items.size(); ++row) ordered.push_back(std::move(items[row]));
    items = std::move(ordered);
  }

private:
  std::vector<uint32_t> rows_, names_, counts_;
  std::unordered_map<std::u16string, uint32_t> ids_;
};

}  // namespace

// Busy while the file merges, ready again whatever happens; what merged
// before an error stays.
void TListEditor::CompareWith(const std::u16string& path) {
  struct Ready {
    TListEditor& e;
    ~Ready() {
      e.Changed();
      e.core_.ShowRowCount();
      e.core_.View().RefreshGrid();
      e.core_.SetListState(TListState::Ready);
    }
  };
  core_.View().EndCellEdit();
  core_.SetListState(TListState::Busy);
  Ready ready{*this};
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) throw Exception(FormatText(u"ファイル %s を開けません。", {path}));
  const std::u16string text = DecodeText(*bytes);
  bytes.reset();
  if (!IsListHeader(std::u16string_view(text).substr(0, text.find_first_of(u"\r\n")))) return;
  TCsvTable table = ParseCsv(text);
  const std::vector<std::u16string>& header = table.Header;
  auto& items = core_.List.Items;
  TMergeOrder order(items);
  const TMachineValues machine = ReadMachineValues();
  const std::u16string& remarks = ColumnCaption(TColumnId::Remarks);
  const bool hasRemarks = std::find(header.begin() + (header.empty() ? 0 : 1), header.end(), remarks) != header.end();
  bool selectionCleared = false;
  // Line k names a row: the first row of that name (letter case aside)
  // moves to place k. A name not listed adds a row there, marked and with
  // its program's icon, or the missing picture when the program is gone.
  auto merge = [&](size_t k, const std::vector<std::u16string>& fields) {
    auto value = [&](TColumnId column) -> std::u16string {
      for (size_t i = 0; i < header.size() && i < fields.size(); ++i)
        if (header[i] == ColumnCaption(column)) return fields[i];
      return {};
    };
    using enum TColumnId;
    const std::u16string name = value(DisplayName);
    if (size_t found = order.Find(name); found != std::u16string::npos) {
      order.Move(found, k);
      return;
    }
    TApplicationRecord args;
    args.DisplayName = name;
    args.Version = value(Version);
    args.Publisher = value(Publisher);
    args.Image = value(Image);
    args.Image2 = value(Image2);
    std::u16string reference = args.Image.empty() ? args.Image2 : args.Image;
    if (Contains(UpperAsciiText(reference), u"MSIEXEC.EXE")) reference.clear();
    int index = 0;
    if (size_t comma = reference.find(u','); comma != std::u16string::npos) {
      std::u16string number = reference.substr(comma + 1);
      long long whole = 0;  // an index that is not a whole number is icon 0
      if (!number.empty() && number[0] >= u'0' && number[0] <= u'9' && TryStrToInt(number, whole) && whole <= INT32_MAX)
        index = static_cast<int>(whole);
      reference.resize(comma);
    }
    reference = StripQuotes(reference, u'"');
    std::optional<TBitmap> icon = reference.empty() ? std::nullopt : edit_.ComparedRowIcon(reference, index);
    TBitmap picture = icon ? std::move(*icon) : MissingProgramPicture();
    args.InstallDate = std::u16string(icon ? row_mark::AddedByHand : row_mark::Missing);
    args.Bitmap = &picture;
    const size_t before = items.size();
    core_.AddRow(args, machine);
    if (items.size() > before) order.Append(name);
    edit_.StepBusyPicture();
    if (order.Size() == 0) return;
    if (hasRemarks) (*items[order.Last()].Values)[Remarks] = value(Remarks);
    if (!selectionCleared)
      for (auto& item : items) item.Selected = false;
    selectionCleared = true;
    order.Move(order.Size() - 1, k);
  };
  try {
    for (size_t k = 0; k < table.Rows.size(); ++k) merge(k + 1, table.Rows[k]);
  } catch (...) {
    order.Apply(items);
    throw;
  }
  order.Apply(items);
}

namespace {

bool Offers(const TUninstallButtons& offered, TApplicationRoutine routine) {
  switch (routine) {
    case TApplicationRoutine::Modify: return offered.Modify;
    case TApplicationRoutine::Uninstall: return offered.Uninstall;
    case TApplicationRoutine::ModifyOrUninstall: return offered.ModifyOrUninstall;
  }
  return false;
}

}  // namespace

// The list refuses every other command while the routine runs, and the
// status bar says which one it is; the window goes on answering. An
// application that is not found ran nothing: its row stays and the user is
// told.
void TListEditor::RunApplicationAction(TApplicationRoutine routine) {
  core_.View().EndCellEdit();
  const int focused = core_.List.FocusedIndex();
  if (focused < 0) return;
  const TListItem& row = core_.List.Items[focused];
  if (!Offers(DecideUninstallButtons(&row), routine)) {
    Changed();
    return;
  }
  const std::u16string key = row.Values->Key, name = row.Caption();
  const TAction* command = routine == TApplicationRoutine::Modify      ? core_.actRunModify
                           : routine == TApplicationRoutine::Uninstall ? core_.actRunUninstall
                                                                       : core_.actRunModifyOrUninstall;
  core_.SetListState(TListState::RunningAction);
  core_.View().SetStatusText(RoutineRunningText(name, command->Caption()));
  try {
    edit_.StartApplicationRoutine(key, routine,
                                  [this, key, name](const TRoutineOutcome& outcome) { RoutineEnded(key, name, outcome); });
  } catch (...) {
    RoutineEnded(key, name, {false, false, std::current_exception()});
  }
}

void TListEditor::RoutineEnded(const std::u16string& key, const std::u16string& name, const TRoutineOutcome& outcome) {
  core_.ShowRowCount();
  core_.SetListState(TListState::Ready);
  if (outcome.Error) std::rethrow_exception(outcome.Error);
  if (!outcome.Found)
    AppMessageBox(ApplicationNotFoundText(name), ApplicationTitle, mb::Ok | mb::IconWarning);
  else if (!outcome.StillInstalled)
    RemoveRowByKey(key);
}
