#pragma once
#include <windows.h>

#include <string>

// The system's folder picker. From Windows Vista on the open dialog in its
// folder mode, whose name field takes a typed path; on earlier systems the
// shell's folder browser with a field for the path. The folder chosen;
// empty when the user cancelled.
std::u16string ChooseFolder(HWND owner, const std::u16string& title);
