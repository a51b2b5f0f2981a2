#include "window/MainWindowCore.h"

#include "base/AppMessage.h"
#include "base/Exception.h"
#include "base/Files.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "list/ColumnLayout.h"
#include "list/ColumnSchema.h"
#include "list/Listing.h"
#include "list/RowBuilding.h"
#include "list/Search.h"
#include "list/Sorting.h"
#include "window/CommandTable.h"
#include "window/Gesture.h"
#include "window/ListState.h"
#include "window/WindowTexts.h"

TMainWindowCore::TMainWindowCore(IMainWindowView& view, TListingSources sources, std::unique_ptr<IListingRunner> runner)
    : view_(view), sources_(std::move(sources)), runner_(runner ? std::move(runner) : std::make_unique<TListingAtOnce>()) {
  CreateCommands();
  BindHandlers();
}

void TMainWindowCore::CreateCommands() {
  AddCommands(Commands, cid::ProgramsAndFeatures, cid::ListCount);
  AddCommands(HelpCommands, cid::HelpContents, cid::About);
  using namespace cid;
  const std::pair<TAction**, int> fields[] = {
      {&actProgramsAndFeatures, ProgramsAndFeatures}, {&actSaveAs, SaveAs}, {&actPreview, Preview},
      {&actCopy, Copy}, {&actShowUpdates, ShowUpdates}, {&actAllColumnsView, AllColumnsView},
      {&actRefresh, Refresh}, {&actExit, Exit}, {&actSelectAll, SelectAll}, {&actRemoveFromList, RemoveFromList},
      {&actRename, Rename}, {&actAddFromFile, AddFromFile}, {&actMoveUp, MoveUp}, {&actMoveDown, MoveDown},
      {&actCompare, Compare}, {&actRunModify, RunModify}, {&actRunUninstall, RunUninstall},
      {&actRunModifyOrUninstall, RunModifyOrUninstall}, {&actSimpleView, SimpleView},
      {&actCustomView, CustomView}, {&actRowNumbers, RowNumbers}, {&actAllUsers, AllUsers}, {&actOtherWindows, OtherWindows}, {&actHelpContents, HelpContents},
      {&actAbout, About}};
  for (auto [field, id] : fields) {
    *field = Commands.Find(id) ? Commands.Find(id) : HelpCommands.Find(id);
    if (!*field) throw Exception(u"コマンドがありません: " + IntToStr(id));
  }
}

// The commands whose behaviour lives here; the others come with their own
// handlers (saving, printing, editing, search, dialogs, about, help).
void TMainWindowCore::BindHandlers() {
  auto refresh = [this](TObject* s) { actRefreshExecute(s); };
  actRefresh->OnExecute = actShowUpdates->OnExecute = refresh;
  actAllUsers->OnExecute = [this](TObject* s) { AllUsersExecute(s); };
  actOtherWindows->OnExecute = [this](TObject* s) { OtherWindowsExecute(s); };
  auto view = [this](TObject* s) { ViewCommandExecute(s); };
  actAllColumnsView->OnExecute = actSimpleView->OnExecute = actCustomView->OnExecute = view;
  actExit->OnExecute = [this](TObject*) { view_.Close(); };
  actProgramsAndFeatures->OnExecute = [this](TObject*) { view_.OpenControlPanel(); };
}

int TMainWindowCore::ChooseHelpAndControlPanel(std::u16string_view versionText, std::u16string_view programPath,
                                         const std::function<bool(const std::u16string&)>& exists) {
  HelpFile = ChooseHelpFile(programPath, exists);
  actHelpContents->SetEnabled(!HelpFile.empty());
  TControlPanelNaming naming = ControlPanelNaming(versionText);
  actProgramsAndFeatures->SetCaption(naming.Caption).SetHint(naming.Hint);
  return naming.IconNumber;
}

void TMainWindowCore::CaptureColumnHeaders() {
  const auto& schema = SchemaColumns();
  designedColumns_.clear();
  for (size_t i = 0; i < 23 && i < schema.size(); ++i)
    designedColumns_.push_back({ColumnAlignment(schema[i].Caption), schema[i].Caption, schema[i].Width});
  List.Columns.clear();
  for (size_t i = 0; i < 7; ++i)
    List.Columns.push_back({designedColumns_[i].Caption, designedColumns_[i].Width, designedColumns_[i].Alignment});
}

void TMainWindowCore::ApplySavedView() {
  const TColumnLayout saved = SavedColumnLayout();
  actAllColumnsView->SetChecked(saved == TColumnLayout::AllColumns);
  actSimpleView->SetChecked(saved == TColumnLayout::Simple);
  actCustomView->SetChecked(saved == TColumnLayout::Custom);
  ApplyLayout(std::nullopt);
  actRowNumbers->SetChecked(GetSettingsFile().ReadBool(u"Option", u"Number", false));
  actAllUsers->SetChecked(GetSettingsFile().ReadBool(u"Option", u"AllUsers", false));
  if (actAllUsers->Checked()) {
    List.AccountColumn = true;
    ApplyLayout(std::nullopt);
  }
}

