// The column settings dialog opened from the View menu's command over the
// main window, driven by keys posted to its controls while it runs, as a
// user types them; captured while open.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "base/Files.h"
#include "base/Settings.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "list/ColumnSchema.h"
#include "tests/support/Capture_win.h"
#include "tests/support/WindowTest_win.h"
#include "window/ColumnDialog_win.h"
#include "window/CommandTable.h"
#include "window/MainWindow_win.h"

using namespace wintest;
namespace cd = column_dialog;

namespace {

// Records the consent question and answers it as the test says.
class AnsweringPlatform : public QuietPlatform {
public:
  int Answer = mb::IdNo;
  int MsgBox(std::u16string_view text, std::u16string_view caption, unsigned flags) override {
    QuietPlatform::MsgBox(text, caption, flags);
    return Answer;
  }
};

// The steps run one by one from a timer while the dialog's own loop runs.
std::vector<std::function<void(HWND)>>* steps = nullptr;
size_t nextStep = 0;

void CALLBACK RunStep(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = FindWindowW(L"#32770", L"詳細表示の設定");
  if (!dialog || !steps) return;
  if (nextStep < steps->size()) (*steps)[nextStep++](dialog);
  if (nextStep >= steps->size()) KillTimer(nullptr, id);
}

void Key(HWND control, UINT vk, wchar_t ch = 0) {
  PostMessageW(control, WM_KEYDOWN, vk, 1);
  if (ch) PostMessageW(control, WM_CHAR, ch, 1);
  PostMessageW(control, WM_KEYUP, vk, 0xC0000001);
}

RECT ClientRect(HWND dialog, int id) {
  RECT r;
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};  // left, top, width, height
}

int FocusedRow(HWND dialog) {
  return static_cast<int>(SendMessageW(GetDlgItem(dialog, cd::Columns), LVM_GETNEXTITEM, -1, LVNI_FOCUSED));
}

std::wstring RowCaption(HWND dialog, int row) {
  wchar_t buf[64] = {};
  LVITEMW item{};
  item.pszText = buf;
  item.cchTextMax = 64;
  SendMessageW(GetDlgItem(dialog, cd::Columns), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return buf;
}

bool RowChecked(HWND dialog, int row) {
  return (SendMessageW(GetDlgItem(dialog, cd::Columns), LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) >> 12) == 2;
}

class ColumnDialogWindow : public testing::Test {
protected:
  ColumnDialogWindow() {
    UseProgramResources();
    ReleaseSettingsFile();
    settingsFile = GetSettingsFile().FileName();
    DeleteFileAt(settingsFile);
    ReleaseSettingsFile();
    window = std::make_unique<TMainWindow>(SystemListingSources(), false);
    main = window->Handle();
    grid = window->Controls().Grid;
    PumpUntilReady(*window);
  }
  ~ColumnDialogWindow() override {
    steps = nullptr;
    window.reset();
    DeleteFileAt(settingsFile);
    ReleaseSettingsFile();
  }

  // Opens the dialog from the View menu's command and runs the steps in it.
  void RunDialog(std::vector<std::function<void(HWND)>> script) {
    steps = &script;
    nextStep = 0;
    SetTimer(nullptr, 0, 150, RunStep);
    SendMessageW(main, WM_COMMAND, cid::CustomView, 0);
    Pump();
    EXPECT_EQ(nextStep, script.size()) << "the dialog closed before its last step";
    steps = nullptr;
  }

  AnsweringPlatform platform;
  std::u16string settingsFile;
  std::unique_ptr<TMainWindow> window;
  HWND main = nullptr, grid = nullptr;
};

}  // namespace

TEST_F(ColumnDialogWindow, ControlsStandWhereTheyBelong) {
  RunDialog({
      [](HWND d) {
        RECT client;
        GetClientRect(d, &client);
        EXPECT_EQ(client.right, 368);
        EXPECT_EQ(client.bottom, 376);
        const struct {
          int id;
          RECT at;
          const wchar_t* text;
        } controls[] = {
            {cd::Columns, {8, 56, 249, 233}, L""},      {cd::Up, {272, 56, 89, 25}, L"上へ(&U)"},
            {cd::Down, {272, 88, 89, 25}, L"下へ(&D)"}, {cd::Show, {272, 120, 89, 25}, L"表示(&S)"},
            {cd::Hide, {272, 152, 89, 25}, L"非表示(&H)"}, {cd::Width, {224, 304, 33, 20}, L"240"},
            {cd::Ok, {168, 344, 89, 25}, L"OK"},        {cd::Cancel, {272, 344, 89, 25}, L"キャンセル"},
        };
        for (const auto& c : controls) {
          RECT r = ClientRect(d, c.id);
          EXPECT_EQ(r.left, c.at.left) << c.id;
          EXPECT_EQ(r.top, c.at.top) << c.id;
          EXPECT_EQ(r.right, c.at.right) << c.id;
          EXPECT_EQ(r.bottom, c.at.bottom) << c.id;
          if (*c.text) {
            EXPECT_EQ(WindowText(GetDlgItem(d, c.id)), c.text);
          }
        }
        EXPECT_EQ(WindowText(GetDlgItem(d, cd::Intro)), L"表示する詳細を選択してください。");
        EXPECT_EQ(WindowText(GetDlgItem(d, cd::WidthLabel)), L"選択した列の幅 (ピクセルで)(&W):");
        EXPECT_EQ(SendMessageW(GetDlgItem(d, cd::Columns), LVM_GETITEMCOUNT, 0, 0), 30);
        EXPECT_EQ(RowCaption(d, 0), L"表示名");
        EXPECT_EQ(GetFocus(), GetDlgItem(d, cd::Columns));
        for (int id : {cd::Up, cd::Down, cd::Show, cd::Hide}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, id))) << id;
        Key(GetDlgItem(d, cd::Columns), VK_SPACE);  // the name row cannot be unchecked
      },
      [](HWND d) {
        EXPECT_TRUE(RowChecked(d, 0));
        Key(GetFocus(), VK_ESCAPE);
      },
  });
  EXPECT_FALSE(window->Core().actCustomView->Checked());
  EXPECT_EQ(GridColumns(grid), 7);
}

