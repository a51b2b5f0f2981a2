#include "base/AppMessage.h"

#include "base/Platform.h"
#include "base/Text.h"

int ShowAppMessage(std::u16string_view text, unsigned buttons) {
  return AppMessageBox(text, ApplicationTitle, buttons | mb::IconInformation);
}

int ShowAppMessage(std::u16string_view pattern, std::initializer_list<std::u16string_view> args, unsigned buttons) {
  return ShowAppMessage(FormatText(pattern, args), buttons);
}