// Every user's programs, with the user column after the name, or the
// machine's and the running user's only; kept in the settings.
void TMainWindowCore::AllUsersExecute(TObject* Sender) {
  GetSettingsFile().WriteBool(u"Option", u"AllUsers", actAllUsers->Checked());
  WriteSettingsIfPresent();
  List.AccountColumn = actAllUsers->Checked();
  ApplyLayout(std::nullopt);
  actRefreshExecute(Sender);
}

// A folder that holds no Windows, or whose hives cannot be read, leaves the
// list as it is. The hives are read here, before the list changes; the
// choice is not kept in the settings (that disk may be gone next time).
void TMainWindowCore::OtherWindowsExecute(TObject*) {
  if (other_) return ShowListOf(nullptr);
  const std::u16string folder = ChooseOtherWindowsFolder ? ChooseOtherWindowsFolder() : std::u16string();
  if (folder.empty()) return;
  if (!FileExists(MachineHivePath(folder, u"SOFTWARE"))) {
    AppMessageBox(NotWindowsFolderText(folder), ApplicationTitle, mb::Ok | mb::IconWarning);
    return;
  }
  view_.SetWaitCursor(true);
  std::shared_ptr<TOtherWindows> other;
  try {
    other = std::make_shared<TOtherWindows>(folder);
  } catch (...) {
    view_.SetWaitCursor(false);
    throw;
  }
  if (PrepareOtherWindows) PrepareOtherWindows(*other);
  ShowListOf(std::move(other));
}

// That Windows (none: this PC) answers for the machine until this PC's list
// is shown again; its list always has the user column. The answer changes
// only while the list is ready (the command waits while a listing runs), so
// a listing's thread reads one machine from beginning to end.
void TMainWindowCore::ShowListOf(std::shared_ptr<TOtherWindows> other) {
  otherMachine_.reset();
  other_ = std::move(other);
  if (other_) otherMachine_ = std::make_unique<TOtherWindowsPlatform>(*other_);
  actOtherWindows->SetChecked(other_ != nullptr);
  view_.SetCaption(other_ ? MainWindowCaption(other_->Machine().ComputerName, other_->Folder()) : MainWindowCaption({}, {}));
  List.AccountColumn = other_ || actAllUsers->Checked();
  ApplyLayout(std::nullopt);
  actRefreshExecute(actOtherWindows);
}

// The list is hidden while its columns are rebuilt. Unset: the saved layout.
void TMainWindowCore::ApplyLayout(std::optional<TColumnLayout> layout) {
  view_.EndCellEdit();
  view_.SetListVisible(false);
  if (layout)
    ApplyColumnLayout(List, *layout);
  else
    ApplySavedColumnLayout(List);
  view_.SetListVisible(true);
}

TColumnLayout TMainWindowCore::ShownLayout() const {
  if (actSimpleView->Checked()) return TColumnLayout::Simple;
  if (actCustomView->Checked()) return TColumnLayout::Custom;
  if (actAllColumnsView->Checked()) return TColumnLayout::AllColumns;
  return TColumnLayout::Standard;
}

void TMainWindowCore::FirstListing() { actRefresh->Execute(); }

// The refresh: busy, empty list, the listing started. Its rows come as it
// hands them over; its end sorts them by name and makes the list ready.
// Another Windows is listed again from the hives read when it was chosen,
// without this system's updates.
void TMainWindowCore::actRefreshExecute(TObject*) {
  view_.EndCellEdit();
  view_.SetWaitCursor(true);
  view_.RepaintList();
  List.SortColumn = List.SortOrder = 0;
  SetListState(TListState::Busy);
  view_.SetStatusText(std::u16string(ListingStatusText));
  view_.SetBusyStatus(true);
  List.Clear();
  List.SmallImages.Truncate(img::FirstRow);
  view_.RefreshGrid();
  if (!other_)
    return runner_->Start(sources_, {actShowUpdates->Checked(), actRowNumbers->Checked(), actAllUsers->Checked()}, *this);
  TListingSources other;
  other.Applications = [shown = other_](const TListingEvent& listener, const TEntryWarning& warn) {
    shown->ListApplications(listener, warn);
  };
  runner_->Start(other, {false, actRowNumbers->Checked(), false}, *this);
}

// The rows reach the grid as they come; the warnings of the entries left
// out come after them.
void TMainWindowCore::ListingRowsArrived(TListingBatch batch) {
  const std::vector<std::u16string> warnings = std::move(batch.Warnings);
  if (!batch.Rows.empty()) {
    AppendBatch(List, std::move(batch));
    view_.GridRowsAppended();
  }
  for (const auto& warning : warnings) ShowEntryWarning(warning);
}

// The grid shows the sorted rows while the list is still busy; what waits
// in the window's queue comes before the rest of the window follows. A
// collector's error ends the listing but not the ready state: the window
// goes back to ready with what was listed, then the error is reported.
void TMainWindowCore::ListingEnded(std::exception_ptr error) {
  SortList(List);
  view_.RefreshGrid();
  view_.Post([this, error] {
    ShowRowCount();
    view_.SetBusyStatus(false);
    SetListState(TListState::Ready);
    view_.SetWaitCursor(false);
    if (error) std::rethrow_exception(error);
  });
}

