#pragma once
#include <string_view>
#include <vector>

#include "window/Action.h"

// The main window's commands: those of the command list up to ListCount,
// then the Help menu's entries and the search button.
namespace cid {
enum : int {
  ProgramsAndFeatures = 1, SaveAs, Preview, Copy, ShowUpdates, AllColumnsView, Refresh, Exit,
  SelectAll, RemoveFromList, Rename, AddFromFile, MoveUp, MoveDown, Compare, RunModify, RunUninstall, RunModifyOrUninstall, SimpleView, CustomView, RowNumbers,
  AllUsers, OtherWindows, HelpContents, About, Search,
};
constexpr int ListCount = OtherWindows;
}  // namespace cid

// Positions in the window's image list; row icons follow the fixed images.
namespace img {
enum : int { ProgramsAndFeatures = 0, Save, Preview, Copy, Refresh, Exit, Help, Search, FirstRow };
}

struct TCommandSpec {
  int Id;
  std::u16string_view Name, Caption, Hint;
  TShortCut ShortCut;
  int Image;
  bool AutoCheck;
  bool Visible;
  int Group = 0;  // checking a command of a group unchecks the others
};

// The commands of the command list, then the two Help menu entries.
const std::vector<TCommandSpec>& CommandSpecs();

// Menus, the list's pop-up menu and the toolbar as lists of command ids;
// 0 stands for a separator.
struct TMenuSpec {
  std::u16string_view Caption;
  std::vector<int> Entries;
};
const std::vector<TMenuSpec>& MainMenuSpec();
const std::vector<int>& PopupMenuSpec();
const std::vector<int>& ToolBarSpec();

// Adds the commands of CommandSpecs() with ids firstId..lastId to a list.
void AddCommands(TActionList& list, int firstId, int lastId);
