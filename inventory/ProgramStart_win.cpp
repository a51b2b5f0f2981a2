#include "inventory/ProgramStart_win.h"

#include "base/AppMessage.h"
#include "base/Files.h"
#include "base/Platform.h"
#include "base/Text.h"
#include "base/WinText_win.h"

namespace {

TShellExecuteCall shellExecute = ShellExecuteExW;

HRESULT ReportCannotStart(const std::u16string& program, DWORD error) {
  std::u16string reason = SystemErrorText(error);
  if (reason.empty()) reason = u"エラー " + UIntToStr(error);
  AppMessageBox(FormatText(u"%s を起動できません。\r\n%s", {program, reason}), ApplicationTitle,
                mb::Ok | mb::IconError);
  return HRESULT_FROM_WIN32(error);
}

}  // namespace

TShellExecuteCall SetShellExecuteCall(TShellExecuteCall call) {
  TShellExecuteCall previous = shellExecute;
  shellExecute = call;
  return previous;
}

TProgramFiles SystemProgramFiles() {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return {[](const std::u16string& path) { return FileExists(path); }, U(folder)};
}

std::u16string ExpandEnvironmentText(const std::u16string& text) {
  const DWORD size = ExpandEnvironmentStringsW(W(text), nullptr, 0);
  if (size == 0) return text;
  std::wstring expanded(size, L'\0');
  const DWORD got = ExpandEnvironmentStringsW(W(text), expanded.data(), size);
  if (got == 0 || got > size) return text;
  return U(expanded.c_str());
}

// Only a program that exists goes to the shell: given a name it cannot
// find, the shell would look for another (a name with ".exe" added).
HRESULT RunProgramAndWait(const TProgramCommand& command, HWND owner) {
  if (command.Program.empty() || !FileExists(command.Program))
    return ReportCannotStart(command.Program, ERROR_FILE_NOT_FOUND);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
  info.hwnd = owner;
  info.lpFile = W(command.Program);
  info.lpParameters = command.Arguments.empty() ? nullptr : W(command.Arguments);
  info.nShow = SW_SHOWNORMAL;
  if (!shellExecute(&info)) {
    const DWORD error = GetLastError();
    return error == ERROR_CANCELLED ? HRESULT_FROM_WIN32(error) : ReportCannotStart(command.Program, error);
  }
  if (info.hProcess) {
    WaitForSingleObject(info.hProcess, INFINITE);
    CloseHandle(info.hProcess);
  }
  return S_OK;
}
