#pragma once
#include <string>
#include <string_view>

// The system's ANSI code page (932 on Japanese Windows): CSV files, console
// output and settings files without a byte-order mark are in it. Characters
// it cannot hold become the conversion's default character ("?").
std::string ToAnsi(std::u16string_view text);
std::u16string FromAnsi(std::string_view bytes);
