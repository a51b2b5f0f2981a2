// The about box and the help viewer.
#include "window/HelpCommands_win.h"

#include <shellapi.h>

#include <vector>

#include "base/AppMessage.h"
#include "base/Platform.h"
#include "base/WinText_win.h"
#include "window/WindowTexts.h"

namespace {

std::u16string VersionValue(const std::vector<BYTE>& block, const wchar_t* language, const wchar_t* name) {
  std::wstring path = std::wstring(L"\\StringFileInfo\\") + language + L"\\" + name;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || !value || length == 0) return {};
  return U(static_cast<const wchar_t*>(value));
}

}  // namespace

TOwnVersion ReadVersionTexts(const std::u16string& file) {
  std::wstring name = Wide(file);
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeW(name.c_str(), &handle);
  if (size == 0) return {};
  std::vector<BYTE> block(size);
  if (!GetFileVersionInfoW(name.c_str(), 0, size, block.data())) return {};
  struct Translation {
    WORD Language, CodePage;
  }* translations = nullptr;
  UINT length = 0;
  wchar_t language[16] = L"041104B0";
  if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length) &&
      translations && length >= sizeof(Translation))
    wsprintfW(language, L"%04x%04x", translations->Language, translations->CodePage);
  return {VersionValue(block, language, L"ProductVersion"), VersionValue(block, language, L"FileVersion"),
          VersionValue(block, language, L"LegalCopyright")};
}

void ShowAboutBox() {
  TOwnVersion version = ReadVersionTexts(Platform().ProgramFileName());
  AppMessageBox(AboutBoxText(ApplicationTitle, version.ProductVersion, version.LegalCopyright), u"バージョン情報",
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
