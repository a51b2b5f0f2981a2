#pragma once
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <map>
#include <vector>

#include "window/Action.h"
#include "window/CommandTable.h"

// Binds controls to command objects: menus and pop-up menus are filled from
// lists of command ids when they open, toolbar buttons, buttons and check
// boxes carry the command's id and follow its state, accelerators come from
// the shortcuts. Every control sends WM_COMMAND with the command's id.
class TCommandBinder {
public:
  TCommandBinder(std::vector<TActionList*> lists, HIMAGELIST images);

  TAction* Find(int id) const;
  // Runs the command of a WM_COMMAND id; false when the id is no command.
  bool Execute(int id) const;

  HMENU CreateMenuBar(const std::vector<TMenuSpec>& menus);
  HMENU CreatePopup(const std::vector<int>& entries);
  // Fills one of our pop-ups with its entries as they stand now (at
  // WM_INITMENUPOPUP); false when the menu is not ours.
  bool FillPopup(HMENU menu) const;
  HMENU PopupOf(int index) const { return index >= 0 && index < static_cast<int>(bar_.size()) ? bar_[index] : nullptr; }

  void BindToolBar(HWND toolbar, const std::vector<int>& buttons);
  void BindControl(int id, HWND control);
  HACCEL CreateAccelerators() const;

  // Follows a command's change onto its controls.
  void CommandChanged(const TAction& action) const;
  // The hint of a toolbar button (TTN_GETDISPINFO); null when none.
  const std::u16string* HintOf(int id) const;
  // Menu images are drawn from the image list (HBMMENU_CALLBACK).
  bool MeasureItem(MEASUREITEMSTRUCT& item) const;
  bool DrawItem(const DRAWITEMSTRUCT& item) const;

  // Called after a bound control was shown or hidden.
  std::function<void()> OnLayoutChanged;

private:
  std::vector<TActionList*> lists_;
  HIMAGELIST images_;
  std::map<HMENU, std::vector<int>> popups_;
  std::vector<HMENU> bar_;
  std::vector<HWND> toolbars_;
  std::multimap<int, HWND> controls_;
};
