// The about box and the help viewer.
#include "window/HelpCommands_win.h"

#include "base/AppMessage.h"
#include "base/Platform.h"
#include "base/WinText_win.h"
#include "inventory/FileVersionInfo_win.h"
#include "window/WindowTexts.h"

void ShowAboutBox() {
  TFileVersionInfo own(Platform().ProgramFileName());
  AppMessageBox(AboutBoxText(ApplicationTitle, own.ProductVersion(), own.LegalCopyright()), u"バージョン情報",
                mb::Ok | mb::IconInformation);
}

HWND ShowHelpContents(HWND owner, const std::u16string& helpFile) {
  using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
  static HMODULE viewer = LoadLibraryW(L"hhctrl.ocx");
  static auto htmlHelp = viewer ? reinterpret_cast<HtmlHelpFunction>(GetProcAddress(viewer, "HtmlHelpW")) : nullptr;
  if (!htmlHelp) return nullptr;
  constexpr UINT DisplayTopic = 0;  // the file's default topic
  return htmlHelp(owner, Wide(helpFile).c_str(), DisplayTopic, 0);
}
