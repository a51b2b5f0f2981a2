#pragma once
#include <string_view>

// The window's title and the caption of its message boxes.
inline constexpr std::u16string_view MainWindowTitle = u"duza";

// The window's general error report: call it inside a catch block. Shows
// the error's message (with the "." rule) captioned "duza" with the error
// icon; the window stays usable. Never throws.
void ShowErrorReport() noexcept;
