// A stand-in for an application's own uninstaller in the tests: it appends
// one line to the file that DUZA_START_LOG names, "<its own path> TAB <the
// arguments it was given>" in UTF-8, and ends. The tests tell from the log
// which program was started, and how. Started with "/send <window>" (the
// handle in hexadecimal) it first sends that window a message, as some
// uninstallers broadcast one, and adds "answered" or "unanswered" (no
// answer within 5 seconds) to its line.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

// The command line after the program's own name, as the started program
// sees it.
const wchar_t* Arguments(const wchar_t* line) {
  if (*line == L'"') {
    ++line;
    while (*line && *line != L'"') ++line;
    if (*line) ++line;
  } else {
    while (*line && *line != L' ' && *line != L'\t') ++line;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

std::string Utf8(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  wchar_t log[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"DUZA_START_LOG", log, MAX_PATH)) return 2;
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring arguments = Arguments(GetCommandLineW());
  std::wstring line = std::wstring(self) + L"\t" + arguments;
  if (arguments.rfind(L"/send ", 0) == 0) {
    HWND window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(wcstoull(arguments.c_str() + 6, nullptr, 16)));
    DWORD_PTR result = 0;
    line += SendMessageTimeoutW(window, WM_APP, 0, 0, SMTO_NORMAL, 5000, &result) ? L"\tanswered" : L"\tunanswered";
  }
  const std::string bytes = Utf8(line + L"\r\n");
  HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 3;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
