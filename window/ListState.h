#pragma once
#include <map>
#include <optional>

#include "list/ListStore.h"

// The list states of the main window: a listing runs, the user may work, or
// an application's own modify or uninstall routine runs.
enum class TListState { Busy, Ready, RunningAction };

// What the command enabling depends on.
struct TListFacts {
  TListState State = TListState::Ready;
  int Rows = 0;
  int Selected = 0;
  bool FocusedRow = false;      // a list row has the focus
  bool GridFocusedRow = false;  // the grid can take the focus and has a focused row
  bool FirstSelected = false;
  bool LastSelected = false;
  bool Filter = false;  // a search filter is in force
  // Another Windows is shown: it always lists every user, and this
  // system's updates are not its own.
  bool OtherWindows = false;
};

// The facts of a list in a state, with whether the grid has a focused row.
TListFacts ListFacts(const TListStore& list, TListState state, bool gridFocusedRow = false);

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

// Which of the three buttons that start an application's own routine the
// focused row offers: none for a row added by hand or compared in, nor for
// another user's or another Windows' entry, else by its action flags (the
// size and repair bits aside).
struct TUninstallButtons {
  bool Modify = false, Uninstall = false, ModifyOrUninstall = false;
  bool operator==(const TUninstallButtons&) const = default;
};
TUninstallButtons DecideUninstallButtons(const TListItem* focused);

// Why the focused row offers none of them, for the status bar: another
// user's entry, another Windows' entry; empty for other rows.
std::u16string RoutinesUnavailableText(const TListItem* focused);
