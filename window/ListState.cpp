#include "window/ListState.h"

#include "list/ApplicationRecord.h"
#include "window/CommandTable.h"

TListFacts ListFacts(const TListStore& list, TListState state, bool gridFocusedRow) {
  TListFacts f;
  f.State = state;
  f.GridFocusedRow = gridFocusedRow;
  f.Rows = static_cast<int>(list.Items.size());
  f.Selected = list.SelectedCount();
  f.FocusedRow = list.FocusedIndex() >= 0;
  f.FirstSelected = !list.Items.empty() && list.Items.front().Selected;
  f.LastSelected = !list.Items.empty() && list.Items.back().Selected;
  f.Filter = list.FilterInForce();
  return f;
}

// Busy and running an action are both "not ready": every condition below is false for them.
TListStateDecision DecideListState(const TListFacts& f) {
  using namespace cid;
  TListStateDecision d;
  const bool ready = f.State == TListState::Ready;
  const bool selected = ready && f.Selected > 0;
  for (int id : {SaveAs, Preview, Copy, SelectAll}) d.Enabled[id] = ready && f.Rows > 0;
  for (int id : {Exit, OtherWindows, ProgramsAndFeatures, Refresh, AddFromFile, RowNumbers, RunModify, RunUninstall, RunModifyOrUninstall, Search}) d.Enabled[id] = ready;
  for (int id : {ShowUpdates, AllUsers}) d.Enabled[id] = ready && !f.OtherWindows;
  d.Enabled[RemoveFromList] = selected;
  d.Enabled[Rename] = ready && (f.FocusedRow || f.GridFocusedRow);
  d.Enabled[MoveUp] = selected && !f.FirstSelected;
  d.Enabled[MoveDown] = selected && !f.LastSelected;
  for (int id : {Compare, AllColumnsView, SimpleView, CustomView}) d.Enabled[id] = ready && !f.Filter;
  d.SearchField = ready && !f.Filter;

  d.BusyStatus = f.State == TListState::Busy;
  if (f.State == TListState::Busy) {
    d.SearchPressed = false;
    d.HideUninstallCommands = d.EndSearch = true;
    d.WaitCursor = true;
  } else if (ready) {
    d.SearchPressed = f.Filter;
    d.WaitCursor = false;
    d.ReleaseStillPicture = true;
  }
  return d;
}

TUninstallButtons DecideUninstallButtons(const TListItem* focused) {
  TUninstallButtons b;
  if (!focused) return b;
  const std::u16string& date = focused->Value(TColumnId::InstallDate);
  if (date == row_mark::AddedByHand || date == row_mark::Missing) return b;
  if (focused->Values->Place != TEntryPlace::Here) return b;
  const uint32_t flags = focused->Values->Actions;
  if (flags == 0) return b;
  if ((flags & 0xFFDF) == app_action::Uninstall)
    b.Uninstall = true;
  else if ((flags & 0xFFD7) == (app_action::Uninstall | app_action::Modify))
    b.Modify = b.Uninstall = true;
  else
    b.ModifyOrUninstall = true;
  return b;
}

std::u16string RoutinesUnavailableText(const TListItem* focused) {
  switch (focused ? focused->Values->Place : TEntryPlace::Here) {
    case TEntryPlace::OtherUser:
      return u"ほかのユーザーのプログラムです。変更や削除は、そのユーザーがサインインして行ってください。";
    case TEntryPlace::OtherWindows:
      return u"別の Windows のプログラムです。変更や削除は、その Windows を起動して行ってください。";
    default: return {};
  }
}
