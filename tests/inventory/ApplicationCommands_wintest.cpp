// The routines our registry-backed manager starts for an application, run as
// the control panel runs them. Which program started, and with which
// arguments, is read from the log of the stand-in uninstaller placed where
// each command line points (tests/support/programs/RecordStart.cpp).
#include "inventory/ApplicationCommands.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Text.h"
#include "base/WinText_win.h"
#include "inventory/InstalledApps.h"
#include "inventory/ProgramStart_win.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/RegistryFixture_win.h"

namespace {

constexpr TApplicationRoutine Uninstall = TApplicationRoutine::Uninstall;

std::wstring ExeDir() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p = path;
  return p.substr(0, p.find_last_of(L'\\') + 1);
}

const std::wstring Folder = L"C:\\Program Files\\duza start";

class StartedPrograms : public testing::Test {
protected:
  void SetUp() override {
    log_ = ExeDir() + L"start-log.txt";
    DeleteFileW(log_.c_str());
    SetEnvironmentVariableW(L"DUZA_START_LOG", log_.c_str());
    CreateDirectoryW(Folder.c_str(), nullptr);
  }
  void TearDown() override {
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) DeleteFileW(it->c_str());
    RemoveDirectoryW(Folder.c_str());
    SetEnvironmentVariableW(L"DUZA_START_LOG", nullptr);
    DeleteFileW(log_.c_str());
  }

  // The stand-in uninstaller at this path.
  void Place(const std::wstring& path) {
    ASSERT_TRUE(CopyFileW((ExeDir() + L"record_start.exe").c_str(), path.c_str(), FALSE)) << ToUtf8(U(path.c_str()));
    placed_.push_back(path);
  }

  // An entry whose uninstall command is this value; its row key.
  std::u16string Entry(const std::wstring& key, const TRegValue& uninstall, std::vector<TRegValue> more = {}) {
    std::vector<TRegValue> values = {Sz(L"DisplayName", L"duza start " + key), Sz(L"DisplayVersion", L"1.0"), uninstall};
    values.insert(values.end(), more.begin(), more.end());
    registry_.Uninstall(HKEY_LOCAL_MACHINE, 0, key, values);
    return U((L"duza start " + key + L"\t1.0").c_str());
  }

  // The programs started since the last look: path TAB arguments.
  std::vector<std::wstring> Started() {
    const std::string bytes = ReadFileBytes(U(log_.c_str())).value_or("");
    DeleteFileW(log_.c_str());
    std::vector<std::wstring> lines;
    for (const auto& line : Split(FromUtf8(bytes), u'\n'))
      if (!line.empty()) lines.push_back(Wide(line.substr(0, line.size() - (line.back() == u'\r'))));
    return lines;
  }

  FakePlatform platform_;
  TRegistryFixture registry_;
  std::wstring log_;
  std::vector<std::wstring> placed_;
};

TRegValue ExpandSz(std::wstring name, const std::wstring& text) {
  std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(text.c_str()),
                          reinterpret_cast<const BYTE*>(text.c_str() + text.size() + 1));
  return Raw(std::move(name), REG_EXPAND_SZ, bytes);
}

}  // namespace

// Each command line names its program one way; the program that runs is
// the one it names, never a shorter prefix of an unquoted path (a decoy
// C:\Program.exe waits for that mistake) nor a msiexec.exe planted beside
// this program.
TEST_F(StartedPrograms, TheProgramACommandLineNamesIsTheOneThatRuns) {
  const std::wstring uninst = Folder + L"\\uninst.exe";
  Place(uninst);
  Place(L"C:\\Program.exe");
  Place(ExeDir() + L"msiexec.exe");
  SetEnvironmentVariableW(L"DUZA_START_DIR", Folder.c_str());
  struct Case {
    const wchar_t* what;
    std::u16string key;
    std::vector<std::wstring> started;
  } cases[] = {
      {L"quoted", Entry(L"quoted", Sz(L"UninstallString", L"\"" + uninst + L"\" /x /y")), {uninst + L"\t/x /y"}},
      {L"unquoted with spaces", Entry(L"unquoted", Sz(L"UninstallString", uninst + L" /x \"C:\\a b\"")),
       {uninst + L"\t/x \"C:\\a b\""}},
      {L"expandable", Entry(L"expand", ExpandSz(L"UninstallString", L"%DUZA_START_DIR%\\uninst.exe /e")),
       {uninst + L"\t/e"}},
      {L"installer product",
       Entry(L"{6D7A1E2B-3C4D-4E5F-8A9B-0C1D2E3F4A60}",
             Sz(L"UninstallString", L"MsiExec.exe /I{6D7A1E2B-3C4D-4E5F-8A9B-0C1D2E3F4A60}"), {Dw(L"WindowsInstaller", 1)}),
       {}},
      {L"bare msiexec",
       Entry(L"msiexec", Sz(L"UninstallString", L"msiexec.exe /x {00000000-0000-0000-0000-000000000000} /qn")),
       {}},
  };
  for (const auto& c : cases) {
    TInstalledApps::UninstallActions(c.key, Uninstall, nullptr);
    EXPECT_EQ(Started(), c.started) << ToUtf8(U(c.what));
  }
  EXPECT_TRUE(platform_.Messages.empty());
  SetEnvironmentVariableW(L"DUZA_START_DIR", nullptr);
}

