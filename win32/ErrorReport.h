#pragma once
#include <string>
#include <string_view>

// The general error report's text: a "." is appended when the last
// character's code is above that of "." (Japanese text ending in "。" too).
std::u16string ErrorReportText(std::u16string_view message);

// The window's general error report: call it inside a catch block. Shows
// the error's message (with the "." rule) captioned "duza" with the error
// icon; the window stays usable. Never throws.
void ShowErrorReport() noexcept;
