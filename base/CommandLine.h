#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A Windows command line split into its arguments by the system's rules:
// the program name runs to the closing quote or the first blank; then
// blanks outside quotes separate arguments, a quote starts or ends a quoted
// part, 2n backslashes before a quote stand for n and leave the quote its
// meaning, 2n+1 stand for n and a literal quote, and other backslashes are
// plain characters. Lines whose answer differs between Windows versions
// (two quotes in a row, or an empty line) give nothing: ask the system.
std::optional<std::vector<std::u16string>> SplitCommandLine(std::u16string_view line);