// A program that cannot be started is reported, named, with the system's
// reason; nothing else runs.
TEST_F(StartedPrograms, AProgramThatCannotStartIsReported) {
  Place(L"C:\\Program.exe");
  const std::wstring gone = Folder + L"\\gone.exe";
  TInstalledApps::UninstallActions(Entry(L"gone", Sz(L"UninstallString", gone + L" /x")), Uninstall, nullptr);
  EXPECT_TRUE(Started().empty());
  ASSERT_EQ(platform_.Messages.size(), 1u);
  EXPECT_NE(platform_.Messages[0].Text.find(U(gone.c_str())), std::u16string::npos) << ToUtf8(platform_.Messages[0].Text);
}

namespace {

struct TShellExecuted {
  std::wstring File, Parameters, Verb;
  HWND Owner;
  bool WantsProcess;
};
std::vector<TShellExecuted> executed;

BOOL WINAPI RecordShellExecute(SHELLEXECUTEINFOW* info) {
  executed.push_back({info->lpFile ? info->lpFile : L"", info->lpParameters ? info->lpParameters : L"",
                      info->lpVerb ? info->lpVerb : L"", info->hwnd, (info->fMask & SEE_MASK_NOCLOSEPROCESS) != 0});
  return ShellExecuteExW(info);
}

}  // namespace

// Under Wine no elevation prompt shows; what counts is that the routine
// goes through the shell's execute call, program and arguments apart and
// owned by the asking window, which is how the prompt comes on Windows.
TEST_F(StartedPrograms, TheShellsExecuteCallStartsTheRoutine) {
  const std::wstring uninst = Folder + L"\\uninst.exe";
  Place(uninst);
  HWND owner = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  executed.clear();
  TShellExecuteCall previous = SetShellExecuteCall(RecordShellExecute);
  EXPECT_TRUE(TInstalledApps::UninstallActions(Entry(L"shell", Sz(L"UninstallString", uninst + L" /S")), Uninstall, owner));
  EXPECT_FALSE(TInstalledApps::UninstallActions(u"duza start nothing\t1.0", Uninstall, owner));
  SetShellExecuteCall(previous);
  ASSERT_EQ(executed.size(), 1u);
  EXPECT_EQ(executed[0].File, uninst);
  EXPECT_EQ(executed[0].Parameters, L"/S");
  EXPECT_EQ(executed[0].Verb, L"");  // the program's own choice: its manifest asks for rights, or not
  EXPECT_EQ(executed[0].Owner, owner);
  EXPECT_TRUE(executed[0].WantsProcess);
  EXPECT_EQ(Started(), std::vector<std::wstring>{uninst + L"\t/S"});
  DestroyWindow(owner);
}

namespace {

LRESULT CALLBACK CountWmApp(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_APP) SetWindowLongPtrW(w, GWLP_USERDATA, GetWindowLongPtrW(w, GWLP_USERDATA) + 1);
  return DefWindowProcW(w, msg, wp, lp);
}

}  // namespace

// The routine runs on a thread of its own, and the window that started it
// goes on answering: an uninstaller that sends it a message and waits for
// the answer is not stuck, nor is the window. The end comes from that
// thread, with the application still installed (the stand-in removes
// nothing).
TEST_F(StartedPrograms, TheWindowAnswersWhileTheRoutineRuns) {
  const std::wstring uninst = Folder + L"\\uninst.exe";
  Place(uninst);
  WNDCLASSW wc{};
  wc.lpfnWndProc = CountWmApp;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"DuzaStartOwner";
  RegisterClassW(&wc);
  HWND owner = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
  wchar_t handle[20] = {};
  swprintf(handle, 20, L"%lx", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(owner)));
  const std::wstring arguments = std::wstring(L"/send ") + handle;
  HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  TRoutineOutcome outcome;
  DWORD endedOn = 0;
  TInstalledApps::StartUninstallActions(Entry(L"send", Sz(L"UninstallString", uninst + L" " + arguments)), Uninstall,
                                        owner, [&](const TRoutineOutcome& o) {
                                          outcome = o;
                                          endedOn = GetCurrentThreadId();
                                          SetEvent(ended);
                                        });
  while (MsgWaitForMultipleObjects(1, &ended, FALSE, 60000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  ASSERT_EQ(WaitForSingleObject(ended, 0), WAIT_OBJECT_0);
  CloseHandle(ended);
  EXPECT_TRUE(outcome.Found);
  EXPECT_TRUE(outcome.StillInstalled);
  EXPECT_FALSE(outcome.Error);
  EXPECT_NE(endedOn, GetCurrentThreadId());
  EXPECT_EQ(Started(), std::vector<std::wstring>{uninst + L"\t" + arguments + L"\tanswered"});
  EXPECT_EQ(GetWindowLongPtrW(owner, GWLP_USERDATA), 1);
  DestroyWindow(owner);
}
