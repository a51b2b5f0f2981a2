#include "window/CommandBinding_win.h"

#include <commctrl.h>

#include "base/WinText_win.h"
#include "win32/Controls_win.h"
#include "win32/Window_win.h"

TCommandBinder::TCommandBinder(std::vector<TActionList*> lists, HIMAGELIST images)
    : lists_(std::move(lists)), images_(images) {}

TAction* TCommandBinder::Find(int id) const {
  for (auto* list : lists_)
    if (TAction* a = list->Find(id)) return a;
  return nullptr;
}

bool TCommandBinder::Execute(int id) const {
  TAction* a = Find(id);
  if (!a) return false;
  a->Execute();
  return true;
}

HMENU TCommandBinder::CreateMenuBar(const std::vector<TMenuSpec>& menus) {
  HMENU bar = CreateMenu();
  for (const auto& m : menus) {
    HMENU popup = CreatePopup(m.Entries);
    bar_.push_back(popup);
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), Wide(m.Caption).c_str());
  }
  return bar;
}

HMENU TCommandBinder::CreatePopup(const std::vector<int>& entries) {
  HMENU popup = CreatePopupMenu();
  popups_[popup] = entries;
  FillPopup(popup);
  return popup;
}

// Invisible commands leave no entry, and separators never lead, trail or
// follow one another.
bool TCommandBinder::FillPopup(HMENU menu) const {
  auto it = popups_.find(menu);
  if (it == popups_.end()) return false;
  while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
  bool separatorDue = false;
  for (int id : it->second) {
    TAction* a = id ? Find(id) : nullptr;
    if (id == 0) separatorDue = GetMenuItemCount(menu) > 0;
    if (!a || !a->Visible()) continue;
    if (separatorDue) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    separatorDue = false;
    std::wstring text = Wide(a->Caption());
    if (!a->ShortCut().Empty()) text += L"\t" + Wide(ShortCutText(a->ShortCut()));
    MENUITEMINFOW mi{};
    mi.cbSize = sizeof mi;
    mi.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_DATA | MIIM_BITMAP;
    mi.wID = static_cast<UINT>(id);
    mi.dwTypeData = text.data();
    mi.fState = (a->Enabled() ? 0 : MFS_DISABLED) | (a->Checked() ? MFS_CHECKED : 0);
    mi.dwItemData = static_cast<ULONG_PTR>(a->ImageIndex());
    mi.hbmpItem = a->ImageIndex() >= 0 ? HBMMENU_CALLBACK : nullptr;
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &mi);
  }
  return true;
}

void TCommandBinder::BindToolBar(HWND toolbar, const std::vector<int>& buttons) {
  TToolBarCtl bar{toolbar};
  std::vector<TBBUTTON> list;
  for (int id : buttons) {
    TAction* a = id ? Find(id) : nullptr;
    TBBUTTON b{};
    b.idCommand = id;
    b.iBitmap = a ? a->ImageIndex() : 6;  // a separator's width
    b.fsStyle = a ? BTNS_BUTTON : BTNS_SEP;
    b.fsState = static_cast<BYTE>((a && a->Enabled() ? TBSTATE_ENABLED : 0) | (a && !a->Visible() ? TBSTATE_HIDDEN : 0));
    list.push_back(b);
  }
  bar.AddButtons(list);
  toolbars_.push_back(toolbar);
}

void TCommandBinder::BindControl(int id, HWND control) {
  controls_.emplace(id, control);
  if (TAction* a = Find(id)) CommandChanged(*a);
}

HACCEL TCommandBinder::CreateAccelerators() const {
  std::vector<ACCEL> keys;
  for (auto* list : lists_)
    for (const auto& a : *list) {
      const TShortCut& s = a->ShortCut();
      if (s.Empty()) continue;
      BYTE flags = FVIRTKEY | (s.Ctrl ? FCONTROL : 0) | (s.Shift ? FSHIFT : 0) | (s.Alt ? FALT : 0);
      keys.push_back({flags, s.Key, static_cast<WORD>(a->Id())});
    }
  return keys.empty() ? nullptr : CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

void TCommandBinder::CommandChanged(const TAction& a) const {
  bool layout = false;
  for (HWND bar : toolbars_) {
    TToolBarCtl t{bar};
    int state = t.State(a.Id());
    if (state < 0) continue;
    BYTE want = static_cast<BYTE>((state & ~(TBSTATE_ENABLED | TBSTATE_HIDDEN)) | (a.Enabled() ? TBSTATE_ENABLED : 0) |
                                  (a.Visible() ? 0 : TBSTATE_HIDDEN));
    layout |= ((state ^ want) & TBSTATE_HIDDEN) != 0;
    if (want != state) t.SetState(a.Id(), want);
  }
  auto [from, to] = controls_.equal_range(a.Id());
  for (auto it = from; it != to; ++it) {
    HWND c = it->second;
    EnableWindow(c, a.Enabled());
    if (a.AutoCheck()) TButtonCtl{c}.SetCheck(a.Checked());
    bool shown = (GetWindowLongW(c, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown != a.Visible()) {
      ShowWindow(c, a.Visible() ? SW_SHOWNA : SW_HIDE);
      layout = true;
    }
    if (WindowText(c) != Wide(a.Caption())) SetWindowTextW(c, Wide(a.Caption()).c_str());
  }
  if (layout && OnLayoutChanged) OnLayoutChanged();
}

const std::u16string* TCommandBinder::HintOf(int id) const {
  TAction* a = Find(id);
  return a && !a->Hint().empty() ? &a->Hint() : nullptr;
}

bool TCommandBinder::MeasureItem(MEASUREITEMSTRUCT& item) const {
  if (item.CtlType != ODT_MENU) return false;
  item.itemWidth = 16;
  item.itemHeight = 16;
  return true;
}

bool TCommandBinder::DrawItem(const DRAWITEMSTRUCT& item) const {
  if (item.CtlType != ODT_MENU) return false;
  int image = static_cast<int>(item.itemData);
  int y = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - 16) / 2;
  UINT style = (item.itemState & ODS_DISABLED) ? ILD_TRANSPARENT | ILD_BLEND50 : ILD_TRANSPARENT;
  return ImageList_Draw(images_, image, item.hDC, item.rcItem.left, y, style) != FALSE;
}