TEST_F(ColumnDialogWindow, ARowMovedShownAndSizedByKeysThenOkAnsweredYes) {
  platform.Answer = mb::IdYes;
  const std::wstring moved = Wide(SchemaColumns()[7].Caption);
  RunDialog({
      [](HWND d) {
        for (int i = 0; i < 7; ++i) Key(GetDlgItem(d, cd::Columns), VK_DOWN);
      },
      [&](HWND d) {
        ASSERT_EQ(FocusedRow(d), 7);
        EXPECT_EQ(RowCaption(d, 7), moved);
        EXPECT_FALSE(RowChecked(d, 7));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, cd::Show)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, cd::Hide)));
        Key(GetDlgItem(d, cd::Columns), VK_SPACE);
      },
      [](HWND d) {
        EXPECT_TRUE(RowChecked(d, 7));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, cd::Hide)));
        Key(GetDlgItem(d, cd::Columns), VK_TAB);
      },
      [](HWND d) {
        EXPECT_EQ(GetFocus(), GetDlgItem(d, cd::Up));
        Key(GetDlgItem(d, cd::Up), VK_SPACE);
      },
      [&](HWND d) {
        EXPECT_EQ(RowCaption(d, 6), moved);
        EXPECT_EQ(FocusedRow(d), 6);
        EXPECT_TRUE(RowChecked(d, 6));
        EXPECT_EQ(GetFocus(), GetDlgItem(d, cd::Columns));
        for (int i = 0; i < 4; ++i) Key(GetDlgItem(d, cd::Columns), VK_TAB);  // up, down, hide, the width
      },
      [](HWND d) {
        HWND width = GetDlgItem(d, cd::Width);
        EXPECT_EQ(GetFocus(), width);
        SendMessageW(width, EM_SETSEL, 0, -1);
        for (wchar_t c : std::wstring(L"1x234")) PostMessageW(width, WM_CHAR, c, 1);
      },
      [](HWND d) {
        EXPECT_EQ(WindowText(GetDlgItem(d, cd::Width)), L"123");  // a letter and a fourth digit refused
        RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        std::wstring path = ExeDir() + L"column-dialog-capture.png";
        EXPECT_TRUE(capture::SaveWindowPng(d, path));
        std::printf("capture: %s\n", ToUtf8(U(path.c_str())).c_str());
        Key(GetDlgItem(d, cd::Width), VK_RETURN);  // Enter is OK
      },
  });
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0], settingsFile + u" に構成設定ファイルを保存します。");
  EXPECT_TRUE(FileExists(settingsFile));
  EXPECT_EQ(GetSettingsFile().ReadInteger(u"View", u"Style", 0), 3);
  EXPECT_EQ(GetSettingsFile().ReadString(u"Column", U(moved.c_str()), u""), u"+123");
  EXPECT_TRUE(window->Core().actCustomView->Checked());
  ASSERT_EQ(GridColumns(grid), 8);
  EXPECT_EQ(ColumnIndex(grid, moved), 6);
  EXPECT_EQ(SendMessageW(grid, LVM_GETCOLUMNWIDTH, 6, 0), 123);
}

TEST_F(ColumnDialogWindow, OkAnsweredNoAppliesWithoutAFileAndAsksOnce) {
  platform.Answer = mb::IdNo;
  RunDialog({[](HWND d) { Key(GetDlgItem(d, cd::Columns), VK_RETURN); }});
  RunDialog({[](HWND d) { Key(GetDlgItem(d, cd::Columns), VK_RETURN); }});
  EXPECT_EQ(platform.Messages.size(), 1u);
  EXPECT_FALSE(FileExists(settingsFile));
  EXPECT_TRUE(window->Core().actCustomView->Checked());
  EXPECT_EQ(GridColumns(grid), 7);
}
