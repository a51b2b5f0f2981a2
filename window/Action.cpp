#include "window/Action.h"

#include "base/Text.h"

std::u16string ShortCutText(const TShortCut& s) {
  if (s.Empty()) return {};
  std::u16string text;
  if (s.Shift) text += u"Shift+";
  if (s.Ctrl) text += u"Ctrl+";
  if (s.Alt) text += u"Alt+";
  switch (s.Key) {
    case vk::Up: return text + u"Up";
    case vk::Down: return text + u"Down";
    case vk::Delete: return text + u"Del";
    case vk::Return: return text + u"Enter";
  }
  if (s.Key >= 0x70 && s.Key <= 0x87) return text + u"F" + IntToStr(s.Key - 0x6F);
  return text + static_cast<char16_t>(s.Key);
}

TAction::TAction(TActionList& owner, int id, std::u16string name) : owner_(owner), id_(id), name_(std::move(name)) {}

void TAction::Changed() {
  if (owner_.OnChange) owner_.OnChange(*this);
}

TAction& TAction::SetCaption(std::u16string caption) {
  caption_ = std::move(caption);
  Changed();
  return *this;
}

TAction& TAction::SetHint(std::u16string hint) {
  hint_ = std::move(hint);
  Changed();
  return *this;
}

TAction& TAction::SetShortCut(TShortCut shortcut) {
  shortcut_ = shortcut;
  Changed();
  return *this;
}

TAction& TAction::SetImageIndex(int index) {
  image_ = index;
  Changed();
  return *this;
}

TAction& TAction::SetChecked(bool checked) {
  if (checked_ == checked) return *this;
  checked_ = checked;
  if (checked && group_ != 0)
    for (const auto& other : owner_.actions_)
      if (other.get() != this && other->group_ == group_) other->SetChecked(false);
  Changed();
  return *this;
}

TAction& TAction::SetAutoCheck(bool autoCheck) {
  autoCheck_ = autoCheck;
  return *this;
}

TAction& TAction::SetGroupIndex(int group) {
  group_ = group;
  return *this;
}

TAction& TAction::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return *this;
  enabled_ = enabled;
  Changed();
  return *this;
}

TAction& TAction::SetVisible(bool visible) {
  if (visible_ == visible) return *this;
  visible_ = visible;
  Changed();
  return *this;
}

bool TAction::Execute() {
  if (!enabled_) return false;
  if (autoCheck_ && !(checked_ && group_ != 0)) SetChecked(!checked_);
  if (OnExecute) OnExecute(this);
  return true;
}

TAction& TActionList::Add(int id, std::u16string name) {
  actions_.push_back(std::make_unique<TAction>(*this, id, std::move(name)));
  return *actions_.back();
}

TAction* TActionList::Find(int id) {
  for (const auto& a : actions_)
    if (a->Id() == id) return a.get();
  return nullptr;
}
