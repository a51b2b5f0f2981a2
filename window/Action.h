#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Object.h"

// A keyboard shortcut; Key is a Win32 virtual-key code (0: none).
struct TShortCut {
  uint16_t Key = 0;
  bool Ctrl = false, Shift = false, Alt = false;
  bool Empty() const { return Key == 0; }
  bool operator==(const TShortCut&) const = default;
};

namespace vk {
constexpr uint16_t Return = 0x0D, Up = 0x26, Down = 0x28, Delete = 0x2E, F2 = 0x71;
}

// The text a menu shows beside an entry: "Ctrl+A", "Shift+Del", "F2".
std::u16string ShortCutText(const TShortCut& shortcut);

class TActionList;

// A named command: menu entries, toolbar buttons, buttons and the check box
// are bound to it and follow its caption, check state, enabling and
// visibility.
class TAction : public TObject {
public:
  TAction(TActionList& owner, int id, std::u16string name);

  int Id() const { return id_; }
  const std::u16string& Name() const { return name_; }
  const std::u16string& Caption() const { return caption_; }
  const std::u16string& Hint() const { return hint_; }
  const TShortCut& ShortCut() const { return shortcut_; }
  int ImageIndex() const { return image_; }
  bool Checked() const { return checked_; }
  bool AutoCheck() const { return autoCheck_; }
  int GroupIndex() const { return group_; }
  bool Enabled() const { return enabled_; }
  bool Visible() const { return visible_; }

  TAction& SetCaption(std::u16string caption);
  TAction& SetHint(std::u16string hint);
  TAction& SetShortCut(TShortCut shortcut);
  TAction& SetImageIndex(int index);
  // Checking a command of a group unchecks the others of that group.
  TAction& SetChecked(bool checked);
  TAction& SetAutoCheck(bool autoCheck);
  TAction& SetGroupIndex(int group);
  TAction& SetEnabled(bool enabled);
  TAction& SetVisible(bool visible);

  std::function<void(TObject* Sender)> OnExecute;

  // What a click on a bound control does: nothing when disabled; an
  // auto-check command first toggles its check state, except that a checked
  // command of a group stays checked; then the handler runs with the
  // command as sender. Returns whether the command ran.
  bool Execute();

private:
  void Changed();

  TActionList& owner_;
  int id_;
  std::u16string name_, caption_, hint_;
  TShortCut shortcut_;
  int image_ = -1;
  bool checked_ = false, autoCheck_ = false;
  int group_ = 0;
  bool enabled_ = true, visible_ = true;
};

// Commands in list order; addresses stay valid for the list's life.
class TActionList {
public:
  TAction& Add(int id, std::u16string name);
  size_t Count() const { return actions_.size(); }
  TAction& At(size_t position) { return *actions_.at(position); }
  TAction* Find(int id);
  auto begin() const { return actions_.begin(); }
  auto end() const { return actions_.end(); }

  // Called after any property of a command changed.
  std::function<void(const TAction&)> OnChange;

private:
  friend class TAction;
  std::vector<std::unique_ptr<TAction>> actions_;
};
