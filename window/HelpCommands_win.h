#pragma once
#include <windows.h>

#include <string>

// The about box: the product version and copyright line of the program's
// own version resource in a message box (empty where it has none).
void ShowAboutBox();

// The HTML Help viewer (hhctrl.ocx, loaded when first needed) on a help
// file's default topic; the viewer's window when it opened.
HWND ShowHelpContents(HWND owner, const std::u16string& helpFile);
