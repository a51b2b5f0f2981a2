// The save, copy and preview commands of the real main window: the copy
// reaches the system's clipboard, previews open beside a window that stays
// usable, several at once, and go with it.
#include <windows.h>

#include <gtest/gtest.h>

#include "base/Settings.h"
#include "base/WinText_win.h"
#include "list/CsvText.h"
#include "tests/support/RegistryFixture_win.h"
#include "tests/support/WindowTest_win.h"
#include "window/CommandTable.h"
#include "window/MainWindow_win.h"

using namespace wintest;

namespace {

BOOL CALLBACK CountPreview(HWND h, LPARAM count) {
  wchar_t cls[64] = {};
  GetClassNameW(h, cls, 64);
  if (lstrcmpW(cls, L"DuzaPreviewWindow") == 0 && IsWindowVisible(h)) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int OpenPreviews() {
  int n = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountPreview, reinterpret_cast<LPARAM>(&n));
  return n;
}

std::u16string ClipboardUnicodeText() {
  std::u16string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = U(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

}  // namespace

TEST(ListExportWindow, CopyReachesTheClipboardAndPreviewsGoWithTheWindow) {
  UseProgramResources();
  QuietPlatform platform;
  ReleaseSettingsFile();
  TRegistryFixture registry;
  registry.Uninstall(HKEY_LOCAL_MACHINE, 0, L"duzaExportA",
                     {Sz(L"DisplayName", L"duza 出力 Heindörfer"), Sz(L"Publisher", L"Contoso, Ltd."),
                      Sz(L"UninstallString", L"C:\\x\\uninst.exe")});
  auto window = std::make_unique<TMainWindow>(SystemListingSources(), false);
  HWND main = window->Handle();
  PumpUntilReady(*window);
  ASSERT_FALSE(window->Core().List.Items.empty());

  PostMessageW(main, WM_COMMAND, cid::Copy, 0);
  Pump();
  EXPECT_EQ(ClipboardUnicodeText(), ClipboardText(window->Core().List, false));
  EXPECT_NE(ClipboardUnicodeText().find(u"duza 出力 Heindörfer\t"), std::u16string::npos);

  PostMessageW(main, WM_COMMAND, cid::Preview, 0);
  PostMessageW(main, WM_COMMAND, cid::Preview, 0);
  Pump();
  EXPECT_EQ(OpenPreviews(), 2);
  EXPECT_TRUE(IsWindowEnabled(main)) << "the preview is not modal";
  EXPECT_TRUE(platform.Messages.empty());

  window.reset();
  Pump();
  EXPECT_EQ(OpenPreviews(), 0);
}
