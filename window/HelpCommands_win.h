#pragma once
#include <windows.h>

#include <string>

// The texts of a program file's version resource that the about box shows;
// empty when the file has none.
struct TOwnVersion {
  std::u16string ProductVersion, FileVersion, LegalCopyright;
};
TOwnVersion ReadVersionTexts(const std::u16string& file);

// The about box: the program's version and copyright line in a message box.
void ShowAboutBox();

// The HTML Help viewer (hhctrl.ocx, loaded when first needed) on a help
// file's default topic; the viewer's window when it opened.
HWND ShowHelpContents(HWND owner, const std::u16string& helpFile);
