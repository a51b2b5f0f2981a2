#include "mainwindow/FKORVU.h"

#include "inventory/ColumnSchema.h"
#include "inventory/InstApp.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/ColumnLayout.h"
#include "mainwindow/FormText.h"
#include "mainwindow/Gesture.h"
#include "mainwindow/ListState.h"
#include "mainwindow/RowBuilding.h"
#include "mainwindow/Sorting.h"
#include "startup/AppUtils.h"

TfrmZIVAR::TfrmZIVAR(IFormView& view, TListingSources sources) : view_(view), sources_(std::move(sources)) {
  CreateCommands();
  BindHandlers();
}

void TfrmZIVAR::CreateCommands() {
  AddCommands(ActionList1, cid::Appwiz, cid::Number);
  AddCommands(HelpCommands, cid::HelpContents, cid::About);
  TAction** fields[] = {&actAppwiz, &actSaveAs, &actPreview, &actCopy,  &actUpdate, &actWide,   &actRefresh,
                        &actExit,   &actSelect, &actRemove,  &actRename, &actAdd,   &actUp,     &actDown,
                        &actOpen,   &actModify, &actDelete,  &actModDel, &actKanso, &actCustom, &actNumber};
  for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = &ActionList1.At(i);
  mnuContents = &HelpCommands.At(0);
  mnuAbout = &HelpCommands.At(1);
  for (TAction* a : {actWide, actKanso, actCustom}) a->SetGroupIndex(1);
}

// The commands whose behaviour lives here; the others come with their own
// handlers (saving, printing, editing, search, dialogs, about, help).
void TfrmZIVAR::BindHandlers() {
  auto refresh = [this](TObject* s) { actRefreshExecute(s); };
  actRefresh->OnExecute = actUpdate->OnExecute = refresh;
  auto view = [this](TObject* s) { ViewCommandExecute(s); };
  actWide->OnExecute = actKanso->OnExecute = actCustom->OnExecute = view;
  actExit->OnExecute = [this](TObject*) { view_.Close(); };
  actAppwiz->OnExecute = [this](TObject*) { view_.OpenControlPanel(); };
}

int TfrmZIVAR::ChooseHelpAndControlPanel(std::u16string_view versionText, std::u16string_view programPath,
                                         const std::function<bool(const std::u16string&)>& exists) {
  HelpFile = ChooseHelpFile(programPath, exists);
  mnuContents->SetEnabled(!HelpFile.empty());
  TAppwizNaming naming = AppwizNaming(versionText);
  actAppwiz->SetCaption(naming.Caption).SetHint(naming.Hint);
  return naming.IconNumber;
}

void TfrmZIVAR::CaptureColumnHeaders() {
  const auto& schema = SchemaColumns();
  FColHeader.clear();
  for (size_t i = 0; i < 23 && i < schema.size(); ++i)
    FColHeader.push_back({ColumnAlignment(schema[i].Caption), schema[i].Caption, schema[i].Width});
  ListView1.Columns.clear();
  for (size_t i = 0; i < 7; ++i)
    ListView1.Columns.push_back({FColHeader[i].Caption, FColHeader[i].Width, FColHeader[i].Alignment});
}

void TfrmZIVAR::ApplySavedView() {
  const int style = SavedColumnLayout();
  actWide->SetChecked(style == layout::Wide);
  actKanso->SetChecked(style == layout::Simple);
  actCustom->SetChecked(style == layout::Custom);
  ApplyLayout(layout::Saved);
  actNumber->SetChecked(GetSettingsFile().ReadBool(u"Option", u"Number", false));
}

// The list is hidden while its columns are rebuilt and its rows follow.
void TfrmZIVAR::ApplyLayout(int mode) {
  view_.SetListVisible(false);
  ApplyColumnLayout(ListView1, mode);
  ArrangeAllRows(ListView1);
  view_.SetListVisible(true);
}

void TfrmZIVAR::FirstListing() { actRefresh->Execute(); }

void TfrmZIVAR::SetListingCommands(bool enabled) {
  for (TAction* a : {actAppwiz, actSaveAs, actPreview, actCopy, actUpdate, actWide, actRefresh, actExit})
    a->SetEnabled(enabled);
}

