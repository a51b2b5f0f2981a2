#pragma once
#include <map>
#include <optional>

#include "mainwindow/ListStore.h"

// The list states of the main window.
namespace liststate {
constexpr int Busy = 1, Ready = 2, Held = 3;
}

// What the command enabling depends on.
struct TListFacts {
  int State = liststate::Ready;
  int Rows = 0;
  int Selected = 0;
  bool FocusedRow = false;      // a list row has the focus
  bool GridFocusedRow = false;  // the grid can take the focus and has a focused row
  bool FirstSelected = false;
  bool LastSelected = false;
  bool Filter = false;  // a search filter is in force
};

// The facts of a list in a state; the grid's focus is the caller's to add.
TListFacts ListFacts(const TListView& list, int state);

struct TListStateDecision {
  std::map<int, bool> Enabled;  // by command id; cid::Search is the search button
  bool SearchField = false;
  std::optional<bool> SearchPressed;  // unset: leave the button as it is
  bool BusyStatus = false;            // two panels with the busy picture
  bool HideUninstallCommands = false;
  bool EndSearch = false;  // empty the search field, clear the selection, drop the saved list
  std::optional<bool> WaitCursor;
  bool ReleaseStillPicture = false;
};

TListStateDecision DecideListState(const TListFacts& facts);
