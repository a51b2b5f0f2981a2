#pragma once
#include <functional>
#include <string>
#include <string_view>

// The program's start: the system check, the console listing, the window.

// True on Windows with major version 5 or 6; false otherwise and when the
// version query fails.
bool IsSupportedOS();

// The last-resort report's text: where the error happened and its message,
// each line ended by CR LF.
std::u16string LastResortText(std::u16string_view kind, std::u16string_view module, const void* address,
                              std::u16string_view message);

// Refuses an unsupported system (exit code 0), else runs the console
// listing and, when it declines, the window. An error that escapes either
// is reported as a last resort and gives exit code 1; address names the
// code the report points at.
int RunProgram(const std::function<bool()>& consoleList, const std::function<int()>& windowMode,
               const void* address);
