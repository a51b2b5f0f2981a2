#include "mainwindow/ListState.h"

#include "mainwindow/CommandTable.h"

TListFacts ListFacts(const TListView& list, int state) {
  TListFacts f;
  f.State = state;
  f.Rows = static_cast<int>(list.Items.size());
  f.Selected = list.SelectedCount();
  f.FocusedRow = list.FocusedIndex() >= 0;
  f.FirstSelected = !list.Items.empty() && list.Items.front().Selected;
  f.LastSelected = !list.Items.empty() && list.Items.back().Selected;
  f.Filter = list.FilterInForce();
  return f;
}

// Busy and held are both "not ready": every condition below is false for them.
TListStateDecision DecideListState(const TListFacts& f) {
  using namespace cid;
  TListStateDecision d;
  const bool ready = f.State == liststate::Ready;
  const bool selected = ready && f.Selected > 0;
  for (int id : {SaveAs, Preview, Copy, Select}) d.Enabled[id] = ready && f.Rows > 0;
  for (int id : {Exit, Update, Appwiz, Refresh, Add, Number, Modify, Delete, ModDel, Search}) d.Enabled[id] = ready;
  d.Enabled[Remove] = selected;
  d.Enabled[Rename] = ready && (f.FocusedRow || f.GridFocusedRow);
  d.Enabled[Up] = selected && !f.FirstSelected;
  d.Enabled[Down] = selected && !f.LastSelected;
  for (int id : {Open, Wide, Kanso, Custom}) d.Enabled[id] = ready && !f.Filter;
  d.SearchField = ready && !f.Filter;

  d.BusyStatus = f.State == liststate::Busy;
  if (f.State == liststate::Busy) {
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