// The refresh: busy, empty list, the collectors, sorted by name, ready. A
// collector's error ends the listing but not the ready state: the window
// goes back to ready with what was listed, then the error is reported.
void TfrmZIVAR::actRefreshExecute(TObject*) {
  struct RestoreCursor {
    IFormView& view;
    ~RestoreCursor() { view.SetWaitCursor(false); }
  } restore{view_};
  view_.SetWaitCursor(true);
  view_.RepaintList();
  ListView1.SortColumn = ListView1.SortOrder = 0;
  SetListState(1);
  SetListingCommands(false);
  actCustom->SetEnabled(false);
  view_.SetStatusText(std::u16string(ListingStatusText));
  view_.SetBusyStatus(true);
  ListView1.Clear();
  ListView1.SmallImages.Truncate(img::FirstRow);
  view_.RefreshGrid();
  TListingEvent listener = [this](TObject* sender, const TListingEventArgs& args) { AddListingRow(sender, args); };
  try {
    if (sources_.Applications) sources_.Applications(listener);
    if (actUpdate->Checked() && sources_.Updates) sources_.Updates(ListView1, listener);
  } catch (...) {
    EndRefresh();
    throw;
  }
  EndRefresh();
}

void TfrmZIVAR::EndRefresh() {
  SortList(ListView1);
  ShowRowCount();
  SetListingCommands(true);
  view_.SetBusyStatus(false);
  ListViewChange(this);
  SetListState(2);
  ListViewChange(this);
  actCustom->SetEnabled(true);
  view_.RefreshGrid();
}

void TfrmZIVAR::ShowRowCount() { view_.SetStatusText(RowCountText(ListView1.Items.size())); }

void TfrmZIVAR::SetListState(int state) {
  FGroup = state;
  TListFacts facts = ListFacts(ListView1, state);
  facts.GridFocusedRow = view_.GridHasFocusedRow();
  TListStateDecision d = DecideListState(facts);
  for (auto [id, enabled] : d.Enabled)
    if (TAction* a = ActionList1.Find(id)) a->SetEnabled(enabled);
  view_.SetSearchEnabled(d.SearchField);
  view_.SetSearchButton(d.Enabled[cid::Search], d.SearchPressed);
  view_.SetBusyStatus(d.BusyStatus);
  if (d.HideUninstallCommands)
    for (TAction* a : {actModify, actDelete, actModDel}) a->SetVisible(false);
  if (d.EndSearch) {
    view_.SetSearchText(u"");
    for (auto& item : ListView1.Items) item.Selected = false;
    ListView1.SavedItems.reset();
  }
  if (d.WaitCursor) view_.SetWaitCursor(*d.WaitCursor);
  if (d.ReleaseStillPicture) view_.ReleaseStillPicture();
}

// The selection or focus changed. Only in the ready state: while a listing
// runs the commands stay as the busy state set them.
void TfrmZIVAR::ListViewChange(TObject*) {
  if (FGroup != 2) return;
  const bool rows = !ListView1.Items.empty();
  for (TAction* a : {actSaveAs, actPreview, actCopy, actSelect}) a->SetEnabled(rows);
  actRemove->SetEnabled(ListView1.SelectedCount() > 0);
  actRename->SetEnabled(ListView1.FocusedIndex() >= 0);
}

// The Edit menu or the list's pop-up menu opens.
void TfrmZIVAR::ListCommandExecute(TObject*) {
  const bool selected = ListView1.SelectedCount() > 0;
  actUp->SetEnabled(selected);
  actDown->SetEnabled(selected);
  SetListState(FGroup);
}

void TfrmZIVAR::ViewCommandExecute(TObject* Sender) {
  auto* chosen = static_cast<TAction*>(Sender);
  int mode = -2;  // none
  if (chosen == actWide) mode = actWide->Checked() ? layout::Wide : layout::Standard;
  if (chosen == actKanso) mode = actKanso->Checked() ? layout::Simple : layout::Standard;
  if (chosen == actCustom && ShowColumnDialog && ShowColumnDialog()) mode = layout::Saved;
  if (mode != -2) {
    ApplyLayout(mode);
    if (chosen == actCustom) actCustom->SetChecked(true);
  }
  if (chosen->Checked()) {
    if (actWide->GroupIndex() == 1)
      for (TAction* a : {actWide, actKanso, actCustom}) a->SetGroupIndex(0);
    for (TAction* a : {actWide, actKanso, actCustom})
      if (a != chosen) a->SetChecked(false);
  }
  view_.RefreshGrid();
}

void TfrmZIVAR::ListGesture(int gestureId) {
  int id = ListGestureCommand(gestureId, actWide->Checked(), actKanso->Checked(), actCustom->Checked());
  if (TAction* a = id ? ActionList1.Find(id) : nullptr) a->Execute();
}

void TfrmZIVAR::AddListingRow(TObject* Sender, const TListingEventArgs& ListingArgs) {
  if (!AddRecordRow(ListView1, ListingArgs, actUpdate->Checked(), actNumber->Checked())) return;
  if (dynamic_cast<TInstApp*>(Sender)) view_.RefreshGrid();
}
