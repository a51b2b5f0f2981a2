#pragma once
#include <string_view>
#include <vector>

#include "mainwindow/Action.h"

// The main window's commands. The first 21 stand in the command list in
// this order (position = id - 1); the later ones are the Help menu's
// entries and the search button.
namespace cid {
enum : int {
  Appwiz = 1, SaveAs, Preview, Copy, Update, Wide, Refresh, Exit,
  Select, Remove, Rename, Add, Up, Down, Open, Modify, Delete, ModDel, Kanso, Custom, Number,
  HelpContents, About, Search,
};
constexpr int ListCount = Number;
}  // namespace cid

// Positions in the window's image list; row icons follow the fixed images.
namespace img {
enum : int { Appwiz = 0, Save, Preview, Copy, Refresh, Exit, Help, Search, FirstRow };
}

struct TCommandSpec {
  int Id;
  std::u16string_view Name, Caption, Hint;
  TShortCut ShortCut;
  int Image;
  bool AutoCheck;
  bool Visible;
};

// Commands 1-21 in list order, then the two Help menu entries.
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

// Adds the commands of CommandSpecs() to a list, in order.
void AddCommands(TActionList& list, int firstId, int lastId);
