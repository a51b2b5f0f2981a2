#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// The caption of the program's message boxes.
inline constexpr std::u16string_view ApplicationTitle = u"duza";

// A message box captioned with the application title, the information icon
// added to the buttons; returns the button pressed. The pattern form fills
// its "%s" and "%d" as FormatText does.
int ShowAppMessage(std::u16string_view text, unsigned buttons);
int ShowAppMessage(std::u16string_view pattern, std::initializer_list<std::u16string_view> args, unsigned buttons);