void TMainWindowCore::ShowRowCount() { view_.SetStatusText(RowCountText(List.Items.size())); }

void TMainWindowCore::SearchToggle(const std::u16string& text) {
  if (state_ != TListState::Ready) return;
  view_.EndCellEdit();
  ToggleSearchFilter(List, text);
  searchText_ = List.FilterInForce() ? text : std::u16string();
  ShowRowCount();
  view_.RefreshGrid();
  SetListState(TListState::Ready);
}

void TMainWindowCore::SetListState(TListState state) {
  state_ = state;
  TListStateDecision d = DecideListState(Facts());
  ApplyEnabling(d);
  view_.SetBusyStatus(d.BusyStatus);
  if (d.HideUninstallCommands)
    for (TAction* a : {actRunModify, actRunUninstall, actRunModifyOrUninstall}) a->SetVisible(false);
  if (d.EndSearch) {
    view_.SetSearchText(u"");
    for (auto& item : List.Items) item.Selected = false;
    List.SavedItems.reset();
    searchText_.clear();
  }
  if (d.WaitCursor) view_.SetWaitCursor(*d.WaitCursor);
  if (d.ReleaseStillPicture) view_.ReleaseStillPicture();
  if (state_ != TListState::Ready) return;
  ShowFocusedRowsRoutines();
  if (closeWhenReady_) {
    closeWhenReady_ = false;
    view_.Close();
  }
}

bool TMainWindowCore::CloseRequested() {
  if (state_ == TListState::Ready) return true;
  closeWhenReady_ = true;
  return false;
}

void TMainWindowCore::ApplyEnabling(const TListStateDecision& d) {
  for (auto [id, enabled] : d.Enabled)
    if (TAction* a = Commands.Find(id)) a->SetEnabled(enabled);
  view_.SetSearchEnabled(d.SearchField);
  view_.SetSearchButton(d.Enabled.at(cid::Search), d.SearchPressed);
}

// While a listing or an application's own routine runs the commands stay as
// that state set them.
void TMainWindowCore::SelectionChanged() {
  if (state_ != TListState::Ready) return;
  ShowFocusedRowsRoutines();
  ApplyEnabling(DecideListState(Facts()));
}

TListFacts TMainWindowCore::Facts() {
  TListFacts f = ListFacts(List, state_, view_.GridHasFocusedRow());
  f.OtherWindows = other_ != nullptr;
  return f;
}

void TMainWindowCore::ShowFocusedRowsRoutines() {
  const int focused = List.FocusedIndex();
  TUninstallButtons b = DecideUninstallButtons(focused >= 0 ? &List.Items[focused] : nullptr);
  actRunModify->SetVisible(b.Modify);
  actRunUninstall->SetVisible(b.Uninstall);
  actRunModifyOrUninstall->SetVisible(b.ModifyOrUninstall);
  // The status bar says why another user's or another Windows' row offers
  // none, and shows the row count again once the focus leaves it.
  const std::u16string why = RoutinesUnavailableText(focused >= 0 ? &List.Items[focused] : nullptr);
  if (!why.empty()) {
    view_.SetStatusText(why);
    routinesUnavailableShown_ = true;
  } else if (routinesUnavailableShown_) {
    routinesUnavailableShown_ = false;
    ShowRowCount();
  }
}

void TMainWindowCore::MenuOpening() { SetListState(state_); }

void TMainWindowCore::ViewCommandExecute(TObject* Sender) {
  auto* chosen = static_cast<TAction*>(Sender);
  if (chosen == actAllColumnsView)
    ApplyLayout(actAllColumnsView->Checked() ? TColumnLayout::AllColumns : TColumnLayout::Standard);
  if (chosen == actSimpleView) ApplyLayout(actSimpleView->Checked() ? TColumnLayout::Simple : TColumnLayout::Standard);
  if (chosen == actCustomView && ShowColumnDialog && ShowColumnDialog()) {
    ApplyLayout(std::nullopt);  // the dialog saved the custom layout
    actCustomView->SetChecked(true);
  }
  if (chosen->Checked()) {
    if (actAllColumnsView->GroupIndex() == 1)
      for (TAction* a : {actAllColumnsView, actSimpleView, actCustomView}) a->SetGroupIndex(0);
    for (TAction* a : {actAllColumnsView, actSimpleView, actCustomView})
      if (a != chosen) a->SetChecked(false);
  }
  view_.RefreshGrid();
}

void TMainWindowCore::ListGesture(int gestureId) {
  int id = ListGestureCommand(gestureId, ShownLayout());
  if (TAction* a = id ? Commands.Find(id) : nullptr) a->Execute();
}

void TMainWindowCore::AddRow(const TApplicationRecord& args, const TMachineValues& machine) {
  AddRecordRow(List, args, actShowUpdates->Checked(), actRowNumbers->Checked(), machine);
}
